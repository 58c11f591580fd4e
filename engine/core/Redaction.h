#pragma once
// Keeps secrets out of log lines. One left-to-right pass over the text, looking at each run of
// name characters once, so any input costs time in proportion to its length and no stack (no
// backtracking pattern matcher is involved). What it hides, each replaced by kRedacted:
// - JSON Web Tokens ("eyJ...header.payload.signature"), wherever they stand;
// - the value after "Bearer " (any case), wherever it stands;
// - the value of a field whose name speaks of a token, key, secret, password, credential,
//   authorization or cookie ("key" as a part of the name: "apiKey", "server_key"; alone only
//   in "key=value", since "Key: city_1" names an identifier), written "name: value",
//   "name=value", "\"name\": \"value\"": a
//   quoted value to its closing quote (backslash escapes honoured), a bracketed value to its
//   closing bracket, otherwise up to a space, quote, ',', ';', '&', '}' or ']'. An
//   authorization value keeps its scheme ("Basic", "Bearer", ...); a "Cookie:" or
//   "Set-Cookie:" header hides the rest of its line;
// - every registered secret, wherever it stands.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr std::string_view kRedacted = "[REDACTED]";

// The text with every secret it carries replaced by kRedacted.
std::string RedactSecrets(std::string_view text, const std::vector<std::string>& registeredSecrets = {});

}  // namespace Engine
