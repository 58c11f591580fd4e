/*
 * Keeps the level's extra words and the ring that gains a step for each, and runs the jar button
 * that shows them. A found word is listed and stored with its ring step first, and only then does
 * a copy of it fly to the jar; the ring is redrawn when the copy lands, and a full ring opens the
 * extra-words screen. InitForLevel reads both values back from PlayerPrefs. List and ring are
 * cleared by separate calls, so either can outlast the other.
 */
#include "game/board/extras/ExtraWordButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/MotionPath.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/extras/ExtrasServices.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/grants/KillPoints.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/core/routines/CoroutineManager.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <algorithm>
#include <cmath>

namespace Booster {
namespace {

using Engine::PlayerPrefs;
using ScreenManager::ExtraWordsScreenManager;

// ASCII must be a letter, while other characters pass unless they are one of the listed
// separators. So "café" is accepted, and "A1" and "it's" are not.
bool IsLetterWord(std::u16string_view word) {
    if (word.empty()) return false;
    for (char16_t c : word) {
        if (c < 0x80) {
            if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) return false;
        } else if (c == 0x00A0 || c == 0x2028 || c == 0x2029 || c == 0xFEFF) {
            return false;  // spaces and separators outside ASCII
        }
    }
    return true;
}

int CompletedLevels() { return GameDataController::CompletedLevels(); }

// Falls back to the key itself when there is no localization manager.
std::string Localized(const char* key) {
    if (auto texts = Manager::LocalizationManager::instance()) return texts->GetLocalizedValue(key);
    return key;
}

}  // namespace

// Reads what JoinWords wrote. "CAT,,D0G,ACT" gives CAT and ACT: the empty piece vanishes silently,
// and D0G is dropped with a warning that tells only its length.
std::vector<std::u16string> ExtraWordButton::ParseStoredWords(std::string_view stored) {
    std::vector<std::u16string> words;
    const std::u16string text = Engine::Strings::ToUtf16(stored);
    for (std::u16string_view part : Engine::Strings::SplitDroppingEmpty(std::u16string_view(text), u',')) {
        if (IsLetterWord(part)) words.emplace_back(part);
        else Engine::Log::WarningF("ExtraWordButton: a stored extra word that is not a word was dropped ({} characters)",
                                   part.size());
    }
    return words;
}

// Nothing is escaped, so a word must not contain a comma or it would come back as two.
std::string ExtraWordButton::JoinWords(const std::vector<std::u16string>& words) {
    std::string joined;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) joined += ',';
        joined += Engine::Strings::ToUtf8(words[i]);
    }
    return joined;
}

// The exact comparison works because a whole number divided by itself gives exactly 1. A value
// above the count is not full (6 of 5 gives 1.2), so callers clamp first. A count of zero or less
// is never full.
bool ExtraWordButton::IsFull(int value, int giftWordCount) {
    if (giftWordCount <= 0) return false;
    return static_cast<float>(value) / static_cast<float>(giftWordCount) == 1.0f;
}

int ExtraWordButton::GiftWordCount() {
    // The screen's own figure wins; without a screen the stored one is used, held between the
    // smallest and largest gift size.
    if (ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get()) return screen->GetExtraWordGiftWordCount();
    return std::clamp(PlayerPrefs::GetInt(ExtraWordsScreenManager::EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY,
                                          GameConstants::ExtraWordGiftWordCountIncrement),
                      GameConstants::ExtraWordGiftWordCountIncrement, GameConstants::ExtraWordGiftMaxWordCount);
}

void ExtraWordButton::Awake() {
    SingletonBehaviour::Awake();
    if (!button) button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
    if (!rectTransform) rectTransform = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (Engine::Button* b = button.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &ExtraWordButton::OnClick));
}

void ExtraWordButton::Start() {
    Manager::UIManager* ui = Manager::UIManager::instance().Get();
    // Changes the field itself, so later calls to Hide() use the doubled distance too.
    if (ui && ui->isTablet()) hidePosition *= 2;
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        // Only x belongs to the slide; y stays as the layout set it.
        rect->SetAnchoredPosition({hidePosition, rect->AnchoredPosition().y});
    }
    UpdateSlider(false);
}

