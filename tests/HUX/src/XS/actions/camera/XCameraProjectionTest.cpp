// The camera's projections and their inverses, the round trip between world and screen space
// in each mode, what a screen projection does to a pending pose, the cached inverse view, and
// placement from a scene camera recorded by a gather walk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// Creates the camera by class id through the same factory that clients use. The check is an EXPECT
// because gtest's ASSERT macros return void and cannot stand in a function that returns a value. A
// failed creation is therefore reported here while the calling test runs on.
HuxPtr<IXCamera> NewCamera()
{
    HuxPtr<IXCamera> camera;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid()),
              S_OK);
    return camera;
}

// The first two numbers bound x, the next two bound y, then come the near and far distances and
// the orthographic and screen bytes. kOffCentre and kOrthographic are asymmetric, so the terms
// that vanish for a centred window are non-zero there.
constexpr XCameraProjection kPerspective = {-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f, 0, 0};
constexpr XCameraProjection kOffCentre = {-0.25f, 0.75f, -0.5f, 0.25f, 2.0f, 100.0f, 0, 0};
constexpr XCameraProjection kOrthographic = {-8.0f, 12.0f, -5.0f, 3.0f, 1.0f, 300.0f, 1, 0};
constexpr XCameraProjection kScreen = {0.0f, 1280.0f, 0.0f, 720.0f, 0.0f, 1.0f, 1, 1};

