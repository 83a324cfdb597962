/*
 * Registers the dash pattern and its repeat factor as fields 0 and 1 of an attribute class.
 */
#include "XS/geometry/XLineStipple.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XLineStipple = {
    0x66284828, 0x7ABD, 0x4628, {0x96, 0x8A, 0x2A, 0xF9, 0xFB, 0x52, 0x15, 0x32}};

namespace
{
HRESULT RegisterLineStippleFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        // No setters: the values are stored as they are, without raising the changed flag.
        XSFUint16Descriptor::Field("RepeatFactor", &XLineStipple::m_repeatFactor, 0,
                                   {.defaultValue = XFieldDefault(uint16_t(1))}),
        XSFUint16Descriptor::Field("Pattern", &XLineStipple::m_pattern, 1,
                                   {.defaultValue = XFieldDefault(uint16_t(0xFFFF))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XLineStipple, XAttribute, 0, RegisterLineStippleFields)
