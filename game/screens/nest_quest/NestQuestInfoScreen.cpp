/*
 * Builds the race's info screen in code and reveals it step by step: the title, then each part in
 * turn, then the close button. BuildContent creates the objects and fills the references that the
 * other methods use, and RegisterContent makes it known under the menu's name. InitMenu puts the
 * title and parts into their hidden, slightly enlarged starting pose, and has to run before
 * OpenScreen, which animates from that pose to full size. Each part runs its own reveal as a task,
 * and the screen waits for one before it starts the next.
 */
#include "game/screens/nest_quest/NestQuestInfoScreen.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/screens/nest_quest/NestQuestArt.h"

namespace {

using Engine::GameObject;

}  // namespace

void NestQuestInfoPart::Init() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    transform()->localScale = {1.1f, 1.1f, 1};
    if (Engine::Image* arrow = Arrow.Get()) {
        arrow->transform()->localScale = {1.2f, 1.2f, 1};
        // The arrow lies inside the part's group, so it needs its own zero alpha to stay hidden
        // while the group fades in.
        arrow->color.a = 0;
    }
    if (Engine::Image* shine = Shine.Get()) {
        Engine::TweenManager::Kill(Engine::TweenId(shine));
        // Full alpha is fine here, because the glow lies inside the group too and stays unseen
        // until the group fades in.
        shine->color.a = 1;
    }
}

// The 0.15 s fade is not waited for; it ends within the 0.25 s scale that is. With an arrow the
// reveal takes about 0.25 + 0.05 + 0.25 = 0.55 s, without one 0.25 s.
Engine::Task<void> NestQuestInfoPart::Show() {
    Engine::Ref<NestQuestInfoPart> self(this);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, 0.15f).SetLink(this);
    Engine::Tween scale = Engine::TweenScale(transform(), 1.0f, 0.25f).SetLink(this);
    co_await Engine::AwaitCompletion(scale);
    if (!self || !showArrow) co_return;
    co_await Engine::Tasks::Delay(50, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (Engine::Image* arrow = Arrow.Get()) {
        Engine::TweenFade(arrow, 1, 0.15f).SetLink(this);
        Engine::Tween arrowScale = Engine::TweenScale(arrow->transform(), 1.0f, 0.25f).SetLink(this);
        co_await Engine::AwaitCompletion(arrowScale);
    }
}

Engine::Task<void> NestQuestInfoScreen::InitMenu() {
    co_await LayoutScreenBase::InitMenu();
    // Hidden after the base setup and shown again as the last step of OpenScreen, so the screen
    // cannot be closed by this button during the reveal.
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(false);
    if (Engine::Text* t = title.Get()) {
        t->color.a = 0;
        t->transform()->localScale = {1.3f, 1.15f, 1};
    }
    for (const auto& part : nestQuestInfoParts)
        if (NestQuestInfoPart* p = part.Get()) p->Init();
}

