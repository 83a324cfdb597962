#include "XS/uniforms/XUniform.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XUniform = {0x80241820, 0x1285, 0x41E1, {0xAF, 0x3C, 0x9B, 0xAF, 0xA8, 0xD5, 0xB8, 0xAB}};

namespace
{
HRESULT RegisterUniformFields(HuxClass* record)
{
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &XUniform::m_name, 0);
    static const XFieldRecord kDataModified =
        XSFBoolDescriptor::Field("DataModified", &XUniform::m_dataModified, 1);
    static const XFieldRecord kTag = XSFFourCCDescriptor::Field("Tag", &XUniform::m_tag, 2);
    XSFStringDescriptor::Add(record, &kName);
    XSFBoolDescriptor::Add(record, &kDataModified);
    XSFFourCCDescriptor::Add(record, &kTag);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XUniform, XContainer, 0, RegisterUniformFields)
