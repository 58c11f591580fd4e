#include "game/screens/tournament/TournamentButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/competition/TournamentController.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/data/GameConstants.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/PopupScreenManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/SideColumn.h"
#include "game/screens/tournament/TournamentTexts.h"

namespace Tournament {

TournamentButton::TapAction TournamentButton::TapFor(TournamentStatus status) {
    switch (status) {
        case TournamentStatus::None:
        case TournamentStatus::New:
        case TournamentStatus::Locked: return TapAction::StartPopup;
        case TournamentStatus::Played:
        case TournamentStatus::Playing: return TapAction::TournamentScreen;
        case TournamentStatus::Tallying: return TapAction::TallyingNotice;
        default: return TapAction::Nothing;
    }
}

std::string TournamentButton::TrimLockLine(const std::string& remaining) {
    const std::string marker = TournamentController::kLongFormat;
    if (remaining.rfind(marker, 0) == 0 && remaining.size() >= 15) return remaining.substr(11, remaining.size() - 11 - 5);
    return remaining;
}

void TournamentButton::Awake() {
    if (Engine::Button* button = mainScreenButton.Get())
        button->onClick.AddListener(Engine::Action::Named(this, "OnClickButton", [this] { OnClickButton(); }));
}

void TournamentButton::OnEnable() {
    statusToken_ = TournamentController::StatusChanged().Subscribe([this](TournamentStatus) { UpdateButtonAppearance(); });
    countdownToken_ = TournamentController::CountdownUpdate().Subscribe([this](const std::string& text) {
        auto controller = TournamentController::instance();
        Engine::Text* time = timeText.Get();
        if (!controller || !time) return;
        const TournamentStatus status = controller->TournamentInfo.TournamentStatus;
        if (status == TournamentStatus::Playing) time->SetText(text);
        else if (status == TournamentStatus::None) time->SetText(kLockSprite + TrimLockLine(text));
    });
    UpdateButtonAppearance();
}

void TournamentButton::OnDisable() {
    statusToken_.Reset();
    countdownToken_.Reset();
}

void TournamentButton::UpdateButtonAppearance() {
    auto controller = TournamentController::instance();
    const TournamentStatus status = controller ? controller->TournamentInfo.TournamentStatus : TournamentStatus::DontShow;
    if (Engine::GameObject* badge = redCircle.Get()) badge->SetActive(false);
    Engine::Text* rank = rankText.Get();
    Engine::Text* result = resultText.Get();
    Engine::Text* time = timeText.Get();
    if (rank) rank->gameObject()->SetActive(false);
    if (result) result->gameObject()->SetActive(false);
    if (time) time->SetText("");
    // Out of sight (and of taps) while there is no tournament to show.
    const float scale = status == TournamentStatus::DontShow ? 0.0f : 1.0f;
    transform()->localScale = {scale, scale, 1};
    switch (status) {
        case TournamentStatus::None:
            if (time && controller) time->SetText(kLockSprite + TrimLockLine(controller->GetRemainingTime()));
            break;
        case TournamentStatus::Played:
        case TournamentStatus::Tallying:
            if (Engine::GameObject* badge = redCircle.Get()) badge->SetActive(true);
            if (result) {
                result->gameObject()->SetActive(true);
                result->SetText(Texts::Localized(status == TournamentStatus::Played ? "tournament_button_result" : "tournament_button_tallying"));
            }
            break;
        case TournamentStatus::Playing:
            if (rank && controller) {
                rank->gameObject()->SetActive(true);
                rank->SetText(std::to_string(controller->TournamentInfo.Details.Rank));
            }
            if (time && controller) time->SetText(controller->GetRemainingTime());
            break;
        case TournamentStatus::New:
            if (Engine::GameObject* badge = redCircle.Get()) badge->SetActive(true);
            if (result) {
                result->gameObject()->SetActive(true);
                result->SetText(Texts::Localized("new"));
            }
            break;
        case TournamentStatus::Locked: {
            const int level = Lexora::FirebaseRemoteConfigController::tournament_event_start_level().Value() + 1;
            if (time) time->SetText(std::string(kLockSprite) + Texts::Localized("level") + " " + std::to_string(level));
            break;
        }
        default: break;
    }
}

void TournamentButton::OnClickButton() {
    auto controller = TournamentController::instance();
    const TournamentStatus status = controller ? controller->TournamentInfo.TournamentStatus : TournamentStatus::DontShow;
    switch (TapFor(status)) {
        case TapAction::TournamentScreen:
            if (auto screens = LayoutScreenManager::instance())
                Engine::Tasks::Forget(screens->OpenScreen(controller->GetActiveTournamentScreen()));
            break;
        case TapAction::StartPopup:
            if (auto popups = PopupScreenManager::instance()) Engine::Tasks::Forget(popups->OpenPopup(Manager::MenuType::TournamentStartPopUp));
            break;
        case TapAction::TallyingNotice:
            if (Engine::Text* result = resultText.Get()) result->SetText(Texts::Localized("tournament_tallying_warning"));
            break;
        default:
            Engine::Log::Info(std::string("Nothing to do status:") + ToString(status));
            break;
    }
}

void AddTournamentButton(Engine::GameObject* homeRoot) {
    Engine::GameObject* object = Home::Anchored("TournamentButton", homeRoot, {0, 0.5f}, {0, 0.5f}, {170, 170}, {135, 0});
    // Its time line hangs 37 units under the button.
    Home::SideColumn::Add(Home::ColumnSide::Left, GameConstants::SideColumnLeftTournament, Home::RectOf(object),
                          Home::SideColumn::WithLabelBelow(Home::RectOf(object), 37));
    auto* face = object->AddComponent<Engine::Image>();
    face->sprite = Home::Art::Round;
    face->color = Home::Palette::Panel;
    auto* button = object->AddComponent<Engine::Button>();
    Engine::GameObject* icon = Home::Anchored("Icon", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {110, 80}, {0, 14});
    auto* crown = icon->AddComponent<Engine::Image>();
    crown->sprite = Home::Art::Crown;
    crown->color = Home::Palette::Title;
    crown->raycastTarget = false;
    Engine::GameObject* badge = Home::Anchored("RedCircle", object, {1, 1}, {1, 1}, {56, 56}, {-16, -16});
    auto* badgeImage = badge->AddComponent<Engine::Image>();
    badgeImage->sprite = Home::Art::Round;
    badgeImage->color = Home::Palette::Badge;
    badgeImage->raycastTarget = false;
    Home::AddLabel(Home::Stretched("Text", badge, {0, 0}, {0, 0}), "!", 40, Home::Palette::TextOnDark)->raycastTarget = false;
    Engine::Text* rank = Home::AddLabel(Home::Anchored("Rank", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 60}, {0, 10}), "", 44,
                                        Home::Palette::TextOnLight);
    rank->raycastTarget = false;
    Engine::GameObject* line = Home::Anchored("TimeBack", object, {0.5f, 0}, {0.5f, 0}, {230, 54}, {0, -10});
    auto* lineImage = line->AddComponent<Engine::Image>();
    lineImage->sprite = Home::Art::Pill;
    lineImage->color = Home::Palette::SecondaryButton;
    lineImage->raycastTarget = false;
    Engine::Text* time = Home::AddLabel(Home::Stretched("Time", line, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
    time->raycastTarget = false;
    Engine::Text* result = Home::AddLabel(Home::Stretched("Result", line, {0, 0}, {0, 0}), "", 30, Home::Palette::TextOnDark);
    result->raycastTarget = false;
    object->SetActive(false);
    auto* tournament = object->AddComponent<TournamentButton>();
    tournament->mainScreenButton = button;
    tournament->redCircle = badge;
    tournament->timeText = time;
    tournament->resultText = result;
    tournament->rankText = rank;
    object->SetActive(true);
}

}  // namespace Tournament
