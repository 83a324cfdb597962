/*
 * Moves the listener and checks the three things that follow from its pose: the values it reports,
 * the camera attached to it, and the attributes the kit receives. Setting the pose reaches the
 * camera's position, target and up vector at once, but its matrices wait for UpdateCamera, and the
 * kit waits for the manager's update, which Step brings about. The listener exists without the
 * kit, so only the last test starts it.
 */
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "XS/actions/camera/XCamera.h"
#include "XSound/XListener.h"

namespace
{
bool Same(const XVector3f& a, const XVector3f& b)
{
    // Exact comparison will do because the tests use small whole numbers, which floats hold
    // exactly.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(AudioManagerTest, AListenerNeverMovedFacesAlongZWithYUp)
{
    IXListener* listener = m_manager->GetListener();
    ASSERT_NE(listener, nullptr);
    // Each starts with a value other than the one expected, so an answer that is never written is
    // noticed.
    XVector3f forward{}, up{}, position{1.0f, 1.0f, 1.0f};
    ASSERT_EQ(listener->GetOrientation(&forward, &up), S_OK);
    EXPECT_TRUE(Same(forward, XVector3f{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Same(up, XVector3f{0.0f, 1.0f, 0.0f}));
    listener->GetPosition(&position);
    EXPECT_TRUE(Same(position, XVector3f{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(listener->GetSelf(), listener);
    EXPECT_EQ(listener->Reserved0(), S_FALSE);
}

TEST_F(AudioManagerTest, TheListenersCameraIsTheEngineCameraPosedAtTheListener)
{
    auto* listener = static_cast<XListener*>(m_manager->GetListener());
    IXCamera* camera = listener->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetClass(), XCamera::GetStaticClass());
    EXPECT_TRUE(Same(*camera->GetPosition(), XVector3f{0.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Same(*camera->GetTarget(), XVector3f{0.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(Same(*camera->GetUp(), XVector3f{0.0f, 1.0f, 0.0f}));

    listener->SetOrientation(XVector3f{1.0f, 0.0f, 0.0f}, XVector3f{0.0f, 0.0f, 1.0f});
    listener->SetPosition(XVector3f{10.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Same(*camera->GetPosition(), XVector3f{10.0f, 0.0f, 5.0f}));
    // The target is the position plus twice the forward vector: (10, 0, 5) + 2 * (1, 0, 0) = (12,
    // 0, 5).
    EXPECT_TRUE(Same(*camera->GetTarget(), XVector3f{12.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(Same(*camera->GetUp(), XVector3f{0.0f, 0.0f, 1.0f}));
}

TEST_F(AudioManagerTest, UpdateCameraRebuildsTheCamerasViewFromThePose)
{
    auto* listener = static_cast<XListener*>(m_manager->GetListener());
    auto* camera = static_cast<XCamera*>(listener->GetCamera());
    ASSERT_NE(camera, nullptr);
    listener->SetOrientation(XVector3f{1.0f, 0.0f, 0.0f}, XVector3f{0.0f, 0.0f, 1.0f});
    listener->SetPosition(XVector3f{10.0f, 0.0f, 5.0f});
    EXPECT_TRUE(camera->AreMatricesStale());
    ASSERT_EQ(listener->UpdateCamera(), S_OK);
    EXPECT_FALSE(camera->AreMatricesStale());

    // Looking along +x with z up: the camera's x axis is -y, its y axis z, its z axis -x.
    const XMatrix4f expected = {{{0.0f, 0.0f, -1.0f, 0.0f},
                                 {-1.0f, 0.0f, 0.0f, 0.0f},
                                 {0.0f, 1.0f, 0.0f, 0.0f},
                                 {0.0f, -5.0f, 10.0f, 1.0f}}};
    // The bottom row of expected is the position (10, 0, 5) measured along each camera axis and
    // negated: 0 along -y stays 0, 5 along z gives -5, and -10 along -x gives 10.
    const XMatrix4f* view = camera->GetViewMatrix();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(view->m[row][column], expected.m[row][column]) << row << "," << column;
}

TEST_F(AudioManagerTest, UpdatePassesTheListenerToTheKitWithForwardNormalised)
{
    StartKit();
    IXListener* listener = m_manager->GetListener();
    listener->SetPosition(XVector3f{1.0f, 2.0f, 3.0f});
    listener->SetOrientation(XVector3f{0.0f, 0.0f, -4.0f}, XVector3f{0.0f, 1.0f, 0.0f});
    listener->SetVelocity(XVector3f{9.0f, 9.0f, 9.0f});
    Step();
    Audio3DAttributes pose;
    ASSERT_EQ(m_manager->GetStudioSystem().GetListenerAttributes(0, &pose), kAudio_Ok);
    EXPECT_EQ(pose.position.z, 3.0f);
    // Forward had length 4, so -4 becomes -1.
    EXPECT_EQ(pose.forward.z, -1.0f);
    EXPECT_EQ(pose.up.y, 1.0f);
    // The listener's velocity of 9 is not passed on; the kit gets 0.
    EXPECT_EQ(pose.velocity.x, 0.0f);
    EXPECT_TRUE(AudioCallLog::Contains("Studio.Update() = 0"));
}
