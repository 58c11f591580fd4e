/*
 * Lays crown-point milestones out on a horizontal strip, moves a marker along it and scrolls the
 * strip under the view. The static functions turn a point total into a strip position and find the
 * milestones around it; the other methods place things with their results. Init has to run first:
 * it loads points_, which the later steps read, and leaves the strip transparent at the first
 * milestone. Show then fades it in and glides to the milestone reached, while
 * AnimateGrantedCrownPoint replays a prize that the controller's total already contains.
 */
#include "game/screens/tournament/CrownScroller.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/competition/CrownSpriteHolder.h"
#include "game/competition/TournamentController.h"
#include "game/screens/home/HomeArt.h"

#include <algorithm>

namespace Tournament {
namespace {

int Total() {
    auto controller = TournamentController::instance();
    return controller ? controller->CrownPoint : 0;
}

}  // namespace

// Three straight pieces that meet at 20 (400) and at 500 (5200), so the strip has no jump. A step
// of DotValues is 100 units wide in all three: 5 points, 10 points or 25 points. A total of 30
// lands at (3000 - 2000) / 10 + 400 = 500.
int CrownScroller::CalculatePointPosition(int p) {
    if (p <= 20) return p * 100 / 5;
    if (p <= 500) return (p * 100 - 2000) / 10 + 400;
    return (p * 100 - 50000) / 25 + 5200;
}

// The content moves left by the point's own distance: 30 points sit at 500, so the content goes to
// 3200 - 500 = 2700.
int CrownScroller::CalculateScrollPosition(int p) { return kCentre - CalculatePointPosition(p); }

// Keeps the last milestone not above p, so the list has to ascend. Below the first milestone, or
// with an empty list, the result is 0.
int CrownScroller::CalculateCurrentCrownPoint(int p, const std::vector<int>& points) {
    int reached = 0;
    for (int milestone : points)
        if (milestone <= p) reached = milestone;
    return reached;
}

// At or past the top the result stays at the top milestone, so it can equal p or lie below it.
// Callers have to allow for that, as SetMarker and AnimateGrantedCrownPoint do.
int CrownScroller::CalculateNextPoint(int p, const std::vector<int>& points) {
    if (points.empty()) return 0;
    if (p >= points.back()) return points.back();
    for (int milestone : points)
        if (milestone > p) return milestone;
    return points.back();
}

std::vector<int> CrownScroller::DotValues(int top) {
    std::vector<int> values;
    // The step depends on the value just stored, giving 0, 5, 10, 15, 20, 30 and so on to 500,
    // then 525. A top the steps don't land on gets no dot.
    for (int v = 0; v <= top; v += v < 20 ? 5 : v < 500 ? 10 : 25) values.push_back(v);
    return values;
}

void CrownScroller::SetMarker(int point) {
    if (Engine::Text* text = markerText.Get()) text->SetText(std::to_string(point));
    // The content's origin is the view's centre when its position is 0: strip positions count
    // from kCentre to the left of it.
    if (Engine::RectTransform* m = marker.Get())
        m->SetAnchoredPosition({static_cast<float>(CalculatePointPosition(point) - kCentre), m->AnchoredPosition().y});
    if (Engine::Image* fill = markerFill.Get()) {
        const int next = CalculateNextPoint(point, points_);
        const int previous = CalculateCurrentCrownPoint(point, points_);
        // The share of the way from the milestone reached to the next one: with milestones 20 and
        // 50, 35 points fill 15 / 30 = 0.5. At the top, or with no milestones, both ends are
        // equal; the fill is then full and nothing is divided by zero.
        fill->fillAmount = next > previous ? static_cast<float>(point - previous) / static_cast<float>(next - previous) : 1.0f;
    }
}

void CrownScroller::LightCrowns(int total) {
    for (size_t i = 0; i < crowns.size(); ++i) {
        if (Engine::Image* image = crowns[i].Get()) {
            // crowns and points_ are matched by index; a crown with no milestone at its index
            // counts as not reached.
            const bool reached = i < points_.size() && total >= points_[i];
            // The pictures carry their colours; a milestone not reached yet is greyed.
            image->color = reached ? Engine::Color::White() : Engine::Color{0.45f, 0.45f, 0.5f, 1};
            image->transform()->localScale = {reached ? 1.0f : 0.7f, reached ? 1.0f : 0.7f, 1};
        }
    }
}

void CrownScroller::Init(const std::vector<std::string>& profileCrownSprites) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 0;
    auto controller = TournamentController::instance();
    points_ = controller ? controller->ScrollCrownPoints : CrownSpriteHolder::DefaultCrownPoints();
    Engine::RectTransform* strip = ScrollContent.Get();
    if (!strip) return;
    const int total = Total();
    if (!built_) {
        // The dots, then a crown over every milestone; built once, coloured at each opening.
        Engine::GameObject* layer =
            Home::Anchored("Strip", strip->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-static_cast<float>(kCentre), 0});
        // The layer stands kCentre to the left of the content's origin, so its children use strip
        // positions directly as their x.
        built_ = layer;
        for (int v : DotValues(points_.empty() ? 0 : points_.back())) {
            const bool big = std::find(points_.begin(), points_.end(), v) != points_.end() || v == 0;
            Engine::GameObject* dot = Home::Anchored("dot", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, big ? Engine::Vector2{30, 30} : Engine::Vector2{14, 14},
                                                     {static_cast<float>(CalculatePointPosition(v)), -70});
            auto* image = dot->AddComponent<Engine::Image>();
            image->sprite = Home::Art::Round;
            image->raycastTarget = false;
        }
        for (size_t i = 0; i < points_.size(); ++i) {
            Engine::GameObject* crown = Home::Anchored("Crown", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 110},
                                                       {static_cast<float>(CalculatePointPosition(points_[i])), 50});
            auto* image = crown->AddComponent<Engine::Image>();
            image->preserveAspect = true;
            image->raycastTarget = false;
            crowns.emplace_back(image);
            Engine::Text* label = Home::AddLabel(Home::Anchored("Points", crown, {0.5f, 0}, {0.5f, 0}, {160, 40}, {0, -45}),
                                                 std::to_string(points_[i]), 30, Home::Palette::TextOnDark);
            label->raycastTarget = false;
        }
        if (Engine::RectTransform* m = marker.Get()) m->SetAsLastSibling();
        // A line through the dots, under them.
        const float length = static_cast<float>(CalculatePointPosition(points_.empty() ? 0 : points_.back()));
        Engine::GameObject* line = Home::Anchored("Line", layer, {0.5f, 0.5f}, {0.5f, 0.5f}, {length, 6}, {length / 2, -70});
        auto* lineImage = line->AddComponent<Engine::Image>();
        lineImage->color = {1, 1, 1, 0.45f};
        lineImage->raycastTarget = false;
        // Earlier siblings are drawn first, so the line, though made last, ends up behind the dots
        // and crowns.
        line->transform()->SetAsFirstSibling();
    }
    // The season may have changed since the strip was built: its pictures at every opening.
    for (size_t i = 0; i < crowns.size(); ++i)
        if (Engine::Image* image = crowns[i].Get()) image->sprite = i < profileCrownSprites.size() ? profileCrownSprites[i] : Home::Art::Crown;
    LightCrowns(total);
    SetMarker(total);
    // The glide in Show starts from here, and a total below the first milestone leaves the strip
    // here.
    strip->SetAnchoredPosition({static_cast<float>(CalculateScrollPosition(points_.empty() ? 0 : points_.front())),
                                strip->AnchoredPosition().y});
}

