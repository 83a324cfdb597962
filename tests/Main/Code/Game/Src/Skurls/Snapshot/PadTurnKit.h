// PadTurnKit: the whole turn's round as the determinism tests play it through the program's
// frame: the creature world with the weapon table, gadgets, payloads, explosions and the HUD,
// the shooter and its target placed at a turn's start (TurnWorld); the round's routing nodes;
// and the host's pad beside it, its controllers, the engine's input service, the raw input
// translator and the local users as the boot starts them (PadTurnWorld).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "../Creature/InputKit.h"
#include "../Input/LogicalGuiInputTickHold.h"
#include "../Creature/SkurlTestKit.h"
#include "../Gadgets/GadgetFixture.h"
#include "../Match/Harness/PoolRun.h"
#include "WholeTurnKit.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Equip/LegacyWeaponData.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gui/WeaponPanelCallbacks.h"
#include "Skurls/Gui/WeaponPanelLink.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/GameControllerPlatform.h"
#include "Skurls/Input/GameControllerPoller.h"
#include "Skurls/Input/InputDevices.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/SkurlHUDMobileControls.h"
#include "Skurls/Input/SkurlHUDMobileTouchControl.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/Trackable.h"
#include "Skurls/Input/InputActions.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "HUX/src/XBase/FakeStorage.h"
#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/InputService.h"
#include "HuxScript/Datum.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/StreamWriter.h"
#include "XBase/XEngineSettings.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XMultiStorage.h"
#include "XTask/TaskManager.h"
#include "host/GCController.h"
#include "host/UIDevice.h"
#include "ios/GamePadControllerManagerImpl.h"
#include "ios/XDefaultIOSStorage.h"

namespace PadTurnKit
{
// The shipped panel placements, read through a "scripts" mount of the bundle held for the read
// alone; the storage the world had is given back. Without the mount the read finds no file and
// keeps whatever placements an earlier load in the process left.
inline void LoadShippedPanelPlacements()
{
    const HuxPtr<IXStorage> previous(GetDefaultStorage());
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    HuxPtr<IXStorage> platform(GetDefaultStorage());
    HuxPtr<XMultiStorage> vfs = XMultiStorage::Create();
    vfs->AddStorage(platform);
    vfs->SetPrimaryStorage(platform);
    EXPECT_EQ(vfs->SetMount("scripts", HUX_BUNDLE_SOURCE_DIR "/CommonData/", nullptr), S_OK);
    SetDefaultStorage(vfs);
    LoadMobileEquipInfo("scripts:/Scripts/Equip/MobileEquipInfo.txt");
    SetDefaultStorage(previous);
}

using namespace SkurlTestKit;
using namespace WholeTurnKit;

// What the scripted turn did, read frame by frame.
struct Story
{
    float mostX = -1e9f;
    bool jumped = false;
    bool fell = false;
    bool landedAfterFall = false;
    int32_t shooterHealth = -1;
    int32_t targetDamage = 0;
    int bullets = 0;
};

// The weapon panel as the turn used it: what the game's link was asked and what it listed.
struct PanelStory
{
    std::vector<std::string> calls; // "lock <set> <shared>", "replay <value>", "request <equip>"
    bool lockedWhileOpen = false;
    bool lockedAfter = true;
    std::vector<uint32_t> listed; // the equipment of each cell, in grid order
    bool gunSelected = false;
    int32_t accepted = 0;
    bool focused = false;         // the opened panel held the focus the pad's input goes to
    std::vector<uint32_t> walked; // the equipment selected after each of the pad's moves
};

// The 2D UI's pad keys the panel hears, bound as the boot binds them: its UI action and the
// input action of the game's table.
struct PanelKey
{
    int32_t uiAction;
    const char* inputAction;
};
constexpr PanelKey kPanelKeys[] = {{1, "NavigateLeft"}, {2, "NavigateRight"}, {3, "NavigateUp"},
                                   {4, "NavigateDown"}, {5, "NewUI_ButtonAccept"}};

// The keys' input actions, with the game table's flags, after the turn's own (a world built
// afresh for a load registers them alike).
inline void RegisterPanelKeyActions()
{
    for (const PanelKey& key : kPanelKeys)
        for (uint32_t i = 0; i < kGameInputActionCount; ++i)
        {
            const GameInputAction& action = GetGameInputActions()[i];
            if (std::strcmp(action.name, key.inputAction) == 0 && FindInputAction(action.name) < 0)
                UserMan::RegisterAction(action.name, action.recordable, action.countsAsAny);
        }
}

// The platform's storage as the default while held (the UI's files are read from a folder of the
// disk), the world's given back after.
struct PlatformStorageHeld
{
    PlatformStorageHeld() : previous(GetDefaultStorage())
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        platform = GetDefaultStorage();
    }
    ~PlatformStorageHeld() { SetDefaultStorage(previous); }
    HuxPtr<IXStorage> previous;
    HuxPtr<IXStorage> platform;
};

