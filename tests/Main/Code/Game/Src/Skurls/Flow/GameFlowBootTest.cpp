// The game flow's boot chain on the game as the program starts it: its steps in order to the
// front end, the wait for the loading screen and for the platform, the queued bundles' pace and
// deadline, the precedence of the render, override and current steps, the first analytics ping,
// the GUI configuration, and the outline font's texture binding.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "OnScopeEnd.h"
#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "HUX/src/Xrm/ArchiveBytes.h"
#include "HUX/src/Xrm/text/TextTestFont.h"
#include "Skurls/App/GameVars.h"
#include "XApp/Hux3dAppBase.h"
#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Sound/SoundResourceMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Random/WS_RandomGenerator.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformTextureSize.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Xrm/XGraphicalResourceManager.h"

using GameFlowTestKit::FlowDriver;
using GameFlowTestKit::Joined;
using GameFlowTestKit::ScriptedPlatform;
using GameFlowTestKit::Ticks;
using GameFlowTestKit::TraceHas;

namespace
{
// The engine clock of the tests that run the engine's own frames: a 60th of a second a frame.
double s_engineSeconds = 0.0;
double EngineSeconds()
{
    return s_engineSeconds;
}

// The world's loading hook, called for each theme the registration takes: its first call holds
// the job well past the frames the test runs and the end of the game it started in.
std::atomic<uint32_t> s_loadingCalls{0};
void SlowLoadingStep()
{
    if (s_loadingCalls.fetch_add(1, std::memory_order_relaxed) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

// The graph kind bundles file their resource descriptors under.
const GUID kResourceGraph = {0x6D2A41C7, 0x0B93, 0x4E58, {0x9F, 0x14, 0x3A, 0xC6, 0x72, 0xE0, 0x85, 0x1B}};
} // namespace

// From the first frame to the front end's wait for a request, every step in its order, with the
// states the flow applies on the way.
TEST(GameFlowBootTest, TheBootWalksItsStepsInOrderToTheFrontEnd)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
    const std::vector<std::string> expected = {"BootLanguage",
                                               "=kGameState_Boot",
                                               "BootSettle",
                                               "BootWaitForLoading",
                                               "BootInputAndGui",
                                               "BootFrontEndGui",
                                               "BootPlatformReady",
                                               "BootFrame7",
                                               "BootFrame8",
                                               "BootFrame9",
                                               "BootFrame10",
                                               "BootFrame11",
                                               "BootQueueBundles",
                                               "BootLoadQueuedBundles",
                                               "BootFrame14",
                                               "BootFrame15",
                                               "BootFrame16",
                                               "BootRenderFrame",
                                               "BootOverrideFrames",
                                               "BootDone",
                                               "StartServices",
                                               "PostServices",
                                               "ApplyStateStep",
                                               "RequestFrontEnd",
                                               "=kGameState_Attract",
                                               "EnterFrontEndSetUp",
                                               "EnterFrontEnd",
                                               "Title",
                                               "FirstTitle",
                                               "=kGameState_FrontEnd",
                                               "AutoExec",
                                               "Booted",
                                               "WaitForRequest"};
    EXPECT_EQ(run.trace, expected) << Joined(run.trace);
    // What the boot left: the language, the booted mark, the users, the navigation actions and
    // the GUI's rectangles, the two services of the platform step, every boot bundle and In-Game, the input service.
    int32_t language = -1;
    EXPECT_EQ(GameVars::ToInt("GameLanguage", &language), 1);
    EXPECT_EQ(static_cast<uint32_t>(language), run.game.app->GetLanguageIndex());
    bool booted = false;
    EXPECT_TRUE(SUCCEEDED(GameVars::ToBool("GameBooted", &booted)) && booted);
    EXPECT_TRUE(UserMan::IsInitialised());
    EXPECT_NE(GetNavigateUpAction(), -1);
    EXPECT_EQ(GetSelectAction(), FindInputAction("Select"));
    EXPECT_EQ(Gui::GetParams()->navigateDown, GetNavigateDownAction());
    EXPECT_GT(Gui::GetClampRect().Width(), 0.0f) << "the pointer has somewhere to go";
    EXPECT_EQ(Gui::GetClampRect().Height(), Gui::GetScreenRect().Height());
    EXPECT_NE(RawInputTranslator::GetInstance(), nullptr);
    EXPECT_NE(SoundResourceMan::GetInstance(), nullptr);
    EXPECT_EQ(run.flow->GetLoadedBundles(), GameFlow::kBundle_Startup | GameFlow::kBundle_Core |
                                                GameFlow::kBundle_Font | GameFlow::kBundle_SuperBundle |
                                                GameFlow::kBundle_InGame);
    EXPECT_TRUE(run.game.app->IsInputEnabled());
    EXPECT_EQ(run.flow->GetChildCount(), 4u) << "the front end's four managers";
    // One line for each step entered.
    EXPECT_TRUE(GameTestKit::Logged("Game       | game flow: step BootQueueBundles"));
    EXPECT_TRUE(GameTestKit::Logged("Game       | game flow: state kGameState_FrontEnd"));
}

// The engine's own frames boot the game as well: the flow's logic steps run on the engine's
// logic worker while the frame's thread waits, its render steps and the loading screen on the
// frame's thread.
TEST(GameFlowBootTest, TheEnginesOwnFramesBootTheGameToTheFrontEnd)
{
    s_engineSeconds = 1.0;
    HuxHelp::SetEngineClock(&EngineSeconds);
    const OnScopeEnd putBack([] { HuxHelp::SetEngineClock(nullptr); });
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        for (int frame = 0; frame < 2000 && std::strcmp(run.Step(), "WaitForRequest") != 0; ++frame)
        {
            s_engineSeconds += 1.0 / 60.0;
            Ticks() += GameFlowTestKit::kFrameMs;
            run.game.shell->TickIfUiReady();
        }
        EXPECT_STREQ(run.Step(), "WaitForRequest");
        EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_FrontEnd));
    }
    HuxHelp::SetEngineClock(nullptr);
}

