// The program's start as the phone runs it, headless: the delegate by name, the first load of
// the view controller with its Metal view, the start-up passes, the application and a bounded
// run of display frames.
#include <gtest/gtest.h>
#include <lodepng.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <thread>
#include <regex>
#include <utility>
#include <string>
#include <vector>

#include "HUX/src/XBase/RunAlone.h"
#include "HuxInput/InputService.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XApp/Hux3dAppBase.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/DataBinding/cNDS_System.h"
#include "XBase/HuxBaseLogStreams.h"
#include "XBase/HuxLogChannelNames.h"
#include "XBase/HuxModule.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "XCtr/IXAction.h"
#include "XBase/IXStream.h"
#include "XBase/XEventLogStream.h"
#include "XBase/XUnitContext.h"
#include "XBase/XFile.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/draw/XDrawAction.h"
#include "XRender/draw/XMetalDrawAction.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRes.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "host/metal/HostScreen.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/bound/XBoundAction.h"
#include "XS/actions/states/IXSharedObjectPool.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/transforms/XTransform.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/camera/XCamera.h"
#include "XSound/XAudioManager.h"
#include "Xrm/data/XDataResourceManager.h"
#include "Skurls/App/UiWorldResources.h"
#include "Skurls/Input/TouchButtonIcons.h"
#include "WorldSystem/Resources/WSRM_ResourceKinds.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "Xrm/images/XResourceManager.h"
#include "Bundler/GetGraphicalResourceManager.h"
#include "Bundler/XBundleStringTables.h"
#include "Skurls/App/ResourceCallbacks.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Render/RenderCallbacks.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "XS/nodes/XInteriorNode.h"
#include "XBase/IXObjectOutputStream.h"
#include "XBase/XBinaryObjectOut.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMemoryStream.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSClassKind.h"
#include "XSPx/service/ParticleService.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/custom/XCustomDescriptor.h"
#include "Xrm/custom/XCustomInstance.h"
#include "Xrm/null/XNullDescriptor.h"
#include "Xrm/strings/XGrmStringTables.h"
#include "host/NSBundle.h"
#include <filesystem>
#include <memory>
#include "XSound/XListener.h"
#include "XTask/Message.h"
#include "XTask/TaskManager.h"
#include "host/DisplayLink.h"
#include "host/NSLog.h"
#include "metal/MTKView.h"
#include "metal/MTLDevice.h"
#include "ios/DebugChannelRegistry.h"
#include "ios/InputApplicationLink.h"
#include "ios/ViewController.h"
#include "HUX/src/XBase/TextSink.h"
#include "DestructionFrameProbe.h"
#include "LandscapeFrameProbe.h"
#include "ParticleFrameProbe.h"
#include "ProgramRunKit.h"

