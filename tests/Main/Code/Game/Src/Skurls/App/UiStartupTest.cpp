#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Landscape/LandscapeKit.h"
#include "Main/Code/Shared/WorldSystem/DiagnosticLog.h"
#include "Skurls/App/CUIEditorApp.h"
#include "Skurls/Gui/KeyboardLink.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_KeyboardLink.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "../Gui/GuiTableWriter.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Render/XGameDisplay.h"
#include "Skurls/App/UiWorldResources.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Resources/WSRM_ThemeManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/ScenePass.h"
#include "XWad/XWadSystem.h"
#include "XWad/XWadWriter.h"
#include "metal/MTKView.h"
#include "metal/MTLDevice.h"
#include "ui/Fonts/FM_FontManager.h"
#include "Skurls/Gui/WeaponPanelCallbacks.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Base/cIPB_FileSystem.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_TextureLoaders.h"

using GameTestKit::Logged;
using GameTestKit::ScratchFolder;
using GameTestKit::StartedGame;

namespace
{
// Every call the UI start-up makes of the UI's subsystems, in order.
std::vector<std::string> s_trace;

void Note(const std::string& line)
{
    s_trace.push_back(line);
}

class PathsRecorder final : public cIPB_PathSystem
{
public:
    bool Initialise(const char* file, const char* root) override
    {
        Note(std::string("roots ") + file + " " + root);
        if (!registers)
            return false;
        const bool done = cIPB_PathSystem::Initialise(file, root);
        // Information lines are written at level 2 only.
        GetLog().SetLevel(infoLevel);
        return done;
    }
    bool GetPath(const char* name, const char* entry, cIPB_String* out) const override
    {
        // The font manager reads its files under "[FONT]" once per process, not per start.
        if (std::string(name != nullptr ? name : "") != "[FONT]")
            Note(std::string("path ") + name + " " + entry);
        if (!system.empty())
        {
            out->Set(system.c_str());
            return true;
        }
        return cIPB_PathSystem::GetPath(name, entry, out);
    }
    std::string system; // stands for the registered "[SYSTEM]" folder when set
    bool registers = true;
    int32_t infoLevel = 1;
};

// The real resource system, noting the start-up's calls.
class ResourcesRecorder final : public cRM_System
{
public:
    bool Initialise(cIPB_PathSystem* paths, int32_t loadMode, bool placeholder) override
    {
        Note(std::string("resources ") + (paths == cIPB_PathSystem::GetInstance() ? "on the paths" : "elsewhere") +
             " mode " + std::to_string(loadMode) + (placeholder ? " placeholder" : ""));
        return cRM_System::Initialise(paths, loadMode, placeholder);
    }
    void RegisterTypeCallbacks(uint32_t type, cRM_Manager::CreateFunc create, cRM_Manager::ReleaseFunc release,
                               cRM_Manager::GetFunc get, bool readRawFirst) override
    {
        Note("resource callbacks " + std::to_string(type) + (create == &cRM_CreateTextureAsset ? " create" : "") +
             (release == &cRM_ReleaseTextureAsset ? " release" : "") + (get == nullptr ? "" : " get") +
             (readRawFirst ? " raw first" : ""));
        cRM_System::RegisterTypeCallbacks(type, create, release, get, readRawFirst);
    }
    bool LoadResourceList(const char* path) override
    {
        Note(std::string("resource list ") + path);
        return cRM_System::LoadResourceList(path);
    }
    bool LoadAssets(uint32_t type) override
    {
        Note("assets " + std::to_string(type));
        return cRM_System::LoadAssets(type);
    }
};

class FontsRecorder final : public FM_FontManager
{
public:
    bool Initialise(uint32_t size) override
    {
        Note("fonts " + std::to_string(size));
        return FM_FontManager::Initialise(size);
    }
    XID CreateFont(const char* name, uint32_t size, uint32_t id) override
    {
        Note(std::string("font ") + name + " " + std::to_string(size) + " " + std::to_string(id));
        return FM_FontManager::CreateFont(name, size, id);
    }
    void SetDefaultFont(XID xid) override
    {
        Note("default font " + std::to_string(xid.GetType()) + " " + std::to_string(xid.GetIndex()));
        FM_FontManager::SetDefaultFont(xid);
    }
};

class UiRecorder final : public cIP2_2DSystem
{
public:
    bool Initialise(const std::vector<cIP2_RegisterFunc>& callbackSetup,
                    const std::vector<cIP2_RegisterFunc>& dataFields, bool withGameScene, TextLookup textLookup,
                    LoadingGuard loadingGuard) override
    {
        Note(std::string("ui callbacks") + (textLookup == &GetUiText ? " text" : "") +
             (loadingGuard == &SetUiBusy ? " busy" : ""));
        return cIP2_2DSystem::Initialise(callbackSetup, dataFields, withGameScene, textLookup, loadingGuard);
    }
    bool SetupRenderPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer) override
    {
        for (const XString& pass : passes)
            Note(std::string("ui pass ") + static_cast<const char*>(pass));
        Note(renderer == XMetalRenderManager::GetInstance() ? "ui passes to the render manager"
                                                            : "no renderer");
        return cIP2_2DSystem::SetupRenderPasses(passes, renderer);
    }
    void BindOutput(const char* layers) override { Note(std::string("ui output ") + layers); }
};

