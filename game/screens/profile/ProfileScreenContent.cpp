// The profile screen's object tree: the backdrop, the header with the back button, the title and
// the tab bar, the avatar with its edit button, the name area, the four cards, the notice, the
// tabs' content and the edit screen, all on one canvas laid out for the 1080 x 1920 design.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ArtworkMenuTabController.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileEditScreenController.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/profile/TabButtonController.h"

namespace {

using namespace ProfileArt;

constexpr float kTopBarHeight = 200;
constexpr float kTabBarHeight = 160;

ProfileMenu::TabButtonController* MakeTab(Engine::GameObject* bar, const char* name, const char* labelKey) {
    Engine::RectTransform* rect = MakeRect(name, bar, {0, 0}, {0, 1});
    rect->gameObject()->AddComponent<Engine::CanvasGroup>();
    AddImage(rect, Art::TabOff, Palette::LightText);
    rect->gameObject()->AddComponent<Engine::Button>()->transition = Engine::Selectable::Transition::None;
    Engine::Text* label = AddLabel(MakeRect("Label", rect->gameObject(), {0, 0}, {1, 1}, {20, 0}, {-20, 0}), 48, Palette::LightText);
    label->raycastTarget = false;
    label->autoSize = true;
    label->fontSizeMin = 24;
    label->fontSizeMax = 48;
    LocalizedText::Bind(label, labelKey);
    bool active = rect->gameObject()->ActiveSelf();
    rect->gameObject()->SetActive(false);
    auto* tab = rect->gameObject()->AddComponent<ProfileMenu::TabButtonController>();
    tab->activeButtonSprite = Art::TabOn;
    tab->inactiveButtonSprite = Art::TabOff;
    tab->buttonText = label;
    rect->gameObject()->SetActive(active);
    return tab;
}

}  // namespace

