/*
 * Builds the running month's card and keeps it up to date: a framed artwork under a grid of
 * covers, the month's title and a play button. CreateCurrentMonthFrame makes the objects and hands
 * their references to the controller. Init must then run to write the title, lift the covers that
 * are due and load the picture, which arrives later because the load is awaited. A tap on the
 * button closes the surrounding profile through a hook and opens the calendar a moment later.
 */
#include "game/screens/daily_puzzle/CurrentMonthFrameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

namespace DailyPuzzle {

// One set of hooks, made on the first call and shared by every frame, so it can be filled before a
// frame exists.
CurrentMonthFrameController::Hooks& CurrentMonthFrameController::Services() {
    static Hooks hooks;
    return hooks;
}

// Clearing first keeps the tap from being bound twice on a button that already has listeners. With
// no button set yet this does nothing, and CreateCurrentMonthFrame binds it instead.
void CurrentMonthFrameController::Awake() {
    if (Engine::Button* button = playDailyButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Engine::Action::Bind(this, &CurrentMonthFrameController::OnClickPlayDailyButton));
    }
}

std::vector<int> CurrentMonthFrameController::GetRandomPuzzlePieces(Engine::DateTime dateTime) {
    return DailyPuzzle::GetRandomPuzzlePieces(dateTime.Year(), dateTime.Month());
}

// A coroutine that may outlive the frame. The reference is taken before the wait, and after it the
// code goes through `frame` rather than `this`, because the object can be destroyed while the
// artwork loads.
Engine::Task<void> CurrentMonthFrameController::Init(bool isFullSolved) {
    Engine::Ref<CurrentMonthFrameController> self(this);
    const Engine::DateTime today = FrameDailyPuzzlePiecesStateManager::Today();
    const Engine::DateTime month(today.Year(), today.Month(), 1);
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    const Engine::CultureInfo& culture = texts ? texts->GetCultureInfo() : Engine::CultureInfo::Get("en-US");
    if (Engine::Text* title = monthText.Get()) title->SetText(MonthTitle(month, culture));

    const std::vector<bool> covers = CurrentMonthCovers(month.Year(), month.Month(), FrameDailyPuzzlePiecesStateManager::GetState(month),
                                                        isFullSolved, static_cast<int>(puzzlePieces.size()));
    // Stops at the shorter of the two lists, so neither is read past its end. The covers match by
    // index, which is why puzzlePieces must keep its row by row order.
    for (size_t i = 0; i < puzzlePieces.size() && i < covers.size(); ++i) {
        if (Engine::GameObject* cover = puzzlePieces[i].Get()) cover->SetActive(covers[i]);
    }

    LevelMenuInfoHolder* art = LevelMenuInfoHolder::instance().Get();
    if (!art) co_return;
    std::optional<std::string> sprite = co_await art->GetArtworkAsync(ArtworkSpriteName(month.Year(), month.Month()));
    CurrentMonthFrameController* frame = self.Get();
    if (!frame) co_return;
    // The result is kept even when it is empty; SpriteHandle shows what the last load gave.
    frame->sprite_ = sprite;
    // A picture that cannot be had leaves the frame as it is drawn.
    if (Engine::Image* image = frame->artBgImage.Get(); image && sprite && !sprite->empty()) image->sprite = *sprite;
}

// Forgets the stored result and leaves the picture on the image as it is.
void CurrentMonthFrameController::ReleaseSprite() { sprite_.reset(); }

// The profile closes first and the calendar opens after kOpenDelaySeconds. The delayed call
// captures nothing and looks the screen up when it fires, so it still works if closing the profile
// destroys this frame. The event is sent at once, without waiting for the calendar.
void CurrentMonthFrameController::OnClickPlayDailyButton() {
    Engine::Log::Info(kOpenLog);
    if (const auto& close = Services().closeProfileForDailyPuzzle) close();
    (void)Engine::Tween::DelayedCall(kOpenDelaySeconds, [] {
        if (auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get()) daily->OpenScreenFromMainButton();
    });
    FirebaseEventController::SendFirebaseEvent(kPlayEvent);
}

