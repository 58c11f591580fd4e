/*
 * Lists the remote configuration's keys and values in a scrolling table built wholly in code.
 * RegisterContent hands BuildContent to the content registry; BuildContent makes the inactive
 * object tree and sets the screen's fields, among them the container and the row factory that
 * InitMenu depends on. InitMenu empties the container, sorts the keys with OrderedKeys and adds a
 * numbered row for each. The coroutines hold a reference to the screen across each wait and stop
 * if it is gone afterwards.
 */
#include "game/screens/remote_config/RCPTableScreen.h"

#if LEXORA_DEVELOPER

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/system/CultureInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/core/navigation/MenuType.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/core/util/Helpers.h"
#include "game/screens/remote_config/RCPTableRow.h"
#include "platform/remoteconfig/RemoteConfigService.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Lexora {
namespace {

using Engine::GameObject;
using Engine::RectTransform;

RectTransform* Rect(GameObject* object) { return static_cast<RectTransform*>(object->transform()); }

// The anchors cover the whole parent, so the offsets act as margins: a positive minimum and a
// negative maximum both pull the edges inward.
GameObject* Stretched(const char* name, GameObject* parent, Engine::Vector2 offsetMin, Engine::Vector2 offsetMax) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rect = Rect(object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object;
}

}  // namespace

Engine::Task<void> RCPTableScreen::InitMenu() {
    Engine::Ref<RCPTableScreen> self(this);
    RectTransform* container = content.Get();
    // A missing container is treated as a wiring error and ends the task with an exception,
    // whereas a container that disappears during the wait below ends it quietly.
    if (!container) throw std::runtime_error("RCPTableScreen has no content container");
    Util::Helpers::DeleteAllChildren(container);
    co_await Engine::Tasks::Yield();
    // Other code can run during the yield, so the screen and its container are both tested again
    // before any member is used. The raw `container` pointer from before the wait is not used past
    // this point.
    if (!self || !content) co_return;

    std::shared_ptr<Platform::RemoteConfigService> service = Platform::RemoteConfigService::DefaultInstance();
    const std::vector<std::string> keys = OrderedKeys(service->Keys());
    int number = 1;
    for (const std::string& key : keys) {
        // The raw active text: no conversion and no built-in fallback.
        const std::string text = service->GetValue(key).StringValue();
        // Calling an empty std::function would throw bad_function_call, so an unset template is
        // turned into null here and reported by the clearer error below. With no keys the loop
        // never runs, and a missing template goes unnoticed.
        RCPTableRow* row = rowTemplate ? rowTemplate(content->gameObject()) : nullptr;
        if (!row) throw std::runtime_error("RCPTableScreen has no row template");
        row->Init(number, key, text);
        Engine::Log::InfoF(kRowLog, key, text);
        ++number;
    }
}

Engine::Task<void> RCPTableScreen::OpenScreen(Engine::Action onClose) {
    Engine::Ref<RCPTableScreen> self(this);
    co_await ScreenManager::LayoutScreenBase::OpenScreen(std::move(onClose));
    // The base class's open may outlast the screen, and only a screen that still exists goes on to
    // hide the shop buttons.
    if (!self) co_return;
    Manager::CallNeighbourIfPresent(Manager::Neighbours().hideShopButtons);
}

Engine::Task<void> RCPTableScreen::CloseScreen() {
    Engine::Ref<RCPTableScreen> self(this);
    co_await ScreenManager::LayoutScreenBase::CloseScreen();
    if (!self) co_return;
    Manager::CallNeighbourIfPresent(Manager::Neighbours().showShopButtons);
}

// Takes the keys by value, so the sort works on the function's own copy and the caller's list
// keeps its order. Duplicates are kept.
std::vector<std::string> RCPTableScreen::OrderedKeys(std::vector<std::string> keys) {
    const std::string& culture = Engine::CultureInfo::CurrentCulture().Name();
    UErrorCode status = U_ZERO_ERROR;
    // A culture without a name sorts by ICU's root locale, and so does one whose name ICU rejects
    // as a language tag.
    icu::Locale locale = culture.empty() ? icu::Locale::getRoot() : icu::Locale::forLanguageTag(culture.c_str(), status);
    if (U_FAILURE(status)) {
        // ICU functions return at once when handed a status that already holds a failure, so
        // without this reset the collator below could not be created.
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    // Without a collator the keys are still returned sorted, but by byte value: "Zoom" then comes
    // before "apple" because 'Z' is 90 and 'a' is 97, while the root collation puts "apple" first.
    if (U_FAILURE(status) || !collator) {
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    // Two different keys can compare as equal under collation rules. The byte comparison then
    // settles their order, so only identical strings count as equivalent and the table lists the
    // same keys in the same order each time, whatever order the service gave them in.
    std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        const UCollationResult result = collator->compareUTF8(a, b, compareStatus);
        if (U_FAILURE(compareStatus)) return a < b;
        return result == UCOL_LESS || (result == UCOL_EQUAL && a < b);
    });
    return keys;
}