namespace
{
class StepRecorder : public IXTaskDisplays
{
public:
    void OnLogicStep(float stepTime) override { steps.push_back(stepTime); }
    std::vector<float> steps;
};

// Counts its runs: the audio manager performs queued commands at the start of its update.
class CountingCommand final : public HuxObject<IXAudioCommand, HUX::OnHeap>
{
public:
    HRESULT Perform() override
    {
        ++runs;
        return S_OK;
    }
    HuxClass* GetClass() override { return nullptr; }
    HUX_BEGIN_INTERFACE_TABLE(CountingCommand)
    HUX_INTERFACE_ENTRY(IXAudioCommand)
    HUX_END_INTERFACE_TABLE()
    uint32_t runs = 0;
};

// Each reading of the engine clock is one display frame later: the frames come at 60 a second.
double SixtyHertzClock()
{
    static double now = 100.0;
    now += 1.0 / 60.0;
    return static_cast<float>(now);
}

HRESULT HostFunction(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

// The engine's scene script as the running program reads it from its bundle: its size, and
// the result of parsing it with the four host functions registered (-1 when it did not open).
std::pair<size_t, HRESULT> ParseBundledSceneScript()
{
    XFile file;
    if (FAILED(file.Open("bootCommon:/Scripts/SceneScript_Metal.xss")))
        return {0, -1};
    std::string text;
    char buffer[4096];
    uint32_t got = 0;
    while (SUCCEEDED(file.Read(buffer, sizeof(buffer), &got)) && got != 0)
        text.append(buffer, got);
    HuxPtr<SceneScript> script(new SceneScript(2532, 1170));
    for (const char* name : {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
        script->RegisterFunction(&HostFunction, name);
    return {text.size(), script->Parse(text.c_str())};
}

// Runs before the Metal view in every display frame (it joined the link first).
class FrameProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        ProbeQueuedInstances();
        ProbeCapture();
        particles.OnDisplayFrame(frames);
        landscape.OnDisplayFrame(frames);
        destruction.OnDisplayFrame(frames);
        if (TaskManager* manager = TaskManager::GetInstance(); manager != nullptr && !installed)
        {
            manager->SetDisplays(&recorder);
            installed = true;
        }
        // The audio manager appears after the first logic step; a command queued then must
        // run in the update that follows a later step.
        if (XAudioManager* audio = XAudioManager::GetAudioManager(); audio != nullptr && !audioCommand)
        {
            audioSeenAtFrame = frames;
            audioCommand = new CountingCommand;
            audioCommand->AddRef();
            audio->QueueCommand(audioCommand);
        }
        if (ViewController* controller = ViewController::GetPublished(); controller != nullptr && frames == 1)
        {
            host::MTKView* view = controller->GetMetalView();
            colourFormat = view->colorPixelFormat();
            depthFormat = view->depthStencilPixelFormat();
            fps = view->preferredFramesPerSecond();
            depth = view->depthStencilTexture() != nullptr
                        ? static_cast<uint32_t>(view->depthStencilTexture()->pixelFormat())
                        : 0u;
            edges = controller->preferredScreenEdgesDeferringSystemGestures();
            if (view->device())
                backend = view->device()->GetBackendKind();
            inputApplicationInstalled = InputService::GetApplication() != nullptr;
            sceneScript = ParseBundledSceneScript();
        }
    }
    // In one frame a null instance is made and let go: it waits in the graphical resource
    // manager's queue until the task manager's frame hooks give its record back.
    static constexpr uint32_t kQueueFrame = 5;
    void ProbeQueuedInstances()
    {
        XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
        if (manager == nullptr)
            return;
        if (frames == kQueueFrame)
        {
            nullCapacity = manager->GetInstanceCapacity(kResourceType_Null);
            HuxPtr<IXBaseResourceDescriptor> descriptor(static_cast<IXBaseResourceDescriptor*>(
                Huxmo::GetInstance()->CreateInstance(&CLSID_XNullDescriptor)));
            IXResourceInstance* instance = nullptr;
            if (descriptor && SUCCEEDED(descriptor->CreateInstance(&instance, nullptr, 0)))
            {
                nullFreeWhileHeld = manager->GetInstancesFree(kResourceType_Null);
                instance->Release();
                queuedAfterRelease = manager->GetQueuedInstanceCount();
            }
            nullDescriptor = descriptor;
        }
        if (frames == kQueueFrame + 1)
        {
            queuedNextFrame = manager->GetQueuedInstanceCount();
            nullFreeNextFrame = manager->GetInstancesFree(kResourceType_Null);
            nullDescriptor.Reset();
        }
    }
    // In one frame a green square is captured into the atlas through the running renderer; two
    // frames later the handle is drawn and the atlas texel its quad shows is read back.
    static constexpr uint32_t kCaptureFrame = 8;
    void ProbeCapture()
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
        if (primitives == nullptr)
            return;
        if (frames == kCaptureFrame)
        {
            captureSetUp = primitives->GetCapture().IsSetUp();
            const float green[4] = {0, 1, 0, 1};
            primitives->BeginCapture(nullptr, 0);
            renderer->DrawRect(0, -8, 8, 16, 16, 0, 0, green, 0);
            captureHandle = primitives->EndCapture();
        }
        if (frames == kCaptureFrame + 2 && captureHandle != nullptr)
        {
            HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
            // The texel the handle's quad shows at its centre, as the sampler reads it (v 0 at
            // the texture's first row in memory).
            const XPrimitive* shown = primitives->DrawCaptured(0, 0, captureHandle, 0, 0);
            HMetalTexture* atlas = primitives->GetCapture().GetScratchTexture();
            capturedShownFromAtlas = shown != nullptr && atlas != nullptr && shown->texture0 == atlas;
            if (capturedShownFromAtlas)
            {
                const float w = primitives->GetCapture().GetAtlasWidth();
                const float h = primitives->GetCapture().GetAtlasHeight();
                const auto x = static_cast<uint32_t>((shown->uLeft + shown->uRight) / 2 * w);
                const auto y = static_cast<uint32_t>((shown->vTop + shown->vBottom) / 2 * h);
                atlas->GetBytes(capturedPixel, 4, {x, y, 1, 1}, 0);
            }
            capturedFreed = primitives->FreeHandle(captureHandle);
            captureHandle = nullptr;
        }
    }
    bool captureSetUp = false;
    XPrimitiveAtlasNode* captureHandle = nullptr;
    uint8_t capturedPixel[4] = {};
    bool capturedShownFromAtlas = false;
    uint32_t capturedFreed = 0;

    HuxPtr<IXBaseResourceDescriptor> nullDescriptor;
    uint32_t nullCapacity = 0, nullFreeWhileHeld = 0, nullFreeNextFrame = 0;
    uint32_t queuedAfterRelease = 0, queuedNextFrame = 99;

    StartupTest::ParticleFrameProbe particles;
    StartupTest::LandscapeFrameProbe landscape;
    StartupTest::DestructionFrameProbe destruction;
    uint32_t frames = 0;
    bool installed = false;
    CountingCommand* audioCommand = nullptr;
    bool inputApplicationInstalled = false;
    uint32_t audioSeenAtFrame = 0;
    std::pair<size_t, HRESULT> sceneScript{0, -1};
    StepRecorder recorder;
    uint32_t colourFormat = 0, depthFormat = 0, fps = 0, depth = 0, edges = 0;
    host::MTLBackendKind backend = host::MTLBackendKind::None;
};

struct StartupRun
{
    int result = -1;
    std::string log;
    std::string nslog;
    FrameProbe probe;
    bool ready = false;
    uint32_t appFrames = 0;
    uint32_t presented = 0;
    std::string language;
    // What the UI base library logged during the run.
    std::vector<std::string> uiLog;
};

constexpr int kFrames = 30;

// Where the run's "--screen-png" writes its frames.
std::string FrameFolder()
{
    static const std::string folder =
        (std::filesystem::path(testing::TempDir()) / ("skurls-frames-" + std::to_string(getpid()))).string();
    return folder;
}


StartupRun& RunOnce()
{
    static StartupRun* run = []
    {
        auto* made = new StartupRun;
        setenv("LANG", "fr_FR.UTF-8", 1);
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        auto* capture = new HuxTest::HeapTextSink;
        capture->AddRef();
        ViewController::SetDebugOutput(capture);
        host::SetNSLogSink([made](const std::string& text) { made->nslog += text + "\n"; });
        HuxHelp::SetEngineClock(&SixtyHertzClock);
        host::DisplayLink::Main().Add(&made->probe);

        std::filesystem::remove_all(FrameFolder());
        auto uiLog = std::make_unique<UiLogCapture>();
        made->result = ProgramRunKit::RunProgram(
            {"skurls", "--frames", std::to_string(kFrames), "--no-pacing", "--screen-png", FrameFolder()});
        made->uiLog = uiLog->Lines();
        uiLog.reset();
        host::HostScreen::Main().SetPngDirectory("");

        host::DisplayLink::Main().Remove(&made->probe);
        if (TaskManager* manager = TaskManager::GetInstance())
            manager->SetDisplays(nullptr);
        HuxHelp::SetEngineClock(nullptr);
        host::SetNSLogSink(nullptr);
        made->log = capture->text;
        made->ready = GameShell::Process().IsReady();
        made->language = static_cast<const char*>(GameShell::Process().GetLanguage());
        if (GameApp* app = GameShell::Process().GetApplication())
            made->appFrames = app->GetFrameCount();
        if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
            made->presented = renderer->GetPresentedFrames();
        return made;
    }();
    return *run;
}

} // namespace

// In a child of its own: the shared run of the other tests keeps the Metal device and the
// application alive for the process, and this test needs a process where neither exists yet.
TEST(AppStartupTest, WithoutMetalNothingStarts)
{
    HUX_RUN_ALONE_IN_CHILD();
    ASSERT_FALSE(HMetalDevice::GetInstance()->IsInitialised());
    std::string nslog;
    host::SetNSLogSink([&nslog](const std::string& text) { nslog += text; });
    const int result = ProgramRunKit::RunProgram({"skurls", "--no-metal", "--frames", "3", "--no-pacing"});
    host::SetNSLogSink(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_NE(nslog.find("Metal is not supported on this device"), std::string::npos) << nslog;
    EXPECT_EQ(GameShell::Process().GetApplication(), nullptr) << "no engine object is made";
    EXPECT_EQ(HuxGetBaseLogStream(1, 0), nullptr) << "not even the log streams";
    EXPECT_FALSE(GameShell::Process().IsReady());
}

TEST(AppStartupTest, StartsLikeThePhoneAndLogsEachStep)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const char* expected[] = {
        "base log streams ready on \"Hux.Log\"",
        "language fr-FR, drawable 2532 x 1170",
        "class chain: ",
        "class registration: ",
        "component registry: ",
        "module start: 0x00000000",
        "class registration done",
        "XApp       | application \"Skurls Qyv\": virtual file system over the platform storage",
        "XApp       | class initialisation: ",
        "XApp       | task application: 2532 x 1170, flag-driven scheduling",
        "Game       | application \"Skurls Qyv\" started: 2532 x 1170, language fr-FR",
        "Game       | user interface initialised: the game is ready",
        "application created: 0x00000000, ready",
    };
    size_t at = 0;
    for (const char* line : expected)
    {
        const size_t found = run.log.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line << "\n" << run.log;
        at = found;
    }
    // Every line reaches the debug output behind its time stamp.
    // The missing-file reports end their lines with a carriage return too.
    const std::regex stamped(R"(^ {0,6}\d{1,7} \| .*\r?)");
    for (const std::string& line : ProgramRunKit::Lines(run.log))
        EXPECT_TRUE(std::regex_match(line, stamped)) << line;
    EXPECT_EQ(run.language, "fr-FR");
}