void ExtraWordButton::OnEnable() {
    Engine::Ref<ExtraWordButton> self(this);
    // The token keeps the subscription alive until OnDisable() clears it. The handler goes through
    // a Ref, as the jar may be gone when the event fires.
    extraWordToken_ = Manager::GameManager::ExtraWordFound().Subscribe([self](const std::u16string& word) {
        if (ExtraWordButton* jar = self.Get()) jar->OnExtraWordFound(word);
    });
}

void ExtraWordButton::OnDisable() { extraWordToken_ = {}; }

void ExtraWordButton::InitForLevel() {
    // The stored count may not fit the present gift size: 12 with a size of 10 becomes 10, a full
    // ring.
    sliderValue = std::clamp(PlayerPrefs::GetInt(EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 0), 0, GiftWordCount());
    try {
        extraWords = ParseStoredWords(PlayerPrefs::GetString(EXTRA_WORD_LIST_PLAYER_PREF_KEY, ""));
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
        // A list that fails to load costs its words but does not stop the level from starting.
        extraWords.clear();
    }
    UpdateSlider(false);
    if (!extraWords.empty()) {
        // Only a request: the dictionary button still applies its own conditions.
        if (DictionaryButton* dictionary = DictionaryButton::Current()) dictionary->Show();
    }
}

