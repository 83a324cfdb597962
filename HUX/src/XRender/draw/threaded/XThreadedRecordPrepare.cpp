// The first phase of the threaded draw: each queued record joins its bin's draw list, prepared
// first when it is new. Preparation, once in a shape's life, gives the record its state word,
// Metal functions, textures, uniform slots and per-shape uniform buffer, and its geometry's
// buffers; a record that fails it is not drawn again. A further placement of a shape takes what
// the shape's own record was prepared with (preparing that first) and keeps its own matrices.
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/draw/threaded/XMetalDrawAction_Threaded.h"
#include "XRender/draw/threaded/XThreadedStateWord.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"

namespace
{
constexpr uint32_t kTextureKeyShifts[XDrawRecord::kTextureSlots] = {50, 36, 22, 8};

int32_t TextureIndexOf(void* library, const char* name)
{
    return HMetalDevice::GetInstance()->FindTextureIndex(static_cast<const char*>(library), name);
}

// The slot of each uniform instance's uniform in the library's layout. For the shape's own
// uniforms (keepResolved) an instance whose uniform is resolved already keeps its handle.
void ResolveUniformSlots(const HuxArrayRef<HuxContainerArray>& uniforms, const char* library,
                         bool keepResolved)
{
    for (uint32_t i = 0, n = uniforms.GetCount(); i < n; ++i)
    {
        auto* instance = XSCast<XUniformInstance>(
            XContainer::FromSerializable(uniforms.GetElementsAs<IXSerializable*>()[i]));
        XUniform* uniform = instance != nullptr ? instance->GetContents() : nullptr;
        if (uniform == nullptr)
            continue;
        if (uniform->m_bufferIndex < 0)
            instance->m_parameterHandle =
                XUniformInstance::HandleForSlot(XMetalResolveUniform(library, uniform));
        else if (!keepResolved || !instance->IsLookedUp())
            instance->m_parameterHandle = XUniformInstance::HandleForSlot(uniform->m_bufferIndex);
    }
}
} // namespace

HMetalTexture* XThreadedTextureOf(const XTextureMap* map)
{
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? static_cast<HMetalTexture*>(image->m_texture) : nullptr;
}

uint64_t XThreadedTextureKey(const XDrawRecord& record)
{
    uint64_t key = 0;
    for (uint32_t i = 0; i < XDrawRecord::kTextureSlots; ++i)
        if (const HMetalTexture* texture = XThreadedTextureOf(record.textures[i]))
            key |= (uint64_t(texture->GetId()) & 0x3FFF) << kTextureKeyShifts[i];
    return key;
}

void XThreadedCollectAhead(XDrawBinSet* bins)
{
    bins->aheadTextureIds = HMetalDevice::GetInstance()->GetTextureIdCount();
    for (uint32_t bin = 0; bin < XDrawBinSet::kBins; ++bin)
    {
        uint32_t drawn = 0;
        uint32_t i = 0;
        const uint32_t n = bins->incomingCounts[bin];
        for (; i < n; ++i)
        {
            XDrawRecord* record = bins->incoming[bin][i];
            XPsShape* shape = record != nullptr ? record->shape : nullptr;
            if (shape == nullptr || shape->m_geometry == nullptr)
                continue;
            // The render thread's from here on: preparation makes Metal objects, a further
            // placement reads its shape's own record, which another layer's producer may be
            // writing now, and a changed geometry set builds its vertex buffer again.
            if (record->prepared == 0 || record->base != nullptr)
                break;
            if (XPsGeoSet* set = XSCast<XPsGeoSet>(shape->m_geometry.Get()); set != nullptr && XSIsChanged(set))
                break;
            if (record->drawable == 0)
                continue;
            record->keyB = XThreadedTextureKey(*record);
            bins->drawLists[bin][drawn++] = record;
        }
        bins->drawCounts[bin] = drawn;
        bins->collectedAhead[bin] = i;
        if (i == n)
        {
            XDrawSortBin(bins, bin);
            bins->sortedAhead[bin] = 1;
            bins->sortedWith[bin] = bins->compare[bin];
        }
    }
}

void XMetalDrawAction_Threaded::CollectBin(uint32_t bin)
{
    // The producer's collection ahead, if any, stands: this takes the records after it.
    const uint32_t first = m_bins.collectedAhead[bin];
    uint32_t& drawn = m_bins.drawCounts[bin];
    if (first == 0)
        drawn = 0;
    const uint32_t n = m_bins.incomingCounts[bin];
    if (first < n)
        m_bins.sortedAhead[bin] = 0;
    for (uint32_t i = first; i < n; ++i)
    {
        XDrawRecord* record = m_bins.incoming[bin][i];
        XPsShape* shape = record != nullptr ? record->shape : nullptr;
        if (shape == nullptr || shape->m_geometry == nullptr)
            continue;
        XDrawRecord* own = record->base != nullptr ? record->base : record;
        // The shape's own record may not have been placed yet (its other placement is in a
        // layer drawn later, or in none this frame): it learns its shape here.
        if (own->shape == nullptr)
        {
            own->shape = shape;
            own->shaderInstance = record->shaderInstance;
            own->notGeoSet = record->notGeoSet;
        }
        if (!Collect(own))
            continue;
        if (own != record)
            TakePrepared(record, *own);
        m_bins.drawLists[bin][drawn++] = record;
    }
    m_pRecord = nullptr;
    m_pShape = nullptr;
}

