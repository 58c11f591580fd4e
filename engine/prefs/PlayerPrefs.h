#pragma once
// The key-value preferences store the game keeps its state in: ints, floats and strings under
// text keys. Writes are kept in memory and saved to an SQLite file in the application's data
// directory on Save, on pause, on quit and once per second of play; each save is one
// transaction, so a crash never loses or tears a saved value. A stored empty string is
// distinct from a missing key.

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace Engine
