/*
 * Registers the fields that link a texture map to a shader program, on top of those of
 * XOglTextureMap.
 */
#include "XS/textures/XSlTextureMap.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XSlTextureMap = {
    0xEDF4D9F1, 0x0875, 0x4928, {0xAA, 0x8A, 0xF1, 0x26, 0xEA, 0x84, 0xF9, 0x6C}};

namespace
{
const XSFieldAttributes kSchema2("Schema", "2");

HRESULT RegisterSlTextureMapFields(HuxClass* record)
{
    using C = XSlTextureMap;
    // Numbers 16 to 18 follow the 16 inherited fields (0 to 15). The handle is flagged as runtime
    // state, unlike the name beside it.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("SlName", &C::m_slName, 16),
        XSFUint32Descriptor::Field("SlApiHandle", &C::m_slApiHandle, 17, {.flags = kXSField_Runtime}),
        XSFBoolDescriptor::Field("DataModified", &C::m_dataModified, 18, {.attributes = kSchema2.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 2 matches the "Schema" number on "DataModified".
XS_DEFINE_CONTAINER_CLASS(XSlTextureMap, XOglTextureMap, 2, RegisterSlTextureMapFields)