// The legal screen lets the boot go on: the flow waits at its step with no boot bundle loaded
// until the screen takes its scene's signal, and then loads them. The loading stand-in plays no
// part once the legal screen stands: held back here, it could release nothing.
TEST(GameFlowBootTest, TheLegalScreenLetsTheBootGoOn)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    LoadingScreen::SetHeldBack(true);
    const OnScopeEnd putBack([] { LoadingScreen::SetHeldBack(false); });
    ASSERT_TRUE(run.RunTo("BootWaitForLoading"));
    EXPECT_EQ(run.flow->GetLoadedBundles(), 0u) << "no boot bundle before the screen is done";
    ASSERT_TRUE(run.RunTo("BootInputAndGui", 200));
    EXPECT_FALSE(GameFlow::IsWaitingForLoading());
    EXPECT_EQ(run.flow->GetLoadedBundles(),
              GameFlow::kBundle_Startup | GameFlow::kBundle_Core | GameFlow::kBundle_Font);
}

// A boot bundle the manager will not load (here its name is taken already) is an error line
// naming it; the flow still counts it loaded and goes on, and the others load as before.
TEST(GameFlowBootTest, ABootBundleThatDoesNotLoadIsAnErrorAndTheBootGoesOn)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    const char junk[] = "not an archive";
    ASSERT_EQ(resources->LoadBundle("bootBundles:/Startup.bdl", junk, sizeof(junk)), E_FAIL);
    ASSERT_TRUE(run.RunTo("BootInputAndGui"));
    EXPECT_TRUE(GameTestKit::Logged("***Error   : Game       | game flow: bundle bootBundles:/Startup.bdl did not "
                                    "load (0x80004005)"))
        << GameTestKit::Log().text;
    EXPECT_TRUE(GameTestKit::Logged("game flow: bundle bootBundles:/Core.bdl loaded"));
    EXPECT_NE(run.flow->GetLoadedBundles() & GameFlow::kBundle_Startup, 0u);
    EXPECT_TRUE(run.RunTo("BootFrontEndGui"));
    resources->UnloadBundle("bootBundles:/Startup.bdl");
}

