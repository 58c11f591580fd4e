#pragma once
// Anything that tells layout groups how big it would like to be. Sizes below zero mean "no
// opinion". When several components of one object answer, the one with the highest priority
// wins for each value (a LayoutElement's fields outrank a picture's or a label's own size).

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes are read, horizontal first, so an element can measure itself.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Something that places or sizes rect transforms (layout groups, content size fitters); the
// rebuilder sets widths before heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that places and sizes its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// A controller that sizes its own rectangle (content size fitters); it runs before the
// groups on the same object.
class ILayoutSelfController : public ILayoutController {};

}  // namespace Engine
