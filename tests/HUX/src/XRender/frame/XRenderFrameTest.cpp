// The render manager's frames over a small scene script of two passes and three layers: the
// calls of a threaded frame on the recording back end, its pixels on the Vulkan back end, the
// same pixels from the single-threaded frame, no growth of Metal objects over many frames, and
// every pass begun ended exactly once (a clearing special pass without layers, a pass enabled
// only while the frame draws), and a display cleared every frame by its first pass whatever
// that pass has to draw.
#include <gtest/gtest.h>

#include <lodepng.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XRender/frame/XRM_CullsortTask.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewMatrix.h"
#include "metal/HostScreen.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLDevice.h"

using namespace FrameTest;

namespace
{
// Back: a red quad on the left (Ground) and a green one over the middle, nearer (Props);
// Front, not cleared: a blue quad at the top right (Overlay).
const char* const kTwoPasses = R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Surface 'S_Depth' Format 'DEPTH24' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth 'S_Depth' NoResolve
Define Pass 'Back' Using Canvas 'C_Main' Clear Colour(0,0,64,255) Clear Depth
{
    'Ground'
    'Props'
}
Define Pass 'Front' Using Canvas 'C_Main'
{
    'Overlay'
}
)";

const uint8_t kRed[4] = {255, 0, 0, 255};
const uint8_t kGreen[4] = {0, 255, 0, 255};
const uint8_t kBlue[4] = {0, 0, 255, 255};

void FillTwoPasses(FrameRig& rig)
{
    rig.UseCamera("Back:Ground,Back:Props,Front:Overlay");
    rig.AddQuads("Back:Ground", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.6f, {255, 0, 0, 255}}});
    rig.AddQuads("Back:Props", {{-0.25f, -0.25f, 0.25f, 0.25f, 0.4f, {0, 255, 0, 255}}});
    rig.AddQuads("Front:Overlay", {{0.5f, 0.5f, 1.0f, 1.0f, 0.5f, {0, 0, 255, 255}}});
}

std::vector<uint8_t> Colour(const uint8_t rgba[4])
{
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

using RecordedFrame = MetalDeviceTest::RecordingDeviceTest;
using VulkanFrame = MetalDeviceTest::VulkanDeviceTest;
} // namespace

TEST_F(RecordedFrame, ATwoPassFrameMakesItsCanvasThenDrawsEachPassInItsOwnCommandBuffer)
{
    FrameRig rig(kTwoPasses);
    FillTwoPasses(rig);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    MetalDeviceTest::ExpectGolden(hostDevice->GetRecordingLog(), "frame/data/two_passes.txt");
    // Three tasks, culled on the pool; both passes, then the present, committed once each.
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 3u);
    EXPECT_STREQ(rig.Manager()->GetCullsortPool().GetPoolName(), "Cullsort ThreadPool");
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "commit "), 3u);
    EXPECT_EQ(rig.Manager()->GetCurrentPass(), nullptr) << "outside the pass sweep";
}

namespace
{
// The canvas's colour after one frame, threaded or single-threaded.
std::vector<uint8_t> DrawOnce(bool threaded)
{
    FrameRig rig(kTwoPasses);
    FillTwoPasses(rig);
    if (threaded)
        EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    else
        EXPECT_EQ(rig.Manager()->RenderLayers(-1, -1, 1.0f / 60), S_OK);
    return rig.SurfacePixels("S_Colour");
}
} // namespace

TEST_F(VulkanFrame, TheThreadedFrameDrawsBothPassesIntoTheirCanvas)
{
    const std::vector<uint8_t> pixels = DrawOnce(true);
    EXPECT_EQ(At(pixels, 8, 32), Colour(kRed)) << "Ground";
    EXPECT_EQ(At(pixels, 32, 32), Colour(kGreen)) << "Props, nearer, over Ground";
    EXPECT_EQ(At(pixels, 56, 8), Colour(kBlue)) << "Front, drawn over what Back left";
    EXPECT_EQ(At(pixels, 48, 48), std::vector<uint8_t>({0, 0, 64, 255})) << "Back's clear colour";
}

TEST_F(VulkanFrame, TheSingleThreadedFrameGivesTheSamePixels)
{
    const std::vector<uint8_t> threaded = DrawOnce(true);
    const std::vector<uint8_t> single = DrawOnce(false);
    EXPECT_EQ(At(single, 8, 32), Colour(kRed));
    EXPECT_TRUE(threaded == single);
}