// A pending matron holds the boot at the platform step; a running one that bridges by itself
// holds it while its bridge is pending.
TEST(GameFlowBootTest, TheBootWaitsForThePlatform)
{
    ScriptedPlatform platform;
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootPlatformReady"));
    for (int i = 0; i < 30; ++i)
        run.Frame();
    EXPECT_STREQ(run.Step(), "BootPlatformReady");
    EXPECT_FALSE(run.game.app->IsInputEnabled());
    platform.matron = HuxPlatform::kResult_Running;
    platform.autoBridge = true;
    for (int i = 0; i < 30; ++i)
        run.Frame();
    EXPECT_STREQ(run.Step(), "BootPlatformReady") << "the bridge is pending";
    platform.bridge = HuxPlatform::kResult_Running;
    run.Frame();
    EXPECT_STREQ(run.Step(), "BootFrame7");
    EXPECT_TRUE(run.game.app->IsInputEnabled());
}

// The queued bundles: SuperBundle loads only once ten render frames have passed since the
// queueing, and the step ends no sooner than 5,000 ms after it, with the queue long empty;
// a requested Exit ends it at once.
TEST(GameFlowBootTest, TheQueuedBundlesKeepTheirPaceAndTheirDeadline)
{
    for (const bool exit : {false, true})
    {
        SCOPED_TRACE(exit ? "exit requested" : "no request");
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.RunTo("BootLoadQueuedBundles"));
        const uint32_t queued = Ticks();
        EXPECT_EQ(run.flow->GetBundleQueue(), std::vector<uint32_t>{GameFlow::kBundle_SuperBundle});
        for (int i = 0; i < 9; ++i)
            run.Frame();
        EXPECT_EQ(run.flow->GetLoadedBundles() & GameFlow::kBundle_SuperBundle, 0u) << "nine render frames";
        run.Frame();
        EXPECT_NE(run.flow->GetLoadedBundles() & GameFlow::kBundle_SuperBundle, 0u) << "the tenth";
        EXPECT_TRUE(run.flow->GetBundleQueue().empty());
        if (exit)
        {
            for (int i = 0; i < 10; ++i)
                run.Frame();
            EXPECT_STREQ(run.Step(), "BootLoadQueuedBundles");
            GameState::Get()->Request(kGameState_Exit);
            run.Frame();
            EXPECT_STREQ(run.Step(), "BootFrame14");
            continue;
        }
        while (Ticks() - queued < GameFlow::kBootBundleDelayMs)
        {
            ASSERT_STREQ(run.Step(), "BootLoadQueuedBundles") << Ticks() - queued << " ms after the queueing";
            run.Frame();
        }
        EXPECT_STREQ(run.Step(), "BootFrame14") << "the frame that reached the deadline";
    }
}

// The deadline is compared by difference: a tick count that wraps between the queueing and the
// end still waits its 5,000 ms.
TEST(GameFlowBootTest, TheBundleDeadlineHoldsAcrossAWrappingTickCount)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrame11"));
    Ticks() = 0xFFFFFF00u;
    ASSERT_TRUE(run.RunTo("BootLoadQueuedBundles"));
    for (int i = 0; i < 200; ++i)
        run.Frame();
    EXPECT_STREQ(run.Step(), "BootLoadQueuedBundles") << "3.2 s after the queueing, past the wrap";
    EXPECT_TRUE(run.RunPast("BootLoadQueuedBundles", 200));
}

