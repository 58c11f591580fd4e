/*
 * Collects options from the registered containers and draws them as a tabbed panel, one category
 * at a time. Everything on screen is made by Build: opening, switching tabs, changing containers
 * and pressing an option's control all end there. Values are read while the rows are made, so a
 * change shows only after another Build. Two members carry the state between calls: root_ tells
 * whether the panel is open, and page_ remembers the category, also while it is closed.
 */
#include "platform/devpanel/OptionsPanel.h"

#if LEXORA_DEVELOPER

#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "platform/ui/PlaceholderPanel.h"

#include <algorithm>

namespace Platform::DevPanel {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;

constexpr Color kBackdrop{0.03f, 0.05f, 0.10f, 0.92f};
constexpr Color kTab = PlaceholderPanel::kCardColor;
constexpr Color kTabShown = PlaceholderPanel::kActionColor;
constexpr Color kDarkText = PlaceholderPanel::kActionTextColor;
constexpr Color kRow{0.10f, 0.16f, 0.28f, 1};
constexpr Color kControl{0.26f, 0.40f, 0.62f, 1};
constexpr float kWidth = 1000;
constexpr float kRowHeight = 64;
constexpr float kTabHeight = 70;
constexpr int kTabsPerRow = 5;
constexpr float kTabFontSize = 24;
constexpr size_t kShownValueLength = 40;

// A function-local static is made at first use, so code running during static initialisation
// elsewhere can reach the panel without depending on the order of files.
Engine::WorldLocal<OptionsPanel>& Panels() {
    static Engine::WorldLocal<OptionsPanel> panels;
    return panels;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position) {
    return PlaceholderPanel::MakeRect(name, parent, anchor, anchor, size, position);
}

Engine::Text* MakeText(GameObject* parent, const std::string& name, Vector2 size, Vector2 position, const std::string& text,
                       float fontSize, Color color, Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    return PlaceholderPanel::MakeText(name, parent, size, position, text, fontSize, color, alignment);
}

GameObject* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 size, Vector2 position,
                       Color color, std::function<void()> onClick, float fontSize = 30) {
    GameObject* object = MakeRect(name, parent, {0.5f, 0.5f}, size, position);
    object->AddComponent<Engine::Image>()->color = color;
    object->AddComponent<Engine::Button>()->onClick.AddListener(Engine::Action(std::move(onClick)));
    // The label colour follows the red channel alone: kControl with 0.26 gets white text, a
    // background above 0.5 gets dark text. A new button colour should be checked against this
    // rule.
    MakeText(object, "Label", size, {0, 0}, label, fontSize, color.r > 0.5f ? kDarkText : Color::White());
    return object;
}

std::string Shown(std::string value) {
    // The dots count towards the limit: 41 characters become the first 37 plus "...", 40 in all,
    // while exactly 40 stay whole. Only the display is shortened, not the option's value.
    if (value.size() > kShownValueLength) value = value.substr(0, kShownValueLength - 3) + "...";
    return value;
}

}  // namespace

OptionsPanel& OptionsPanel::Instance() { return Panels().Get(); }

void OptionsPanel::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
    // Null and an already registered container are ignored, so registering twice does not double
    // the rows. The panel shares ownership until the container is removed.
    if (!container || std::find(containers_.begin(), containers_.end(), container) != containers_.end()) return;
    containers_.push_back(std::move(container));
    if (IsOpen()) Build(page_);
}

void OptionsPanel::RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container) {
    // An unknown container erases nothing. page_ is kept even if its last option goes, in which
    // case the rebuilt page is empty and no tab is highlighted.
    std::erase(containers_, container);
    if (IsOpen()) Build(page_);
}

std::vector<std::string> OptionsPanel::Categories() const {
    std::vector<std::string> categories;
    for (const auto& container : containers_) {
        for (const Option& option : container->Options()) {
            // A linear search rather than a set keeps the order of first appearance, which is the
            // order of the tabs and decides the page first opened.
            if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
                categories.push_back(option.category);
        }
    }
    return categories;
}

std::vector<Option> OptionsPanel::OptionsOf(const std::string& category) const {
    std::vector<Option> options;
    for (const auto& container : containers_) {
        for (Option& option : container->Options()) {
            if (option.category == category) options.push_back(std::move(option));
        }
    }
    // The sort must be stable: options with equal sort values stay in container order. Sort values
    // 2, 1, 1 give the two 1s as they were found, then the 2.
    std::stable_sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.sort < b.sort; });
    return options;
}

void OptionsPanel::Open(const std::string& category) {
    const auto categories = Categories();
    std::string page = category;
    // Without a category the last page comes back, or the first category if no page was shown yet.
    // With no options at all the name stays empty and the panel opens without tabs or rows.
    if (page.empty()) page = page_.empty() && !categories.empty() ? categories.front() : page_;
    Build(page);
}

void OptionsPanel::Close() {
    if (GameObject* root = root_.Get()) GameObject::Destroy(root);
    // Dropping the reference makes IsOpen false at once, whenever Destroy takes effect. page_ is
    // left alone so that Open can return to it.
    root_.Reset();
}

bool OptionsPanel::IsOpen() const { return root_.Get() != nullptr; }

GameObject* OptionsPanel::FindOption(const std::string& name) const {
    GameObject* root = root_.Get();
    // The path must match the object names given in Build. It takes the option's name, not its
    // display name, and finds only options on the page being shown; a closed panel gives null.
    Engine::Transform* found = root ? root->transform()->Find("Page/Option " + name) : nullptr;
    return found ? found->gameObject() : nullptr;
}

void OptionsPanel::Refresh() {
    if (IsOpen()) Build(page_);
}

