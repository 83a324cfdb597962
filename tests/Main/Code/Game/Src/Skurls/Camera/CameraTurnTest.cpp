// The match camera beside a whole turn of the game's own turn logic: a creature calls the meteor
// rain (which glides the camera out and turns its candidates off) and the camera, made by class id on
// a test scene camera, follows the frames and renders. The camera takes no part in the game's
// state: the whole-game hashes are those of the turn without it, and the tree checksums differ
// only by the camera's own input-block checksum, frame by frame, twice, inline and threaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Creature/Skurl.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kCaller = 2;
constexpr int kSelect = 362;
constexpr int kFire = 410;
constexpr int kFrames = 900;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    uint32_t trackingMode = 0;
    float lastEyeZ = -1.0f;
};

Trace RunTurn(bool threaded, bool withCamera)
{
    CameraTestKit::TestView view;
    // The zoom range the rain's glide out to the far distance needs.
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData",
                         true, " Camera = { Zoom = { CloseDistance = 300; FarDistance = 3000; } }");
    HuxPtr<CameraMan> camera;
    if (withCamera)
    {
        camera = r.harness.Attach<CameraMan>(CLSID_CameraMan);
        EXPECT_TRUE(camera);
        camera->AttachSceneCamera();
        // The view from 1000 units out.
        camera->JumpTo({0.0f, 0.0f, 1000.0f});
    }
    const uint32_t rain = GetEquipIndex("Devezoruva");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, rain, 3);
    const std::vector<Input> script = {
        {kSelect, kSelectGun, 0, nullptr},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    int frame = 0;
    r.EndInputFrames(
        [&] { SendInputs(frame, script, [&] { r.Creature(kCaller)->RequestCurrentEquip(int32_t(rain), true); }); });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        const uint32_t own = camera ? camera->GetSnapshotChecksum() : 0u;
        trace.checksums.push_back(r.harness.checksums.back() - own);
        if (camera)
        {
            // The creature the turn is about, as the turn's own code would point the camera.
            if (frame % 100 == 0)
                if (Skurl* creature = r.Creature(kCaller))
                    camera->MoveTo(creature->GetWorldPosition().x, creature->GetWorldPosition().y);
            trace.trackingMode = std::max(trace.trackingMode, camera->GetCandidateMode());
        }
    }
    trace.lastEyeZ = view.scene->GetPosition()->z;
    if (camera)
    {
        // The camera's own entry on its routing node is the one thing a world with a camera
        // holds that one without lacks; off the record, the two states must be the same.
        EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(kNode_CameraMan, CameraMan::kInputHandlerName,
                                                     CameraMan::kInputHandlerId));
        LogicalGuiInput::SetHandlerOnNode(kNode_CameraMan, CameraMan::kInputHandlerName, CameraMan::kInputHandlerId,
                                          false);
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(CameraTurnTest, TheCameraFollowsAWholeTurnWithoutTouchingTheGamesState)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace without = RunTurn(threaded, false);
        const Trace with = RunTurn(threaded, true);
        const Trace again = RunTurn(threaded, true);
        EXPECT_EQ(FirstDifferingFrame(without.checksums, with.checksums, 0), 0);
        EXPECT_EQ(FirstDifferingFrame(with.checksums, again.checksums, 0), 0);
        EXPECT_EQ(with.endHash, without.endHash);
        EXPECT_EQ(again.endHash, with.endHash);
        EXPECT_EQ(with.trackingMode, 2u) << "the rain turned the camera's candidates off";
        EXPECT_GT(with.lastEyeZ, 0.0f) << "the pose reached the scene camera";
    }
}
} // namespace