// A set render step suspends the logic steps until the render side has run it; the override
// step runs in place of the current one, and the boot's two override frames pass before the
// service start-up.
TEST(GameFlowBootTest, ARenderStepSuspendsAndAnOverrideStepReplacesTheCurrentOne)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootInputAndGui"));
    EXPECT_STREQ(run.flow->GetRenderStep().name, "RenderOutlineFont");
    for (int i = 0; i < 3; ++i)
        run.LogicFrame();
    EXPECT_STREQ(run.Step(), "BootInputAndGui") << "no logic step while the render step is set";
    run.Frame();
    EXPECT_EQ(run.flow->GetRenderStep().run, nullptr);
    EXPECT_STREQ(run.Step(), "BootFrontEndGui");

    ASSERT_TRUE(run.RunTo("BootDone"));
    EXPECT_STREQ(run.flow->GetOverrideStep().name, "OverrideFirst");
    run.LogicFrame();
    EXPECT_STREQ(run.Step(), "BootDone");
    EXPECT_STREQ(run.flow->GetOverrideStep().name, "OverrideSecond");
    run.LogicFrame();
    EXPECT_STREQ(run.Step(), "BootDone");
    EXPECT_EQ(run.flow->GetOverrideStep().run, nullptr);
    run.LogicFrame();
    EXPECT_STREQ(run.Step(), "StartServices");
}

// The first ping goes with the first update whose game time is above 0, the next one 300 s
// of game time later.
TEST(GameFlowBootTest, TheFirstPingGoesWithTheFirstUpdate)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.flow->GetPingCount(), 0u);
    run.Frame();
    ASSERT_EQ(run.flow->GetPingCount(), 1u);
    const float first = run.tasks->GetGameTime();
    EXPECT_EQ(std::bit_cast<uint32_t>(run.flow->GetNextPingTime()),
              std::bit_cast<uint32_t>(first + GameFlow::kPingInterval));
    for (int i = 0; i < 100; ++i)
        run.Frame();
    EXPECT_EQ(run.flow->GetPingCount(), 1u);
    // The event's datum, which only an analytics manager would be given.
    HuxPtr<HuxScript::Datum> hit = GameFlow::MakeSessionHit(true);
    EXPECT_STREQ(hit->GetName().GetText(), "Session");
    const char* type = nullptr;
    const char* name = nullptr;
    const char* platform = nullptr;
    ASSERT_NE(hit->Find("Type"), nullptr);
    type = hit->Find("Type")->GetValueText();
    name = hit->Find("Name")->GetValueText();
    platform = hit->Find("Platform")->GetValueText();
    EXPECT_STREQ(type, "Session");
    EXPECT_STREQ(name, "End");
    EXPECT_STREQ(platform, "8");
    EXPECT_STREQ(GameFlow::MakeSessionHit(false)->Find("Name")->GetValueText(), "Ping");
}

