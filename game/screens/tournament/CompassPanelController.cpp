/*
 * Fills the compass tab from the tournament controller's current data and the game clock, then
 * animates it in and out. Show runs Init first, which resets the whole panel to its starting pose
 * and works out each season's status; the animation then branches on that stored status. The
 * next-tournament area has two sources: Init decides what is visible, while countdown events
 * received between OnEnable and OnDisable only rewrite the timer's text. The controller may be
 * absent, in which case the seasons are still laid out but neither crown totals nor a countdown
 * are read.
 */
#include "game/screens/tournament/CompassPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/tournament/TournamentTexts.h"

namespace Tournament {
namespace {

// Indexed by the integer value of a panel's season, so the order must match the TournamentSeason
// enum.
constexpr const char* kNameKeys[] = {"winter", "spring", "summer", "fall"};

// Month is 1 to 12 and is not checked. February gets 29 days in 2024 and 2000, but 28 in 2100,
// which divides by 100 and not by 400.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// Both bounds are built in the year and time kind of now, so a season must lie within one calendar
// year and the comparisons stay in one time base. On 15 May, months 1 to 3 ended on 31 March and
// give Past, 4 to 6 give Current, and 7 to 9 give Future.
TournamentSeasonStatus CompassPanelController::StatusAt(Engine::DateTime now, int startMonth, int endMonth,
                                                        TournamentSeasonStatus previous) {
    const int year = now.Year();
    const Engine::DateTime start(year, startMonth, 1, 0, 0, 0, 0, now.Kind());
    const Engine::DateTime end(year, endMonth, DaysIn(year, endMonth), 23, 59, 59, 0, now.Kind());
    if (now < start) return TournamentSeasonStatus::Future;
    if (now < end) return TournamentSeasonStatus::Current;
    if (now > end) return TournamentSeasonStatus::Past;
    return previous;
}

std::string CompassPanelController::CountdownLine(const std::string& remainingTime) {
    const std::string marker = TournamentController::kLongFormat;
    // The marker is cut only from a text that starts with it and is longer than 14 characters; any
    // other text follows the lock sprite unchanged.
    if (remainingTime.rfind(marker, 0) == 0 && remainingTime.size() > 14) return kLockSprite + remainingTime.substr(marker.size());
    return kLockSprite + remainingTime;
}

void CompassPanelController::OnEnable() {
    // The callback captures this, so its token is kept in a member and released when the panel is
    // disabled.
    countdownToken_ = TournamentController::CountdownUpdate().Subscribe([this](const std::string& text) { UpdateCountdownText(text); });
}

void CompassPanelController::OnDisable() { countdownToken_.Reset(); }

void CompassPanelController::UpdateCountdownText(const std::string& remainingTime) {
    auto controller = TournamentController::instance();
    // Countdown events can arrive in any tournament state, but the text is touched only while the
    // status is None.
    if (!controller || controller->TournamentInfo.TournamentStatus != TournamentStatus::None) return;
    if (Engine::Text* text = timeText.Get()) text->SetText(CountdownLine(remainingTime));
}

void CompassPanelController::InitNextTournamentText() {
    auto controller = TournamentController::instance();
    // Both parts are hidden first, so a missing controller or a status other than Played and None
    // leaves the area empty.
    if (Engine::GameObject* timer = timerContainer.Get()) timer->SetActive(false);
    if (Engine::Text* info = infoText.Get()) info->gameObject()->SetActive(false);
    if (!controller) return;
    const TournamentStatus status = controller->TournamentInfo.TournamentStatus;
    if (status == TournamentStatus::Played) {
        if (Engine::Text* info = infoText.Get()) info->gameObject()->SetActive(true);
    } else if (status == TournamentStatus::None) {
        // The timer shows only when the next start is known and still ahead.
        if (controller->NextTournamentDate != Engine::DateTime::MinValue() &&
            controller->NextTournamentDate != Engine::DateTime::MaxValue() &&
            controller->NextTournamentUtc > NtpDateTime::GameUtcNow()) {
            if (Engine::GameObject* timer = timerContainer.Get()) timer->SetActive(true);
            // Filled at once so the timer doesn't show old text until the next countdown event.
            if (Engine::Text* text = timeText.Get()) text->SetText(CountdownLine(controller->GetRemainingTime()));
        }
        // While the status is None the info text shows with or without the timer.
        if (Engine::Text* info = infoText.Get()) info->gameObject()->SetActive(true);
    }
}

void CompassPanelController::Init() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
        group->alpha = 0;
    }
    if (Engine::RectTransform* compass = compassImage.Get()) compass->localScale = {0.75f, 0.75f, 1};
    auto controller = TournamentController::instance();
    // Local time is used, so a season changes at the player's own midnight.
    const Engine::DateTime now = NtpDateTime::GameUtcNow().ToLocalTime();
    for (TournamentSeasonPanel& panel : seasons) {
        panel.status = StatusAt(now, panel.startMonth, panel.endMonth, panel.status);
        const int s = static_cast<int>(panel.season);
        if (Engine::Text* name = panel.seasonText.Get()) name->SetText(Texts::Localized(kNameKeys[s]));
        if (Engine::Text* soon = panel.comingSoonText.Get()) {
            soon->SetText(Texts::Localized("upcoming"));
            soon->gameObject()->SetActive(panel.status == TournamentSeasonStatus::Future);
        }
        // Stays -1 for an upcoming season or without a controller; whether the crown shows then
        // depends on the sprite lookup returning a picture.
        int crownIndex = -1;
        if (controller && panel.status != TournamentSeasonStatus::Future) {
            // The current season is rated by CrownPoint, a past one by its own entry in
            // CrownPoints.
            const int total = panel.status == TournamentSeasonStatus::Current ? controller->CrownPoint
                                                                              : controller->CrownPoints[static_cast<size_t>(s)];
            crownIndex = CrownSpriteHolder::CalculateCrownIndex(total, controller->ScrollCrownPoints);
        }
        if (Engine::Image* crown = panel.crownImage.Get()) {
            const std::optional<std::string> picture = CrownSpriteHolder::GetScrollCrownSpriteByCrownPoint(panel.season, crownIndex);
            if (picture) crown->sprite = *picture;
            crown->gameObject()->SetActive(picture.has_value());
            // Crowns start at zero size for Show to scale up. Show skips upcoming seasons, so
            // their crowns stay invisible even if a picture was set.
            crown->transform()->localScale = {0, 0, 1};
        }
        if (Engine::Image* frame = panel.frame.Get())
            frame->color = panel.status == TournamentSeasonStatus::Current ? Home::Palette::Title
                           : panel.status == TournamentSeasonStatus::Past ? Home::Palette::Row
                                                                          : Home::Palette::Muted;
        if (Engine::RectTransform* needle = panel.needle.Get()) {
            needle->gameObject()->SetActive(panel.status == TournamentSeasonStatus::Current);
            // Starting angle for the turn to 720 in Show, which ends at the same heading as 0.
            needle->localRotationZ = 120;
        }
    }
    InitNextTournamentText();
}

