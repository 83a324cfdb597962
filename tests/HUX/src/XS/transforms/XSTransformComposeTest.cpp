// Composing the transform cores' matrices: the angle quantisation and its wrap, the rotation
// orders, the pivot and joint formulas as a table of point mappings, and when the matrix is
// rebuilt (the changed flag, set by every component setter reached through its field record).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/shaders/XSlCgProg.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XQuatTransform.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/transforms/XTransformCompose.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
// One quantisation step moves a unit vector by about 1e-4.
constexpr float kTolerance = 2e-4f;

XVector3f Map(const XMatrix43f& m, const XVector3f& p)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

void ExpectNear(const XVector3f& actual, const XVector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The centre of step k: no rounding of the angle can move it to a neighbouring step.
float StepCentre(double k)
{
    return static_cast<float>((k + 0.5) * (2.0 * 3.14159265358979323846 / 65536.0) - 3.14159265358979323846);
}

// The index is (angle + pi) x 65536 / 2 pi in float, truncated toward zero, low 16 bits: the
// quantiser of the fast sine and cosine, so both agree on every angle's step.
TEST(XSTransformCompose, AnglesQuantiseByTruncationToASixteenBitIndex)
{
    struct Case
    {
        float angle;
        uint16_t index;
    } cases[] = {
        {0.0f, 32768},
        {StepCentre(49152), 49152},
        {StepCentre(0), 0},
        {StepCentre(65535), 65535},
        // From pi on, the index wraps instead of running past 65535.
        {StepCentre(65536 + 100), 100},
        {StepCentre(3 * 65536 + 7), 7},
        // Below -pi the scaled angle is negative and truncates toward zero: the step just below
        // -pi joins step 0, and further down each index is one above the rounded-down one.
        {StepCentre(-1), 0},
        {StepCentre(-2), 65535},
        {StepCentre(-65536 + 32768), 32769},
        // Near a step boundary the float product decides, not the exact angle: these two lie
        // in steps 424 and 1023 by the exact formula.
        {-0x1.8ce888p+1f, 425},
        {-0x1.858eb8p+1f, 1024},
        {std::nanf(""), 32768},
        {INFINITY, 32768},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XAngleIndex(c.angle), c.index) << c.angle;
    // The floats nearest pi and -pi lie just above pi and just below -pi; both truncate to 0.
    EXPECT_EQ(XAngleIndex(kPi), 0);
    EXPECT_EQ(XAngleIndex(-kPi), 0);
}

TEST(XSTransformCompose, QuarterTurnsHaveExactSinesAndCosines)
{
    struct Case
    {
        uint16_t index;
        float sine;
        float cosine;
    } cases[] = {{32768, 0.0f, 1.0f}, {49152, 1.0f, 0.0f}, {0, 0.0f, -1.0f}, {16384, -1.0f, 0.0f}};
    for (const Case& c : cases)
    {
        float s = 9.0f;
        float co = 9.0f;
        XAngleIndexSinCos(c.index, &s, &co);
        EXPECT_EQ(s, c.sine) << c.index;
        EXPECT_EQ(co, c.cosine) << c.index;
        EXPECT_FALSE(std::signbit(s) && s == 0.0f) << c.index;
        EXPECT_FALSE(std::signbit(co) && co == 0.0f) << c.index;
    }
    float s = 0.0f;
    float c = 0.0f;
    XAngleIndexSinCos(XAngleIndex(StepCentre(32768 + 5461)), &s, &c); // about pi/6
    EXPECT_NEAR(s, 0.5f, kTolerance);
    EXPECT_NEAR(c, std::sqrt(3.0f) / 2.0f, kTolerance);
}

struct OrderCase
{
    uint32_t order;
    XVector3f rotate;
    XVector3f point;
    XVector3f image;
};

TEST(XSTransformCompose, EulerAnglesApplyInTheOrderNamed)
{
    const XVector3f all = {kHalfPi, kHalfPi, kHalfPi};
    const OrderCase cases[] = {
        // Rz(pi/2) turns x into y.
        {kRotateOrderXYZ, {0.0f, 0.0f, kHalfPi}, {1, 0, 0}, {0, 1, 0}},
        // x then y: y goes to z, then z to x.
        {kRotateOrderXYZ, {kHalfPi, kHalfPi, 0.0f}, {0, 1, 0}, {1, 0, 0}},
        // y then x: y stays, then goes to z.
        {kRotateOrderYXZ, {kHalfPi, kHalfPi, 0.0f}, {0, 1, 0}, {0, 0, 1}},
        {kRotateOrderXYZ, all, {1, 0, 0}, {0, 0, -1}},
        {kRotateOrderYZX, all, {1, 0, 0}, {0, 1, 0}},
        {kRotateOrderZXY, all, {1, 0, 0}, {1, 0, 0}},
        {kRotateOrderXZY, all, {0, 1, 0}, {1, 0, 0}},
        {kRotateOrderYXZ, all, {1, 0, 0}, {-1, 0, 0}},
        {kRotateOrderZYX, all, {1, 0, 0}, {0, 0, 1}},
        // An order outside the table rotates as XYZ.
        {6, all, {1, 0, 0}, {0, 0, -1}},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.order);
        XMatrix3f r;
        XEulerRotation(r, c.rotate, c.order);
        const XMatrix43f m = {{{r.m[0][0], r.m[0][1], r.m[0][2]},
                               {r.m[1][0], r.m[1][1], r.m[1][2]},
                               {r.m[2][0], r.m[2][1], r.m[2][2]},
                               {0.0f, 0.0f, 0.0f}}};
        ExpectNear(Map(m, c.point), c.image);
    }
}