// The GUI's configuration: the two virtual screens, the nine actions (the debug menu's none,
// and none under "?DemoRezzed" either), the prompt set, four cursors for each of the 12 users, the legends from
// the game options' offsets and their font size in 8 bits.
TEST(GameFlowBootTest, TheGuiStartsWithItsConfiguration)
{
    for (const bool demoRezzed : {false, true})
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        GameVars::SetBool("DemoRezzed", demoRezzed);
        GameVars::Get()->FindOrCreate("LegendXOffset", HuxScript::Token(HuxScript::kToken_Real, "0.25"));
        GameVars::Get()->FindOrCreate("LegendYOffset", HuxScript::Token(HuxScript::kToken_Real, "0.5"));
        GameVars::SetUint("LegendFontSize", 0x114);
        ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
        const Gui::InitParams* params = Gui::GetParams();
        ASSERT_NE(params, nullptr);
        EXPECT_EQ(params->layerSize.x, 512.0f);
        EXPECT_EQ(params->layerSize.y, 288.0f);
        EXPECT_EQ(params->screenSize.x, 1024.0f);
        EXPECT_EQ(params->screenSize.y, 576.0f);
        EXPECT_EQ(params->pressFocusMask, 0u);
        // The users registered the action table just before; "DebugMenu" is none of its actions.
        const std::vector<int32_t> actions{params->pointerXInput, params->pointerYInput, params->debugMenuInput,
                                           params->navigateUp,    params->navigateDown,  params->navigateLeft,
                                           params->navigateRight, params->select,        params->cancel};
        EXPECT_EQ(actions, (std::vector<int32_t>{52, 53, -1, 45, 46, 47, 48, 13, 14}));
        EXPECT_STREQ(params->promptName, "AutoPrompt");
        for (const auto& user : params->cursorNames)
        {
            EXPECT_STREQ(user[0], "PointerCursor");
            EXPECT_STREQ(user[1], "HandCursorNormal");
            EXPECT_STREQ(user[2], "HandCursorPoint");
            EXPECT_STREQ(user[3], "HandCursorGrab");
            EXPECT_STREQ(user[4], "");
            EXPECT_STREQ(user[15], "");
        }
        for (const Gui::InitParams::TextPlace* place : {&params->legend, &params->userName})
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(place->width), std::bit_cast<uint32_t>(1024.0f * 0.25f));
            EXPECT_EQ(std::bit_cast<uint32_t>(place->y), std::bit_cast<uint32_t>(-0.5f * 576.0f * 0.5f));
            EXPECT_EQ(place->fontSize, 0x14);
        }
        // Nobody is signed in yet: start pressed at the title signs the primary user in.
        uint32_t users[UserMan::kMaxUsers];
        EXPECT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 0u);
    }
}

// The front end signs nobody in by itself; start pressed on pad 2 (where the device's pads and
// touch controls arrive) at the title signs in the slot waiting on it, made the primary user
// with its Gui input on, and the other waiting slots are freed.
TEST(GameFlowBootTest, StartPressedAtTheTitleSignsInThePadTwoUserAsPrimary)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    uint32_t users[UserMan::kMaxUsers];
    EXPECT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 0u) << "nobody pressed yet";
    ASSERT_TRUE(GameFlowTestKit::SignInAtTheTitle(run));
    ASSERT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 1u);
    const uint32_t primary = UserMan::GetPrimaryUser();
    EXPECT_EQ(primary, users[0]);
    EXPECT_EQ(UserMan::GetUserPadIndex(primary), 2);
    // The front end keeps its Gui users locked; the 2D UI answers the signed-in user alone.
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->GetInputSystem().GetExclusiveUser(), UserMan::MapUserToGui(primary));
    EXPECT_STREQ(static_cast<const char*>(UserMan::GetUserName(primary)), "ZoroVazu2");
}

// A second game in the same process signs in at the title as the first did: the key-binding
// file the first cached went with its datums at its shutdown and is read again, never reached
// after the script system freed it.
TEST(GameFlowBootTest, ASecondGameInTheProcessSignsInWithTheBindingsReadAfresh)
{
    for (int game = 0; game < 2; ++game)
    {
        SCOPED_TRACE(game == 0 ? "first game" : "second game");
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.RunTo("WaitForRequest"));
        ASSERT_TRUE(GameFlowTestKit::SignInAtTheTitle(run));
        uint32_t users[UserMan::kMaxUsers];
        ASSERT_EQ(UserMan::GetActiveUsers(users, UserMan::kMaxUsers), 1u);
        EXPECT_EQ(UserMan::GetUserPadIndex(UserMan::GetPrimaryUser()), 2);
    }
}

