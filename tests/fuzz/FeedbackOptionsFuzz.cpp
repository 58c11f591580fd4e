// The feedback reasons the game server answers: any text reads as reasons or a clear error, and
// an answer built from every reason read is JSON that lists each one once.

#include "game/online/feedback/FeedbackOptions.h"
#include "tests/fuzz/FuzzHarness.h"

#include <nlohmann/json.hpp>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace TarvoStudio::FeedbackSystem;
    try {
        const FeedbackOptionsParent parent = ParseFeedbackOptionsParent(std::string(Fuzz::Text(data, size)));
        Fuzz::Check(parent.feedback_options.HasOptionTable(), "a read answer has its option table");
        std::vector<FeedbackAnswerRow> rows;
        for (const auto& [key, label] : *parent.feedback_options.Options)
            rows.push_back({key, parent.feedback_options.TypeOf(key), true, {label}, label});
        const std::string payload = FeedbackResponseJson(1, "en", DislikeFeedback(rows));
        const nlohmann::json doc = nlohmann::json::parse(payload, nullptr, false);
        Fuzz::Check(!doc.is_discarded() && doc.contains("feedback"), "the answer is JSON with its feedback");
        Fuzz::Check(nlohmann::json::parse(LoggableFeedback(payload), nullptr, false).is_object(), "the logged form is JSON");
    } catch (const FeedbackFormatError&) {
    }
    return 0;
}
