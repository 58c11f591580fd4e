#pragma once
// The navigation part of the main scene for tests: UIManager with its canvas and overlays,
// the popup and layout managers, the stand-ins of the screens beneath (home, level end,
// buttons, grid, plate), and test popups and layout screens registered as content under
// their screen id's name. A timeline records when each watched condition first holds, on the
// virtual clock.

#include "engine/async/Task.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/Wiring.h"
#include "game/core/navigation/LayoutScreenBase.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenBase.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace NavigationTest {

using Manager::MenuType;

// Frames of 1/128 s: exact in binary, short enough to tell 50 ms steps apart.
inline constexpr double kFrame = 1.0 / 128.0;
// A step may end up to a few frames late (a wait lasts at least one frame and is checked once
// per frame).
inline constexpr double kTolerance = 3 * kFrame;

// How a test popup or layout behaves; set per id before it is built.
struct ScreenBehaviour {
    bool initThrows = false;
    int initCalls = 0;
    int builds = 0;
};

inline std::map<MenuType, ScreenBehaviour>& Behaviours() {
    static std::map<MenuType, ScreenBehaviour> behaviours;
    return behaviours;
}

class TestPopup : public PopupScreenBase {
public:
    Engine::Task<void> InitMenu() override {
        ScreenBehaviour& b = Behaviours()[menuType];
        ++b.initCalls;
        if (b.initThrows) throw std::runtime_error("the popup's content did not load");
        co_return;
    }
};

class TestLayout : public ScreenManager::LayoutScreenBase {
public:
    Engine::Task<void> InitMenu() override {
        ScreenBehaviour& b = Behaviours()[menuType];
        ++b.initCalls;
        if (b.initThrows) throw std::runtime_error("the screen's content did not load");
        co_return;
    }
};

inline std::shared_ptr<Engine::AudioClip> ClipNamed(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Engine::AudioClip>> clips;
    auto& clip = clips[name];
    if (!clip) clip = Engine::AudioClip::Declared(name, 0.3);
    return clip;
}

inline Engine::RectTransform* Rect(Engine::GameObject* object) {
    return static_cast<Engine::RectTransform*>(object->transform());
}

// Registers a test popup under the id's name: a canvas (drawing order 5 as authored), a
// canvas group, an inner panel and a close button.
inline void RegisterPopup(MenuType id) {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(id), [id](Engine::GameObject* parent) {
        ++Behaviours()[id].builds;
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(id), parent, false);
        auto* canvas = root->AddComponent<Engine::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 5;
        root->AddComponent<Engine::CanvasGroup>();
        auto* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("InnerPanel", root);
        auto* close = Engine::GameObject::CreateWith<Engine::RectTransform>("CloseButton", panel);
        close->AddComponent<Engine::Image>();
        auto* popup = root->AddComponent<TestPopup>();
        popup->innerPanel = Rect(panel);
        popup->closeButton = close->AddComponent<Engine::Button>();
        popup->popupOpen = ClipNamed("PopupOpen");
        popup->popupClose = ClipNamed("PopupClose");
        popup->menuType = id;
        return root;
    });
}

// Registers a test layout screen under the id's name, with drawing order `order`.
inline void RegisterLayout(MenuType id, int order = 40) {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(id), [id, order](Engine::GameObject* parent) {
        ++Behaviours()[id].builds;
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(id), parent, false);
        auto* canvas = root->AddComponent<Engine::Canvas>();
        canvas->overrideSorting = true;
        root->AddComponent<Engine::CanvasGroup>();
        auto* close = Engine::GameObject::CreateWith<Engine::RectTransform>("CloseButton", root);
        close->AddComponent<Engine::Image>();
        auto* screen = root->AddComponent<TestLayout>();
        screen->canvasSortingOrder = order;
        screen->closeButton = close->AddComponent<Engine::Button>();
        screen->menuType = id;
        return root;
    });
}

// Records when each watched condition first holds, in seconds after Start.
class Timeline {
public:
    explicit Timeline(Engine::World& world) : world_(world) {}

