/*
 * Fills an upper-cased word map from the current language's JSON table, and separately fetches a
 * word's meanings over HTTP. Start launches a coroutine that loads the table and then raises
 * isDictionaryReady, which gates both lookups. The web path never touches the map: it joins the
 * settings address with the lower-cased word, parses the answer and turns a failure into none.
 */
#include "game/puzzle/dictionary/LegacyDictionaryManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/system/CultureInfo.h"
#include "engine/core/Strings.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/dictionary/DictionarySettings.h"
#include "game/puzzle/dictionary/WordMeaningsProviderBase.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Json = nlohmann::json;

// Used for the web request whatever the game's language is; the table's keys follow the current
// language's culture instead.
constexpr const char* kTurkishCulture = "tr-TR";

// Only "w" is required: {"w":"cat"} reads as a word with an empty meaning list, and so does a null
// "m". A wrong type throws, which stops Fill at that item.
DictionaryManager::DictionaryItem ReadItem(const Json& item) {
    if (!item.is_object()) throw std::runtime_error("a dictionary item is not an object");
    auto w = item.find("w");
    if (w == item.end() || !w->is_string()) throw std::runtime_error("a dictionary item has no word \"w\"");
    DictionaryManager::DictionaryItem out{w->get<std::string>(), {}};
    if (auto m = item.find("m"); m != item.end() && !m->is_null()) {
        if (!m->is_array()) throw std::runtime_error(fmt::format("the meanings of {} are not a list", out.w));
        for (const Json& meaning : *m) {
            if (!meaning.is_string()) throw std::runtime_error(fmt::format("a meaning of {} is not a text", out.w));
            out.m.push_back(meaning.get<std::string>());
        }
    }
    return out;
}

}  // namespace

bool DictionaryManager::LookUpDictionary(std::u16string_view word) const {
    if (!isDictionaryReady) return false;
    // The map compares std::u16string keys only, so the view has to be copied into a string to
    // search.
    return dictionary.find(std::u16string(word)) != dictionary.end();
}

// An empty list can mean that loading is still running, that the word is unknown, or that its item
// had no meanings. The `at` call cannot miss, because LookUpDictionary has just found the same
// key.
std::vector<std::string> DictionaryManager::GetDefinition(std::u16string_view word) const {
    if (!LookUpDictionary(word)) return {};
    return dictionary.at(std::u16string(word));
}

std::string DictionaryManager::ProviderUrl() const { return DictionarySettings::Current().TurkishSearchAddress(); }

void DictionaryManager::Start() {
    // Lowered before the coroutine starts, so lookups answer false while the map is being
    // refilled.
    isDictionaryReady = false;
    StartCoroutine(LoadDictionary(Engine::Ref<DictionaryManager>(this)));
}

// Static and given a Ref instead of using `this`, so that after the wait it can ask whether the
// manager still exists.
Engine::Routine DictionaryManager::LoadDictionary(Engine::Ref<DictionaryManager> self) {
    co_await Engine::NextFrame{};
    DictionaryManager* manager = self.Get();
    if (!manager) co_return;
    try {
        auto localization = Manager::LocalizationManager::instance();
        std::string path = fmt::format(kTablePathFormat, localization->language);
        std::optional<std::string> text = Engine::Resources::LoadText(path);
        if (!text) throw std::runtime_error(fmt::format("no dictionary table at '{}'", path));
        manager->Fill(*text);
    } catch (const std::exception& e) {
        Engine::Log::Error(e.what());
    }
    // Reached after a failure too. Words entered before a bad item can then be looked up, while a
    // missing table leaves the map as it was, since Fill never ran.
    manager->isDictionaryReady = true;
}

