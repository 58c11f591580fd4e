#pragma once
// Developer builds only: the in-game options panel. Option containers register with it; the
// panel lists their options grouped by category, one page per category: a number field with
// its minus and plus steps, a switch, a text field (set from code or cleared) or a button. An
// option's object is named "Option <name>" and its controls "Minus", "Plus", "Switch",
// "Clear" and "Press", so a test or a tester's script finds them. Opened with F12 in a window.

#if LEXORA_DEVELOPER

#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::DevPanel {

enum class OptionKind { Int, Bool, Text, Button };

struct Option {
    std::string category;
    std::string name;         // the property or method name
    std::string displayName;  // shown; the name when empty
    std::string help;
    OptionKind kind = OptionKind::Button;
    int sort = 0;  // lower first within a category
    // Number fields.
    int minimum = 0, maximum = 0, increment = 1;
    // Fields: the current value as text, and a write of a new one.
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    // Buttons.
    std::function<void()> press;
};

class OptionContainer {
public:
    virtual ~OptionContainer() = default;
    virtual std::vector<Option> Options() = 0;
};

class OptionsPanel {
public:
    static constexpr int kSortingOrder = 31000;  // above the SDK stand-ins' panels
    static constexpr const char* kObjectName = "DeveloperOptionsPanel";

    static OptionsPanel& Instance();

    void AddOptionContainer(std::shared_ptr<OptionContainer> container);
    void RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container);
    const std::vector<std::shared_ptr<OptionContainer>>& Containers() const { return containers_; }

    // The categories in the order their first option was registered.
    std::vector<std::string> Categories() const;
    std::vector<Option> OptionsOf(const std::string& category) const;

    // Builds the panel on its first category (or the given one); opening again shows that page.
    void Open(const std::string& category = "");
    void Close();
    bool IsOpen() const;
    Engine::GameObject* Root() const { return root_.Get(); }
    // The object of an option on the page shown, or null.
    Engine::GameObject* FindOption(const std::string& name) const;
    // Redraws the values of the page shown (after a property changed).
    void Refresh();

private:
    void Build(const std::string& category);
    std::vector<std::shared_ptr<OptionContainer>> containers_;
    Engine::Ref<Engine::GameObject> root_;
    std::string page_;
};

}  // namespace Platform::DevPanel

#endif  // LEXORA_DEVELOPER
