#pragma once
// Language assets served from memory for localization tests: each test says which texts a
// language has, and the manager reads them through the ordinary resource paths.

#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace LocalizationTest {

class FakeLanguageAssets {
public:
    FakeLanguageAssets() : texts_(std::make_shared<std::map<std::string, std::string>>()) {}
    ~FakeLanguageAssets() {
        for (int id : providers_) Engine::Resources::RemoveProvider(id);
    }
    FakeLanguageAssets(const FakeLanguageAssets&) = delete;
    FakeLanguageAssets& operator=(const FakeLanguageAssets&) = delete;

    // Serves "{code}/{asset}" with this text. Use codes whose assets are not shipped (all but
    // "en"): a path not served here falls through to the files in assets/.
    void Set(const std::string& code, const std::string& asset, std::string text) {
        if (codes_.insert(code).second) {
            auto texts = texts_;
            providers_.push_back(Engine::Resources::AddProvider(
                code + "/", [texts](std::string_view path) -> std::optional<std::string> {
                    auto it = texts->find(std::string(path));
                    if (it == texts->end()) return std::nullopt;
                    return it->second;
                }));
        }
        (*texts_)[code + "/" + asset] = std::move(text);
    }

private:
    std::shared_ptr<std::map<std::string, std::string>> texts_;
    std::set<std::string> codes_;
    std::vector<int> providers_;
};

}  // namespace LocalizationTest
