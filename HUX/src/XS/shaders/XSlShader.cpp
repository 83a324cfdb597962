/*
 * Registers the linked shader with the container class system. XContainer is its direct base, so
 * its indices start at 0 where the XShader classes start at 3. Only "SlPrograms", at 1, has a
 * member; the obsolete fields at 0 and 2 still count towards kFieldCount, which is 3.
 */
#include "XS/shaders/XSlShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XSlShader = {0x28FCC9A7, 0x138C, 0x4FDE, {0x8F, 0x07, 0xC5, 0x13, 0x9D, 0x14, 0x24, 0xB5}};

namespace
{
const XSFieldAttributes kApiHandleAttributes("Obsolete", "3");
const XSFieldAttributes kDirtyAttributes("Obsolete", "2");

HRESULT RegisterSlShaderFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSObsoleteField<XSFUint32Descriptor>("ApiHandle", 0, kApiHandleAttributes),
        XMFCtrDescriptor::Field("SlPrograms", &XSlShader::m_slPrograms, 1, {.subType = &g_SubType_XSlProg}),
        XSObsoleteField<XSFBoolDescriptor>("Dirty", 2, kDirtyAttributes),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlShader, XContainer, 3, RegisterSlShaderFields)
