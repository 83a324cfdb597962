// cIP2_2DScrollZoneInterface: what a scroll zone offers the scene's pointer routing and the 2D
// input system's wheel: a scroll by a pointer movement or by an amount, and a drag begun,
// continued and ended on it. The scroll zones derive from it beside the item base.
#pragma once

struct XPointerDevice;

class cIP2_2DScrollZoneInterface
{
public:
    virtual ~cIP2_2DScrollZoneInterface() = default;
    // Scrolls by the pointer's movement (pointer given) or by the amounts (null).
    virtual void DragScroll(const XPointerDevice* pointer, float amountX, float amountY) = 0;
    // The pointer was pressed on the zone.
    virtual bool BeginDrag(const XPointerDevice* pointer) = 0;
    // The pointer moved while pressed: true when the move is consumed without scrolling.
    virtual bool ContinueDrag(const XPointerDevice* pointer) = 0;
    // The pointer was released: true when a drag took place and the release reaches no item.
    virtual bool EndDrag(const XPointerDevice* pointer) = 0;
    // True while a drag is under way.
    virtual bool IsDragging() const = 0;
};
