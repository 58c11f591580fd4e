// The home screen's content: four seasonal backgrounds with their clouds, the title, the score,
// the daily-puzzle calendar button, the settings button, the side buttons and, drawn last, the
// play button.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/rewards/items/GiftItemController.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/home/FitToParent.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainMenuThemeController.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/home/PlayButton.h"

namespace Manager {
namespace {

using Engine::GameObject;
using Engine::Vector2;

constexpr int kBackgroundCanvasOrder = -20;
// The centre height, over the screen's lower edge, of the leaderboard's and the daily rewarded
// button's shared place.
constexpr float kLowerRightPlaceY = 300;

Engine::Image* AddImage(GameObject* object, const char* sprite, Engine::Color color = {1, 1, 1, 1}) {
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// One season's background: the picture on the root, two clouds drifting over it.
GameObject* MakeTheme(const char* name, GameObject* parent, const char* sprite, Engine::Color cloudTint) {
    GameObject* theme = Home::Stretched(name, parent, {0, 0}, {0, 0});
    AddImage(theme, sprite)->raycastTarget = false;
    theme->AddComponent<Home::CoverParent>()->landscapeAlign = Home::kSkyLandscapeAlign;
    const struct {
        Vector2 position;
        Vector2 size;
    } clouds[] = {{{-260, 560}, {380, 150}}, {{300, 240}, {300, 120}}, {{40, -120}, {240, 96}}};
    int index = 0;
    for (const auto& c : clouds) {
        const std::string cloudName = "Cloud" + std::to_string(index++);
        GameObject* cloud = Home::Anchored(cloudName.c_str(), theme, {0.5f, 0.5f}, {0.5f, 0.5f}, c.size, c.position);
        AddImage(cloud, Home::Art::Cloud, cloudTint)->raycastTarget = false;
        cloud->AddComponent<Controller::CloudMovementController>();
    }
    return theme;
}

Engine::Button* MakeRoundButton(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position,
                                const char* icon, Engine::Color color) {
    GameObject* object = Home::Anchored(name, parent, anchor, anchor, size, position);
    AddImage(object, Home::Art::Round, color);
    auto* button = object->AddComponent<Engine::Button>();
    GameObject* iconObject = Home::Stretched("Icon", object, {size.x * 0.18f, size.y * 0.2f}, {-size.x * 0.18f, -size.y * 0.16f});
    AddImage(iconObject, icon)->raycastTarget = false;
    return button;
}

// A small red count on a button's corner.
Engine::Text* MakeBadge(GameObject* parent, GameObject*& badge) {
    badge = Home::Anchored("Badge", parent, {1, 1}, {1, 1}, {70, 70}, {-10, -10});
    AddImage(badge, Home::Art::Round, Home::Palette::Badge)->raycastTarget = false;
    Engine::Text* text = Home::AddLabel(Home::Stretched("Count", badge, {0, 0}, {0, 0}), "6", 40, Home::Palette::TextOnDark);
    text->raycastTarget = false;
    return text;
}

// The calendar face of the daily-puzzle button, with the children the home screen finds by path.
Engine::Button* MakeDailyPuzzleButton(GameObject* parent, GameObject*& sparkle) {
    GameObject* object = Home::Anchored("DailyPuzzleButton", parent, {0, 0.5f}, {0, 0.5f}, {190, 190}, {135, 0});
    // Last in the left column; it stands at scale 0 until its level.
    Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftDailyPuzzle, Home::RectOf(object));
    AddImage(object, Home::Art::Round, Home::Palette::Panel);
    auto* button = object->AddComponent<Engine::Button>();
    sparkle = Home::Stretched("Sparkle", object, {-30, -30}, {30, 30});
    AddImage(sparkle, Home::Art::Round, {1.0f, 0.85f, 0.35f, 0.45f})->raycastTarget = false;
    sparkle->transform()->SetAsFirstSibling();
    GameObject* calendar = Home::Stretched("Calendar", object, {24, 24}, {-24, -24});
    AddImage(calendar, Home::Art::Calendar)->raycastTarget = false;
    GameObject* month = Home::Anchored("MonthNameShort", calendar, {0.5f, 1}, {0.5f, 1}, {130, 40}, {0, -26});
    Home::AddLabel(month, "", 30, Home::Palette::TextOnDark)->raycastTarget = false;
    GameObject* day = Home::Anchored("DayOfMonth", calendar, {0.5f, 0}, {0.5f, 0}, {130, 70}, {0, 42});
    Home::AddLabel(day, "", 58, Home::Palette::TextOnLight)->raycastTarget = false;
    GameObject* warning = Home::Anchored("Warning", calendar, {1, 1}, {1, 1}, {50, 50}, {6, 6});
    AddImage(warning, Home::Art::Round, Home::Palette::Badge)->raycastTarget = false;
    Home::AddLabel(Home::Stretched("Mark", warning, {0, 0}, {0, 0}), "!", 36, Home::Palette::TextOnDark)->raycastTarget = false;
    GameObject* watch = Home::Anchored("Watch", calendar, {1, 1}, {1, 1}, {64, 64}, {6, 6});
    AddImage(watch, Home::Art::Watch)->raycastTarget = false;
    GameObject* hand = Home::Anchored("MinuteHand", watch, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 26}, {0, 8});
    static_cast<Engine::RectTransform*>(hand->transform())->SetPivot({0.5f, 0});
    AddImage(hand, Home::Art::Hand, Home::Palette::TextOnLight)->raycastTarget = false;
    watch->SetActive(false);
    return button;
}

}  // namespace

