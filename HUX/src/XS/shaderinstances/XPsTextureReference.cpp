/*
 * Registers the three fields of a texture binding and resolves the binding to the renderer's
 * texture. Resolution follows the chain from texture map to image to texture on every call and
 * keeps no result, so a replaced map or image shows up at the next call.
 */
#include "XS/shaderinstances/XPsTextureReference.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

const CLSID CLSID_XPsTextureReference = {
    0x57A07B26, 0xAC26, 0x407E, {0x90, 0xBB, 0x67, 0xA1, 0x10, 0x38, 0x12, 0x81}};

namespace
{
using R = XPsTextureReference;

const XSFieldAttributes kDataModifiedAttributes("Schema", "2");

HRESULT RegisterTextureReferenceFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("PsParameterName", &R::m_psParameterName, 0),
        XSFCtrDescriptor::Field("TextureMap", &R::m_textureMap, 1, {.subType = &g_SubType_XTextureMap}),
        // A new reference holds true although the record's default is false.
        XSFBoolDescriptor::Field("DataModified", &R::m_dataModified, 2,
                                 {.attributes = kDataModifiedAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsTextureReference, XContainer, 2, RegisterTextureReferenceFields)

XPsTextureReference::~XPsTextureReference()
{
    m_textureMap.Reset();
}

IXUnknown* XPsTextureReference::GetApiTexture()
{
    const XTextureMap* map = GetTextureMap();
    // The map's texture is held as a general reference; one that is not an XImage counts as no
    // image and ends the chain with null.
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? image->m_texture.Get() : nullptr;
}

XTextureMap* XPsTextureReference::GetTextureMap() const
{
    return XSCast<XTextureMap>(m_textureMap.Get());
}

void XPsTextureReference::SetTextureMap(XTextureMap* map)
{
    // Null detaches the current map. m_dataModified is not altered here, so a caller that relies
    // on that flag has to set it separately.
    m_textureMap = map != nullptr ? static_cast<IXSerializable*>(map) : nullptr;
}
