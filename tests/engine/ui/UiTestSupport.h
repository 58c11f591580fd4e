#pragma once
// A world with one whole-screen canvas (1000 x 2000 pixels, scale 1) and helpers that place
// interface objects directly in screen pixels.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest {

constexpr int kScreenWidth = 1000;
constexpr int kScreenHeight = 2000;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        Engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        canvasObject = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
    }

    static Engine::RectTransform* RectOf(Engine::GameObject* o) {
        return dynamic_cast<Engine::RectTransform*>(o->transform());
    }

    // An object covering the screen rectangle (x, y, w, h) when its parent is at the screen's
    // bottom-left (the canvas, or another object made by this helper at (0, 0)).
    static Engine::GameObject* Place(const std::string& name, Engine::GameObject* parent, float x, float y, float w,
                                     float h) {
        auto* o = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        auto* rt = RectOf(o);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return o;
    }

    // Place, with an image on it.
    static Engine::GameObject* Panel(const std::string& name, Engine::GameObject* parent, float x, float y, float w,
                                     float h) {
        auto* o = Place(name, parent, x, y, w, h);
        o->AddComponent<Engine::Image>();
        return o;
    }

    Engine::World world;
    Engine::GameObject* canvasObject = nullptr;
    Engine::Canvas* canvas = nullptr;
};

}  // namespace UiTest
