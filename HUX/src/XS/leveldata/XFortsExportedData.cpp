#include "XS/leveldata/XFortsExportedData.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XFortsExportedData = {
    0x8304C83C, 0x35AD, 0x4D23, {0x9D, 0x15, 0x23, 0xE5, 0xEF, 0x71, 0x1E, 0x64}};

namespace
{
const XSFieldAttributes kBPBonusTypeAttributes("Schema", "2");
const XSFieldAttributes kSceneryEffectsAttributes("Schema", "3");

HRESULT RegisterFortsExportedDataFields(HuxClass* record)
{
    using C = XFortsExportedData;
    static const XFieldRecord kEpoch = XSFUint8Descriptor::Field("Epoch", &C::m_epoch, 0);
    static const XFieldRecord kFogNear = XSFFloat32Descriptor::Field("FogNear", &C::m_fogNear, 1);
    static const XFieldRecord kFogFar = XSFFloat32Descriptor::Field("FogFar", &C::m_fogFar, 2);
    static const XFieldRecord kFogType = XSFUint8Descriptor::Field("FogType", &C::m_fogType, 3);
    static const XFieldRecord kSkyBoxType = XSFUint8Descriptor::Field("SkyBoxType", &C::m_skyBoxType, 4);
    static const XFieldRecord kSkyBoxPosition =
        XSFCoord3fDescriptor::Field("SkyBoxPosition", &C::m_skyBoxPosition, 5);
    static const XFieldRecord kWaterType = XSFUint8Descriptor::Field("WaterType", &C::m_waterType, 6);
    static const XFieldRecord kWaterHeight = XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 7);
    static const XFieldRecord kRefPointName =
        XMFStringDescriptor::Field("RefPointName", &C::m_refPointName, 8);
    static const XFieldRecord kRefPointPosition =
        XMFCoord3fDescriptor::Field("RefPointPosition", &C::m_refPointPosition, 9);
    static const XFieldRecord kRefPointOrientation =
        XMFVector3fDescriptor::Field("RefPointOrientation", &C::m_refPointOrientation, 10);
    static const XFieldRecord kBPName = XMFStringDescriptor::Field("BPName", &C::m_bpName, 11);
    static const XFieldRecord kBPPosition = XMFCoord3fDescriptor::Field("BPPosition", &C::m_bpPosition, 12);
    static const XFieldRecord kBPVictoryLocation =
        XMFBoolDescriptor::Field("BPVictoryLocation", &C::m_bpVictoryLocation, 13);
    static const XFieldRecord kBPBuildingType =
        XMFInt8Descriptor::Field("BPBuildingType", &C::m_bpBuildingType, 14);
    static const XFieldRecord kBPBonusType = XMFUint8Descriptor::Field(
        "BPBonusType", &C::m_bpBonusType, 15, {.attributes = kBPBonusTypeAttributes.Get()});
    static const XFieldRecord kBPBuildingName =
        XMFStringDescriptor::Field("BPBuildingName", &C::m_bpBuildingName, 16);
    static const XFieldRecord kBPBuildingPlayerId =
        XMFInt32Descriptor::Field("BPBuildingPlayerId", &C::m_bpBuildingPlayerId, 17);
    static const XFieldRecord kBPBuildingOrientation =
        XMFFloat32Descriptor::Field("BPBuildingOrientation", &C::m_bpBuildingOrientation, 18);
    static const XFieldRecord kBPBuildingConnections =
        XMFUint8Descriptor::Field("BPBuildingConnections", &C::m_bpBuildingConnections, 19);
    static const XFieldRecord kPhantomSphereName =
        XMFStringDescriptor::Field("PhantomSphereName", &C::m_phantomSphereName, 20);
    static const XFieldRecord kPhantomBoxName =
        XMFStringDescriptor::Field("PhantomBoxName", &C::m_phantomBoxName, 21);
    static const XFieldRecord kPhantomSpherePosition =
        XMFCoord3fDescriptor::Field("PhantomSpherePosition", &C::m_phantomSpherePosition, 22);
    static const XFieldRecord kPhantomBoxPosition =
        XMFCoord3fDescriptor::Field("PhantomBoxPosition", &C::m_phantomBoxPosition, 23);
    static const XFieldRecord kPhantomSphereRadius =
        XMFFloat32Descriptor::Field("PhantomSphereRadius", &C::m_phantomSphereRadius, 24);
    static const XFieldRecord kPhantomBoxExtents =
        XMFVector3fDescriptor::Field("PhantomBoxExtents", &C::m_phantomBoxExtents, 25);
    static const XFieldRecord kSceneryEffects = XMFCtrDescriptor::Field(
        "SceneryEffects", &C::m_sceneryEffects, 26,
        {.subType = &g_SubType_XSceneryEffectData, .attributes = kSceneryEffectsAttributes.Get()});
    XSFUint8Descriptor::Add(record, &kEpoch);
    XSFFloat32Descriptor::Add(record, &kFogNear);
    XSFFloat32Descriptor::Add(record, &kFogFar);
    XSFUint8Descriptor::Add(record, &kFogType);
    XSFUint8Descriptor::Add(record, &kSkyBoxType);
    XSFCoord3fDescriptor::Add(record, &kSkyBoxPosition);
    XSFUint8Descriptor::Add(record, &kWaterType);
    XSFFloat32Descriptor::Add(record, &kWaterHeight);
    XMFStringDescriptor::Add(record, &kRefPointName);
    XMFCoord3fDescriptor::Add(record, &kRefPointPosition);
    XMFVector3fDescriptor::Add(record, &kRefPointOrientation);
    XMFStringDescriptor::Add(record, &kBPName);
    XMFCoord3fDescriptor::Add(record, &kBPPosition);
    XMFBoolDescriptor::Add(record, &kBPVictoryLocation);
    XMFInt8Descriptor::Add(record, &kBPBuildingType);
    XMFUint8Descriptor::Add(record, &kBPBonusType);
    XMFStringDescriptor::Add(record, &kBPBuildingName);
    XMFInt32Descriptor::Add(record, &kBPBuildingPlayerId);
    XMFFloat32Descriptor::Add(record, &kBPBuildingOrientation);
    XMFUint8Descriptor::Add(record, &kBPBuildingConnections);
    XMFStringDescriptor::Add(record, &kPhantomSphereName);
    XMFStringDescriptor::Add(record, &kPhantomBoxName);
    XMFCoord3fDescriptor::Add(record, &kPhantomSpherePosition);
    XMFCoord3fDescriptor::Add(record, &kPhantomBoxPosition);
    XMFFloat32Descriptor::Add(record, &kPhantomSphereRadius);
    XMFVector3fDescriptor::Add(record, &kPhantomBoxExtents);
    XMFCtrDescriptor::Add(record, &kSceneryEffects);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XFortsExportedData, XContainer, 3, RegisterFortsExportedDataFields)
