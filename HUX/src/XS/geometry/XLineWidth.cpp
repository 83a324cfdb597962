#include "XS/geometry/XLineWidth.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XLineWidth = {0xC0EEACB9, 0x6D3A, 0x40C4, {0x89, 0x69, 0x77, 0x14, 0x20, 0x3C, 0x2F, 0xF8}};

namespace
{
HRESULT RegisterLineWidthFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        // No setter: the value is stored as it is, without raising the changed flag.
        XSFFloat32Descriptor::Field("LineWidth", &XLineWidth::m_lineWidth, 0,
                                    {.defaultValue = XFieldDefault(1.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XLineWidth, XAttribute, 0, RegisterLineWidthFields)
