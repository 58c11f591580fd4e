/*
 * Shows the extra-word gift screen: progress toward the next gift, the level's words as links,
 * and, once the goal is met, the buttons that pay the gift out. OpenScreen fills the texts from
 * the jar button and slides the panel in; CloseScreen slides it out, and its routine gives the
 * board, the plate and any blocked input back. Both collect buttons end in Grant, which raises the
 * goal, empties the jar and credits the coins in one stored transaction, then closes the screen
 * after a delay. The flags open_ and closing_ tie these steps together, since a tap, the back
 * action, an ad callback and a delayed close can arrive at different moments.
 */
#include "game/board/extras/ExtraWordsScreenManager.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"
#include "game/ads/core/MyAdManager.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtrasArt.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/core/data/GameConstants.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/BackAction.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <algorithm>

namespace ScreenManager {
namespace {

using Board::Extras::AddLabel;
using Board::Extras::AddPicture;
using Board::Extras::MakeUi;
using Board::Extras::RectOf;
namespace Palette = Board::Extras::Palette;
namespace Art = Board::Extras::Art;
using Engine::GameObject;
using Engine::PlayerPrefs;

// In units of the 1080 x 1920 reference canvas, so 90 units stay free on either side of the panel
// at that size.
constexpr float kPanelWidth = 900;
constexpr float kPanelHeight = 1240;


// Opening and closing each build this action anew instead of storing it. The pair must therefore
// use the same target, method and name, or the removal in CloseScreen would not match the entry
// added in OpenScreen.
Manager::BackAction CloseAction(ExtraWordsScreenManager* screen) {
    return Manager::BackAction::Bind(screen, &ExtraWordsScreenManager::CloseScreen, ExtraWordsScreenManager::kCloseActionName);
}

void PlaySwipe() { Engine::AudioEngine::Instance().PlayOneShot(SoundClips::kSwipe, 1); }

// The picture is added with its tap flag on, as for the veil and the panel, because the button
// needs something that receives the tap. Labels are left to the caller, which puts them on the
// returned button's object.
Engine::Button* MakeButton(const char* name, GameObject* parent, Engine::Vector2 size, Engine::Vector2 position,
                           Engine::Color color, const std::string& sprite) {
    GameObject* object = MakeUi(name, parent, size, position);
    AddPicture(object, sprite, color, true);
    return object->AddComponent<Engine::Button>();
}

}  // namespace

// One increment more, held between one increment and the maximum. With an increment of 5 and a
// maximum of 20, for example, 5 gives 10, 20 stays at 20, and a stored 0 or negative number gives
// at least 5, so the goal does not reach zero.
int ExtraWordsScreenManager::NextGiftWordCount(int words) {
    return std::clamp(words + GameConstants::ExtraWordGiftWordCountIncrement, GameConstants::ExtraWordGiftWordCountIncrement,
                      GameConstants::ExtraWordGiftMaxWordCount);
}

// With a factor of 3, for example, a gift of 10 coins pays 30 after an ad and 10 without one.
int ExtraWordsScreenManager::GiftPayment(int coinCount, bool afterRewardedAd) {
    return afterRewardedAd ? coinCount * kRewardedFactor : coinCount;
}

// An empty list gives an empty text, and the separator goes before every word but the first, so
// none trails. The link's id and the shown word may differ: the id loses quotes and angle
// brackets, while the shown word keeps them in escaped form.
std::string ExtraWordsScreenManager::LinkText(const std::vector<std::u16string>& words) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) text += ", ";
        // The id goes between quotes and the shown word is escaped: neither can open a tag.
        const std::string word = Engine::Strings::ToUtf8(words[i]);
        std::string id;
        // Filtering byte by byte does not damage accented or non-Latin letters: in UTF-8 every
        // byte of a multi-byte character is 0x80 or higher, so none can equal one of these three
        // ASCII characters.
        for (char c : word) {
            if (c != '"' && c != '<' && c != '>') id += c;
        }
        text += "<link=\"" + id + "\">" + Engine::RichText::Escape(word) + "</link>";
    }
    return text;
}

