/*
 * Registers the texture-size uniform and computes its value. Resolve finds the texture map by
 * buffer name, goes from the map to its image, and stores the image's size through the inherited
 * SetValue, so it has to run before the value is written to a uniform buffer.
 */
#include "XS/uniforms/XUniformTextureSize.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

const CLSID CLSID_XUniformTextureSize = {
    0x330EC28D, 0x7698, 0x4F67, {0xA2, 0xCB, 0xCD, 0x89, 0x09, 0x50, 0x8C, 0x6A}};

namespace
{
HRESULT RegisterTextureSizeFields(HuxClass* record)
{
    using U = XUniformTextureSize;
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("RenderCanvasBufferName", &U::m_renderCanvasBufferName, 4,
                                   &U::GetRenderCanvasBufferName, &U::SetRenderCanvasBufferName),
        XSFCtrDescriptor::Field("TextureMap", &U::m_textureMap, 5,
                                {.flags = kXSField_Runtime, .subType = &g_SubType_XTextureMap}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniformTextureSize, XUniformVector2f, 0, RegisterTextureSizeFields)

XUniformTextureSize::~XUniformTextureSize()
{
    m_textureMap.Reset();
}

void XUniformTextureSize::SetRenderCanvasBufferName(const XString& value)
{
    m_renderCanvasBufferName = value;
    XSMarkChanged(this);
}

HRESULT XUniformTextureSize::Resolve(CanvasLookup lookup, void* context)
{
    // With an empty name no lookup takes place, and a map that is already held goes on being used
    // even when the uniform is changed.
    if ((m_textureMap == nullptr || XSIsChanged(this)) && !m_renderCanvasBufferName.IsEmpty())
    {
        XTextureMap* found = lookup != nullptr ? lookup(context, m_renderCanvasBufferName) : nullptr;
        // An unknown name fails this draw; the old map stays, and the changed flag with it, so
        // the next draw looks again.
        if (found == nullptr)
            return E_FAIL;
        m_textureMap = static_cast<IXSerializable*>(found);
        XSClearChanged(this);
    }
    // Either link may be missing: no map, or a map without an image, ends in E_FAIL and leaves
    // Value as it was.
    const XTextureMap* map = XSCast<XTextureMap>(m_textureMap.Get());
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    if (image == nullptr)
        return E_FAIL;
    // A 256 by 128 image gives {256.0f, 128.0f}. SetValue marks the uniform changed again after
    // the clearing above.
    SetValue({float(image->m_width), float(image->m_height)});
    return S_OK;
}