class FlowRecorder final : public cIP2_RFlowSystem
{
public:
    bool Load(const char* path) override
    {
        Note(std::string("flow ") + path);
        if (failures > 0)
        {
            --failures;
            return false;
        }
        return cIP2_RFlowSystem::Load(path);
    }
    int failures = 0;
};

// The world resource system as the process has it before its first start: nothing read, no
// callbacks, the wad system's texture set the first. The system lives as long as the process,
// so each test starts it anew.
void WorldResourcesNotStarted()
{
    WSRM_System* resources = WSRM_System::GetInstance();
    resources->Reset();
    resources->CreateKindTables();
    resources->GetThemeManager().Clear();
    XWadSystem::GetInstance()->SetTextureSet(0);
}

// The UI's subsystems stood in for by recorders, for one test.
struct Recorders
{
    Recorders()
    {
        s_trace.clear();
        WorldResourcesNotStarted();
    }
    PathsRecorder files;
    ResourcesRecorder resources;
    FontsRecorder fonts;
    UiRecorder ui;
    FlowRecorder flow;
};

// A start again in the same game (after a later step failed) finds the style guide read: it
// reads it no more.
// The scenes the shipped flow names (each names its scene file once).
int ShippedFlowScenes()
{
    std::ifstream in(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int scenes = 0;
    for (size_t at = text.find("\"m_MenuFilename\""); at != std::string::npos; at = text.find("\"m_MenuFilename\"", at + 1))
        ++scenes;
    return scenes;
}

std::vector<std::string> ExpectedTrace(bool uiRunning = false)
{
    std::vector<std::string> trace = {
        "roots root:/WorldSystemPathsIOS.txt uidata:",
        "resources on the paths mode 2",
        "resource callbacks 9003 create release raw first",
        "fonts 2048",
    };
    for (const CUIEditorApp::FontEntry& font : CUIEditorApp::kFonts)
        trace.push_back(std::string("font ") + font.name + " " + std::to_string(font.pixelSize) + " " +
                        std::to_string(font.id));
    trace.push_back("default font 9007 1000");
    trace.push_back("path [SYSTEM] <SYSTEM>");
    trace.push_back("resource list uidata:system/ui_reslist_mobile.txt");
    trace.push_back("ui callbacks text busy");
    // The style guide is read from the system folder as the UI starts.
    if (!uiRunning)
        trace.push_back("path [SYSTEM] <SYSTEM>");
    for (int n = 1; n <= 7; ++n)
    {
        trace.push_back("ui pass UIPass:PPL_NEWGUI_" + std::to_string(n));
        trace.push_back("ui pass UIPass:PPL_NEWGUI_" + std::to_string(n) + "_OVERLAY");
    }
    trace.push_back("ui passes to the render manager");
    trace.push_back("ui output PostProcessA:PPL_GUI_1,FWDP_Transparent:PPL_GUIGAMEBG");
    trace.push_back("path [SYSTEM] <SYSTEM>");
    trace.push_back("flow uidata:system/ui_system_mobile.flw");
    // The scene files are found in the menu folder: each of the shipped flow's scenes as it
    // registers for the preload, then the legal scene as the flow starts on it.
    for (int scene = 0; scene < ShippedFlowScenes() + 1; ++scene)
        trace.push_back("path [MENU] <MENU>");
    trace.push_back("assets 9003");
    trace.push_back("assets 9005");
    trace.push_back("assets 9001");
    trace.push_back("ui output FWDP_Transparent:PPL_GUIGAMEBG,FWDP_Transparent:PPL_GUIGAMEFG");
    return trace;
}

// Language tables of the test's own.
using Tables = GuiTableWriter::LoadedTexts;

// The input method of a test, put back after it.
class InputMethod
{
public:
    explicit InputMethod(uint32_t method) : m_saved(RawInputTranslator::GetLastInputMethod())
    {
        RawInputTranslator::SetLastInputMethod(method);
    }
    ~InputMethod() { RawInputTranslator::SetLastInputMethod(m_saved); }

private:
    uint32_t m_saved;
};

// The world resource system read the bundle's UI data the way archives serve it, with the
// UI's texture callbacks, and every prefab file asked to be read at the start.
void ExpectWorldResourcesStarted()
{
    WSRM_System* resources = WSRM_System::GetInstance();
    EXPECT_TRUE(resources->IsLoaded());
    EXPECT_EQ(resources->GetPrepareMode(), 2);
    EXPECT_EQ(XWadSystem::GetInstance()->GetTextureSet(), 1);
    EXPECT_EQ(XWadSystem::GetInstance()->GetGameMark(), 0);
    EXPECT_TRUE(resources->AreFilesFromArchives());
    EXPECT_STREQ(resources->GetPathTable().GetRootPrefix().GetText(), "uidata:");
    EXPECT_NE(resources->GetThemeManager().FindByName("china"), nullptr);
    const WSRM_Manager* textures = resources->GetManager(WSRM_Kind::RM_TYPE_TEXTURE);
    EXPECT_EQ(textures->GetCreateCallback(), &LoadUiTexture);
    EXPECT_EQ(textures->GetReleaseCallback(), &ReleaseUiTexture);
    EXPECT_EQ(textures->GetExtraDataLoader(), &ReloadUiResource);
    EXPECT_NE(textures->GetTouchCallback(), nullptr);
    EXPECT_EQ(textures->GetLoadFileFirst(), 1);
    EXPECT_EQ(resources->GetManager(WSRM_Kind::RM_TYPE_PREFAB)->GetLoadFileFirst(), 1);
    EXPECT_NE(resources->GetResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, 1000)), nullptr) << "the editor's icons";
}

