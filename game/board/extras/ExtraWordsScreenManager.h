#pragma once
// The jar's gift screen. Opened by the jar when its ring is full (ByApplication) or by a tap
// on the jar (ByUser), it shows the ring's progress toward the next gift, the gift's coins
// and the level's extra words as links to their meanings. With a full jar the player takes
// the gift, or three times the gift after a rewarded ad; the next gift needs five more words,
// up to 25, and pays as many coins as words were needed for it.
//
// The grant is one step in code: the jar is reset and the next gift's word count stored
// before the coins are paid, both saved at once, so a gift never pays the previous amount and
// a quit during the coins' flight loses nothing. The screen lifts the input block it set when
// it has closed.
//
// An overlay of its own (not a popup of the screen framework): its close action goes on the
// back stack under the extra-word screen's id, it draws at the popup order, fades in over
// 0.25 s while its panel slides in over 0.5 s, and slides out again on closing.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <string>
#include <vector>

namespace ScreenManager {

class ExtraWordsScreenManager : public SingletonBehaviour<ExtraWordsScreenManager> {
public:
    enum class OpenType { ByUser = 0, ByApplication = 1 };

    static constexpr const char* EXTRA_WORD_GIFT_WORD_COUNT_PLAYER_PREF_KEY = "ExtrawordGiftWordCountPrefKey";
    static constexpr const char* kIncreaseLog = "IncreaseExtraWordGiftWordCount old:{0}";
    static constexpr const char* kCoinCountLog = "ExtraWordGiftCoinCount:{0}";
    // After the jar gift is credited, before it is on disk.
    static constexpr const char* kGrantKillPoint = "jar_gift:written";
    // The gift on disk, its coins about to fly.
    static constexpr const char* kSavedKillPoint = "jar_gift:saved";
    static constexpr const char* kCloseActionName = "CloseScreen";
    static constexpr const char* kTitleKey = "extra_words_title";
    static constexpr const char* kInfoKey = "extra_words_info";
    static constexpr const char* kCollectKey = "extra_words_collect";
    static constexpr int kRewardedFactor = 3;
    static constexpr float kCloseAfterGrant = 6.0f;
    static constexpr float kOpenWait = 0.01f;

    // The screen's parts (built by the screen itself when none are given).
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Canvas> canvas;
    int canvasSortingOrder = 0;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::GameObject> buttonPanel;
    Engine::Ref<Engine::Image> slider;  // the progress bar, filled 0..1
    Engine::Ref<Engine::Text> sliderText;
    Engine::Ref<Engine::Text> giftCountText;
    Engine::Ref<Engine::Text> collectRewardedText;  // the rewarded button's "Collect x3"
    Engine::Ref<Engine::Text> extraWordText;
    Engine::Ref<Engine::RectTransform> sliderGiftObject;  // where the coins fly from
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> closeOuterButton;
    Engine::Ref<Engine::Button> collectButton;
    Engine::Ref<Engine::Button> collectRewardedButton;
    // The texts in the player's language, set each time the screen opens.
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> infoText;
    Engine::Ref<Engine::Text> collectText;

    OpenType openType = OpenType::ByUser;
    // Words needed for the current gift (5 .. 25), and the coins of the gift being granted.
    int ExtraWordGiftWordCount = 5;
    int ExtraWordGiftCoinCount = 5;

    // The word count of the gift after one of `words`: five more, 5 .. 25.
    static int NextGiftWordCount(int words);
    // What a gift of `coinCount` pays, after a rewarded ad or not.
    static int GiftPayment(int coinCount, bool afterRewardedAd);
    // The words as rich-text links whose ids are the words, ", " between them.
    static std::string LinkText(const std::vector<std::u16string>& words);

    void OpenScreen(OpenType type);
    void CloseScreen();
    int GetExtraWordGiftWordCount() const { return ExtraWordGiftWordCount; }
    int IncreaseExtraWordGiftWordCount();
    void ResetSliderAfterGiftGranted();
    void OnClickCollectButton();
    void OnClickRewardedCollectButton();

    bool IsOpen() const { return open_; }
    bool AreCollectButtonsShown() const;
    bool IsRewardedButtonOffered() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void BuildLayout();
    void InitMenu();
    void Grant(bool afterRewardedAd);
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    float HiddenPanelY() const;

    bool open_ = false;
    bool closing_ = false;
    bool blockedInput_ = false;
    // The board while the screen is up; the input block while a collect is under way.
    Manager::InputHold boardHold_{"jar gift screen"};
    Manager::InputHold inputHold_{"jar gift collect"};
};

}  // namespace ScreenManager