// Game options the reads refuse (out of range for their type) leave the legends at their
// defaults, as missing ones do: the reader writes what it parsed even as it refuses it.
TEST(GameFlowBootTest, LegendOptionsOutOfRangeKeepTheDefaults)
{
    struct Case
    {
        const char* offset;
        const char* fontSize;
    };
    const Case cases[] = {
        {"1e39", "4294967296"},
        {"-1e39", "99999999999999999999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.offset) + " " + c.fontSize);
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        for (const char* key : {"LegendXOffset", "LegendYOffset"})
            GameVars::Get()->FindOrCreate(key, HuxScript::Token(HuxScript::kToken_Real, c.offset));
        GameVars::Get()->FindOrCreate("LegendFontSize", HuxScript::Token(HuxScript::kToken_Unsigned, c.fontSize));
        ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
        const Gui::InitParams* params = Gui::GetParams();
        ASSERT_NE(params, nullptr);
        for (const Gui::InitParams::TextPlace* place : {&params->legend, &params->userName})
        {
            EXPECT_EQ(std::bit_cast<uint32_t>(place->width), std::bit_cast<uint32_t>(1024.0f * 0.0f));
            EXPECT_EQ(std::bit_cast<uint32_t>(place->y), std::bit_cast<uint32_t>(-0.5f * 576.0f * 0.0f));
            EXPECT_EQ(place->fontSize, 16);
        }
    }
}

// The outline font's shader gets its own font texture bound to its "textureSize" uniform once
// the boot bundles are loaded; the instance the step made goes back to its pool.
TEST(GameFlowBootTest, TheOutlineFontsTextureSizeFollowsItsOwnFontTexture)
{
    // The process's log: another test's warning about the font is no warning of this boot.
    const size_t logFrom = GameTestKit::Log().text.size();
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    HuxPtr<XTextDescriptor> made = TextTest::MakeText("OutlineFont");
    XPsShaderInstance* page = made->GetTextFont()->GetPage(0);
    HuxPtr<XUniformTextureSize> size;
    size.Attach(XSNew<XUniformTextureSize>());
    size->m_name = "textureSize";
    HuxPtr<XUniformInstance> uniform;
    uniform.Attach(XSNew<XUniformInstance>());
    uniform->SetContents(size);
    XContainer::AppendToArrayField(page, XFieldOffsetOf(&XPsShaderInstance::m_uniforms),
                                   static_cast<IXSerializable*>(uniform.Get()));
    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    HuxPtr<XPsTextureReference> reference;
    reference.Attach(XSNew<XPsTextureReference>());
    reference->SetTextureMap(map);
    XContainer::AppendToArrayField(page, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                   static_cast<IXSerializable*>(reference.Get()));
    const std::string bytes = GraphSetArchiveBytes(made, kResourceGraph, "OutlineFont");
    ASSERT_EQ(
        resources->LoadBundle("bundles:/Outline.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
        S_OK);
    auto* loaded = static_cast<XTextDescriptor*>(resources->FindResource("OutlineFont"));
    ASSERT_NE(loaded, nullptr);
    XPsShaderInstance* shader = loaded->GetTextFont()->GetPage(0);
    auto* bound = XSCast<XUniformTextureSize>(shader->FindUniform("textureSize"));
    ASSERT_NE(bound, nullptr);
    ASSERT_EQ(bound->m_textureMap, nullptr);
    const uint32_t free = resources->GetInstancesFree(kResourceType_Text);

    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    EXPECT_EQ(bound->m_textureMap.Get(),
              static_cast<IXSerializable*>(shader->GetTexture(0)->GetTextureMap()));
    EXPECT_EQ(GameTestKit::Log().text.find("the resource \"OutlineFont\" has no", logFrom), std::string::npos);
    resources->ShutdownQueuedInstances();
    EXPECT_EQ(resources->GetInstancesFree(kResourceType_Text), free);
    resources->UnloadBundle("bundles:/Outline.bdl");
}

// The GUI's "Font" of the start-up bundle is a paged font of the outline font's making: the same
// step binds its page's "textureSize" to its own texture, and its instance goes back too.
TEST(GameFlowBootTest, TheGuiFontsTextureSizeFollowsItsOwnFontTexture)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    ASSERT_TRUE(run.RunTo("BootInputAndGui"));
    auto* font = static_cast<XTextDescriptor*>(resources->FindResource("Font"));
    ASSERT_NE(font, nullptr) << "the start-up bundle carries the GUI's font";
    XPsShaderInstance* shader = font->GetTextFont()->GetPage(0);
    auto* bound = XSCast<XUniformTextureSize>(shader->FindUniform("textureSize"));
    ASSERT_NE(bound, nullptr);
    const uint32_t free = resources->GetInstancesFree(kResourceType_Text);

    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    EXPECT_EQ(bound->m_textureMap.Get(), static_cast<IXSerializable*>(shader->GetTexture(0)->GetTextureMap()));
    resources->ShutdownQueuedInstances();
    EXPECT_EQ(resources->GetInstancesFree(kResourceType_Text), free);
}

// Without the outline font, or with one whose shader lacks the uniform, the render step warns,
// clears itself and the boot goes on.
TEST(GameFlowBootTest, AMissingOutlineFontIsAWarningAndTheBootGoesOn)
{
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        // The shipped Font bundle holds the font: it goes between its load and the render step
        // that asks for it.
        ASSERT_TRUE(run.RunTo("BootInputAndGui"));
        ASSERT_NE(run.flow->GetRenderStep().run, nullptr);
        ASSERT_EQ(XGraphicalResourceManager::GetInstance()->UnloadBundle("bootBundles:/Font.bdl"), S_OK);
        ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
        EXPECT_EQ(run.flow->GetRenderStep().run, nullptr);
        EXPECT_TRUE(
            GameTestKit::Logged("***Warning : Game       | game flow: the resource \"OutlineFont\" could "
                                "not be had for PostProcessA:PPL_GUI_2"))
            << GameTestKit::Log().text;
    }
    FlowDriver second;
    ASSERT_TRUE(second.Started());
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    HuxPtr<XTextDescriptor> made = TextTest::MakeText("OutlineFont");
    const std::string bytes = GraphSetArchiveBytes(made, kResourceGraph, "OutlineFont");
    ASSERT_EQ(resources->LoadBundle("bundles:/Bare.bdl", bytes.data(), static_cast<uint32_t>(bytes.size())),
              S_OK);
    ASSERT_TRUE(second.RunTo("BootFrontEndGui"));
    EXPECT_TRUE(GameTestKit::Logged("game flow: the resource \"OutlineFont\" has no texture-size uniform"))
        << GameTestKit::Log().text;
    resources->UnloadBundle("bundles:/Bare.bdl");
}

