#pragma once
// The trail of a swipe: one fixed segment between each pair of chosen letters, taken from a
// pool of segments, and one moving line from the last chosen letter to the finger. Every line
// of a level takes the level colour.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/world2d/Gradient.h"
#include "game/core/startup/SingletonBehaviour.h"

#include <vector>

class LineManager : public SingletonBehaviour<LineManager> {
public:
    static constexpr const char* kSegmentNameFormat = "line-{}";
    static constexpr int kAmountOfPoolFirst = 11;
    static constexpr float kLineWidth = 0.15f;

    Engine::Ref<Engine::LineRenderer> movingLine;
    std::vector<Engine::LineRenderer*> lines;
    std::vector<Engine::LineRenderer*> inactiveInstances;
    int amountOfPoolFirst = kAmountOfPoolFirst;
    float lineWidth = kLineWidth;
    Engine::Gradient movingLineColorGradient;

    void AddLine(Engine::Vector3 start, Engine::Vector3 end);
    void AddMovingLine(Engine::Vector3 last, Engine::Vector3 point);
    void DeactivateMovingLine();
    void RemoveLine(bool animate = false);
    void ClearLines(bool animate = false);
    void UpdateLine(Engine::Vector3 point);
    void AddLine(Engine::Vector3 point);
    void SetLineGradient();
    bool IsMovingLineShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::LineRenderer* MakeSegment(int index);
    Engine::LineRenderer* TakeSegment();
    void ReturnSegment(Engine::LineRenderer* segment);
    void EnsurePool();
    bool pooled_ = false;
};
