/*
 * Registers the proxy texture's fields and finds its texture map on demand. Setting the buffer
 * name marks the proxy changed; Resolve sees that mark, or a missing map, asks the caller's lookup
 * for the buffer and caches what it finds. Later calls use the cached map and only copy the
 * sampling settings into it.
 */
#include "XS/shaderinstances/XPsProxyTexture.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/textures/XTextureMap.h"
#include "XS/textures/XTextureStage.h"

const CLSID CLSID_XPsProxyTexture = {
    0x1153A6AE, 0xC101, 0x4EFE, {0xAB, 0x68, 0xB6, 0xC5, 0x6F, 0xAE, 0x25, 0xDD}};

namespace
{
using P = XPsProxyTexture;

const XSFieldAttributes kApiHandleAttributes("Obsolete", "2");
const XSFieldAttributes kRuntimeHandleAttributes("Obsolete", "3");
const XSFieldAttributes kSamplingAttributes("Schema", "4");

HRESULT RegisterProxyTextureFields(HuxClass* record)
{
    // The name is registered with its getter and setter, so a change made through the setter marks
    // the proxy changed as well.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("RenderCanvasBufferName", &P::m_renderCanvasBufferName, 3,
                                   &P::GetRenderCanvasBufferName, &P::SetRenderCanvasBufferName),
        // Stored before version 2; read and dropped.
        XSObsoleteField<XSFUint32Descriptor>("ApiHandle", 4, kApiHandleAttributes),
        // Runtime only as well, so never read whatever its "Obsolete" version says.
        XSFUint32Descriptor::Obsolete(
            "uApiHandle", 5, {.flags = kXSField_Runtime, .attributes = kRuntimeHandleAttributes.Get()}),
        XSFCtrDescriptor::Field(
            "SamplingSettings", &P::m_samplingSettings, 6,
            {.subType = &g_SubType_XTextureStage, .attributes = kSamplingAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsProxyTexture, XPsTextureReference, 4, RegisterProxyTextureFields)

XPsProxyTexture::~XPsProxyTexture()
{
    m_samplingSettings.Reset();
}

void XPsProxyTexture::SetRenderCanvasBufferName(const XString& value)
{
    m_renderCanvasBufferName = value;
    // Marked even when the name is the same, so setting it again forces a new lookup.
    XSMarkChanged(this);
}

HRESULT XPsProxyTexture::Resolve(CanvasLookup lookup, void* context)
{
    if (m_textureMap == nullptr || XSIsChanged(this))
    {
        XTextureMap* found = lookup != nullptr ? lookup(context, m_renderCanvasBufferName) : nullptr;
        // Kept as it was, changed flag included, so the next draw tries again.
        if (found == nullptr)
            return E_FAIL;
        SetTextureMap(found);
        // Cleared only once a map is stored; clearing it before the lookup would stop the retry
        // while an old map is held.
        XSClearChanged(this);
    }
    // Reached on each successful call, so edited settings get to the map without a new lookup. The
    // values go into the map itself, so others that share it see them too.
    XTextureMap* map = GetTextureMap();
    if (const XTextureStage* sampling = XSCast<XTextureStage>(m_samplingSettings.Get());
        sampling != nullptr && map != nullptr)
    {
        map->m_addressModeS = sampling->m_addressModeS;
        map->m_addressModeT = sampling->m_addressModeT;
        map->m_magFilter = sampling->m_magFilter;
        map->m_minFilter = sampling->m_minFilter;
        map->m_mipFilter = sampling->m_mipFilter;
    }
    return S_OK;
}