// Words and coins start from the same number, since a gift pays as many coins as it took words.
// The clamp also covers a missing or out-of-range stored value. The order matters further down:
// listeners are attached after BuildLayout, so buttons built in code get them as well as buttons
// that were already assigned.
void ExtraWordsScreenManager::Awake() {
    SingletonBehaviour::Awake();
    // Loaded before anything reads it: the jar's ring divides by it from its first frame.
    ExtraWordGiftWordCount = ExtraWordGiftCoinCount =
        std::clamp(PlayerPrefs::GetInt(EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY, GameConstants::ExtraWordGiftWordCountIncrement),
                   GameConstants::ExtraWordGiftWordCountIncrement, GameConstants::ExtraWordGiftMaxWordCount);
    // A canvas group that is already set means the layout exists, and building again would add a
    // second one.
    if (!canvasGroup) BuildLayout();
    // Kept so that CloseRoutine can put the canvas back at its resting order after OpenRoutine has
    // raised it to the pop-up order.
    if (Engine::Canvas* c = canvas.Get()) canvasSortingOrder = c->sortingOrder;
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &ExtraWordsScreenManager::CloseScreen));
    if (Engine::Button* b = closeOuterButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &ExtraWordsScreenManager::CloseScreen));
    if (Engine::Button* b = collectButton.Get()) {
        b->onClick.AddListener(Engine::Action::Bind(this, &ExtraWordsScreenManager::OnClickCollectButton));
    }
    if (Engine::Button* b = collectRewardedButton.Get()) {
        b->onClick.AddListener(Engine::Action::Bind(this, &ExtraWordsScreenManager::OnClickRewardedCollectButton));
    }
}

void ExtraWordsScreenManager::Start() {
    // OpenScreen may run before Start does; hiding the group now would switch off a screen that is
    // already opening.
    if (open_) return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->SetAnchoredPosition({0, HiddenPanelY()});
}

// The panel rests at zero, so moving it by one whole canvas height takes a panel that fits the
// canvas completely out of view. The reference height of 1920 stands in when there is no canvas or
// its rectangle still has no height.
float ExtraWordsScreenManager::HiddenPanelY() const {
    const Engine::Canvas* c = canvas.Get();
    const float height = c ? RectOf(c->gameObject())->rect().height : 1920.0f;
    return height > 0 ? height : 1920.0f;
}

