/*
 * Adjusts the texture stages, texture maps and images that a graph traversal reaches, following
 * options set on the action beforehand. The method table sends each node class to its function:
 * stages get their filters and anisotropy replaced, maps get the same and then have their texture
 * visited and their mip-maps made, and images go to CustomiseImage. PreApply supplies the mip-map
 * action before the traversal if the caller gave none. The option maps start as identities, so an
 * entry that has not been set leaves its mode or format as it is.
 */
#include "XS/actions/textures/XCustomizeTexturesAction.h"

#include <algorithm>
#include <initializer_list>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/mipmaps/XCalculateMipMapsAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSModule.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XCore.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureStage.h"

const IID IID_IXCustomizeTexturesAction = {
    0xB4F26E08, 0x3D71, 0x4A8C, {0x9E, 0x35, 0x62, 0xC0, 0x1B, 0x87, 0xF4, 0x2D}};
const CLSID CLSID_XCustomizeTexturesAction = {
    0x63A9D0F1, 0xC5B2, 0x4E47, {0xA0, 0x18, 0x9D, 0x74, 0x3E, 0x26, 0x5B, 0xC8}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;
// One past the last real format, so it cannot be mistaken for an entry of the format map.
constexpr uint32_t kNoFormat = kImageFormat_Count;

const XActionMethodEntry kCustomizeMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XTextureStage, &XCustomizeTexturesStage, kPlain, 0},
    {&CLSID_XTextureMap, &XCustomizeTexturesMap, kPlain, 0},
    {&CLSID_XImage, &XCustomizeTexturesImage, kPlain, 0},
    {&CLSID_XSlShaderInstance, &XSTraverseSlShaderInstance, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XCustomizeTexturesAction, "XCustomizeTexturesAction_Methods", kCustomizeMethods);
constexpr HuxClassDescriptor kDescriptor = {"XCustomizeTexturesAction",
                                            0,
                                            sizeof(XCustomizeTexturesAction),
                                            &CLSID_XCustomizeTexturesAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCustomizeTexturesAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// For each of the formats 0 to 11, the formats to use instead when it is not supported, the
// most preferred first.
const std::initializer_list<uint32_t> kAlternatives[12] = {
    {kImageFormat_NgcRGBA8, kImageFormat_X8R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_R5G6B5,
     kImageFormat_NgcR5G6B5, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8,
     kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4},
    {kImageFormat_NgcRGBA8, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4,
     kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4},
    {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, kImageFormat_NgcR5G6B5,
     kImageFormat_R5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5, kImageFormat_NgcCI12A4,
     kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4},
    {kImageFormat_NgcR5G6B5, kImageFormat_R5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5,
     kImageFormat_NgcRGBA8, kImageFormat_X8R8G8B8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8,
     kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4},
    {kImageFormat_NgcRGB5A3, kImageFormat_NgcRGBA8, kImageFormat_A8R8G8B8, kImageFormat_NgcCI12A4,
     kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_P4},
    {kImageFormat_NgcR5G6B5, kImageFormat_NgcRGBA8, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5,
     kImageFormat_X8R8G8B8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI8, kImageFormat_NgcCI4, kImageFormat_P8,
     kImageFormat_P4},
    {kImageFormat_P2P8},
    {kImageFormat_P2P8, kImageFormat_NgcIndirect, kImageFormat_NgcCI8, kImageFormat_NgcCI12A4,
     kImageFormat_NgcCI4, kImageFormat_P4, kImageFormat_NgcRGBA8, kImageFormat_A8R8G8B8,
     kImageFormat_NgcR5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5},
    {kImageFormat_NgcCI8, kImageFormat_NgcCI12A4, kImageFormat_NgcCI4, kImageFormat_P8, kImageFormat_NgcRGBA8,
     kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, kImageFormat_NgcRGB5A3, kImageFormat_A1R5G5B5},
    {kImageFormat_NgcCMPR},
    {},
    {},
};

// The range ends before formats + count; a count of 0 finds nothing, even with a null pointer.
bool Contains(const uint32_t* formats, uint32_t count, uint32_t format)
{
    return std::find(formats, formats + count, format) != formats + count;
}

// The bound comes from the array's own size. Only the index is checked; the value is stored as
// given, so a caller may enter a target outside the known range.
template <size_t N> HRESULT SetEntry(uint32_t (&map)[N], uint32_t index, uint32_t value)
{
    if (index >= N)
        return E_INVALIDARG;
    map[index] = value;
    return S_OK;
}

// An index out of range answers 0, which looks the same as an entry holding 0.
template <size_t N> uint32_t GetEntry(const uint32_t (&map)[N], uint32_t index)
{
    return index < N ? map[index] : 0;
}
} // namespace

