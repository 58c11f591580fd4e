/*
 * Ties one city's model to its view and switches the view's panels to match the model's State.
 * Init stores the model, lets SetState decide a State that is still Unset, then has
 * UpdateAppearance draw it in full. A tap on the expand button swaps Collapsed and Expanded with a
 * cross-fade and records the result in the model, where the next Init finds it.
 * CreateLevelMenuCityView builds the widgets and hands their references to the controller, which
 * has to happen before Init can show anything.
 */
#include "game/screens/level_menu/LevelMenuCityController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/screens/level_menu/LevelMenuManager.h"

#include <fmt/format.h>

using LevelMenu::ListMenuCityItemModel;
using LevelMenu::ListMenuCityState;

namespace {

// Equal to the adapter's EXPAND_COLLAPSE_ANIM_DURATION, so the cross-fade and the change of height
// end together. Change both or neither.
constexpr float kFeedbackSeconds = 0.35f;
// Both tints are white and differ only in alpha: the cover is strong behind the light text of a
// collapsed city and faint behind the dark text of an expanded one.
constexpr Engine::Color kCollapsedTint{1, 1, 1, 0.7f};
constexpr Engine::Color kExpandedTint{1, 1, 1, 0.3f};

int CompletedLevels() { return GameDataController::CompletedLevels(); }

int AllPuzzleCount() {
    auto meta = PuzzleMetaData::instance();
    return meta ? meta->AllPuzzleCount : PuzzleMetaData::kDefaultAllPuzzleCount;
}

}  // namespace

// Both ends of the range belong to the city. For levels 11 to 20, a next level of 10 gives Locked,
// 11 to 20 give CurrentExpanded and 21 gives Collapsed. A finished city gets its expanded size
// although it starts collapsed, since a later tap needs it; a locked city's size is left alone.
ListMenuCityState LevelMenuCityController::StateFor(int nextLevel, ListMenuCityItemModel& cityModel) {
    if (nextLevel < cityModel.StartLevelIndex) return ListMenuCityState::Locked;
    if (nextLevel > cityModel.EndLevelIndex) {
        cityModel.ExpandedSize = kFinishedCityExpandedSize;
        return ListMenuCityState::Collapsed;
    }
    cityModel.ExpandedSize = kCurrentCityExpandedSize;
    return ListMenuCityState::CurrentExpanded;
}

// The model is kept by address, so it must stay in place for as long as this view may be tapped or
// redrawn. The same view can be given one city after another, so everything that differs between
// cities has to be set again from here.
void LevelMenuCityController::Init(ListMenuCityItemModel& cityModel) {
    model = &cityModel;
    if (auto* text = CityNameText.Get()) text->SetText(cityModel.CityName);
    std::string range = fmt::format(fmt::runtime(kLevelRangeFormat), cityModel.StartLevelIndex, cityModel.EndLevelIndex);
    // All three looks get the range now, because a tap can change the look later without another
    // Init.
    for (auto* text : {LevelRangeTextLocked.Get(), LevelRangeTextCollapsed.Get(), LevelRangeTextExpand.Get()}) {
        if (text) text->SetText(range);
    }
    if (auto* image = BackgroundImage.Get()) image->sprite = cityModel.SectionCoverSprite;
    if (auto* lock = LockPanel.Get()) lock->SetActive(false);
    // The state has to be decided first: UpdateAppearance shows none of the looks for Unset.
    SetState(cityModel);
    UpdateAppearance();
}

void LevelMenuCityController::SetState(ListMenuCityItemModel& cityModel) {
    // A State already decided is kept, so a city the player opened is still open after it scrolls
    // away and back. Progress made since then shows only once the list gets models whose State is
    // Unset.
    if (cityModel.State != ListMenuCityState::Unset) return;
    // Turns a count into a 1-based level number: with 12 levels completed, the next is 13.
    cityModel.State = StateFor(CompletedLevels() + 1, cityModel);
}