// A scene file shown by the flow as the program shows one: a started 2D system and a flow of
// one scene read from the folder, the scene navigated to and stepped once; the 2D UI's pad
// keys bound to the input actions as the boot binds them.
class PanelFlow
{
public:
    explicit PanelFlow(const char* sceneFile)
    {
        using namespace FlowTest;
        kit.folder.Write("menus/hud.json", std::string("{\"scene\": ") + sceneFile + "}");
        EXPECT_TRUE(kit.Start({Item(Id(kScene, 1), SceneKeys("hud.json", "\"m_Name\": \"HUD\""))}));
        m_scene = dynamic_cast<cIP2_RFlowScene*>(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0));
        kit.Frame();
        for (const PanelKey& key : kPanelKeys)
            kit.ui.GetInputSystem().BindAction(key.uiAction, FindInputAction(key.inputAction), true);
    }
    ~PanelFlow() { cIP2_InputSystem::ClearRepeatState(); }
    PanelFlow(const PanelFlow&) = delete;
    PanelFlow& operator=(const PanelFlow&) = delete;

    // What the UI said while the scene was asked for, for a failure's message.
    std::string Said() const
    {
        std::string text = m_scene == nullptr ? "no flow scene; " : (m_scene->GetScene() == nullptr ? "no scene; " : "");
        for (const std::string& line : kit.log.Lines())
            text += line + "\n";
        return text;
    }
    // The scene's weapon panel (its record 2); null when the scene was not shown.
    cIP2_2DWeaponPanel* Panel() const
    {
        cIP2_2DScene* scene = m_scene != nullptr ? m_scene->GetScene() : nullptr;
        return scene != nullptr ? dynamic_cast<cIP2_2DWeaponPanel*>(scene->GetItemByIndex(2)) : nullptr;
    }
    // The action pressed for one frame and let go, as the user manager hands the Gui user 0's
    // value of each frame to the 2D UI.
    void Tap(const char* inputAction)
    {
        const int32_t action = FindInputAction(inputAction);
        EXPECT_GE(action, 0) << inputAction << " is an input action of the game";
        for (float value : {1.0f, 0.0f, 0.0f})
            kit.ui.GetInputSystem().OnControlValue(0, action, value);
    }

private:
    PlatformStorageHeld storage;
    FlowTest::Kit kit;
    cIP2_RFlowScene* m_scene = nullptr;
};

// The game's own link, with what the panel asked of it noted on the way.
struct NotingLink : WeaponPanelLink
{
    void SetInputLock(uint32_t reason, bool set, bool shared) override
    {
        story->calls.push_back("lock " + std::to_string(reason) + " " + std::to_string(set) + " " +
                               std::to_string(shared));
        WeaponPanelLink::SetInputLock(reason, set, shared);
    }
    void MarkReplay(uint32_t value) override
    {
        story->calls.push_back("replay " + std::to_string(value));
        WeaponPanelLink::MarkReplay(value);
    }
    void RequestItem(uint32_t equip) override
    {
        story->calls.push_back("request " + std::to_string(equip));
        WeaponPanelLink::RequestItem(equip);
    }
    PanelStory* story = nullptr;
};