void DictionaryManager::Fill(std::string_view tableText) {
    // Cleared before parsing, so an unreadable text leaves an empty map and not the previous
    // table.
    dictionary.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value and gets the same
    // message as a document that is not an object.
    Json doc = Json::parse(tableText.begin(), tableText.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the dictionary table is not a JSON object");
    auto items = doc.find("dictionary");
    if (items == doc.end() || items->is_null()) return;
    if (!items->is_array()) throw std::runtime_error("the dictionary table's \"dictionary\" is not a list");
    const Engine::CultureInfo& culture = Manager::LocalizationManager::instance()->GetCultureInfo();
    for (const Json& item : *items) {
        DictionaryItem read = ReadItem(item);
        // Callers must upper-case by the same culture before a lookup: Turkish turns "i" into "İ",
        // where English gives "I".
        std::u16string key = culture.ToUpper(Engine::Strings::ToUtf16(read.w));
        // Does nothing when the key exists. "cat" and then "Cat" both become "CAT", and the
        // meanings of "cat" stay.
        dictionary.try_emplace(std::move(key), std::move(read.m));
    }
}

// An element without a list still counts as an answer: [{}] gives one Response with no meanings,
// and [] gives an empty vector.
std::optional<std::vector<DictionaryManager::Response>> DictionaryManager::ParseResponses(std::string_view body) {
    Json doc = Json::parse(body.begin(), body.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<Response> responses;
    for (const Json& element : doc) {
        if (!element.is_object()) throw std::runtime_error("an answer is not an object");
        Response response;
        if (auto list = element.find("anlamlarListe"); list != element.end() && !list->is_null()) {
            if (!list->is_array()) throw std::runtime_error("\"anlamlarListe\" is not a list");
            for (const Json& info : *list) {
                // For a value that is not an object the iterator is only a filler; the condition
                // below tests is_object first and throws before comparing it.
                auto meaning = info.is_object() ? info.find("anlam") : info.end();
                if (!info.is_object() || meaning == info.end() || !meaning->is_string()) {
                    throw std::runtime_error("a meaning has no text \"anlam\"");
                }
                response.Meanings.push_back({meaning->get<std::string>()});
            }
        }
        responses.push_back(std::move(response));
    }
    return responses;
}

Engine::Task<std::optional<std::string>> DictionaryManager::GetResultAsJsonAsync(std::string processedUrl,
                                                                                 std::string word) {
    return WordMeaningsProviderBase::GetResultAsJsonAsync(std::move(processedUrl), std::move(word));
}

Engine::Task<std::optional<std::vector<std::string>>> DictionaryManager::GetMeaningsAsync(std::u16string word) const {
    // The address is read here, before the static coroutine starts, so the fetch itself needs
    // nothing from the manager and can outlast it.
    return FetchMeaningsAsync(ProviderUrl(), std::move(word));
}

Engine::Task<std::optional<std::vector<std::string>>> DictionaryManager::FetchMeaningsAsync(std::string address,
                                                                                            std::u16string word) {
    std::optional<std::vector<std::string>> result;
    try {
        // Turkish rules turn "I" into "ı" and "İ" into "i"; another culture could ask for a
        // different word.
        std::string lowered = Engine::Strings::ToUtf8(Engine::CultureInfo::Get(kTurkishCulture).ToLower(word));
        Engine::Task<std::optional<std::string>> fetch = GetResultAsJsonAsync(address, lowered);
        std::optional<std::string> body = co_await fetch;
        if (!body) throw std::runtime_error("no answer body");
        // Tested on the raw text before parsing: an error answer that is not an array would
        // otherwise end as none instead of an empty list.
        if (body->find(kErrorMarker) != std::string::npos) {
            result = std::vector<std::string>();
        } else if (std::optional<std::vector<Response>> responses = ParseResponses(*body);
                   responses && !responses->empty() && !responses->front().Meanings.empty()) {
            // Only the first answer's meanings are taken; later elements are checked by
            // ParseResponses but not used.
            std::vector<std::string> meanings;
            for (const MeaningInfo& info : responses->front().Meanings) {
                // For example, "343 house" becomes "house".
                meanings.push_back(Engine::Strings::Replace(info.Meaning, kMeaningNoise, ""));
            }
            result = std::move(meanings);
        }
    } catch (...) {
        // Every failure ends in none, without a log line.
        result.reset();
    }
    co_return result;
}
