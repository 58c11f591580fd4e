#pragma once
// The race's info screen: a title and a few illustrated parts that explain the race, revealed
// one after the other; the close button shows once all are in. Opened from the rank screen.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "game/core/navigation/LayoutScreenBase.h"

#include <vector>

// One revealed part: its picture and text fade and shrink into place, then its arrow.
class NestQuestInfoPart : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> Shine;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Image> Arrow;
    bool showArrow = false;

    void Init();
    // The reveal; ends once the part (and its arrow) is in.
    Engine::Task<void> Show();
};

class NestQuestInfoScreen : public ScreenManager::LayoutScreenBase {
public:
    static constexpr int kCanvasOrder = 95;

    Engine::Ref<Engine::Text> title;
    std::vector<Engine::Ref<NestQuestInfoPart>> nestQuestInfoParts;

    Engine::Task<void> InitMenu() override;
    Engine::Task<void> OpenScreen(Engine::Action onClose) override;

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();
};