TEST(AppStartupTest, TheUiStartUpReadsTheShippedDataBindingDatabase)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : run.uiLog)
    {
        EXPECT_EQ(line.find("NDS"), std::string::npos) << line;
        EXPECT_EQ(line.find("cNDS_System"), std::string::npos) << line;
    }
    cNDS_System& nds = cIP2_2DSystem::GetInstance()->GetNDS();
    ASSERT_TRUE(nds.IsInitialised());
    const cNDS_Field* field = nds.GetField((12002u << 16) | 3u);
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(field->m_Name.GetString(), "Team Name");
    EXPECT_TRUE(field->m_bSettable);
    ASSERT_NE(field->GetContext(), nullptr);
    EXPECT_STREQ(field->GetContext()->m_Name.GetString(), "Team_Setup");
}

TEST(AppStartupTest, TheStartLeavesTheTwoDimensionalSystemRunningOnItsPassesAndPool)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ASSERT_TRUE(ui->IsInitialised());
    EXPECT_EQ(ui->GetClock().m_PlayMode, 2) << "the application runs the UI";
    EXPECT_GT(ui->GetClock().m_FrameCount, 0.0) << "and its updates ticked the clock";
    EXPECT_EQ(ui->GetTextLookup(), &GetUiText);
    EXPECT_EQ(ui->GetLoadingGuard(), &SetUiBusy);

    const std::vector<XString>& passes = ui->GetUiPasses();
    ASSERT_EQ(passes.size(), 14u);
    for (uint32_t n = 1; n <= 7; ++n)
    {
        EXPECT_STREQ(static_cast<const char*>(passes[2 * n - 2]), ("UIPass:PPL_NEWGUI_" + std::to_string(n)).c_str());
        EXPECT_STREQ(static_cast<const char*>(passes[2 * n - 1]), ("UIPass:PPL_NEWGUI_" + std::to_string(n) + "_OVERLAY").c_str());
    }
    for (uint32_t i = 0; i < 14; ++i)
        EXPECT_GE(ui->GetDrawPasses()[i], 0) << static_cast<const char*>(passes[i]) << " is a layer of the shipped scene script";

    EXPECT_STREQ(ui->GetWorkerPool().GetPoolName(), "UI");
    EXPECT_TRUE(ui->GetWorkerPool().IsStarted());
    EXPECT_EQ(ui->GetWorkerPool().GetThreadCount(), std::max(1u, std::thread::hardware_concurrency()));

}

TEST(AppStartupTest, HuxLogIsALogChannelAndNoDebugChannel)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    uint32_t held = 0;
    for (uint32_t i = 0; i < HuxGetLogChannelNameCount(); ++i)
        held += std::strcmp(HuxGetLogChannelName(i), "Hux.Log") == 0;
    EXPECT_EQ(held, 1u);
    for (int32_t i = 0; i < DebugChannelRegistry::kEntryCount; ++i)
    {
        const char* name = DebugChannelRegistry::Process().GetName(i);
        EXPECT_TRUE(name == nullptr || strcasecmp(name, "Hux.Log") != 0) << "debug channel " << i;
    }
}

// The class chain comes before the log streams and the passes after them: no module's log
// context opens before there are base streams to write into.
TEST(AppStartupTest, EveryModuleLogsIntoTheBaseStreamsOfItsSet)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.log.find("class chain: "), std::string::npos);
    EXPECT_EQ(run.log.find("class chain: 0 records"), std::string::npos) << "the chain was linked first";
    for (const HuxModule* module = HuxGetFirstModule(); module != nullptr; module = module->next)
    {
        ASSERT_EQ(module->started, 1) << module->name;
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
        {
            XEventLogStream* stream = module->unitContext->GetStream(which);
            ASSERT_NE(stream, nullptr) << module->name << " " << which;
            EXPECT_EQ(stream->GetTarget(), HuxGetBaseLogStream(module->logSet, which))
                << module->name << " " << which;
            EXPECT_NE(stream->GetTarget(), nullptr) << module->name << " " << which;
        }
    }
}

TEST(AppStartupTest, TheMetalViewIsSetUpForTheGame)
{
    StartupRun& run = RunOnce();
    EXPECT_EQ(run.probe.colourFormat, 80u);
    EXPECT_EQ(run.probe.depthFormat, 252u);
    EXPECT_EQ(run.probe.depth, 252u);
    EXPECT_EQ(run.probe.fps, 60u);
    EXPECT_EQ(run.probe.edges, 15u);
    EXPECT_EQ(ViewController::GetDrawableWidth(), 2532u)
        << "portrait native bounds give a landscape drawable";
    EXPECT_EQ(ViewController::GetDrawableHeight(), 1170u);
    EXPECT_EQ(run.nslog.find("Metal is not supported"), std::string::npos);
}

// Without "--metal" the program runs on Vulkan where the machine has a Vulkan device, else on the
// recording back end, and says which once.
TEST(AppStartupTest, TheMetalBackEndIsChosenAtStartUpAndLoggedOnce)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    host::MTLDeviceOptions vulkan;
    vulkan.backend = host::MTLBackendKind::Vulkan;
    const bool hasVulkan = host::MTLCreateDevice(vulkan) != nullptr;
    EXPECT_EQ(run.probe.backend, hasVulkan ? host::MTLBackendKind::Vulkan : host::MTLBackendKind::Recording);
    const std::string said = hasVulkan ? "host Metal: vulkan back end on " : "host Metal: recording back end on ";
    const size_t first = run.nslog.find("host Metal: ");
    ASSERT_NE(first, std::string::npos) << run.nslog;
    EXPECT_EQ(run.nslog.compare(first, said.size(), said), 0) << run.nslog;
    EXPECT_EQ(run.nslog.find("host Metal: ", first + 1), std::string::npos) << "logged once";
}

TEST(AppStartupTest, TheEnginesSceneScriptShipsInTheBundleAndParses)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_GT(run.probe.sceneScript.first, 0u) << "\"bootCommon:/Scripts/SceneScript_Metal.xss\" opened";
    EXPECT_EQ(run.probe.sceneScript.second, S_OK) << run.log;
}

TEST(AppStartupTest, EveryDisplayFrameTicksAndLogicStepsKeepTheFixedStep)
{
    StartupRun& run = RunOnce();
    EXPECT_TRUE(run.ready);
    EXPECT_EQ(run.probe.frames, static_cast<uint32_t>(kFrames));
    EXPECT_EQ(run.appFrames, static_cast<uint32_t>(kFrames));
    EXPECT_EQ(run.presented, static_cast<uint32_t>(kFrames)) << "each frame presented one drawable";
    const std::vector<float>& steps = run.probe.recorder.steps;
    // The first frame sets the first step's time; at 60 frames a second each later frame runs
    // one fixed step, give or take one where rounding moves a step to the next frame.
    EXPECT_NEAR(static_cast<double>(steps.size()), kFrames - 1, 1.0);
    // Step k is counted k fixed steps from the first, never summed from the one before.
    const TaskTable& table = TaskManager::GetInstance()->GetTable();
    ASSERT_EQ(table.GetStepCount(), steps.size());
    const double first = table.GetNextStepClock() - static_cast<double>(table.GetStepCount()) * kTaskStepLength;
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], static_cast<float>(first + static_cast<double>(i) * kTaskStepLength)) << i;
}