TEST_F(VulkanFrame, AHundredFramesLeaveNoMoreMetalObjectsThanTheSecond)
{
    FrameRig rig(kTwoPasses);
    FillTwoPasses(rig);
    for (int frame = 0; frame < 2; ++frame)
        rig.Manager()->RenderFrame(-1, -1, 1.0f / 60);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    const uint32_t live = rig.LiveMetalObjects();
    for (int frame = 0; frame < 100; ++frame)
        rig.Manager()->RenderFrame(-1, -1, 1.0f / 60);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(rig.LiveMetalObjects(), live);
    for (int frame = 0; frame < 100; ++frame)
        rig.Manager()->RenderLayers(-1, -1, 1.0f / 60);
    ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    EXPECT_EQ(rig.LiveMetalObjects(), live) << "nor the single-threaded frame";
}

// ---- every pass begun is ended once; a pass not begun is neither drawn into nor ended ----

namespace
{
ScenePass* s_late = nullptr;

// A layer function that enables a later pass while the frame draws.
HRESULT EnableLatePass(SceneFunctionBinding*, const XString&, uint32_t*)
{
    if (s_late != nullptr)
        s_late->SetEnabled(1);
    return S_OK;
}

bool Committed(const ScenePass* pass)
{
    const HMetalCommandBuffer* buffer = pass->GetCommandBuffer();
    return buffer != nullptr && buffer->GetMTLCommandBuffer() &&
           buffer->GetMTLCommandBuffer()->status() >= host::MTLCommandBufferStatusCommitted;
}
} // namespace

TEST_F(RecordedFrame, AClearingSpecialPassWithoutLayersIsBegunAndEndedInTheSameFrame)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Bake' Colour 'S_Colour' Depth None
Define Pass 'BakePass' Using Canvas 'C_Bake' Clear Colour(0,0,0,0)
{
}
Define Pass 'Quiet' Using Canvas 'C_Bake'
{
    'Nothing'
}
)");
    rig.UseCamera("Quiet:Nothing");
    for (int frame = 0; frame < 2; ++frame)
    {
        hostDevice->ClearRecordingLog();
        EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        const std::string log = hostDevice->GetRecordingLog();
        // The bake pass and the present; the pass whose layer drew nothing costs nothing.
        EXPECT_EQ(Count(log, "commit "), 2u) << log;
        EXPECT_TRUE(Committed(rig.Script()->FindPass("BakePass")));
        EXPECT_EQ(rig.Script()->FindPass("Quiet")->GetCommandBuffer(), nullptr);
    }
}

TEST_F(RecordedFrame, APassEnabledWhileTheFrameDrawsIsNotDrawnIntoNorEnded)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'First' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'Ground'
}
Define Pass 'Late' Using Canvas 'C_Main' Disabled
{
    'Top'
}
)");
    SceneLayer* ground = rig.Script()->FindLayer("First:Ground");
    ASSERT_NE(ground, nullptr);
    ground->AddFunctionCall(&EnableLatePass, "", "EnableLatePass");
    s_late = rig.Script()->FindPass("Late");
    rig.UseCamera("First:Ground,Late:Top");
    rig.AddQuads("First:Ground", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.5f, {255, 0, 0, 255}}});
    rig.AddQuads("Late:Top", {{0.0f, -1.0f, 1.0f, 1.0f, 0.5f, {0, 255, 0, 255}}});
    // A first frame with both passes: each keeps the command buffer and encoder it ended.
    s_late->SetEnabled(1);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "commit "), 3u);
    const HMetalCommandBuffer* lastFrames = s_late->GetCommandBuffer();
    ASSERT_TRUE(Committed(s_late));
    // Disabled when the passes are begun, enabled by the first pass's layer while it draws.
    s_late->SetEnabled(0);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    const std::string log = hostDevice->GetRecordingLog();
    EXPECT_TRUE(s_late->IsEnabled());
    s_late = nullptr;
    EXPECT_EQ(Count(log, "commit "), 2u) << "First and the present only\n" << log;
    EXPECT_TRUE(Committed(rig.Script()->FindPass("First")));
    EXPECT_EQ(rig.Script()->FindPass("Late")->GetCommandBuffer(), lastFrames) << "not begun this frame";
    EXPECT_EQ(Count(log, "drawIndexedPrimitives"), 1u) << "only the first pass's quad\n" << log;
}

namespace
{
XPsShape* s_prop = nullptr;

// A layer function that changes the geometry of a layer drawn after its own.
HRESULT ChangeTheProp(SceneFunctionBinding*, const XString&, uint32_t*)
{
    if (s_prop != nullptr)
        XSMarkChanged(XSCast<XPsGeoSet>(s_prop->m_geometry.Get()));
    return S_OK;
}
} // namespace

