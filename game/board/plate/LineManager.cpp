/*
 * Draws the swipe's trail from reusable line renderers. Fixed segments move between
 * inactiveInstances and lines: AddLine takes one and puts it at the end of the chain, while
 * RemoveLine and ClearLines send segments back. The moving line is a single separate renderer that
 * is shown, repositioned and hidden but never pooled. The pool fills once, at Start or at the
 * first segment taken, whichever comes first.
 */
#include "game/board/plate/LineManager.h"

#include "engine/core/GameObject.h"
#include "engine/world2d/LineRenderer.h"
#include "game/core/data/GameConstants.h"
#include "game/puzzle/model/PuzzleMetaData.h"

#include <fmt/format.h>

using Engine::LineRenderer;
using Engine::Vector3;

namespace {
constexpr int kLineOrder = 50;

void Style(LineRenderer* line) {
    line->sortingLayerName = std::string(GameConstants::LAYER_PLATE_AND_GRID);
    line->sortingOrder = kLineOrder;
}
}  // namespace

void LineManager::Awake() {
    SingletonBehaviour::Awake();
    if (!movingLine) {
        Engine::GameObject* object = Engine::GameObject::Create("MovingLine", gameObject());
        auto* line = object->AddComponent<LineRenderer>();
        Style(line);
        movingLine = Engine::Ref<LineRenderer>(line);
        object->SetActive(false);
    }
    // Comes after the moving line exists, because the call also colours that line.
    SetLineGradient();
}

void LineManager::Start() { EnsurePool(); }

void LineManager::EnsurePool() {
    // The flag makes the fill happen once, so a swipe that draws before Start does not get a
    // second set of segments afterwards.
    if (pooled_) return;
    pooled_ = true;
    ClearLines();
    lines.clear();
    for (int i = 0; i < amountOfPoolFirst; ++i) {
        LineRenderer* segment = MakeSegment(i);
        segment->gameObject()->SetActive(false);
        inactiveInstances.push_back(segment);
    }
}

LineRenderer* LineManager::MakeSegment(int index) {
    Engine::GameObject* object = Engine::GameObject::Create(fmt::format(kSegmentNameFormat, index), gameObject());
    auto* line = object->AddComponent<LineRenderer>();
    Style(line);
    return line;
}

LineRenderer* LineManager::TakeSegment() {
    EnsurePool();
    LineRenderer* segment = nullptr;
    // The index continues the numbering: with the first 11 segments, 0 to 10, all in use, the new
    // one gets 11.
    if (inactiveInstances.empty()) {
        // Plates of more than twelve letters need more than the first segments.
        segment = MakeSegment(static_cast<int>(lines.size() + inactiveInstances.size()));
    } else {
        segment = inactiveInstances.back();
        inactiveInstances.pop_back();
    }
    segment->SetWidth(lineWidth);
    LineRenderer* moving = movingLine.Get();
    Engine::GameObject* parent = moving ? moving->gameObject()->Parent() : gameObject();
    segment->gameObject()->SetParent(parent);
    segment->gameObject()->SetActive(true);
    return segment;
}

void LineManager::ReturnSegment(LineRenderer* segment) {
    // Dropping the points matters for reuse, since TakeSegment activates a segment before AddLine
    // gives it new positions.
    segment->SetPositionCount(0);
    segment->gameObject()->SetParent(gameObject());
    segment->transform()->localScale = {1, 1, 1};
    segment->gameObject()->SetActive(false);
    // The segment is not removed from lines here; RemoveLine pops it beforehand and ClearLines
    // empties the whole list after its loop.
    inactiveInstances.push_back(segment);
}

void LineManager::AddLine(Vector3 start, Vector3 end) {
    LineRenderer* segment = TakeSegment();
    segment->SetColors(movingLineColorGradient.Evaluate(0), movingLineColorGradient.Evaluate(1));
    lines.push_back(segment);
    // The z of both letters is dropped, so the trail lies flat at z 0 whatever their depth.
    segment->SetPositions({{start.x, start.y, 0}, {end.x, end.y, 0}});
}

void LineManager::AddMovingLine(Vector3 last, Vector3 point) {
    LineRenderer* line = movingLine.Get();
    if (!line) return;
    line->SetWidth(lineWidth);
    line->gameObject()->SetActive(true);
    // Both points are replaced on each call, so calling this every frame moves the line instead of
    // lengthening it.
    line->SetPositions({{last.x, last.y, 0}, {point.x, point.y, 0}});
}

void LineManager::DeactivateMovingLine() {
    if (LineRenderer* line = movingLine.Get()) line->gameObject()->SetActive(false);
}

bool LineManager::IsMovingLineShown() const {
    const LineRenderer* line = movingLine.Get();
    return line && line->gameObject()->ActiveSelf();
}

void LineManager::RemoveLine(bool) {
    if (lines.empty()) return;
    LineRenderer* last = lines.back();
    lines.pop_back();
    ReturnSegment(last);
}

// With no segments out, this still hides the moving line.
void LineManager::ClearLines(bool) {
    for (LineRenderer* segment : lines) ReturnSegment(segment);
    lines.clear();
    DeactivateMovingLine();
}

void LineManager::UpdateLine(Vector3 point) {
    LineRenderer* line = movingLine.Get();
    // Two points are needed, otherwise the last point would also be the start and the line would
    // lose its anchor.
    if (line && line->positionCount() > 1) line->SetPosition(line->positionCount() - 1, point);
}

void LineManager::AddLine(Vector3 point) {
    LineRenderer* line = movingLine.Get();
    if (line && line->positionCount() > 0) line->SetPosition(line->positionCount() - 1, point);
}

// Both gradient keys hold the same colour, so a segment is one flat colour from end to end. The
// colour is read at the time of the call: after a level colour change this has to run again, and
// segments already placed keep their old colour.
void LineManager::SetLineGradient() {
    PuzzleMetaData* holder = PuzzleMetaData::instance().Get();
    Engine::Color color = holder ? holder->levelColor : PuzzleMetaData::kStartLevelColor;
    movingLineColorGradient.SetKeys({{color, 0}, {color, 1}}, {{1, 0}, {1, 1}});
    if (LineRenderer* line = movingLine.Get()) line->SetColors(color, color);
}