bool XMetalDrawAction_Threaded::Collect(XDrawRecord* record)
{
    m_pRecord = record;
    m_pShape = record->shape;
    if (record->prepared == 0)
    {
        if (PrepareRecord(record))
            return true;
        record->drawable = 0;
        return false;
    }
    // A changed geometry set builds its vertex buffer again.
    if (XPsGeoSet* set = XSCast<XPsGeoSet>(m_pShape->m_geometry.Get()); set != nullptr && XSIsChanged(set))
        XSVisit(this, set);
    if (record->drawable == 0)
        return false;
    // Texture ids move when the device frees a texture: the sort key is taken afresh.
    record->keyB = XThreadedTextureKey(*record);
    return true;
}

void XMetalDrawAction_Threaded::TakePrepared(XDrawRecord* placed, const XDrawRecord& own)
{
    const XDrawPlacement where{placed->transform, placed->world, placed->depth, placed->shaderInstance};
    *placed = own;
    placed->transform = where.transform;
    placed->world = where.world;
    placed->depth = where.depth;
    placed->shaderInstance = where.shaderInstance;
    placed->base = const_cast<XDrawRecord*>(&own);
}

bool XMetalDrawAction_Threaded::PrepareRecord(XDrawRecord* record)
{
    record->prepared = 1;
    record->keyA = record->keyB = 0;
    record->stateBits = XStateWordDefaults(record->stateBits);
    XPsShaderInstance* instance = record->shaderInstance;
    if (instance != nullptr)
    {
        const HuxArrayRef<HuxContainerArray>& attributes = instance->m_shaderAttributes;
        for (uint32_t i = 0, n = attributes.GetCount(); i < n; ++i)
        {
            IXSerializable* attribute = attributes.GetElementsAs<IXSerializable*>()[i];
            if (attribute != nullptr &&
                (XContainer::FromSerializable(attribute)->GetFlags() & XCullSortActionBase::kHiddenFlag) == 0)
                XSVisit(this, attribute);
        }
    }
    if (instance == nullptr || instance->GetPrototypeObject() == nullptr || !PrepareFunctions(record))
        return false;
    if (!PrepareTextures(record))
        return false;
    XPsShape* shape = record->shape;
    XMetalShapeUniformBuffer(shape, instance->m_libraryName, m_context.Get());
    PrepareUniformSlots(record);
    XSVisit(this, shape->m_geometry);
    if (record->vertexBuffer == nullptr || record->vertexFunction == nullptr ||
        record->fragmentFunction == nullptr)
        return false;
    record->keyA = ~uint64_t(0);
    record->keyB = XThreadedTextureKey(*record);
    return true;
}

bool XMetalDrawAction_Threaded::PrepareFunctions(XDrawRecord* record)
{
    XPsShaderInstance* instance = record->shaderInstance;
    XPsShaderPrototype* prototype = instance->GetPrototypeObject();
    if (prototype->m_vertexFunction == nullptr || prototype->m_fragmentFunction == nullptr)
    {
        if (m_context != nullptr)
            m_context->NotifyShaderMode(instance->GetTransparencyKind() == 1 ? 1 : 0,
                                        instance->m_isDeferredShader ? 1 : 0);
        if (!XMetalResolvePrototypeFunctions(prototype))
            return false;
        XSClearChanged(prototype);
    }
    record->vertexFunction = prototype->m_vertexFunction;
    record->fragmentFunction = prototype->m_fragmentFunction;
    return true;
}

bool XMetalDrawAction_Threaded::PrepareTextures(XDrawRecord* record)
{
    XPsShape* shape = record->shape;
    XPsShaderInstance* instance = record->shaderInstance;
    // Slots are known only once the device is up, so none is fixed at "none" before.
    if (!shape->m_textureParameterHandlesValid && HMetalDevice::GetInstance()->IsInitialised())
        shape->ResolveTextureSlots(&TextureIndexOf,
                                   const_cast<char*>(static_cast<const char*>(instance->m_libraryName)));
    for (XTextureMap*& slot : record->textures)
        slot = nullptr;
    const uint32_t* handles = shape->m_textureParameterHandles.GetElementsAs<uint32_t>();
    for (uint32_t i = 0, n = shape->m_textureParameterHandles.GetCount(); i < n; ++i)
    {
        XPsTextureReference* reference = instance->GetTexture(i);
        if (handles[i] == XPsShape::kNoSlot || reference == nullptr)
            continue;
        if (XSVisit(this, reference) != S_OK)
            return false;
        if (i < XDrawRecord::kTextureSlots)
            record->textures[i] = reference->GetTextureMap();
    }
    return true;
}

void XMetalDrawAction_Threaded::PrepareUniformSlots(XDrawRecord* record)
{
    if (!HMetalDevice::GetInstance()->IsInitialised())
        return;
    const char* library = record->shaderInstance->m_libraryName;
    ResolveUniformSlots(record->shaderInstance->m_uniforms, library, false);
    ResolveUniformSlots(record->shape->m_uniforms, library, true);
}