// A game that ends while the legal screen's theme registration still runs on the generator's
// thread waits for that job: the next game starts the world resources again (reading its files,
// freeing what it read before) over nothing the job still reads.
TEST(GameFlowBootTest, AGameEndingWhileTheThemesRegisterWaitsForTheJobAndTheNextGameBoots)
{
    // The resources are read afresh at the next start, so its legal screen registers the themes.
    WSRM_System* resources = WSRM_System::GetInstance();
    s_loadingCalls = 0;
    resources->Reset();
    resources->CreateKindTables();
    resources->GetThemeManager().Clear();
    WS_System::GetInstance()->SetLoadingHook(&SlowLoadingStep);
    const OnScopeEnd unhook([] { WS_System::GetInstance()->SetLoadingHook(nullptr); });
    WS_RandomGenerator* generator = WS_RandomGenerator::GetInstance();
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.RunTo("BootInputAndGui"));
        ASSERT_FALSE(generator->IsIdle()) << "the registration runs as the game ends";
    }
    EXPECT_TRUE(generator->IsIdle());
    EXPECT_FALSE(generator->IsStarted()) << "the job's thread was waited for";
    EXPECT_TRUE(generator->AreThemesRegistered());
    EXPECT_GT(s_loadingCalls.load(std::memory_order_relaxed), 0u);
    WS_System::GetInstance()->SetLoadingHook(nullptr);

    FlowDriver next;
    ASSERT_TRUE(next.Started());
    ASSERT_TRUE(next.RunTo("WaitForRequest")) << Joined(next.trace);
    EXPECT_TRUE(generator->AreThemesRegistered()) << "the tables the next game read stand";
}
