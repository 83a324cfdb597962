// XGirderGeomSet: the girders the creatures place, drawn as one set over the landscape with its
// damage and ambient maps. The world layer fills its two run-time buffers (the girder records
// and a block of its own), its capacity and the textures of the girder kinds; the buffers go at
// the last release.
#pragma once

#include <cstdint>

#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XGirderGeomSet;

// One placed girder as the world layer records it (52 bytes).
struct XGirderRecord
{
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0;
    float colourValue = 0;
    uint32_t unused[3] = {};
    float angleDegrees = 0;
    uint32_t kind = 0; // into the per-kind tables
    uint32_t flag = 0; // 1: drawn without the additive green
    uint32_t unused2 = 0;
};
static_assert(sizeof(XGirderRecord) == 52);

// The texture of one girder kind (the renderer's Metal texture, owned by the world layer) and
// its size in pixels.
struct XGirderKindTexture
{
    void* texture = nullptr;
    float width = 0;
    float height = 0;
};

class XGirderGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    static constexpr uint32_t kKinds = 4;

    XSRuntimeBuffer<uint8_t> m_vertexData;
    XSRuntimeBuffer<XGirderRecord> m_girderData;
    // The girders the set was made for (50 in the game); GirdersCount stays within it.
    uint32_t m_capacity = 0;
    XGirderKindTexture m_kindTextures[kKinds];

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

    // The damage and damaged-land textures the renderer looked up (not owned).
    void* m_damageTexture = nullptr;
    void* m_damagedLandTexture = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGirderGeomSet() = default;
    ~XGirderGeomSet() override = default;
};
