/*
 * Registers the fields that the uniform kinds inherit; the derived tables number their own from 3
 * on.
 */
#include "XS/uniforms/XUniform.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniform = {0x80241820, 0x1285, 0x41E1, {0xAF, 0x3C, 0x9B, 0xAF, 0xA8, 0xD5, 0xB8, 0xAB}};

namespace
{
HRESULT RegisterUniformFields(HuxClass* record)
{
    // The renderer's buffer position and flag bytes are left out, which makes them plain members
    // and not fields.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &XUniform::m_name, 0),
        XSFBoolDescriptor::Field("DataModified", &XUniform::m_dataModified, 1),
        XSFFourCCDescriptor::Field("Tag", &XUniform::m_tag, 2),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniform, XContainer, 0, RegisterUniformFields)