void ExtraWordsScreenManager::BuildLayout() {
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("ExtraWordsCanvas", gameObject());
    auto* c = root->AddComponent<Engine::Canvas>();
    c->sortingOrder = 0;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // Width and height count equally in the scaling, so the canvas height in units changes with
    // the screen's shape. That is why HiddenPanelY and the fit in InitMenu read the real height
    // instead of assuming 1920.
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    canvas = Engine::Ref<Engine::Canvas>(c);
    canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);

    // The veil around the panel is the outer close button.
    GameObject* veil = GameObject::CreateWith<Engine::RectTransform>("CloseOuterButton", root);
    RectOf(veil)->Stretch();
    AddPicture(veil, "", Palette::ScreenVeil, true);
    closeOuterButton = Engine::Ref<Engine::Button>(veil->AddComponent<Engine::Button>());

    GameObject* panel = MakeUi("InnerPanel", root, {kPanelWidth, kPanelHeight}, {0, 0});
    AddPicture(panel, Art::Panel, Palette::Panel, true);  // taps on the panel stay on it
    innerPanel = Engine::Ref<Engine::RectTransform>(RectOf(panel));

    GameObject* header = MakeUi("Header", panel, {kPanelWidth - 80, 150}, {0, kPanelHeight / 2 - 120});
    AddPicture(header, Art::Pill, Palette::PanelHeader);
    titleText = Engine::Ref<Engine::Text>(AddLabel(header, {kPanelWidth - 240, 130}, {0, 0}, 68, Palette::TextOnDark, ""));

    // Placed 40 units in from the panel's corner but 120 units wide, so the button sticks out 20
    // units past both edges.
    Engine::Button* close = MakeButton("CloseButton", panel, {120, 120}, {kPanelWidth / 2 - 40, kPanelHeight / 2 - 40},
                                       Palette::Close, Art::Round);
    AddLabel(close->gameObject(), {120, 120}, {0, 4}, 64, Palette::TextOnDark, "X");
    closeButton = Engine::Ref<Engine::Button>(close);

    GameObject* jar = MakeUi("Jar", panel, {300, 300}, {0, 300});
    AddPicture(jar, Art::Jar, Palette::JarGlass);

    infoText = Engine::Ref<Engine::Text>(AddLabel(panel, {kPanelWidth - 120, 90}, {0, 130}, 40, Palette::TextOnLight, ""));

    // The bar toward the gift, with the gift's coins at its end.
    GameObject* bar = MakeUi("Slider", panel, {600, 64}, {-70, -10});
    AddPicture(bar, Art::Pill, Palette::BarBack);
    GameObject* fillObject = MakeUi("Fill", bar, {600, 64}, {0, 0});
    Engine::Image* fill = AddPicture(fillObject, Art::Pill, Palette::BarFill);
    // A filled image is cut off by its fillAmount instead of being resized: at 0.3 the bar shows
    // 180 of its 600 units, growing from the left.
    fill->type = Engine::Image::Type::Filled;
    fill->fillMethod = Engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = Engine::Image::Left;
    slider = Engine::Ref<Engine::Image>(fill);
    // The number here, like the gift's count and the ad button's label below, is a placeholder
    // that InitMenu replaces on every opening.
    sliderText = Engine::Ref<Engine::Text>(AddLabel(bar, {600, 64}, {0, 2}, 44, Palette::TextOnLight, "0/5"));
    GameObject* gift = MakeUi("SliderGiftObject", panel, {150, 150}, {300, -6});
    AddPicture(gift, Art::Coin, Palette::TextOnDark);
    sliderGiftObject = Engine::Ref<Engine::RectTransform>(RectOf(gift));
    giftCountText = Engine::Ref<Engine::Text>(AddLabel(gift, {160, 70}, {0, -100}, 52, Palette::TextOnLight, "5"));

    // The level's words, each a link to its meaning.
    GameObject* words = MakeUi("ExtraWordText", panel, {kPanelWidth - 140, 330}, {0, -250});
    auto* wordsText = words->AddComponent<Engine::Text>();
    wordsText->fontSize = 48;
    wordsText->alignment = Engine::TextAlignment::MiddleCenter;
    wordsText->color = Palette::Link;
    // LinkText returns tags, which would appear as plain characters with rich text off.
    wordsText->richText = true;
    wordsText->wordWrapping = true;
    words->AddComponent<Util::OpenExtraWordLinks>();
    extraWordText = Engine::Ref<Engine::Text>(wordsText);

    // Both collect buttons hang under this one object, so InitMenu can show or hide them together,
    // and AreCollectButtonsShown can read its active state as the sign that a gift is due.
    GameObject* buttons = MakeUi("ButtonPanel", panel, {kPanelWidth, 170}, {0, -kPanelHeight / 2 + 130});
    buttonPanel = Engine::Ref<GameObject>(buttons);
    Engine::Button* collect = MakeButton("CollectButton", buttons, {380, 150}, {-200, 0}, Palette::Collect, Art::Pill);
    collectText = Engine::Ref<Engine::Text>(AddLabel(collect->gameObject(), {340, 130}, {0, 0}, 54, Palette::TextOnDark, ""));
    collectButton = Engine::Ref<Engine::Button>(collect);
    Engine::Button* triple =
        MakeButton("CollectRewardedButton", buttons, {380, 150}, {200, 0}, Palette::CollectTriple, Art::Pill);
    collectRewardedText =
        Engine::Ref<Engine::Text>(AddLabel(triple->gameObject(), {340, 130}, {0, 0}, 54, Palette::TextOnDark, "x3"));
    collectRewardedButton = Engine::Ref<Engine::Button>(triple);
}

// --- opening ---

void ExtraWordsScreenManager::OpenScreen(OpenType type) {
    // Set before the early return, so a screen the player opened and the game then offers again
    // counts as the latest type when the collect event is chosen.
    openType = type;
    if (open_ && !closing_) {
        // Already up (the jar filled while the player had it open): only brought up to date.
        InitMenu();
        return;
    }
    // A close routine left running would switch the group off and clear open_ under the reopened
    // screen. CloseScreen has already taken the back action off the stack, so adding it again
    // below leaves a single entry.
    if (closing_) StopAllCoroutines();  // reopened while sliding out: the close is undone
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::ExtraWordScreen);
    }
    open_ = true;
    closing_ = false;
    StartCoroutine(OpenRoutine());
}

