// XPsParticleSet: the particles of one emitter as parallel per-particle arrays (the count is
// the length of PositionSize), filled by the particle emitters each frame. The threaded draw
// action expands every particle into one camera-facing quad in the plane of its z; the quad
// rule (orientation, stretch, offsets, colour and the frame atlas) is kept here.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XFieldRecord.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XPsParticleSet;

enum ParticleBlendMode : uint32_t
{
    kParticleBlendModeNormal = 0,
    kParticleBlendModeAdditive = 1,
    kParticleBlendModeSub = 2
};
extern const char* const g_ParticleBlendMode_Items[];
extern const XSubTypeRecord g_SubType_ParticleBlendMode;

enum RotationLockMode : uint32_t
{
    RLM_NO_LOCK = 0,
    RLM_EMITTER = 1,
    RLM_VELOCITY = 2,
    RLM_UP = 3
};
extern const char* const g_RotationLockMode_Items[];
extern const XSubTypeRecord g_SubType_RotationLockMode;

// One corner of a particle quad as the draw action writes it.
struct XPsParticleVertex
{
    float x, y, z, w; // w is 1
    float u, v;
    float r, g, b, a;
};

// The texture rectangle of one atlas frame, u0 < u1 and v0 < v1.
struct XPsParticleFrameRect
{
    float u0, v0, u1, v1;
};

class XPsParticleSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 17;
    static constexpr uint32_t kVerticesPerParticle = 4;
    static constexpr uint32_t kIndicesPerParticle = 6;

    static XContainerClass* GetStaticClass();

    uint32_t GetParticleCount() const { return m_positionSize.GetCount(); }

    // The atlas rectangle of frame number frame (negative or non-finite frames count as 0).
    XPsParticleFrameRect GetFrameRect(float frame) const;

    // Writes four vertices and six indices (two triangles, numbered from baseVertex) per
    // particle. Arrays shorter than PositionSize give their defaults to the particles past
    // their end. E_INVALIDARG, nothing written, when a capacity is too small.
    HRESULT BuildQuads(XPsParticleVertex* vertices, uint32_t vertexCapacity, uint32_t* indices,
                       uint32_t indexCapacity, uint32_t baseVertex = 0) const;

    HuxArrayRef<HuxArray> m_positionSize; // Coord4f: centre and size (half-width)
    HuxArrayRef<HuxArray> m_velocity;     // Vector3f
    HuxArrayRef<HuxArray> m_offsets;      // Vector3f
    HuxArrayRef<HuxArray> m_alpha;        // Float32
    HuxArrayRef<HuxArray> m_color;        // Color4f
    HuxArrayRef<HuxArray> m_frame;        // Float32
    HuxArrayRef<HuxArray> m_rotation;     // Float32, radians
    float m_frameWidth = 0.0f;
    float m_frameHeight = 0.0f;
    uint16_t m_pageFrameWidth = 0;
    uint32_t m_blendMode = kParticleBlendModeNormal;
    bool m_particlesInWorldSpace = false;
    float m_stretchMul = 0.0f;
    uint32_t m_rotationLockMode = RLM_NO_LOCK;
    HuxPtr<IXSerializable> m_deferredLight;
    bool m_velocityStretchEnabled = false;
    float m_initialSpeed = 0.0f;

    // The renderer's.
    int32_t m_rendererWords[3] = {-1, -1, -1};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsParticleSet() = default;
    // The deferred light goes before the arrays.
    ~XPsParticleSet() override;

private:
    void BuildQuad(uint32_t i, XPsParticleVertex* corners) const;
};
