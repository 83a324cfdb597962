/*
 * Runs the math library over fixed inputs and records the bit pattern of each result as 32-bit
 * words. A family is a function that seeds its own input stream, calls one operation or a closely
 * related pair, and adds the results in a fixed order; Families() pairs each with its name. Most
 * scalar families go through a shared driver that tries the edge values first and then the stream.
 * The words depend on the seed, the count, the ranges and the order in which values are drawn, so
 * a change to one of these alters the recorded results even if the library stays the same.
 */
#include "GoldenFamilies.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix3.h"
#include "XMath/XMatrix4.h"
#include "XMath/XMatrix43.h"
#include "XMath/XQuat.h"
#include "XMath/XVector4.h"

namespace GoldenBits
{
// A NaN's sign and payload can differ between machines, so all NaNs become one pattern. Other
// values keep their exact bits, which means 0.0f and -0.0f are recorded as different.
void Results::Add(float value)
{
    Add(std::isnan(value) ? 0x7FC00000u : std::bit_cast<uint32_t>(value));
}

// A double takes two words, the high half first, with its NaNs folded in the same way.
void Results::Add(double value)
{
    const uint64_t bits = std::isnan(value) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(value);
    Add(static_cast<uint32_t>(bits >> 32));
    Add(static_cast<uint32_t>(bits));
}

namespace
{
constexpr float kPi = XMath::kPi;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kMax = std::numeric_limits<float>::max();
// The smallest positive normal float, not the most negative value; that one is -kMax.
constexpr float kMin = std::numeric_limits<float>::min();

// A xorshift stream with a fixed seed per family. Values are built from integers and powers of
// two only (an integer of 24 or 53 bits converts exactly, ldexp scales exactly), so no rounding
// of the test's own reaches the inputs.
class Inputs
{
public:
    // The seed must not be zero: shifts and exclusive ors of zero give zero, so the stream would
    // stay there.
    explicit Inputs(uint32_t seed) : m_state(seed) {}

    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Uniform in [-2^exponent, 2^exponent) with a full 24-bit mantissa.
    float Float(int exponent)
    {
        // The signed shift leaves an integer in [-2^23, 2^23), which a float holds exactly. With
        // exponent 0, a draw of 0x80000000 becomes -8388608 and then -1.0.
        return std::ldexp(static_cast<float>(static_cast<int32_t>(Next()) >> 8), exponent - 23);
    }
    // The range is [0, 2^exponent] with both ends possible, since the lower bound of Float turns
    // into the upper one here.
    float Positive(int exponent) { return std::fabs(Float(exponent)); }
    // Uniform in [-2^exponent, 2^exponent) with a full 53-bit mantissa.
    double Double(int exponent)
    {
        // Two draws make one value: 32 signed bits above 11 more. Separate statements fix which
        // draw comes first; inside one expression the order would be up to the compiler.
        const int64_t high = static_cast<int32_t>(Next());
        const int64_t bits = (high << 21) | (Next() >> 11);
        return std::ldexp(static_cast<double>(bits), exponent - 52);
    }
    XMatrix4 Matrix4(int exponent)
    {
        XMatrix4 m;
        for (auto& row : m.m)
            for (float& e : row)
                e = Float(exponent);
        return m;
    }
    XMatrix3f Matrix3(int exponent)
    {
        XMatrix3f m;
        for (auto& row : m.m)
            for (float& e : row)
                e = Float(exponent);
        return m;
    }
    XMatrix43f Matrix43(int exponent)
    {
        XMatrix43f m;
        for (auto& row : m.m)
            for (float& e : row)
                e = Float(exponent);
        return m;
    }
    // A unit axis (normalised by the deterministic square root) and an angle in [-4, 4).
    void AxisAngle(XVector3f& axis, float& angle)
    {
        // Each component is drawn in its own statement, so the stream is used in the order x, y, z
        // and then the angle.
        float x = Float(0);
        float y = Float(0);
        float z = Float(0);
        const float length = XMath::Sqrt(x * x + y * y + z * z);
        axis = {x / length, y / length, z / length};
        angle = Float(2);
    }

private:
    uint32_t m_state;
};

// Values every scalar function meets at its edges: signed zeros, quarter turns, a cosine the
// C library rounds differently with and without fused multiply-add, tiny, subnormal and huge
// values, and the non-finite ones.
const float kSpecials[] = {0.0f,  -0.0f,   1.0f,           -1.0f,  0.5f,   kPi / 2, -kPi / 2,   kPi,
                           -kPi,  2 * kPi, 0x1.1475bap+4f, 1e-30f, 1e-40f, 1e5f,    12345.678f, 1e10f,
                           1e30f, kMax,    -kMax,          kMin,   kInf,   -kInf,   kNaN};

// Adds the results for the special values, then for count random ones whose exponents cycle
// through the range, both ends included. From -4 to 12 the span is 17, so draw 17 is back at -4.
// The return type of f selects the Add overload, so integers and floats can both be recorded.
template <class F>
void OverFloats(Results& out, uint32_t seed, int count, int lowExponent, int highExponent, F f)
{
    for (float x : kSpecials)
        out.Add(f(x));
    Inputs in(seed);
    const int span = highExponent - lowExponent + 1;
    for (int i = 0; i < count; ++i)
        out.Add(f(in.Float(lowExponent + i % span)));
}

// The exponents run from -2 to 9 and start again after every twelve draws. The special values are
// widened from float, so they keep their float rounding.
template <class F> void OverDoubles(Results& out, uint32_t seed, F f)
{
    for (float x : kSpecials)
        out.Add(f(static_cast<double>(x)));
    Inputs in(seed);
    for (int i = 0; i < 64; ++i)
        out.Add(f(in.Double(i % 12 - 2)));
}

// Elements go out row by row, sixteen words to a matrix. The two overloads below do the same for
// nine and twelve.
void Add(Results& out, const XMatrix4f& m)
{
    for (const auto& row : m.m)
        for (float e : row)
            out.Add(e);
}
void Add(Results& out, const XMatrix3f& m)
{
    for (const auto& row : m.m)
        for (float e : row)
            out.Add(e);
}
void Add(Results& out, const XMatrix43f& m)
{
    for (const auto& row : m.m)
        for (float e : row)
            out.Add(e);
}

// The 3 x 3 part of a rotation about a random axis.
XMatrix3f Rotation3(Inputs& in)
{
    XVector3f axis;
    float angle;
    in.AxisAngle(axis, angle);
    // The rotation is built as a 4 x 4 matrix, and its upper left block is copied out.
    XMatrix4 r;
    XMatrix4::MakeRotation(r, axis, angle);
    XMatrix3f m;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m.m[i][j] = r.m[i][j];
    return m;
}

// ---- the deterministic functions ----

void SinFloat(Results& out)
{
    OverFloats(out, 0x51F00001u, 360, -4, 12, [](float x) { return XMath::Sin(x); });
}
// Seed, count and exponents match SinFloat, so sine and cosine are recorded for the same angles.
// SinCosFloat uses them too, which makes the three families comparable word for word.
void CosFloat(Results& out)
{
    OverFloats(out, 0x51F00001u, 360, -4, 12, [](float x) { return XMath::Cos(x); });
}
void SinCosFloat(Results& out)
{
    OverFloats(out, 0x51F00001u, 360, -4, 12,
               [&out](float x)
               {
                   float s;
                   float c;
                   XMath::SinCos(&s, &c, x);
                   // The sine is added here and the cosine by the driver once the lambda returns,
                   // so each angle yields the sine first.
                   out.Add(s);
                   return c;
               });
}
// The exponents reach 1, so some inputs lie between 1 and 2 in size. The results outside the arc
// cosine's domain are recorded as well.
void AcosFloat(Results& out)
{
    OverFloats(out, 0x51F00002u, 192, -3, 1, [](float x) { return XMath::Acos(x); });
}
void AtanFloat(Results& out)
{
    OverFloats(out, 0x51F00003u, 160, -8, 16, [](float x) { return XMath::Atan(x); });
}
void Atan2Float(Results& out)
{
    // Pairs each special y with both signs of one, zero and infinity as x, where the quadrant and
    // the sign of zero decide the result.
    for (float y : kSpecials)
        for (float x : {1.0f, -1.0f, 0.0f, -0.0f, kInf, -kInf})
            out.Add(XMath::Atan2(y, x));
    Inputs in(0x51F00004u);
    for (int i = 0; i < 160; ++i)
    {
        // y is drawn before the call because the order in which arguments are evaluated is
        // unspecified. Two draws inside the call could swap x and y from one compiler to another.
        const float y = in.Float(i % 9 - 4);
        out.Add(XMath::Atan2(y, in.Float(i % 7 - 3)));
    }
}
void SqrtFloat(Results& out)
{
    Inputs in(0x51F00005u);
    for (float x : kSpecials)
        out.Add(XMath::Sqrt(x));
    // The exponents run from -40 to 40 and the inputs are not negative; negative ones come from
    // the special values above.
    for (int i = 0; i < 160; ++i)
        out.Add(XMath::Sqrt(in.Positive(i % 81 - 40)));
}

void PowFloat(Results& out)
{
    // The particles' damping: a factor to the power of a life's inverse, then of a frame time.
    for (float x : {0.0f, 1.0f, 0.6f, 0.25f, -2.0f, kInf})
        for (float y : {0.0f, 1.0f, -1.0f, 0.5f, 3.0f, 1.0f / 60.0f, kInf, kNaN})
            out.Add(XMath::Pow(x, y));
    Inputs in(0x51F00006u);
    for (int i = 0; i < 160; ++i)
    {
        // The base is kept non-negative here, as a negative one has a real power for integer
        // exponents only. The base -2 in the table above covers that side.
        const float x = in.Positive(i % 13 - 6);
        out.Add(XMath::Pow(x, in.Float(i % 5 - 1)));
    }
}

void SinDouble(Results& out)
{
    OverDoubles(out, 0x51F00011u, [](double x) { return XMath::Sin(x); });
}
void CosDouble(Results& out)
{
    OverDoubles(out, 0x51F00011u, [](double x) { return XMath::Cos(x); });
}
void SinCosDouble(Results& out)
{
    OverDoubles(out, 0x51F00011u,
                [&out](double x)
                {
                    double s;
                    double c;
                    XMath::SinCos(&s, &c, x);
                    out.Add(s);
                    return c;
                });
}
void AcosDouble(Results& out)
{
    // The factor of a quarter is exact and brings draws with exponents up to 2 into [-1, 1).
    // Larger exponents can still fall outside the domain, and so can some special values.
    OverDoubles(out, 0x51F00012u, [](double x) { return XMath::Acos(x * 0.25); });
}
void AtanDouble(Results& out)
{
    OverDoubles(out, 0x51F00013u, [](double x) { return XMath::Atan(x); });
}
void Atan2Double(Results& out)
{
    // x comes from a stream of its own, captured by reference so that it advances from call to
    // call. The driver's special values use up its first draws, before the random y values begin.
    Inputs in(0x51F00014u);
    OverDoubles(out, 0x51F00015u, [&in](double y) { return XMath::Atan2(y, in.Double(1)); });
}
void SqrtDouble(Results& out)
{
    OverDoubles(out, 0x51F00016u, [](double x) { return XMath::Sqrt(std::fabs(x)); });
}

// ---- the fast approximations ----

void FastSinCos(Results& out)
{
    const auto both = [&out](float angle)
    {
        float s;
        float c;
        XMath::FastSinCos(&s, &c, angle);
        out.Add(s);
        out.Add(c);
    };
    for (float x : kSpecials)
        both(x);
    Inputs in(0x5FA50001u);
    for (int i = 0; i < 256; ++i)
        both(in.Float(i % 9));
}

// Every one of the 65,536 steps, at the float nearest its centre, folded into one 64-bit
// digest per 1,024 steps so that the table stays small and a change still names its block.
void FastSinCosSteps(Results& out)
{
    for (uint32_t block = 0; block < 64; ++block)
    {
        // The digest starts afresh for each block, so a changed step affects the two words of its
        // own block and no others.
        uint64_t digest = 0xCBF29CE484222325ull;
        for (uint32_t k = block * 1024; k < (block + 1) * 1024; ++k)
        {
            // The centre is worked out in double and rounded to float once. A step is about 9.6e-5
            // wide and floats near pi are about 2.4e-7 apart, so the rounding cannot reach a
            // neighbouring step. Step 0 is centred half a step above -pi.
            const float angle = static_cast<float>((k + 0.5) * (2.0 * 3.14159265358979323846 / 65536.0) -
                                                   3.14159265358979323846);
            // Checks that the angle really falls in step k; otherwise a step could be missed and
            // another counted twice. The failure is noted and the loop goes on.
            if (XMath::AngleIndex(angle) != k)
                ADD_FAILURE() << "the centre of step " << k << " quantises to " << XMath::AngleIndex(angle);
            float s;
            float c;
            XMath::FastSinCos(&s, &c, angle);
            const uint64_t pair = (uint64_t(std::bit_cast<uint32_t>(s)) << 32) | std::bit_cast<uint32_t>(c);
            // Bytes are taken by shifting, lowest first, so the digest does not depend on the
            // machine's byte order. Multiplying after each exclusive or makes the order of the
            // bytes count.
            for (int byte = 0; byte < 8; ++byte)
                digest = (digest ^ ((pair >> (8 * byte)) & 0xFF)) * 0x100000001B3ull;
        }
        out.Add(static_cast<uint32_t>(digest >> 32));
        out.Add(static_cast<uint32_t>(digest));
    }
}

void AngleIndex(Results& out)
{
    // The cast selects the integer overload of Add, so the index itself is recorded. Exponents up
    // to 24 take the angles far beyond one turn.
    OverFloats(out, 0x5FA50002u, 256, 0, 24, [](float x) { return uint32_t(XMath::AngleIndex(x)); });
}

void FastAtan(Results& out)
{
    OverFloats(out, 0x5FA50003u, 192, -6, 3, [](float x) { return XMath::FastAtan(x); });
}

void InvSqrtTable(Results& out)
{
    XMath::InitInvSqrtTable();
    // Packs four table bytes into each word with the first in the lowest bits. The loop reads up
    // to j + 3, so the table size has to be a multiple of four.
    for (uint32_t j = 0; j < XMath::kInvSqrtTableSize; j += 4)
        out.Add(uint32_t(XMath::InvSqrtTable[j]) | uint32_t(XMath::InvSqrtTable[j + 1]) << 8 |
                uint32_t(XMath::InvSqrtTable[j + 2]) << 16 | uint32_t(XMath::InvSqrtTable[j + 3]) << 24);
}

void FastInvSqrt(Results& out)
{
    // Initialises the table here as well, so this family does not depend on InvSqrtTable having
    // run before it.
    XMath::InitInvSqrtTable();
    Inputs in(0x5FA50004u);
    for (int i = 0; i < 192; ++i)
    {
        const float m = in.Positive(i % 121 - 60);
        // Records the seed beside the final value, which shows whether a difference comes from the
        // starting estimate or from a later step.
        out.Add(XMath::InvSqrtSeed(m));
        out.Add(XMath::FastInvSqrt(m));
    }
}

// ---- matrices and quaternions ----

void Matrix4Multiply(Results& out)
{
    Inputs in(0x3A700001u);
    for (int i = 0; i < 24; ++i)
    {
        // The left operand is drawn first, in a statement of its own. Elements lie in [-2, 2).
        const XMatrix4 a = in.Matrix4(1);
        const XMatrix4 b = in.Matrix4(1);
        XMatrix4 d;
        XMatrix4::Multiply(d, a, b);
        Add(out, d);
    }
}

void Matrix4Multiply43(Results& out)
{
    Inputs in(0x3A700002u);
    for (int i = 0; i < 16; ++i)
    {
        const XMatrix43f a = in.Matrix43(1);
        const XMatrix4 b = in.Matrix4(1);
        XMatrix4 d;
        XMatrix4::Multiply43(d, a, b);
        Add(out, d);
    }
}

void Matrix4Invert(Results& out)
{
    Inputs in(0x3A700003u);
    for (int i = 0; i < 24; ++i)
    {
        XMatrix4 m = in.Matrix4(1);
        // This happens for i = 7, 15 and 23. The copy is made after all sixteen draws, so it does
        // not shift the stream for later matrices.
        if (i % 8 == 7) // two equal rows: singular, the adjugate stays
            for (int c = 0; c < 4; ++c)
                m.m[3][c] = m.m[0][c];
        XMatrix4 d = {};
        // The success flag goes in ahead of the matrix, so a singular case is told apart even if
        // its elements look ordinary.
        out.Add(uint32_t(XMatrix4::Invert(d, m)));
        Add(out, d);
    }
}

void Matrix4InvertAffine(Results& out)
{
    Inputs in(0x3A700004u);
    for (int i = 0; i < 16; ++i)
    {
        XMatrix4 m = in.Matrix4(1);
        // Forces the last column to (0, 0, 0, 1), because InvertAffine refuses matrices that stray
        // from it. The random values overwritten here have still been drawn.
        m.m[0][3] = m.m[1][3] = m.m[2][3] = 0.0f;
        m.m[3][3] = 1.0f;
        // A refused inversion leaves the destination as it was, so it starts at zero to keep the
        // recorded words defined.
        XMatrix4 d = {};
        out.Add(uint32_t(XMatrix4::InvertAffine(d, m)));
        Add(out, d);
    }
}

void Matrix4PostRotateZ(Results& out)
{
    Inputs in(0x3A700005u);
    for (int i = 0; i < 16; ++i)
    {
        XMatrix4 m = in.Matrix4(1);
        XMatrix4::PostRotateZ(m, in.Float(3));
        Add(out, m);
    }
}

void Matrix4PreRotateZ(Results& out)
{
    Inputs in(0x3A700006u);
    for (int i = 0; i < 16; ++i)
    {
        XMatrix4 m = in.Matrix4(1);
        XMatrix4::PreRotateZ(m, in.Float(3));
        Add(out, m);
    }
}

void Matrix4PostScaleAndTranslate(Results& out)
{
    Inputs in(0x3A700007u);
    for (int i = 0; i < 16; ++i)
    {
        XMatrix4 m = in.Matrix4(1);
        // Two factors are drawn ahead and the third inside the call. With a single draw among the
        // arguments, the order of evaluation cannot matter.
        const float sx = in.Float(2);
        const float sy = in.Float(2);
        XMatrix4::PostScale(m, sx, sy, in.Float(2));
        Add(out, m);
        const float tx = in.Float(4);
        const float ty = in.Float(4);
        // The translation works on the matrix that has just been scaled. It is recorded at both
        // stages, so 32 words come from each round.
        XMatrix4::PostTranslate(m, tx, ty, in.Float(4));
        Add(out, m);
    }
}

void Matrix4MakeRotation(Results& out)
{
    Inputs in(0x3A700008u);
    for (int i = 0; i < 24; ++i)
    {
        XVector3f axis;
        float angle;
        in.AxisAngle(axis, angle);
        XMatrix4 m;
        XMatrix4::MakeRotation(m, axis, angle);
        Add(out, m);
    }
}

void Matrix4GetScale(Results& out)
{
    Inputs in(0x3A700009u);
    for (int i = 0; i < 16; ++i)
    {
        XVector3f scale;
        XMatrix4::GetScale(in.Matrix4(2), scale);
        out.Add(scale.x);
        out.Add(scale.y);
        out.Add(scale.z);
    }
}

void Vector4Transform(Results& out)
{
    Inputs in(0x3A70000Au);
    for (int i = 0; i < 24; ++i)
    {
        const XMatrix4 m = in.Matrix4(1);
        const float x = in.Float(3);
        const float y = in.Float(3);
        const float z = in.Float(3);
        XVector4f v;
        // w is 1, so the bottom row is added in full. The last column is random as well, so the
        // resulting w is generally not 1 and is recorded undivided.
        XVector4::Transform(v, XVector4f{x, y, z, 1.0f}, m);
        out.Add(v.x);
        out.Add(v.y);
        out.Add(v.z);
        out.Add(v.w);
    }
}

void Matrix3Multiply(Results& out)
{
    Inputs in(0x3A700011u);
    for (int i = 0; i < 16; ++i)
    {
        const XMatrix3f a = in.Matrix3(1);
        const XMatrix3f b = in.Matrix3(1);
        XMatrix3f d;
        XMatrix3::Multiply(d, a, b);
        Add(out, d);
    }
}

void Matrix3RotateZ(Results& out)
{
    Inputs in(0x3A700012u);
    for (int i = 0; i < 16; ++i)
    {
        XMatrix3f m = in.Matrix3(1);
        XMatrix3::RotateZ(m, in.Float(3));
        Add(out, m);
    }
}

void Matrix3GetAxisAngle(Results& out)
{
    Inputs in(0x3A700013u);
    for (int i = 0; i < 24; ++i)
    {
        // The input has to be a proper rotation, as an arbitrary 3 x 3 matrix has no axis and
        // angle to recover.
        const XMatrix3f m = Rotation3(in);
        XVector3f axis;
        float angle;
        XMatrix3::GetAxisAngle(m, axis, angle);
        out.Add(axis.x);
        out.Add(axis.y);
        out.Add(axis.z);
        out.Add(angle);
    }
}

void Matrix43Multiply(Results& out)
{
    Inputs in(0x3A700021u);
    for (int i = 0; i < 16; ++i)
    {
        const XMatrix43f a = in.Matrix43(1);
        const XMatrix43f b = in.Matrix43(1);
        XMatrix43f d;
        XMatrix43::Multiply(d, a, b);
        Add(out, d);
    }
}

void QuatFromMatrix(Results& out)
{
    Inputs in(0x3A700031u);
    for (int i = 0; i < 24; ++i)
    {
        XVector3f axis;
        float angle;
        in.AxisAngle(axis, angle);
        XMatrix4 m;
        // The quaternion is taken from a matrix the library has built itself, so a change in
        // MakeRotation can alter these words too.
        XMatrix4::MakeRotation(m, axis, angle);
        XQuat q;
        XQuat::FromMatrix(q, m);
        out.Add(q.x);
        out.Add(q.y);
        out.Add(q.z);
        out.Add(q.w);
    }
}
} // namespace

const std::vector<Family>& Families()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. A new family needs an entry here to be included in the list.
    static const std::vector<Family> families = {
        {"XMath::Sin(float)", &SinFloat},
        {"XMath::Cos(float)", &CosFloat},
        {"XMath::SinCos(float)", &SinCosFloat},
        {"XMath::Acos(float)", &AcosFloat},
        {"XMath::Atan(float)", &AtanFloat},
        {"XMath::Atan2(float)", &Atan2Float},
        {"XMath::Sqrt(float)", &SqrtFloat},
        {"XMath::Sin(double)", &SinDouble},
        {"XMath::Cos(double)", &CosDouble},
        {"XMath::SinCos(double)", &SinCosDouble},
        {"XMath::Acos(double)", &AcosDouble},
        {"XMath::Atan(double)", &AtanDouble},
        {"XMath::Atan2(double)", &Atan2Double},
        {"XMath::Sqrt(double)", &SqrtDouble},
        {"XMath::FastSinCos", &FastSinCos},
        {"XMath::FastSinCos steps", &FastSinCosSteps},
        {"XMath::AngleIndex", &AngleIndex},
        {"XMath::FastAtan", &FastAtan},
        {"XMath::InvSqrtTable", &InvSqrtTable},
        {"XMath::FastInvSqrt", &FastInvSqrt},
        {"XMatrix4::Multiply", &Matrix4Multiply},
        {"XMatrix4::Multiply43", &Matrix4Multiply43},
        {"XMatrix4::Invert", &Matrix4Invert},
        {"XMatrix4::InvertAffine", &Matrix4InvertAffine},
        {"XMatrix4::PostRotateZ", &Matrix4PostRotateZ},
        {"XMatrix4::PreRotateZ", &Matrix4PreRotateZ},
        {"XMatrix4::PostScale and PostTranslate", &Matrix4PostScaleAndTranslate},
        {"XMatrix4::MakeRotation", &Matrix4MakeRotation},
        {"XMatrix4::GetScale", &Matrix4GetScale},
        {"XVector4::Transform", &Vector4Transform},
        {"XMatrix3::Multiply", &Matrix3Multiply},
        {"XMatrix3::RotateZ", &Matrix3RotateZ},
        {"XMatrix3::GetAxisAngle", &Matrix3GetAxisAngle},
        {"XMatrix43::Multiply", &Matrix43Multiply},
        {"XQuat::FromMatrix", &QuatFromMatrix},
        {"XMath::Pow(float)", &PowFloat},
    };
    return families;
}
} // namespace GoldenBits