Engine::Routine ExtraWordsScreenManager::OpenRoutine() {
    // The contents are filled in before the wait, so the panel does not slide in with the previous
    // opening's numbers.
    InitMenu();
    co_await Engine::WaitForSeconds{kOpenWait};
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = GameConstants::PopUpOrder;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        // The group was switched off by Start or by the last close, so it has to be active before
        // its fade can be seen.
        group->gameObject()->SetActive(true);
        group->alpha = 0;
    }
    PlaySwipe();
    if (group) Engine::TweenFade(group, 1, GameConstants::AnimTime_250_ms);
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        // A reopening can find the closing slide still running; without the kill, two tweens would
        // pull the panel in opposite directions.
        Engine::TweenManager::Kill(panel);
        panel->SetAnchoredPosition({0, HiddenPanelY()});
        Engine::TweenAnchorPos(panel, {0, 0}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::OutBack);
    }
    // The board and the plate are held under boardHold_ until CloseRoutine releases them with the
    // same hold.
    if (GridSystem* grid = GridSystem::instance().Get()) grid->DisableClick(boardHold_);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->BlockPlate(boardHold_);
}

// Brings every changing part of the screen up to date from the jar, the current goal and the ad
// state. It can be called again at any time, and OpenScreen does so when the jar fills while the
// screen is up.
void ExtraWordsScreenManager::InitMenu() {
    const bool adReady = MyAdManager::IsRewardedAdReady();
    if (Engine::Button* b = collectButton.Get()) {
        b->SetInteractable(true);
        // Alone in the middle when there is no rewarded ad to offer beside it.
        RectOf(b->gameObject())->SetAnchoredPosition({adReady ? -200.0f : 0.0f, 0});
    }
    if (Engine::Button* b = collectRewardedButton.Get()) {
        b->SetInteractable(adReady);
        // The ad button is hidden by a zero scale while its object stays active, which is why
        // IsRewardedButtonOffered checks the scale as well as the interactable flag.
        b->transform()->localScale = adReady ? Engine::Vector3{1, 1, 1} : Engine::Vector3{0, 0, 0};
    }
    LocalizedText::Bind(titleText.Get(), kTitleKey);
    LocalizedText::Bind(infoText.Get(), kInfoKey);
    LocalizedText::Bind(collectText.Get(), kCollectKey);
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        // The whole panel on a short, wide screen.
        const float fit = std::min(1.0f, HiddenPanelY() * 0.94f / kPanelHeight);
        panel->localScale = {fit, fit, 1};
    }
    Booster::ExtraWordButton* jar = Booster::ExtraWordButton::instance().Get();
    // With no jar the value is 0, which cannot equal a goal of at least one increment, so the
    // collect buttons stay hidden.
    const int value = jar ? jar->sliderValue : 0;
    if (Engine::Image* bar = slider.Get()) bar->fillAmount = jar ? jar->GetSliderValue() : 0.0f;
    if (Engine::Text* text = sliderText.Get()) text->SetText(fmt::format("{}/{}", value, ExtraWordGiftWordCount));
    // The test is for equality: the buttons appear at 10/10 and are hidden at 9/10. After a grant
    // the jar is at zero, so the next call hides them again.
    if (GameObject* buttons = buttonPanel.Get()) buttons->SetActive(ExtraWordGiftWordCount == value);
    if (Engine::Text* text = extraWordText.Get()) text->SetText(LinkText(jar ? jar->extraWords : std::vector<std::u16string>{}));
    if (Engine::Text* text = giftCountText.Get()) text->SetText(fmt::format("{}", ExtraWordGiftWordCount));
    LocalizedText::Bind(collectRewardedText.Get(), kCollectKey,
                        [](const std::string& collect) { return fmt::format("{} x{}", collect, kRewardedFactor); });

    // Grant kills a running punch before it starts a new one, and a punch cut short can leave the
    // gift off its normal size.
    if (Engine::RectTransform* gift = sliderGiftObject.Get()) gift->localScale = {1, 1, 1};
}

// Both click handlers ask this first, so a click cannot pay a gift whose goal is not met. Grant
// does not hide the buttons, so between a grant and the next InitMenu it is their disabled state
// that prevents a second collect.
bool ExtraWordsScreenManager::AreCollectButtonsShown() const {
    const GameObject* buttons = buttonPanel.Get();
    return open_ && buttons && buttons->ActiveSelf();
}

bool ExtraWordsScreenManager::IsRewardedButtonOffered() const {
    const Engine::Button* b = collectRewardedButton.Get();
    return b && b->Interactable() && b->transform()->localScale.x > 0;
}