void LevelMenuCityController::ShowGroup(Engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    // A cross-fade still running would go on writing alpha over the value set here.
    Engine::TweenManager::Kill(group);
    group->alpha = shown ? 1.0f : 0.0f;
    // Alpha alone doesn't stop input, so a hidden group must also give up its taps, or its buttons
    // would cover those of the group on show.
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// Draws the state at once, without animation. The play button, the lock and the expand button are
// first put back to a common start, since the view may last have shown a city in another state;
// each case then turns on what it needs.
void LevelMenuCityController::UpdateAppearance() {
    if (!model) return;
    if (auto* group = PlayButtonPanel.Get()) {
        ShowGroup(group, false);
        group->gameObject()->SetActive(false);
    }
    if (auto* lock = LockPanel.Get()) lock->SetActive(false);
    if (auto* button = ExpandCollapseButton.Get()) button->SetInteractable(true);
    Engine::Image* background = BackgroundImage.Get();
    Engine::Text* name = CityNameText.Get();
    // Switches the whole button object, so locked and current cities show no expand button and
    // can't be toggled.
    auto expandButton = [this](bool enabled) {
        if (auto* button = ExpandCollapseButton.Get()) {
            button->SetInteractable(enabled);
            button->gameObject()->SetActive(enabled);
        }
    };
    switch (model->State) {
        case ListMenuCityState::Locked:
            if (auto* lock = LockPanel.Get()) lock->SetActive(true);
            // Both panels go, and with them their range labels; the locked look has its own label
            // inside the lock panel.
            ShowGroup(CollapsedPanel.Get(), false);
            ShowGroup(ExpandedPanel.Get(), false);
            if (name) name->color = BlueColorForText;
            expandButton(false);
            break;
        case ListMenuCityState::Collapsed:
            if (background) background->color = kCollapsedTint;
            ShowGroup(CollapsedPanel.Get(), true);
            ShowGroup(ExpandedPanel.Get(), false);
            if (name) name->color = LevelMenuArt::Palette::LightText;
            expandButton(true);
            break;
        case ListMenuCityState::Expanded:
            if (background) background->color = kExpandedTint;
            ShowGroup(ExpandedPanel.Get(), true);
            ShowGroup(CollapsedPanel.Get(), false);
            if (name) name->color = BlueColorForText;
            expandButton(true);
            SetSectionSprites();
            break;
        case ListMenuCityState::CurrentExpanded: {
            if (background) background->color = kExpandedTint;
            ShowGroup(ExpandedPanel.Get(), true);
            ShowGroup(CollapsedPanel.Get(), false);
            if (name) name->color = BlueColorForText;
            // The current city stays expanded: it offers no button to collapse it.
            expandButton(false);
            // With every puzzle completed there is no next level to play, so the play button stays
            // hidden as the reset above left it.
            if (CompletedLevels() < AllPuzzleCount()) {
                if (auto* group = PlayButtonPanel.Get()) {
                    group->gameObject()->SetActive(true);
                    ShowGroup(group, true);
                }
            }
            // The progress line comes from live game data and not from the model. If either
            // service is absent, default numbers or an empty name are used instead.
            auto data = GameDataController::instance();
            _sectionLevelIndexInfo = data ? data->getSectionLevelIndexInfo() : SectionLevelIndexInfo{};
            auto texts = Manager::LocalizationManager::instance();
            _sectionName = texts ? texts->GetSectionName() : std::string();
            if (auto* text = SectionText.Get()) {
                // For a section named Harbour at level 3 of 12 this reads "Harbour 3/12".
                text->SetText(fmt::format(fmt::runtime(kSectionTextFormat), _sectionName,
                                          _sectionLevelIndexInfo.SectionLevelIndex, _sectionLevelIndexInfo.SectionLevelCount));
            }
            SetSectionSpritesForCurrentCity();
            break;
        }
        // StateFor doesn't return Unset, so this is met only if UpdateAppearance runs before
        // SetState.
        case ListMenuCityState::Unset:
            break;
    }
}

// Expects k from 0 to 5 and doesn't check it.
void LevelMenuCityController::BindSection(int k, bool tappable) {
    Engine::Button* button = SectionButtons[k].Get();
    if (!button) return;
    // Bindings repeat on the same buttons, so the old listener must go first. Otherwise one tap
    // would also open the book of a city shown earlier. A section that isn't tappable is left with
    // no listener at all.
    button->onClick.RemoveAllListeners();
    if (!tappable || !model) return;
    // The city number is copied into the listener, so a tap doesn't depend on the model pointer
    // still being the same.
    int city = model->CurrentCityIndex;
    Engine::Ref<Engine::Image> image = SectionBackgroundImages[k];
    button->onClick.AddListener([city, k, image] {
        if (auto menu = LevelMenuManager::instance()) menu->OpenBook(city, k, image.Get());
    });
}

// For a finished city: every section is unlocked and opens the book.
void LevelMenuCityController::SetSectionSprites() {
    if (!model) return;
    for (int k = 0; k < 6; ++k) {
        if (auto* image = SectionBackgroundImages[k].Get()) {
            // A city with fewer than six pictures has its remaining slots cleared. With four,
            // slots 4 and 5 would otherwise keep what an earlier city put there.
            image->sprite = k < static_cast<int>(model->SectionSprites.size()) ? model->SectionSprites[k] : std::string();
        }
        if (auto* locked = SectionLockedPanels[k].Get()) locked->SetActive(false);
        BindSection(k, true);
    }
}

// Sections up to and including the one in progress are open. With CurrentSectionIndex 2, slots 0
// to 2 can be tapped and 3 to 5 show the lock and have no listener.
void LevelMenuCityController::SetSectionSpritesForCurrentCity() {
    if (!model) return;
    for (int k = 0; k < 6; ++k) {
        if (auto* image = SectionBackgroundImages[k].Get()) {
            image->sprite = k < static_cast<int>(model->SectionSprites.size()) ? model->SectionSprites[k] : std::string();
        }
        if (auto* locked = SectionLockedPanels[k].Get()) locked->SetActive(k > model->CurrentSectionIndex);
        BindSection(k, k <= model->CurrentSectionIndex);
    }
}

// Only Expanded and Collapsed react; a locked or current city is left as it is. This changes the
// look alone, while the adapter changes the height from its own listener on the same tap.
void LevelMenuCityController::OnClickExpandCollapseButton() {
    if (!model) return;
    // The expand and collapse feedback: the two looks cross-fade while the list resizes the
    // item; the next binding draws the new state in full.
    auto crossFade = [](Engine::CanvasGroup* in, Engine::CanvasGroup* out) {
        if (in) {
            // Stops the fade of an earlier tap, so quick taps don't leave two tweens pulling the
            // same alpha in opposite directions.
            Engine::TweenManager::Kill(in);
            // Input moves to the incoming panel at the start of the fade and not at its end, so
            // sections that are fading out no longer take taps.
            in->interactable = in->blocksRaycasts = true;
            (void)Engine::TweenFade(in, 1, kFeedbackSeconds);
        }
        if (out) {
            Engine::TweenManager::Kill(out);
            out->interactable = out->blocksRaycasts = false;
            (void)Engine::TweenFade(out, 0, kFeedbackSeconds);
        }
    };
    if (model->State == ListMenuCityState::Expanded) {
        crossFade(CollapsedPanel.Get(), ExpandedPanel.Get());
        if (auto* background = BackgroundImage.Get()) (void)Engine::TweenColor(background, kCollapsedTint, kFeedbackSeconds);
        if (auto* name = CityNameText.Get()) name->color = LevelMenuArt::Palette::LightText;
        // Written to the model rather than kept in the view, so the choice survives when the view
        // is reused.
        model->State = ListMenuCityState::Collapsed;
    } else if (model->State == ListMenuCityState::Collapsed) {
        crossFade(ExpandedPanel.Get(), CollapsedPanel.Get());
        if (auto* background = BackgroundImage.Get()) (void)Engine::TweenColor(background, kExpandedTint, kFeedbackSeconds);
        if (auto* name = CityNameText.Get()) name->color = BlueColorForText;
        model->State = ListMenuCityState::Expanded;
        // The collapsed look doesn't bind the sections, so they may still hold another city's
        // pictures, locks and listeners.
        SetSectionSprites();
    }
}

// --- the item view ---

namespace {

using LevelMenuArt::MakeRect;

// The given size is the largest the text may take. It shrinks to half of that to fit its rect, so
// a 64 label can go down to 32, and a long city name gets smaller instead of wrapping.
Engine::Text* Label(Engine::RectTransform* rect, float size, Engine::Color color, Engine::TextAlignment alignment) {
    auto* text = rect->gameObject()->AddComponent<Engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = alignment;
    text->wordWrapping = false;
    text->autoSize = true;
    text->fontSizeMax = size;
    text->fontSizeMin = size * 0.5f;
    return text;
}

// A null sprite is stored as an empty name, for pictures that Init fills in later and for plain
// shades.
Engine::Image* Picture(Engine::RectTransform* rect, const char* sprite, Engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->sprite = sprite ? sprite : "";
    image->color = color;
    return image;
}

Engine::CanvasGroup* Group(Engine::RectTransform* rect) {
    return rect->gameObject()->AddComponent<Engine::CanvasGroup>();
}

}  // namespace

// Siblings made later are meant to lie over earlier ones, so the order of creation matters. Most
// parts hang from the card's top edge and keep their place while the item's height changes.
LevelMenuCityController* CreateLevelMenuCityView(Engine::GameObject* parent) {
    namespace P = LevelMenuArt::Palette;
    namespace A = LevelMenuArt::Art;
    using Engine::TextAlignment;
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>("CityItem", parent);
    auto* controller = root->AddComponent<LevelMenuCityController>();
    controller->BlueColorForText = P::BlueText;

    // The card is inset by 10 above and below, so an item 200 high holds a card of 180.
    Engine::RectTransform* card = MakeRect("Card", root, {0, 0}, {1, 1}, {36, 10}, {-36, -10});
    Picture(card, A::Panel, P::Card);
    // The expanded content reaches 536 below the card's top, far beyond a collapsed card. The mask
    // cuts it off and uncovers it gradually as the item grows.
    card->gameObject()->AddComponent<Engine::RectMask2D>();
    controller->BackgroundImage = Picture(MakeRect("Cover", card->gameObject(), {0, 0}, {1, 1}), nullptr, {1, 1, 1, 0.7f});

    // The header (the whole of a collapsed item): the name and the level range.
    controller->CityNameText = Label(MakeRect("CityName", card->gameObject(), {0, 1}, {1, 1}, {40, -100}, {-170, -16}), 64,
                                     P::LightText, TextAlignment::MiddleLeft);

    Engine::RectTransform* collapsed = MakeRect("CollapsedPanel", card->gameObject(), {0, 1}, {1, 1}, {40, -170}, {-170, -100});
    controller->CollapsedPanel = Group(collapsed);
    controller->LevelRangeTextCollapsed =
        Label(MakeRect("LevelRange", collapsed->gameObject(), {0, 0}, {1, 1}), 44, P::LightText, TextAlignment::MiddleLeft);

    Engine::RectTransform* expanded = MakeRect("ExpandedPanel", card->gameObject(), {0, 0}, {1, 1});
    controller->ExpandedPanel = Group(expanded);
    // Lies exactly where the collapsed range label is, so during the cross-fade the text changes
    // colour without moving.
    controller->LevelRangeTextExpand = Label(MakeRect("LevelRange", expanded->gameObject(), {0, 1}, {1, 1}, {40, -170}, {-170, -100}),
                                             44, P::Secondary, TextAlignment::MiddleLeft);
    for (int k = 0; k < 6; ++k) {
        // Each slot takes a sixth of the width: k = 2 spans 2/6 to 3/6, less the 10 inset on
        // either side.
        float left = k / 6.0f, right = (k + 1) / 6.0f;
        Engine::RectTransform* slot = MakeRect("Section", expanded->gameObject(), {left, 1}, {right, 1}, {10, -440}, {-10, -196});
        controller->SectionBackgroundImages[k] = Picture(slot, nullptr, {1, 1, 1, 1});
        controller->SectionBackgroundImages[k]->preserveAspect = true;
        controller->SectionButtons[k] = slot->gameObject()->AddComponent<Engine::Button>();
        // A child of the slot, so it lies over the section picture and can be switched without
        // touching that picture.
        Engine::RectTransform* locked = MakeRect("Locked", slot->gameObject(), {0, 0}, {1, 1});
        Picture(locked, nullptr, P::LockShade);
        Picture(MakeRect("Lock", locked->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-36, -36}, {36, 36}), A::Lock, P::LightText);
        controller->SectionLockedPanels[k] = locked->gameObject();
    }
    controller->SectionText = Label(MakeRect("SectionText", expanded->gameObject(), {0, 1}, {0.62f, 1}, {40, -530}, {0, -456}),
                                    44, P::BlueText, TextAlignment::MiddleLeft);

    // Shares its row with the section text, which ends at 62% of the width. Its bottom is 536
    // below the card's top, just inside the current city's card of 560 - 20 = 540, so
    // kCurrentCityExpandedSize has to grow if this row moves down.
    Engine::RectTransform* play = MakeRect("PlayButtonPanel", card->gameObject(), {0.62f, 1}, {1, 1}, {20, -536}, {-30, -452});
    controller->PlayButtonPanel = Group(play);
    Picture(play, A::Pill, P::Action);
    controller->PlayButton = play->gameObject()->AddComponent<Engine::Button>();
    Engine::Text* playLabel = Label(MakeRect("Label", play->gameObject(), {0, 0}, {1, 1}, {60, 0}, {-10, 0}), 46, P::LightText,
                                    TextAlignment::MiddleCenter);
    LocalizedText::Bind(playLabel, LevelMenuManager::kPlayKey);

    Picture(MakeRect("Icon", play->gameObject(), {0, 0.5f}, {0, 0.5f}, {24, -24}, {72, 24}), A::Play, P::LightText);

    // Locked: a shade over the header with the lock and the range.
    Engine::RectTransform* lock = MakeRect("LockPanel", card->gameObject(), {0, 0}, {1, 1});
    // The locked card colour with its own alpha, so the cover still shows faintly through it.
    Picture(lock, nullptr, {P::LockedCard.r, P::LockedCard.g, P::LockedCard.b, 0.75f});
    Picture(MakeRect("Lock", lock->gameObject(), {1, 0.5f}, {1, 0.5f}, {-130, -40}, {-50, 40}), A::Lock, P::BlueText);
    controller->LevelRangeTextLocked = Label(MakeRect("LevelRange", lock->gameObject(), {0, 0}, {1, 0.5f}, {40, 4}, {-170, 0}), 44,
                                             P::BlueText, TextAlignment::MiddleLeft);
    controller->LockPanel = lock->gameObject();
    // The name stays above the lock's shade.
    controller->CityNameText->gameObject()->transform()->SetAsLastSibling();

    // Belongs to the root and not to the card, so neither the card's mask nor the panels' fades
    // affect it. Anchored to the top right corner, it stays put while the item grows.
    Engine::RectTransform* expandButton = MakeRect("ExpandButton", root, {1, 1}, {1, 1}, {-176, -146}, {-56, -26});
    Picture(expandButton, A::Round, P::Secondary);
    controller->ExpandCollapseButton = expandButton->gameObject()->AddComponent<Engine::Button>();
    Picture(MakeRect("Chevron", expandButton->gameObject(), {0, 0}, {1, 1}, {26, 22}, {-26, -30}), A::Chevron, P::LightText);
    return controller;
}
