// The jar's stored word list: any stored text reads as words of letters only, their links
// open no tag but their own, and the list written back reads as the same words.

#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "engine/ui/text/RichText.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::u16string> words = Booster::ExtraWordButton::ParseStoredWords(Fuzz::Text(data, size));
    for (const std::u16string& w : words) {
        for (char16_t c : w) Fuzz::Check(c >= 0x80 || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'), "a letter word");
    }
    const std::string links = ScreenManager::ExtraWordsScreenManager::LinkText(words);
    size_t opened = 0;
    for (size_t at = links.find('<'); at != std::string::npos; at = links.find('<', at + 1)) ++opened;
    Fuzz::Check(opened == 2 * words.size(), "one link tag pair per word");
    Fuzz::Check(Booster::ExtraWordButton::ParseStoredWords(Booster::ExtraWordButton::JoinWords(words)) == words,
                "the written list reads back the same");
    return 0;
}
