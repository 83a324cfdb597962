/*
 * Registers a scenery effect as single values plus two arrays, EmitterNames and EmitterRotation,
 * that pair up by index. One table entry has no member behind it and is there for archives that
 * still hold the field.
 */
#include "XS/leveldata/XSceneryEffectData.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XSceneryEffectData = {
    0x7B9DEA4B, 0xCADF, 0x423D, {0x88, 0x44, 0x69, 0xCB, 0x88, 0x10, 0x2A, 0xE8}};

namespace
{
// Both attributes carry the value 2, the number also given to the class macro at the end: the
// per-emitter array is marked "Schema" and the single vector it takes over from is marked
// "Obsolete".
const XSFieldAttributes kEmitterRotationAttributes("Schema", "2");
const XSFieldAttributes kRotationSpeedAttributes("Obsolete", "2");

HRESULT RegisterSceneryEffectDataFields(HuxClass* record)
{
    using C = XSceneryEffectData;
    // RotationSpeed is given no member pointer, so its value has nowhere to be stored, yet its
    // entry keeps id 5 occupied. Giving 5 to a new field would make it collide with the value in
    // older archives.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("ScriptName", &C::m_scriptName, 0),
        XMFStringDescriptor::Field("EmitterNames", &C::m_emitterNames, 1),
        XMFVector3fDescriptor::Field("EmitterRotation", &C::m_emitterRotation, 2,
                                     {.attributes = kEmitterRotationAttributes.Get()}),
        XSFVector3fDescriptor::Field("Position", &C::m_position, 3),
        XSFVector3fDescriptor::Field("Orientation", &C::m_orientation, 4),
        XSObsoleteField<XSFVector3fDescriptor>("RotationSpeed", 5, kRotationSpeedAttributes),
        XSFFloat32Descriptor::Field("MinActiveTime", &C::m_minActiveTime, 6),
        XSFFloat32Descriptor::Field("MaxActiveTime", &C::m_maxActiveTime, 7),
        XSFFloat32Descriptor::Field("MinInactiveTime", &C::m_minInactiveTime, 8),
        XSFFloat32Descriptor::Field("MaxInactiveTime", &C::m_maxInactiveTime, 9),
        XSFBoolDescriptor::Field("TimerActivated", &C::m_timerActivated, 10),
        XSFStringDescriptor::Field("SoundEffectName", &C::m_soundEffectName, 11),
        XSFFloat32Descriptor::Field("WindFactor", &C::m_windFactor, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSceneryEffectData, XContainer, 2, RegisterSceneryEffectDataFields)
