// The camera's shake and zoom kick, and the noise under the shake.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Main/Code/Game/Src/Skurls/Camera/CameraRig.h"
#include "Skurls/Camera/CameraNoise.h"
#include "Skurls/Input/InputActions.h"

namespace
{
using CameraTestKit::CameraRig;

constexpr const char* kTuning = "GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; }"
                                " Shake = { MagnitudeX = 3; MagnitudeY = 4; FrequencyX = 5; FrequencyY = 6;"
                                " ShakeDuration = 0.5; FadeDuration = 0.25; } } }";

TEST(CameraShakeTest, TheNoiseIsTheLatticeBlendedByTheFraction)
{
    EXPECT_NEAR(CameraNoiseLattice(0), -0.28179f, 1e-5f);
    EXPECT_NEAR(CameraNoiseLattice(1), -0.22637f, 1e-5f);
    for (const float f : {0.0f, 1.0f, 3.5f, 1000.0f})
        EXPECT_EQ(CameraNoise(1, 0.0f, 1.0f, f), CameraNoiseLattice(0)) << f;
    EXPECT_EQ(CameraNoise(1, 0.25f, 1.0f, 4.0f), CameraNoiseLattice(1));
    EXPECT_EQ(CameraNoise(1, -0.25f, 1.0f, 4.0f), CameraNoiseLattice(1)) << "the time's sign does not count";
    EXPECT_FLOAT_EQ(CameraNoise(1, 0.0f, 2.0f, 1.0f), 2.0f * CameraNoiseLattice(0)) << "scaled by the amplitude";
    // Half way the cosine weight is a half: the mean of the two lattice values.
    EXPECT_NEAR(CameraNoise(1, 0.5f, 1.0f, 1.0f), (CameraNoiseLattice(0) + CameraNoiseLattice(1)) * 0.5f, 1e-3f);
    // A second octave at twice the frequency and half the amplitude.
    EXPECT_FLOAT_EQ(CameraNoise(2, 0.0f, 1.0f, 1.0f), 1.5f * CameraNoiseLattice(0));
}

TEST(CameraShakeTest, AnyTimeAndFrequencyGiveAFiniteValue)
{
    const float cases[][2] = {{1e12f, 1.0f}, {1.0f, 1e12f}, {1e30f, 1e8f}, {4294967296.0f, 1.0f},
                              {4294967295.0f, 1.0f}, {INFINITY, 1.0f}, {NAN, 1.0f}};
    for (const auto& c : cases)
    {
        const float value = CameraNoise(1, c[0], 1.0f, c[1]);
        EXPECT_TRUE(std::isfinite(value)) << c[0] << " x " << c[1];
        EXPECT_LE(std::fabs(value), 1.0f) << c[0] << " x " << c[1];
    }
    // 2^32 whole steps on is the same lattice point as none.
    EXPECT_EQ(CameraNoise(1, 4294967296.0f, 1.0f, 1.0f), CameraNoiseLattice(0));
}

// The state by frame: full for the duration (that frame too), then the fade, then off.
TEST(CameraShakeTest, AShakeHoldsForItsDurationThenFadesAndStops)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartDefaultShake();
    struct Row
    {
        int frame;
        uint32_t state;
    };
    // 0.5 s is frame 30 (t reaches the duration there), the fade of 0.25 s ends 15 frames on.
    const Row rows[] = {{1, 1}, {29, 1}, {30, 2}, {31, 2}, {44, 2}, {45, 0}, {60, 0}};
    int frame = 0;
    for (const Row& row : rows)
    {
        rig.Frames(row.frame - frame);
        frame = row.frame;
        EXPECT_EQ(rig.camera->GetShake().state, row.state) << "frame " << row.frame;
    }
    EXPECT_EQ(rig.camera->GetShakeOffset().x, 0.0f);
    EXPECT_EQ(rig.camera->GetShakeOffset().y, 0.0f);
    rig.camera->StartShake({3.0f, 4.0f}, {5.0f, 6.0f}, 10.0f, 0.0f);
    rig.camera->StopShake();
    EXPECT_EQ(rig.camera->GetShake().state, 2u);
    rig.Frames(1);
    EXPECT_EQ(rig.camera->GetShake().state, 0u) << "a fade of 0 ends in its first frame";
    rig.camera->StopShake();
    EXPECT_EQ(rig.camera->GetShake().state, 0u) << "stopping does not restart it";
}

TEST(CameraShakeTest, TheOffsetIsTheCosineAndTheNoiseWithinTheLimits)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->StartShake({30.0f, 40.0f}, {5.0f, 6.0f}, 10.0f, 1.0f);
    rig.Frames(1);
    const float t = rig.camera->GetShake().time;
    const float x = std::cos(t * 0.47746482f * 5.0f) * 30.0f + CameraNoise(1, t, 30.0f, 5.0f);
    EXPECT_NEAR(rig.camera->GetShakeOffset().x, std::round(x), 1.0f);
    EXPECT_NE(rig.camera->GetShakeOffset().x, 0.0f);
    // At the edge of the allowed area the shake is cut to what the clamp lets through.
    rig.camera->SetBounds({-1e6f, -1e6f}, {1e6f, 1e6f});
    XVector3f edge{1e6f, 0.0f, 1000.0f};
    rig.camera->ClampToBounds(&edge);
    rig.camera->JumpTo(edge);
    for (int frame = 0; frame < 30; ++frame)
    {
        rig.Frames(1);
        EXPECT_LE(rig.camera->GetPosition().x + rig.camera->GetShakeOffset().x, edge.x) << frame;
    }
}

