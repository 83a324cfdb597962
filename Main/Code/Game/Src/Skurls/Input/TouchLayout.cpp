/*
 * Converts between the reference frame, touch pixels and the real screen, answers box and id
 * questions for the touch controls, and draws one button. ComputeTouchScreenScale refreshes the
 * stored scale, and Scaled and GetTouchScreenScale only read it, so it has to run again after the
 * screen changes. The box tests all build their edges through MakeEdgeRect and so share one
 * convention, with y growing upwards. Equipment ids and gadget kinds are separate numberings,
 * although both are plain integers.
 */
#include "Skurls/Input/TouchLayout.h"

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_Texture.h"

namespace TouchLayout
{
namespace
{
// Written only by ComputeTouchScreenScale; the axes are independent, so a screen of another shape
// stretches the layout.
XVector2f s_scale = {1.0f, 1.0f};
// The 2D system the scale was read from (0: none).
uint32_t s_scaleSerial = 0;

// The gadget kinds of the jet pack, rope, parachute and the two others that chain.
constexpr uint32_t kKind_Jetpack = 5;
// These are gadget kinds, not equipment ids: 7 is the parachute here, while equipment 7 is the jet
// pack and 8 the parachute.
constexpr uint32_t kKind_Rope = 6;
constexpr uint32_t kKind_Parachute = 7;
constexpr uint32_t kKind_ChainA = 21;
constexpr uint32_t kKind_JetpackB = 22;
} // namespace

// A 2400 x 1080 screen gives (1.25, 1). Both sides must be above zero before either is used.
// Otherwise the serial decides: unchanged, the old scale stays; changed, including to 0 because
// the system is gone, it falls back to (1, 1).
XVector2f ComputeTouchScreenScale()
{
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    const uint32_t serial = ui != nullptr ? ui->GetSerial() : 0;
    const cIP2_Viewport* screen = ui != nullptr ? &ui->GetScreenSize() : nullptr;
    if (screen != nullptr && screen->width > 0.0f && screen->height > 0.0f)
        s_scale = {screen->width / kReferenceWidth, screen->height / kReferenceHeight};
    else if (serial != s_scaleSerial)
        s_scale = {1.0f, 1.0f};
    // Stored on every path, so a system that has no size yet resets the scale once and is then
    // recognised as the same one.
    s_scaleSerial = serial;
    return s_scale;
}

XVector2f GetTouchScreenScale()
{
    return s_scale;
}

XVector2f Scaled(const XVector2f& point)
{
    return {point.x * s_scale.x, point.y * s_scale.y};
}

XVector2f TouchToCentred(float pixelX, float pixelY)
{
    const RawInputTranslator* translator = RawInputTranslator::GetInstance();
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (translator == nullptr || ui == nullptr)
        return {pixelX, pixelY};
    // The conversion works in place and yields viewport pixels; taking off half the screen then
    // moves the origin to the centre. On a 1920 x 1080 screen, viewport point (1440, 810) becomes
    // (480, 270).
    translator->RenderToViewport(&pixelX, &pixelY);
    return {pixelX - ui->GetScreenSize().width / 2.0f, pixelY - ui->GetScreenSize().height / 2.0f};
}

// Top is the larger y: a 40 x 20 box centred at (100, 50) gives left 80, top 60, right 120, bottom
// 40.
EdgeRect MakeEdgeRect(const XVector2f& centre, float w, float h)
{
    return {centre.x - w / 2.0f, centre.y + h / 2.0f, centre.x + w / 2.0f, centre.y - h / 2.0f};
}

// A box of zero width or height contains no point, and a point on the edge shared by two
// neighbouring boxes is in neither.
bool IsPointInBox(const XVector2f& centre, const XVector2f& size, const XVector2f& point)
{
    const EdgeRect r = MakeEdgeRect(centre, size.x, size.y);
    return r.left < point.x && point.x < r.right && r.bottom < point.y && point.y < r.top;
}

bool IsPointInBoxRecord(const Box& box, const XVector2f& point)
{
    return IsPointInBox({box.x, box.y}, {box.w, box.h}, point);
}

// Boxes that only touch do not overlap: two 10 x 10 boxes with centres 10 apart on one axis are
// clear of each other, while 9 apart they overlap.
bool DoBoxesOverlap(const XVector2f& centreA, const XVector2f& sizeA, const XVector2f& centreB,
                    const XVector2f& sizeB)
{
    const EdgeRect a = MakeEdgeRect(centreA, sizeA.x, sizeA.y);
    const EdgeRect b = MakeEdgeRect(centreB, sizeB.x, sizeB.y);
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool CanUseVehicleButton(BaseEntity* entity)
{
    // The cast also turns a null entity into null, so callers may pass one.
    Skurl* creature = dynamic_cast<Skurl*>(entity);
    if (creature == nullptr)
        return false;
    const Skurl::Block& block = creature->GetSkurlBlock();
    if (creature->IsInVehicle() || block.pendingState == kSkurlState_InVehicle)
        return true;
    VehicleMan* vehicles = VehicleMan::Get();
    // The sign is tested before the cast below, which would turn -1 into a huge index.
    if (vehicles == nullptr || block.enterableVehicle < 0)
        return false;
    // Free to enter: nobody rides it yet.
    const BaseVehicle* vehicle = vehicles->GetVehicle(static_cast<uint32_t>(block.enterableVehicle));
    return vehicle != nullptr && !vehicle->HasOccupant();
}

// The kind is checked first, so the gadget is asked about the equipment only when its kind can
// chain at all.
bool CanChainFromCurrentGadget(int32_t equip)
{
    const GadgetMan* gadgets = GadgetMan::Get();
    if (gadgets == nullptr || equip < 0 || !IsValidEquip(static_cast<uint32_t>(equip)))
        return false;
    return IsChainingGadgetKind(gadgets->GetCurrentGadgetKind()) && gadgets->CanCurrentGadgetChainTo(equip);
}

// Takes equipment ids; an id not listed, negative ones included, is simply not in the set.
bool IsDelayEquip(int32_t equip)
{
    switch (equip)
    {
    case 1:  // Grenade
    case 2:  // ClusterBomb
    case 3:  // BananaBomb
    case 33: // UnwantedPresent
    case 35: // W1Rocket
    case 38: // GasGrenade
        return true;
    default:
        return false;
    }
}

bool IsToggleEquip(int32_t equip)
{
    switch (equip)
    {
    case 13: // Electromagnet
    case 20: // AirStrike
    case 28: // SkurlSelect
    case 31: // CarpetBomb
    case 34: // OMGStrike
        return true;
    default:
        return false;
    }
}

bool IsGirderEquip(int32_t equip)
{
    return equip == 14;
}

bool IsFireOnReleaseEquip(int32_t equip)
{
    return equip == 7 || equip == 8; // Jetpack, Parachute
}

bool IsJetpackGadgetKind(uint32_t kind)
{
    return kind == kKind_Jetpack || kind == kKind_JetpackB;
}

bool IsRopeGadgetKind(uint32_t kind)
{
    return kind == kKind_Rope;
}

bool IsParachuteGadgetKind(uint32_t kind)
{
    return kind == kKind_Parachute;
}

// Accepts kinds 5, 6, 7, 21 and 22. CanChainFromCurrentGadget depends on this set, so a new kind
// that may chain has to be added here too.
bool IsChainingGadgetKind(uint32_t kind)
{
    return IsJetpackGadgetKind(kind) || kind == kKind_Rope || kind == kKind_Parachute || kind == kKind_ChainA;
}

bool IsDrivenVehicleType(uint32_t type)
{
    return type == 1 || type == 3 || type == 8; // Tank, Mech, DrillBoat
}

XPrimitive* DrawTouchQuad(const XVector2f& centre, const XVector2f& size, cRM_Resource* texture,
                          const float rgba[4], float drawScale)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    // -1 stands for no HUD and is rejected below, before the layer is cast to unsigned.
    const int32_t layer = SkurlHUDMan::GetInstance() != nullptr ? SkurlHUDMan::GetNamePlateLayer() : -1;
    if (primitives == nullptr || layer < 0)
        return nullptr;
    XPrimitive* quad = primitives->NewPrimitive(static_cast<uint32_t>(layer), 0);
    if (quad == nullptr)
        return nullptr;
    quad->type = kPrimitive_Quad;
    // The corner sits half a size up-left of the origin, so the matrix scales about the centre
    // before it moves the quad there.
    XMatrix4::SetIdentity(quad->matrix);
    XMatrix4::PostScale(quad->matrix, drawScale, drawScale, drawScale);
    XMatrix4::PostTranslate(quad->matrix, centre.x, centre.y, 0.0f);
    // With size 100 x 100, centre (200, 50) and draw scale 0.8, the corner (-50, 50) scales to
    // (-40, 40) and lands at (160, 90).
    quad->x = -size.x / 2.0f;
    quad->y = size.y / 2.0f;
    quad->width = size.x;
    quad->height = size.y;
    // A null resource, or one that is not a texture, fails the cast and leaves the quad
    // untextured.
    if (auto* image = dynamic_cast<cRM_Texture*>(texture))
        cRM_ApplyTextureToQuad(*image, quad);
    for (XPrimitiveColour& colour : quad->colours)
        colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    quad->flags = kPrimitiveFlag_Matrix;
    quad->key = kQuadSortPriority;
    return quad;
}
} // namespace TouchLayout