// Builds the tree from the outside in and adds the screen component last, when the button and the
// list it refers to exist. The root is returned still inactive.
GameObject* RCPTableScreen::BuildContent(GameObject* parent) {
    // Made inactive: the screen wakes, with its fields set, when the framework opens it.
    GameObject* root = GameObject::CreateWith<RectTransform>(Manager::MenuTypeName(Manager::MenuType::RCInfoScreen), parent, false);
    Rect(root)->SetAnchors({0, 0}, {1, 1});
    Rect(root)->SetSizeDelta({0, 0});
    root->AddComponent<Engine::Canvas>()->overrideSorting = true;
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Image>()->color = {0.06f, 0.08f, 0.12f, 0.96f};

    GameObject* title = GameObject::CreateWith<RectTransform>("Title", root);
    Rect(title)->SetAnchors({0, 1}, {1, 1});
    Rect(title)->SetPivot({0.5f, 1});
    // The anchors stretch the title across the top edge, so -200 means the root's width less 200,
    // while 120 is the plain height. Moved down by 40, the title covers 40 to 160 below the top,
    // and the close button 45 to 155. The scroll view starts at 180, clear of both.
    Rect(title)->SetSizeDelta({-200, 120});
    Rect(title)->SetAnchoredPosition({0, -40});
    auto* titleText = title->AddComponent<Engine::Text>();
    titleText->SetText("Remote Config");
    titleText->fontSize = 48;
    titleText->alignment = Engine::TextAlignment::MiddleCenter;
    titleText->color = Engine::Color::White();

    GameObject* close = GameObject::CreateWith<RectTransform>("CloseButton", root);
    Rect(close)->SetAnchors({1, 1}, {1, 1});
    Rect(close)->SetPivot({1, 1});
    Rect(close)->SetSizeDelta({110, 110});
    Rect(close)->SetAnchoredPosition({-30, -45});
    close->AddComponent<Engine::Image>()->color = {0.75f, 0.2f, 0.2f, 1};
    auto* closeButton = close->AddComponent<Engine::Button>();
    GameObject* closeLabel = Stretched("Label", close, {0, 0}, {0, 0});
    auto* closeText = closeLabel->AddComponent<Engine::Text>();
    closeText->SetText("X");
    closeText->fontSize = 56;
    closeText->alignment = Engine::TextAlignment::MiddleCenter;
    closeText->color = Engine::Color::White();

    GameObject* scrollView = Stretched("Scroll View", root, {30, 40}, {-30, -180});
    auto* scroll = scrollView->AddComponent<Engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* viewport = Stretched("Viewport", scrollView, {0, 0}, {0, 0});
    // Clips the rows to the viewport, since the list inside it can grow taller than the visible
    // area.
    viewport->AddComponent<Engine::RectMask2D>();
    GameObject* list = GameObject::CreateWith<RectTransform>("Content", viewport);
    Rect(list)->SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top edge, the list grows downwards as its height changes and
    // the first row stays at the top.
    Rect(list)->SetPivot({0.5f, 1});
    Rect(list)->SetSizeDelta({0, 0});
    auto* layout = list->AddComponent<Engine::VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    layout->spacing = 2;
    // The list's height follows its rows. Each prefers 56 units and they stand 2 apart, so ten
    // rows ask for 10 * 56 + 9 * 2 = 578.
    list->AddComponent<Engine::ContentSizeFitter>()->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->viewport = Engine::Ref<RectTransform>(Rect(viewport));
    scroll->content = Engine::Ref<RectTransform>(Rect(list));

    auto* screen = root->AddComponent<RCPTableScreen>();
    screen->canvasSortingOrder = kSortingOrder;
    screen->closeButton = Engine::Ref<Engine::Button>(closeButton);
    screen->menuType = Manager::MenuType::RCInfoScreen;
    // This is the same object the scroll view moves, so rows that InitMenu adds to the container
    // become scrollable without further wiring.
    screen->content = Engine::Ref<RectTransform>(Rect(list));
    screen->rowTemplate = &RCPTableRow::Build;
    return root;
}

// Only the function is registered here; nothing is built yet. The name comes from the same menu
// type that BuildContent uses for the root object, and the two must stay in step.
void RCPTableScreen::RegisterContent() {
    Engine::ContentRegistry::Register(Manager::MenuTypeName(Manager::MenuType::RCInfoScreen), &RCPTableScreen::BuildContent);
}

}  // namespace Lexora

#endif  // LEXORA_DEVELOPER