// The game's task tree is made at start-up under the engine's task manager with the game flow
// as its root, and its service runs one logic frame, a 60th of a second of game time, in each
// of the engine's fixed steps; the flow's boot logs its steps as it walks them.
TEST(AppStartupTest, TheGameTaskTreeRunsOneLogicFrameInEachEngineStep)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_NE(run.log.find("Game       | game task tree: root GameFlow, logic step 0.016667 s"),
              std::string::npos)
        << run.log;
    EXPECT_NE(run.log.find("Game       | game flow: step BootWaitForLoading"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Game       | game flow: step BootPlatformReady"), std::string::npos) << run.log;
    GameApp* app = GameShell::Process().GetApplication();
    ASSERT_NE(app, nullptr);
    TaskMan* tasks = app->GetTaskMan();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(TaskMan::GetInstance(), tasks);
    ASSERT_NE(tasks->GetRootTask(), nullptr);
    EXPECT_STREQ(tasks->GetRootTask()->GetClass()->GetDescriptor()->name, "GameFlow");
    const size_t steps = run.probe.recorder.steps.size();
    ASSERT_GT(steps, 0u);
    EXPECT_EQ(tasks->GetFrameCount(), steps);
    float time = 0.0f;
    for (size_t i = 0; i < steps; ++i)
        time += kLogicStep;
    EXPECT_EQ(std::bit_cast<uint32_t>(tasks->GetGameTime()), std::bit_cast<uint32_t>(time));
}

TEST(AppStartupTest, TheTaskManagerMakesAndUpdatesTheAudioManager)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    TaskManager* manager = TaskManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(TaskManager::GetAudioClassId(), &CLSID_XAudioManager);
    XAudioManager* audio = XAudioManager::GetAudioManager();
    ASSERT_NE(audio, nullptr) << "made on the first logic step";
    IXTaskAudio* asTask = nullptr;
    ASSERT_EQ(audio->QueryInterface(&IID_IXTaskAudio, reinterpret_cast<void**>(&asTask)), S_OK);
    EXPECT_EQ(manager->GetAudioManager(), asTask) << "the manager keeps the registry's one instance";
    asTask->Release();
    EXPECT_NE(audio->GetListener(), nullptr) << "initialised: the listener exists";
    // The listener's camera came from the class registry, as the engine camera itself.
    auto* listener = static_cast<XListener*>(audio->GetListener());
    ASSERT_NE(listener->GetCamera(), nullptr);
    EXPECT_EQ(listener->GetCamera()->GetClass(), XCamera::GetStaticClass());
    // The first frame runs no step, so the manager is seen from the second frame on.
    EXPECT_GE(run.probe.audioSeenAtFrame, 2u);
    EXPECT_LT(run.probe.audioSeenAtFrame, static_cast<uint32_t>(kFrames));
    ASSERT_NE(run.probe.audioCommand, nullptr);
    EXPECT_EQ(run.probe.audioCommand->runs, 1u) << "a later step's update ran the queued command";
}

// The renderer's device pieces as the run leaves them: the Metal window registered the physical
// display as id 1, which the UI start-up made current; every frame presented through one command buffer
// that the next frame's present replaced, beside the passes' own; the shader functions were
// loaded at start-up.
TEST(AppStartupTest, TheWindowsDisplayIsOneAndEachFramePresentsOneCommandBuffer)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    XDisplayManager* displays = XDisplayManager::GetInstance();
    const XDisplayBase* first = displays->FindByName(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 1u);
    EXPECT_STREQ(first->GetName(), "HuxManualDisplay");
    EXPECT_NE(first->GetFlags() & XDisplayBase::kFlag_Initialised, 0);
    // The UI start-up selected the window's display and added the game's display under it.
    EXPECT_EQ(displays->GetCurrent(), first);
    ASSERT_EQ(displays->GetUsedCount(), 2u);
    const XDisplayBase* destruction = displays->FindByName("Destruction");
    ASSERT_NE(destruction, nullptr);
    EXPECT_TRUE(destruction->IsLogical());
    ScenePass* damage = XMetalRenderManager::GetInstance()->GetSceneScript()->FindPass("DamagePass");
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->GetDisplayId(), static_cast<int32_t>(destruction->GetId()));
    EXPECT_TRUE(damage->IsEnabled()) << "its frames are the game display's, not the window's";

    HMetalDevice* device = HMetalDevice::GetInstance();
    ASSERT_TRUE(device->IsInitialised());
    EXPECT_EQ(device->GetFrameNumber(), static_cast<uint32_t>(kFrames));
    // Each pass keeps the command buffer of its last frame until it is begun again.
    uint32_t passBuffers = 0;
    if (SceneScript* script = XMetalRenderManager::GetInstance()->GetSceneScript())
    {
        for (uint32_t i = 0; i < script->GetPassCount(); ++i)
            passBuffers += script->GetPass(i)->GetCommandBuffer() != nullptr ? 1 : 0;
    }
    EXPECT_GE(passBuffers, 1u) << "the last pass on the display draws the overlay";
    EXPECT_EQ(device->GetListCount(true), 1u + passBuffers) << "one present command buffer, not one a frame";
    uint32_t functions = 0;
    for (uint32_t i = 0; i < device->GetListCount(false); ++i)
        functions += device->GetListEntry(false, i)->GetKind() == kHMetalRes_Function ? 1 : 0;
    // The 46 the name tables load, and the 14 more of the primitive system's pipelines.
    EXPECT_EQ(functions, 60u);
    EXPECT_NE(XMetalApiResourceManager::PeekInstance(), nullptr) << "the render context took it";
}

// After start-up the scene actions made by class id walk through the tables the start-up
// built: a bound action brings a changed transform core up to date (its sealed entry) and
// bounds the group through its own matrix-core handler.
TEST(AppStartupTest, TheSceneActionsWalkThroughTheTablesTheStartUpBuilt)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    auto make = [](const CLSID& id)
    {
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&id);
        EXPECT_NE(made, nullptr);
        return HuxPtr<XContainer>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    };
    HuxPtr<XContainer> shape = make(CLSID_XShape);
    HuxPtr<XContainer> core = make(CLSID_XTransform);
    HuxPtr<XContainer> group = make(CLSID_XGroup);
    ASSERT_TRUE(shape && core && group);
    auto* placed = static_cast<XShape*>(shape.Get());
    placed->m_bounds = {{1, 0, 0}, 1};
    placed->m_boundMode = kUpdateModeStatic;
    static_cast<XTransform*>(core.Get())->SetTranslate({10, 0, 0});
    static_cast<XGroup*>(group.Get())->m_core = static_cast<IXSerializable*>(core.Get());
    ASSERT_EQ(XContainer::AppendToArrayField(group, XFieldOffsetOf(&XInteriorNode::m_children),
                                             static_cast<IXSerializable*>(shape.Get())),
              S_OK);

    HuxPtr<IXBoundAction> bound;
    ASSERT_EQ(
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBoundAction, &IID_IXBoundAction, bound.ReceiveVoid()),
        S_OK);
    ASSERT_EQ(bound->Apply(group), S_OK);
    const XBoundSphere& sphere = static_cast<XNode*>(group.Get())->m_bounds;
    EXPECT_EQ(sphere.center.x, 11.0f);
    EXPECT_EQ(sphere.radius, 1.0f);
}

