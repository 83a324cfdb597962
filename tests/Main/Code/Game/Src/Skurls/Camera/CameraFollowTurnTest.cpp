// The real camera beside a whole turn of the game's own turn logic: it follows the creature
// walking right, and a pan the player sends to the camera's routing node holds it for the
// level's timeout. The camera's input takes no part in the game: the snapshot checksums of a
// run with the pan are those of the run without it, frame by frame; two runs with the pan pose
// the camera alike each frame, inline and on the pool's workers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Input/UserMan.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kFrames = 420;
constexpr int kPanPress = 250;
constexpr int kPanRelease = 262;
// The camera's tuning in the round's variables; a creature on the move times manual control
// out after 1 s (60 frames).
constexpr const char* kCameraSection =
    " Camera = { Zoom = { CloseDistance = 300; FarDistance = 3000; MinZoomFactor = 1; }"
    " ActivityBorder = { Min = { Horizontal = 40; Vertical = 40; } Max = { Horizontal = 40; Vertical = 40; } }"
    " LerpSpeed = { MaxSpeedClose = 600; MaxSpeedFar = 600; BorderTracking = 0.2; CentreTracking = 0.2; }"
    " CentreDeadZoneRadius = 10; TrackingMinLookTimeGreaterInterest = 0.5; TrackingMinLookTimeEqualInterest = 0.5;"
    " TrackingMinLookTimeInactiveInterest = 1;"
    " ManualControlTimeout = { SkurlMoving = 1; SkurlAiming = 1; Max = 1; High = 1; VeryHigh = 1; Medium = 1; Low = 1;"
    " VeryLow = 1; Lowest = 1; SkurlFiring = 1; }"
    " Input = { Keyboard = { MoveSpeed = 6; AccelerationFactor = 1; DecelerationFactor = 1; } } }"
    // What the creatures are worth watching for: the walker on the move.
    " Interest = { CurrentSkurlMoving = \"SkurlMoving\"; SkurlEnterTurn = \"High\"; }";

struct Pose
{
    float x, y, z;
    uint32_t mode;
    bool operator==(const Pose& o) const { return x == o.x && y == o.y && z == o.z && mode == o.mode; }
};

struct Trace
{
    std::vector<uint32_t> checksums;
    std::vector<Pose> poses;
    std::vector<float> creatureX;
    uint32_t endHash = 0;
};

Trace RunWalk(bool threaded, bool pan)
{
    CameraTestKit::TestView view;
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, "", false, kCameraSection);
    UserMan::RegisterAction("CameraRight", true, true);
    HuxPtr<CameraMan> camera = r.harness.Attach<CameraMan>(CLSID_CameraMan);
    EXPECT_TRUE(camera);
    camera->AttachSceneCamera();
    camera->JumpTo({0.0f, 0.0f, 1000.0f});
    r.Open();
    std::vector<Input> script(RealTurnKit::VolleyScript().begin(), RealTurnKit::VolleyScript().begin() + 4);
    if (pan)
    {
        script.push_back({kPanPress, kPress, kNode_CameraMan, "CameraRight"});
        script.push_back({kPanRelease, kRelease, kNode_CameraMan, "CameraRight"});
    }
    int frame = 0;
    r.EndInputFrames([&] { SendInputs(frame, script, [] {}); });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back() - camera->GetSnapshotChecksum());
        const XVector3f& at = camera->GetPosition();
        trace.poses.push_back({at.x, at.y, at.z, camera->GetTrackingMode()});
        const Skurl* walker = r.Current();
        trace.creatureX.push_back(walker != nullptr ? const_cast<Skurl*>(walker)->GetWorldPosition().x : 0.0f);
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(CameraFollowTurnTest, TheCameraFollowsTheWalkerAndAPanHoldsItWithoutTouchingTheGame)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "on the workers" : "inline");
        const Trace still = RunWalk(threaded, false);
        const Trace panned = RunWalk(threaded, true);
        const Trace again = RunWalk(threaded, true);
        // Following: the walker went right, and so did the camera, keeping it in view.
        const size_t walkStart = 130, walkEnd = 350;
        ASSERT_GT(still.creatureX[walkEnd], still.creatureX[walkStart] + 50.0f);
        EXPECT_GT(still.poses[walkEnd].x, still.poses[walkStart].x + 50.0f) << "the camera followed";
        EXPECT_LT(std::fabs(still.poses[walkEnd].x - still.creatureX[walkEnd]), 400.0f);
        // The pan: manual from the press, held for the timeout after the release, then released.
        EXPECT_EQ(panned.poses[kPanPress + 2].mode, 2u);
        EXPECT_EQ(panned.poses[kPanRelease + 50].mode, 2u) << "held within the timeout";
        EXPECT_EQ(panned.poses[kPanRelease + 50].x, panned.poses[kPanRelease + 5].x) << "standing where it was left";
        EXPECT_NE(panned.poses[kPanRelease + 70].mode, 2u) << "tracking again after it";
        EXPECT_NE(panned.poses[kPanRelease].x, still.poses[kPanRelease].x) << "the pan moved the view";
        // The game never saw the pan; the camera poses are the same run for run.
        EXPECT_EQ(FirstDifferingFrame(still.checksums, panned.checksums, 0), 0);
        EXPECT_EQ(panned.endHash, still.endHash);
        EXPECT_EQ(again.endHash, panned.endHash);
        ASSERT_EQ(again.poses.size(), panned.poses.size());
        for (size_t i = 0; i < panned.poses.size(); ++i)
            ASSERT_EQ(again.poses[i], panned.poses[i]) << "frame " << i;
    }
}
} // namespace
