/*
 * Sets up sprite-set instances, gives callers write access to their sprites and frames, and takes
 * them down again. Initialise copies the descriptor's shape and hangs it under a new root group;
 * the accessors then reach geometry and shader through m_spriteShape alone. A new instance has no
 * sprites, so SetSpriteCount comes before the per-sprite accessors are of use. Shutdown hands the
 * instance back to its descriptor and drops the shape, while Destroy queues the record at the
 * manager. Two process-wide counters follow records and initialised instances separately, because
 * pool records exist before and after their use.
 */
#include "Xrm/sprites/XSpriteSetInstance.h"

#include <atomic>

#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsTexFont.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/shaderinstances/XPsTextureReferenceSet.h"
#include "XS/sprites/XBillboardSpriteSet.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/XrmArrayFields.h"
#include "Xrm/instances/XrmOwnNodes.h"
#include "Xrm/pools/XGrmInstancePool.h"
#include "Xrm/sprites/XSpriteSetDescriptor.h"

namespace
{
// Relaxed order is enough for both counters: each is only a number to report, and no other data is
// published through it.
std::atomic<uint32_t> g_records{0};
std::atomic<uint32_t> g_initialised{0};

// An empty geometry of the source's kind: billboard and plane-aligned sets stay what they are,
// anything else becomes a plain sprite set.
XSpriteSet* NewGeometryLike(IXSerializable* source)
{
    HuxClass* kind = source != nullptr ? source->GetClass() : nullptr;
    if (kind != nullptr && XSIsKindOf(kind, XBillboardSpriteSet::GetStaticClass()))
        return XSNew<XBillboardSpriteSet>();
    if (kind != nullptr && XSIsKindOf(kind, XPlaneAlignedSpriteSet::GetStaticClass()))
        return XSNew<XPlaneAlignedSpriteSet>();
    return XSNew<XSpriteSet>();
}

// Null at any step gives null: no reference, no texture map, or a map whose texture is not an
// XImage.
XImage* ImageOf(XPsTextureReference* texture)
{
    XTextureMap* map = texture != nullptr ? texture->GetTextureMap() : nullptr;
    return map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
}
} // namespace

XSpriteSetInstance::XSpriteSetInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
}

