/*
 * Registers the fields of the light description directly under XContainer, with indexes starting
 * at 0 rather than after a parent emitter's fields.
 */
#include "XSPx/emitters/XEmitterLightData.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XEmitterLightData = {
    0x16F6494C, 0xCB70, 0x47A7, {0x95, 0x8C, 0x1E, 0x95, 0x98, 0xB4, 0x26, 0xE0}};

namespace
{
constexpr XColor3f kBlack = {0.0f, 0.0f, 0.0f};

HRESULT RegisterEmitterLightDataFields(HuxClass* record)
{
    using C = XEmitterLightData;
    // Indexes 0 to 4 make up the 5 of XEmitterLightData::kFieldCount; a further field would take
    // index 5 and raise that count to 6.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field("DefLightMode", &C::m_defLightMode, 0, {.subType = &g_SubType_DefLightMode}),
        XSFColor3fDescriptor::Field("Colour", &C::m_colour, 1).Default(kBlack),
        XSFFloat32Descriptor::Field("Radius", &C::m_radius, 2),
        XSFFloat32Descriptor::Field("TurnOn", &C::m_turnOn, 3),
        XSFFloat32Descriptor::Field("TurnOff", &C::m_turnOff, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSPX_DEFINE_CONTAINER_CLASS(XEmitterLightData, XContainer, 0, RegisterEmitterLightDataFields)