// The draw actions as the program makes them by id after start-up: the generic one draws
// nothing itself, and the Metal one walks through its own handler table (a texture placement
// rebuilds its matrix) with its eight texture stages and its 131,072-byte scratch block ready.
TEST(AppStartupTest, TheDrawActionsMadeByIdDispatchThroughTheirOwnTables)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    Huxmo* manager = Huxmo::GetInstance();
    HuxPtr<IXDrawAction> generic;
    ASSERT_EQ(manager->CreateInstanceAs(&CLSID_XDrawAction, &IID_IXDrawAction, generic.ReceiveVoid()), S_OK);
    HuxPtr<XContainer> group(
        XContainer::FromSerializable(static_cast<IXSerializable*>(manager->CreateInstance(&CLSID_XGroup))));
    ASSERT_TRUE(group);
    EXPECT_EQ(generic->Apply(group), static_cast<HRESULT>(0x80004001));
    EXPECT_EQ(generic->SetScratchSize(16), static_cast<HRESULT>(0x80004001));

    HuxPtr<IXMetalDrawAction> metal;
    ASSERT_EQ(manager->CreateInstanceAs(&CLSID_XMetalDrawAction, &IID_IXMetalDrawAction, metal.ReceiveVoid()),
              S_OK);
    HuxPtr<XContainer> made(XContainer::FromSerializable(
        static_cast<IXSerializable*>(manager->CreateInstance(&CLSID_XTexturePlacement2D))));
    ASSERT_TRUE(made);
    auto* placement = static_cast<XTexturePlacement2D*>(made.Get());
    placement->SetRepeatUV({2.0f, 3.0f});
    EXPECT_EQ(metal->Apply(made), S_OK);
    EXPECT_EQ(placement->m_matrix.m[0][0], 2.0f);
    EXPECT_EQ(placement->m_matrix.m[1][1], 3.0f);
    ASSERT_NE(metal->GetStateManager(), nullptr);
    EXPECT_EQ(metal->GetStateManager()->m_requestedStages.size(), 8u);
    auto* action = static_cast<XMetalDrawAction*>(metal.Get());
    EXPECT_EQ(action->GetScratchSize(), 131072u);
    EXPECT_NE(action->GetScratch(), nullptr);
}

// Every container and action class the program can make by id, made so after start-up: each
// object answers its own record, is counted live while held, and containers carry their
// record's class index. (Some actions answer only their own interface, so the record is asked
// of the action part their factories hand out.)
TEST(AppStartupTest, EveryContainerAndActionMadeByIdAnswersItsRecordAndIsCountedLive)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    Huxmo* manager = Huxmo::GetInstance();
    uint32_t made = 0;
    for (uint32_t i = 0; i < manager->GetCreatableClassCount(); ++i)
    {
        HuxClass* record = manager->GetCreatableClassAt(i);
        const uint32_t kind = record->GetKind();
        if (kind != kHuxKind_Container && kind != kHuxKind_Attribute && kind != kHuxKind_Action)
            continue;
        const char* name = record->GetDescriptor()->name;
        const uint32_t live = record->GetLiveCount();
        HuxPtr<IXUnknown> object(manager->CreateInstance(record->GetClassId()));
        ASSERT_TRUE(object) << name;
        EXPECT_TRUE(record->IsInitialised()) << name;
        EXPECT_EQ(record->GetLiveCount(), live + 1) << name;
        if (kind == kHuxKind_Action)
        {
            EXPECT_EQ(static_cast<IXAction*>(object.Get())->GetClass(), record) << name;
        }
        else
        {
            auto* container = XContainer::FromSerializable(static_cast<IXSerializable*>(object.Get()));
            EXPECT_EQ(container->GetClass(), record) << name;
            EXPECT_EQ(container->GetClassIndex(), record->GetClassIndex()) << name;
        }
        object.Reset();
        EXPECT_EQ(record->GetLiveCount(), live) << name;
        ++made;
    }
    EXPECT_GT(made, 300u);
}

// The resource side as the start-up leaves it: the resource manager, which the scene actions
// share equal states through, and the initialised data resource manager exist, and the classes
// that bundles, bundler documents and banks are read into are registered by name, as the
// archive readers look them up.
TEST(AppStartupTest, TheResourceManagersAndTheClassesTheyReadExist)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    XResourceManager* resources = XResourceManager::PeekInstance();
    ASSERT_NE(resources, nullptr);
    HuxPtr<IXSharedObjectPool> pool = XSGetSharedObjectPool();
    EXPECT_EQ(pool.Get(), static_cast<IXSharedObjectPool*>(resources));
    auto alphaTest = []
    {
        HuxPtr<XAlphaTest> test;
        test.Attach(XSNew<XAlphaTest>());
        test->SetEnable(true);
        test->SetRefValue(0.625f);
        return test;
    };
    HuxPtr<XAlphaTest> first = alphaTest();
    HuxPtr<XAlphaTest> second = alphaTest();
    EXPECT_EQ(XSShareObject(first), static_cast<XContainer*>(first.Get()));
    EXPECT_EQ(XSShareObject(second), static_cast<XContainer*>(first.Get())) << "equal states are one object";
    XDataResourceManager* data = XDataResourceManager::PeekInstance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Unsupported(), E_NOTIMPL) << "initialised by the application";
    static const char* const kClasses[] = {
        "XResourceManager", "XResourceRequestHandler", "XDataResourceManager", "XGraphicalResourceManager",
        "XTgaLoader", "XNullDescriptor", "XCustomDescriptor", "XCollectBundleNodesAction", "XDataBank",
        "XIntResourceDetails", "XContainerResourceDetails", "XTextureReplaceAction",
        "XReplaceImageFromSourceAction", "XGraphSet", "XBundleNode", "XBundlerProjectSettings",
        "XBundleBitmapResource", "XBundleMeshResource", "XBundleCustomResource", "XBundleTextResource",
        "XBundleNullResource", "XBundleGeometrySetResource", "XBundleShaderLibResource", "XBundleStringTables",
        "XBundleProcessInfos", "XBundleProcessInfo"};
    for (const char* name : kClasses)
        EXPECT_NE(Huxmo::GetInstance()->FindClassByName(name), nullptr) << name;
}

// The graphical resource manager as the start-up leaves it: the registry's one instance, held by
// the application, its pools sized by the game's settings; it answers its queries, and the task
// manager's frame hooks shut down what was queued at it within the next frame.
TEST(AppStartupTest, TheGraphicalResourceManagerIsMadeWithTheGamesPoolsAndRunsInTheFrames)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    ASSERT_NE(manager, nullptr);
    GameApp* app = GameShell::Process().GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetGraphicalResources(), manager);
    EXPECT_EQ(GetGraphicalResourceManager(),
              static_cast<IXUnknown*>(static_cast<IXGraphicalResourceManager*>(manager)));
    const uint32_t sizes[6] = {50, 1500, 1500, 120, 500, 10};
    for (uint32_t kind = 0; kind < 6; ++kind)
        EXPECT_EQ(manager->GetInstanceCapacity(kind), sizes[kind]) << kind;
    EXPECT_EQ(manager->GetDescriptorTableSize(), 1920u);
    EXPECT_EQ(manager->GetNumberedBundleLimit(), 200u);
    // The start-up bundle's one resource, made by the particle service's descriptor hook.
    EXPECT_EQ(manager->IsResourceAbsent("ParticleInstance"), 0);
    auto* particles = static_cast<XCustomDescriptor*>(manager->FindResource("ParticleInstance"));
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->GetResourceType(), kResourceType_Custom);
    XGroup* particleRoot = XSCast<XGroup>(particles->GetCustomGraph());
    ASSERT_NE(particleRoot, nullptr);
    EXPECT_STREQ(particleRoot->m_name, ParticleService::kRenderRootName);

    EXPECT_EQ(run.probe.nullCapacity, 10u);
    EXPECT_EQ(run.probe.nullFreeWhileHeld, 9u);
    EXPECT_EQ(run.probe.queuedAfterRelease, 1u) << "let go, the record waits in the queue";
    EXPECT_EQ(run.probe.queuedNextFrame, 0u) << "the frame shut the queue down";
    EXPECT_EQ(run.probe.nullFreeNextFrame, 10u) << "and the record is back in its pool";
}