TEST_F(RecordedFrame, AGeometryALayerFunctionChangesIsBuiltAgainBeforeALaterLayerDrawsIt)
{
    FrameRig rig(kTwoPasses);
    rig.UseCamera("Back:Ground,Back:Props,Front:Overlay");
    rig.AddQuads("Back:Ground", {{-1.0f, -1.0f, 0.0f, 1.0f, 0.6f, {255, 0, 0, 255}}});
    s_prop = rig.AddQuads("Back:Props", {{-0.25f, -0.25f, 0.25f, 0.25f, 0.4f, {0, 255, 0, 255}}});
    rig.Script()->FindLayer("Back:Ground")->AddFunctionCall(&ChangeTheProp, "", "ChangeTheProp");
    // From the second frame on, the prop's job finds its geometry unchanged when it culls; the
    // ground's function changes it before the prop's layer is drawn.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        EXPECT_FALSE(XSIsChanged(XSCast<XPsGeoSet>(s_prop->m_geometry.Get()))) << frame;
    }
    s_prop = nullptr;
}

// ---- the tasks' bins: the layer's sort orders and the culling camera ----

namespace
{
// The centre pixel of two half-transparent quads over each other in a layer of that second-bin
// order: red at depth 0.3, then green at depth 0.7, in walk order; drawn by the threaded frame
// or the single-threaded one.
std::vector<uint8_t> BlendedPair(const char* sort, bool threaded = true)
{
    FrameRig rig(std::string(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    )") + sort + R"( 'L'
}
)");
    rig.UseCamera("P:L");
    rig.AddQuads("P:L", {{-0.5f, -0.5f, 0.5f, 0.5f, 0.3f, {255, 0, 0, 128}, true},
                         {-0.5f, -0.5f, 0.5f, 0.5f, 0.7f, {0, 255, 0, 128}, true}});
    for (int frame = 0; frame < 2; ++frame)
        EXPECT_EQ(threaded ? rig.Manager()->RenderFrame(-1, -1, 1.0f / 60)
                           : rig.Manager()->RenderLayers(-1, -1, 1.0f / 60),
                  S_OK);
    return At(rig.SurfacePixels("S_Colour"), 32, 32);
}
} // namespace

TEST_F(VulkanFrame, EachFrameSortsATasksBinsByItsLayersOrders)
{
    const std::vector<uint8_t> ascending = BlendedPair("Sort(State,BackToFront)");
    const std::vector<uint8_t> descending = BlendedPair("Sort(State,FrontToBack)");
    // Whichever is drawn last shows most.
    EXPECT_GT(ascending[1], ascending[0]) << "depth ascending: green (0.7) last";
    EXPECT_GT(descending[0], descending[1]) << "depth descending: red (0.3) last";
}

TEST_F(VulkanFrame, TheSingleThreadedFrameSortsByTheLayersOrdersToo)
{
    for (const char* sort : {"Sort(State,BackToFront)", "Sort(State,FrontToBack)"})
        EXPECT_EQ(BlendedPair(sort, false), BlendedPair(sort, true)) << sort;
}

TEST_F(VulkanFrame, AModelSceneIsDrawnInItsLayersOrders)
{
    for (const char* sort : {"Sort(State,BackToFront)", "Sort(State,FrontToBack)"})
    {
        FrameRig rig(std::string(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    )") + sort + R"( 'L'
}
)");
        rig.UseCamera("P:L");
        // Wound to face the off-screen pass (back faces are culled).
        rig.AddQuads("P:L", {{0.5f, -0.5f, -0.5f, 0.5f, 0.3f, {255, 0, 0, 128}, true},
                             {0.5f, -0.5f, -0.5f, 0.5f, 0.7f, {0, 255, 0, 128}, true}});
        const float clear[4] = {0, 0, 0, 1};
        DrawTest::OffscreenPass pass(false, clear);
        ASSERT_TRUE(rig.Manager()->DrawModelScene(*rig.Script()->FindLayer("P:L"), pass.GetEncoder()));
        EXPECT_EQ(pass.Finish(), 0u);
        const std::vector<uint8_t> model = pass.Pixel(32, 32);
        const std::vector<uint8_t> frame = BlendedPair(sort);
        ASSERT_GT(model[0] + model[1], 0) << sort << ": the model is drawn";
        // Whichever is drawn last shows most, in the model as in the frame.
        EXPECT_EQ(model[0] > model[1], frame[0] > frame[1])
            << sort << " model " << int(model[0]) << "," << int(model[1]) << " frame " << int(frame[0]) << ","
            << int(frame[1]);
    }
}

