/*
 * Registers a level's settings as one flat record: single values first, then groups of parallel
 * arrays for reference points, building plots, spheres and boxes, and last an array of effect
 * containers. The groups do not index each other, so their lengths may differ, but the arrays
 * within a group must agree.
 */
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
// These attributes go to BPBonusType and SceneryEffects below. The larger value, 3, equals the
// number given to the class macro at the end.
const XSFieldAttributes kBPBonusTypeAttributes("Schema", "2");
const XSFieldAttributes kSceneryEffectsAttributes("Schema", "3");

HRESULT RegisterFortsExportedDataFields(HuxClass* record)
{
    using C = XFortsExportedData;
    // The sphere and box fields are interleaved: ids 20, 22 and 24 give a sphere's name, position
    // and radius, while ids 21, 23 and 25 give a box's name, position and extents. BPBuildingType
    // and BPBuildingPlayerId have signed elements and can hold negative values, whereas
    // BPBonusType and BPBuildingConnections run from 0 to 255.
    static const XFieldEntry kFields[] = {
        XSFUint8Descriptor::Field("Epoch", &C::m_epoch, 0),
        XSFFloat32Descriptor::Field("FogNear", &C::m_fogNear, 1),
        XSFFloat32Descriptor::Field("FogFar", &C::m_fogFar, 2),
        XSFUint8Descriptor::Field("FogType", &C::m_fogType, 3),
        XSFUint8Descriptor::Field("SkyBoxType", &C::m_skyBoxType, 4),
        XSFCoord3fDescriptor::Field("SkyBoxPosition", &C::m_skyBoxPosition, 5),
        XSFUint8Descriptor::Field("WaterType", &C::m_waterType, 6),
        XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 7),
        XMFStringDescriptor::Field("RefPointName", &C::m_refPointName, 8),
        XMFCoord3fDescriptor::Field("RefPointPosition", &C::m_refPointPosition, 9),
        XMFVector3fDescriptor::Field("RefPointOrientation", &C::m_refPointOrientation, 10),
        XMFStringDescriptor::Field("BPName", &C::m_bpName, 11),
        XMFCoord3fDescriptor::Field("BPPosition", &C::m_bpPosition, 12),
        XMFBoolDescriptor::Field("BPVictoryLocation", &C::m_bpVictoryLocation, 13),
        XMFInt8Descriptor::Field("BPBuildingType", &C::m_bpBuildingType, 14),
        XMFUint8Descriptor::Field("BPBonusType", &C::m_bpBonusType, 15,
                                  {.attributes = kBPBonusTypeAttributes.Get()}),
        XMFStringDescriptor::Field("BPBuildingName", &C::m_bpBuildingName, 16),
        XMFInt32Descriptor::Field("BPBuildingPlayerId", &C::m_bpBuildingPlayerId, 17),
        XMFFloat32Descriptor::Field("BPBuildingOrientation", &C::m_bpBuildingOrientation, 18),
        XMFUint8Descriptor::Field("BPBuildingConnections", &C::m_bpBuildingConnections, 19),
        XMFStringDescriptor::Field("PhantomSphereName", &C::m_phantomSphereName, 20),
        XMFStringDescriptor::Field("PhantomBoxName", &C::m_phantomBoxName, 21),
        XMFCoord3fDescriptor::Field("PhantomSpherePosition", &C::m_phantomSpherePosition, 22),
        XMFCoord3fDescriptor::Field("PhantomBoxPosition", &C::m_phantomBoxPosition, 23),
        XMFFloat32Descriptor::Field("PhantomSphereRadius", &C::m_phantomSphereRadius, 24),
        XMFVector3fDescriptor::Field("PhantomBoxExtents", &C::m_phantomBoxExtents, 25),
        XMFCtrDescriptor::Field(
            "SceneryEffects", &C::m_sceneryEffects, 26,
            {.subType = &g_SubType_XSceneryEffectData, .attributes = kSceneryEffectsAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XFortsExportedData, XContainer, 3, RegisterFortsExportedDataFields)