// "root:" is the bundle folder itself: a file of the bundle opens through it with the same bytes
// as through the folder's own mount.
TEST(AppStartupTest, RootResolvesToTheBundleFolder)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    XString resolved;
    ASSERT_EQ(GetDefaultStorage()->ResolvePath("root:/CommonData/Scripts/SceneScript_Metal.xss", &resolved,
                                               nullptr),
              S_OK);
    const std::filesystem::path bundled = std::filesystem::path(host::NSBundle::mainBundle().bundlePath()) /
                                          "CommonData/Scripts/SceneScript_Metal.xss";
    ASSERT_TRUE(std::filesystem::is_regular_file(static_cast<const char*>(resolved))) << resolved;
    EXPECT_TRUE(std::filesystem::equivalent(static_cast<const char*>(resolved), bundled)) << resolved;
    auto readAll = [](const char* path)
    {
        XFile file;
        std::string text;
        if (FAILED(file.Open(path)))
            return text;
        char buffer[4096];
        uint32_t got = 0;
        while (SUCCEEDED(file.Read(buffer, sizeof(buffer), &got)) && got != 0)
            text.append(buffer, got);
        return text;
    };
    const std::string viaRoot = readAll("root:/CommonData/Scripts/SceneScript_Metal.xss");
    EXPECT_FALSE(viaRoot.empty());
    EXPECT_EQ(viaRoot, readAll("bootCommon:/Scripts/SceneScript_Metal.xss"));
}

namespace
{
template <class F> XGrmCallback Stored(F function)
{
    return XGrmStoredCallback(function);
}
} // namespace

// The particle service runs under the task manager's root from the start-up on. Its three
// resource hooks go to the graphical resource manager under their names through the game's
// registration, which the start-up runs after reading the bundle's string tables (the shipped
// ones list all twenty callbacks; the test then gives the manager tables of its own, listing the
// three); a "ParticleInstance" resource then takes the service's root group and gives each
// instance a copy of the service's current model.
TEST(AppStartupTest, TheParticleServiceRunsAndItsHooksAreFoundThroughTheManager)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ParticleService* service = ParticleService::GetInstance();
    ASSERT_NE(service, nullptr);
    TaskManager* tasks = TaskManager::GetInstance();
    ASSERT_NE(tasks, nullptr);
    ASSERT_NE(service->GetHandle(), kTaskHandle_None) << "born as a task";
    EXPECT_EQ(tasks->FindTask(service->GetHandle()), service);
    EXPECT_EQ(tasks->GetTable().GetParent(service->GetHandle()), kTaskHandle_Root);
    EXPECT_EQ(service->GetWorkerCount(), ParticleService::kWorkerCount) << "its frame ran";
    // The shipped string tables list every name the start-up registers: none is refused (the
    // probe's own tables, loaded in the frames, list only the particle hooks).
    const size_t registered = run.log.find("resource callbacks: 20 registered");
    ASSERT_NE(registered, std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("string tables \"bootBundles:/BundleStrings.hux\" could not be read"),
              std::string::npos);
    EXPECT_GT(run.log.find("resource callback \""), registered) << run.log;

    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    ASSERT_NE(manager, nullptr);
    const std::string strings =
        StartupTest::StringTablesArchive({"DeleteParticleInstance", "CreateParticleDesc", "CreateParticleInst"});
    ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", strings.data(),
                                            static_cast<uint32_t>(strings.size())),
              S_OK);
    ASSERT_EQ(RegisterResourceCallbacks(manager), 3u);
    EXPECT_EQ(RegisterResourceCallbacks(manager), 0u) << "each name is taken once";
    const XGrmCallback expected[3] = {Stored(&DeleteParticleInstanceCallback),
                                      Stored(&CreateParticleDescCallback),
                                      Stored(&CreateParticleInstCallback)};
    for (uint32_t i = 0; i < 3; ++i)
    {
        XGrmCallback found = nullptr;
        ASSERT_EQ(manager->GetCallback(i, &found), S_OK);
        EXPECT_EQ(found, expected[i]) << i;
    }

    // The service's render root holds the models; with no emitter made yet the first is used.
    HuxPtr<XGroup> renderRoot;
    renderRoot.Attach(XSNew<XGroup>());
    for (const char* name : {"First", "Second"})
    {
        HuxPtr<XShape> model;
        model.Attach(XSNew<XShape>());
        model->m_name = name;
        renderRoot->AddChild(model.Get());
    }
    service->SetRenderRoot(renderRoot);

    const std::string bundle = StartupTest::ParticleInstanceBundle();
    ASSERT_FALSE(bundle.empty());
    ASSERT_EQ(
        manager->LoadBundle("bundles:/Particles.bdl", bundle.data(), static_cast<uint32_t>(bundle.size())),
        S_OK);
    auto* descriptor = static_cast<XCustomDescriptor*>(manager->FindResource("ParticleInstance"));
    ASSERT_NE(descriptor, nullptr);
    XGroup* descriptorRoot = XSCast<XGroup>(descriptor->GetCustomGraph());
    ASSERT_NE(descriptorRoot, nullptr) << "the descriptor hook gave it the service's root group";
    EXPECT_STREQ(descriptorRoot->m_name, ParticleService::kRenderRootName);
    EXPECT_NE(descriptor->GetFlags() & XCustomDescriptor::kFlagCloneGraph, 0) << "each instance its own copy";

    HuxPtr<IXResourceInstance> instance;
    ASSERT_EQ(manager->QueryResource("ParticleInstance", instance.Receive(), nullptr, 0), S_OK);
    auto* custom = static_cast<XCustomInstance*>(instance.Get());
    XGroup* top = XSCast<XGroup>(custom->GetContent());
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top, descriptorRoot);
    ASSERT_EQ(top->GetChildCount(), 1u) << "the instance hook put the model in";
    XShape* copy = XSCast<XShape>(top->GetChild(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(static_cast<IXSerializable*>(copy), renderRoot->GetChild(0)) << "a copy, not the model";
    EXPECT_STREQ(copy->m_name, "First");

    instance.Reset();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom),
              manager->GetInstanceCapacity(kResourceType_Custom));
    EXPECT_EQ(manager->UnloadBundle("bundles:/Particles.bdl"), S_OK);
    service->SetRenderRoot(nullptr);
    // A second bundle naming the resource came and went: the start-up bundle's stays found.
    auto* kept = static_cast<XCustomDescriptor*>(manager->FindResource("ParticleInstance"));
    ASSERT_NE(kept, nullptr);
    XGroup* keptRoot = XSCast<XGroup>(kept->GetCustomGraph());
    ASSERT_NE(keptRoot, nullptr);
    EXPECT_STREQ(keptRoot->m_name, ParticleService::kRenderRootName);
}