TEST(XCameraProjection, EachModeHasItsFormula)
{
    // The perspective scale is 2 / (right - left) with no near factor: kOffCentre gives 2 / (0.75
    // + 0.25) = 2, although near is 2. Its extents are therefore measured at distance 1. The
    // centre term is the sum over the difference, 0.5 / 1. The orthographic case moves that term
    // to the fourth row with the sign reversed, -4 / 20. The screen case scales x and y but has no
    // shift, even though its extents start at 0.
    const struct
    {
        const char* mode;
        XCameraProjection description;
        XMatrix4f matrix;
    } cases[] = {
        {"perspective",
         kOffCentre,
         {{{2.0f, 0, 0, 0},
           {0, 2.0f / 0.75f, 0, 0},
           {0.5f, -0.25f / 0.75f, -102.0f / 98.0f, -1},
           {0, 0, -400.0f / 98.0f, 0}}}},
        {"orthographic",
         kOrthographic,
         {{{2.0f / 20.0f, 0, 0, 0},
           {0, 2.0f / 8.0f, 0, 0},
           {0, 0, -2.0f / 299.0f, 0},
           {-4.0f / 20.0f, 2.0f / 8.0f, -301.0f / 299.0f, 1}}}},
        {"screen, whatever the orthographic byte",
         kScreen,
         {{{2.0f / 1280.0f, 0, 0, 0}, {0, 2.0f / 720.0f, 0, 0}, {0, 0, 1, 0}, {0, 0, -0.0f, 1}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        HuxPtr<IXCamera> camera = NewCamera();
        ASSERT_EQ(camera->SetProjection(c.description), S_OK);
        // The description must come back byte for byte, flags included. The screen case stores its
        // orthographic byte too, even though its matrix does not follow the orthographic formula.
        EXPECT_EQ(std::memcmp(camera->GetProjection(), &c.description, sizeof c.description), 0);
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(camera->GetProjectionMatrix()->m[r][k], c.matrix.m[r][k]) << r << "," << k;
    }
}

TEST(XCameraProjection, WorldAndScreenRoundTripInEveryMode)
{
    // Each mode uses its own forward mapping and needs a matching inverse, so a change to one side
    // of a mode shows up here as a point that does not return. The perspective and orthographic
    // eyes are placed so that the view also rotates, not just translates.
    const struct
    {
        const char* mode;
        XCameraProjection projection;
        XVector3f eye, target, up;
    } cases[] = {
        {"perspective", kPerspective, {7, 10, 4}, {0, 0, 0}, {0, 1, 0}},
        {"perspective off centre", kOffCentre, {-3, 2, 9}, {1, 0, -1}, {0, 1, 0}},
        {"orthographic", kOrthographic, {0, 0, 20}, {2, 1, 0}, {0, 1, 0}},
        {"screen", kScreen, {0, 0, 5}, {0, 0, -1}, {0, 1, 0}},
    };
    const XVector3f points[] = {{0, 0, 0}, {1.5f, -2.0f, 0.25f}, {-3.0f, 4.0f, -2.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        HuxPtr<IXCamera> camera = NewCamera();
        // First the projection: a screen one drops a pose set before it.
        camera->SetProjection(c.projection);
        camera->SetPosition(c.eye);
        camera->SetTarget(c.target);
        camera->SetUp(c.up);
        for (const XVector3f& p : points)
        {
            XVector3f screen = {};
            XVector3f back = {};
            ASSERT_EQ(camera->WorldToScreen(p, &screen), S_OK);
            ASSERT_EQ(camera->ScreenToWorld(screen, &back), S_OK);
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            EXPECT_NEAR(back.z, p.z, 1e-3f);
        }
        // A null result pointer is refused in both directions and in each mode, with a code
        // distinct from E_FAIL.
        EXPECT_EQ(camera->WorldToScreen(points[0], nullptr), E_POINTER);
        EXPECT_EQ(camera->ScreenToWorld(points[0], nullptr), E_POINTER);
    }
}

TEST(XCameraProjection, APerspectivePointIsDividedByItsThirdColumn)
{
    HuxPtr<IXCamera> camera = NewCamera();
    // The view is still the identity, so only the projection acts. Near 1 and far 3 give m[2][2] =
    // -4 / 2 = -2 and m[3][2] = -6 / 2 = -3. The homogeneous w would be 2 for this point, and
    // dividing by it would give 0.5 and 1 instead of the 1 and 2 expected below.
    camera->SetProjection({-1, 1, -1, 1, 1, 3, 0, 0});
    XVector3f screen = {};
    camera->WorldToScreen({1, 2, -2}, &screen);
    // c = (1, 2, 2 x 2 - 3): the depth 1 divides x and y.
    EXPECT_FLOAT_EQ(screen.z, 1.0f);
    EXPECT_FLOAT_EQ(screen.x, 1.0f);
    EXPECT_FLOAT_EQ(screen.y, 2.0f);
}

TEST(XCameraProjection, AScreenProjectionDropsAPoseSetBeforeIt)
{
    HuxPtr<IXCamera> camera = NewCamera();
    // Setting a position only marks the view as out of date; the matrix is built when it is next
    // asked for. The screen projection arrives before that and clears the mark, so this eye never
    // reaches the matrix.
    camera->SetPosition({0, 0, 5});
    camera->SetProjection(kScreen);
    EXPECT_EQ(camera->GetViewMatrix()->m[3][2], 0.0f) << "the earlier pose is ignored";
    // The value is the same as before, so it is the call after the projection that marks the view
    // again, not a changed number. The order of projection and pose therefore matters to callers.
    camera->SetPosition({0, 0, 5});
    EXPECT_EQ(camera->GetViewMatrix()->m[3][2], -5.0f) << "a later one takes effect";
    // The inverse view starts as the identity's, which a screen projection may leave in use.
    HuxPtr<IXCamera> fresh = NewCamera();
    fresh->SetProjection(kScreen);
    EXPECT_EQ(std::memcmp(fresh->GetInverseViewMatrix(), fresh->GetViewMatrix(), sizeof(XMatrix4f)), 0);
}

TEST(XCameraProjection, TheInverseViewIsKeptUntilThePoseChanges)
{
    HuxPtr<IXCamera> camera = NewCamera();
    camera->SetPosition({3, 4, 5});
    camera->SetTarget({0, 1, 0});
    // The inverse is requested before anything has asked for the view, so this call has to take in
    // the pending pose by itself. The product with the view then shows that both describe the same
    // pose.
    const XMatrix4f* inverse = camera->GetInverseViewMatrix();
    XMatrix4f product;
    XMatrix4::Multiply(product, *camera->GetViewMatrix(), *inverse);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(product.m[r][k], r == k ? 1.0f : 0.0f, 1e-5f);
    EXPECT_NEAR(inverse->m[3][0], 3.0f, 1e-5f) << "the inverse view's translation is the eye";
    // This is a copy of the values, not the pointer. Comparing through the returned pointer alone
    // could not reveal a matrix rewritten in place.
    const XMatrix4f kept = *inverse;
    camera->GetInverseViewMatrix();
    EXPECT_EQ(std::memcmp(camera->GetInverseViewMatrix(), &kept, sizeof kept), 0);
    camera->SetPosition({0, 0, 9});
    EXPECT_NEAR(camera->GetInverseViewMatrix()->m[3][2], 9.0f, 1e-5f);
}

TEST(XCameraProjection, ASceneCameraGivesItsLensAndItsRecordedPlace)
{
    HuxPtr<XSceneCamera> node = Make<XSceneCamera>();
    node->m_nearClip = 0.5f;
    node->m_farClip = 500.0f;
    node->m_aperture = {1.417f, 0.945f};
    node->m_focalLength = 35.0f;
    HuxPtr<XTransform> place = Make<XTransform>();
    place->SetTranslate({0, 2, 10});
    // The translation sits in the core of the group above the camera node. The node holds no place
    // of its own here, so its position can only come from the walk.
    HuxPtr<XGroup> root = Group(nullptr, {Group(place, {node})});
    HuxPtr<IXScene> scene;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XScene, &IID_IXScene, scene.ReceiveVoid()), S_OK);
    HuxPtr<IXGatherSceneAction> gather;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGatherSceneAction, &IID_IXGatherSceneAction,
                                                     gather.ReceiveVoid()),
              S_OK);
    // The gather action writes what it finds into this scene, so the scene has to be set before
    // Apply and the walk has to finish before the camera looks the node up.
    gather->SetScene(scene);
    ASSERT_EQ(gather->Apply(root), S_OK);

    HuxPtr<IXCamera> camera = NewCamera();
    // Starting from an orthographic lens makes the zero checked below meaningful: the call has to
    // clear the byte.
    camera->SetProjection(kOrthographic);
    XScene* registry = static_cast<XScene*>(scene.Get());
    ASSERT_EQ(camera->SetFromSceneCamera(node, root, registry), S_OK);
    const XCameraProjection* lens = camera->GetProjection();
    EXPECT_EQ(lens->Orthographic, 0);
    EXPECT_EQ(lens->Near, 0.5f);
    EXPECT_EQ(lens->Far, 500.0f);
    // Half the aperture times 25.4, divided by the focal length: 1.417 x 25.4 x 0.5 / 35 is about
    // 0.514. Near plays no part, which agrees with extents measured at distance 1. The comparison
    // is exact, so reordering the float operations in the camera could break it.
    EXPECT_EQ(lens->Right, 1.417f * 25.4f * 0.5f / 35.0f);
    EXPECT_EQ(lens->Left, -lens->Right);
    EXPECT_EQ(lens->Top, 0.945f * 25.4f * 0.5f / 35.0f);
    EXPECT_EQ(lens->Bottom, -lens->Top);
    EXPECT_EQ(camera->GetProjectionMatrix()->m[2][3], -1.0f) << "a perspective projection";
    // The view undoes the placement: the camera's own place maps to the origin.
    const XMatrix4f& view = *camera->GetViewMatrix();
    EXPECT_EQ(view.m[3][0], 0.0f);
    EXPECT_EQ(view.m[3][1], -2.0f);
    EXPECT_EQ(view.m[3][2], -10.0f);

    // Not recorded under this root: the lens still changes, the view does not.
    HuxPtr<IXCamera> other = NewCamera();
    other->SetProjection(kScreen);
    // The lookup is per root: the node was recorded under another root, so this fresh group finds
    // nothing. The failure comes after the lens has been written, so E_FAIL does not mean that the
    // camera is unchanged.
    EXPECT_EQ(other->SetFromSceneCamera(node, Make<XGroup>(), registry), E_FAIL);
    EXPECT_EQ(other->GetProjection()->Screen, 1) << "a screen camera stays one";
    EXPECT_EQ(other->GetProjection()->Near, 0.5f);
    const XMatrix4f identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(std::memcmp(other->GetViewMatrix(), &identity, sizeof identity), 0);
    EXPECT_EQ(other->SetFromSceneCamera(nullptr, root, registry), E_FAIL);
}
} // namespace
