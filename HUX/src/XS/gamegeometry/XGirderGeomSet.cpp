/*
 * Registers the girder set's class and frees its run-time memory. The field table covers the water
 * height, the girder count and the shader slots; the vertex block and the girder records are plain
 * members outside it. The last release runs FreeRuntimeBuffers, which drops both arrays before the
 * renderer is told through the shared hook.
 */
#include "XS/gamegeometry/XGirderGeomSet.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XGirderGeomSet = {
    0x51825543, 0xDF4C, 0x47C6, {0x80, 0xA7, 0x58, 0x9C, 0x55, 0x25, 0x9C, 0xE2}};

namespace
{
HRESULT RegisterGirderGeomSetFields(HuxClass* record)
{
    using C = XGirderGeomSet;
    // Numbers run from 2 to 16 in step with the lines. The capacity and the kind textures have no
    // entry here, so the world layer has to set them on each set directly.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 2),
        XSFInt32Descriptor::Field("GirdersCount", &C::m_girdersCount, 3),
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 4),
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 5),
        XSFInt32Descriptor::Field("SamplerHandle_Colour", &C::m_samplerHandleColour, 6),
        XSFInt32Descriptor::Field("SamplerHandle_Damage", &C::m_samplerHandleDamage, 7),
        XSFInt32Descriptor::Field("SamplerHandle_DamagedLand", &C::m_samplerHandleDamagedLand, 8),
        XSFInt32Descriptor::Field("SamplerHandle_AmbientMap", &C::m_samplerHandleAmbientMap, 9),
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 10),
        XSFInt32Descriptor::Field("UniformHandle_UVMultiplier", &C::m_uniformHandleUVMultiplier, 11),
        XSFInt32Descriptor::Field("UniformHandle_Color", &C::m_uniformHandleColor, 12),
        XSFInt32Descriptor::Field("UniformHandle_Centroid", &C::m_uniformHandleCentroid, 13),
        XSFInt32Descriptor::Field("UniformHandle_Angle", &C::m_uniformHandleAngle, 14),
        XSFInt32Descriptor::Field("UniformHandle_Dimensions", &C::m_uniformHandleDimensions, 15),
        XSFInt32Descriptor::Field("UniformHandle_WaterHeight", &C::m_uniformHandleWaterHeight, 16),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XGirderGeomSet, XGeometry, 0, RegisterGirderGeomSetFields)

void XGirderGeomSet::OnLastRelease()
{
    FreeRuntimeBuffers();
}

void XGirderGeomSet::FreeRuntimeBuffers()
{
    m_vertexData.Free();
    m_girderData.Free();
    // The kind, damage and damaged-land textures are not released here because the set does not
    // own them.
    XSNotifyRuntimeBuffersFreed(this);
}
