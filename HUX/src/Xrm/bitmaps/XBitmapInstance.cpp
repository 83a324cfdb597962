/*
 * Ties each placed bitmap to one entry, at the same slot index, in the parallel arrays of a sprite
 * set shared by its scene layer. Initialise finds the layer, gets its shape and slot table from
 * the descriptor, takes a slot and fills the entry; the Apply methods and SetVisible then rewrite
 * it, and Shutdown disables the sprite and frees the slot. Writers also raise m_spritesChanged on
 * the set. Without a sprite set the setters return S_OK and write nothing, so a call after
 * Shutdown has no effect.
 */
#include "Xrm/bitmaps/XBitmapInstance.h"

#include <atomic>

#include "XMath/XMathFunctions.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XShape.h"
#include "XS/sprites/XSpriteSet.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/instances/XrmOwnNodes.h"

namespace
{
// Relaxed order is enough for its updates: the count guards no other data.
std::atomic<uint32_t> g_records{0};

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr XColor4ub kWhite = {255, 255, 255, 255};

// The entry of a per-sprite array at the slot, made private first; null past its end.
template <class E> E* SlotOf(HuxArrayRef<HuxArray>& field, uint32_t slot)
{
    // An optional array that is not in use has a count of 0, so every slot gives null there and
    // the caller skips its write. The test comes first so that XrmWritableArray is reached only
    // for an array that holds the slot.
    if (slot >= field.GetCount())
        return nullptr;
    E* elements = XrmWritableArray<E>(field);
    return elements != nullptr ? &elements[slot] : nullptr;
}
} // namespace

XBitmapInstance::XBitmapInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
}