CurrentMonthFrameController* CreateCurrentMonthFrame(Engine::GameObject* parent) {
    namespace P = LevelMenuArt::Palette;
    using LevelMenuArt::MakeRect;
    // Anchored to the middle of the parent, 640 wide and 680 high.
    Engine::RectTransform* root = MakeRect("CurrentMonthFrame", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-320, -340}, {320, 340});
    auto* card = root->gameObject()->AddComponent<Engine::Image>();
    card->sprite = LevelMenuArt::Art::Panel;
    card->color = P::Card;
    auto* title = MakeRect("Month", root->gameObject(), {0, 1}, {1, 1}, {24, -96}, {-24, -20})->gameObject()->AddComponent<Engine::Text>();
    title->fontSize = 48;
    title->color = P::BlueText;
    title->alignment = Engine::TextAlignment::MiddleCenter;
    // The artwork in its frame (the artwork's 7 by 5), with the covers laid over it seven
    // across and five down.
    Engine::RectTransform* frame = MakeRect("Frame", root->gameObject(), {0.5f, 1}, {0.5f, 1}, {-290, -530}, {290, -110});
    auto* edge = frame->gameObject()->AddComponent<Engine::Image>();
    edge->sprite = LevelMenuArt::Art::Panel;
    edge->color = P::PaperEdge;
    Engine::RectTransform* artRect = MakeRect("Artwork", frame->gameObject(), {0, 0}, {1, 1}, {16, 16}, {-16, -16});
    auto* art = artRect->gameObject()->AddComponent<Engine::Image>();
    art->color = Engine::Color::White();
    // Added before the covers so that the loop below can put them straight into its list.
    auto* controller = root->gameObject()->AddComponent<CurrentMonthFrameController>();
    constexpr int kColumns = 7;
    constexpr int kRows = kPuzzlePieceCount / kColumns;
    for (int i = 0; i < kPuzzlePieceCount; ++i) {
        // The cast comes before the division, since whole numbers would give 0 for every column.
        // Anchors count upward from the bottom, so y is turned round to start at the top: cover 9
        // is column 2 of row 1, with x = 2/7 and y = 1 - 2/5 = 0.6.
        const float x = static_cast<float>(i % kColumns) / kColumns;
        const float y = 1.0f - static_cast<float>(i / kColumns + 1) / kRows;
        Engine::RectTransform* cover = MakeRect("Cover", artRect->gameObject(), {x, y}, {x + 1.0f / kColumns, y + 1.0f / kRows}, {1, 1}, {-1, -1});
        auto* image = cover->gameObject()->AddComponent<Engine::Image>();
        image->sprite = LevelMenuArt::Art::Panel;
        image->color = P::Secondary;
        controller->puzzlePieces.emplace_back(cover->gameObject());
    }
    Engine::RectTransform* play = MakeRect("PlayDaily", root->gameObject(), {0.5f, 0}, {0.5f, 0}, {-180, 24}, {180, 124});
    auto* playImage = play->gameObject()->AddComponent<Engine::Image>();
    playImage->sprite = LevelMenuArt::Art::Pill;
    playImage->color = P::Action;
    auto* icon = MakeRect("Icon", play->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-36, -36}, {36, 36})->gameObject()->AddComponent<Engine::Image>();
    icon->sprite = LevelMenuArt::Art::Play;
    icon->preserveAspect = true;
    controller->monthText = title;
    controller->artBgImage = art;
    controller->playDailyButton = play->gameObject()->AddComponent<Engine::Button>();
    // Wired now: the controller woke before its button existed.
    controller->playDailyButton->onClick.AddListener(Engine::Action::Bind(controller, &CurrentMonthFrameController::OnClickPlayDailyButton));
    return controller;
}

}  // namespace DailyPuzzle