void AddProfileScreenManager(Engine::GameObject* object) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("ProfileCanvas");
    root->AddComponent<Engine::Canvas>()->sortingOrder = 4;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ResolutionFitter>();
    auto* screen = root->AddComponent<Engine::CanvasGroup>();
    screen->alpha = 0;

    // The main state's backdrop; it fades with the main content, so the level menu under the
    // profile shows in the trip tab.
    Engine::RectTransform* backdrop = MakeRect("Backdrop", root, {0, 0}, {1, 1});
    AddImage(backdrop, nullptr, Palette::Backdrop);
    auto* backdropGroup = backdrop->gameObject()->AddComponent<Engine::CanvasGroup>();

    // The tabs' content and the edit screen below the header.
    Engine::RectTransform* tabContent = MakeRect("TabContent", root, {0, 0}, {1, 1}, {0, 0}, {0, -(kTopBarHeight + kTabBarHeight)});
    ProfileMenu::ArtworkMenuTabController* artworkTab = ProfileMenu::CreateArtworkMenuTab(tabContent->gameObject());
    AddImage(MakeRect("ArtworkBackdrop", artworkTab->gameObject(), {0, 0}, {1, 1}), nullptr, Palette::Backdrop)->transform()->SetAsFirstSibling();

    // The main state's column: name area, cards and notice, centred in the design's size.
    Engine::RectTransform* column = MakeBox("Column", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Engine::RectTransform* main = MakeRect("MainTab", column->gameObject(), {0, 0}, {1, 1});
    auto* mainGroup = main->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* trip = ProfileMenu::CreateCard<ProfileMenu::LevelMenuTripButtonController>(main->gameObject(), "TripCard", {-250, -250},
                                                                                       LevelMenuManager::kTitleKey, Art::Trip);
    auto* artwork = ProfileMenu::CreateCard<ProfileMenu::LevelMenuArtworkButtonController>(main->gameObject(), "ArtworkCard", {250, -250},
                                                                                             "profile_artworks", Art::Palette);
    auto* tournament = ProfileMenu::CreateCard<ProfileMenu::LevelMenuTournamentButtonController>(
        main->gameObject(), "TournamentCard", {-250, -690}, "profile_tournament", Art::Trophy);
    auto* leaderboard = ProfileMenu::CreateCard<ProfileMenu::LevelMenuLeaderboardButtonController>(
        main->gameObject(), "LeaderboardCard", {250, -690}, ProfileMenu::LevelMenuLeaderboardButtonController::kTitleKey, Art::Podium);

    Engine::RectTransform* nameArea = MakeBox("NameArea", column->gameObject(), {0.5f, 0.5f}, {0, 70}, {1000, 150});
    auto* nameGroup = nameArea->gameObject()->AddComponent<Engine::CanvasGroup>();
    AddImage(nameArea, Art::Pill, Palette::Secondary);
    Engine::Text* name = AddLabel(MakeRect("DisplayName", nameArea->gameObject(), {0, 0}, {1, 1}, {60, 0}, {-160, 0}), 64, Palette::LightText);
    name->raycastTarget = false;
    name->wordWrapping = false;
    // Fifteen wide letters still fit.
    name->autoSize = true;
    name->fontSizeMin = 32;
    name->fontSizeMax = 64;
    Engine::RectTransform* editName = MakeBox("EditNameButton", nameArea->gameObject(), {1, 0.5f}, {-80, 0}, {120, 120});
    Engine::Button* editNameButton = AddButton(editName, Art::Round, Palette::Action);
    AddImage(MakeRect("Pencil", editName->gameObject(), {0, 0}, {1, 1}, {26, 26}, {-26, -26}), Art::Pencil)->raycastTarget = false;

    Engine::RectTransform* notice = MakeBox("Notice", column->gameObject(), {0.5f, 0.5f}, {0, 0}, {1000, 110});
    // A dark plate under the notice's text, so that it reads over the name and the cards.
    Engine::Image* noticePlate = AddImage(MakeRect("Plate", notice->gameObject(), {0, 0}, {1, 1}, {0, -10}, {0, 10}), Art::Pill,
                                          {Palette::Dim.r, Palette::Dim.g, Palette::Dim.b, 0});
    noticePlate->raycastTarget = false;
    Engine::RectTransform* noticeText = MakeRect("Text", notice->gameObject(), {0, 0}, {1, 1});
    Engine::Text* comingSoon = AddLabel(noticeText, 42, {1, 1, 1, 0});
    comingSoon->raycastTarget = false;

    // The edit screen takes the place of the main content.
    Engine::RectTransform* editArea = MakeRect("EditArea", root, {0, 0}, {1, 1}, {0, 0}, {0, -kTopBarHeight});
    Engine::RectTransform* editColumn = MakeRect("EditColumn", editArea->gameObject(), {0.5f, 0}, {0.5f, 1});
    editColumn->SetSizeDelta({1080, 0});
    ProfileEditScreenController* edit = CreateProfileEditScreen(editColumn->gameObject());

    // The header: the top bar with the back button and the title, the tab bar under it.
    Engine::RectTransform* header = MakeRect("Header", root, {0, 1}, {1, 1}, {0, -kTopBarHeight}, {0, 0});
    AddImage(header, nullptr, Palette::Secondary);
    Engine::RectTransform* back = MakeBox("BackButton", header->gameObject(), {0, 0.5f}, {120, 0}, {160, 120});
    Engine::Button* backButton = AddButton(back, Art::Round, Palette::Action);
    AddImage(MakeRect("Arrow", back->gameObject(), {0, 0}, {1, 1}, {28, 28}, {-32, -28}), Art::Arrow)->raycastTarget = false;
    Engine::Text* title = AddLabel(MakeRect("Title", header->gameObject(), {0, 0}, {1, 1}, {220, 0}, {-220, 0}), 76, Palette::Title);
    title->raycastTarget = false;
    LocalizedText::Bind(title, ProfileScreenManager::kTitleKey);
    Engine::RectTransform* moving = MakeBox("ProfileMovingPosition", header->gameObject(), {1, 0.5f}, {-120, 0}, {100, 100});

    Engine::RectTransform* tabBar = MakeRect("TabButtons", root, {0.5f, 1}, {0.5f, 1});
    tabBar->SetPivot({0.5f, 1});
    tabBar->SetSizeDelta({900, kTabBarHeight - 30});
    tabBar->SetAnchoredPosition({0, -kTopBarHeight - 15});
    auto* tabGroup = tabBar->gameObject()->AddComponent<Engine::CanvasGroup>();
    tabGroup->alpha = 0;
    // The bar's row in the backdrop's colour, over whatever lies under the profile.
    Engine::RectTransform* strip = MakeRect("Strip", tabBar->gameObject(), {0.5f, 0}, {0.5f, 1}, {-2000, -15}, {2000, 15});
    strip->gameObject()->AddComponent<Engine::LayoutElement>()->ignoreLayout = true;
    AddImage(strip, nullptr, Palette::Backdrop)->raycastTarget = false;
    auto* layout = tabBar->gameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 40;
    layout->childControlHeight = true;
    layout->childControlWidth = true;
    ProfileMenu::TabButtonController* tripTab = MakeTab(tabBar->gameObject(), "TripTab", LevelMenuManager::kTitleKey);
    ProfileMenu::TabButtonController* dailyTab = MakeTab(tabBar->gameObject(), "DailyTab", "profile_artworks");
    tabBar->gameObject()->SetActive(false);
    auto* bar = tabBar->gameObject()->AddComponent<ProfileMenu::TabButtonManager>();
    bar->Container = Engine::Ref<Engine::Transform>(tabBar);
    bar->horizontalLayoutGroup = layout;
    bar->TabButtons = {Engine::Ref<ProfileMenu::TabButtonController>(tripTab), Engine::Ref<ProfileMenu::TabButtonController>(dailyTab)};
    bar->DailyTabButton = dailyTab;
    tabBar->gameObject()->SetActive(true);
    tripTab->tabButtonManager = bar;
    dailyTab->tabButtonManager = bar;

    // The avatar, drawn over everything, with its edit button; it moves into the header in a tab.
    Engine::RectTransform* avatar = MakeBox("ProfileImageContainer", column->gameObject(), {0.5f, 0.5f}, {0, 354}, {380, 380});
    AddImage(MakeRect("Ring", avatar->gameObject(), {0, 0}, {1, 1}, {-14, -14}, {14, 14}), Art::Round, Palette::Card)->raycastTarget = false;
    Engine::Image* avatarImage = AddImage(MakeRect("Avatar", avatar->gameObject(), {0, 0}, {1, 1}), Art::DefaultAvatar);
    avatarImage->preserveAspect = true;
    // The picture is a way into editing the avatar, as its pencil is: the container's button
    // takes the taps on the picture (the pencil's own go to the pencil).
    auto* avatarButton = avatar->gameObject()->AddComponent<Engine::Button>();
    avatarButton->transition = Engine::Selectable::Transition::None;
    Engine::RectTransform* editImage = MakeBox("EditImageButton", avatar->gameObject(), {1, 0}, {-40, 40}, {120, 120});
    Engine::Button* editImageButton = AddButton(editImage, Art::Round, Palette::Action);
    AddImage(MakeRect("Pencil", editImage->gameObject(), {0, 0}, {1, 1}, {26, 26}, {-26, -26}), Art::Pencil)->raycastTarget = false;
    // In a tab the picture lives in the header's corner: the header is drawn before it.
    avatar->transform()->SetParent(root->transform(), false);

    root->SetActive(false);
    bool active = object->ActiveSelf();
    object->SetActive(false);
    auto* profile = object->AddComponent<ProfileScreenManager>();
    profile->canvasGroup = screen;
    profile->MainTab = mainGroup;
    profile->backdropGroup = backdropGroup;
    profile->NameArea = nameGroup;
    profile->TabButtons = tabGroup;
    profile->TabContent = Engine::Ref<Engine::Transform>(tabContent);
    profile->tabButtonManager = bar;
    profile->userDisplayName = name;
    profile->backButton = backButton;
    profile->levelMenuTripButtonController = trip;
    profile->levelMenuArtworkButtonController = artwork;
    profile->levelMenuTournamentButtonController = tournament;
    profile->levelMenuLeaderboardButtonController = leaderboard;
    profile->artworkMenuTabController = artworkTab;
    profile->profileEditNameButton = editNameButton;
    profile->profileEditProfileImageButton = editImageButton;
    profile->comingSoonText = comingSoon;
    profile->noticePlate = noticePlate;
    profile->avatarButton = avatarButton;
    profile->profileEditScreenController = edit;
    profile->AvatarImage = avatarImage;
    profile->ProfileImageContainer = avatar;
    profile->ProfileMovingPosition = moving;
    profile->tripTabButton = tripTab;
    profile->artworkTabButton = dailyTab;
    trip->tripButtonController = tripTab;
    artwork->artworkButtonController = dailyTab;
    object->SetActive(active);
}
