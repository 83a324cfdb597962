// Transform cores under the default traversal: a changed core is recomputed once and an
// unchanged one keeps its matrix to the bit; each kind places points by its formula; an action
// with its own XMatrix handler sees the core already updated; a quaternion core is left alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "XCtr/IXActionDispatchTable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XQuatTransform.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

constexpr float kHalfPi = 1.57079632679f;

// Treats the point as a row vector: rows 0 to 2 hold the images of the axes and row 3 the
// translation. With unit axes and row 3 at (0, 5, 0), the point (1, 0, 0) goes to (1, 5, 0).
XVector3f Map(const XMatrix43f& m, const XVector3f& p)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Stricter than comparing floats: 0.0 and -0.0 count as different, so even a recomputation that
// gave nearly the same matrix would be noticed.
bool SameBits(const XMatrix43f& a, const XMatrix43f& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(XSTransformTraversal, OnlyAChangedCoreIsRecomputed)
{
    HuxPtr<XTransform> transform = Make<XTransform>();
    transform->SetRotate({0.4f, 0.0f, 0.0f});
    HuxPtr<XGroup> group = Group(transform, {Probe("child")});
    HuxPtr<IXAction> action = BaseAction();

    EXPECT_EQ(Walk(action, group), (std::vector<std::string>{"child"}));
    // The walk clears the changed flag once it has computed the matrix, which is what lets the
    // next walk leave the core alone.
    EXPECT_FALSE(XSIsChanged(transform));
    const XMatrix43f first = transform->m_matrix;
    // The cosine of 0.4 is about 0.92, so a value other than 1 shows that the rotation really
    // reached the matrix.
    EXPECT_NE(first.m[1][1], 1.0f);

    // A matrix written over an unchanged core stays through the next walk.
    XMatrix43f written = first;
    // A mark that a recomputation would wipe out, since the translation is still zero. SetMatrix
    // does not flag the core as changed, so the mark survives the walk.
    written.m[3][0] = 42.0f;
    transform->SetMatrix(written);
    Walk(action, group);
    EXPECT_TRUE(SameBits(transform->m_matrix, written));

    // The setter flags the core again, and the matrix is rebuilt from its parts: the 42 gives way
    // to 1, 2, 3, and the rotation comes out with the same bits as the first time.
    transform->SetTranslate({1.0f, 2.0f, 3.0f});
    Walk(action, group);
    XMatrix43f expected = first;
    expected.m[3][0] = 1.0f;
    expected.m[3][1] = 2.0f;
    expected.m[3][2] = 3.0f;
    EXPECT_TRUE(SameBits(transform->m_matrix, expected));
}

struct KindCase
{
    const char* kind;
    std::function<HuxPtr<XMatrix>()> make;
    XVector3f point;
    XVector3f image;
};

// T must be named at each call, because it cannot be deduced from a lambda passed as a
// std::function. The setters only store values here; the matrix is computed when the walk reaches
// the core.
template <class T> HuxPtr<XMatrix> Core(const std::function<void(T*)>& setUp)
{
    HuxPtr<T> core = Make<T>();
    setUp(core);
    return HuxPtr<XMatrix>(core.Get());
}

TEST(XSTransformTraversal, EachKindPlacesPointsByItsFormula)
{
    const KindCase cases[] = {
        {"plain: scale, rotate, translate",
         []
         {
             return Core<XTransform>(
                 [](XTransform* t)
                 {
                     // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to (10, 2, 0).
                     // The uneven scale makes the order visible: turning first would end at (10,
                     // 1, 0).
                     t->SetScale({2, 1, 1});
                     t->SetRotate({0, 0, kHalfPi});
                     t->SetTranslate({10, 0, 0});
                 });
         },
         {1, 0, 0},
         {10, 2, 0}},
        {"view-plane aligned as plain",
         [] {
             return Core<XViewPlaneAlignTransform>(
                 [](XViewPlaneAlignTransform* t) {
                     t->SetTranslate({0, 5, 0});
                 });
         },
         {1, 0, 0},
         {1, 5, 0}},
        {"pivot: the rotate pivot stays",
         []
         {
             return Core<XPivotTransform>(
                 [](XPivotTransform* t)
                 {
                     t->SetRotate({0, 0, kHalfPi});
                     // The tested point is the pivot itself, so its offset from the pivot is zero
                     // and the turn cannot move it. Without the pivot it would land on (0, 1, 0).
                     t->SetRotatePivot({1, 0, 0});
                 });
         },
         {1, 0, 0},
         {1, 0, 0}},
        {"full pivot: the pivot translations add",
         []
         {
             return Core<XFullPivotTransform>(
                 [](XFullPivotTransform* t)
                 {
                     t->SetScale({2, 2, 2});
                     // The point lies on the scale pivot, so scaling leaves it at (1, 0, 0), and
                     // the two pivot translations then add up to (1, 1, 2).
                     t->SetScalePivot({1, 0, 0});
                     t->SetScalePivotTrans({0, 1, 0});
                     t->SetRotatePivotTrans({0, 0, 2});
                 });
         },
         {1, 0, 0},
         {1, 1, 2}},
        {"joint: axis, rotation, orientation",
         []
         {
             return Core<XJointTransform>(
                 [](XJointTransform* t)
                 {
                     // (0, 1, 0) goes to (0, 0, 1) about x, to (1, 0, 0) about y and back to (0,
                     // 1, 0) about z. The opposite order would give (0, -1, 0), so the case fixes
                     // the order.
                     t->SetRotateAxis({kHalfPi, 0, 0});
                     t->SetRotate({0, kHalfPi, 0});
                     t->SetJointOrientation({0, 0, kHalfPi});
                 });
         },
         {0, 1, 0},
         {0, 1, 0}},
    };
    HuxPtr<IXAction> action = BaseAction();
    for (const KindCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        HuxPtr<XMatrix> core = c.make();
        HuxPtr<XGroup> group = Group(core, {});
        ASSERT_EQ(action->Apply(group), S_OK);
        const XVector3f image = Map(core->m_matrix, c.point);
        // Quarter turns are exact in the 16-bit sine.
        EXPECT_FLOAT_EQ(image.x, c.image.x);
        EXPECT_FLOAT_EQ(image.y, c.image.y);
        EXPECT_FLOAT_EQ(image.z, c.image.z);
    }
}

// A global, because a handler is a plain function pointer and has nowhere else to leave its copy.
XMatrix43f g_seen;
HRESULT NoteMatrix(XActionBase*, XContainer* node)
{
    g_seen = static_cast<XMatrix*>(node)->m_matrix;
    // Differs from the default handlers' usual S_OK, so the test can see that Apply's answer came
    // from here.
    return S_FALSE;
}

TEST(XSTransformTraversal, AnOwnMatrixHandlerSeesTheCoreUpdated)
{
    HuxPtr<IXAction> action = BaseAction();
    ASSERT_EQ(action->GetDispatchTable()->AddHandler(XMatrix::GetStaticClass(), &NoteMatrix, 0), S_OK);
    HuxPtr<XTransform> transform = Make<XTransform>();
    transform->SetTranslate({0, 0, 5});
    // Zeroed first, so the 5 and the 1 expected below can only come from a matrix that the handler
    // copied during this walk.
    std::memset(&g_seen, 0, sizeof g_seen);
    EXPECT_EQ(action->Apply(Group(transform, {})), S_FALSE);
    EXPECT_EQ(g_seen.m[3][2], 5.0f);
    EXPECT_EQ(g_seen.m[0][0], 1.0f);
}

TEST(XSTransformTraversal, AQuaternionCoreIsNotRecomputed)
{
    HuxPtr<XQuatTransform> quat = Make<XQuatTransform>();
    XMatrix43f written = XMatrix::kIdentity;
    // The quaternion core's rotation and translation would not produce this 7 by themselves, so it
    // would be lost if the walk rebuilt the matrix. The child in the log shows that the core was
    // still handled.
    written.m[3][1] = 7.0f;
    quat->SetMatrix(written);
    HuxPtr<IXAction> action = BaseAction();
    EXPECT_EQ(Walk(action, Group(quat, {Probe("child")})), (std::vector<std::string>{"child"}));
    EXPECT_TRUE(SameBits(quat->m_matrix, written));
}
} // namespace
