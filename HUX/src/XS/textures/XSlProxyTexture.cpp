/*
 * Registers a shading-language map that adds one string, the name of a buffer, to the inherited
 * fields.
 */
#include "XS/textures/XSlProxyTexture.h"

#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSlProxyTexture = {
    0x9759F007, 0xDD25, 0x49C9, {0xB6, 0x14, 0xE6, 0xA9, 0x92, 0x9A, 0x1A, 0xDF}};

namespace
{
HRESULT RegisterSlProxyTextureFields(HuxClass* record)
{
    using C = XSlProxyTexture;
    // 19 follows the inherited 0 to 18; the sibling cube and shadow maps start there too.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("SlBufferName", &C::m_slBufferName, 19),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlProxyTexture, XSlTextureMap, 0, RegisterSlProxyTextureFields)
