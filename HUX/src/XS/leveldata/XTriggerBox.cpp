/*
 * Registers a trigger box and publishes the names of its flag values. The names array feeds the
 * subtype record, which in turn is attached to the eFlags field.
 */
#include "XS/leveldata/XTriggerBox.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTriggerBox = {
    0x8F7A5A1E, 0x1AC1, 0x4A9C, {0xB9, 0xA5, 0xDA, 0x28, 0x06, 0x7C, 0x43, 0xB8}};

// The order must follow the TriggerBoxFlags enum, since a name's index is its value: "PositionLow"
// is at index 2 and PositionLow is 2. The null pointer ends the list.
const char* const g_TriggerBoxFlags_Items[] = {"PositionLocked", "PositionHigh", "PositionLow", nullptr};
const XSubTypeRecord g_SubType_TriggerBoxFlags = {"TriggerBoxFlags", 0, g_TriggerBoxFlags_Items};

namespace
{
HRESULT RegisterTriggerBoxFields(HuxClass* record)
{
    using C = XTriggerBox;
    // The default given for eFlags repeats the initialiser of m_eFlags in the header, so a change
    // to one has to be made in the other.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "eFlags", &C::m_eFlags, 0,
            {.subType = &g_SubType_TriggerBoxFlags, .defaultValue = XFieldDefault(uint32_t(PositionHigh))}),
        XSFBoolDescriptor::Field("bCanUsePlayerLockedCam", &C::m_bCanUsePlayerLockedCam, 1),
        XSFVector3fDescriptor::Field("vUpper", &C::m_vUpper, 2),
        XSFVector3fDescriptor::Field("vLower", &C::m_vLower, 3),
        XSFVector3fDescriptor::Field("vTriggerCamPos", &C::m_vTriggerCamPos, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTriggerBox, XContainer, 0, RegisterTriggerBoxFields)