// Every creation callback of the game goes to the graphical resource manager under its name and
// in its kind, whatever order the bundle's tables list the names in; the game's own three do
// what their bundles ask: the root-node descriptor gets an interior node as its graph, the
// anti-aliasing and instanced geometry add nothing.
TEST(AppStartupTest, TheGamesTwentyCreationCallbacksAreFoundUnderTheirNames)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    ASSERT_NE(manager, nullptr);
    const std::pair<const char*, XGrmCallback> expected[] = {
        {"NinjaRopeCreate", Stored(NinjaRopeCreate)},
        {"CreateRootNode", Stored(&CreateRootNodeCallback)},
        {"CustomDrawCreate", Stored(CustomDrawCreate)},
        {"CustomDrawInstance", Stored(CustomDrawInstance)},
        {"CreateAntiAliasGeometry", Stored(&CreateAntiAliasGeometryCallback)},
        {"CreateSkurlsLandscapeGeometry", Stored(&LegacyLandscape::CreateGeometry)},
        {"CreateParticleDesc", Stored(&CreateParticleDescCallback)},
        {"CreateParticleInst", Stored(&CreateParticleInstCallback)},
        {"DeleteParticleInstance", Stored(&DeleteParticleInstanceCallback)},
        {"CreateInstancedGeometry", Stored(&CreateInstancedGeometryCallback)},
        {"CreateWSLayerBG", Stored(WS_CreateLayerBG)},
        {"CreateWSLayerMID", Stored(WS_CreateLayerMID)},
        {"CreateWSLayerFG", Stored(WS_CreateLayerFG)},
        {"CreateDamageGeometry", Stored(WS_CreateDamageGeometry)},
        {"CreateGirderGeometry", Stored(WS_CreateGirderGeometry)},
        {"CreateWSWaterGeometryBack", Stored(WS_CreateWaterGeometryBack)},
        {"CreateWSWaterGeometryFront", Stored(WS_CreateWaterGeometryFront)},
        {"CreateCollisionGeometry", Stored(WS_CreateCollisionGeometry)},
        {"CreatePostProcessGeometry", Stored(CreatePostProcessGeometry)},
        {"CreatePPSepiaGeometry", Stored(CreatePPSepiaGeometry)},
    };
    std::vector<const char*> names;
    for (const auto& entry : expected)
        names.push_back(entry.first);
    const std::string strings = StartupTest::StringTablesArchive(names);
    ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", strings.data(),
                                            static_cast<uint32_t>(strings.size())),
              S_OK);
    EXPECT_EQ(RegisterResourceCallbacks(manager), 20u);
    for (uint32_t i = 0; i < std::size(expected); ++i)
    {
        XGrmCallback found = nullptr;
        ASSERT_EQ(manager->GetCallback(i, &found), S_OK);
        EXPECT_EQ(found, expected[i].second) << expected[i].first;
    }

    HuxPtr<IXBaseResourceDescriptor> descriptor(static_cast<IXBaseResourceDescriptor*>(
        Huxmo::GetInstance()->CreateInstance(&CLSID_XCustomDescriptor)));
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(CreateRootNodeCallback(descriptor), S_OK);
    IXSerializable* graph = static_cast<XCustomDescriptor*>(descriptor.Get())->GetCustomGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->GetClass(), XInteriorNode::GetStaticClass());
    EXPECT_EQ(CreateRootNodeCallback(nullptr), E_FAIL);
    EXPECT_EQ(CreateAntiAliasGeometryCallback(nullptr), S_OK);
    EXPECT_EQ(CreateInstancedGeometryCallback(nullptr), S_OK);
    // The bundle's tables as the start-up found them.
    EXPECT_EQ(manager->LoadStringTables("bootBundles:/BundleStrings.hux"), S_OK);
}

// The particle service draws in the running application: an emitter made through it in a layer
// on the display gets its instance from the "ParticleInstance" resource (the test gives the
// manager one of its own, whose callbacks are the service's three hooks) and its render root
// goes under the manager's root node; its one particle is drawn into the layer's canvas in the
// frames that follow, and letting it go takes the instance out of the layer again.
TEST(AppStartupTest, AnEmitterMadeThroughTheServiceIsDrawnInTheFrames)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const StartupTest::ParticleFrameProbe& probe = run.probe.particles;
    ASSERT_TRUE(probe.setUp) << probe.failure;
    EXPECT_EQ(probe.failure, "");
    EXPECT_TRUE(probe.instanceInLayer) << "made in the emitter's layer";
    EXPECT_TRUE(probe.shapeDrawsTheSet) << "the instance's one shape draws the emitter's particles";
    EXPECT_TRUE(probe.rootUnderSceneRoot);
    EXPECT_TRUE(probe.rootReplaced) << "the service draws under one root at a time";
    EXPECT_EQ(probe.particlesDrawn, 1u);
    ASSERT_TRUE(probe.tornDown);
    EXPECT_TRUE(probe.instanceLeftLayer);
    if (run.probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";

    // Read back from the main canvas the layer draws into, after the frames drew the particle.
    ASSERT_EQ(probe.pixels.size(), std::size(StartupTest::ParticleFrameProbe::kPoints));
    const std::vector<uint8_t> green(std::begin(StartupTest::ParticleFrameProbe::kColour),
                                     std::end(StartupTest::ParticleFrameProbe::kColour));
    for (size_t i = 0; i < probe.pixels.size(); ++i)
    {
        const StartupTest::ParticleFrameProbe::Point& point = StartupTest::ParticleFrameProbe::kPoints[i];
        SCOPED_TRACE(testing::Message() << "clip (" << point.x << ", " << point.y << ")");
        if (point.inside)
            EXPECT_EQ(probe.pixels[i], green);
        else
            EXPECT_NE(probe.pixels[i], green) << "nothing drawn past the quad";
    }
}

// The world bundle holds the destruction's resources: a world started in the frames takes
// "Collision" and "Damage", whose creation callbacks hang the collision and damage shapes under
// them, and the theme's four rims, without which no explosion is taken; the girder layer's
// callback builds the girder renderer with the bundle's four girder images.
TEST(AppStartupTest, TheDestructionTakesItsBundledResourcesRimsAndGirders)
{
    const StartupTest::DestructionFrameProbe& probe = RunOnce().probe.destruction;
    EXPECT_EQ(probe.failure, "");
    EXPECT_TRUE(probe.bundleResources);
    EXPECT_TRUE(probe.collisionShapeHung);
    EXPECT_TRUE(probe.damageReady);
    EXPECT_TRUE(probe.damageShapeHung);
    EXPECT_TRUE(probe.rimsLoaded);
    EXPECT_TRUE(probe.explosionTaken);
    EXPECT_TRUE(probe.girderResources);
    EXPECT_TRUE(probe.girderShapeHung);
    EXPECT_TRUE(probe.girderImagesSized);
}

// Last in the file: the message it sends ends the application's frames.
// The world bundle the start-up loads names the land layers; building the middle layer as the
// baker does takes its resource, whose creation callback hangs the layer's shape in the
// landscape pass, and the running renderer draws the layer's tile on the main canvas.
TEST(AppStartupTest, ALandLayerBuiltInTheFramesIsDrawnThroughItsBundledResource)
{
    const StartupRun& run = RunOnce();
    const StartupTest::LandscapeFrameProbe& probe = run.probe.landscape;
    EXPECT_EQ(probe.failure, "");
    EXPECT_TRUE(probe.bundleResources);
    EXPECT_TRUE(probe.layerResourceTaken);
    EXPECT_TRUE(probe.shapeInLayer);
    EXPECT_TRUE(probe.setFilled);
    EXPECT_TRUE(probe.tornDown);
    if (run.probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    ASSERT_EQ(probe.pixels.size(), 2u);
    const uint8_t* texel = StartupTest::LandscapeFrameProbe::kTexel;
    for (const std::vector<uint8_t>& pixel : probe.pixels)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[size_t(c)], texel[c], 2) << "channel " << c;
}

