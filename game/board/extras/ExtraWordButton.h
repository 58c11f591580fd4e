#pragma once
// The extra-word jar: a round gameplay button that collects the valid words the player forms
// beyond the grid's. Each new extra word joins the level's list and the jar's ring steps up by
// one, both stored the moment it is found; the word then flies from the formed-word area into
// the jar, where the ring shows the step, and a full ring opens the gift screen a second later.
// A tap opens the same screen to show the progress and the level's words.
//
// The ring's progress is kept across levels and restarts; the word list belongs to the level
// being played and is stored at every new word, so a level reopened after a restart shows
// the words found in it before.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace Booster {

class ExtraWordButton : public SingletonBehaviour<ExtraWordButton> {
public:
    static constexpr const char* EXTRA_WORD_SLIDER_VALUE_PLAYER_PREF_KEY = "ExtraWordSliderValuePrefKey";
    static constexpr const char* EXTRA_WORD_LIST_PLAYER_PREF_KEY = "ExtraWordListPrefKey";
    static constexpr const char* CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY = "ShowedTutorial_ExtrawordBooster";
    static constexpr const char* kTutorialTextKey = "extra_word_tutorial";
    static constexpr float kOpenGiftDelay = 1.0f;
    static constexpr float kFlightEndScale = 0.3f;
    static constexpr float kFlightSideOffset = 50;
    static constexpr float kPulseScale = 1.2f;
    // Reached when a new word and its ring step are on disk, as its flight starts.
    static constexpr const char* kWordSavedKillPoint = "extra_word:saved";
    static constexpr const char* kWordNotSavedLog = "ExtraWordButton: the new extra word is not saved yet; the next save writes it";

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;
    // Anchored x of the visible and of the hidden jar; the hidden one is doubled on tablets.
    float showPosition = -90;
    float hidePosition = -500;
    // The flying word is a copy of the template, made under the animated area at the
    // template's world position.
    Engine::Ref<Engine::RectTransform> animatedArea;
    Engine::Ref<Engine::Text> movingTextPrefab;
    // The ring: a radially filled image and its two end markers.
    Engine::Ref<Engine::Image> sliderImage;
    Engine::Ref<Engine::Transform> handlerEdgeImage;
    Engine::Ref<Engine::Transform> handlerStarter;

    // The level's extra words in the order they reached the jar.
    std::vector<std::u16string> extraWords;
    // Words toward the next gift, 0 .. the gift screen's word count.
    int sliderValue = 0;

    // The stored list: the words between commas, empty parts dropped. A stored text is outside
    // input and the words go into rich-text links, so only words made of letters are kept.
    static std::vector<std::u16string> ParseStoredWords(std::string_view stored);
    static std::string JoinWords(const std::vector<std::u16string>& words);
    // Full when the ring's single-precision ratio is exactly one.
    static bool IsFull(int sliderValue, int giftWordCount);

    // Loads the ring and the level's list from the store when a level's puzzle is set.
    void InitForLevel();
    // The handler of the level driver's extra-word broadcast: the word's flight into the jar.
    void OnExtraWordFound(const std::u16string& word);
    void Show();
    void Hide();
    // A short double pulse: for a repeated extra word, and when the ring becomes full.
    void HighlightForAlreadyFoundExtraWord();
    // Empties the stored and the in-memory list (the next level from the level end).
    void ResetExtraWordList();
    // Empties only the stored list; the in-memory one stays for the level-end score.
    void ResetExtraWordListInPlayerPref();
    // A granted gift: the ring starts again from zero.
    void ResetSliderValue();
    float GetSliderValue() const;
    void InitSlider() { UpdateSlider(false); }
    void OnClick();

    int FlightsInProgress() const { return flights_; }
    int PulseCount() const { return pulses_; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // One step up, stored with the list; true when the ring is now full.
    bool IncreaseSliderValue();
    // The flight's end: the ring shows the step, and a full ring opens the gift a second later.
    void ShowArrival(bool full);
    void UpdateSlider(bool pulseWhenFull);
    void StoreState() const;
    static int GiftWordCount();

    Engine::EventToken extraWordToken_;
    int flights_ = 0;
    int pulses_ = 0;
};

}  // namespace Booster
