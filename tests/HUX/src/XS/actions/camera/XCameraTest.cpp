// The camera made by class id: its interface, and the view it rebuilds from eye, target and up.
// Projections, screen mapping and scene placement are in XCameraProjectionTest.
#include <gtest/gtest.h>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XS/actions/camera/XCamera.h"

namespace
{
HuxPtr<IXCamera> MakeCamera()
{
    HuxRegisterClasses();
    HuxPtr<IXCamera> camera;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid()),
              S_OK);
    return camera;
}

void ExpectMatrix(const XMatrix4f& actual, const XMatrix4f& expected, const char* what)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(actual.m[row][column], expected.m[row][column])
                << what << " [" << row << "][" << column << "]";
}

constexpr XMatrix4f kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

TEST(XCamera, ANewCameraAnswersItsInterfaceAndLooksDownMinusZFromTheOrigin)
{
    HuxPtr<IXCamera> camera = MakeCamera();
    ASSERT_NE(camera.Get(), nullptr);
    EXPECT_EQ(camera->GetClass(), XCamera::GetStaticClass());
    HuxPtr<IXCamera> again;
    EXPECT_EQ(camera->QueryInterface(&IID_IXCamera, again.ReceiveVoid()), S_OK);
    EXPECT_EQ(again.Get(), camera.Get());
    EXPECT_EQ(camera->Reserved0(), S_OK);
    EXPECT_EQ(camera->GetTarget()->z, -1.0f);
    EXPECT_EQ(camera->GetViewSpaceTranslation(), 1);
    const XCameraProjection* projection = camera->GetProjection();
    EXPECT_EQ(projection->Left, -1.0f);
    EXPECT_EQ(projection->Top, -1.0f);
    EXPECT_EQ(projection->Near, 1.0f);
    EXPECT_EQ(projection->Far, 300.0f);
    EXPECT_EQ(projection->Orthographic, 0);
    EXPECT_EQ(projection->Screen, 0);
    ExpectMatrix(*camera->GetProjectionMatrix(), kIdentity, "projection");
    ExpectMatrix(*camera->GetViewMatrix(), kIdentity, "view");
}

TEST(XCamera, TheViewIsRebuiltFromEyeTargetAndUp)
{
    struct Case
    {
        const char* what;
        XVector3f eye, target, up;
        uint8_t viewSpaceTranslation;
        XMatrix4f view;
    };
    const Case cases[] = {
        {"back along z",
         {0, 0, 5},
         {0, 0, 0},
         {0, 1, 0},
         1,
         {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}}}},
        {"back along z, eye negated",
         {0, 0, 5},
         {0, 0, 0},
         {0, 1, 0},
         0,
         {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}}}},
        // Up along the view direction and the y fallback degenerate too: z becomes up.
        {"straight down",
         {0, 5, 0},
         {0, 0, 0},
         {0, 1, 0},
         1,
         {{{-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, -5, 1}}}},
        // Up is made orthogonal to the view direction and normalised; the eye is not.
        {"tilted up hint",
         {3, 0, 0},
         {0, 0, 0},
         {1, 2, 0},
         1,
         {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, -3, 1}}}},
        {"tilted up hint, eye negated",
         {3, 0, 0},
         {0, 0, 0},
         {1, 2, 0},
         0,
         {{{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {-3, 0, 0, 1}}}},
    };
    for (const Case& c : cases)
    {
        HuxPtr<IXCamera> camera = MakeCamera();
        camera->SetViewSpaceTranslation(c.viewSpaceTranslation);
        EXPECT_EQ(camera->SetPosition(c.eye), S_OK);
        EXPECT_EQ(camera->SetTarget(c.target), S_OK);
        EXPECT_EQ(camera->SetUp(c.up), S_OK);
        ExpectMatrix(*camera->GetViewMatrix(), c.view, c.what);
    }
}

// No view direction at all: the camera keeps the view it had.
TEST(XCamera, AnEyeOnTheTargetKeepsThePreviousView)
{
    HuxPtr<IXCamera> camera = MakeCamera();
    camera->SetPosition(XVector3f{0, 0, 5});
    const XMatrix4f before = *camera->GetViewMatrix();
    camera->SetTarget(XVector3f{0, 0, 5});
    camera->SetUp(XVector3f{0, 2, 0});
    ExpectMatrix(*camera->GetViewMatrix(), before, "kept");
    // A fresh camera put on its target keeps the identity it starts with.
    HuxPtr<IXCamera> fresh = MakeCamera();
    fresh->SetPosition(XVector3f{1, 2, 3});
    fresh->SetTarget(XVector3f{1, 2, 3});
    ExpectMatrix(*fresh->GetViewMatrix(), kIdentity, "fresh");
}

TEST(XCamera, AViewSetDirectlyHoldsUntilTheNextPoseChange)
{
    HuxPtr<IXCamera> camera = MakeCamera();
    camera->GetViewMatrix();
    XMatrix4f written = kIdentity;
    written.m[3][0] = 42.0f;
    EXPECT_EQ(camera->SetViewMatrix(written), S_OK);
    ExpectMatrix(*camera->GetViewMatrix(), written, "written");

    // A pose change pending before the write still replaces it.
    camera->SetPosition(XVector3f{0, 0, 5});
    camera->SetViewMatrix(written);
    EXPECT_EQ(camera->GetViewMatrix()->m[3][2], -5.0f);
    EXPECT_EQ(camera->GetViewMatrix()->m[3][0], 0.0f);
}

TEST(XCamera, TheRenderSidesSettersMoveTheSamePose)
{
    HuxPtr<IXCamera> camera = MakeCamera();
    auto* concrete = static_cast<XCamera*>(camera.Get());
    // A new camera's view has never been built.
    EXPECT_TRUE(concrete->Update());
    EXPECT_FALSE(concrete->Update());
    concrete->SetEyePosition(0, 0, 5);
    concrete->SetLookAt(0, 0, 0);
    concrete->SetUpVector(0, 1, 0);
    EXPECT_EQ(camera->GetPosition()->z, 5.0f);
    EXPECT_TRUE(concrete->AreMatricesStale());
    EXPECT_TRUE(concrete->Update());
    EXPECT_FALSE(concrete->AreMatricesStale());
    EXPECT_EQ(camera->GetViewMatrix()->m[3][2], -5.0f);
}
} // namespace