XBitmapInstance::~XBitmapInstance()
{
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XBitmapInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

XBitmapDescriptor* XBitmapInstance::GetBitmapDescriptor() const
{
    IXBaseResourceDescriptor* descriptor = m_descriptor;
    // The static_cast below relies on this class test. Another kind of descriptor gives null,
    // which Initialise turns into E_FAIL.
    if (descriptor == nullptr || !XSIsKindOf(descriptor->GetClass(), XBitmapDescriptor::GetStaticClass()))
        return nullptr;
    return static_cast<XBitmapDescriptor*>(descriptor);
}

XSpriteSet* XBitmapInstance::GetSpriteSet() const
{
    return m_spriteShape != nullptr ? XSCast<XSpriteSet>(m_spriteShape->m_geometry.Get()) : nullptr;
}

uint8_t XBitmapInstance::GetSectionId()
{
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

// ---- life cycle -------------------------------------------------------------------------------

HRESULT XBitmapInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneLayer,
                                    uint32_t sceneFlag)
{
    XResourceInstance::Initialise(descriptor, sceneLayer, sceneFlag);
    m_descriptor = descriptor;
    m_spriteShape.Reset();

    // The whole text names one layer.
    SceneScript* script = GetSceneScript();
    m_sceneLayerIndex = script != nullptr && sceneLayer != nullptr ? script->GetLayerIndex(sceneLayer) : -1;
    XBitmapDescriptor* bitmap = GetBitmapDescriptor();
    XShape* shape = nullptr;
    XBitmapSlotTable* slots = nullptr;
    // Both failure returns come before Take, so there is no slot to give back. They put the layer
    // index back to -1, which makes Shutdown skip its slot work.
    if (m_sceneLayerIndex < 0 || bitmap == nullptr ||
        FAILED(bitmap->AcquireLayer(static_cast<uint32_t>(m_sceneLayerIndex), &shape, &slots)))
    {
        m_sceneLayerIndex = -1;
        return E_FAIL;
    }
    m_spriteShape = shape;
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
    {
        m_spriteShape.Reset();
        m_sceneLayerIndex = -1;
        return E_FAIL;
    }

    bool appended = false;
    const uint32_t slot = slots->Take(&appended);
    // With four slots, all taken, Take appends slot 4 and count becomes 5, so the arrays end
    // exactly at the new index.
    if (appended)
    {
        // One sprite per slot: the new slot's entries are appended; the two optional arrays
        // grow only when they are in use.
        const uint32_t count = slot + 1;
        XrmResizeArray<uint8_t>(sprites->m_frameNumber, count, 0);
        XrmResizeArray<XCoord3f>(sprites->m_position, count, XCoord3f{0.0f, 0.0f, 0.0f});
        XrmResizeArray<uint8_t>(sprites->m_enable, count, 0);
        XrmResizeArray<XVector2f>(sprites->m_size, count, XVector2f{0.0f, 0.0f});
        // An optional array in use must keep pace with the slots, or SlotOf would find no entry
        // for the new one.
        if (sprites->m_rotation.GetCount() != 0)
            XrmResizeArray<float>(sprites->m_rotation, count, 0.0f);
        if (sprites->m_color.GetCount() != 0)
            XrmResizeArray<XColor4ub>(sprites->m_color, count, kWhite);
    }
    else
    {
        // A reused slot: what an earlier sprite left in the optional arrays is reset.
        if (float* rotation = SlotOf<float>(sprites->m_rotation, slot))
            *rotation = 0.0f;
        if (XColor4ub* color = SlotOf<XColor4ub>(sprites->m_color, slot))
            *color = kWhite;
    }

    // The size entry holds half extents: a 64 by 33 frame gives 32 and 16.5.
    const float halfWidth = bitmap->GetFrameWidth() * 0.5f;
    const float halfHeight = bitmap->GetFrameHeight() * 0.5f;
    sprites->m_spritesChanged = 1;
    if (uint8_t* frame = SlotOf<uint8_t>(sprites->m_frameNumber, slot))
        *frame = 0;
    if (XCoord3f* position = SlotOf<XCoord3f>(sprites->m_position, slot))
        *position = {0.0f, 0.0f, 0.0f};
    if (uint8_t* enable = SlotOf<uint8_t>(sprites->m_enable, slot))
        *enable = 1;
    if (XVector2f* size = SlotOf<XVector2f>(sprites->m_size, slot))
        *size = {halfWidth, halfHeight};
    // Shutdown hides the whole set when the layer's last sprite goes, so a new sprite has to show
    // it again.
    XrmSetHidden(sprites, false);

    // The instance's own transform starts out equal to the sprite entries just written.
    m_scale = {halfWidth, halfHeight, 0.0f};
    m_position = {0.0f, 0.0f, 0.0f};
    m_rotation = {0.0f, 0.0f, 0.0f};
    SetVisibleBit(true);
    m_spriteSlot = slot;
    m_pParent = nullptr;
    return S_OK;
}

HRESULT XBitmapInstance::Shutdown()
{
    XBitmapDescriptor* bitmap = GetBitmapDescriptor();
    XBitmapSlotTable* slots = nullptr;
    if (m_sceneLayerIndex >= 0)
    {
        // The sprite is disabled while the slot still belongs to this instance; once freed, Take
        // may hand the slot to another one.
        if (XSpriteSet* sprites = GetSpriteSet())
        {
            sprites->m_spritesChanged = 1;
            if (uint8_t* enable = SlotOf<uint8_t>(sprites->m_enable, m_spriteSlot))
                *enable = 0;
        }
        // The slot belongs to the layer the shape came from; a layer made again after an
        // unload numbers its slots afresh and is left alone.
        if (bitmap != nullptr && bitmap->GetSpriteShape(m_sceneLayerIndex) == m_spriteShape.Get())
            slots = bitmap->GetSlotTable(m_sceneLayerIndex);
        if (slots != nullptr)
            slots->Free(m_spriteSlot);
    }
    // The member is emptied before the record goes back through ReleaseInstance, while the local
    // reference keeps the shape alive until its sprite set has been hidden below.
    HuxPtr<XShape> shape = std::move(m_spriteShape);
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    // This must follow ReleaseInstance, which renews the first used slot. With slots 0 and 1
    // taken, freeing 0 leaves the first used index at 0, and AnyTaken would answer false and hide
    // slot 1's sprite; after the renewal the index is 1 and the set stays shown.
    if (slots != nullptr && !slots->AnyTaken())
    {
        if (XSpriteSet* sprites = shape != nullptr ? XSCast<XSpriteSet>(shape->m_geometry.Get()) : nullptr)
            XrmSetHidden(sprites, true);
    }
    m_sceneLayerIndex = -1;
    return S_OK;
}

HRESULT XBitmapInstance::Destroy()
{
    const HRESULT hr = XResourceInstance::Destroy();
    // With no manager the record is not queued; either way the caller gets the result of the base
    // teardown.
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->QueueDestroyedInstance(this);
    return hr;
}

// ---- the sprite -------------------------------------------------------------------------------

HRESULT XBitmapInstance::ApplyPosition(const XVector3f& position)
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return S_OK;
    sprites->m_spritesChanged = 1;
    if (XCoord3f* entry = SlotOf<XCoord3f>(sprites->m_position, m_spriteSlot))
        *entry = {position.x, position.y, position.z};
    return S_OK;
}