Engine::Routine CompassPanelController::Show() {
    Init();
    if (Engine::RectTransform* compass = compassImage.Get())
        Engine::TweenScale(compass, 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenFade(group, 1, 0.35f).SetLink(gameObject());
        // Input is accepted from the start of the fade, not from its end.
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Matches the length of the fade and the compass scaling, so the seasons animate only once the
    // panel is fully in.
    co_await Engine::WaitForSeconds{0.35f};
    // Panels play in array order, and the waits for the current season hold back those after it.
    // With the second panel current, the first crown and the needle start together at 0.35 s, the
    // second crown at 2.1 s, and the routine ends at 2.45 s.
    for (TournamentSeasonPanel& panel : seasons) {
        Engine::Image* crown = panel.crownImage.Get();
        if (panel.status == TournamentSeasonStatus::Current) {
            if (Engine::RectTransform* needle = panel.needle.Get())
                Engine::TweenLocalRotate(needle, 720, 0.75f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
            // Covers the 0.75 s needle turn and a further second of rest before the crown appears.
            co_await Engine::WaitForSeconds{1.75f};
            if (crown) Engine::TweenScale(crown->transform(), 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
            co_await Engine::WaitForSeconds{0.35f};
        } else if (crown && panel.status == TournamentSeasonStatus::Past) {
            Engine::TweenScale(crown->transform(), 1.0f, 0.35f).SetEase(Engine::Ease::OutBack).SetLink(gameObject());
        }
    }
}

void CompassPanelController::Hide() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // Input stops before the fade so the vanishing panel can't be pressed. The object itself
        // stays active here, so countdown events keep coming until it is disabled.
        group->interactable = false;
        group->blocksRaycasts = false;
        Engine::TweenFade(group, 0, 0.35f).SetLink(gameObject());
    }
}

}  // namespace Tournament
