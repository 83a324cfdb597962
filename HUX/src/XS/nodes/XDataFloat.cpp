/*
 * Registers the single float of XDataFloat at index 1, after the inherited Name. No default is
 * given, and the member itself starts at 0.
 */
#include "XS/nodes/XDataFloat.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDataFloat = {0x98185C11, 0x708C, 0x4C36, {0xB8, 0x91, 0x63, 0x94, 0xD7, 0xCF, 0x6C, 0x43}};

namespace
{
HRESULT RegisterDataFloatFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Value", &XDataFloat::m_value, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDataFloat, XData, 0, RegisterDataFloatFields)
