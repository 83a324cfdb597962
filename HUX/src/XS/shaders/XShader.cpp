/*
 * Registers the base shader class and its three fields, at indices 0 to 2.
 */
#include "XS/shaders/XShader.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XShader = {0x58A4C3A0, 0x8C4D, 0x4E94, {0xAE, 0x28, 0x97, 0x5C, 0xC0, 0xD2, 0x46, 0xE0}};

namespace
{
const XSFieldAttributes kDeferredAttributes("Schema", "2");

HRESULT RegisterShaderFields(HuxClass* record)
{
    // Classes deriving directly from XShader number their first field 3 by hand and add to this
    // class's kFieldCount, so an entry added here means renumbering theirs as well as raising the
    // count.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Flags", &XShader::m_flags, 0),
        XSFStringDescriptor::Field("Name", &XShader::m_name, 1),
        XSFBoolDescriptor::Field("IsDeferredShader", &XShader::m_isDeferredShader, 2,
                                 {.attributes = kDeferredAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XShader, XContainer, 2, RegisterShaderFields)

void XShader::Hook() {}
