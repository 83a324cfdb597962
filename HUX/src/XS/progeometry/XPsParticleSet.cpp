/*
 * Turns arrays of particle data into textured quads, four vertices and six indices each, and
 * registers the fields. BuildQuads checks the capacities and calls BuildQuad per particle, which
 * works out axes, size, colour and, through GetFrameRect, texture coordinates. PositionSize must
 * have an entry for each particle; the other arrays may be empty or short, and a default stands in
 * for what they lack.
 */
#include "XS/progeometry/XPsParticleSet.h"

#include <cmath>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XVector.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"

const CLSID CLSID_XPsParticleSet = {
    0xE57FA3AA, 0xE9F2, 0x4DFD, {0x95, 0x07, 0xA4, 0x8D, 0x34, 0xC2, 0x54, 0x81}};

const char* const g_ParticleBlendMode_Items[] = {"kParticleBlendModeNormal", "kParticleBlendModeAdditive",
                                                 "kParticleBlendModeSub", nullptr};
const XSubTypeRecord g_SubType_ParticleBlendMode = {"ParticleBlendMode", 0, g_ParticleBlendMode_Items};

const char* const g_RotationLockMode_Items[] = {"RLM_NO_LOCK", "RLM_EMITTER", "RLM_VELOCITY", "RLM_UP",
                                                nullptr};
const XSubTypeRecord g_SubType_RotationLockMode = {"RotationLockMode", 0, g_RotationLockMode_Items};

