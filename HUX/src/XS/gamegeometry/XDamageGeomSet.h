// XDamageGeomSet: the landscape's damage overlay: the queues of damage shapes submitted this
// frame (plain, OMG, blast and girder), the vertex buffer handle and its shader slots. Its four
// run-time queues and its device texture are no fields and go at the last release.
#pragma once

#include <cstdint>

#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDamageGeomSet;

class XDamageGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    XSRuntimeBuffer<uint8_t> m_submissionQueue;
    XSRuntimeBuffer<uint8_t> m_submissionQueueOMG;
    XSRuntimeBuffer<uint8_t> m_submissionQueueBLAST;
    XSRuntimeBuffer<uint8_t> m_submissionQueueGIRDER;
    // The device texture the damage is drawn into; released through the device hook.
    void* m_damageTexture = nullptr;

    uint32_t m_submissionQueueCount = 0;
    uint32_t m_submissionQueueCountOMG = 0;
    uint32_t m_submissionQueueCountBLAST = 0;
    uint32_t m_submissionQueueCountGIRDER = 0;
    uint64_t m_gpuVertexBufferHolder = 0;
    int32_t m_attribHandlePositions = -1;
    int32_t m_attribHandleUV = -1;
    int32_t m_uniformHandleCentroid = -1;
    int32_t m_uniformHandleMode = -1;
    int32_t m_uniformHandleDimensions = -1;
    int32_t m_uniformHandleRadius = -1;
    int32_t m_uniformHandleAngle = -1;
    int32_t m_uniformHandleCutout = -1;
    int32_t m_uniformHandleDamageOMGUVMult = -1;
    int32_t m_uniformHandlePositionSnapped = -1;
    int32_t m_samplerHandleBlast = -1;
    int32_t m_samplerHandleRim = -1;
    int32_t m_samplerHandleDamageOMGBeam = -1;
    int32_t m_samplerHandleDamageOMGOccluders = -1;
    int32_t m_samplerHandleDamageOMGOccluderSurface = -1;
    int32_t m_uniformHandleBlastFade = -1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDamageGeomSet() = default;
    ~XDamageGeomSet() override = default;
};
