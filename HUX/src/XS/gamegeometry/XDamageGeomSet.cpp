#include "XS/gamegeometry/XDamageGeomSet.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDamageGeomSet = {
    0xA2B1CC7D, 0xE36A, 0x4C51, {0xAB, 0x9E, 0xD5, 0x99, 0xEE, 0x9A, 0x1E, 0x7B}};

namespace
{
HRESULT RegisterDamageGeomSetFields(HuxClass* record)
{
    using C = XDamageGeomSet;
    static const XFieldRecord kSubmissionQueueCount =
        XSFUint32Descriptor::Field("SubmissionQueueCount", &C::m_submissionQueueCount, 2);
    static const XFieldRecord kSubmissionQueueCountOMG =
        XSFUint32Descriptor::Field("SubmissionQueueCountOMG", &C::m_submissionQueueCountOMG, 3);
    static const XFieldRecord kSubmissionQueueCountBLAST =
        XSFUint32Descriptor::Field("SubmissionQueueCountBLAST", &C::m_submissionQueueCountBLAST, 4);
    static const XFieldRecord kSubmissionQueueCountGIRDER =
        XSFUint32Descriptor::Field("SubmissionQueueCountGIRDER", &C::m_submissionQueueCountGIRDER, 5);
    static const XFieldRecord kGPUVertexBufferHolder =
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 6);
    static const XFieldRecord kAttribHandlePositions =
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 7);
    static const XFieldRecord kAttribHandleUV =
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 8);
    static const XFieldRecord kUniformHandleCentroid =
        XSFInt32Descriptor::Field("UniformHandle_Centroid", &C::m_uniformHandleCentroid, 9);
    static const XFieldRecord kUniformHandleMode =
        XSFInt32Descriptor::Field("UniformHandle_Mode", &C::m_uniformHandleMode, 10);
    static const XFieldRecord kUniformHandleDimensions =
        XSFInt32Descriptor::Field("UniformHandle_Dimensions", &C::m_uniformHandleDimensions, 11);
    static const XFieldRecord kUniformHandleRadius =
        XSFInt32Descriptor::Field("UniformHandle_Radius", &C::m_uniformHandleRadius, 12);
    static const XFieldRecord kUniformHandleAngle =
        XSFInt32Descriptor::Field("UniformHandle_Angle", &C::m_uniformHandleAngle, 13);
    static const XFieldRecord kUniformHandleCutout =
        XSFInt32Descriptor::Field("UniformHandle_Cutout", &C::m_uniformHandleCutout, 14);
    static const XFieldRecord kUniformHandleDamageOMGUVMult =
        XSFInt32Descriptor::Field("UniformHandle_DamageOMG_UVMult", &C::m_uniformHandleDamageOMGUVMult, 15);
    static const XFieldRecord kUniformHandlePositionSnapped =
        XSFInt32Descriptor::Field("UniformHandle_PositionSnapped", &C::m_uniformHandlePositionSnapped, 16);
    static const XFieldRecord kSamplerHandleBlast =
        XSFInt32Descriptor::Field("SamplerHandle_Blast", &C::m_samplerHandleBlast, 17);
    static const XFieldRecord kSamplerHandleRim =
        XSFInt32Descriptor::Field("SamplerHandle_Rim", &C::m_samplerHandleRim, 18);
    static const XFieldRecord kSamplerHandleDamageOMGBeam =
        XSFInt32Descriptor::Field("SamplerHandle_DamageOMG_Beam", &C::m_samplerHandleDamageOMGBeam, 19);
    static const XFieldRecord kSamplerHandleDamageOMGOccluders = XSFInt32Descriptor::Field(
        "SamplerHandle_DamageOMG_Occluders", &C::m_samplerHandleDamageOMGOccluders, 20);
    static const XFieldRecord kSamplerHandleDamageOMGOccluderSurface = XSFInt32Descriptor::Field(
        "SamplerHandle_DamageOMG_OccluderSurface", &C::m_samplerHandleDamageOMGOccluderSurface, 21);
    static const XFieldRecord kUniformHandleBlastFade =
        XSFInt32Descriptor::Field("UniformHandle_BlastFade", &C::m_uniformHandleBlastFade, 22);
    XSFUint32Descriptor::Add(record, &kSubmissionQueueCount);
    XSFUint32Descriptor::Add(record, &kSubmissionQueueCountOMG);
    XSFUint32Descriptor::Add(record, &kSubmissionQueueCountBLAST);
    XSFUint32Descriptor::Add(record, &kSubmissionQueueCountGIRDER);
    XSFUint64Descriptor::Add(record, &kGPUVertexBufferHolder);
    XSFInt32Descriptor::Add(record, &kAttribHandlePositions);
    XSFInt32Descriptor::Add(record, &kAttribHandleUV);
    XSFInt32Descriptor::Add(record, &kUniformHandleCentroid);
    XSFInt32Descriptor::Add(record, &kUniformHandleMode);
    XSFInt32Descriptor::Add(record, &kUniformHandleDimensions);
    XSFInt32Descriptor::Add(record, &kUniformHandleRadius);
    XSFInt32Descriptor::Add(record, &kUniformHandleAngle);
    XSFInt32Descriptor::Add(record, &kUniformHandleCutout);
    XSFInt32Descriptor::Add(record, &kUniformHandleDamageOMGUVMult);
    XSFInt32Descriptor::Add(record, &kUniformHandlePositionSnapped);
    XSFInt32Descriptor::Add(record, &kSamplerHandleBlast);
    XSFInt32Descriptor::Add(record, &kSamplerHandleRim);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamageOMGBeam);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamageOMGOccluders);
    XSFInt32Descriptor::Add(record, &kSamplerHandleDamageOMGOccluderSurface);
    XSFInt32Descriptor::Add(record, &kUniformHandleBlastFade);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDamageGeomSet, XGeometry, 0, RegisterDamageGeomSetFields)

void XDamageGeomSet::OnLastRelease()
{
    FreeRuntimeBuffers();
}

void XDamageGeomSet::FreeRuntimeBuffers()
{
    m_submissionQueue.Free();
    m_submissionQueueOMG.Free();
    m_submissionQueueBLAST.Free();
    m_submissionQueueGIRDER.Free();
    m_submissionQueueCount = 0;
    m_submissionQueueCountOMG = 0;
    m_submissionQueueCountBLAST = 0;
    m_submissionQueueCountGIRDER = 0;
    XSReleaseDeviceTexture(m_damageTexture);
    XSNotifyRuntimeBuffersFreed(this);
}