// One composition case: a transform set up by a function, and points with their images.
struct ComposeCase
{
    const char* name;
    std::function<HuxPtr<XTransform>()> make;
    std::vector<std::pair<XVector3f, XVector3f>> mappings;
};

template <class T> HuxPtr<XTransform> With(const std::function<void(T*)>& setUp)
{
    HuxPtr<T> transform = Make<T>();
    setUp(transform);
    return HuxPtr<XTransform>(transform.Get());
}

TEST(XSTransformCompose, EachKindMapsPointsByItsFormula)
{
    const ComposeCase cases[] = {
        {"a new transform is the identity",
         [] { return With<XTransform>([](XTransform*) {}); },
         {{{1, 2, 3}, {1, 2, 3}}, {{0, 0, 0}, {0, 0, 0}}}},
        {"scale first, then translate",
         []
         {
             return With<XTransform>(
                 [](XTransform* t)
                 {
                     t->SetTranslate({1, 2, 3});
                     t->SetScale({2, 2, 2});
                 });
         },
         {{{0, 0, 0}, {1, 2, 3}}, {{1, 1, 1}, {3, 4, 5}}}},
        {"scale, then rotate, then translate",
         []
         {
             return With<XTransform>(
                 [](XTransform* t)
                 {
                     t->SetScale({2, 3, 4});
                     t->SetRotate({0, 0, kHalfPi});
                     t->SetTranslate({10, 0, 0});
                 });
         },
         {{{1, 0, 0}, {10, 2, 0}}, {{0, 1, 0}, {7, 0, 0}}, {{0, 0, 1}, {10, 0, 4}}}},
        {"view-plane aligned transforms compose like plain ones",
         [] {
             return With<XViewPlaneAlignTransform>(
                 [](XViewPlaneAlignTransform* t) {
                     t->SetTranslate({0, 5, 0});
                 });
         },
         {{{1, 0, 0}, {1, 5, 0}}}},
        {"scaling about a pivot keeps the pivot in place",
         []
         {
             return With<XPivotTransform>(
                 [](XPivotTransform* t)
                 {
                     t->SetScale({2, 2, 2});
                     t->SetScalePivot({1, 0, 0});
                 });
         },
         {{{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {-1, 0, 0}}}},
        {"rotating about a pivot keeps the pivot in place",
         []
         {
             return With<XPivotTransform>(
                 [](XPivotTransform* t)
                 {
                     t->SetRotate({0, 0, kHalfPi});
                     t->SetRotatePivot({1, 0, 0});
                     t->SetTranslate({0, 0, 7});
                 });
         },
         {{{1, 0, 0}, {1, 0, 7}}, {{2, 0, 0}, {1, 1, 7}}, {{0, 0, 0}, {1, -1, 7}}}},
        {"the pivot translations add after the pivots",
         []
         {
             return With<XFullPivotTransform>(
                 [](XFullPivotTransform* t)
                 {
                     t->SetScale({2, 2, 2});
                     t->SetScalePivot({1, 0, 0});
                     t->SetScalePivotTrans({0, 1, 0});
                     t->SetRotate({0, 0, kHalfPi});
                     t->SetRotatePivot({0, 0, 1});
                     t->SetRotatePivotTrans({0, 0, 2});
                 });
         },
         // (((p - Sp) o S + Sp + Spt) - Rp) x R + Rp + Rpt + T.
         {{{1, 0, 0}, {-1, 1, 2}}, {{0, 0, 0}, {-1, -1, 2}}}},
        {"a joint turns by its axis, its rotation, then its orientation",
         []
         {
             return With<XJointTransform>(
                 [](XJointTransform* t)
                 {
                     t->SetRotateAxis({kHalfPi, 0, 0});       // y to z
                     t->SetRotate({0, kHalfPi, 0});           // z to x
                     t->SetJointOrientation({0, 0, kHalfPi}); // x to y
                     t->SetScale({1, 3, 1});
                     t->SetTranslate({0, 0, 1});
                 });
         },
         {{{0, 1, 0}, {0, 3, 1}}}},
        {"joint axes ignore the rotate order",
         []
         {
             return With<XJointTransform>(
                 [](XJointTransform* t)
                 {
                     t->SetRotateAxis({kHalfPi, kHalfPi, 0});
                     t->SetRotateOrder(kRotateOrderZYX);
                 });
         },
         {{{0, 1, 0}, {1, 0, 0}}}},
    };
    for (const ComposeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<XTransform> transform = c.make();
        ASSERT_TRUE(XUpdateTransformMatrix(transform));
        for (const auto& [point, image] : c.mappings)
            ExpectNear(Map(transform->m_matrix, point), image);
    }
}

TEST(XSTransformCompose, TranslateAndScaleGiveTheMatrixRowsExactly)
{
    HuxPtr<XTransform> transform = Make<XTransform>();
    transform->SetTranslate({1, 2, 3});
    transform->SetScale({2, 2, 2});
    ASSERT_TRUE(XUpdateTransformMatrix(transform));
    const XMatrix43f expected = {{{2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {1, 2, 3}}};
    EXPECT_EQ(std::memcmp(&transform->m_matrix, &expected, sizeof(expected)), 0);
}

TEST(XSTransformCompose, AMatrixWrittenDirectlyLastsUntilAComponentChanges)
{
    HuxPtr<XTransform> transform = Make<XTransform>();
    // Made changed: the first traversal composes.
    EXPECT_TRUE(XSIsChanged(transform));
    EXPECT_TRUE(XUpdateTransformMatrix(transform));
    EXPECT_FALSE(XSIsChanged(transform));

    XMatrix43f custom = XMatrix::kIdentity;
    custom.m[3][1] = 42.0f;
    transform->SetMatrix(custom);
    EXPECT_FALSE(XUpdateTransformMatrix(transform));
    EXPECT_EQ(transform->m_matrix.m[3][1], 42.0f);

    transform->SetTranslate({1, 0, 0});
    EXPECT_TRUE(XUpdateTransformMatrix(transform));
    EXPECT_EQ(transform->m_matrix.m[3][0], 1.0f);
    EXPECT_EQ(transform->m_matrix.m[3][1], 0.0f);
}

// Every component setter, reached through its field record as archives and animation do,
// marks the core changed.
TEST(XSTransformCompose, ComponentSettersReachedThroughTheirRecordsMarkTheCoreChanged)
{
    HuxPtr<XFullPivotTransform> full = Make<XFullPivotTransform>();
    HuxPtr<XJointTransform> joint = Make<XJointTransform>();
    struct Case
    {
        XTransform* transform;
        const char* field;
    } cases[] = {{full, "Translate"},       {full, "Rotate"},      {full, "Scale"},
                 {full, "RotatePivot"},     {full, "ScalePivot"},  {full, "RotatePivotTrans"},
                 {full, "ScalePivotTrans"}, {joint, "RotateAxis"}, {joint, "JointOrientation"},
                 {joint, "RotateOrder"}};
    const float values[4] = {0.5f, 0.25f, 2.0f, 0.0f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        XUpdateTransformMatrix(c.transform);
        ASSERT_FALSE(XSIsChanged(c.transform));
        XFieldDescriptor* field = FindField(c.transform->GetClass(), c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->SetFromFloats(c.transform, 0x7, values), S_OK);
        EXPECT_TRUE(XSIsChanged(c.transform));
    }
    // The plain matrix fields only store.
    XUpdateTransformMatrix(full);
    const float one = 1.0f;
    FindField(full->GetClass(), "Flags")->SetFromFloats(full, 1, &one);
    EXPECT_FALSE(XSIsChanged(full));
    EXPECT_EQ(full->m_flags, 1u);
}

// Code outside the class cannot store a component without raising the changed flag.
template <class T>
concept StoresTranslateDirectly = requires(T& transform)
{
    transform.m_translate = XVector3f{};
};
template <class T>
concept StoresSourceDirectly = requires(T& program)
{
    program.m_shaderProg = XString();
};

TEST(XSTransformCompose, ComponentsAndProgramSourcesAreReachedOnlyThroughTheirSetters)
{
    EXPECT_FALSE(StoresTranslateDirectly<XTransform>);
    EXPECT_FALSE(StoresTranslateDirectly<XFullPivotTransform>);
    EXPECT_FALSE(StoresSourceDirectly<XSlProg>);
    EXPECT_FALSE(StoresSourceDirectly<XSlCgProg>);
}

TEST(XSTransformCompose, AQuatTransformStartsAtItsOwnQuaternionAndComposesNothing)
{
    HuxPtr<XQuatTransform> quat = Make<XQuatTransform>();
    EXPECT_EQ(quat->m_quat.x, 0.0f);
    EXPECT_EQ(quat->m_quat.y, 0.0f);
    EXPECT_EQ(quat->m_quat.z, 1.0f);
    EXPECT_EQ(quat->m_quat.w, 0.0f);
    EXPECT_EQ(std::memcmp(&quat->m_matrix, &XMatrix::kIdentity, sizeof(XMatrix43f)), 0);
    EXPECT_TRUE(quat->IsQuatChanged());

    // The Quat setter raises its own flag, not the container's changed flag.
    XSClearChanged(quat);
    const float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    FindField(quat->GetClass(), "Quat")->SetFromFloats(quat, 0xF, values);
    EXPECT_EQ(quat->m_quat.w, 1.0f);
    EXPECT_TRUE(quat->IsQuatChanged());
    EXPECT_FALSE(XSIsChanged(quat));
}

TEST(XSTransformCompose, ATransformReadFromAnArchiveComposesOnItsFirstTraversal)
{
    HuxPtr<XPivotTransform> pivot = Make<XPivotTransform>();
    pivot->SetScale({2, 2, 2});
    pivot->SetScalePivot({1, 0, 0});
    XUpdateTransformMatrix(pivot);
    HuxPtr<XPivotTransform> read = RoundTrip<XPivotTransform>(pivot);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_TRUE(XSIsChanged(read));
    EXPECT_EQ(std::memcmp(&read->m_matrix, &pivot->m_matrix, sizeof(XMatrix43f)), 0);
    EXPECT_TRUE(XUpdateTransformMatrix(read));
    ExpectNear(Map(read->m_matrix, {0, 0, 0}), {-1, 0, 0});
}
} // namespace
