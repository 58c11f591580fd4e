/*
 * Converts between the feedback form and its JSON. The server's answer is parsed into option
 * labels and key lists, from which TypeOf picks the control for each option; the player's rows
 * then become a feedback map, which is wrapped with level and language for sending. Separate
 * functions produce a form for the log in which typed text is replaced by its size. An answer of
 * the wrong shape is reported with FeedbackFormatError.
 */
#include "game/online/feedback/FeedbackOptions.h"

#include "engine/core/Strings.h"

#include <algorithm>

namespace TarvoStudio::FeedbackSystem {
namespace {

using Json = nlohmann::json;

constexpr const char* kDetailSuffix = "_detail";
constexpr const char* kDontLikeKey = "dont_like";
constexpr const char* kLikeKey = "like";

// The member whose name equals `name` without regard to letter case (the first such one).
const Json* Member(const Json& object, const std::string& name) {
    if (!object.is_object()) return nullptr;
    // nlohmann::json keeps its members in key order, so if both "Options" and "options" exist, the
    // capitalised one is found first.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (Engine::Strings::EqualsIgnoreCase(it.key(), name)) return &it.value();
    }
    return nullptr;
}

// An absent or null list is an empty one, but a single entry that is not text rejects the whole
// answer.
std::vector<std::string> KeyList(const Json* list, const char* name) {
    std::vector<std::string> keys;
    if (!list || list->is_null()) return keys;
    if (!list->is_array()) throw FeedbackFormatError(std::string(name) + " is not a list");
    for (const Json& key : *list) {
        if (!key.is_string()) throw FeedbackFormatError(std::string(name) + " holds a value that is not a text");
        keys.push_back(key.get<std::string>());
    }
    return keys;
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

std::string Dump(const nlohmann::ordered_json& json) {
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw on such text typed by a player.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test must come first, as the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// The word list is asked first, so a key in both lists is a word option; a key in neither can only
// be ticked.
OptionControllerType FeedbackOptions::TypeOf(const std::string& key) const {
    if (Contains(optionsType.SelectWordsKey, key)) return OptionControllerType::SelectByWord;
    if (Contains(optionsType.TextWordsKey, key)) return OptionControllerType::SelectByText;
    return OptionControllerType::OnlySelectable;
}

// The option table is required and each label must be text. The type lists may be left out.
FeedbackOptionsParent ParseFeedbackOptionsParent(const std::string& text) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw FeedbackFormatError("the answer is not JSON");
    const Json* options = Member(doc, "feedback_options");
    if (!options || !options->is_object()) throw FeedbackFormatError("feedback_options is missing");
    const Json* table = Member(*options, "options");
    if (!table || !table->is_object()) throw FeedbackFormatError("feedback_options has no option table");
    FeedbackOptionsParent parent;
    // The map orders options by the bytes of their keys, so "10" comes before "2".
    std::map<std::string, std::string> sorted;
    for (auto it = table->begin(); it != table->end(); ++it) {
        if (!it.value().is_string()) throw FeedbackFormatError("the label of option " + it.key() + " is not a text");
        sorted[it.key()] = it.value().get<std::string>();
    }
    parent.feedback_options.Options = std::move(sorted);
    // Without this member both lists stay empty, and TypeOf answers OnlySelectable for every key.
    if (const Json* types = Member(*options, "options_type"); types && !types->is_null()) {
        if (!types->is_object()) throw FeedbackFormatError("options_type is not an object");
        parent.feedback_options.optionsType.SelectWordsKey = KeyList(Member(*types, "select_words_key"), "select_words_key");
        parent.feedback_options.optionsType.TextWordsKey = KeyList(Member(*types, "text_words_key"), "text_words_key");
    }
    return parent;
}

// A selected word row "topic" with the word "cat" gives dont_like: true, topic: true and
// topic_detail: ["cat"].
FeedbackMap DislikeFeedback(const std::vector<FeedbackAnswerRow>& rows) {
    FeedbackMap map = FeedbackMap::object();
    map[kDontLikeKey] = true;
    for (const FeedbackAnswerRow& row : rows) {
        // A row that is not selected leaves no trace, even if it holds words or text.
        if (!row.isSelected) continue;
        map[row.key] = true;
        switch (row.type) {
            case OptionControllerType::OnlySelectable: break;
            case OptionControllerType::SelectByWord: {
                // Created as an array up front, so a selected row without words still sends an
                // empty list.
                FeedbackMap words = FeedbackMap::array();
                for (const std::string& word : row.selectedWords) words.push_back(word);
                map[row.key + kDetailSuffix] = std::move(words);
                break;
            }
            case OptionControllerType::SelectByText: map[row.key + kDetailSuffix] = row.selectedText; break;
        }
    }
    return map;
}

FeedbackMap LikeFeedback() {
    FeedbackMap map = FeedbackMap::object();
    map[kLikeKey] = true;
    return map;
}

std::string FeedbackResponseJson(int level, const std::string& lang, const FeedbackMap& feedback) {
    // An ordered object writes its members in the order they are assigned here: level, lang,
    // feedback.
    nlohmann::ordered_json response = nlohmann::ordered_json::object();
    response["level"] = level;
    response["lang"] = lang;
    response["feedback"] = feedback;
    return Dump(response);
}

std::string FeedbackOptionsRequest(const std::string& lang) {
    nlohmann::ordered_json request = nlohmann::ordered_json::object();
    request["lang"] = lang;
    return Dump(request);
}

std::string LoggableFeedback(const FeedbackMap& feedback) {
    // Works on a copy, so the map that is to be sent keeps its text.
    FeedbackMap shown = feedback;
    if (shown.is_object()) {
        for (auto it = shown.begin(); it != shown.end(); ++it) {
            // Only text details are hidden; word lists are arrays and stay readable. The size
            // counts bytes, so a two-letter text with one accented letter can show as 3.
            if (EndsWith(it.key(), kDetailSuffix) && it.value().is_string())
                it.value() = "(" + std::to_string(it.value().get<std::string>().size()) + " bytes of text)";
        }
    }
    return Dump(shown);
}

std::string LoggableFeedback(const std::string& payload) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(payload, nullptr, false);
    // A payload that is not a JSON object is reduced to its length, since there is no member in it
    // to hide selectively.
    if (doc.is_discarded() || !doc.is_object()) return "(" + std::to_string(payload.size()) + " bytes)";
    // The other overload returns text, which is parsed again so that feedback stays a nested
    // object in the log and not a quoted string.
    if (auto it = doc.find("feedback"); it != doc.end()) *it = nlohmann::ordered_json::parse(LoggableFeedback(*it));
    return Dump(doc);
}

}  // namespace TarvoStudio::FeedbackSystem