XActionClass* XCustomizeTexturesAction::GetStaticClass()
{
    return &g_class;
}

XCustomizeTexturesAction::XCustomizeTexturesAction()
{
    // Each format prefers itself until SetFormatMapEntry or SetSupportedFormats says otherwise.
    for (uint32_t i = 0; i < kImageFormat_Count; ++i)
        m_formatMap[i] = i;
    // With identity maps, turning the filter override on changes nothing until an entry is set.
    for (uint32_t i = 0; i < kFilterModes; ++i)
        m_minFilterMap[i] = m_magFilterMap[i] = m_mipFilterMap[i] = i;
}

HRESULT XCustomizeTexturesAction::PreApply(XContainer*)
{
    // An action set by the caller or left from an earlier run is kept and used again; a new one is
    // made only when there is none and creation is enabled. Attach takes over the reference that
    // comes with the new action.
    if (m_mipMapAction == nullptr && m_createMipMapAction != 0)
        m_mipMapAction.Attach(XNewAction<XCalculateMipMapsAction>());
    return S_OK;
}

HRESULT XCustomizeTexturesAction::SetFormatMapEntry(uint32_t format, uint32_t target)
{
    return SetEntry(m_formatMap, format, target);
}

uint32_t XCustomizeTexturesAction::GetFormatMapEntry(uint32_t format)
{
    // Answers no format for a bad index instead of the 0 GetEntry would give, because 0 is a real
    // format.
    return format < kImageFormat_Count ? m_formatMap[format] : kNoFormat;
}

// Rewrites entries 0 to 11 on every call, replacing what SetFormatMapEntry put there, and leaves
// the higher entries alone. Example: only NgcRGB5A3 and A1R5G5B5 are supported. Format 0 goes down
// its list and the first match is A1R5G5B5; format 1 meets NgcRGB5A3 second in its list and takes
// that.
HRESULT XCustomizeTexturesAction::SetSupportedFormats(const uint32_t* formats, uint32_t count)
{
    // A null list counts as an empty one, so all twelve formats end up without a preferred format.
    if (formats == nullptr)
        count = 0;
    for (uint32_t format = 0; format < 12; ++format)
    {
        // A supported format maps to itself, and its alternatives are not looked at.
        if (Contains(formats, count, format))
        {
            m_formatMap[format] = format;
            continue;
        }
        // Set before the search so that a format without a match ends as none. Formats 10 and 11
        // have empty lists, so they are either supported themselves or get none.
        m_formatMap[format] = kNoFormat;
        for (const uint32_t alternative : kAlternatives[format])
        {
            if (Contains(formats, count, alternative))
            {
                m_formatMap[format] = alternative;
                // The lists run from most to least preferred, so the search must stop at the first
                // hit; going on would leave the least preferred match in the map.
                break;
            }
        }
    }
    return S_OK;
}

HRESULT XCustomizeTexturesAction::SetSpareMapEntry(uint32_t index, uint32_t value)
{
    return SetEntry(m_spareMap, index, value);
}

uint32_t XCustomizeTexturesAction::GetSpareMapEntry(uint32_t index)
{
    return GetEntry(m_spareMap, index);
}

HRESULT XCustomizeTexturesAction::SetMipMapAction(IXCalculateMipMapsAction* action)
{
    // Passing null empties the holder, and the next PreApply then makes an action of its own if
    // creation is enabled.
    m_mipMapAction = action;
    return S_OK;
}

