// XDamageGeomSet: the landscape's damage overlay: the queue of what the destruction manager
// submitted this frame (explosions, damage shapes and girder stamps) with the records of each
// kind, the textures and uniform ring the renderer draws them with, and its shader slots. Its
// four run-time arrays, its device texture and its ring are no fields and go at the last
// release.
#pragma once

#include <cstdint>

#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDamageGeomSet;

// One queued submission: its kind and its record among that kind's.
struct XDamageSubmission
{
    static constexpr uint32_t kExplosion = 0;
    static constexpr uint32_t kDamageShape = 1;
    static constexpr uint32_t kGirder = 2;

    uint32_t kind = 0;
    uint32_t index = 0;
};

// An explosion as the destruction manager copies it (28 bytes).
struct XDamageExplosion
{
    float x = 0, y = 0;
    float value = 0;
    float radius = 0;
    float angleDegrees = 0; // whole degrees
    float cutOut = 0;
    float value2 = 0;
};

// A placed rectangle of a damage shape: its centre, size and angle (radians).
struct XDamageFrame
{
    float x = 0, y = 0, z = 0;
    float width = 0, height = 0;
    float angle = 0;
};

// A damage shape as the destruction manager copies it (1,564 bytes): the shape's own frame and
// the occluders that shield land from it.
struct XDamageShape
{
    static constexpr uint32_t kMaxOccluders = 64;

    XDamageFrame header;
    uint32_t occluderCount = 0;
    XDamageFrame occluders[kMaxOccluders];
};
static_assert(sizeof(XDamageShape) == 1564);

// A girder stamped into the land (24 bytes).
struct XDamageGirderStamp
{
    float width = 0, height = 0;
    float x = 0, y = 0, z = 0;
    float angleDegrees = 0;
};

class XDamageGeomSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    static constexpr uint32_t kRimTextures = 4;

    XSRuntimeBuffer<XDamageSubmission> m_submissionQueue;
    XSRuntimeBuffer<XDamageShape> m_submissionQueueOMG;
    XSRuntimeBuffer<XDamageExplosion> m_submissionQueueBLAST;
    XSRuntimeBuffer<XDamageGirderStamp> m_submissionQueueGIRDER;
    // The device texture the damage is drawn into; released through the device hook.
    void* m_damageTexture = nullptr;
    // The buffer every submission's uniform block of a frame is taken from (made by the world
    // layer, released through the device hook with the arrays), and the bytes taken so far.
    void* m_uniformRing = nullptr;
    uint32_t m_uniformRingOffset = 0;
    // Submission draws the renderer refused over the set's life: no room left in the ring or
    // in the frame's vertex regions, or an entry or record that does not exist.
    uint32_t m_droppedSubmissions = 0;
    // The world's width and height.
    float m_worldSize[2] = {0, 0};
    // Textures the world layer sets (the renderer's Metal textures, not owned here): the rim
    // textures (the fourth is drawn), the occluders and the surface the occluders are drawn into.
    void* m_rimTextures[kRimTextures] = {};
    void* m_occludersTexture = nullptr;
    void* m_occluderSurfaceTexture = nullptr;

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
