// The word-meaning answers, of one word and of a list: any bytes read as an answer or as a
// failure with its reason, never an exception; what reads writes out as JSON that reads back
// the same.

#include "game/puzzle/dictionary/TarvoWordMeaningsProviderResponse.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view payload = Fuzz::Text(data, size);
    std::string error;
    const auto one = WordMeaningsJson::ParseResponse(payload, &error);
    Fuzz::Check(one.has_value() == error.empty(), "an answer that does not read says why");
    if (one) {
        const auto again = WordMeaningsJson::ParseResponse(WordMeaningsJson::ToJson(*one));
        Fuzz::Check(again && *again == *one, "an answer reads back as written");
    }
    error.clear();
    const auto many = WordMeaningsJson::ParseResponseMulti(payload, &error);
    Fuzz::Check(many.has_value() == error.empty(), "a list answer that does not read says why");
    if (many) {
        const auto again = WordMeaningsJson::ParseResponseMulti(WordMeaningsJson::ToJson(*many));
        Fuzz::Check(again && *again == *many, "a list answer reads back as written");
    }
    return 0;
}