TEST(CameraShakeTest, TheZoomKickDecaysByAFifteenthAFrame)
{
    CameraRig rig(kTuning);
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->SetZoomKick(6.0f);
    rig.Frames(1);
    EXPECT_FLOAT_EQ(rig.camera->GetZoomKick(), 6.0f * (1.0f - 4.0f / 60.0f));
    EXPECT_FLOAT_EQ(rig.camera->GetShakeOffset().z, -rig.camera->GetZoomKick());
    rig.Frames(1);
    EXPECT_NEAR(rig.camera->GetZoomKick(), 6.0f * (1.0f - 4.0f / 60.0f) * (1.0f - 4.0f / 60.0f), 1e-5f);
    EXPECT_EQ(rig.view.scene->GetPosition()->z, std::trunc(1000.0f - rig.camera->GetZoomKick()))
        << "pushed to the scene camera (whole units at rest)";
}

// At rest the pushed eye stands on whole units; while the pan moves it keeps its fractions.
TEST(CameraShakeTest, ThePushedEyeIsWholeAtRestAndKeepsTheKicksFractionWhilePanning)
{
    CameraRig rig("GameVars = { Camera = { Zoom = { CloseDistance = 100; FarDistance = 5000; }"
                  " Input = { Keyboard = { MoveSpeed = 3; AccelerationFactor = 1; DecelerationFactor = 1; } } } }");
    ClearInputActions();
    const int32_t right = RegisterInputAction("CameraRight");
    rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
    rig.camera->SetZoomKick(0.3f);
    rig.Frames(1);
    const float kick = rig.camera->GetZoomKick();
    EXPECT_EQ(rig.view.scene->GetPosition()->z, std::trunc(1000.0f - kick));
    rig.camera->OnInputEvent(16, right, 1.0f);
    rig.camera->SetZoomKick(0.3f);
    rig.Frames(1);
    ASSERT_GT(rig.camera->GetRawPanVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(rig.view.scene->GetPosition()->z, 1000.0f - rig.camera->GetZoomKick());
    ClearInputActions();
}

// An explosion's or a vehicle's shake and a beam's kick come from their description files: a
// value that is no number neither reaches the pushed eye nor shakes for ever; an endless
// duration shakes until stopped, and still finitely.
TEST(CameraShakeTest, AShakeOrKickFromADescriptionWithoutNumbersKeepsTheEyeFiniteAndEnds)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        XVector2f magnitude;
        XVector2f frequency;
        float duration;
        float fade;
        float kick;
    };
    const Case cases[] = {
        {{nan, 1.0f}, {5.0f, 5.0f}, 0.5f, 0.25f, 0.0f}, {{1.0f, inf}, {5.0f, 5.0f}, 0.5f, 0.25f, 0.0f},
        {{1.0f, 1.0f}, {nan, 5.0f}, 0.5f, 0.25f, 0.0f}, {{1.0f, 1.0f}, {5.0f, inf}, 0.5f, 0.25f, 0.0f},
        {{1.0f, 1.0f}, {5.0f, 5.0f}, nan, 0.25f, 0.0f}, {{1.0f, 1.0f}, {5.0f, 5.0f}, inf, 0.25f, 0.0f},
        {{1.0f, 1.0f}, {5.0f, 5.0f}, 0.5f, nan, 0.0f},  {{1.0f, 1.0f}, {5.0f, 5.0f}, 0.5f, inf, 0.0f},
        {{1.0f, 1.0f}, {5.0f, 5.0f}, 0.5f, 0.25f, inf}, {{1.0f, 1.0f}, {5.0f, 5.0f}, 0.5f, 0.25f, nan},
    };
    for (const Case& c : cases)
    {
        const auto row = &c - cases;
        CameraRig rig(kTuning);
        rig.camera->JumpTo({0.0f, 0.0f, 1000.0f});
        rig.camera->StartShake(c.magnitude, c.frequency, c.duration, c.fade);
        rig.camera->SetZoomKick(c.kick);
        for (int frame = 0; frame < 120; ++frame)
        {
            rig.Frames(1);
            const XVector3f& offset = rig.camera->GetShakeOffset();
            ASSERT_TRUE(std::isfinite(offset.x) && std::isfinite(offset.y) && std::isfinite(offset.z))
                << "row " << row << " frame " << frame;
            const XVector3f* eye = rig.view.scene->GetPosition();
            ASSERT_TRUE(std::isfinite(eye->x) && std::isfinite(eye->y) && std::isfinite(eye->z))
                << "row " << row << " frame " << frame;
        }
        if (std::isinf(c.duration) || std::isinf(c.fade))
            continue;
        EXPECT_EQ(rig.camera->GetShake().state, 0u) << "row " << row << ": the shake has ended";
    }
}
} // namespace