TEST(AppStartupTest, TheInputServiceIsWiredButLeftToTheGame)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    GameApp* app = GameShell::Process().GetApplication();
    ASSERT_NE(app, nullptr);
    // The game turns the input service off at construction; its boot turns it on once the
    // platform is ready, a few frames in.
    EXPECT_TRUE(app->IsInputEnabled());
    EXPECT_NE(app->GetInputService(), nullptr);
    EXPECT_EQ(InputService::GetInstance(), app->GetInputService());
    EXPECT_TRUE(run.probe.inputApplicationInstalled) << "installed while the frames run";
    EXPECT_EQ(InputService::GetApplication(), nullptr) << "taken off with the view controller";
    // The input service's application messages reach the application: Alt+Escape quits.
    InputApplicationLink link;
    Message toggle(0x201);
    EXPECT_EQ(link.HandleMessage(&toggle), 1);
    EXPECT_FALSE(app->IsQuitRequested());
    Message quit(0x200);
    EXPECT_EQ(link.HandleMessage(&quit), 0);
    EXPECT_TRUE(app->IsQuitRequested());
    EXPECT_EQ(link.HandleMessage(nullptr), 1);
}

// The program's own start-up gives the render manager the bundle's scene script and its debug
// overlay; every frame is drawn through the Vulkan back end and written by "--screen-png", and
// the last one shows the overlay's text in the last pass on the display.
TEST(AppStartupTest, FramesAreRenderedThroughTheSceneScriptAndWrittenAsPngs)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    if (run.probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: frames are only recorded";
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetSceneScript(), nullptr) << run.log;
    EXPECT_GT(renderer->GetSceneScript()->GetPassCount(), 10u);
    EXPECT_NE(run.log.find("scene script \"bootCommon:/Scripts/SceneScript_Metal.xss\""), std::string::npos)
        << run.log;
    EXPECT_STREQ(renderer->GetCullsortPool().GetPoolName(), "Cullsort ThreadPool");
    EXPECT_GT(renderer->GetTaskCount(), 0u);
    ASSERT_NE(renderer->GetDebugText(), nullptr);
    EXPECT_EQ(renderer->GetDebugText()->GetDrawCounter(), static_cast<uint32_t>(kFrames) + 1)
        << "the overlay was drawn once a frame";

    const std::string last = (std::filesystem::path(FrameFolder()) /
                              host::HostScreen::FrameFileName(static_cast<uint64_t>(kFrames) - 1))
                                 .string();
    std::vector<unsigned char> rgba;
    unsigned width = 0, height = 0;
    ASSERT_EQ(lodepng::decode(rgba, width, height, last), 0u) << last;
    EXPECT_EQ(width, 2532u);
    EXPECT_EQ(height, 1170u);
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0 ? 1 : 0;
    EXPECT_GT(lit, 100u) << "the overlay's text is on the frame";
    // The text sits at the top left, where the overlay starts.
    size_t litTopLeft = 0;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 200; ++x)
            litTopLeft += rgba[(y * width + x) * 4] != 0 ? 1 : 0;
    EXPECT_GT(litTopLeft, 20u);
}

// The program's start-up sets the capture atlas up on the scratch pass of the script it
// installed, and a capture made through the running renderer lands in the atlas's pixels.
TEST(AppStartupTest, TheCaptureAtlasIsSetUpAtStartUpAndHoldsWhatIsCaptured)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_NE(run.log.find("primitive capture: atlas of 1024 x 1024 on pass 'Pass_PrimScratch'"), std::string::npos)
        << run.log;
    EXPECT_TRUE(run.probe.captureSetUp);
    EXPECT_EQ(run.probe.capturedFreed, 1u) << "a handle came back and was freed";
    if (run.probe.backend != host::MTLBackendKind::Vulkan)
        GTEST_SKIP() << "no Vulkan device: the atlas is only recorded";
    EXPECT_TRUE(run.probe.capturedShownFromAtlas);
    // Green whatever the atlas's byte order, and opaque.
    EXPECT_EQ(run.probe.capturedPixel[1], 255);
    EXPECT_EQ(run.probe.capturedPixel[0], 0);
    EXPECT_EQ(run.probe.capturedPixel[2], 0);
    EXPECT_EQ(run.probe.capturedPixel[3], 255);
}

// The start reads the UI's resource list without a complaint; the touch icons are its textures,
// decoded from the bundle's files (each icon one colour of its own), and a world texture of the
// UI data decodes into an image through the same loader.
TEST(AppStartupTest, TheUiResourceListIsReadAndItsTexturesHoldTheBundlesPixels)
{
    StartupRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : run.uiLog)
    {
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
    }
    cRM_System* resources = cRM_System::PeekInstance();
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->HasReadList());
    // On Vulkan the device outlives the run, so the icons' pixels are read back.
    const bool onGpu = run.probe.backend == host::MTLBackendKind::Vulkan;
    EXPECT_TRUE(!onGpu || HMetalDevice::GetInstance()->IsInitialised());
    for (uint32_t i = 0; i < TouchButtonIcons::kCount; ++i)
    {
        SCOPED_TRACE(TouchButtonIcons::kNames[i]);
        auto* icon = dynamic_cast<cRM_Texture*>(
            resources->GetResourceByName(TouchButtonIcons::kNames[i], cRM_System::kType_Texture));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetWidth(), 16u);
        EXPECT_EQ(icon->GetHeight(), 16u);
        ASSERT_NE(icon->GetPageTexture(), nullptr);
        if (!onGpu)
            continue;
        std::vector<uint8_t> pixels(16 * 16 * 4, 0xCD);
        icon->GetPageTexture()->GetBytes(pixels.data(), 16 * 4, {0, 0, 16, 16}, 0);
        const uint8_t colour[4] = {static_cast<uint8_t>(18 * i), static_cast<uint8_t>(200 - 10 * i),
                                   static_cast<uint8_t>(60 + 10 * i), 255};
        for (size_t p = 0; p < pixels.size(); p += 4)
            ASSERT_EQ(std::memcmp(pixels.data() + p, colour, 4), 0) << "pixel " << p / 4;
    }
    EXPECT_NE(resources->GetResourceByName("HU_Reticle_01.png", 0), nullptr);
    EXPECT_NE(resources->GetResource(cRM_System::kType_Texture << 16 | 141), nullptr);

    WSRM_Resource* world = WSRM_System::GetInstance()->GetResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, 1000));
    ASSERT_NE(world, nullptr);
    auto* texture = static_cast<WSRM_Texture*>(world);
    const bool wasLoaded = texture->GetArchiveImage() != nullptr;
    if (!wasLoaded)
    {
        EXPECT_EQ(LoadUiTexture(world), world);
        EXPECT_NE(texture->GetArchiveImage(), nullptr) << "the world texture decoded into an image";
        EXPECT_EQ(texture->GetWidth(), 16u);
        ReleaseUiTexture(world);
    }
}