// The Metal device on the recording back end for one test, so that textures and samplers can
// be made without a window.
class RecordingMetal
{
public:
    RecordingMetal()
    {
        HMetalDevice::GetInstance()->Shutdown();
        host::MTLDeviceOptions options;
        options.backend = host::MTLBackendKind::Recording;
        m_view->setDrawableSize(host::CGSize{64, 64});
        started = HMetalDevice::GetInstance()->Initialise(m_view.get(), host::MTLCreateDevice(options)) == 0;
    }
    ~RecordingMetal() { HMetalDevice::GetInstance()->Shutdown(); }
    RecordingMetal(const RecordingMetal&) = delete;
    RecordingMetal& operator=(const RecordingMetal&) = delete;

    bool started = false;

private:
    std::shared_ptr<host::MTKView> m_view = std::make_shared<host::MTKView>();
};

WSRM_Texture* WorldTexture(uint16_t index)
{
    return static_cast<WSRM_Texture*>(WSRM_System::GetInstance()->GetResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, index)));
}

std::string Text(const char* id)
{
    const char* text = GetUiText(id);
    return text != nullptr ? text : "<null>";
}
} // namespace

// The UI application's steps and the world resources, in order, through the subsystems'
// operations; the first display selected and the game's display added for the damage and
// collision passes; the world system up on its data root; the game ready.
TEST(UiStartupTest, TheStepsRunInOrderAndTheGameIsReady)
{
    // The classes are registered before the UI starts, as in the program (the special
    // characters are read by the image loader made by class id).
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    Recorders recorders;
    recorders.files.infoLevel = 2;
    DiagnosticLog world;
    testing::internal::CaptureStdout();
    StartedGame game;
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(world.Texts().empty()) << "the bundle's world data reads without a word";
    EXPECT_TRUE(game.shell->IsReady());
    EXPECT_EQ(s_trace, ExpectedTrace());
    XDisplayManager* displays = XDisplayManager::GetInstance();
    EXPECT_EQ(displays->GetCurrent(), displays->FindByName(nullptr));
    const XDisplayBase* destruction = displays->FindByName(XGameDisplay::kName);
    ASSERT_NE(destruction, nullptr);
    SceneScript* script = game.app->GetRenderManager()->GetSceneScript();
    for (const char* name : {"DamagePass", "CollisionPass"})
    {
        ScenePass* pass = script->FindPass(name);
        ASSERT_NE(pass, nullptr) << name;
        EXPECT_EQ(pass->GetDisplayId(), static_cast<int32_t>(destruction->GetId())) << name;
        EXPECT_TRUE(pass->IsEnabled()) << name;
    }
    EXPECT_TRUE(WS_System::GetInstance()->IsInitialised());
    EXPECT_EQ(WS_System::GetInstance()->GetRoot(), "data:");
    EXPECT_TRUE(WS_System::GetInstance()->GetMouseSelectionUID().IsInitialised()) << "the nodes' render ids";
    ExpectWorldResourcesStarted();
    EXPECT_EQ(recorders.fonts.GetFonts().size(), CUIEditorApp::kFontCount + 1) << "and the special font";
    ASSERT_NE(recorders.fonts.GetSpecialFont(), nullptr);
    EXPECT_EQ(recorders.fonts.GetDefaultFont(), recorders.fonts.FindFont("Arial", 20));
    EXPECT_EQ(recorders.flow.GetFlowPath(), "uidata:system/ui_system_mobile.flw");
    const std::string info = std::string("INFO: [") + cIPB_GetBuildDate() + "] [" + cIPB_GetBuildTime() +
                             "] --> [UI System --> Loading Textures]\n";
    EXPECT_NE(printed.find(info), std::string::npos) << printed;
    // The weapon panel's five hooks are the game's.
    const cIP2_2DWeaponPanel::Hooks& hooks = cIP2_2DWeaponPanel::GetHooks();
    EXPECT_EQ(hooks.fill, &WeaponPanelPopulate);
    EXPECT_EQ(hooks.select, &WeaponPanelDescribe);
    EXPECT_EQ(hooks.confirm, &WeaponPanelAccept);
    EXPECT_EQ(hooks.opened, &WeaponPanelOpened);
    EXPECT_EQ(hooks.closed, &WeaponPanelClosed);
    // Buttons reach the platform's keyboard and menus the analytics through the game.
    EXPECT_NE(dynamic_cast<KeyboardLink*>(cIP2_KeyboardLink::Get()), nullptr);
    EXPECT_NE(cIP2_2DMenu::GetScreenReportHook(), nullptr);

    // Started once: a later begin run asks nothing again.
    s_trace.clear();
    game.app->BeginRun();
    EXPECT_TRUE(s_trace.empty());
}

