#pragma once
// The dictionary button: once a grid word of the level is found, and only when the language
// has word meanings, it slides into view over gameplay and the level end; a tap opens the
// dictionary screen with the level's found grid words followed by its extra words. The first
// time it slides in from a configurable level on, a one-off tutorial points at it.
//
// Not a single-instance manager: the currency bar holds the one button; the board reaches it
// through Current(), the button made with the board's scene.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Component.h"
#include "game/core/navigation/MenuType.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Booster {

class DictionaryButton : public Engine::Behaviour {
public:
    static constexpr const char* FREE_BOOSTER_TUTORIAL_SHOWED_PREF_KEY = "ShowedTutorial_DictionaryButtonshow";
    static constexpr const char* kTutorialTextKey = "dictionary_tutorial";
    static constexpr int kTutorialIndexBeforeFirstFrame = 5;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::RectTransform> rectTransform;
    float showPositionY = 0;
    float hidePositionY = 0;
    // The first completed-level count at which the tutorial may show.
    int TutorialIndex = kTutorialIndexBeforeFirstFrame;

    static DictionaryButton* Current();

    // The words a tap hands the dictionary: the found grid words in the puzzle's order, then
    // the jar's extra words in theirs.
    static std::vector<std::u16string> WordsForDictionary();
    // The analytics event of a tap from a screen: in a level, at the level end, else none.
    static std::optional<std::string> TapEventFor(Manager::MenuType activeMenu);

    void Show();
    void Hide();
    void OnClick();
    bool IsClickable() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Booster