void ExtraWordButton::OnExtraWordFound(const std::u16string& word) {
    const bool firstOnDevice = PlayerPrefs::GetInt(CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 0) == 0;
    Engine::RectTransform* rect = rectTransform.Get();
    if (firstOnDevice) {
        // Show() keeps the jar off screen until the first word's tutorial has run, so here it is
        // put in place without a slide to give the flight a visible target. The ring is drawn
        // before the new step is added.
        UpdateSlider(false);
        if (rect) rect->SetAnchoredPosition({showPosition, rect->AnchoredPosition().y});
    }

    // The word is the level's from the moment it is found: stored with its ring step now, so
    // neither a completion nor a kill during the flight can take it from its level.
    extraWords.push_back(word);
    // Must follow the push above, because this call stores the list together with the ring. The
    // result is kept for the landing, so the arrival does not depend on later changes to the ring.
    const bool full = IncreaseSliderValue();
    Engine::Ref<ExtraWordButton> self(this);
    // Shared by the flight and the plain wait below, so flights_ goes down once per word on either
    // route. If the jar is gone nothing is left to show, and the word is already stored.
    auto arrive = [self, full] {
        ExtraWordButton* jar = self.Get();
        if (!jar) return;
        --jar->flights_;
        jar->ShowArrival(full);
    };
    Engine::Text* prefab = movingTextPrefab.Get();
    Engine::RectTransform* area = animatedArea.Get();
    ++flights_;
    if (prefab && area && rect) {
        Engine::GameObject* copy = Engine::GameObject::CreateWith<Engine::RectTransform>("MovingExtraWord", area->gameObject());
        static_cast<Engine::RectTransform*>(copy->transform())->SetSizeDelta(prefab->rectTransform()->SizeDelta());
        auto* text = copy->AddComponent<Engine::Text>();
        text->fontSize = prefab->fontSize;
        text->color = prefab->color;
        text->alignment = prefab->alignment;
        // The flying copy must not catch taps meant for what lies under it, and with rich text off
        // the word is drawn exactly as it is.
        text->raycastTarget = false;
        text->richText = false;
        text->SetText(Engine::Strings::ToUtf8(word));
        Engine::Transform* flying = copy->transform();
        const Engine::Vector3 s = prefab->transform()->Position();
        const Engine::Vector3 j = transform()->Position();
        const Engine::Vector3 nearStart{j.x, s.y, 0};
        // The second control lies beyond the jar as seen from the start, at half height. From
        // (300, 400) to a jar at (100, 200) it is kFlightSideOffset left of x = 100 and at y = 200
        // + 100 = 300, so the word swings past the jar and curls back in.
        const Engine::Vector3 nearJar{s.x > j.x ? j.x - kFlightSideOffset : j.x + kFlightSideOffset,
                                      std::min(s.y, j.y) + std::abs(s.y - j.y) * 0.5f, 0};
        flying->SetPosition(s);
        const float time = GameConstants::ExtraWordMovingAnimTime;
        Engine::TweenScale(flying, Engine::Vector3{kFlightEndScale, kFlightEndScale, 0}, time).SetEase(Engine::Ease::InSine);
        Engine::Ref<Engine::GameObject> copyRef(copy);
        Engine::PathOptions path;
        path.type = Engine::PathType::CubicBezier;
        Engine::TweenPath(flying, {nearStart, nearJar, j}, time, path)
            .SetEase(Engine::Ease::InSine)
            .OnComplete([copyRef, arrive] {
                if (Engine::GameObject* o = copyRef.Get()) Engine::GameObject::Destroy(o);
                arrive();
            });
    } else {
        // No flight to show: the word arrives when the flight would have ended.
        Tarvo::Utilities::CoroutineManager::WaitAndDo(GameConstants::ExtraWordMovingAnimTime, arrive);
    }

    if (firstOnDevice) {
        // Waits as long as the flight takes, so the tutorial opens about when the word lands.
        Tarvo::Utilities::CoroutineManager::WaitAndDo(GameConstants::ExtraWordMovingAnimTime, [self] {
            ExtraWordButton* jar = self.Get();
            if (!jar) return;
            // Set again because a Hide() during the wait may have moved the jar away.
            if (Engine::RectTransform* r = jar->rectTransform.Get()) r->SetAnchoredPosition({jar->showPosition, r->AnchoredPosition().y});
            // Written only now: if the game ends during the first flight, the next extra word
            // still brings the tutorial.
            PlayerPrefs::SetInt(CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
            if (const auto& tutorial = Board::ExtrasServices::Services().openTutorialForButton) {
                tutorial(jar->rectTransform.Get(), Localized(kTutorialTextKey), 0);
            }
        });
    }
}

bool ExtraWordButton::IncreaseSliderValue() {
    const int giftWords = GiftWordCount();
    // With a gift size of 5, a ring at 4 goes to 5 and is full; a further word leaves it at 5 and
    // reports full again.
    sliderValue = std::clamp(sliderValue + 1, 0, giftWords);
    StoreState();
    return IsFull(sliderValue, giftWords);
}

void ExtraWordButton::ShowArrival(bool full) {
    // Draws the current count, which can already include words still in flight: after two quick
    // finds, the first landing shows both steps.
    UpdateSlider(true);
    if (!full) return;
    // The pause lets the full ring and its pulse be seen before the screen covers them.
    Tarvo::Utilities::CoroutineManager::WaitAndDo(kOpenGiftDelay, [] {
        if (ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get()) {
            screen->OpenScreen(ExtraWordsScreenManager::OpenType::ByApplication);
        }
    });
}

void ExtraWordButton::StoreState() const {
    // One transaction for both values, so that the list and its ring step are committed together.
    // A failed commit is only logged, and play goes on with the values in memory.
    PlayerPrefs::Transaction store;
    PlayerPrefs::SetInt(EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, sliderValue);
    PlayerPrefs::SetString(EXTRA_WORD_LIST_PLAYER_PREF_KEY, JoinWords(extraWords));
    // On disk before the flight starts: a kill in the flight keeps the word and its step.
    if (!store.Commit()) Engine::Log::Warning(kWordNotSavedLog);
    Lexora::KillPoints::At(kWordSavedKillPoint);
}

// The same fraction drives fill and marker: 3 of 12 fills 0.25 and turns the edge marker by 90
// degrees. At zero both markers are hidden, as there is no arc to mark. Only a landing asks for
// the pulse; restoring or resetting does not.
void ExtraWordButton::UpdateSlider(bool pulseWhenFull) {
    const int giftWords = GiftWordCount();
    const float x = giftWords > 0 ? static_cast<float>(sliderValue) / static_cast<float>(giftWords) : 0.0f;
    if (Engine::Image* ring = sliderImage.Get()) ring->fillAmount = x;
    const bool markers = x * 360.0f != 0.0f;
    if (Engine::Transform* edge = handlerEdgeImage.Get()) {
        edge->gameObject()->SetActive(markers);
        edge->localRotationZ = x * 360.0f;
    }
    if (Engine::Transform* start = handlerStarter.Get()) start->gameObject()->SetActive(markers);
    if (pulseWhenFull && x == 1.0f) HighlightForAlreadyFoundExtraWord();
}

void ExtraWordButton::HighlightForAlreadyFoundExtraWord() {
    ++pulses_;
    Engine::Transform* t = transform();
    Engine::TweenManager::Kill(t);
    // A pulse stopped halfway leaves the jar enlarged, and the new one would then return to that
    // size instead of 1.
    t->localScale = {1, 1, 1};
    Engine::Sequence pulse = Engine::Sequence::Create();
    // Two yoyo loops go up and back, so the pulse lasts 0.3 + 0.05 + 0.15 = 0.5 seconds.
    pulse.Append(Engine::TweenScale(t, Engine::Vector3{kPulseScale, kPulseScale, 0}, 0.15f).SetLoops(2, Engine::LoopType::Yoyo));
    pulse.AppendInterval(0.05f);
    pulse.Append(Engine::TweenScale(t, Engine::Vector3{kPulseScale, kPulseScale, 0}, 0.075f).SetLoops(2, Engine::LoopType::Yoyo));
    // Names the transform as the sequence's target, so that the Kill above finds a running pulse.
    pulse.SetTarget(t);
}

void ExtraWordButton::Show() {
    // Until a level is completed and the first-word tutorial has run, the jar stays where it is.
    if (CompletedLevels() == 0 || PlayerPrefs::GetInt(CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 0) != 1) return;
    UpdateSlider(false);
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    // A slide out may still be running and would compete for the same x.
    Engine::TweenManager::Kill(rect);
    Engine::TweenAnchorPosX(rect, showPosition, GameConstants::boosterShowAnimTime);
}

void ExtraWordButton::Hide() {
    Engine::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    Engine::TweenManager::Kill(rect);
    Engine::TweenAnchorPosX(rect, hidePosition, GameConstants::boosterShowAnimTime);
}

// Clears the words in memory and on disk, and leaves the ring's progress as it is.
void ExtraWordButton::ResetExtraWordList() {
    extraWords.clear();
    PlayerPrefs::SetString(EXTRA_WORD_LIST_PLAYER_PREF_KEY, "");
    PlayerPrefs::Save();
}

// Clears only the stored list. extraWords stays filled, so the dictionary button can still hand
// those words over.
void ExtraWordButton::ResetExtraWordListInPlayerPref() {
    PlayerPrefs::SetString(EXTRA_WORD_LIST_PLAYER_PREF_KEY, "");
    PlayerPrefs::Save();
}

// Starts the ring again and leaves the word list alone. The event goes out on each call, whatever
// the ring's value was.
void ExtraWordButton::ResetSliderValue() {
    FirebaseEventController::SendFirebaseEvent(FirebaseEventKeys::c_extraword_complete);
    PlayerPrefs::SetInt(EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY, 0);
    sliderValue = 0;
    UpdateSlider(false);
}

// The fraction that UpdateSlider draws, with 0 when the gift size is not positive.
float ExtraWordButton::GetSliderValue() const {
    const int giftWords = GiftWordCount();
    return giftWords > 0 ? static_cast<float>(sliderValue) / static_cast<float>(giftWords) : 0.0f;
}

void ExtraWordButton::OnClick() {
    if (ExtraWordsScreenManager* screen = ExtraWordsScreenManager::instance().Get()) {
        screen->OpenScreen(ExtraWordsScreenManager::OpenType::ByUser);
    }
}

}  // namespace Booster