TEST_F(RecordedFrame, ATasksUniformsSeeTheCameraItsLayerWasCulledWith)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'L'
}
)");
    // A quad whose world-view-projection slot holds the world-view uniform, under a moved camera.
    XPsShape* shape = rig.AddWorldViewQuadUnderMovedCamera("P:L");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_TRUE(UniformsHoldMovedView(shape));
}

TEST_F(RecordedFrame, AModelScenesUniformsSeeItsLayersCamera)
{
    FrameRig rig(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'P' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'L'
}
)");
    // A quad whose world-view-projection slot holds the world-view uniform, under a moved camera.
    XPsShape* shape = rig.AddWorldViewQuadUnderMovedCamera("P:L");
    ASSERT_NE(shape, nullptr);
    DrawTest::OffscreenPass pass(true);
    ASSERT_TRUE(rig.Manager()->DrawModelScene(*rig.Script()->FindLayer("P:L"), pass.GetEncoder()));
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_TRUE(UniformsHoldMovedView(shape));
}

TEST_F(RecordedFrame, ANewScriptGetsTasksOfItsOwn)
{
    FrameRig rig(kTwoPasses);
    FillTwoPasses(rig);
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 3u);
    // The first script goes with the manager's reference: the old tasks' layers are gone.
    HRESULT parsed = E_FAIL;
    HuxPtr<SceneScript> next = SceneScriptTest::ParseScript(R"(
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'Only' Using Canvas 'C_Main' Clear Colour(0,0,0,255)
{
    'L'
}
)",
                                                            &parsed, 64, 64);
    ASSERT_EQ(parsed, S_OK);
    rig.ReleaseScript();
    rig.Manager()->SetSceneScript(next.Get());
    EXPECT_EQ(rig.Manager()->SetLayerCamera("Only:L", rig.Camera()), S_OK);
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_EQ(rig.Manager()->GetTaskCount(), 1u);
    EXPECT_EQ(rig.Manager()->GetTask(0)->GetLayer(), next->FindLayer("Only:L"));
    EXPECT_TRUE(rig.Manager()->GetCullsortPool().IsStarted());
}

TEST_F(RecordedFrame, AFrameAfterACommandBufferThatNeverCompletesGoesOnAfterTheTimeOut)
{
    FrameRig rig(kTwoPasses);
    FillTwoPasses(rig);
    // Tracked and never committed: the GPU never reports it done.
    HMetalCommandBuffer* stuck = device->CreateCommandBuffer(true);
    SceneScriptTest::RenderLogCapture errors;
    hostDevice->ClearRecordingLog();
    EXPECT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    EXPECT_NE(errors.Errors().find("has not completed after 2000 ms"), std::string::npos) << errors.Errors();
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "commit "), 3u) << "the frame was drawn and presented";
    device->ReleaseTexture(stuck);
}

TEST_F(RecordedFrame, AModelSceneIsCulledWithItsLayersCameraAndDrawnOnTheEncoderGiven)
{
    FrameRig rig(kTwoPasses);
    SceneLayer* layer = rig.Script()->FindLayer("Front:Overlay");
    ASSERT_NE(layer, nullptr);
    DrawTest::OffscreenPass pass(true);
    EXPECT_FALSE(rig.Manager()->DrawModelScene(*layer, pass.GetEncoder())) << "no camera yet";
    rig.UseCamera("Front:Overlay");
    rig.AddQuads("Front:Overlay", {{-0.5f, -0.5f, 0.5f, 0.5f, 0.5f, {255, 255, 255, 255}}});
    hostDevice->ClearRecordingLog();
    EXPECT_TRUE(rig.Manager()->DrawModelScene(*layer, pass.GetEncoder()));
    EXPECT_EQ(pass.Finish(), 0u);
    EXPECT_EQ(Count(hostDevice->GetRecordingLog(), "drawIndexedPrimitives"), 1u)
        << hostDevice->GetRecordingLog();
    EXPECT_EQ(rig.Manager()->GetDrawAction()->GetRenderEncoder(), nullptr)
        << "the frame's encoder is given back";
}

// ---- the display: cleared every frame ----

namespace
{
// The display's first pass clears it and draws nothing this frame; the interface pass after it
// loads what is there and takes the debug text.
const char* const kDisplayPasses = R"(
Define Pass 'Display' Using Canvas None Clear Colour(0,0,0,255)
{
    'World'
}
Define Pass 'Interface' Using Canvas None
{
    'Hud'
}
)";

