// The Metal draw action's resource handlers: index and geometry sets get their buffers and vertex
// descriptor, texture maps their texture and sampler, images their pixels; texture stages,
// references and proxies lead to the maps they hold.
#include <algorithm>
#include <cmath>

#include "XRender/draw/XDrawActionHandlers.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/draw/XMetalVertexData.h"
#include "XRender/draw/handlers/XMetalHandlers.h"
#include "XRender/draw/handlers/XMetalImageUpload.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/IXMetalApiResourceManager.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
// Sampler indices of the engine's FilterMode: min and mag, then mip.
constexpr uint32_t kMinMagFilters[kFilterMode_Count] = {0, 0, 1, 1, 1};
// Indexed by the same filter mode as the table above, so one mode gives a pair: modes 2, 3 and 4
// share min and mag index 1 and differ only here, with mip 2, 2 and 0.
constexpr uint32_t kMipFilters[kFilterMode_Count] = {0, 1, 2, 2, 0};
// Address indices of AddressMode (ClampToEdge 0, Repeat 1, MirrorRepeat 2, ClampToZero 3).
constexpr uint32_t kAddressModes[] = {3, 1, 2, 0, 3};

// The flag alone picks the source that is measured: with external pixels in use, an external size
// of 0 means no pixels, even when the image's own array is filled.
bool HasPixels(const XImage& image)
{
    return (image.m_useExternalPixels ? image.m_externalSize : image.m_data.GetCount()) != 0;
}

// Metal takes 1 to 16.
uint32_t Anisotropy(float value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, gives 1
    // along with zero, negative values and fractions below 1.
    if (!(value >= 1.0f))
        return 1;
    // The cap comes before the cast, so a huge value or infinity cannot overflow it. The fraction
    // is dropped: 2.9 gives 2, and 40 gives 16.
    return static_cast<uint32_t>(std::min(value, 16.0f));
}

// A mode outside its table leaves the key's default in place, so no lookup runs past an array. The
// mip filter from before the texture generator was visited comes in separately, because the map's
// own field may have changed by now.
SamplerKey SamplerOf(const XTextureMap& map, uint32_t mipFilterBefore, uint32_t levels)
{
    SamplerKey key;
    if (map.m_minFilter < kFilterMode_Count)
        key.minFilter = kMinMagFilters[map.m_minFilter];
    if (map.m_magFilter < kFilterMode_Count)
        key.magFilter = kMinMagFilters[map.m_magFilter];
    if (map.m_mipFilter < kFilterMode_Count)
        key.mipFilter = kMipFilters[map.m_mipFilter];
    if (map.m_addressModeS < std::size(kAddressModes))
        key.sAddressMode = kAddressModes[map.m_addressModeS];
    if (map.m_addressModeT < std::size(kAddressModes))
        key.tAddressMode = kAddressModes[map.m_addressModeT];
    key.maxAnisotropy = Anisotropy(map.m_maxAnisotropy);
    // A single level still filters between levels when the map asked for it.
    if (levels < 2 && mipFilterBefore != kFilterModeNone && mipFilterBefore != kFilterModeNever)
        key.mipFilter = 2;
    return key;
}
} // namespace

HRESULT XMetalHandleIndexSet(XActionBase* action, XContainer* node)
{
    XMetalBuildIndexBuffer(static_cast<XIndexSet*>(node), XMetalDrawAction::Of(action)->GetContext());
    return S_OK;
}

