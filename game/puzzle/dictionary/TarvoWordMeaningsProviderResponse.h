#pragma once
// The game server's answers to the two word-meaning calls: one word's meanings, and the
// meanings of a list of words. Both providers read them; the dictionary screen files the
// definitions under `Word`. Texts from the server are UTF-8 except the word, which is compared
// with the words the player formed and so is UTF-16 like them.
//
// Reading follows the server's JSON keys ("success", "error", "word", "definitions",
// "results"): other keys are ignored, a missing key or null leaves false or none, and anything
// of another shape (not an object, a key of the wrong type) is a failure with its reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TarvoWordMeaningsProviderResponse {
    // The server found meanings for the word.
    bool Succes = false;
    // The server's error text; nothing in the game reads it.
    std::optional<std::string> Error;
    // The word the answer is for.
    std::optional<std::u16string> Word;
    // The meanings, in the order shown.
    std::optional<std::vector<std::string>> Definitions;

    friend bool operator==(const TarvoWordMeaningsProviderResponse&,
                           const TarvoWordMeaningsProviderResponse&) = default;
};

struct TarvoWordMeaningsProviderResponseMulti {
    // The request as a whole succeeded.
    bool Succes = false;
    // One answer per word the server answered, in server order.
    std::optional<std::vector<TarvoWordMeaningsProviderResponse>> TarvoWordMeaningsProviderResponses;

    friend bool operator==(const TarvoWordMeaningsProviderResponseMulti&,
                           const TarvoWordMeaningsProviderResponseMulti&) = default;
};

namespace WordMeaningsJson {

inline constexpr const char* kSuccessKey = "success";
inline constexpr const char* kErrorKey = "error";
inline constexpr const char* kWordKey = "word";
inline constexpr const char* kDefinitionsKey = "definitions";
inline constexpr const char* kResultsKey = "results";

// The answers from the payload text; nothing, with the reason in `error`, when it does not
// read as the expected shape.
std::optional<TarvoWordMeaningsProviderResponse> ParseResponse(std::string_view payload, std::string* error = nullptr);
std::optional<TarvoWordMeaningsProviderResponseMulti> ParseResponseMulti(std::string_view payload,
                                                                         std::string* error = nullptr);

// The answers written back as JSON with the same keys (none as null), for the logs.
std::string ToJson(const TarvoWordMeaningsProviderResponse& response);
std::string ToJson(const TarvoWordMeaningsProviderResponseMulti& response);
// "null" for no answer.
std::string ToJson(const std::optional<TarvoWordMeaningsProviderResponse>& response);
std::string ToJson(const std::optional<TarvoWordMeaningsProviderResponseMulti>& response);

}  // namespace WordMeaningsJson