// A failed step leaves the UI not ready: nothing ticks, and the next begin run tries again.
TEST(UiStartupTest, AFailureLeavesItNotReadyAndTheNextBeginRunSucceeds)
{
    Recorders recorders;
    recorders.flow.failures = 1;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.shell->IsReady());
    EXPECT_EQ(s_trace.back(), "flow uidata:system/ui_system_mobile.flw") << "the steps stop at the failure";
    EXPECT_TRUE(Logged("***Error   : Game       | the user interface could not be initialised"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.shell->TickIfUiReady(), 1);
    EXPECT_EQ(game.app->GetFrameCount(), 0u);

    s_trace.clear();
    game.app->BeginRun();
    EXPECT_TRUE(game.shell->IsReady());
    EXPECT_EQ(s_trace, ExpectedTrace(true));
    game.shell->TickIfUiReady();
    EXPECT_EQ(game.app->GetFrameCount(), 1u);
}

// Roots that do not register end the start-up at once, and leave no system folder for the
// flow either.
TEST(UiStartupTest, RootsThatDoNotRegisterEndTheStartUp)
{
    Recorders recorders;
    recorders.files.registers = false;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.shell->IsReady());
    EXPECT_EQ(s_trace, std::vector<std::string>{"roots root:/WorldSystemPathsIOS.txt uidata:"});
    XString path = "unchanged";
    EXPECT_EQ(GetUiSystemFlowPath(&path), E_FAIL);
    EXPECT_EQ(path, "unchanged");
}

