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
    static const XFieldRecord kWaterHeight = XSFFloat32Descriptor::Field("WaterHeight", &C::m_waterHeight, 2);
    static const XFieldRecord kGirdersCount =
        XSFInt32Descriptor::Field("GirdersCount", &C::m_girdersCount, 3);
    static const XFieldRecord kAttribHandlePositions =
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 4);
    static const XFieldRecord kAttribHandleUV =
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 5);
    static const XFieldRecord kSamplerHandleColour =
        XSFInt32Descriptor::Field("SamplerHandle_Colour", &C::m_samplerHandleColour, 6);
    static const XFieldRecord kSamplerHandleDamage =
        XSFInt32Descriptor::Field("SamplerHandle_Damage", &C::m_samplerHandleDamage, 7);
    static const XFieldRecord kSamplerHandleDamagedLand =
        XSFInt32Descriptor::Field("SamplerHandle_DamagedLand", &C::m_samplerHandleDamagedLand, 8);
    static const XFieldRecord kSamplerHandleAmbientMap =
        XSFInt32Descriptor::Field("SamplerHandle_AmbientMap", &C::m_samplerHandleAmbientMap, 9);
    static const XFieldRecord kGPUVertexBufferHolder =
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 10);
    static const XFieldRecord kUniformHandleUVMultiplier =
        XSFInt32Descriptor::Field("UniformHandle_UVMultiplier", &C::m_uniformHandleUVMultiplier, 11);
    static const XFieldRecord kUniformHandleColor =
        XSFInt32Descriptor::Field("UniformHandle_Color", &C::m_uniformHandleColor, 12);
    static const XFieldRecord kUniformHandleCentroid =
        XSFInt32Descriptor::Field("UniformHandle_Centroid", &C::m_uniformHandleCentroid, 13);
    static const XFieldRecord kUniformHandleAngle =
        XSFInt32Descriptor::Field("UniformHandle_Angle", &C::m_uniformHandleAngle, 14);
    static const XFieldRecord kUniformHandleDimensions =
        XSFInt32Descriptor::Field("UniformHandle_Dimensions", &C::m_uniformHandleDimensions, 15);
    static const XFieldRecord kUniformHandleWaterHeight =
        XSFInt32Descriptor::Field("UniformHandle_WaterHeight", &C::m_uniformHandleWaterHeight, 16);
    XSFFloat32Descriptor::Add(record, &kWaterHeight);
    XSFInt32Descriptor::Add(record, &kGirdersCount);
    XSFInt32Descriptor::Add(record, &kAttribHandlePositions);
    XSFInt32Descriptor::Add(record, &kAttribHandleUV);
    XSFInt32Descriptor::Add(record, &kSamplerHandleColour);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamage);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamagedLand);
    XSFInt32Descriptor::Add(record, &kSamplerHandleAmbientMap);
    XSFUint64Descriptor::Add(record, &kGPUVertexBufferHolder);
    XSFInt32Descriptor::Add(record, &kUniformHandleUVMultiplier);
    XSFInt32Descriptor::Add(record, &kUniformHandleColor);
    XSFInt32Descriptor::Add(record, &kUniformHandleCentroid);
    XSFInt32Descriptor::Add(record, &kUniformHandleAngle);
    XSFInt32Descriptor::Add(record, &kUniformHandleDimensions);
    XSFInt32Descriptor::Add(record, &kUniformHandleWaterHeight);
    return XContainerClass::CompleteRegistration(record);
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
    XSNotifyRuntimeBuffersFreed(this);
}
