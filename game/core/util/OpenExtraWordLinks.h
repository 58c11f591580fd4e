#pragma once
// Opens the dictionary for a word tapped in a text with word links (the extra-words list):
// each word is a link whose id is the word. Needs a rich-text component on the same object.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/text/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace Util {

// What the word links need of the dictionary: whether the current language has word
// meanings, and opening the dictionary screen on a list of words. The dictionary installs its
// implementation when it is made; with none installed there are no meanings.
class IExtraWordDictionary {
public:
    virtual ~IExtraWordDictionary() = default;
    virtual bool HasMeaningProvider() const = 0;
    virtual void OpenDictionaryScreen(std::vector<std::u16string> words) = 0;
};

class OpenExtraWordLinks : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    static constexpr const char* kNoLinkLog = "{} degeri ";

    static void SetDictionary(IExtraWordDictionary* dictionary);

    // The analytics event of a word link that opened the dictionary ("c_dictionary_extra"),
    // installed with the main scene; unset, no event is sent.
    struct AnalyticsServices {
        std::function<void()> sendDictionaryExtraEvent;
    };
    static AnalyticsServices& Services();

    void OnPointerClick(Engine::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Text> linkText;
};

}  // namespace Util
