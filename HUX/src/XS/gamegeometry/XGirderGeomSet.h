// XGirderGeomSet: the girders the creatures place, drawn as one set over the landscape with its
// damage and ambient maps. The world layer fills its two run-time buffers, which go at the last
// release.
#pragma once

#include <cstdint>

#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XGirderGeomSet;

class XGirderGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    XSRuntimeBuffer<uint8_t> m_vertexData;
    XSRuntimeBuffer<uint8_t> m_girderData;

    float m_waterHeight = 0;
    int32_t m_girdersCount = 0;
    int32_t m_attribHandlePositions = -1;
    int32_t m_attribHandleUV = -1;
    int32_t m_samplerHandleColour = -1;
    int32_t m_samplerHandleDamage = -1;
    int32_t m_samplerHandleDamagedLand = -1;
    int32_t m_samplerHandleAmbientMap = -1;
    uint64_t m_gpuVertexBufferHolder = 0;
    int32_t m_uniformHandleUVMultiplier = -1;
    int32_t m_uniformHandleColor = -1;
    int32_t m_uniformHandleCentroid = -1;
    int32_t m_uniformHandleAngle = -1;
    int32_t m_uniformHandleDimensions = -1;
    int32_t m_uniformHandleWaterHeight = -1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGirderGeomSet() = default;
    ~XGirderGeomSet() override = default;
};