XSpriteSetInstance::~XSpriteSetInstance()
{
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XSpriteSetInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

uint32_t XSpriteSetInstance::GetInitialisedCount()
{
    return g_initialised.load(std::memory_order_relaxed);
}

// The use check comes first, so while a record is in use even a call with the present capacity
// returns E_FAIL.
HRESULT XSpriteSetInstance::SetPoolCapacity(uint16_t n)
{
    XGrmInstancePool* pool = XGrmInstancePools::Get(kResourceType_SpriteSet);
    if (pool->IsInUse())
        return E_FAIL;
    if (n == pool->GetCapacity())
        return S_OK;
    return pool->Build(&XGrmPoolClassOf<XSpriteSetInstance>::kClass, n);
}

// Looked up and cast on each call, so it follows whatever geometry the shape holds; a geometry
// that is no sprite set counts as none.
XSpriteSet* XSpriteSetInstance::GetSpriteSet() const
{
    return m_spriteShape != nullptr ? XSCast<XSpriteSet>(m_spriteShape->m_geometry.Get()) : nullptr;
}

XPsTexFont* XSpriteSetInstance::GetAtlas() const
{
    return m_spriteShape != nullptr ? XSCast<XPsTexFont>(m_spriteShape->m_shader.Get()) : nullptr;
}

uint8_t XSpriteSetInstance::GetSectionId()
{
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

// ---- life cycle -------------------------------------------------------------------------------

HRESULT XSpriteSetInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                                       uint32_t sceneFlag)
{
    XGraphBasedInstance::Initialise(descriptor, sceneList, sceneFlag);
    m_descriptor = descriptor;

    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    ReplaceRootGroup(group);

    XSpriteSetDescriptor* sprites =
        descriptor != nullptr && XSIsKindOf(descriptor->GetClass(), XSpriteSetDescriptor::GetStaticClass())
            ? static_cast<XSpriteSetDescriptor*>(descriptor)
            : nullptr;
    // Without a sprite-set descriptor or a shape in it, m_spriteShape becomes null. The instance
    // still gets its group and transform and S_OK is returned; the sprite and frame calls then
    // answer null or E_FAIL.
    XShape* source = sprites != nullptr ? sprites->GetSpriteSetShape() : nullptr;
    m_spriteShape = source != nullptr ? XrmCopyAs<XShape>(source) : nullptr;
    if (m_spriteShape != nullptr)
    {
        // The copy shares the source's arrays until one is written: the sprites get a geometry
        // of their own at once, the frame lists private copies.
        HuxPtr<XSpriteSet> geometry;
        // The kind is read from the source geometry, so a billboard set yields a billboard set
        // with none of the source's sprites.
        geometry.Attach(NewGeometryLike(source->m_geometry.Get()));
        HuxPtr<XContainer> shader;
        // Only a container can be cloned; with any other shader, or none, the copy ends up without
        // one.
        if (XSCast<XContainer>(source->m_shader.Get()) != nullptr)
            shader = XContainer::FromSerializable(source->m_shader.Get())->Clone();
        if (XPsTexFont* atlas = XSCast<XPsTexFont>(shader.Get()))
        {
            // Called for the effect alone: each gives the clone its own array, so the returned
            // pointers are not needed here.
            XrmWritableArray<XCoord2f>(atlas->m_charCoords);
            XrmWritableArray<XVector2f>(atlas->m_charSizes);
        }
        m_spriteShape->m_geometry =
            geometry != nullptr ? static_cast<IXSerializable*>(geometry.Get()) : nullptr;
        m_spriteShape->m_shader = shader != nullptr ? static_cast<IXSerializable*>(shader.Get()) : nullptr;
        if (group != nullptr)
            group->AddChild(m_spriteShape.Get());
    }

    // The list ends at its first negative id: with 3, -1, 5 only layer 3 is attached.
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
        AttachToScene(static_cast<uint32_t>(m_sceneLayerIds[i]));
    SetVisibleBit(true);
    ResetTransform();
    m_pParent = nullptr;
    // Follows ResetTransform, so that the root node ends up with the position, rotation and scale
    // held in the members.
    if (XTransform* transform = GetRootTransform())
    {
        transform->SetTranslate(m_position);
        transform->SetRotate(m_rotation);
        transform->SetScale(m_scale);
    }
    g_initialised.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

// Call once for each Initialise: the decrement is unconditional, and from 0 the unsigned count
// would wrap to 4294967295. The descriptor gets the instance back while m_spriteShape is still
// set; the reference is dropped afterwards.
HRESULT XSpriteSetInstance::Shutdown()
{
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    g_initialised.fetch_sub(1, std::memory_order_relaxed);
    m_spriteShape.Reset();
    return S_OK;
}

// The record is queued only after the base teardown has run. PeekInstance may give no manager, in
// which case nothing is queued; the base status is returned either way.
HRESULT XSpriteSetInstance::Destroy()
{
    const HRESULT hr = XGraphBasedInstance::Destroy();
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->QueueDestroyedInstance(this);
    return hr;
}

// ---- sprites and frames -----------------------------------------------------------------------

HRESULT XSpriteSetInstance::SetSpriteCount(uint32_t n)
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return E_FAIL;
    // An equal count keeps the present sprites: 8 to 8 changes nothing, whereas 8 to 10 resets all
    // ten, not just the two new ones.
    if (sprites->m_frameNumber.GetCount() == n)
        return S_OK;
    uint8_t* frames = XrmResizeArray<uint8_t>(sprites->m_frameNumber, n, 0);
    XCoord3f* positions = XrmResizeArray<XCoord3f>(sprites->m_position, n, XCoord3f{0.0f, 0.0f, 0.0f});
    // Rotation, size and colour are optional and would no longer match the new count;
    // GetSpriteColours sizes the colours again on demand.
    XrmClearArray<float>(sprites->m_rotation);
    XrmClearArray<XVector2f>(sprites->m_size);
    XrmClearArray<XColor4ub>(sprites->m_color);
    uint8_t* enables = XrmResizeArray<uint8_t>(sprites->m_enable, n, 1);
    // With n = 0 a null array is the expected result and no failure.
    if (n != 0 && (frames == nullptr || positions == nullptr || enables == nullptr))
        return E_OUTOFMEMORY;
    // Written in full because resizing applies its fill value to new entries only; kept ones would
    // still hold their old frame, position and enable.
    for (uint32_t i = 0; i < n; ++i)
    {
        frames[i] = 0;
        positions[i] = {0.0f, 0.0f, 0.0f};
        enables[i] = 1;
    }
    sprites->m_spritesChanged = 1;
    XrmSetHidden(sprites, n == 0);
    return S_OK;
}

HRESULT XSpriteSetInstance::SetFrameCount(uint32_t n)
{
    XPsTexFont* atlas = GetAtlas();
    if (atlas == nullptr)
        return E_FAIL;
    const bool sized = XrmResizeArray<XVector2f>(atlas->m_charSizes, n, XVector2f{0.0f, 0.0f}) != nullptr &&
                       XrmResizeArray<XCoord2f>(atlas->m_charCoords, n, XCoord2f{0.0f, 0.0f}) != nullptr;
    return sized || n == 0 ? S_OK : E_OUTOFMEMORY;
}

uint8_t* XSpriteSetInstance::GetSpriteEnables()
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return nullptr;
    // The mark is set when the pointer is handed out, not when it is written through. Fetch the
    // pointer again for each round of changes, and after SetSpriteCount, which may replace the
    // array.
    sprites->m_spritesChanged = 1;
    return XrmWritableArray<uint8_t>(sprites->m_enable);
}