std::filesystem::path TempFolder(const std::string& name)
{
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("xrender-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    return folder;
}

// From now on presented frames are written into the folder; answers the count presented so far.
uint64_t WritePresents(const std::filesystem::path& folder)
{
    host::HostScreen& screen = host::HostScreen::Main();
    screen.SetPngDirectory(folder.string());
    return screen.GetPresentedCount();
}

// The count frames presented from first on, decoded (64 x 64 RGBA), once the queue's thread has
// written them (presents are written once their frame's work is done); the folder goes after.
std::vector<std::vector<unsigned char>> PresentedFrames(const std::filesystem::path& folder, uint64_t first,
                                                        uint64_t count)
{
    host::HostScreen& screen = host::HostScreen::Main();
    for (int wait = 0; wait < 2000 && screen.GetPresentedCount() < first + count; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    screen.SetPngDirectory("");
    EXPECT_EQ(screen.GetPresentedCount(), first + count);
    std::vector<std::vector<unsigned char>> frames(count);
    for (uint64_t i = 0; i < count; ++i)
    {
        unsigned width = 0, height = 0;
        EXPECT_EQ(lodepng::decode(frames[i], width, height,
                                  (folder / host::HostScreen::FrameFileName(first + i)).string()),
                  0u);
        EXPECT_EQ(width, 64u);
        frames[i].resize(64 * 64 * 4);
    }
    std::filesystem::remove_all(folder);
    return frames;
}
} // namespace

TEST_F(VulkanFrame, EachFrameShowsOnlyItsOwnDebugTextAtOneBrightness)
{
    const std::filesystem::path folder = TempFolder("display");
    const uint64_t first = WritePresents(folder);
    {
        FrameRig rig(kDisplayPasses);
        RecordingImageResources images;
        rig.Manager()->SetResourceManagers(nullptr, &images);
        ASSERT_NE(rig.Manager()->CreateDebugText(XDebugFont::kImageName), nullptr);
        rig.Manager()->SetResourceManagers(nullptr, nullptr);
        ASSERT_NE(rig.Manager()->GetDebugText()->GetShape(), nullptr);
        // The view has three drawables: the last frame is drawn into the drawable that showed
        // 8, the first frame's into a new one.
        for (const char* text : {"5\n", "8\n", "8\n", "8\n", "5\n"})
        {
            rig.Manager()->GetDebugText()->PrintText(text);
            ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        }
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    }
    const std::vector<std::vector<unsigned char>> frames = PresentedFrames(folder, first, 5);
    EXPECT_NE(frames[0], frames[1]) << "the texts differ";
    EXPECT_EQ(frames[2], frames[1]) << "the same text, no brighter";
    EXPECT_EQ(frames[3], frames[1]);
    EXPECT_EQ(frames[4], frames[0]) << "only its own text";
}

namespace
{
// As above, the first pass clearing depth too, so its quad is drawn whatever depth was left.
const char* const kDisplayPassesClearingDepth = R"(
Define Pass 'Display' Using Canvas None Clear Colour(0,0,0,255) Clear Depth
{
    'World'
}
Define Pass 'Interface' Using Canvas None
{
    'Hud'
}
)";
} // namespace

TEST_F(VulkanFrame, AFrameWithNothingToDrawStillClearsTheDisplay)
{
    // The drawable is new every frame: when no pass on the display has work, the first pass
    // that clears it is begun all the same, or the frame shows what that drawable last held.
    const std::filesystem::path folder = TempFolder("idle");
    const uint64_t first = WritePresents(folder);
    constexpr int kFrames = 6;
    {
        FrameRig rig(kDisplayPassesClearingDepth);
        rig.UseCamera("Display:World");
        rig.AddQuads("Display:World", {{-1.0f, -1.0f, 1.0f, 1.0f, 0.5f, {255, 255, 255, 255}}});
        SceneLayer* world = rig.Script()->FindLayer("Display:World");
        ASSERT_NE(world, nullptr);
        // Three frames with the quad fill the view's three drawables; then nothing is drawn.
        for (int frame = 0; frame < kFrames; ++frame)
        {
            world->SetEnabled(frame < 3 ? 1 : 0);
            ASSERT_EQ(rig.Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        }
        ASSERT_TRUE(device->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs));
    }
    const std::vector<std::vector<unsigned char>> frames = PresentedFrames(folder, first, kFrames);
    for (uint64_t i = 0; i < kFrames; ++i)
    {
        const std::vector<uint8_t> expected =
            i < 3 ? std::vector<uint8_t>{255, 255, 255, 255} : std::vector<uint8_t>{0, 0, 0, 255};
        EXPECT_EQ(At(frames[i], 32, 32), expected) << "frame " << i;
    }
}