// --- the gift ---

int ExtraWordsScreenManager::IncreaseExtraWordGiftWordCount() {
    const int stored = PlayerPrefs::GetInt(EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY, GameConstants::ExtraWordGiftWordCountIncrement);
    // The coins take the old goal before the goal moves on: with an increment of 5, a stored 10
    // leaves 10 coins to pay and 15 words for the next gift.
    ExtraWordGiftCoinCount = stored;
    // This logs the plain sum and the log below the value actually kept; the two differ once the
    // maximum is reached.
    Engine::Log::InfoF(kIncreaseLog, stored + GameConstants::ExtraWordGiftWordCountIncrement);
    ExtraWordGiftWordCount = NextGiftWordCount(stored);
    PlayerPrefs::SetInt(EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY, ExtraWordGiftWordCount);
    Engine::Log::InfoF(kIncreaseLog, ExtraWordGiftWordCount);
    return ExtraWordGiftWordCount;
}

// The goal is raised before the jar is emptied, so the bar's text goes from 10/10 straight to
// 0/15, given an increment of 5. The gift's coin label is left alone and keeps showing the amount
// being paid while the screen closes.
void ExtraWordsScreenManager::ResetSliderAfterGiftGranted() {
    IncreaseExtraWordGiftWordCount();
    Booster::ExtraWordButton* jar = Booster::ExtraWordButton::instance().Get();
    if (jar) jar->ResetSliderValue();
    else PlayerPrefs::SetInt(Booster::ExtraWordButton::EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 0);
    if (Engine::Image* bar = slider.Get()) bar->fillAmount = jar ? jar->GetSliderValue() : 0.0f;
    if (Engine::Text* text = sliderText.Get()) text->SetText(fmt::format("{}/{}", jar ? jar->sliderValue : 0, ExtraWordGiftWordCount));
}

// Expects a full jar, which the callers check through AreCollectButtonsShown; it makes no such
// check itself, and each call raises the goal and pays once.
void ExtraWordsScreenManager::Grant(bool afterRewardedAd) {
    // The reset comes first, so the coins are those of the gift just earned; the reset and the
    // credit are one transaction on disk before the coins fly.
    PlayerPrefs::Transaction grant;
    ResetSliderAfterGiftGranted();
    const int paid = GiftPayment(ExtraWordGiftCoinCount, afterRewardedAd);
    if (!afterRewardedAd) Engine::Log::InfoF(kCoinCountLog, ExtraWordGiftCoinCount);
    Engine::Vector3 from{};
    if (Engine::RectTransform* gift = sliderGiftObject.Get()) {
        // The coins start their flight from the gift picture; if it is absent, the start point
        // stays at the zero vector.
        from = gift->Position();
        Engine::TweenManager::Kill(gift);
        Engine::PunchScale(gift, Engine::Vector3{0.3f, 0.3f, 0}, GameConstants::AnimTime_500_ms);
    }
    if (const auto& pay = Board::ExtrasServices::Services().animateForExtraWordsGiftBox) pay(paid, from);
    else Engine::Log::ErrorF("ExtraWordsScreenManager: no currency bar to credit {} coins", paid);
    // Reached with the reset and the credit made but not yet committed, whereas the second point
    // below comes after the commit. Stopping at one or the other shows both sides of the
    // transaction.
    Lexora::KillPoints::At(kGrantKillPoint);
    grant.Commit();
    Lexora::KillPoints::At(kSavedKillPoint);
    // The delay runs on the shared coroutine manager, so StopAllCoroutines on this screen does not
    // cancel it. The screen may be destroyed in the meantime, hence the reference that is checked
    // again instead of a captured this.
    Engine::Ref<ExtraWordsScreenManager> self(this);
    Tarvo::Utilities::CoroutineManager::WaitAndDo(kCloseAfterGrant, [self] {
        if (ExtraWordsScreenManager* screen = self.Get()) screen->CloseScreen();
    });
}