// The array's first fill takes its length from m_position, which has one entry per slot, so the
// other sprites get an angle of 0 and stay unturned.
HRESULT XBitmapInstance::ApplyRotation(const XVector3f& rotation)
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return S_OK;
    sprites->m_spritesChanged = 1;
    // An empty rotation array means no sprite is turned: it is filled before the first turn.
    if (sprites->m_rotation.GetCount() == 0)
        XrmResizeArray<float>(sprites->m_rotation, sprites->m_position.GetCount(), 0.0f);
    if (float* entry = SlotOf<float>(sprites->m_rotation, m_spriteSlot))
        *entry = rotation.z;
    return S_OK;
}

HRESULT XBitmapInstance::ApplyScale(const XVector3f& scale)
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return S_OK;
    sprites->m_spritesChanged = 1;
    if (XVector2f* entry = SlotOf<XVector2f>(sprites->m_size, m_spriteSlot))
        *entry = {scale.x, scale.y};
    return S_OK;
}

// The argument is not read: the entry follows GetVisibility(), so the instance's visible bit must
// already hold the new state when this runs.
HRESULT XBitmapInstance::SetVisible(bool)
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return S_OK;
    sprites->m_spritesChanged = 1;
    if (uint8_t* entry = SlotOf<uint8_t>(sprites->m_enable, m_spriteSlot))
        *entry = GetVisibility() != 0 ? 1 : 0;
    return S_OK;
}

HRESULT XBitmapInstance::ApplyWorldMatrix(const XMatrix43f& world)
{
    const float x = world.m[0][0];
    const float y = world.m[0][1];
    // An x axis with no 2-D part has no angle. The sprite shrinks to nothing, and its rotation and
    // position entries keep their earlier values.
    if (x == 0.0f && y == 0.0f)
        return ApplyScale({0.0f, 0.0f, 0.0f});

    // Atan covers only the right half plane, so pi is added when x is negative: x = -1, y = 1
    // gives -pi/4 + pi = 3pi/4. A zero x is handled apart to avoid the division.
    float angle = 0.0f;
    if (x == 0.0f)
        angle = y > 0.0f ? kHalfPi : -kHalfPi;
    else
        angle = XMath::Atan(y / x) + (x < 0.0f ? kPi : 0.0f);
    // The sprite angle runs opposite to the matrix angle, hence the minus: an x axis of (0, 1)
    // stores -pi/2.
    HRESULT hr = ApplyRotation({0.0f, 0.0f, -angle});
    if (FAILED(hr))
        return hr;
    hr = ApplyPosition({world.m[3][0], world.m[3][1], world.m[3][2]});
    if (FAILED(hr))
        return hr;

    const float* r0 = world.m[0];
    const float* r1 = world.m[1];
    const float sx = XMath::Sqrt(r0[0] * r0[0] + r0[1] * r0[1] + r0[2] * r0[2]);
    // Lengths lose the sign, so mirroring is read from the 2-D determinant: rows (2, 0, 0) and (0,
    // -3, 0) give -6, and the size becomes 2 by -3. A determinant of 0 also negates sy.
    float sy = XMath::Sqrt(r1[0] * r1[0] + r1[1] * r1[1] + r1[2] * r1[2]);
    // A mirrored matrix turns its y axis the other way round from its x axis.
    if (!(x * r1[1] - r1[0] * y > 0.0f))
        sy = -sy;
    return ApplyScale({sx, sy, 0.0f});
}