// Needs a current shape, which the programmable shape handler sets before it visits its geometry;
// without one the set gets no buffers and the visit fails.
HRESULT XMetalHandleGeoSet(XActionBase* action, XContainer* node)
{
    XMetalDrawAction* self = XMetalDrawAction::Of(action);
    XPsShape* shape = self->GetCurrentShape();
    if (shape == nullptr)
        return E_FAIL;
    auto* set = static_cast<XPsGeoSet*>(node);
    XPsShaderInstance* instance = shape->GetShaderInstance();
    XMetalBuildVertexBuffer(set, self->GetContext());
    // The handles are resolved before the vertex descriptor is built, since the descriptor is made
    // from the set and this same shape. A shape without a shader instance resolves against an
    // empty library name.
    XMetalResolveGeometryHandles(
        shape, instance != nullptr ? static_cast<const char*>(instance->m_libraryName) : "");
    XMetalBuildVertexDescriptor(set, *shape);
    // The pipeline the instance cached was made for another vertex layout.
    if (instance != nullptr)
        instance->NoteVertexLayout(reinterpret_cast<uintptr_t>(&set->m_renderCache));
    XSVisit(action, set->m_indexSet);
    return S_OK;
}

HRESULT XMetalHandleTextureMap(XActionBase* action, XContainer* node)
{
    XMetalPrepareTextureMap(action, static_cast<XTextureMap*>(node),
                            XMetalDrawAction::Of(action)->GetContext());
    return S_OK;
}

// The texture hangs on the image, not on the map. Maps that share an image therefore share one
// texture, and its sampler comes from whichever map was prepared first; later maps find the
// texture and skip that block.
void XMetalPrepareTextureMap(XActionBase* action, XTextureMap* map, IXMetalRenderContext* context)
{
    XImage* image = XSCast<XImage>(map->m_texture.Get());
    if (image == nullptr || !HasPixels(*image))
        return;
    // Noted before the block below sets the image's texture, because the last branch must still
    // know whether this call found one.
    const bool hadTexture = image->m_texture != nullptr;
    if (!hadTexture)
    {
        HMetalDevice* device = HMetalDevice::GetInstance();
        HMetalTexture* texture = device->CreateTexture(
            nullptr, XMetalImageTextureDesc(*image, image->m_width, image->m_height, image->m_mipLevels));
        if (texture != nullptr)
        {
            // Read before the generator is visited, as that visit may change the map; the rest of
            // the sampler is taken from the map afterwards.
            const uint32_t mipFilterBefore = map->m_mipFilter;
            XSVisit(action, map->m_textureGen);
            texture->SetSamplerState(
                device->CreateSamplerState(SamplerOf(*map, mipFilterBefore, image->m_mipLevels)));
            // Must be set before the image is visited below: the upload copies nothing for an
            // image that has no texture.
            image->m_texture = texture;
            if (context != nullptr)
                context->RegisterApiResource(kMetalApiResource_TextureMap, map, texture);
        }
    }
    // A changed image is uploaded again into the texture it has, an unchanged one only on the call
    // that found no texture. The two branches exclude each other, so a new image that is also
    // marked changed is uploaded once.
    if (XSIsChanged(image))
    {
        XSClearChanged(image);
        XSVisit(action, image);
    }
    else if (!hadTexture)
        XSVisit(action, image);
}

HRESULT XMetalHandleImage(XActionBase*, XContainer* node)
{
    // S_FALSE is a success code, so a skipped or failed upload does not look like an error to a
    // caller that tests with FAILED.
    return UploadImage(static_cast<XImage*>(node), 0) == 0 ? S_OK : S_FALSE;
}

HRESULT XMetalHandleTextureStage(XActionBase* action, XContainer* node)
{
    XSVisit(action, static_cast<XTextureStage*>(node)->m_textureGen);
    return S_OK;
}

HRESULT XMetalHandleMultiTextureStage(XActionBase* action, XContainer* node)
{
    XSVisitEachIgnoring(action, static_cast<XMultiTextureStage*>(node)->m_textureStages);
    return S_OK;
}

HRESULT XMetalHandleTextureReference(XActionBase* action, XContainer* node)
{
    // Hands back the map's own result, unlike the stage handlers above, which answer S_OK whatever
    // their visits return.
    return XSVisit(action, static_cast<XPsTextureReference*>(node)->m_textureMap);
}

HRESULT XMetalHandleProxyTexture(XActionBase* action, XContainer* node)
{
    return XDrawHandleProxyTexture<XMetalDrawAction>(action, node);
}