void AddMainScreenManager(GameObject* object) {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("HomeCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 1;
    Home::AddPhoneScaler(root);
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;

    // The seasons, each a whole background of its own; the theme controller keeps one active.
    // They stand on a canvas of their own beneath the home canvas, so that a hidden home screen
    // leaves its background in view under the layouts and popups over it.
    GameObject* backgroundCanvas = GameObject::CreateWith<Engine::RectTransform>("HomeBackgroundCanvas");
    // Beneath every other canvas, the board's included; a picture takes no touches.
    backgroundCanvas->AddComponent<Engine::Canvas>()->sortingOrder = kBackgroundCanvasOrder;
    Home::AddPhoneScaler(backgroundCanvas);
    GameObject* backgrounds = Home::Stretched("Backgrounds", backgroundCanvas, {0, 0}, {0, 0});
    GameObject* spring = MakeTheme("SpringTheme", backgrounds, Home::Art::SkySpring, {1, 1, 1, 0.9f});
    GameObject* summer = MakeTheme("SummerTheme", backgrounds, Home::Art::SkySummer, {1, 1, 1, 0.85f});
    GameObject* fall = MakeTheme("FallTheme", backgrounds, Home::Art::SkyFall, {1.0f, 0.94f, 0.88f, 0.85f});
    GameObject* winter = MakeTheme("WinterTheme", backgrounds, Home::Art::SkyWinter, {0.93f, 0.96f, 1.0f, 0.95f});
    auto* themes = backgrounds->AddComponent<MainMenuThemeController>();
    themes->springTheme = spring;
    themes->summerTheme = summer;
    themes->fallTheme = fall;
    themes->winterTheme = winter;

    GameObject* title = Home::Anchored("GameTitle", root, {0.5f, 1}, {0.5f, 1}, {900, 220}, {0, -330});
    Engine::Text* titleImage = Home::AddLabel(title, "LEXORA", 150, Home::Palette::Title);
    titleImage->color.a = 0;

    GameObject* scoreFrame = Home::Anchored("ScoreContainer", root, {0.5f, 1}, {0.5f, 1}, {360, 100}, {0, -520});
    AddImage(scoreFrame, Home::Art::Pill, Home::Palette::SecondaryButton);
    Engine::Text* score = Home::AddLabel(Home::Stretched("Score", scoreFrame, {0, 0}, {0, 0}), "0", 56, Home::Palette::TextOnDark);

    Engine::Button* settings =
        MakeRoundButton("SettingsButton", root, {1, 1}, {120, 120}, {-90, -110}, Home::Art::Gear, Home::Palette::SecondaryButton);

    GameObject* sparkle = nullptr;
    Engine::Button* daily = MakeDailyPuzzleButton(root, sparkle);

    // The side buttons start at their hidden places; the button layer slides them in.
    Engine::Button* profileButton =
        MakeRoundButton("ProfileButton", root, {0, 0.5f}, {170, 170}, {-250, 0}, Home::Art::Avatar, Home::Palette::Panel);
    Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftProfile, Home::RectOf(profileButton->gameObject()));
    GameObject* crown = Home::Anchored("Crown", profileButton->gameObject(), {0.5f, 1}, {0.5f, 1}, {90, 64}, {0, 24});
    auto* crownImage = AddImage(crown, Home::Art::Crown);
    crownImage->raycastTarget = false;
    profileButton->gameObject()->SetActive(false);
    auto* profile = profileButton->gameObject()->AddComponent<Booster::ProfileButton>();
    profile->showPosition = 135;
    profile->hidePosition = -250;
    profile->AvatarImage = profileButton->transform()->Find("Icon")->gameObject()->GetComponent<Engine::Image>();
    profile->crownImage = crownImage;
    profileButton->gameObject()->SetActive(true);

    Engine::Button* spinButton =
        MakeRoundButton("SpinButton", root, {1, 0.5f}, {170, 170}, {250, 0}, Home::Art::Wheel, Home::Palette::Panel);
    Home::SideColumn::Add(Home::ColumnSide::Right, GameConstants::SideColumnRightWheel, Home::RectOf(spinButton->gameObject()));
    GameObject* spinBadge = nullptr;
    Engine::Text* spinCount = MakeBadge(spinButton->gameObject(), spinBadge);
    spinButton->gameObject()->SetActive(false);
    auto* spin = spinButton->gameObject()->AddComponent<Booster::SpinButtonMainScreen>();
    spin->showPosition = -130.3f;
    spin->hidePosition = 250;
    spin->warnIcon = spinBadge;
    spin->warnIconText = spinCount;
    spinButton->gameObject()->SetActive(true);

    Tournament::AddTournamentButton(root);

    // The leaderboard and the daily rewarded button share one place at the lower right (never
    // both shown: the leaderboard waits while the day's rewarded video is to be had), under the
    // right column's first six places and beside the play button. They slide up from below.
    Engine::Button* leaderboardButton =
        MakeRoundButton("LeaderboardButton", root, {1, 0}, {170, 170}, {-130, -300}, Home::Art::Trophy, Home::Palette::Panel);
    GameObject* warning = Home::Anchored("Warning", leaderboardButton->gameObject(), {0.5f, 0}, {0.5f, 0}, {520, 60}, {-170, 0});
    Engine::Text* warningText = Home::AddLabel(warning, "", 34, Home::Palette::TextOnDark);
    warningText->raycastTarget = false;
    GameObject* leaderSparkle = Home::Stretched("Sparkle", leaderboardButton->gameObject(), {-24, -24}, {24, 24});
    AddImage(leaderSparkle, Home::Art::Round, {1.0f, 0.85f, 0.35f, 0.45f})->raycastTarget = false;
    leaderSparkle->transform()->SetAsFirstSibling();
    leaderSparkle->SetActive(false);
    leaderboardButton->gameObject()->SetActive(false);
    auto* leaderboard = leaderboardButton->gameObject()->AddComponent<Booster::LeaderboardButton>();
    leaderboard->showPosition = kLowerRightPlaceY;
    leaderboard->hidePosition = -300;
    leaderboard->warningText = warningText;
    leaderboard->dailyPuzzleButtonParticleImage = leaderSparkle;
    leaderboardButton->gameObject()->SetActive(true);
    // The right column's buttons keep clear of it (out of view below the screen, it is no floor).
    Home::SideColumn::AddFloor(Home::ColumnSide::Right, Home::RectOf(leaderboardButton->gameObject()));

    Engine::Button* rewardedButton =
        MakeRoundButton("MainScreenRewardedButton", root, {1, 0}, {170, 170}, {-130, -300}, Home::Art::Video, Home::Palette::PrimaryButton);
    Home::SideColumn::AddFloor(Home::ColumnSide::Right, Home::RectOf(rewardedButton->gameObject()));
    rewardedButton->SetInteractable(false);
    GameObject* giftObject = Home::Anchored("CoinGift", rewardedButton->gameObject(), {0.5f, 1}, {0.5f, 1}, {120, 120}, {0, 70});
    AddImage(giftObject, Home::Art::Coin)->raycastTarget = false;
    Engine::Text* giftCount = Home::AddLabel(Home::Anchored("Count", giftObject, {0.5f, 0}, {0.5f, 0}, {160, 50}, {0, -10}), "",
                                             40, Home::Palette::Title);
    auto* gift = giftObject->AddComponent<CoinGiftController>();
    gift->countText = giftCount;
    giftObject->transform()->localScale = {0, 0, 1};
    auto* rewarded = rewardedButton->gameObject()->AddComponent<DailyRewarded::MainScreenRewardedButton>();
    rewarded->showPosition = kLowerRightPlaceY;
    rewarded->hidePosition = -300;
    rewarded->coinGiftController = gift;

    // The play button is the last child: it draws over the rest of the screen.
    GameObject* play = Home::Anchored("PlayButton", root, {0.5f, 0}, {0.5f, 0}, {620, 190}, {0, 420});
    play->transform()->localScale = {0, 0, 1};
    GameObject* border = Home::Stretched("RedBorder", play, {-14, -14}, {14, 14});
    AddImage(border, Home::Art::Pill, Home::Palette::HardButton)->raycastTarget = false;
    border->SetActive(false);
    GameObject* face = Home::Stretched("Face", play, {0, 0}, {0, 0});
    AddImage(face, Home::Art::Pill, Home::Palette::PrimaryButton);
    auto* playButtonComponent = play->AddComponent<Engine::Button>();
    Engine::Text* level = Home::AddLabel(Home::Stretched("Label", play, {0, 0}, {0, 0}), "Level 1", 80, Home::Palette::TextOnDark);
    GameObject* hard = Home::Anchored("HardLabel", play, {0.5f, 1}, {0.5f, 1}, {240, 70}, {0, 0});
    AddImage(hard, Home::Art::Pill, Home::Palette::HardButton)->raycastTarget = false;
    Home::AddLabel(Home::Stretched("Label", hard, {0, 0}, {0, 0}), "HARD", 40, Home::Palette::TextOnDark)->raycastTarget = false;
    hard->transform()->SetAsFirstSibling();
    hard->SetActive(false);
    GameObject* hardSparkle = Home::Stretched("Sparkle", play, {-40, -40}, {40, 40});
    AddImage(hardSparkle, Home::Art::Pill, {1.0f, 0.5f, 0.5f, 0.35f})->raycastTarget = false;
    hardSparkle->transform()->SetAsFirstSibling();
    hardSparkle->SetActive(false);
    auto* playComponent = play->AddComponent<Booster::PlayButton>();
    playComponent->playButton = playButtonComponent;
    playComponent->playButtonText = level;
    playComponent->redBorder = border->GetComponent<Engine::Image>();
    playComponent->hardTextBg = static_cast<Engine::RectTransform*>(hard->transform());
    playComponent->uiParticle = hardSparkle;

    ScreenManager::AddWired<MainScreenManager>(object, [&](MainScreenManager& manager) {
        manager.canvasGroup = group;
        manager.themeController = themes;
        manager.scoreText = score;
        manager.scoreContainer = static_cast<Engine::RectTransform*>(scoreFrame->transform());
        manager.GameTitle = titleImage;
        manager.playButton = playComponent;
        manager.dailyPuzzleButton = daily;
        manager.dailyPuzzleButtonParticleImage = sparkle;
        manager.settingsButton = settings;
        manager.profileButton = profile;
        manager.leaderboardButton = leaderboard;
        manager.spinButtonMainScreen = spin;
        manager.mainScreenRewardedButton = rewarded;
        // Stacks the side buttons that the features register, every frame; on the manager's object,
        // which stays active while home's canvas is hidden (the level end shows some of them).
        object->AddComponent<Home::SideColumnLayout>();
    });
}

}  // namespace Manager