TEST(UiStartupTest, TheFlowPathIsTheSystemFolderWithItsSeparatorsMadeForward)
{
    PathsRecorder files;
    files.system = "uidata:\\ui\\system";
    XString path;
    ASSERT_EQ(GetUiSystemFlowPath(&path), S_OK);
    EXPECT_EQ(path, "uidata:/ui/system/ui_system_mobile.flw");
    EXPECT_EQ(GetUiSystemFlowPath(nullptr), E_FAIL);
}

// A landscape test's theme list, put in the world resources a game before it had read, was
// emptied as the test ended while the resources stayed read: the next game's start trusted that
// read and found no theme of its bundle.
TEST(UiStartupTest, AGameAfterAThemeListOfATestsOwnFindsItsBundlesThemes)
{
    {
        StartedGame game;
        ASSERT_TRUE(game.Started());
        ASSERT_NE(WSRM_System::GetInstance()->GetThemeManager().FindByName("china"), nullptr);
    }
    {
        LandscapeKit::Themes themes({"elsewhere"}, false);
        ASSERT_EQ(WSRM_System::GetInstance()->GetThemeManager().FindByName("china"), nullptr);
    }
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.shell->IsReady());
    ExpectWorldResourcesStarted();
}

// The UI's wads open from number 0 until one is missing; once one opened, "uidata:" is the
// bundle's own folder of the UI data (not one below the working folder).
TEST(UiStartupTest, TheUiWadsOpenInTurnAndUidataIsTheBundlesFolder)
{
    // A game that has gone holds nothing of the wad system it opened its wads in (its storage
    // holds it as its archive system): the next game starts on a wad system of its own.
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
    ASSERT_EQ(XWadSystem::PeekInstance(), nullptr) << "a game before this one left its wad system held";
    ScratchFolder bundle;
    std::filesystem::copy(HUX_BUNDLE_SOURCE_DIR "/uidata", bundle.path + "/uidata",
                          std::filesystem::copy_options::recursive);
    for (int n = 0; n < 2; ++n)
    {
        XWadWriter writer;
        XWadWriterEntry entry;
        entry.name = "wad" + std::to_string(n) + ".txt";
        entry.data = "x";
        writer.AddGroup("system").entries.push_back(entry);
        const std::vector<uint8_t> bytes = writer.Build();
        bundle.Write("wads_iOS/uidata_" + std::to_string(n) + ".wad",
                     std::string(bytes.begin(), bytes.end()));
    }
    {
        StartedGame game("", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_TRUE(game.shell->IsReady());
        XWadSystem* wads = XWadSystem::GetInstance();
        EXPECT_EQ(wads->GetWadCount(), 2u);
        EXPECT_TRUE(wads->AreCallbacksInstalled());
        EXPECT_EQ(cIPB_PathSystem::GetInstance()->m_BasePath, "uidata:");
        XString resolved;
        ASSERT_EQ(game.app->GetMultiStorage()->ResolvePath("uidata:/system/x.txt", &resolved, nullptr), S_OK);
        EXPECT_EQ(std::string(resolved), bundle.path + "/uidata/system/x.txt");
        // The system folder as the roots give it names the same file.
        cIPB_String system;
        ASSERT_TRUE(cIPB_PathSystem::GetInstance()->GetPath("[SYSTEM]", "<SYSTEM>", &system));
        system.Append("x.txt");
        ASSERT_EQ(game.app->GetMultiStorage()->ResolvePath(system.GetString(), &resolved, nullptr), S_OK);
        EXPECT_EQ(std::string(resolved), bundle.path + "/uidata/system/x.txt");
        ExpectWorldResourcesStarted();
    }
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
}

// The UI's finish (its game shutting down) leaves no font in the font manager and no resource
// list read: the UI started again registers the game's fonts and reads its list as the first
// start did, not over what the first start left (a test drawing with the process's fonts after a
// game found the game's twenty there, the pop-up and touch tests made managers of their own).
TEST(UiStartupTest, AFinishedUiLeavesNoFontNorListAndAStartAgainMeetsWhatTheFirstMet)
{
    Recorders recorders;
    for (int run = 0; run < 2; ++run)
    {
        s_trace.clear();
        {
            StartedGame game;
            ASSERT_TRUE(game.Started()) << "run " << run;
            ASSERT_TRUE(game.shell->IsReady()) << "run " << run;
            EXPECT_EQ(s_trace, ExpectedTrace()) << "run " << run;
            EXPECT_EQ(recorders.fonts.GetFonts().size(), CUIEditorApp::kFontCount + 1) << "run " << run;
            EXPECT_NE(recorders.fonts.GetSpecialFont(), nullptr) << "run " << run;
            EXPECT_EQ(recorders.fonts.GetDefaultFont(), recorders.fonts.FindFont("Arial", 20)) << "run " << run;
            EXPECT_TRUE(recorders.resources.HasReadList()) << "run " << run;
            EXPECT_TRUE(recorders.resources.IsLoaded()) << "run " << run;
        }
        EXPECT_FALSE(recorders.fonts.IsInitialised()) << "run " << run;
        EXPECT_EQ(cIP2_KeyboardLink::Get(), nullptr) << "run " << run;
        EXPECT_EQ(cIP2_2DMenu::GetScreenReportHook(), nullptr) << "run " << run;
        EXPECT_TRUE(recorders.fonts.GetFonts().empty()) << "run " << run;
        EXPECT_EQ(recorders.fonts.GetDefaultFont(), nullptr) << "run " << run;
        EXPECT_EQ(recorders.fonts.GetSpecialFont(), nullptr) << "run " << run;
        EXPECT_EQ(recorders.fonts.FindFont("Arial", 20), nullptr) << "run " << run;
        EXPECT_FALSE(recorders.resources.HasReadList()) << "run " << run;
        EXPECT_FALSE(recorders.resources.IsLoaded()) << "run " << run;
        EXPECT_EQ(recorders.resources.GetManager(cRM_System::kType_Texture), nullptr) << "run " << run;
        EXPECT_EQ(cIPB_PathSystem::GetInstance()->FindRoot("[MENU]"), nullptr) << "run " << run;
    }
}

// The 2D system lives for the process, but each game's UI reads the callback database and the
// style guide of its own bundle: a game on a bundle with a record and a style of its own, then one
// on the shipped bundle, then the first again (the second start used to keep the first's files).
// The own record's index lies past every shipped scene's.
TEST(UiStartupTest, EachGameReadsTheCallbackDatabaseAndStyleGuideOfItsOwnBundle)
{
    ScratchFolder own;
    std::filesystem::copy(HUX_BUNDLE_SOURCE_DIR "/uidata", own.path + "/uidata",
                          std::filesystem::copy_options::recursive);
    own.Write("uidata/system/callbacks.jsn",
              R"({"SCENE": {"count": 1, "CB_[0]": {"m_ID:Index": 200, "m_GlobalID:Index": 141,)"
              R"( "m_GlobalID:Type": 11006, "m_Name": "UICallback_OwnBundle"}}})");
    own.Write("uidata/system/styleguide.txt",
              "[button]\n[style] \"OwnBundle\"\n[state] \"Normal\"\n[texture] \"FE_Button_01.png\"\n");
    struct Start
    {
        std::string bundle;
        bool own;
    };
    Recorders recorders;
    for (const Start& start : {Start{own.path, true}, Start{HUX_BUNDLE_SOURCE_DIR, false}, Start{own.path, true}})
    {
        StartedGame game("", start.bundle);
        ASSERT_TRUE(game.Started()) << start.bundle;
        ASSERT_TRUE(game.shell->IsReady()) << start.bundle;
        // The type numbers are those of the game's type system, made as its UI starts.
        const uint32_t sceneType = cIP2_CallbackRegistry::TypeOfKind(3) << 16;
        ASSERT_NE(sceneType, 0u);
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        const cIP2_CallbackRegistry& callbacks = ui->GetCallbackRegistry();
        const cIP2_StyleGuide& styles = ui->GetStyleGuide();
        EXPECT_EQ(callbacks.Find(sceneType | 200u) != nullptr, start.own) << start.bundle;
        EXPECT_EQ(callbacks.Find(sceneType | 17u) != nullptr, !start.own) << start.bundle;
        EXPECT_EQ(styles.FindStyle(cIP2_2DButton::kType, "OwnBundle") != nullptr, start.own) << start.bundle;
        EXPECT_EQ(styles.FindStyle(cIP2_2DButton::kType, "Normal") != nullptr, !start.own) << start.bundle;
    }
}

// A font file is known by the file its path names under the mounts of its game: a game on a
// bundle without the UI's font files reads none of them, and a later game on the shipped bundle
// reads every one (the first game's failed reads, under the same "uidata:" names, were kept
// as missing, and a later game's started its UI with none of its fonts).
TEST(UiStartupTest, FontFilesAGameOnAnotherBundleCouldNotReadAreReadFromTheNextGamesBundle)
{
    ScratchFolder bundle;
    std::filesystem::copy(HUX_BUNDLE_SOURCE_DIR "/uidata", bundle.path + "/uidata",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(bundle.path + "/uidata/ui_fonts");
    {
        Recorders recorders;
        StartedGame game("", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_EQ(recorders.fonts.FindFont("Arial", 20), nullptr) << "that bundle has no font files";
    }
    Recorders recorders;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.shell->IsReady());
    EXPECT_EQ(recorders.fonts.GetFonts().size(), CUIEditorApp::kFontCount + 1);
    EXPECT_NE(recorders.fonts.FindFont("Arial", 20), nullptr);
}

// The world resources outlive a game; the wad system a later game starts on may be one made since
// they were read, its texture set not yet chosen: that start marks it as the first start did.
TEST(UiStartupTest, AWadSystemMadeSinceTheWorldResourcesWereReadIsMarkedByTheNextStart)
{
    {
        StartedGame first;
        ASSERT_TRUE(first.Started());
        ASSERT_TRUE(first.shell->IsReady());
    }
    ASSERT_TRUE(WSRM_System::GetInstance()->IsLoaded());
    XWadSystem::GetInstance()->SetTextureSet(0); // as a wad system is made
    StartedGame next;
    ASSERT_TRUE(next.Started());
    EXPECT_TRUE(next.shell->IsReady());
    EXPECT_EQ(XWadSystem::GetInstance()->GetTextureSet(), 1);
}

// A world texture is decoded by the UI texture loader from its file on its first use, with the
// linear sampler, and its image is given back after its last use; one decode serves both users.
TEST(UiStartupTest, AWorldTextureIsDecodedOnItsFirstUseAndGivenBackAfterItsLast)
{
    // The image loaders are made by class id, registered before the UI starts as in the program.
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    Recorders recorders;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.shell->IsReady());
    RecordingMetal metal;
    ASSERT_TRUE(metal.started);
    HMetalDevice* device = HMetalDevice::GetInstance();

    WSRM_Texture* icon = WorldTexture(1000);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Acquire(), icon);
    void* image = icon->GetArchiveImage();
    ASSERT_NE(image, nullptr) << "placement.tga decodes into an image";
    auto* made = static_cast<HMetalTexture*>(icon->GetAPIHandle());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(icon->Acquire(), icon);
    EXPECT_EQ(icon->GetArchiveImage(), image) << "decoded once";
    EXPECT_EQ(icon->GetWidth(), 16u);
    EXPECT_EQ(icon->GetHeight(), 16u);
    EXPECT_EQ(made->GetSamplerState(), device->CreateSamplerState(SamplerKey{}));

    icon->Release();
    EXPECT_EQ(icon->GetAPIHandle(), made);
    icon->Release();
    EXPECT_EQ(icon->GetAPIHandle(), nullptr);
    EXPECT_EQ(icon->GetArchiveImage(), nullptr);
}

