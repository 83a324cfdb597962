/*
 * Ties the two signed 8-bit offsets of XBinModifier to field names, and names XGroup as its base
 * in the class definition.
 */
#include "XS/selectors/XBinModifier.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBinModifier = {
    0xE23BC99B, 0xDF77, 0x4542, {0x9F, 0x75, 0xBE, 0x56, 0x09, 0x52, 0xB3, 0x06}};

namespace
{
HRESULT RegisterBinModifierFields(HuxClass* record)
{
    using C = XBinModifier;
    // No default is given here; the header starts both members at 0.
    static const XFieldEntry kFields[] = {
        XSFInt8Descriptor::Field("OpaqueModifier", &C::m_opaqueModifier, 7),
        XSFInt8Descriptor::Field("TransparentModifier", &C::m_transparentModifier, 8),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinModifier, XGroup, 0, RegisterBinModifierFields)
