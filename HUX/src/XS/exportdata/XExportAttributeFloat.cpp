/*
 * Registers the floating-point kind of export attribute, which adds its value to the fields of the
 * base.
 */
#include "XS/exportdata/XExportAttributeFloat.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XExportAttributeFloat = {
    0xE868B773, 0xF15E, 0x4E58, {0xBC, 0xA4, 0x56, 0xC5, 0x84, 0xD2, 0xA5, 0xAA}};

namespace
{
HRESULT RegisterExportAttributeFloatFields(HuxClass* record)
{
    using C = XExportAttributeFloat;
    // The base uses 0, 1 and 2, so the value takes 3. It declares no default, and the member
    // starts at 0.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("FloatAttribute", &C::m_floatAttribute, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExportAttributeFloat, XExportAttribute, 0, RegisterExportAttributeFloatFields)