// A point-sampled texture gets the nearest sampler.
TEST(UiStartupTest, APointSampledWorldTextureSamplesTheNearestTexel)
{
    // The image loaders are made by class id, registered before the UI starts as in the program.
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    Recorders recorders;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    RecordingMetal metal;
    ASSERT_TRUE(metal.started);
    HMetalDevice* device = HMetalDevice::GetInstance();

    WSRM_Texture* soil = WorldTexture(1);
    ASSERT_NE(soil, nullptr);
    soil->SetPointSampled(true);
    ASSERT_EQ(soil->Acquire(), soil);
    auto* made = static_cast<HMetalTexture*>(soil->GetAPIHandle());
    ASSERT_NE(made, nullptr);
    SamplerKey nearest;
    nearest.minFilter = nearest.magFilter = 0;
    EXPECT_EQ(made->GetSamplerState(), device->CreateSamplerState(nearest));
    EXPECT_NE(made->GetSamplerState(), device->CreateSamplerState(SamplerKey{}));
    soil->Release();
    EXPECT_EQ(soil->GetAPIHandle(), nullptr);
}

// The extra data of a world texture are the collision rectangles beside its file; a file that
// does not open, or a resource that is no texture, gets nothing from the texture loader.
TEST(UiStartupTest, TheTextureCallbacksReadTheFilesBesideTheTextureAndRefuseTheRest)
{
    Recorders recorders;
    StartedGame game;
    ASSERT_TRUE(game.Started());
    WSRM_Texture* soil = WorldTexture(1);
    ASSERT_NE(soil, nullptr);
    EXPECT_EQ(soil->GetCollisionRectCount(), 0u);
    soil->EnsureExtraData();
    EXPECT_TRUE(soil->IsExtraDataLoaded());
    EXPECT_GT(soil->GetCollisionRectCount(), 0u);

    WSRM_System* resources = WSRM_System::GetInstance();
    WSRM_Resource* missing = resources->CreateResource(XID(WSRM_Kind::RM_TYPE_TEXTURE, 0));
    ASSERT_NE(missing, nullptr);
    missing->SetFileName("uidata:textures/editor/missing.tga");
    EXPECT_EQ(LoadUiTexture(missing), nullptr);
    static_cast<WSRM_Texture*>(missing)->EnsureExtraData();
    EXPECT_EQ(static_cast<WSRM_Texture*>(missing)->GetCollisionRectCount(), 0u);

    WSRM_Resource* land = resources->CreateResource(XID(WSRM_Kind::RM_TYPE_PREFAB_LAND, 0));
    ASSERT_NE(land, nullptr);
    land->SetFileName(soil->GetFileName());
    EXPECT_EQ(LoadUiTexture(land), nullptr);
    EXPECT_EQ(LoadUiTexture(nullptr), nullptr);
    ReleaseUiTexture(land);
    ReleaseUiTexture(nullptr);
    ReloadUiResource(nullptr);
}