HRESULT XCustomizeTexturesAction::SetColourKey(const float* key)
{
    if (key == nullptr)
        return E_INVALIDARG;
    // Exactly four floats are read and copied, so the caller's array need not outlive the call.
    std::copy(key, key + 4, m_colourKey);
    return S_OK;
}

HRESULT XCustomizeTexturesAction::SetMinFilterMapEntry(uint32_t mode, uint32_t target)
{
    return SetEntry(m_minFilterMap, mode, target);
}

uint32_t XCustomizeTexturesAction::GetMinFilterMapEntry(uint32_t mode)
{
    return GetEntry(m_minFilterMap, mode);
}

HRESULT XCustomizeTexturesAction::SetMagFilterMapEntry(uint32_t mode, uint32_t target)
{
    return SetEntry(m_magFilterMap, mode, target);
}

uint32_t XCustomizeTexturesAction::GetMagFilterMapEntry(uint32_t mode)
{
    return GetEntry(m_magFilterMap, mode);
}

HRESULT XCustomizeTexturesAction::SetMipFilterMapEntry(uint32_t mode, uint32_t target)
{
    return SetEntry(m_mipFilterMap, mode, target);
}

uint32_t XCustomizeTexturesAction::GetMipFilterMapEntry(uint32_t mode)
{
    return GetEntry(m_mipFilterMap, mode);
}

// One lookup, with no following of chains: with entry 0 set to 1 and entry 1 set to 0, mode 0
// becomes 1 and mode 1 becomes 0.
uint32_t XCustomizeTexturesAction::MapFilter(const uint32_t (&map)[kFilterModes], uint32_t mode)
{
    return mode < kFilterModes ? map[mode] : mode; // a mode no table knows stays
}

// The two overrides are independent of each other. Filters are translated from the stage's present
// modes, so stages with different modes can stay different.
void XCustomizeTexturesAction::CustomiseStage(XTextureStage* stage) const
{
    if (m_overrideFilters != 0)
    {
        stage->m_magFilter = MapFilter(m_magFilterMap, stage->m_magFilter);
        stage->m_minFilter = MapFilter(m_minFilterMap, stage->m_minFilter);
        stage->m_mipFilter = MapFilter(m_mipFilterMap, stage->m_mipFilter);
    }
    // Unlike the filters, anisotropy is not mapped: each stage gets the same value, whatever it
    // had.
    if (m_overrideAnisotropy != 0)
        stage->m_maxAnisotropy = m_maxAnisotropy;
}

HRESULT XCustomizeTexturesStage(XActionBase* action, XContainer* node)
{
    XCustomizeTexturesAction::Of(action)->CustomiseStage(static_cast<XTextureStage*>(node));
    return S_OK;
}

HRESULT XCustomizeTexturesMap(XActionBase* action, XContainer* node)
{
    XCustomizeTexturesAction* customise = XCustomizeTexturesAction::Of(action);
    auto* map = static_cast<XTextureMap*>(node);
    // A texture map is customised as a stage first, because the mip filter written here is the one
    // tested below.
    customise->CustomiseStage(map);
    // The texture is visited before the mip-maps are made, so that they are worked out from the
    // image as customised.
    XSVisit(action, map->m_texture);
    IXCalculateMipMapsAction* mipMaps = customise->GetMipMapAction();
    // The test sees the mapped filter. If the override turns a map's mip filter into
    // kFilterModeNever, no mip-maps are made for it; if it turns that mode into another, they are.
    // The action can be null here when creation is off and none was set.
    if (customise->GetApplyMipMaps() != 0 && map->m_mipFilter != kFilterModeNever && mipMaps != nullptr)
        mipMaps->Apply(map);
    return S_OK;
}

HRESULT XCustomizeTexturesImage(XActionBase* action, XContainer* node)
{
    // The action carries the options and does the work; S_OK is answered whatever happens to the
    // image.
    XCustomizeTexturesAction::Of(action)->CustomiseImage(static_cast<XImage*>(node));
    return S_OK;
}
