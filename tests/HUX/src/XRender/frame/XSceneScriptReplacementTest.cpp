// A scene script replaced after frames were drawn with it: the render manager drops the tasks
// made for the old script at once (they point into its passes and layers), the device lets go of
// the old passes' render passes, command buffers and encoders, and the next frames make and draw
// the new script's tasks with the old script freed (the sanitizer watches). A script handed over
// by a layer function while the frame draws takes over when the frame ends.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
const char* const kFirst = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'Back' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'Ground'
    'Props'
}
Define Pass 'Front' Using Canvas 'C_Main'
{
    'Overlay'
}
)";

const char* const kSecond = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'Only' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'Layer'
}
)";

HuxPtr<SceneScript> Parse(const char* text)
{
    HRESULT parsed = E_FAIL;
    HuxPtr<SceneScript> script = SceneScriptTest::ParseScript(text, &parsed, 64, 64);
    EXPECT_EQ(parsed, S_OK);
    return script;
}

// The Metal objects the script's passes hold.
uint32_t PassObjects(const SceneScript& script)
{
    uint32_t held = 0;
    for (uint32_t p = 0; p < script.GetPassCount(); ++p)
    {
        const ScenePass* pass = script.GetPass(p);
        held += (pass->GetMetalRenderPass() != nullptr) + (pass->GetCommandBuffer() != nullptr) +
                (pass->GetRenderEncoder() != nullptr);
    }
    return held;
}

void FillFirst(FrameRig& rig)
{
    rig.UseCamera("Back:Ground,Back:Props,Front:Overlay");
    rig.AddQuads("Back:Ground", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.5f, {255, 0, 0, 255}}});
    rig.AddQuads("Back:Props", {{-0.25f, -0.25f, 0.25f, 0.25f, 0.5f, {0, 255, 0, 255}}});
    rig.AddQuads("Front:Overlay", {{0.5f, 0.5f, 1.0f, 1.0f, 0.5f, {0, 0, 255, 255}}});
}

// The second script, filled with one quad, its layer given the rig's camera once it is the
// manager's.
HuxPtr<SceneScript> SecondScript(FrameRig& rig)
{
    HuxPtr<SceneScript> second = Parse(kSecond);
    rig.FillScript(second.Get());
    rig.AddQuads("Only:Layer", {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 255, 255, 255}}});
    return second;
}

SceneScript* s_handOver = nullptr;

// The rig's first script filled, with the function on its first layer; answers the second script,
// filled, which the function is to hand over.
HuxPtr<SceneScript> PrepareHandOver(FrameRig& rig, SceneFunction function)
{
    FillFirst(rig);
    rig.Script()->FindLayer("Back:Ground")->AddFunctionCall(function, "", "HandOver");
    HuxPtr<SceneScript> second = SecondScript(rig);
    s_handOver = second.Get();
    return second;
}

HRESULT HandOverScript(SceneFunctionBinding*, const XString&, uint32_t*)
{
    XMetalRenderManager::GetInstance()->SetSceneScript(s_handOver);
    return S_OK;
}

using RecordedScripts = MetalDeviceTest::RecordingDeviceTest;
} // namespace

TEST_F(RecordedScripts, ANewScriptDropsTheOldTasksAndTheDeviceLetsGoOfTheOldPasses)
{
    FrameRig rig(kFirst);
    FillFirst(rig);
    for (int frame = 0; frame < 2; ++frame)
        ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 3u);
    HuxPtr<SceneScript> first(rig.Script());
    const uint32_t held = PassObjects(*first);
    EXPECT_EQ(held, 6u) << "both passes: render pass, command buffer, encoder";
    const uint32_t live = rig.LiveMetalObjects();

    HuxPtr<SceneScript> second = SecondScript(rig);
    rig.Manager()->SetSceneScript(second.Get());
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 0u) << "the old tasks went with their script";
    EXPECT_EQ(PassObjects(*first), 0u);
    EXPECT_EQ(rig.LiveMetalObjects(), live - held);
    // The old script, its passes and layers go now; nothing may point into them.
    first.Reset();

    ASSERT_EQ(rig.Manager()->SetLayerCamera("Only:Layer", rig.Camera()), S_OK);
    for (int frame = 0; frame < 2; ++frame)
    {
        hostDevice->ClearRecordingLog();
        ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
        const std::string log = hostDevice->GetRecordingLog();
        EXPECT_EQ(Count(log, "drawIndexedPrimitives"), 1u) << log;
        EXPECT_EQ(Count(log, "commit "), 2u) << "the one pass and the present\n" << log;
    }
    ASSERT_EQ(rig.Manager()->GetTaskCount(), 1u);
    EXPECT_EQ(rig.Manager()->GetTask(0)->GetLayer(), second->FindLayer("Only:Layer"));
    // The single-threaded frame draws the new script too.
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1u);
}