// The text the player's input method shows: on touch the "_TOUCH" text, else the "_MOBILE"
// one; on a pad the "_MOBILE" one; else, or when the variant is missing, the id's own; an id
// the tables lack is shown as it is.
TEST(UiStartupTest, GetUiTextShowsTheVariantOfTheInputMethod)
{
    Tables tables(GuiTableWriter::Texts{{"FIRE", "Fire"}, {"FIRE_TOUCH", "Tap to fire"},    {"FIRE_MOBILE", "Press to fire"},
                   {"JUMP", "Jump"}, {"JUMP_MOBILE", "Press to jump"}, {"AIM", "Aim"}});
    struct Case
    {
        uint32_t method;
        const char* id;
        const char* shown;
    };
    const Case cases[] = {
        {RawInputTranslator::kInputMethod_TouchControls, "FIRE", "Tap to fire"},
        {RawInputTranslator::kInputMethod_TouchControls, "JUMP", "Press to jump"},
        {RawInputTranslator::kInputMethod_TouchControls, "AIM", "Aim"},
        {RawInputTranslator::kInputMethod_VirtualPad, "FIRE", "Press to fire"},
        {RawInputTranslator::kInputMethod_VirtualPad, "AIM", "Aim"},
        {0, "FIRE", "Fire"},
        {RawInputTranslator::kInputMethod_TouchControls, "UNKNOWN_ID", "UNKNOWN_ID"},
    };
    for (const Case& c : cases)
    {
        InputMethod method(c.method);
        EXPECT_EQ(Text(c.id), c.shown) << c.method << " " << c.id;
    }
    EXPECT_EQ(GetUiText(nullptr), nullptr);
    EXPECT_EQ(GetUiText(""), nullptr);
}

TEST(UiStartupTest, ALongTextIsCutTo3071Characters)
{
    Tables tables(GuiTableWriter::Texts{{"LONG", std::string(5000, 'a')}, {"EXACT", std::string(3071, 'b')}});
    InputMethod method(0);
    const char* text = GetUiText("LONG");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), std::string(3071, 'a'));
    EXPECT_EQ(std::string(GetUiText("EXACT")), std::string(3071, 'b'));
    EXPECT_EQ(GetUiText("EXACT"), text) << "one buffer for every call";
}

TEST(UiStartupTest, TheBusySwitchAnswersItsPreviousState)
{
    EngineIdleHooks* hooks = GetEngineIdleHooks();
    hooks->busy = 0;
    EXPECT_FALSE(SetUiBusy(true));
    EXPECT_EQ(hooks->busy.load(), 1);
    EXPECT_TRUE(SetUiBusy(true));
    EXPECT_TRUE(SetUiBusy(false));
    EXPECT_EQ(hooks->busy.load(), 0);
}