inline const std::vector<Input>& Script()
{
    static const std::vector<Input> script = {
        {10, kPress, kNode_Skurl, "SkurlRight"},
        {30, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {31, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {230, kRelease, kNode_Skurl, "SkurlRight"},
        {240, kSelectGun, 0, nullptr},
        // The player's fire goes to the creature's node and the gadget's, as the GUI hands it on.
        {320, kPress, kNode_Skurl, "SkurlFireWeapon"},
        {320, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {321, kRelease, kNode_Skurl, "SkurlFireWeapon"},
        {321, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

// The gun chosen first, then a jump on the floor with fire pressed and let go while in the air,
// then a walk to the right once landed.
inline const std::vector<Input>& FireMidJumpScript()
{
    static const std::vector<Input> script = {
        {5, kSelectGun, 0, nullptr},
        {30, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {31, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {60, kPress, kNode_Skurl, "SkurlFireWeapon"},
        {60, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {61, kRelease, kNode_Skurl, "SkurlFireWeapon"},
        {61, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {150, kPress, kNode_Skurl, "SkurlRight"},
    };
    return script;
}

// The round of the turn: the creature world, the weapon table, the gadget manager, the
// payloads, the landscape manager and the explosions; the shooter (team 0) and its target
// (team 1) placed; the turn statistics as a turn's start leaves them.
struct TurnWorld
{
    // Extra game variables go before the world's own (the first of a name is read).
    explicit TurnWorld(bool threaded, const char* extra = "") : w((FreshRegistries(), threaded), extra)
    {
        DrawLand();
        RegisterActions();
        RegisterPanelKeyActions();
        Harness& h = w.world.round.harness;
        h.MakeLandscape();
        h.teamLogic.Initialise();
        legacy = h.Attach<LegacyWeaponData>(CLSID_LegacyWeaponData);
        // Before the payloads and gadgets, as the round orders its managers.
        explosions = AttachExplosions(h);
        payloads = h.Attach<PayloadMan>(CLSID_PayloadMan);
        // The definitions are in before the gadget manager loads its aim helpers from them.
        // A load held for the world, as the boot holds one: the gadget manager's own load is then
        // nested and leaves the definition put in here.
        LoadEquipDefinitions();
        gun = GetEquipIndex("Shotgun");
        SetEquipDefinition(gun, SharedGun());
        gadgets = h.Attach<GadgetMan>(CLSID_GadgetMan);
        // The panel's choice needs the round's crafting manager and weapon keys.
        crafting = h.Attach<CraftingMan>(CLSID_CraftingMan);
        keys = h.Attach<LegacyWeapons>(CLSID_LegacyWeapons);
        memory = h.Attach<UISettings>(CLSID_UISettings);
        // The HUD itself, not the harness's stand-in, before the creatures, as the round orders
        // its managers: the creatures' damage numbers are its children.
        hud = HuxPtr<SkurlHUDMan>(static_cast<SkurlHUDMan*>(static_cast<IXSerializable*>(SkurlHUDMan::Create())));
        h.root->AddChild(hud.Get());
        h.teamLogic.SetAmmo(0, gun, 3);
        // Two more for the panel to order: a row-1 tool before the gun in the team's table, a
        // row-0 weapon after it.
        h.teamLogic.SetAmmo(0, GetEquipIndex("Girder"), 2);
        h.teamLogic.SetAmmo(0, GetEquipIndex("Uzi"), 1);
        LoadShippedPanelPlacements();
        EXPECT_NE(GetEquipPanelSortKey(gun), kEquipPanelUnplaced) << "the shipped placements are read";
        shooter = w.Creature(0, {kStartX, float(kFloorTop)});
        target = w.Creature(4, {kTargetX, float(kLowerTop)});
        // The creature manager gives each its health from the match description.
        shooter->SetHealth(100);
        target->SetHealth(100);
        BaseTurnStats& turn = *w.world.round.turn;
        turn.SetCurrentTeam(0);
        turn.SetCurrentSkurl(0);
        turn.SetCurrentSkurlIndex(0);
        // Aimed level: the gun fires along the floor into the target.
        WholeTurnKit::LevelFirstAims(*memory);
        turn.SetTurnInProgress(true);
        turn.SetTurnFrameCount(0);
        turn.SetInHotSeat(false);
        turn.SetTurnClockRunning(true);
        turn.SetTurnTime(45.0f);
        turn.SetReplayable(false);
        turn.SetWeaponChangeAllowed(true);
        shooter->SetIsCurrent(true);
        shooter->OnTurnStart();
        shooter->OnTurnBegins();
    }
    ~TurnWorld()
    {
        SetEquipDefinition(gun, nullptr);
        UnloadEquipDefinitions();
        UnloadMobileEquipInfo();
        ClearInputActions();
    }
    using Harness = MatchHarness::Harness;

    // Each frame as the program's: the end of the input frame, then the step's input.
    void EndInputFrames(std::function<void()> step)
    {
        Harness& h = w.world.round.harness;
        h.endInputFrames = true;
        h.guiStep = std::move(step);
    }

    void Inputs(int frame, const std::vector<Input>& script = Script())
    {
        SendInputs(frame, script, [&] { ChooseTheGunOnThePanel(); });
    }

    // The HUD scene's weapon panel, as its scene file holds it.
    static constexpr const char* kPanelScene =
        R"({"loopMax": 3, "list": {"2": {"general": {"m_id": 460587010, "m_ParentID": 459341825,
           "m_Name": "WeaponPanel", "m_Layer": 10, "m_Style": "WeaponPanel",
           "m_Rect": {"x": 1280, "y": 0, "w": 1400, "h": 640}},
           "flags": {"m_bActive": true, "m_bParentActive": true, "m_bFocusable": true, "m_bClickable": true},
           "WeaponPanel": {"m_OpenSpeed": 0.45, "m_OpenButtonSizeX": 100, "m_OpenButtonSizeY": 200,
           "m_NamePanelHeight": 65, "m_NamePanelTextLMargin": 10, "m_CellGridMarginL": 25,
           "m_CellGridMarginR": 10, "m_CellGridMarginT": 100, "m_CellGridMarginB": 40,
           "m_CellInnerPadding": 0, "m_CellAmmoPosX": 5, "m_CellAmmoPosY": 5, "m_CellDelayPosX": 10,
           "m_CellDelayPosY": 50}}}})";

    // The HUD's panel opened for the team in play, filled, the gun's cell chosen: the hooks the
    // UI start-up installs, over the game's link. The panel's scene is shown by a flow, as the
    // HUD scene will be; the pad's moves and accept reach the panel as the user manager hands a
    // pad's values to the 2D UI, through the UI keys the boot binds.
    void ChooseTheGunOnThePanel()
    {
        RegisterWeaponPanelCallbacks();
        NotingLink link;
        link.story = &panelStory;
        cIP2_WP_GameLink::Install(&link);
        {
            PanelFlow hud(kPanelScene);
            cIP2_2DWeaponPanel* staged = hud.Panel();
            ASSERT_NE(staged, nullptr) << hud.Said();
            cIP2_2DWeaponPanel& panel = *staged;
            panel.ResetForMatch();
            panel.Open(0);
            panelStory.lockedWhileOpen = NetGame::IsInputLocked(0);
            panelStory.focused = cIP2_FocusSystem::GetGlobalFocus() == &panel;
            for (int frame = 0; frame < 100 && panel.GetState() != cIP2_2DWeaponPanel::kState_Open; ++frame)
                panel.Step(1.0f);
            panel.UpdateData();
            for (uint32_t row = 0; row < cIP2_2DWeaponPanel::kRows; ++row)
                for (uint32_t column = 0; column < cIP2_2DWeaponPanel::kColumns; ++column)
                    if (const uint32_t id = panel.GetCell(row, column).GetEquipmentID())
                        panelStory.listed.push_back((id & 0xFFFF) - 1);
            const uint32_t gunId = (link.GetCellIdType() << 16) | (gun + 1);
            // The fill selected the first weapon, the gun: the pad's right tap moves onto the next
            // one, its left tap back onto the gun.
            for (const char* tap : {"NavigateRight", "NavigateLeft"})
            {
                hud.Tap(tap);
                panelStory.walked.push_back((panel.GetSelectedID() & 0xFFFF) - 1);
            }
            panelStory.gunSelected = panel.GetSelectedID() == gunId;
            // The accept tap: a confirmed choice closes the panel.
            hud.Tap("NewUI_ButtonAccept");
            panelStory.accepted = panel.GetState() == cIP2_2DWeaponPanel::kState_Closing ? 1 : 0;
            panelStory.lockedAfter = NetGame::IsInputLocked(0);
        }
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr) << "the panel gone with its scene holds no focus";
        WeaponPanelLink::InstallForProcess();
    }

    void Read(Story& story)
    {
        const XVector2f at = shooter->GetLandscapePosition();
        story.mostX = std::max(story.mostX, at.x);
        const int32_t state = shooter->GetState();
        story.jumped = story.jumped || state == kSkurlState_Jumping;
        story.fell = story.fell || state == kSkurlState_Falling;
        story.landedAfterFall = story.landedAfterFall || (story.fell && state == kSkurlState_Landing);
        story.shooterHealth = shooter->GetHealth() - shooter->GetPendingDamage();
        story.targetDamage = target->GetPendingDamage();
        story.bullets = explosions->triggered;
    }

    CreatureWorld w;
    HuxPtr<SeenLandCuts> explosions;
    HuxPtr<LegacyWeaponData> legacy;
    HuxPtr<PayloadMan> payloads;
    HuxPtr<GadgetMan> gadgets;
    HuxPtr<CraftingMan> crafting;
    HuxPtr<LegacyWeapons> keys;
    HuxPtr<UISettings> memory;
    PanelStory panelStory;
    HuxPtr<SkurlHUDMan> hud;
    uint32_t gun = 0;
    HuxPtr<Skurl> shooter;
    HuxPtr<Skurl> target;
};

// The round's routing nodes are built before the world's owners attach, as the round builds them
// before its managers; the world's frames tick the nodes themselves (no tick is held) and the Gui
// step hands the user's values to the focus, which climbs from the innermost node. The Gui is
// started first, as the boot starts it before any match.
struct RoutedNodes
{
    RoutedNodes()
    {
        EXPECT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);
        LogicalGuiInput::Initialise();
    }
    ~RoutedNodes()
    {
        Gui::Shutdown();
        LogicalGuiInput::Initialise();
    }
};

using host::GCController;

// The frames the local user finds itself on: the clock's pick gives Gui index 2 and starts the
// pads' search at 1, so the one connected pad, pad 2, is the provisional slot's.
constexpr int64_t kDiscoveryClock = 1;
inline int64_t DiscoveryClock()
{
    return kDiscoveryClock;
}

// What the host's pad holds before frame f's logic step polls it.
struct PadState
{
    float leftX = 0.0f;
    bool a = false;
    bool x = false;
};

// Walk right on the left stick, jump on A, fire on X; the gun is chosen from the weapon menu
// at frame 240. X is held three frames so a save can be taken with it down.
constexpr int kPadFireFrom = 320;
constexpr int kPadFireTo = 323;
inline PadState PadTurnScript(int frame)
{
    return {frame >= 10 && frame < 230 ? 1.0f : 0.0f, frame >= 30 && frame < 31, frame >= kPadFireFrom && frame < kPadFireTo};
}

// The gun chosen first, A for a jump, X pressed and let go while in the air, then a walk.
inline PadState PadFireMidJumpScript(int frame)
{
    return {frame >= 150 && frame < 240 ? 1.0f : 0.0f, frame >= 30 && frame < 31, frame >= 60 && frame < 62};
}

// The host's controllers as the shell sees them: one extended controller connected, and the
// shell's controller manager installed before the program's task manager is born, which reads
// whether there is one.
class HostControllers
{
public:
    HostControllers() : m_systemVersion(host::UIDevice::currentDevice().systemVersion())
    {
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion("16.4");
        GamePadControllerManagerImpl::DestroyInstance();
        SetGameControllerPlatform(GamePadGetGamePlatform());
        m_pad = GCController::Make("Pad", false, false, true);
        GCController::Connect(m_pad);
    }
    ~HostControllers()
    {
        SetGameControllerPlatform(nullptr);
        GamePadControllerManagerImpl::DestroyInstance();
        GCController::DisconnectAll();
        host::UIDevice::currentDevice().SetSystemVersion(m_systemVersion);
    }
    HostControllers(const HostControllers&) = delete;
    HostControllers& operator=(const HostControllers&) = delete;

    void Hold(const PadState& state)
    {
        host::GCExtendedGamepad* pad = m_pad->extendedGamepad();
        pad->leftThumbstick()->SetValues(state.leftX, 0.0f);
        pad->buttonA()->setValue(state.a ? 1.0f : 0.0f);
        pad->buttonX()->setValue(state.x ? 1.0f : 0.0f);
    }

private:
    std::string m_systemVersion;
    std::shared_ptr<GCController> m_pad;
};

// The program's input layer beside the host's controllers: the engine's input service (whose iOS
// device manager makes pad 2 its first pad device) and the raw input translator made by class id
// on an engine task manager, the shipped key file, and the local users started as the boot
// starts them.
class HostPadInput
{
public:
    explicit HostPadInput(HostControllers& controllers) : m_controllers(controllers)
    {
        HuxScript::InitialiseDatums();
        DestroyInputTables();
        TakeInputDevicesChanged();
        CreateInputDevices();
        UserMan::ClearPadBindings();
        UserMan::ReleaseDefaultKeyBindings();
        m_previousStorage = GetDefaultStorage();
        m_storage = new FakeStorage("scripts", nullptr);
        m_storage->files["scripts:/Scripts/DefaultKeybindings.txt"] = ShippedKeyFile();
        SetDefaultStorage(m_storage);
        UserMan::SetMicrosecondSource(&DiscoveryClock);
        UserMan::Initialise();
        // The framework starts after the local users, as the boot starts it: every Gui user new,
        // whatever a world before this one in the process left on the user's Gui index.
        EXPECT_EQ(Gui::Initialise(Gui::InitParams()), S_OK);

        HuxRegisterClasses();
        HuxInputDeviceManagerIOS::SetRefreshCounter(0);
        m_manager = new TaskManager;
        m_manager->AddRef();
        EXPECT_EQ(m_manager->InitialiseFrom(m_settings), S_OK);
        m_manager->SetUseUpdateFlags(1);
        m_service = static_cast<InputService*>(
            static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_InputService)));
        EXPECT_NE(m_manager->AddTask(m_service), kTaskHandle_None);
        m_translator = static_cast<RawInputTranslator*>(
            static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_RawInputTranslator)));
        EXPECT_NE(m_manager->AddTask(m_translator), kTaskHandle_None);
        // The pad device's connection status arrives with the first input tick.
        Tick();
    }
    ~HostPadInput()
    {
        UserMan::Shutdown();
        Gui::Shutdown();
        UserMan::SetMicrosecondSource(nullptr);
        UserMan::ClearPadBindings();
        UserMan::ReleaseDefaultKeyBindings();
        m_manager->Release();
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        SetDefaultStorage(m_previousStorage);
        DestroyInputTables();
        HuxScript::ShutdownDatums();
    }
    HostPadInput(const HostPadInput&) = delete;
    HostPadInput& operator=(const HostPadInput&) = delete;

    void Hold(const PadState& state) { m_controllers.Hold(state); }

    // The program's input tick before a frame's logic step (the devices' queued events become
    // the raw sources' values), then the translator's own step.
    void Tick()
    {
        m_service->Tick(0.0f);
        m_translator->UpdateScheduled(kLogicStep);
    }

    // The start screen: discovery begun, A pressed and let go on the host's pad, frames of the
    // start screen's own poll and input tick until a user is found; the rest of the slots freed.
    uint32_t DiscoverUser()
    {
        EXPECT_EQ(UserMan::BeginUserDiscovery(true), S_OK);
        GameControllerPoller startScreen;
        startScreen.Reset();
        uint32_t user = UserMan::kNoUser;
        for (int frame = 0; frame < 8 && user == UserMan::kNoUser; ++frame)
        {
            Hold({0.0f, frame == 2, false});
            startScreen.Update(kLogicStep);
            Tick();
            user = UserMan::DiscoverUser(true);
        }
        Hold({});
        startScreen.Update(kLogicStep);
        Tick();
        UserMan::EndUserDiscovery();
        return user;
    }

    // The host's pad and its raw source as an unbroken run left them at the end of a frame: the
    // source holds what the frame before polled, the device's queue what this one polled.
    void StandAt(const PadState& before, const PadState& now)
    {
        GameControllerPoller held;
        held.Reset();
        Hold(before);
        held.Update(kLogicStep);
        Tick();
        Hold(now);
        held.Update(kLogicStep);
    }

