/*
 * Walks a graph and builds missing mip levels for the images it reaches. The method table routes
 * each node class to a function: shapes pass on to their shader, shared traversal steps carry the
 * walk through cores, shaders and texture maps, and images end in BuildMipMaps. That function
 * checks level 0, saves the old chain, lays out the new one and lets ResampleChain fill it level
 * by level. A failure after the save puts the saved chain back.
 */
#include "XS/actions/mipmaps/XCalculateMipMapsAction.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSModule.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageLayout.h"
#include "XS/images/XImageSavedChain.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/textures/XTextureMap.h"

const IID IID_IXCalculateMipMapsAction = {
    0x2F6B3D81, 0xC0A4, 0x4E7F, {0xA1, 0x5E, 0x93, 0x08, 0x6B, 0xDC, 0x47, 0x2E}};
const CLSID CLSID_XCalculateMipMapsAction = {
    0x86E1A54C, 0x1F37, 0x4D0B, {0x92, 0xC8, 0x4E, 0xB5, 0x70, 0x1A, 0xD6, 0x63}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

// Shape and image have methods of their own here; the other classes use the common steps. The null
// row ends the table.
const XActionMethodEntry kMipMapMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XSimpleShader, &XSTraverseSimpleShader, kPlain, 0},
    {&CLSID_XSlShaderInstance, &XSTraverseSlShaderInstance, kPlain, 0},
    {&CLSID_XTextureMap, &XSTraverseTextureMap, kPlain, 0},
    {&CLSID_XShape, &XMipMapsShape, kPlain, 0},
    {&CLSID_XImage, &XMipMapsImage, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Constant initialisation completes this record before any dynamic initialiser runs, so g_class
// and then s_registrar, constructed in that order, find it filled.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XCalculateMipMapsAction, "XCalculateMipMapsAction_Methods", kMipMapMethods);
constexpr HuxClassDescriptor kDescriptor = {"XCalculateMipMapsAction",
                                            0,
                                            sizeof(XCalculateMipMapsAction),
                                            &CLSID_XCalculateMipMapsAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCalculateMipMapsAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// Level by level from the one above, with the format and the alpha kind steering the filter.
HRESULT ResampleChain(XImage* image)
{
    uint8_t* pixels = image->m_data->GetElementsAs<uint8_t>();
    const uint32_t* strides = image->m_strides.GetElementsAs<uint32_t>();
    const uint32_t* offsets = image->m_offsets.GetElementsAs<uint32_t>();
    uint32_t w = image->m_width;
    uint32_t h = image->m_height;
    // w and h are the sides of the source, level - 1, and so shrink only after the call. With 0 or
    // 1 levels nothing is resampled.
    for (uint32_t level = 1; level < image->m_mipLevels; ++level)
    {
        const HRESULT hr =
            ResampleMipLevel(pixels + offsets[level - 1], strides[level - 1], w, h, pixels + offsets[level],
                             strides[level], image->m_format, image->GetAlphaKind());
        // Levels before the refused one are already written; BuildMipMaps undoes them.
        if (FAILED(hr))
            return hr;
        w = XImageNextLevelSide(w);
        h = XImageNextLevelSide(h);
    }
    return S_OK;
}
} // namespace

XActionClass* XCalculateMipMapsAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XCalculateMipMapsAction::SetRebuildMipMaps(uint32_t rebuild)
{
    m_rebuild = rebuild;
    return S_OK;
}

// The longer side alone decides: 300 x 20 gives bit_width(300) = 9 levels.
uint32_t XCalculateMipMapsAction::CountMipLevels(uint32_t width, uint32_t height)
{
    // floor(log2(n)) + 1 is the bit width of n, and 0 for 0.
    return static_cast<uint32_t>(std::bit_width(std::max(width, height)));
}

HRESULT XCalculateMipMapsAction::BuildMipMaps(XImage* image, bool rebuild)
{
    if (IsBlockCompressed(image->m_format))
        return S_FALSE;
    const uint32_t levels = CountMipLevels(image->m_width, image->m_height);
    // Only the level count is compared, not the pixels, so changed level 0 contents need rebuild
    // set.
    if (!rebuild && image->m_mipLevels == levels)
        return S_OK;
    // Level 0 must be in "Data" to be resampled; after an upload the renderer may have let it go.
    // Its rows lie at the stride they were stored with, which an archive may have set wider.
    const XImageLevelLayout zero = XImageComputeLevelLayout(image->m_format, image->m_width, image->m_height);
    const uint32_t oldStride = image->GetLevelZeroStride();
    // The last row needs only its packed bytes: 4 rows of 12 bytes stored 16 apart take 3 * 16 +
    // 12 = 60, not 64. Height 0 is handled apart because height - 1 would wrap.
    const uint64_t levelZero =
        image->m_height == 0 ? 0
                             : std::max(zero.size, uint64_t(image->m_height - 1) * oldStride + zero.stride);
    if (image->m_data.GetCount() < levelZero)
        return S_FALSE;

    // Must be taken before m_mipLevels changes, since Restore relies on it.
    const XImageSavedChain old(image);
    image->m_mipLevels = static_cast<uint16_t>(levels);
    // The saved reference shares "Data", so the layout makes the image a private copy.
    HRESULT hr = XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData);
    if (SUCCEEDED(hr))
    {
        image->m_data->Touch();
        // The new layout packs level 0's rows: they move there from their stored stride.
        if (oldStride != zero.stride && image->m_data.Get() != old.data.Get())
        {
            // The arrays differ here, so memcpy meets no overlap. With 12-byte rows stored 16
            // apart, row 2 moves from byte 32 to byte 24 and the padding is dropped.
            const uint8_t* from = old.data.GetElementsAs<uint8_t>();
            uint8_t* to = image->m_data->GetElementsAs<uint8_t>();
            for (uint32_t y = 0; y < image->m_height; ++y)
                std::memcpy(to + uint64_t(y) * zero.stride, from + uint64_t(y) * oldStride, zero.stride);
        }
        // Needs level 0's rows in their final place, and comes before resampling because
        // ResampleChain passes the alpha kind to the filter.
        XImage::ClassifyAlpha(image);
        hr = ResampleChain(image);
    }
    // Layout and resampling failures both end here; the error code is replaced by S_FALSE, which
    // still passes SUCCEEDED.
    if (FAILED(hr))
    {
        old.Restore(image);
        return S_FALSE;
    }
    return S_OK;
}

// Only the shader is visited; the shape's other members are not walked from here.
HRESULT XMipMapsShape(XActionBase* action, XContainer* node)
{
    XSVisit(action, static_cast<XShape*>(node)->m_shader);
    return S_OK;
}

// The result of BuildMipMaps is dropped, so an image left as it was still answers S_OK to the
// walk.
HRESULT XMipMapsImage(XActionBase* action, XContainer* node)
{
    XCalculateMipMapsAction::BuildMipMaps(static_cast<XImage*>(node),
                                          XCalculateMipMapsAction::Of(action)->GetRebuildMipMaps() != 0);
    return S_OK;
}
