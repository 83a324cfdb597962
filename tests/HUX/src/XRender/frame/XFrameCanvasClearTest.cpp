// A canvas whose clearing pass has nothing of its own to draw, drawn into by a later pass that
// loads it, as the main canvas is while only effects play: every frame shows that frame's effects
// alone, never what earlier frames left (threaded and single-threaded frames, on the Vulkan back
// end), and once the effects are gone the canvas is cleared in one frame and costs no pass in the
// frames after (the recording back end).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/SceneScript.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
// Back clears the canvas and draws nothing; Front loads it and draws two effects, a
// half-transparent flash on the left and opaque sparks on the right.
const char* const kEffectsOverAnIdleBackground = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'Back' Using Canvas 'C_Main' Clear Colour(0,0,64,255) Clear Depth
{
    'Ground'
}
Define Pass 'Front' Using Canvas 'C_Main' Transparent
{
    Sort(BackToFront,BackToFront) 'Flash'
    Sort(BackToFront,BackToFront) 'Sparks'
}
)";

const uint8_t kFlash[4] = {255, 255, 255, 128};
const uint8_t kSparks[4] = {255, 255, 0, 255};
const std::vector<uint8_t> kCleared = {0, 0, 64, 255};
// Pixels inside each effect's particle.
constexpr uint32_t kFlashX = 16, kSparksX = 48, kRow = 32;

struct Effects
{
    bool flash;
    bool sparks;
};

struct FollowingFrame
{
    const char* name;
    Effects second;
};

struct Case
{
    FollowingFrame frame;
    bool threaded;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.frame.name << (c.threaded ? " threaded" : " single-threaded");
}

class EffectsRig
{
public:
    EffectsRig() : rig(kEffectsOverAnIdleBackground)
    {
        rig.UseCamera("Back:Ground,Front:Flash,Front:Sparks");
        rig.AddParticle("Front:Flash", -0.5f, 0.0f, 0.25f, kFlash);
        rig.AddParticle("Front:Sparks", 0.5f, 0.0f, 0.25f, kSparks);
    }

    HRESULT Draw(const Effects& effects, bool threaded)
    {
        rig.Script()->FindLayer("Front:Flash")->SetEnabled(effects.flash ? 1 : 0);
        rig.Script()->FindLayer("Front:Sparks")->SetEnabled(effects.sparks ? 1 : 0);
        return threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60)
                        : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60);
    }

    FrameRig rig;
};

class VulkanCanvasClear : public MetalDeviceTest::VulkanDeviceTest, public ::testing::WithParamInterface<Case>
{
};

using RecordedCanvasClear = MetalDeviceTest::RecordingDeviceTest;
} // namespace

TEST_P(VulkanCanvasClear, EachFrameShowsItsOwnEffectsOnly)
{
    EffectsRig effects;
    ASSERT_EQ(effects.Draw({true, false}, GetParam().threaded), S_OK);
    const std::vector<uint8_t> first = effects.rig.SurfacePixels("S_Colour");
    const std::vector<uint8_t> flashOnce = At(first, kFlashX, kRow);
    ASSERT_NE(flashOnce, kCleared) << "the flash is drawn";
    ASSERT_EQ(At(first, kSparksX, kRow), kCleared);

    const Effects second = GetParam().frame.second;
    ASSERT_EQ(effects.Draw(second, GetParam().threaded), S_OK);
    const std::vector<uint8_t> next = effects.rig.SurfacePixels("S_Colour");
    EXPECT_EQ(At(next, kFlashX, kRow), second.flash ? flashOnce : kCleared)
        << "the flash once over the clear colour, or nothing";
    EXPECT_EQ(At(next, kSparksX, kRow), second.sparks ? std::vector<uint8_t>(kSparks, kSparks + 4) : kCleared);
    EXPECT_EQ(At(next, 32, 56), kCleared) << "where no effect is";
}

namespace
{
const FollowingFrame kFollowing[] = {
    {"TheFlashAgain", {true, false}},
    {"TheSparksAfterTheFlash", {false, true}},
    {"NothingAfterTheFlash", {false, false}},
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (bool threaded : {true, false})
        for (const FollowingFrame& frame : kFollowing)
            cases.push_back({frame, threaded});
    return cases;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Frames, VulkanCanvasClear, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info)
                         {
                             return std::string(info.param.frame.name) +
                                    (info.param.threaded ? "Threaded" : "SingleThreaded");
                         });

TEST_F(RecordedCanvasClear, AnIdleCanvasIsClearedInOneFrameThenCostsNoPass)
{
    EffectsRig effects;
    // Commits a frame: its passes and the present.
    auto commits = [&](const Effects& drawn)
    {
        hostDevice->ClearRecordingLog();
        EXPECT_EQ(effects.Draw(drawn, true), S_OK);
        EXPECT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        return Count(hostDevice->GetRecordingLog(), "commit ");
    };
    EXPECT_EQ(commits({true, true}), 3u) << "Back for its clear, Front for the effects";
    EXPECT_EQ(commits({false, false}), 2u) << "Back clears what the effects left";
    EXPECT_EQ(commits({false, false}), 1u) << "the canvas is clean: the present alone";
    EXPECT_EQ(commits({false, false}), 1u);
    EXPECT_EQ(commits({false, true}), 3u);
}