// The base class opens the screen first, and the reveal starts only once that has finished. The
// screen may be destroyed in any wait, so self is checked after each one.
Engine::Task<void> NestQuestInfoScreen::OpenScreen(Engine::Action onClose) {
    Engine::Ref<NestQuestInfoScreen> self(this);
    co_await LayoutScreenBase::OpenScreen(std::move(onClose));
    if (!self) co_return;
    co_await Engine::Tasks::Delay(10, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (Engine::Text* t = title.Get()) {
        Engine::TweenFade(t, 1, 0.15f).SetLink(this);
        Engine::Tween scale = Engine::TweenScale(t->transform(), 1.0f, 0.25f).SetLink(this);
        co_await Engine::AwaitCompletion(scale);
        if (!self) co_return;
    }
    // Parts come in list order, one at a time; an empty reference is skipped. The check inside the
    // loop matters because the list belongs to the screen and is gone with it. The three parts
    // built below take about 0.55 + 0.55 + 0.25 = 1.35 s.
    for (const auto& part : nestQuestInfoParts) {
        if (NestQuestInfoPart* p = part.Get()) co_await p->Show();
        if (!self) co_return;
    }
    // A pause of 0.75 s to take in the last part before input is enabled and the close button
    // appears.
    co_await Engine::Tasks::Delay(750, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (Engine::Button* close = closeButton.Get()) close->gameObject()->SetActive(true);
}

GameObject* NestQuestInfoScreen::BuildContent(GameObject* parent) {
    GameObject* root =
        GameObject::CreateWith<Engine::RectTransform>(Manager::MenuTypeName(Manager::MenuType::NestQuestInfoScreen), parent, false);
    Home::RectOf(root)->SetAnchors({0, 0}, {1, 1});
    Home::RectOf(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    // Starts transparent, so the freshly built screen does not flash up before it is opened.
    root->AddComponent<Engine::CanvasGroup>()->alpha = 0;
    Home::Stretched("Background", root, {0, 0}, {0, 0})->AddComponent<Engine::Image>()->color = Home::Palette::Backdrop;
    auto* screen = root->AddComponent<NestQuestInfoScreen>();

    GameObject* body = Home::Stretched("Body", root, {0, 300}, {0, -190});
    GameObject* content = Home::Anchored("Content", body, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1300}, {0, 0});
    Home::FitInside(content);
    GameObject* title = Home::Anchored("Title", content, {0.5f, 1}, {0.5f, 1}, {900, 110}, {0, -55});
    screen->title = LocalizedText::Bind(Home::AddLabel(title, "", 70, Home::Palette::Title), "nest_quest_info_title");

    struct PartArt {
        const char* icon;
        const char* key;
    };
    // The order here is the order on screen and of the reveal. The loop below counts to 3, so a
    // part added here needs that count changed as well.
    const PartArt parts[] = {{NestQuest::Art::Flag, "nest_quest_info_part1"},
                             {NestQuest::Art::Bird, "nest_quest_info_part2"},
                             {NestQuest::Art::Egg, "nest_quest_info_part3"}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Part" + std::to_string(i + 1);
        // Offsets are -290, -660 and -1030: parts 300 high at steps of 370 leave a gap of 70
        // between them for the arrow.
        GameObject* part = Home::Anchored(name.c_str(), content, {0.5f, 1}, {0.5f, 1}, {940, 300}, {0, -290.0f - 370.0f * static_cast<float>(i)});
        auto* group = part->AddComponent<Engine::CanvasGroup>();
        auto* back = part->AddComponent<Engine::Image>();
        back->sprite = Home::Art::Panel;
        back->color = Home::Palette::Panel;
        // Shares the icon's centre and is 50 wider, so a rim of 25 shows around it.
        GameObject* shine = Home::Anchored("Shine", part, {0, 0.5f}, {0, 0.5f}, {220, 220}, {150, 0});
        auto* shineImage = shine->AddComponent<Engine::Image>();
        shineImage->sprite = Home::Art::Round;
        shineImage->color = NestQuest::Palette::Glow;
        auto* icon = Home::Anchored("Icon", part, {0, 0.5f}, {0, 0.5f}, {170, 170}, {150, 0})->AddComponent<Engine::Image>();
        icon->sprite = parts[i].icon;
        // Only the egg of the third part is tinted; the flag and the bird keep their own colours.
        if (i == 2) icon->color = NestQuest::Palette::Gold;
        Engine::Text* text = Home::AddLabel(Home::Anchored("Text", part, {1, 0.5f}, {1, 0.5f}, {640, 260}, {-350, 0}), "", 40,
                                            Home::Palette::TextOnLight);
        LocalizedText::Bind(text, parts[i].key);
        GameObject* arrow = Home::Anchored("Arrow", part, {0.5f, 0}, {0.5f, 0}, {60, 60}, {0, -40});
        auto* arrowImage = arrow->AddComponent<Engine::Image>();
        arrowImage->sprite = Home::Art::Round;
        arrowImage->color = Home::Palette::PrimaryButton;
        auto* info = part->AddComponent<NestQuestInfoPart>();
        info->Shine = shineImage;
        info->canvasGroup = group;
        info->Arrow = arrowImage;
        // The arrow leads on to the next part, so the last one has none. Its arrow object still
        // exists, but Init makes it transparent and Show returns before fading it in.
        info->showArrow = i < 2;
        screen->nestQuestInfoParts.emplace_back(info);
    }
    GameObject* close = Home::Anchored("CloseButton", root, {0.5f, 0}, {0.5f, 0}, {130, 130}, {0, 210});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->sprite = Home::Art::Round;
    closeImage->color = Home::Palette::CloseButton;
    auto* closeButton = close->AddComponent<Engine::Button>();
    Home::AddLabel(Home::Stretched("Label", close, {0, 0}, {0, 0}), "X", 60, Home::Palette::TextOnDark);

    screen->menuType = Manager::MenuType::NestQuestInfoScreen;
    screen->canvasSortingOrder = kCanvasOrder;
    screen->closeButton = closeButton;
    return root;
}

// Name and root object both come from the same menu type, so the registered name and the built
// object's name stay in step.
void NestQuestInfoScreen::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::NestQuestInfoScreen), &NestQuestInfoScreen::BuildContent);
}
