#pragma once
// The small text helpers the tournament screens share: a key's text in the current language
// (backslash-n made line breaks), the language's culture, and the "{0}" fill of a format.

#include "engine/system/CultureInfo.h"

#include <string>

namespace Tournament::Texts {

std::string Localized(const std::string& key);
const Engine::CultureInfo& Culture();
// Replaces every "{0}" of a format by the value.
std::string Fill(std::string format, const std::string& value);
// The signed-in player's display name and user id; empty without an account.
std::string MyDisplayName();
std::string MyUserId();

}  // namespace Tournament::Texts
