// TouchLayout: the small helpers every touch scheme shares: the 1920 x 1080 centred reference
// frame touch layouts are written in and the process-wide screen scale that maps it onto the
// real screen, box and edge-rectangle hit tests, the equipment, gadget-kind and vehicle-type sets
// that decide which buttons and pictures appear, and the drawing of one button as a HUD quad.
// Free functions; the only state is the stored scale.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class BaseEntity;
class cRM_Resource;
struct XPrimitive;

namespace TouchLayout
{
constexpr float kReferenceWidth = 1920.0f;
constexpr float kReferenceHeight = 1080.0f;
constexpr int32_t kQuadSortPriority = 500;

struct EdgeRect
{
    float left;
    float top;
    float right;
    float bottom;
};
// A centre and a size.
struct Box
{
    float x;
    float y;
    float w;
    float h;
};

// (screen width / 1920, screen height / 1080) of the 2D system, stored and returned. A screen of
// no size keeps the value its own system gave; a 2D system that never had a size gives (1, 1):
// a layout must not take the size of a screen that is gone.
XVector2f ComputeTouchScreenScale();
// The stored scale ((1, 1) until first computed).
XVector2f GetTouchScreenScale();
// A reference-frame point on the real screen.
XVector2f Scaled(const XVector2f& point);

// A touch's render-pixel position in the centred frame of the 2D system's screen (through the
// translator's viewport conversion); unchanged without a translator.
XVector2f TouchToCentred(float pixelX, float pixelY);

EdgeRect MakeEdgeRect(const XVector2f& centre, float w, float h);
// Strict on every edge: a point on an edge is outside.
bool IsPointInBox(const XVector2f& centre, const XVector2f& size, const XVector2f& point);
bool IsPointInBoxRecord(const Box& box, const XVector2f& point);
// The open boxes overlap on both axes.
bool DoBoxesOverlap(const XVector2f& centreA, const XVector2f& sizeA, const XVector2f& centreB,
                    const XVector2f& sizeB);

// In a vehicle (or entering one), or at one it may enter now that is free.
bool CanUseVehicleButton(BaseEntity* creature);
// The current gadget is a chaining one and may chain to that valid equipment.
bool CanChainFromCurrentGadget(int32_t equip);

bool IsDelayEquip(int32_t equip);
bool IsToggleEquip(int32_t equip);
bool IsGirderEquip(int32_t equip);
bool IsFireOnReleaseEquip(int32_t equip);
bool IsJetpackGadgetKind(uint32_t kind);
bool IsRopeGadgetKind(uint32_t kind);
bool IsParachuteGadgetKind(uint32_t kind);
bool IsChainingGadgetKind(uint32_t kind);
bool IsDrivenVehicleType(uint32_t type);

// One button as a quad on the HUD's name-plate layer: scaled by drawScale about its centre, the
// texture's packed rectangle (none: untextured), one colour on all corners. The record, or null
// when there is no primitive system, HUD or free record.
XPrimitive* DrawTouchQuad(const XVector2f& centre, const XVector2f& size, cRM_Resource* texture,
                          const float rgba[4], float drawScale);
} // namespace TouchLayout