private:
    static std::string ShippedKeyFile()
    {
        std::ifstream in(std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/DefaultKeybindings.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static constexpr float kLogicStep = 1.0f / 60.0f;
    HostControllers& m_controllers;
    HuxPtr<IXStorage> m_previousStorage;
    HuxPtr<FakeStorage> m_storage;
    EngineSetting m_settings[5] = {{"Core.MaxTasks", "128"},
                                   {"Core.MaxLogicTasks", "64"},
                                   {"Core.MaxServiceTasks", "35"},
                                   {"Core.MessageBufferSize", "4096"},
                                   {nullptr, nullptr}};
    TaskManager* m_manager = nullptr;
    InputService* m_service = nullptr;
    RawInputTranslator* m_translator = nullptr;
};

// The turn's world with the rumble manager in its tree, and the host's input beside it; the
// local user is found by discovery before the first frame.
struct PadTurnWorld : RoutedNodes, HostControllers, TurnWorld
{
    explicit PadTurnWorld(bool threaded, const char* extra = "") : TurnWorld(threaded, extra), input(*this)
    {
        LogicalGuiInputTickHold::Release();
        rumble = w.world.round.harness.Attach<PadInteractionMan>(CLSID_PadInteractionMan);
        user = input.DiscoverUser();
    }
    // One frame of the program: the input tick, then the logic step, which polls the pad (its
    // changes are the next frame's input), steps the local users, ticks the routing nodes and
    // runs the Gui's step before the walk.
    void Frame(int frame, PadState (*script)(int), int selectAt)
    {
        input.Tick();
        input.Hold(script(frame));
        if (frame == selectAt)
            shooter->RequestCurrentEquip(int32_t(gun), true);
        w.Frame();
    }

    HostPadInput input;
    HuxPtr<PadInteractionMan> rumble;
    uint32_t user = UserMan::kNoUser;
};
} // namespace PadTurnKit