namespace
{
using P = XPsParticleSet;

const XSFieldAttributes kOffsetsAttributes("Schema", "3");
const XSFieldAttributes kStretchAttributes("Schema", "2");

// Frame numbers past this are not told apart (floats lose whole numbers beyond it anyway).
constexpr float kLargestFrame = 16777216.0f;

HRESULT RegisterParticleSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord4fDescriptor::Field("PositionSize", &P::m_positionSize, 2),
        XMFVector3fDescriptor::Field("Velocity", &P::m_velocity, 3),
        XMFVector3fDescriptor::Field("Offsets", &P::m_offsets, 4, {.attributes = kOffsetsAttributes.Get()}),
        XMFFloat32Descriptor::Field("Alpha", &P::m_alpha, 5),
        XMFColor4fDescriptor::Field("Color", &P::m_color, 6),
        XMFFloat32Descriptor::Field("Frame", &P::m_frame, 7),
        XMFFloat32Descriptor::Field("Rotation", &P::m_rotation, 8),
        XSFFloat32Descriptor::Field("FrameWidth", &P::m_frameWidth, 9),
        XSFFloat32Descriptor::Field("FrameHeight", &P::m_frameHeight, 10),
        XSFUint16Descriptor::Field("PageFrameWidth", &P::m_pageFrameWidth, 11),
        XSFEnumDescriptor::Field("blendMode", &P::m_blendMode, 12, {.subType = &g_SubType_ParticleBlendMode}),
        XSFBoolDescriptor::Field("ParticlesInWorldSpace", &P::m_particlesInWorldSpace, 13),
        XSFFloat32Descriptor::Field("StretchMul", &P::m_stretchMul, 14),
        XSFEnumDescriptor::Field("RotationLockMode", &P::m_rotationLockMode, 15,
                                 {.subType = &g_SubType_RotationLockMode}),
        XSFCtrDescriptor::Field("DeferredLight", &P::m_deferredLight, 16, {.subType = &g_SubType_XPsLight}),
        XSFBoolDescriptor::Field("VelocityStretchEnabled", &P::m_velocityStretchEnabled, 17,
                                 {.attributes = kStretchAttributes.Get()}),
        XSFFloat32Descriptor::Field("InitialSpeed", &P::m_initialSpeed, 18,
                                    {.attributes = kStretchAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Element i of an array, or null past its end.
template <class E> const E* ElementAt(const HuxArrayRef<HuxArray>& array, uint32_t i)
{
    // A short array counts as absent only for the particles past its end: with three velocities,
    // particle 2 has one and particle 3 gets null. E must match the element type registered for
    // the array.
    return i < array.GetCount() ? array.GetElementsAs<E>() + i : nullptr;
}

// The whole frame number: negative and non-finite values count as 0.
uint32_t WholeFrame(float frame)
{
    // The negated test also catches NaN, which fails every ordered comparison.
    if (!(frame > 0.0f))
        return 0;
    // The clamp comes before the cast because converting a float outside the uint32_t range is
    // undefined; positive infinity becomes 16777216.
    return static_cast<uint32_t>(std::fmin(frame, kLargestFrame));
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsParticleSet, XGeometry, 3, RegisterParticleSetFields)

XPsParticleSet::~XPsParticleSet()
{
    m_deferredLight.Reset();
}

XPsParticleFrameRect XPsParticleSet::GetFrameRect(float frame) const
{
    const uint32_t n = WholeFrame(frame);
    const uint32_t w = m_pageFrameWidth;
    // Without a page width the frames form one endless row: with a frame width of 0.25, frame 3
    // spans u 0.75 to 1.
    if (w == 0)
        return {m_frameWidth * float(n), -m_frameHeight, m_frameWidth * float(n + 1), 0.0f};
    // With w = 4 and both frame sizes 0.25, frame 5 has column 1 and row 4 - 1 - 1 = 2, so u runs
    // 0.25 to 0.5 and v 0.5 to 0.75. Signed arithmetic lets frame 16 give row -1 instead of
    // wrapping.
    const float column = float(n % w);
    // Rows count from the top of the atlas; texture v grows upwards.
    const float row = float(int64_t(w) - int64_t(n / w) - 1);
    return {m_frameWidth * column, m_frameHeight * row, m_frameWidth * (column + 1.0f),
            m_frameHeight * (row + 1.0f)};
}

void XPsParticleSet::BuildQuad(uint32_t i, XPsParticleVertex* corners) const
{
    // Dereferenced untested, so i must be below the count of m_positionSize.
    const XCoord4f& particle = *ElementAt<XCoord4f>(m_positionSize, i);
    const XVector3f* velocity = ElementAt<XVector3f>(m_velocity, i);
    const XVector3f* offset = ElementAt<XVector3f>(m_offsets, i);
    const float* rotation = ElementAt<float>(m_rotation, i);
    const float* frame = ElementAt<float>(m_frame, i);
    const XColor4f* color = ElementAt<XColor4f>(m_color, i);
    const float* alpha = ElementAt<float>(m_alpha, i);

    // Orientation (p, q): along the velocity when locked to it, else up.
    float p = 0.0f, q = 1.0f;
    // Only x and y count, as the quad lies in the x-y plane.
    const float speed =
        velocity != nullptr ? XMath::Sqrt(velocity->x * velocity->x + velocity->y * velocity->y) : 0.0f;
    if (m_rotationLockMode == RLM_VELOCITY && speed > 0.0f)
        p = velocity->x / speed, q = velocity->y / speed;

    float c = 1.0f, s = 0.0f;
    if (!m_velocityStretchEnabled && rotation != nullptr)
        XMath::SinCos(&s, &c, *rotation);
    // Turns (p, q) clockwise by the angle: from up (0, 1), a quarter turn with c = 0 and s = 1
    // gives (1, 0).
    const float ax = c * p + s * q, ay = c * q - s * p; // the long axis
    const float bx = -ay, by = ax;                      // across it

    // A zero initial speed gives no speed ratio: the plain multiplier applies.
    float stretch = m_stretchMul;
    // A multiplier of 2 and initial speed 4 at speed 6 give 2 / 4 * 6 = 3. A particle at rest, or
    // without a velocity, gets 0 and its quad has no length.
    if (m_velocityStretchEnabled && m_initialSpeed != 0.0f)
        stretch = m_stretchMul / m_initialSpeed * speed;

    const float size = particle.w;
    const float along = size * stretch;
    const float side = offset != nullptr ? offset->x : 0.0f;
    // Moves the centre against the across axis; for an upright particle that axis is (-1, 0), so a
    // positive offset shifts it towards +x.
    const float cx = particle.x - side * bx, cy = particle.y - side * by;

    // With both arrays, Alpha replaces the colour's own alpha; Alpha alone gives white; with
    // neither, all four stay 0.
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    if (color != nullptr)
        r = color->r, g = color->g, b = color->b, a = alpha != nullptr ? *alpha : color->a;
    else if (alpha != nullptr)
        r = g = b = 1.0f, a = *alpha;

    const XPsParticleFrameRect uv = GetFrameRect(frame != nullptr ? *frame : 0.0f);
    // Pairs are (along, across). For an upright particle the corners run top left, bottom left,
    // bottom right, top right, the order the u and v tables follow. Size is a half extent: size 1
    // with stretch 2 gives a quad 4 long and 2 wide.
    const float signs[kVerticesPerParticle][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}};
    const float us[kVerticesPerParticle] = {uv.u0, uv.u0, uv.u1, uv.u1};
    const float vs[kVerticesPerParticle] = {uv.v1, uv.v0, uv.v0, uv.v1};
    for (uint32_t k = 0; k < kVerticesPerParticle; ++k)
    {
        const float la = signs[k][0] * along, lb = signs[k][1] * size;
        corners[k] = {
            cx + la * ax + lb * bx, cy + la * ay + lb * by, particle.z, 1.0f, us[k], vs[k], r, g, b, a};
    }
}

HRESULT XPsParticleSet::BuildQuads(XPsParticleVertex* vertices, uint32_t vertexCapacity, uint32_t* indices,
                                   uint32_t indexCapacity, uint32_t baseVertex) const
{
    const uint64_t count = GetParticleCount();
    if (count == 0)
        return S_OK;
    // The products are 64-bit so that a large count cannot wrap past the tests; once they pass,
    // the 32-bit index arithmetic below stays in range. Nothing has been written when this fails.
    if (vertices == nullptr || indices == nullptr || count * kVerticesPerParticle > vertexCapacity ||
        count * kIndicesPerParticle > indexCapacity ||
        uint64_t(baseVertex) + count * kVerticesPerParticle > UINT32_MAX)
        return E_INVALIDARG;
    for (uint32_t i = 0; i < count; ++i)
    {
        BuildQuad(i, vertices + i * kVerticesPerParticle);
        const uint32_t first = baseVertex + i * kVerticesPerParticle;
        // Two triangles share the diagonal from the first to the third corner. Particle 1 with
        // baseVertex 100 gives 104, 105, 106 and 104, 106, 107.
        const uint32_t quad[kIndicesPerParticle] = {first, first + 1, first + 2, first, first + 2, first + 3};
        for (uint32_t k = 0; k < kIndicesPerParticle; ++k)
            indices[i * kIndicesPerParticle + k] = quad[k];
    }
    return S_OK;
}
