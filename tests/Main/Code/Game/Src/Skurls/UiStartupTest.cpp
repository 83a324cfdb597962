/*
 * Starts the game with recorders in place of the UI's subsystems and checks the order of the
 * start-up's calls, what a failed step leaves behind, where the UI data is found, and how UI text
 * and the busy switch answer. Each recorder adds lines to one shared trace; some calls then go on
 * to the real class, others are only noted and, where a result is due, answered with success. No
 * recorder is handed over: constructing one is enough for it to be used. They must therefore exist
 * before StartedGame, whose construction runs the start-up.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameTestKit.h"
#include "Skurls/CUIEditorApp.h"
#include "Skurls/GameApp.h"
#include "Skurls/GameShell.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/EngineIdleHooks.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Render/XGameDisplay.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/WS_System.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayBase.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/scenescript/ScenePass.h"
#include "XWad/XWadSystem.h"
#include "XWad/XWadWriter.h"
#include "ui/FM_FontManager.h"
#include "ui/cIP2_2DSystem.h"
#include "ui/cIP2_RFlowSystem.h"
#include "ui/cIPB_FileSystem.h"
#include "ui/cRM_Manager.h"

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

// Can force either outcome of a path lookup: a non-empty system answers every name with that
// folder, and registers set to false makes the registration fail.
class FilesRecorder final : public cIPB_FileSystem
{
public:
    bool RegisterRoots(const char* file, const char* root) override
    {
        Note(std::string("roots ") + file + " " + root);
        // With registers false the real file system is never asked, so it learns of no roots and a
        // later GetPath has nothing to find.
        return registers && cIPB_FileSystem::RegisterRoots(file, root);
    }
    bool GetPath(const char* name, XString* out) override
    {
        Note(std::string("path ") + name);
        if (!system.empty())
        {
            *out = system.c_str();
            return true;
        }
        return cIPB_FileSystem::GetPath(name, out);
    }
    std::string system; // stands for the registered "[SYSTEM]" folder when set
    bool registers = true;
};

class ResourcesRecorder final : public cRM_Manager
{
public:
    void SetUp(cIPB_FileSystem* files) override
    {
        Note("resources on the file system");
        cRM_Manager::SetUp(files);
    }
    void RegisterCallbacks(uint32_t type) override { Note("resource callbacks " + std::to_string(type)); }
    // Succeeds without opening the path, so the start-up goes on although the tests supply no
    // resource list.
    bool LoadResourceList(const char* path) override
    {
        Note(std::string("resource list ") + path);
        return true;
    }
    bool LoadAssetGroup(uint32_t group) override
    {
        Note("asset group " + std::to_string(group));
        return true;
    }
    void InstallAssetHooks() override { Note("asset hooks"); }
};

class FontsRecorder final : public FM_FontManager
{
public:
    bool Initialise(uint32_t size) override
    {
        Note("fonts " + std::to_string(size));
        return FM_FontManager::Initialise(size);
    }
    // Passed on to the real manager, so that a test can count the fonts it holds afterwards.
    bool AddFont(const char* name, uint32_t size, uint32_t id) override
    {
        Note(std::string("font ") + name + " " + std::to_string(size) + " " + std::to_string(id));
        return FM_FontManager::AddFont(name, size, id);
    }
    void SetDefaultFont(uint32_t id) override { Note("default font " + std::to_string(id)); }
};

class UiRecorder final : public cIP2_2DSystem
{
public:
    bool Initialise(const cIP2_Callbacks& callbacks) override
    {
        // A word is added only when the callback is exactly the expected function, so a missing or
        // different one shows up as a trace line other than "ui callbacks text busy".
        Note(std::string("ui callbacks") + (callbacks.lookUpText == &GetUiText ? " text" : "") +
             (callbacks.setBusy == &SetUiBusy ? " busy" : ""));
        return cIP2_2DSystem::Initialise(callbacks);
    }
    bool SetUiPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer) override
    {
        for (const XString& pass : passes)
            Note(std::string("ui pass ") + static_cast<const char*>(pass));
        // Compares the pointer with the render manager's instance, so a null or a different
        // renderer gives the other line and fails the trace comparison.
        Note(renderer == XMetalRenderManager::GetInstance() ? "ui passes to the render manager"
                                                            : "no renderer");
        return cIP2_2DSystem::SetUiPasses(passes, renderer);
    }
    void BindOutput(const char* layers) override { Note(std::string("ui output ") + layers); }
};

class FlowRecorder final : public cIP2_RFlowSystem
{
public:
    bool Load(const char* path) override
    {
        Note(std::string("flow ") + path);
        // Each forced failure is used up by one call: with failures at 1 the first load fails and
        // the second reaches the real system.
        if (failures > 0)
        {
            --failures;
            return false;
        }
        return cIP2_RFlowSystem::Load(path);
    }
    int failures = 0;
};

// The callback setters pass their values on, so a test can read them back with GetLoadCallback and
// GetReloadCallback. SetAlwaysLoaded and LoadType are only noted, and no world resource is loaded
// through them.
class WorldResourcesRecorder final : public WSRM_Manager
{
public:
    bool Start(const char* root) override
    {
        Note(std::string("world resources ") + root);
        return WSRM_Manager::Start(root);
    }
    void SetTextureCallbacks(uint32_t type, LoadCallback load, ReleaseCallback release) override
    {
        Note("texture callbacks " + std::to_string(type));
        WSRM_Manager::SetTextureCallbacks(type, load, release);
    }
    void SetReloadCallback(uint32_t type, ReloadCallback reload) override
    {
        Note("reload callback " + std::to_string(type));
        WSRM_Manager::SetReloadCallback(type, reload);
    }
    void SetAlwaysLoaded(uint32_t type) override { Note("always loaded " + std::to_string(type)); }
    bool LoadType(uint32_t type) override
    {
        Note("load type " + std::to_string(type));
        return true;
    }
};

// The UI's subsystems stood in for by recorders, for one test.
struct Recorders
{
    // The members are constructed before this body runs, so the clear drops the lines of earlier
    // tests and anything noted during construction.
    Recorders() { s_trace.clear(); }
    FilesRecorder files;
    ResourcesRecorder resources;
    FontsRecorder fonts;
    UiRecorder ui;
    FlowRecorder flow;
    WorldResourcesRecorder world;
};

// The whole trace of a start-up in which every step succeeds. A run that is tried again after a
// failure must give the same list, since it begins at the first step.
std::vector<std::string> ExpectedTrace()
{
    std::vector<std::string> trace = {
        "roots root:/WorldSystemPathsIOS.txt uidata:",
        "resources on the file system",
        "resource callbacks 0",
        "fonts 2048",
    };
    // Built from the application's own table, so a change to the fonts needs no change here, while
    // their order is still checked.
    for (const CUIEditorApp::FontEntry& font : CUIEditorApp::kFonts)
        trace.push_back(std::string("font ") + font.name + " " + std::to_string(font.pixelSize) + " " +
                        std::to_string(font.id));
    trace.push_back("default font 1000");
    // The system folder is looked up twice in one start-up: here for the resource list and again
    // further down for the flow file.
    trace.push_back("path [SYSTEM]");
    trace.push_back("resource list uidata:/system/ui_reslist_mobile.txt");
    trace.push_back("ui callbacks text busy");
    // Gives 14 lines, each pass directly followed by its overlay: 1, 1_OVERLAY, 2, 2_OVERLAY and
    // so on up to 7_OVERLAY.
    for (int n = 1; n <= 7; ++n)
    {
        trace.push_back("ui pass UIPass:PPL_NEWGUI_" + std::to_string(n));
        trace.push_back("ui pass UIPass:PPL_NEWGUI_" + std::to_string(n) + "_OVERLAY");
    }
    trace.push_back("ui passes to the render manager");
    trace.push_back("ui output PostProcessA:PPL_GUI_1,FWDP_Transparent:PPL_GUIGAMEBG");
    trace.push_back("path [SYSTEM]");
    trace.push_back("flow uidata:/system/ui_system_mobile.flw");
    trace.push_back("asset group 0");
    trace.push_back("asset group 1");
    trace.push_back("asset group 2");
    trace.push_back("asset hooks");
    trace.push_back("world resources uidata:/");
    trace.push_back("texture callbacks 0");
    trace.push_back("reload callback 0");
    // The output is bound a second time with other layers, and this must come after the world
    // resources have their callbacks.
    trace.push_back("ui output FWDP_Transparent:PPL_GUIGAMEBG,FWDP_Transparent:PPL_GUIGAMEFG");
    trace.push_back("always loaded 1");
    trace.push_back("load type 1");
    return trace;
}

// Language tables of the test's own.
class Tables final : public Gui::LanguageTables
{
public:
    // Installs itself for as long as it lives. The destructor sets the tables to null and does not
    // bring back earlier ones, so two of these must not overlap.
    Tables() { Gui::SetLanguageTables(this); }
    ~Tables() override { Gui::SetLanguageTables(nullptr); }
    // A missing key answers false and leaves out as it was.
    bool Find(const char* key, XString* out) const override
    {
        auto found = texts.find(key);
        if (found == texts.end())
            return false;
        *out = found->second.c_str();
        return true;
    }
    std::map<std::string, std::string> texts;
};

// The input method of a test, put back after it.
class InputMethod
{
public:
    // The old method is read in the initialiser list, before the body overwrites it; the other way
    // round the destructor would put back the test's own value.
    explicit InputMethod(uint32_t method) : m_saved(RawInputTranslator::GetLastInputMethod())
    {
        RawInputTranslator::SetLastInputMethod(method);
    }
    ~InputMethod() { RawInputTranslator::SetLastInputMethod(m_saved); }

private:
    uint32_t m_saved;
};

std::string Text(const char* id)
{
    // A std::string must not be built from a null pointer, so null becomes a visible marker that a
    // failed comparison can print.
    const char* text = GetUiText(id);
    return text != nullptr ? text : "<null>";
}
} // namespace

// The UI application's steps and the world resources, in order, through the subsystems'
// operations; the first display selected and the game's display added for the damage and
// collision passes; the world system up on its data root; the game ready.
TEST(UiStartupTest, TheStepsRunInOrderAndTheGameIsReady)
{
    // Declared before the game so that the recorders are in place when it starts and, as locals go
    // in reverse order, are still there while it shuts down.
    Recorders recorders;
    StartedGame game;
    ASSERT_TRUE(game.Started());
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
        // The pass keeps its display id as a signed number, hence the cast.
        EXPECT_EQ(pass->GetDisplayId(), static_cast<int32_t>(destruction->GetId())) << name;
        EXPECT_TRUE(pass->IsEnabled()) << name;
    }
    EXPECT_TRUE(WS_System::GetInstance()->IsInitialised());
    EXPECT_NE(recorders.world.GetLoadCallback(WSRM_Manager::kType_Texture), nullptr);
    EXPECT_NE(recorders.world.GetReloadCallback(WSRM_Manager::kType_Texture), nullptr);
    EXPECT_EQ(XWadSystem::GetInstance()->GetGameMark(), 1);
    EXPECT_EQ(recorders.fonts.GetFonts().size(), CUIEditorApp::kFontCount);
    EXPECT_EQ(recorders.flow.GetFlowPath(), "uidata:/system/ui_system_mobile.flw");
    EXPECT_TRUE(Logged("UI System --> Loading Textures"));

    // Started once: a later begin run asks nothing again.
    s_trace.clear();
    // The start-up has already succeeded inside StartedGame, so this is the second begin run and
    // must leave the trace empty.
    game.app->BeginRun();
    EXPECT_TRUE(s_trace.empty());
}

// A failed step leaves the UI not ready: nothing ticks, and the next begin run tries again.
TEST(UiStartupTest, AFailureLeavesItNotReadyAndTheNextBeginRunSucceeds)
{
    Recorders recorders;
    // Has to be set before the game is constructed, since the first flow load happens in there.
    recorders.flow.failures = 1;
    StartedGame game;
    // The game counts as started even when its UI does not come up; only IsReady tells the two
    // apart.
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.shell->IsReady());
    EXPECT_EQ(s_trace.back(), "flow uidata:/system/ui_system_mobile.flw") << "the steps stop at the failure";
    EXPECT_TRUE(Logged("***Error   : Game       | the user interface could not be initialised"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game.shell->TickIfUiReady(), 1);
    // The ticks above answer 1 although no frame ran, so it is the frame count that proves they
    // were held back.
    EXPECT_EQ(game.app->GetFrameCount(), 0u);

    // Without the clear, the lines of the failed run would stand in front of those of the second
    // one.
    s_trace.clear();
    game.app->BeginRun();
    EXPECT_TRUE(game.shell->IsReady());
    // The one forced failure is used up, and the new run repeats the steps that had already
    // succeeded, so the full trace is expected and not just the part from the flow on.
    EXPECT_EQ(s_trace, ExpectedTrace());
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
    // A marker value: if the failing call wrote to its output, the text would no longer match.
    XString path = "unchanged";
    EXPECT_EQ(GetUiSystemFlowPath(&path), E_FAIL);
    EXPECT_EQ(path, "unchanged");
}

TEST(UiStartupTest, TheFlowPathIsTheSystemFolderWithItsSeparatorsMadeForward)
{
    FilesRecorder files;
    files.system = "uidata:\\ui\\system";
    XString path;
    ASSERT_EQ(GetUiSystemFlowPath(&path), S_OK);
    EXPECT_EQ(path, "uidata:/ui/system/ui_system_mobile.flw");
    EXPECT_EQ(GetUiSystemFlowPath(nullptr), E_FAIL);
}

// The UI's wads open from number 0 until one is missing; once one opened, "uidata:" is the
// bundle's own folder of the UI data (not one below the working folder).
TEST(UiStartupTest, TheUiWadsOpenInTurnAndUidataIsTheBundlesFolder)
{
    // The wad system is a singleton that an earlier test may have left with wads open, which would
    // upset the count of 2 below.
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
    ASSERT_EQ(XWadSystem::PeekInstance(), nullptr) << "a wad system of its own, no wads open";
    ScratchFolder bundle;
    // Writes numbers 0 and 1 only. The missing uidata_2.wad is what ends the opening, so exactly
    // two wads are expected.
    for (int n = 0; n < 2; ++n)
    {
        XWadWriter writer;
        XWadWriterEntry entry;
        entry.name = "wad" + std::to_string(n) + ".txt";
        entry.data = "x";
        writer.AddGroup("system").entries.push_back(entry);
        const std::vector<uint8_t> bytes = writer.Build();
        // Built from a range and not from a C string, because the archive is binary and a zero
        // byte would cut it short.
        bundle.Write("wads_iOS/uidata_" + std::to_string(n) + ".wad",
                     std::string(bytes.begin(), bytes.end()));
    }
    {
        // The inner scope ends the game before the wad system is released below.
        StartedGame game("", bundle.path);
        ASSERT_TRUE(game.Started());
        EXPECT_TRUE(game.shell->IsReady());
        XWadSystem* wads = XWadSystem::GetInstance();
        EXPECT_EQ(wads->GetWadCount(), 2u);
        EXPECT_TRUE(wads->AreCallbacksInstalled());
        EXPECT_EQ(cIPB_FileSystem::GetInstance()->GetDataRoot(), "uidata:");
        XString resolved;
        // No x.txt was written to the bundle: the call only turns the name into a path and
        // succeeds without the file.
        ASSERT_EQ(game.app->GetMultiStorage()->ResolvePath("uidata:/system/x.txt", &resolved, nullptr), S_OK);
        EXPECT_EQ(std::string(resolved), bundle.path + "/uidata/system/x.txt");
    }
    // Keeps the two wads of this test from staying open for the tests that follow.
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XWadSystem);
}

// The text the player's input method shows: on touch the "_TOUCH" text, else the "_MOBILE"
// one; on a pad the "_MOBILE" one; else, or when the variant is missing, the id's own; an id
// the tables lack is shown as it is.
TEST(UiStartupTest, GetUiTextShowsTheVariantOfTheInputMethod)
{
    Tables tables;
    // Each id falls back a step further: FIRE has both variants, JUMP lacks the touch one and AIM
    // has neither. On touch, JUMP first misses JUMP_TOUCH and then finds JUMP_MOBILE.
    tables.texts = {{"FIRE", "Fire"}, {"FIRE_TOUCH", "Tap to fire"},    {"FIRE_MOBILE", "Press to fire"},
                    {"JUMP", "Jump"}, {"JUMP_MOBILE", "Press to jump"}, {"AIM", "Aim"}};
    struct Case
    {
        uint32_t method;
        const char* id;
        const char* shown;
    };
    const Case cases[] = {
        {RawInputTranslator::kInputMethod_Touch, "FIRE", "Tap to fire"},
        {RawInputTranslator::kInputMethod_Touch, "JUMP", "Press to jump"},
        {RawInputTranslator::kInputMethod_Touch, "AIM", "Aim"},
        {RawInputTranslator::kInputMethod_Pad, "FIRE", "Press to fire"},
        {RawInputTranslator::kInputMethod_Pad, "AIM", "Aim"},
        {0, "FIRE", "Fire"},
        {RawInputTranslator::kInputMethod_Touch, "UNKNOWN_ID", "UNKNOWN_ID"},
    };
    for (const Case& c : cases)
    {
        // Lives for one pass of the loop, so each case starts from the method that was set before
        // the test.
        InputMethod method(c.method);
        EXPECT_EQ(Text(c.id), c.shown) << c.method << " " << c.id;
    }
    // Null and the empty id answer null, unlike an unknown id, which comes back as its own text.
    EXPECT_EQ(GetUiText(nullptr), nullptr);
    EXPECT_EQ(GetUiText(""), nullptr);
}

TEST(UiStartupTest, ALongTextIsCutTo3071Characters)
{
    Tables tables;
    // One text well over the limit and one exactly at it, to show that 3071 characters still fit
    // whole.
    tables.texts = {{"LONG", std::string(5000, 'a')}, {"EXACT", std::string(3071, 'b')}};
    InputMethod method(0);
    const char* text = GetUiText("LONG");
    ASSERT_NE(text, nullptr);
    // This comparison has to come before the next GetUiText call, which overwrites the characters
    // that text points to.
    EXPECT_EQ(std::string(text), std::string(3071, 'a'));
    EXPECT_EQ(std::string(GetUiText("EXACT")), std::string(3071, 'b'));
    // The same address comes back, so text now reads as the b's. A caller that needs a text for
    // longer must copy it before asking for another.
    EXPECT_EQ(GetUiText("EXACT"), text) << "one buffer for every call";
}

TEST(UiStartupTest, TheBusySwitchAnswersItsPreviousState)
{
    EngineIdleHooks* hooks = GetEngineIdleHooks();
    // The hooks are shared by the whole program, so the test sets a known state and does not rely
    // on what ran before.
    hooks->busy = 0;
    EXPECT_FALSE(SetUiBusy(true));
    EXPECT_EQ(hooks->busy.load(), 1);
    // It is a switch and not a counter: after two calls with true, the single call with false
    // below brings busy back to 0.
    EXPECT_TRUE(SetUiBusy(true));
    EXPECT_TRUE(SetUiBusy(false));
    EXPECT_EQ(hooks->busy.load(), 0);
}
