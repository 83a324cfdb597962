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
const XSFieldAttributes kEmitterRotationAttributes("Schema", "2");
const XSFieldAttributes kRotationSpeedAttributes("Obsolete", "2");

HRESULT RegisterSceneryEffectDataFields(HuxClass* record)
{
    using C = XSceneryEffectData;
    static const XFieldRecord kScriptName = XSFStringDescriptor::Field("ScriptName", &C::m_scriptName, 0);
    static const XFieldRecord kEmitterNames =
        XMFStringDescriptor::Field("EmitterNames", &C::m_emitterNames, 1);
    static const XFieldRecord kEmitterRotation = XMFVector3fDescriptor::Field(
        "EmitterRotation", &C::m_emitterRotation, 2, {.attributes = kEmitterRotationAttributes.Get()});
    static const XFieldRecord kPosition = XSFVector3fDescriptor::Field("Position", &C::m_position, 3);
    static const XFieldRecord kOrientation =
        XSFVector3fDescriptor::Field("Orientation", &C::m_orientation, 4);
    static const XFieldRecord kRotationSpeed =
        XSObsoleteField("RotationSpeed", 5, XSFVector3fDescriptor::Type(), kRotationSpeedAttributes);
    static const XFieldRecord kMinActiveTime =
        XSFFloat32Descriptor::Field("MinActiveTime", &C::m_minActiveTime, 6);
    static const XFieldRecord kMaxActiveTime =
        XSFFloat32Descriptor::Field("MaxActiveTime", &C::m_maxActiveTime, 7);
    static const XFieldRecord kMinInactiveTime =
        XSFFloat32Descriptor::Field("MinInactiveTime", &C::m_minInactiveTime, 8);
    static const XFieldRecord kMaxInactiveTime =
        XSFFloat32Descriptor::Field("MaxInactiveTime", &C::m_maxInactiveTime, 9);
    static const XFieldRecord kTimerActivated =
        XSFBoolDescriptor::Field("TimerActivated", &C::m_timerActivated, 10);
    static const XFieldRecord kSoundEffectName =
        XSFStringDescriptor::Field("SoundEffectName", &C::m_soundEffectName, 11);
    static const XFieldRecord kWindFactor = XSFFloat32Descriptor::Field("WindFactor", &C::m_windFactor, 12);
    XSFStringDescriptor::Add(record, &kScriptName);
    XMFStringDescriptor::Add(record, &kEmitterNames);
    XMFVector3fDescriptor::Add(record, &kEmitterRotation);
    XSFVector3fDescriptor::Add(record, &kPosition);
    XSFVector3fDescriptor::Add(record, &kOrientation);
    XSFVector3fDescriptor::Add(record, &kRotationSpeed);
    XSFFloat32Descriptor::Add(record, &kMinActiveTime);
    XSFFloat32Descriptor::Add(record, &kMaxActiveTime);
    XSFFloat32Descriptor::Add(record, &kMinInactiveTime);
    XSFFloat32Descriptor::Add(record, &kMaxInactiveTime);
    XSFBoolDescriptor::Add(record, &kTimerActivated);
    XSFStringDescriptor::Add(record, &kSoundEffectName);
    XSFFloat32Descriptor::Add(record, &kWindFactor);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSceneryEffectData, XContainer, 2, RegisterSceneryEffectDataFields)
