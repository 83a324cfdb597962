// The gather, update and detail-centre actions: cameras, lights and proxies recorded with the
// cores above them (world matrices three levels deep), shapes ending the search; the update
// action recomputing only a changed transform and visiting nothing; detail switches measuring
// the last shape's world centre from their own frame.
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/Huxmo.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/actions/scene/XUpdateAction.h"
#include "XS/actions/scene/XUpdateDetailCentersAction.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/lights/XLight.h"
#include "XS/nodes/XShape.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/selectors/XProxy.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/bound/XSBoundTestSupport.h"

namespace
{
using namespace XSTest;

constexpr float kHalfPi = 1.57079632679f;

// Multiplies the point as a row vector, with the translation in row 3. In this convention the
// innermost core's matrix stands leftmost in a product and acts first.
XVector3f Map(const XMatrix43f& m, const XVector3f& p)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Goes through the setters alone, which leave the core marked as changed; its matrix is not
// brought up to date here. The update test relies on that mark.
HuxPtr<XTransform> Transform(const XVector3f& translate, const XVector3f& rotate, float scale)
{
    HuxPtr<XTransform> core = Make<XTransform>();
    core->SetTranslate(translate);
    core->SetRotate(rotate);
    core->SetScale({scale, scale, scale});
    return core;
}

TEST(XSGatherScene, CamerasLightsAndProxiesAreRecordedWithTheCoresAboveThem)
{
    HuxPtr<XSceneCamera> top = Make<XSceneCamera>();
    HuxPtr<XSceneCamera> deep = Make<XSceneCamera>();
    HuxPtr<XSceneCamera> sibling = Make<XSceneCamera>();
    HuxPtr<XLight> light = Make<XLight>();
    HuxPtr<XProxy> placed = Make<XProxy>();
    // Placed directly under the root, whose core is null, so there is no path to record. The
    // camera top stands in the same spot and is still recorded, with an identity matrix: the two
    // kinds are treated differently.
    HuxPtr<XProxy> unplaced = Make<XProxy>();
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_geometry = Ref(Make<XLight>()); // inside a shape: not searched
    HuxPtr<XTransform> t1 = Transform({1, 0, 0}, {0, 0, 0}, 1);
    HuxPtr<XTransform> t2 = Transform({0, 0, 0}, {0, 0, kHalfPi}, 1);
    HuxPtr<XTransform> t3 = Transform({0, 0, 0}, {0, 0, 0}, 2);
    // The first argument of Group is the core that applies to its children, so t1 is outermost and
    // t3 innermost for the four nodes at the bottom.
    HuxPtr<XGroup> root = Group(
        nullptr, {top, unplaced, shape, Group(t1, {Group(t2, {Group(t3, {deep, sibling, light, placed})})})});

    HuxPtr<IXScene> scene = ByClassId<IXScene>(CLSID_XScene, IID_IXScene);
    HuxPtr<IXGatherSceneAction> gather =
        ByClassId<IXGatherSceneAction>(CLSID_XGatherSceneAction, IID_IXGatherSceneAction);
    ASSERT_EQ(gather->SetScene(scene), S_OK);
    EXPECT_EQ(gather->GetScene(), scene.Get());
    ASSERT_EQ(gather->Apply(root), S_OK);
    // The cores pushed on the way down must all be gone after the walk; a leftover would be
    // recorded above the nodes of a later one.
    EXPECT_TRUE(static_cast<XGatherSceneAction*>(gather.Get())->GetStack().empty());

    EXPECT_EQ(scene->GetCameraCount(), 3u);
    EXPECT_EQ(scene->GetLightCount(), 1u) << "the light inside the shape is not recorded";
    EXPECT_EQ(scene->GetProxyCount(), 1u) << "a proxy with no core above it is not recorded";

    const XMatrix43f* world = nullptr;
    ASSERT_EQ(scene->GetCameraWorldMatrix(top, root, &world), S_OK);
    EXPECT_EQ(std::memcmp(world, &XMatrix::kIdentity, sizeof(XMatrix43f)), 0);
    // Scaled by 2, turned a quarter about z, then moved by (1, 0, 0); the same for every node
    // below the three cores.
    for (XContainer* node : std::initializer_list<XContainer*>{deep, sibling})
    {
        ASSERT_EQ(scene->GetCameraWorldMatrix(node, root, &world), S_OK);
        // Traced: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 2, 0).
        // Any other order of the three cores gives a different point or hides a mistake in
        // sibling's path, which is why both nodes are checked.
        const XVector3f p = Map(*world, {1, 0, 0});
        EXPECT_EQ(p.x, 1.0f);
        EXPECT_EQ(p.y, 2.0f);
        EXPECT_EQ(p.z, 0.0f);
    }
    ASSERT_EQ(scene->GetLightWorldMatrix(light, root, &world), S_OK);
    // Scale and rotation leave the origin where it is, so this reads the translation of t1 alone.
    EXPECT_EQ(Map(*world, {0, 0, 0}).x, 1.0f);
    ASSERT_EQ(scene->GetProxyWorldMatrix(placed, root, &world), S_OK);
    // (0, 1, 0) becomes (0, 2, 0), then (-2, 0, 0), then (-1, 0, 0).
    EXPECT_EQ(Map(*world, {0, 1, 0}).x, -1.0f);
    // AddRef serves to read the count and returns the number held before the call: one for the
    // test, one for the group and four for deep, sibling, light and placed. The Release below
    // gives the extra reference back.
    EXPECT_EQ(t3->AddRef(), 6u) << "the test, the group and the four entries below it hold the core";
    t3->Release();
}

TEST(XSGatherScene, WithoutASceneNothingIsRecorded)
{
    HuxPtr<IXGatherSceneAction> gather =
        ByClassId<IXGatherSceneAction>(CLSID_XGatherSceneAction, IID_IXGatherSceneAction);
    // SetScene is not called, and a camera is in the graph so that the walk reaches a node it
    // would record. It must skip it and still succeed.
    EXPECT_EQ(gather->Apply(Group(nullptr, {Make<XSceneCamera>()})), S_OK);
}

TEST(XSUpdateAction, OnlyAChangedTransformIsRecomputedAndNothingIsVisited)
{
    HuxPtr<IXUpdateAction> update = ByClassId<IXUpdateAction>(CLSID_XUpdateAction, IID_IXUpdateAction);
    HuxPtr<XTransform> core = Transform({0, 0, 0}, {0, 0, 0}, 1);
    // Applied to the core itself, not to a graph. This first run clears the mark the setters left;
    // without it the matrix written below would be recomputed.
    ASSERT_EQ(update->Apply(core), S_OK);
    EXPECT_FALSE(XSIsChanged(core));
    XMatrix43f written = XMatrix::kIdentity;
    // A y translation of 9 cannot come from the core's own values, whose translation is zero, so
    // it tells a kept matrix from a rebuilt one.
    written.m[3][1] = 9;
    core->SetMatrix(written);
    EXPECT_EQ(update->Apply(core), S_OK);
    EXPECT_EQ(std::memcmp(&core->m_matrix, &written, sizeof written), 0) << "unchanged: kept";
    // The setter marks the core again, so the matrix is rebuilt from translation, rotation and
    // scale: the diagonal becomes 3 and the 9 is lost.
    core->SetScale({3, 3, 3});
    EXPECT_EQ(update->Apply(core), S_OK);
    EXPECT_EQ(core->m_matrix.m[0][0], 3.0f);
    EXPECT_EQ(core->m_matrix.m[3][1], 0.0f);

    HuxPtr<XTransform> below = Transform({0, 0, 0}, {0, 0, 0}, 1);
    EXPECT_EQ(Walk(update, Group(below, {Probe("child")})), std::vector<std::string>{});
    EXPECT_TRUE(XSIsChanged(below)) << "the group's core was not visited either";
}

HuxPtr<XDetailSwitch> Switch(const XCoord3f& centre)
{
    HuxPtr<XDetailSwitch> core = Make<XDetailSwitch>();
    core->m_center = centre;
    return core;
}

TEST(XSUpdateDetailCenters, ASwitchTakesTheLastShapesCentreInItsOwnFrame)
{
    HuxPtr<IXUpdateDetailCenters> action =
        ByClassId<IXUpdateDetailCenters>(CLSID_XUpdateDetailCentersAction, IID_IXUpdateDetailCenters);

    // No shape met yet: the switch keeps its centre.
    HuxPtr<XDetailSwitch> early = Switch({7, 7, 7});
    // The switch is the core of the inner group, so its own frame is the one set by the transform
    // above it, here moved by (5, 0, 0).
    HuxPtr<XGroup> alone = Group(Transform({5, 0, 0}, {0, 0, 0}, 1), {Group(early, {})});
    ASSERT_EQ(action->Apply(alone), S_OK);
    EXPECT_EQ(early->m_center.x, 7.0f);

    // Bounded first: the shape's sphere is centred on (1, 2, 3), (11, 2, 3) in the world.
    HuxPtr<XShape> shape = ShapeOf(GeoSetOf(Coords({{0, 0, 0}, {2, 4, 6}})));
    HuxPtr<XDetailSwitch> centred = Switch({0, 0, 0});
    HuxPtr<XGroup> graph = Group(Transform({10, 0, 0}, {0, 0, 0}, 1), {Group(centred, {shape})});
    ASSERT_EQ(action->Apply(graph), S_OK);
    EXPECT_EQ(shape->m_bounds.center.y, 2.0f);
    // The world centre (11, 2, 3) is taken back into the switch's frame, which is moved by 10,
    // giving 1. A value of 11 would mean the centre was stored in world space.
    EXPECT_EQ(centred->m_center.x, 1.0f);
    EXPECT_EQ(centred->m_center.y, 2.0f);
    EXPECT_EQ(centred->m_center.z, 3.0f);

    // From then on the last centre carries over: a switch without shapes measures it.
    ASSERT_EQ(action->Apply(alone), S_OK);
    // The carried world centre (11, 2, 3) less the translation (5, 0, 0) gives (6, 2, 3). The
    // centre lives in the action between walks, so this needs the same action object; a new one
    // would leave the 7 in place.
    EXPECT_EQ(early->m_center.x, 6.0f);
    EXPECT_EQ(early->m_center.y, 2.0f);
    // The matrix pointer serves during the walk only and must be null again afterwards.
    EXPECT_EQ(static_cast<XUpdateDetailCentersAction*>(action.Get())->GetCurrentMatrix(), nullptr);
}
} // namespace