XColor4ub* XSpriteSetInstance::GetSpriteColours()
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return nullptr;
    sprites->m_spritesChanged = 1;
    // The enable array gives the sprite count, as SetSpriteCount always sizes it. With 12 sprites
    // and no colours yet, 12 entries of 0, 0, 0, 0 are made, which the caller is to fill.
    const uint32_t count = sprites->m_enable.GetCount();
    if (sprites->m_color.GetCount() == 0 && count != 0)
        return XrmResizeArray<XColor4ub>(sprites->m_color, count, XColor4ub{0, 0, 0, 0});
    return XrmWritableArray<XColor4ub>(sprites->m_color);
}

uint8_t* XSpriteSetInstance::GetSpriteFrames()
{
    XSpriteSet* sprites = GetSpriteSet();
    if (sprites == nullptr)
        return nullptr;
    sprites->m_spritesChanged = 1;
    return XrmWritableArray<uint8_t>(sprites->m_frameNumber);
}

XCoord2f* XSpriteSetInstance::GetFrameCoords()
{
    // The frame lists belong to the shader, so the geometry's changed mark is left as it is.
    XPsTexFont* atlas = GetAtlas();
    return atlas != nullptr ? XrmWritableArray<XCoord2f>(atlas->m_charCoords) : nullptr;
}

XVector2f* XSpriteSetInstance::GetFrameSizes()
{
    XPsTexFont* atlas = GetAtlas();
    return atlas != nullptr ? XrmWritableArray<XVector2f>(atlas->m_charSizes) : nullptr;
}

XImage* XSpriteSetInstance::GetAtlasImage()
{
    // Cast to the general shader instance rather than the atlas font, so the image is found for
    // other programmable shaders too.
    XPsShaderInstance* shader =
        m_spriteShape != nullptr ? XSCast<XPsShaderInstance>(m_spriteShape->m_shader.Get()) : nullptr;
    if (shader == nullptr)
        return nullptr;
    if (XPsTextureReferenceSet* set = XSCast<XPsTextureReferenceSet>(shader->GetTextureSet()))
    {
        // A texture set takes precedence: when it is empty the answer is null, and the shader's
        // own texture 0 is not tried.
        if (set->m_textures.GetCount() == 0)
            return nullptr;
        return ImageOf(XSCast<XPsTextureReference>(set->m_textures.GetElementsAs<IXSerializable*>()[0]));
    }
    return ImageOf(shader->GetTexture(0));
}
