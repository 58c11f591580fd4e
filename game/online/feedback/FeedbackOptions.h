#pragma once
// What a player can say about a finished level: the reasons the game server offers in the
// player's language (each with the kind of detail it asks for), and the answers the game sends
// back, written member by member in the order the server reads them.
//
// Wire forms (JSON): the options answer {"feedback_options": {"options": {key: label, ...},
// "options_type": {"select_words_key": [keys], "text_words_key": [keys]}}}, member names
// matched without regard to letter case; an answer {"level": L, "lang": code, "feedback": {...}}
// with {"like": true} for a like, or "dont_like" and the selected reasons for a dislike.

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace TarvoStudio::FeedbackSystem {

// The detail a reason asks for.
enum class OptionControllerType { OnlySelectable = 0, SelectByWord = 1, SelectByText = 2 };

struct OptionsType {
    std::vector<std::string> SelectWordsKey;  // "select_words_key": a choice among the level's words
    std::vector<std::string> TextWordsKey;    // "text_words_key": a free text
};

struct FeedbackOptions {
    // Option key -> label in the requested language, in ascending key order (the order the
    // screen lists them in); none until an answer with an option table has been read.
    std::optional<std::map<std::string, std::string>> Options;
    OptionsType optionsType;

    bool HasOptionTable() const { return Options.has_value(); }
    // A key in both lists is a word option.
    OptionControllerType TypeOf(const std::string& key) const;
};

struct FeedbackOptionsParent {
    FeedbackOptions feedback_options;
};

// An options answer that cannot be read.
class FeedbackFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the options answer; throws FeedbackFormatError for a text that is not JSON, lacks
// "feedback_options" or its option table, or holds values of the wrong kind.
FeedbackOptionsParent ParseFeedbackOptionsParent(const std::string& text);

// One reason row as the player left it.
struct FeedbackAnswerRow {
    std::string key;
    OptionControllerType type = OptionControllerType::OnlySelectable;
    bool isSelected = false;
    std::vector<std::string> selectedWords;  // in the order picked
    std::string selectedText;
};

using FeedbackMap = nlohmann::ordered_json;

// The "feedback" map of a dislike: "dont_like" first, then each selected row in the order
// given (the display order), with its detail under key + "_detail".
FeedbackMap DislikeFeedback(const std::vector<FeedbackAnswerRow>& rows);
// {"like": true}
FeedbackMap LikeFeedback();
// The answer's JSON text: "level", "lang", "feedback", in that order, without spaces.
std::string FeedbackResponseJson(int level, const std::string& lang, const FeedbackMap& feedback);
// The request of the options procedure: {"lang": code}.
std::string FeedbackOptionsRequest(const std::string& lang);

// An answer's text for the log: the texts a player wrote (the free-text details) are replaced
// by their length, so no log line carries them. A text that is not JSON is left out entirely.
std::string LoggableFeedback(const std::string& payload);
std::string LoggableFeedback(const FeedbackMap& feedback);

}  // namespace TarvoStudio::FeedbackSystem