Engine::Routine CrownScroller::Show() {
    newCrownGranted = false;
    co_await Engine::WaitForEndOfFrame{};
    Engine::RectTransform* strip = ScrollContent.Get();
    const int total = Total();
    co_await Engine::WaitForSeconds{0.1f};
    if (Engine::CanvasGroup* group = canvasGroup.Get()) Engine::TweenFade(group, 1, 0.35f).SetLink(gameObject());
    co_await Engine::WaitForSeconds{0.35f};
    if (strip && !points_.empty() && total >= points_.front()) {
        // The glide is not awaited: the routine ends while the strip is still moving.
        Engine::TweenAnchorPosX(strip, static_cast<float>(CalculateScrollPosition(CalculateCurrentCrownPoint(total, points_))), 2.0f)
            .SetEase(Engine::Ease::InOutSine)
            .SetLink(gameObject());
    }
}

Engine::Routine CrownScroller::AnimateGrantedCrownPoint(int pointToAdd) {
    const int total = Total();
    // The total already holds the prize, so the count begins below it: 55 after a prize of 10
    // starts at 45. A negative prize is taken as 0.
    const int start = std::max(0, total - std::max(pointToAdd, 0));
    const int next = CalculateNextPoint(start, points_);
    // With milestones 50 and 100, going from 45 to 55 passes 50 and grants a crown. next > start
    // fails when the count begins at the top milestone or beyond, where no crown is left.
    newCrownGranted = pointToAdd > 0 && next > start && total >= next;
    Engine::RectTransform* strip = ScrollContent.Get();
    if (strip && pointToAdd > 0)
        Engine::TweenAnchorPosX(strip, static_cast<float>(CalculateScrollPosition(total)), kAnimationTime).SetLink(gameObject());
    Engine::Ref<CrownScroller> self(this);
    // SetMarker runs for the values on the way, so the marker, its number and its fill move
    // together. The scroller is looked up through a reference at each step because it may be gone
    // by then.
    Engine::Tween::To([start] { return start; },
                      [self](int value) {
                          if (CrownScroller* s = self.Get()) s->SetMarker(value);
                      },
                      total, kAnimationTime)
        .SetLink(gameObject());
    co_await Engine::WaitForSeconds{kAnimationTime};
    // Lands on the exact total whatever value the tween last delivered. The crowns are lit here,
    // once the marker has arrived.
    SetMarker(total);
    LightCrowns(total);
    if (Engine::RectTransform* m = marker.Get())
        Engine::TweenScale(m, 1.1f, 0.25f).SetLoops(2, Engine::LoopType::Yoyo).SetLink(gameObject());
    co_await Engine::WaitForSeconds{1.0f};
}

}  // namespace Tournament