void ExtraWordsScreenManager::OnClickCollectButton() {
    if (!AreCollectButtonsShown()) return;
    // Disabled before anything is paid, so a second tap cannot start another grant during the
    // delay before closing.
    if (Engine::Button* b = collectButton.Get()) b->SetInteractable(false);
    if (Engine::Button* b = collectRewardedButton.Get()) b->SetInteractable(false);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->BlockInput(inputHold_);
        // Remembers that this screen holds the input block, so that CloseRoutine releases it once
        // the delayed close has run.
        blockedInput_ = true;
    }
    Grant(false);
    FirebaseEventController::SendFirebaseEvent(openType == OpenType::ByUser ? FirebaseEventKeys::c_collect_by_user
                                                                             : FirebaseEventKeys::c_collect_by_application_offer);
}

// The plain collect button stays enabled here, because the ad may end without a reward and the
// player can then still take the single gift. The blocked input keeps it out of reach while the ad
// is up.
void ExtraWordsScreenManager::OnClickRewardedCollectButton() {
    if (!AreCollectButtonsShown()) return;
    if (Engine::Button* b = collectRewardedButton.Get()) b->SetInteractable(false);
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    if (ui) {
        ui->BlockInput(inputHold_);
        blockedInput_ = true;
    }
    // The ad's answer can come after the screen is destroyed, so the callback looks the screen up
    // again and does nothing when it is gone.
    Engine::Ref<ExtraWordsScreenManager> self(this);
    MyAdManager::ShowRewardedAd([self](bool rewarded) {
        ExtraWordsScreenManager* screen = self.Get();
        if (!screen) return;
        Manager::UIManager* manager = Manager::UIManager::instance().Get();
        if (!rewarded) {
            // No reward means nothing is granted and the screen stays open, so input has to come
            // back here instead of waiting for a close.
            if (manager) manager->UnBlockInput(screen->inputHold_);
            screen->blockedInput_ = false;
            // The ad button is offered again only if another ad is ready; otherwise it stays
            // visible but disabled.
            if (MyAdManager::IsRewardedAdReady()) {
                if (Engine::Button* b = screen->collectRewardedButton.Get()) b->SetInteractable(true);
            }
            return;
        }
        if (manager) {
            manager->BlockInput(screen->inputHold_);
            screen->blockedInput_ = true;
        }
        if (Engine::Button* b = screen->collectButton.Get()) b->SetInteractable(false);
        screen->Grant(true);
        FirebaseEventController::SendFirebaseEvent(screen->openType == OpenType::ByUser
                                                       ? FirebaseEventKeys::c_ad_rewarded_extraword
                                                       : FirebaseEventKeys::c_ad_rewarded_extraword_by_application);
    });
}

// --- closing ---

void ExtraWordsScreenManager::CloseScreen() {
    // The close buttons, the back action and the delay after a grant all lead here, so a second
    // request during the slide, or one after the screen is gone, has to be ignored.
    if (!open_ || closing_) return;
    closing_ = true;
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    PlaySwipe();
    StartCoroutine(CloseRoutine());
}

Engine::Routine ExtraWordsScreenManager::CloseRoutine() {
    co_await Engine::NextFrame{};
    if (Engine::RectTransform* panel = innerPanel.Get()) {
        Engine::TweenManager::Kill(panel);
        Engine::TweenAnchorPos(panel, {0, HiddenPanelY()}, GameConstants::AnimTime_500_ms).SetEase(Engine::Ease::InBack);
    }
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        // The fade waits 250 ms and then lasts 250 ms, so it ends together with the 500 ms slide,
        // and the wait below covers both.
        Engine::TweenFade(group, 0, GameConstants::AnimTime_250_ms)
            .SetDelay(GameConstants::AnimTime_250_ms)
            .SetEase(Engine::Ease::InQuart);
    }
    co_await Engine::WaitForSeconds{GameConstants::AnimTime_500_ms};
    // Lowered after the slide has ended; doing it earlier could put the moving panel behind other
    // canvases.
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = canvasSortingOrder;
    if (group) group->gameObject()->SetActive(false);
    // Until this point open_ stays true with closing_ set, which is how OpenScreen recognises a
    // reopening in the middle of the slide.
    open_ = false;
    closing_ = false;
    if (GridSystem* grid = GridSystem::instance().Get()) grid->EnableClick(boardHold_);
    if (PlateSystem* plate = PlateSystem::instance().Get()) plate->UnBlockPlate(boardHold_);
    // The collect buttons blocked input; the screen is gone, so the game takes input again.
    if (blockedInput_) {
        blockedInput_ = false;
        if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->UnBlockInput(inputHold_);
    }
}

}  // namespace ScreenManager
