/*
 * Registers the damage overlay's class and tears down what a set gathers at run time. The table
 * publishes the queue counts and shader slots, while the queues, the damage texture and the
 * uniform ring stay out of it and are freed by hand. The last release leads to FreeRuntimeBuffers,
 * which empties the arrays, hands the device objects back and then tells the renderer's hook.
 */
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
    // Numbers run from 2 to 22 without a gap or a repeat. The drop counter, world size and world
    // layer's textures have no entry, so a new member is not published until it gets a line here.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("SubmissionQueueCount", &C::m_submissionQueueCount, 2),
        XSFUint32Descriptor::Field("SubmissionQueueCountOMG", &C::m_submissionQueueCountOMG, 3),
        XSFUint32Descriptor::Field("SubmissionQueueCountBLAST", &C::m_submissionQueueCountBLAST, 4),
        XSFUint32Descriptor::Field("SubmissionQueueCountGIRDER", &C::m_submissionQueueCountGIRDER, 5),
        XSFUint64Descriptor::Field("GPUVertexBufferHolder", &C::m_gpuVertexBufferHolder, 6),
        XSFInt32Descriptor::Field("AttribHandle_Positions", &C::m_attribHandlePositions, 7),
        XSFInt32Descriptor::Field("AttribHandle_UV", &C::m_attribHandleUV, 8),
        XSFInt32Descriptor::Field("UniformHandle_Centroid", &C::m_uniformHandleCentroid, 9),
        XSFInt32Descriptor::Field("UniformHandle_Mode", &C::m_uniformHandleMode, 10),
        XSFInt32Descriptor::Field("UniformHandle_Dimensions", &C::m_uniformHandleDimensions, 11),
        XSFInt32Descriptor::Field("UniformHandle_Radius", &C::m_uniformHandleRadius, 12),
        XSFInt32Descriptor::Field("UniformHandle_Angle", &C::m_uniformHandleAngle, 13),
        XSFInt32Descriptor::Field("UniformHandle_Cutout", &C::m_uniformHandleCutout, 14),
        XSFInt32Descriptor::Field("UniformHandle_DamageOMG_UVMult", &C::m_uniformHandleDamageOMGUVMult, 15),
        XSFInt32Descriptor::Field("UniformHandle_PositionSnapped", &C::m_uniformHandlePositionSnapped, 16),
        XSFInt32Descriptor::Field("SamplerHandle_Blast", &C::m_samplerHandleBlast, 17),
        XSFInt32Descriptor::Field("SamplerHandle_Rim", &C::m_samplerHandleRim, 18),
        XSFInt32Descriptor::Field("SamplerHandle_DamageOMG_Beam", &C::m_samplerHandleDamageOMGBeam, 19),
        XSFInt32Descriptor::Field("SamplerHandle_DamageOMG_Occluders", &C::m_samplerHandleDamageOMGOccluders,
                                  20),
        XSFInt32Descriptor::Field("SamplerHandle_DamageOMG_OccluderSurface",
                                  &C::m_samplerHandleDamageOMGOccluderSurface, 21),
        XSFInt32Descriptor::Field("UniformHandle_BlastFade", &C::m_uniformHandleBlastFade, 22),
    };
    return XContainerClass::RegisterFields(record, kFields);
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
    // Each count is a separate member from the array's own GetCount(), so freeing the array does
    // not reset it; a count left at 5 would describe five records that are gone.
    m_submissionQueueCount = 0;
    m_submissionQueueCountOMG = 0;
    m_submissionQueueCountBLAST = 0;
    m_submissionQueueCountGIRDER = 0;
    XSReleaseDeviceTexture(m_damageTexture);
    XSReleaseDeviceTexture(m_uniformRing);
    // The offset counts bytes taken from the ring just released, so a new ring must start from 0.
    // The drop counter stays, as it covers the set's whole life.
    m_uniformRingOffset = 0;
    // Comes last, so the hook sees a live set whose arrays, texture and ring are already null.
    XSNotifyRuntimeBuffersFreed(this);
}