TEST_F(RecordedScripts, AScriptHandedOverWhileTheFrameDrawsTakesOverWhenItEnds)
{
    FrameRig rig(kFirst);
    HuxPtr<SceneScript> first(rig.Script());
    HuxPtr<SceneScript> second = PrepareHandOver(rig, &HandOverScript);
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    s_handOver = nullptr;
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    const std::string log = hostDevice->GetRecordingLog();
    EXPECT_EQ(Count(log, "drawIndexedPrimitives"), 3u) << "the old script's frame, whole\n" << log;
    EXPECT_EQ(Count(log, "commit "), 3u) << log;
    EXPECT_EQ(rig.Manager()->GetSceneScript(), second.Get());
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 0u);
    EXPECT_EQ(PassObjects(*first), 0u);
    first.Reset();
    ASSERT_EQ(rig.Manager()->SetLayerCamera("Only:Layer", rig.Camera()), S_OK);
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1u);
}

// ---- the resource lock of UpdateAndRenderLayer ----

TEST_F(RecordedScripts, TheResourcesUpdateTakesTheResourceLockOnlyWhileItIsReleased)
{
    FrameRig rig(kSecond);
    RecordingImageResources images;
    rig.Manager()->SetResourceManagers(nullptr, &images);
    images.released = true;
    ASSERT_EQ(rig.Manager()->UpdateAndRenderLayer(0, 1.0f / 60), S_OK);
    EXPECT_EQ(images.calls, (std::vector<std::string>{"released?", "lock", "unlock"}));
    EXPECT_TRUE(images.released) << "let go of again";
    images.calls.clear();
    images.released = false;
    ASSERT_EQ(rig.Manager()->UpdateAndRenderLayer(0, 1.0f / 60), S_OK);
    EXPECT_EQ(images.calls, (std::vector<std::string>{"released?"})) << "held by the main thread";
    rig.Manager()->SetResourceManagers(nullptr, nullptr);
}

// ---- a script handed over from another thread ----

namespace
{
std::atomic<bool> s_otherReturned{false};
std::atomic<bool> s_returnedDuringFrame{true};
std::thread s_other;

// Runs in the frame: another thread hands a script over, and the frame goes on for a while.
HRESULT HandOverFromAnotherThread(SceneFunctionBinding*, const XString&, uint32_t*)
{
    s_other = std::thread(
        []
        {
            XMetalRenderManager::GetInstance()->SetSceneScript(s_handOver);
            s_otherReturned = true;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s_returnedDuringFrame = s_otherReturned.load();
    return S_OK;
}
} // namespace

TEST_F(RecordedScripts, AScriptHandedOverFromAnotherThreadWaitsForTheFrameToEnd)
{
    // The render task's frame holds the frame lock; a script set by the main thread meanwhile
    // takes over once the frame is done, never under it.
    FrameRig rig(kFirst);
    s_otherReturned = false;
    s_returnedDuringFrame = true;
    HuxPtr<SceneScript> second = PrepareHandOver(rig, &HandOverFromAnotherThread);
    hostDevice->ClearRecordingLog();
    ASSERT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(s_other.joinable());
    s_other.join();
    s_handOver = nullptr;
    EXPECT_FALSE(s_returnedDuringFrame) << "the other thread waited for the frame lock";
    EXPECT_EQ(rig.Manager()->GetSceneScript(), second.Get());
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 3u)
        << "the old script's frame, whole";
}