    void Watch(std::string name, std::function<bool()> condition) {
        watches_.push_back({std::move(name), std::move(condition)});
    }
    void Start() {
        start_ = world_.GetClock().Now();
        Poll();
    }
    void Run(double seconds) {
        double end = world_.GetClock().Now() + seconds - 1e-9;
        while (world_.GetClock().Now() < end) {
            world_.Step(kFrame);
            Poll();
        }
    }
    // Seconds after Start at which the condition first held; -1 when it never did.
    double At(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? -1 : it->second;
    }

private:
    void Poll() {
        double now = world_.GetClock().Now() - start_;
        for (auto& w : watches_) {
            if (!times_.count(w.name) && w.condition()) times_[w.name] = now;
        }
    }
    struct Watched {
        std::string name;
        std::function<bool()> condition;
    };
    Engine::World& world_;
    double start_ = 0;
    std::vector<Watched> watches_;
    std::map<std::string, double> times_;
};

// An expected moment of a timeline.
struct Moment {
    const char* event;
    double seconds;
};

inline void ExpectTimeline(const Timeline& timeline, const std::vector<Moment>& moments) {
    for (const Moment& m : moments) {
        double at = timeline.At(m.event);
        EXPECT_GE(at, m.seconds - 1e-9) << m.event << " came early";
        EXPECT_LE(at, m.seconds + kTolerance) << m.event << " came at " << at << " s, expected " << m.seconds;
    }
}

// The navigation objects of the main scene, made in a fresh world.
class NavigationScene : public ::testing::Test {
protected:
    void SetUp() override {
        Game::WireModules();
        Behaviours().clear();
        uiObject = Engine::GameObject::Create("UIManager");
        Manager::AddUIManager(uiObject);
        ui = uiObject->GetComponent<Manager::UIManager>();
        home = Engine::GameObject::Create("MainScreenManager")->AddComponent<Manager::MainScreenManager>();
        levelEnd =
            Engine::GameObject::Create("LevelEndScreenManager")->AddComponent<ScreenManager::LevelEndScreenManager>();
        buttons = Engine::GameObject::Create("ButtonsScreenManager")->AddComponent<ScreenManager::ButtonsScreenManager>();
        grid = Engine::GameObject::Create("GridSystem")->AddComponent<GridSystem>();
        plate = Engine::GameObject::Create("PlateSystem")->AddComponent<PlateSystem>();
        popups = Engine::GameObject::Create("PopupScreenManager")->AddComponent<PopupScreenManager>();
        layouts = Engine::GameObject::Create("LayoutScreenManager")->AddComponent<LayoutScreenManager>();
        world.Step(kFrame);
    }

    TestPopup* PopupOf(MenuType id) const {
        auto it = popups->popUps.find(id);
        return it == popups->popUps.end() ? nullptr : static_cast<TestPopup*>(it->second.Get());
    }
    TestLayout* LayoutOf(MenuType id) const {
        auto it = layouts->layouts.find(id);
        return it == layouts->layouts.end() ? nullptr : static_cast<TestLayout*>(it->second.Get());
    }
    bool Played(const std::string& clip) const {
        for (const auto& record : Engine::AudioEngine::Instance().History()) {
            if (record.clip == clip) return true;
        }
        return false;
    }
    void RunFor(double seconds) {
        double end = world.GetClock().Now() + seconds - 1e-9;
        while (world.GetClock().Now() < end) world.Step(kFrame);
    }

    Engine::World world;
    Engine::GameObject* uiObject = nullptr;
    Manager::UIManager* ui = nullptr;
    Manager::MainScreenManager* home = nullptr;
    ScreenManager::LevelEndScreenManager* levelEnd = nullptr;
    ScreenManager::ButtonsScreenManager* buttons = nullptr;
    GridSystem* grid = nullptr;
    PlateSystem* plate = nullptr;
    PopupScreenManager* popups = nullptr;
    LayoutScreenManager* layouts = nullptr;
};

}  // namespace NavigationTest