void OptionsPanel::Build(const std::string& category) {
    // Rebuilt whole: a panel of a few dozen rows costs nothing next to a tester's tap.
    if (GameObject* old = root_.Get()) {
        // Switched off before Destroy, so the old panel does not linger beside the new one if its
        // destruction comes later.
        old->SetActive(false);
        GameObject::Destroy(old);
    }
    // Refresh and the container methods pass page_ itself as the category, so this can be a
    // self-assignment, which std::string permits.
    page_ = category;
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>(kObjectName);
    GameObject::DontDestroyOnLoad(root);
    root_ = Engine::Ref<GameObject>(root);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    // The whole page fits on any screen, landscape ones included.
    scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    // Anchors at opposite corners with no extra size stretch the backdrop over the whole root,
    // whatever the screen's shape.
    GameObject* backdrop = PlaceholderPanel::MakeRect("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Engine::Image>()->color = kBackdrop;

    MakeText(root, "Title", {kWidth, 80}, {0, 880}, "Developer options", 48, Color::White());
    MakeButton(root, "Close", "Close", {160, 70}, {kWidth / 2 - 80, 880}, kControl, [this] { Close(); });

    // The category tabs, in rows of five.
    const auto categories = Categories();
    const float tabWidth = kWidth / kTabsPerRow;
    for (size_t i = 0; i < categories.size(); ++i) {
        // Tabs are 200 wide and placed by their centres: i = 0 gives x = -400 and i = 4 gives 400.
        // i = 5 starts the second row at x = -400, y = 720.
        const float x = -kWidth / 2 + tabWidth * (static_cast<float>(i % kTabsPerRow) + 0.5f);
        const float y = 790 - kTabHeight * static_cast<float>(i / kTabsPerRow);
        // The handler needs its own copy of the name, because categories is gone by the time a tab
        // is pressed.
        const std::string name = categories[i];
        MakeButton(root, "Tab " + name, name, {tabWidth - 10, kTabHeight - 10}, {x, y},
                   name == category ? kTabShown : kTab, [this, name] { Build(name); }, kTabFontSize);
    }

    GameObject* page = MakeRect("Page", root, {0.5f, 0.5f}, {kWidth, 1500}, {0, -120});
    // Positions are centres measured from the middle of the 1500 high page, so row 0 lies at 718
    // and row 1 at 654.
    const float top = 750 - kRowHeight / 2;
    const auto options = OptionsOf(category);
    for (size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        const float y = top - kRowHeight * static_cast<float>(i);
        GameObject* row = MakeRect("Option " + option.name, page, {0.5f, 0.5f}, {kWidth, kRowHeight - 6}, {0, y});
        row->AddComponent<Engine::Image>()->color = kRow;
        const std::string label = option.displayName.empty() ? option.name : option.displayName;
        MakeText(row, "Name", {480, kRowHeight - 6}, {-250, 0}, label, 28, Color::White(), Engine::TextAlignment::MiddleLeft);
        // An option without a reader yields an empty string, which a Bool row shows as "Off" and
        // an Int row as a blank value.
        const std::string value = option.read ? option.read() : std::string();
        switch (option.kind) {
            case OptionKind::Int: {
                // The handlers outlive the local options list, so each holds a copy of its option;
                // the other kinds do the same.
                const Option copy = option;
                const auto step = [this, copy](int direction) {
                    // Read afresh at the press, so a value changed elsewhere since the row was
                    // drawn is stepped from where it now stands. Text that is not a number counts
                    // as 0.
                    const int current = copy.read ? std::atoi(copy.read().c_str()) : 0;
                    // A step past a limit stops on it: 9 plus an increment of 5 with a maximum of
                    // 10 gives 10. std::clamp requires that minimum does not exceed maximum.
                    const int next = std::clamp(current + direction * copy.increment, copy.minimum, copy.maximum);
                    if (copy.write) copy.write(std::to_string(next));
                    Refresh();
                };
                MakeButton(row, "Minus", "-", {80, kRowHeight - 14}, {120, 0}, kControl, [step] { step(-1); });
                MakeText(row, "Value", {180, kRowHeight - 6}, {250, 0}, value, 30, Color::White());
                MakeButton(row, "Plus", "+", {80, kRowHeight - 14}, {380, 0}, kControl, [step] { step(1); });
                break;
            }
            case OptionKind::Bool: {
                const Option copy = option;
                // Exactly "true" means on; "True" or "1" would show as "Off".
                const bool on = value == "true";
                MakeButton(row, "Switch", on ? "On" : "Off", {200, kRowHeight - 14}, {300, 0}, on ? kTabShown : kControl,
                           [this, copy, on] {
                               // Writes the opposite of the state drawn on the button, not of a
                               // fresh read, so the press does what the tester saw.
                               if (copy.write) copy.write(on ? "false" : "true");
                               Refresh();
                           });
                break;
            }
            case OptionKind::Text: {
                const Option copy = option;
                MakeText(row, "Value", {300, kRowHeight - 6}, {170, 0}, Shown(value), 22, Color::White());
                MakeButton(row, "Clear", "Clear", {140, kRowHeight - 14}, {410, 0}, kControl, [this, copy] {
                    if (copy.write) copy.write("");
                    Refresh();
                });
                break;
            }
            case OptionKind::Button: {
                const Option copy = option;
                MakeButton(row, "Press", "Run", {200, kRowHeight - 14}, {380, 0}, kControl, [this, copy] {
                    if (copy.press) copy.press();
                    // The action may have changed other options, so the whole page is read again.
                    // If it closed the panel, Refresh does nothing and the panel stays closed.
                    Refresh();
                });
                break;
            }
        }
    }
}

}  // namespace Platform::DevPanel

#endif  // LEXORA_DEVELOPER
