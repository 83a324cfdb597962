// A whole turn on the match harness, repeated bit for bit: the current creature walks right,
// jumps onto a slope, walks off a low ledge and drops unharmed, takes a two-bullet gun from the
// weapon panel (opened for its team, listing the team's weapons in the panel's order, the gun's
// cell chosen and accepted by the pad's taps through the 2D UI's input, closed again) and fires
// it, aimed level, into a creature of the other team; the round's own
// explosion manager damages it by the blast's fall-off and cuts each bullet's hole. Each frame ends its
// input frame before the script's input, as the program's logic frame does, and the fire goes
// to the creature's node and the gadget's. Every frame's tree
// checksum and the whole-game snapshot's hash at frames 0, 300 and 600 agree over two runs, with
// the collision step inline and on eight workers, and a snapshot saved at frame 300, or at any
// other moment of the turn, and loaded into a world built afresh runs on to the same frame 600.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../Creature/InputKit.h"
#include "../Input/LogicalGuiInputTickHold.h"
#include "../Creature/SkurlTestKit.h"
#include "../Gadgets/GadgetFixture.h"
#include "../Camera/CameraTestKit.h"
#include "../Input/TouchControlKit.h"
#include "../Match/Harness/PoolRun.h"
#include "Main/Code/Game/Src/Skurls/Gui/GuiInputKit.h"
#include "PadTurnKit.h"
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
#include "Skurls/Camera/CameraMan.h"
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
#include "XTask/TaskManager.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/SkurlHUDMobileVirtualGamePad.h"
#include "Skurls/Input/TCtrlFootState.h"
#include "host/GCController.h"
#include "host/UIScreen.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "metal/MTKView.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "host/UIDevice.h"
#include "ios/GamePadControllerManagerImpl.h"

using namespace SkurlTestKit;
using namespace WholeTurnKit;
using namespace PadTurnKit;

namespace
{
constexpr int kFrames = 600;
constexpr int kSaveFrame = 300;
// The frame whose gadget update fires the first bullet (the second six frames later).
constexpr int kFirstBulletFrame = 325;

struct Trace
{
    std::vector<uint32_t> checksums; // one a frame, frames 1..600 (or 301..600 after a load)
    std::vector<uint32_t> hashes;    // at frames 0, 300, 600 (300 and 600 after a load)
    std::vector<int32_t> states;     // the shooter's state, one a frame as the checksums
    std::vector<int> bullets;        // bullets fired so far, one a frame
    std::vector<int32_t> damage;     // the target's pending damage, one a frame
    std::vector<std::pair<int, LandCut>> cuts; // each cut handed to the land, with its frame
    Story story;
    PanelStory panel;
};

// The scripted turn from frame 0, saving at each frame asked; or, given a snapshot, built
// afresh, loaded at its frame and run on from there.
Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = kSaveFrame, int endFrame = kFrames,
              const std::function<void(TurnWorld&, int)>& afterFrame = nullptr)
{
    TurnWorld world(threaded);
    EXPECT_EQ(world.w.Physics()->IsThreaded(), threaded);
    Trace trace;
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    trace.hashes.push_back(HashNow());
    world.EndInputFrames([&] { world.Inputs(frame); });
    size_t cutsSeen = 0;
    for (; frame < endFrame;)
    {
        world.w.Frame();
        ++frame;
        if (afterFrame)
            afterFrame(world, frame);
        trace.checksums.push_back(world.w.world.round.harness.checksums.back());
        world.Read(trace.story);
        trace.states.push_back(world.shooter->GetState());
        trace.bullets.push_back(trace.story.bullets);
        trace.damage.push_back(trace.story.targetDamage);
        for (size_t i = cutsSeen; i < world.explosions->seen.size(); ++i)
            trace.cuts.push_back({frame, world.explosions->seen[i].cut});
        cutsSeen = world.explosions->seen.size();
        if (frame == kSaveFrame)
            trace.hashes.push_back(HashNow());
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.hashes.push_back(HashNow());
    trace.panel = world.panelStory;
    return trace;
}

// Frame 240's choice went through the panel: opened for team 0 with the lock and the replay
// mark, the team's weapons listed in the panel's order, the gun accepted and asked for, the
// lock cleared as it closed.
void ExpectThePanelChoice(const PanelStory& panel, uint32_t gun)
{
    EXPECT_TRUE(panel.lockedWhileOpen);
    EXPECT_FALSE(panel.lockedAfter);
    const std::vector<uint32_t> listed = {gun, GetEquipIndex("Uzi"), GetEquipIndex("Girder")};
    EXPECT_EQ(panel.listed, listed) << "row 0 by sort order, then row 1";
    EXPECT_TRUE(panel.focused) << "the opened panel takes the pad's input";
    EXPECT_EQ(panel.walked, (std::vector<uint32_t>{GetEquipIndex("Uzi"), gun})) << "right, then left";
    EXPECT_TRUE(panel.gunSelected);
    EXPECT_EQ(panel.accepted, 1);
    const std::vector<std::string> calls = {"lock 0 1 1", "replay 1", "request " + std::to_string(gun),
                                            "lock 0 0 1", "replay 0"};
    EXPECT_EQ(panel.calls, calls);
}

void ExpectTheStory(const Story& story)
{
    EXPECT_GT(story.mostX, float(kLedgeEdge)) << "walked right from x " << kStartX << ", up the slope and off the ledge";
    EXPECT_TRUE(story.jumped);
    EXPECT_TRUE(story.fell) << "off the ledge";
    EXPECT_TRUE(story.landedAfterFall);
    EXPECT_EQ(story.shooterHealth, 100) << "the drop did no damage";
    EXPECT_EQ(story.bullets, 2);
    EXPECT_EQ(story.targetDamage, kVolleyDamage) << "both bullets hit the target, the second by its fall-off";
}

// Each bullet's hole, cut into the land the frame after it struck: a gouge of 16 where the
// bullet met the target, the soil breaking out to the whole gouge.
void ExpectTheHoles(const std::vector<std::pair<int, LandCut>>& cuts)
{
    ASSERT_EQ(cuts.size(), 2u);
    for (const auto& [frame, cut] : cuts)
    {
        EXPECT_EQ(cut.radius, 16u) << frame;
        EXPECT_EQ(cut.strength, 65535u) << frame;
        EXPECT_EQ(cut.flag, 0u) << frame;
        EXPECT_GT(cut.x, int16_t(kLedgeEdge)) << "at the target, past the ledge";
        EXPECT_LT(cut.x, int16_t(kTargetX));
    }
    EXPECT_EQ(cuts[0].first, kFirstBulletFrame + 1);
}

// The cuts a run loaded at frame `from` made: the unbroken run's made after that frame.
void ExpectTheSameHolesAfter(const std::vector<std::pair<int, LandCut>>& unbroken,
                             const std::vector<std::pair<int, LandCut>>& loaded, int from)
{
    std::vector<std::pair<int, LandCut>> expected;
    for (const auto& cut : unbroken)
        if (cut.first > from)
            expected.push_back(cut);
    ASSERT_EQ(loaded.size(), expected.size()) << "the holes still to cut";
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(loaded[i].first, expected[i].first);
        EXPECT_EQ(std::memcmp(&loaded[i].second, &expected[i].second, sizeof(LandCut)), 0) << "hole " << i;
    }
}

void ExpectSameTrace(const Trace& a, const Trace& b, const char* what)
{
    PoolRun::ExpectSame(a.checksums, b.checksums, what);
    ASSERT_EQ(a.hashes, b.hashes) << what;
}

// Two runs and a load into a fresh world in one collision setting.
void RunBothWays(bool threaded)
{
    GameSnapshot saved;
    const Trace first = RunTurn(threaded, {{kSaveFrame, &saved}});
    ASSERT_EQ(first.checksums.size(), size_t(kFrames));
    ASSERT_EQ(first.hashes.size(), 3u);
    ExpectTheStory(first.story);
    ExpectTheHoles(first.cuts);
    ExpectThePanelChoice(first.panel, GetEquipIndex("Shotgun"));
    ExpectSameTrace(RunTurn(threaded), first, "a second run");
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(threaded, {}, &saved);
    ASSERT_EQ(loaded.checksums.size(), size_t(kFrames - kSaveFrame));
    for (size_t i = 0; i < loaded.checksums.size(); ++i)
        ASSERT_EQ(loaded.checksums[i], first.checksums[size_t(kSaveFrame) + i]) << "frame " << kSaveFrame + i + 1;
    EXPECT_EQ(loaded.hashes[0], first.hashes[1]) << "the loaded world is the saved one";
    EXPECT_EQ(loaded.hashes[1], first.hashes[2]) << "and it ends where the first run ended";
    EXPECT_EQ(loaded.story.bullets, 2) << "the loaded world fired the volley itself";
    EXPECT_EQ(loaded.story.targetDamage, kVolleyDamage);
}

// Moments of the turn other than the rest at frame 300, each as the unbroken run stood then: the
// shooter's state, the bullets fired so far and whether the target holds damage still to take.
struct Moment
{
    int frame;
    int32_t state;
    int bullets;
    bool damagePending;
    bool threadedToo;
    const char* what;
};

const std::vector<Moment>& Moments()
{
    static const std::vector<Moment> moments = {
        {5, kSkurlState_Aiming, 0, false, false, "before the walk"},
        {20, kSkurlState_Walking, 0, false, false, "mid-walk on the floor"},
        {40, kSkurlState_PreJump, 0, false, false, "crouched for the jump"},
        {60, kSkurlState_Jumping, 0, false, true, "mid-jump"},
        {85, kSkurlState_Landing, 0, false, false, "landing from the jump"},
        {150, kSkurlState_Walking, 0, false, false, "walking up the slope"},
        {222, kSkurlState_Falling, 0, false, true, "mid-fall off the ledge"},
        {241, kSkurlState_Aiming, 0, false, false, "just after the weapon choice"},
        {kFirstBulletFrame, kSkurlState_PreFiring, 1, false, true, "the first bullet's frame, its hole queued"},
        {kFirstBulletFrame + 1, kSkurlState_PreFiring, 1, false, false, "a frame after the bullet, its hole cut"},
        {kFirstBulletFrame + 2, kSkurlState_PreFiring, 1, false, true, "mid-delay, the damage due next frame"},
        {328, kSkurlState_PreFiring, 1, true, true, "between the two bullets"},
        {332, kSkurlState_PreFiring, 2, true, false, "a frame after the second bullet, its fall-off due"},
        {340, kSkurlState_PreFiring, 2, true, false, "damage pending"},
        {590, kSkurlState_Standing, 2, true, false, "near the end, the gun put away"},
    };
    return moments;
}

// One unbroken run saving at each moment; each save loaded into a world built afresh must run on
// through the unbroken run's tree checksums, frame by frame, to its hash at the end.
void LoadAtEachMoment(bool threaded)
{
    std::vector<Moment> moments;
    for (const Moment& m : Moments())
        if (!threaded || m.threadedToo)
            moments.push_back(m);
    std::vector<std::unique_ptr<GameSnapshot>> held;
    std::map<int, GameSnapshot*> saves;
    for (const Moment& m : moments)
    {
        held.push_back(std::make_unique<GameSnapshot>());
        saves[m.frame] = held.back().get();
    }
    const Trace first = RunTurn(threaded, saves);
    ASSERT_EQ(first.checksums.size(), size_t(kFrames));
    ExpectTheStory(first.story);
    ExpectTheHoles(first.cuts);
    for (const Moment& m : moments)
    {
        SCOPED_TRACE(testing::Message() << "saved at frame " << m.frame << ", " << m.what);
        const size_t at = size_t(m.frame) - 1;
        ASSERT_EQ(first.states[at], m.state);
        ASSERT_EQ(first.bullets[at], m.bullets);
        ASSERT_EQ(first.damage[at] > 0, m.damagePending);
        GameSnapshot& saved = *saves[m.frame];
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunTurn(threaded, {}, &saved, m.frame);
        ASSERT_EQ(loaded.checksums.size(), size_t(kFrames - m.frame));
        EXPECT_EQ(loaded.hashes.front(), saved.GetHash()) << "the loaded world is the saved one";
        // The first frame that differs, so that one row's fault leaves the other rows read.
        EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, m.frame), 0) << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.hashes.back(), first.hashes.back()) << "it ends where the unbroken run ended";
        EXPECT_EQ(loaded.story.targetDamage, kVolleyDamage);
        ExpectTheSameHolesAfter(first.cuts, loaded.cuts, m.frame);
    }
}
} // namespace

// Past the turn's end: at frame 600 the target's pending damage is applied as the creature
// manager applies it, its number rises in red, and the turn's wait for the numbers holds for
// the 100 frames of the rise. A save taken mid-rise and loaded into a world built afresh
// finishes the rise at the same frame, through the same tree checksums.
constexpr int kDamageFrame = kFrames;
constexpr int kMidRiseFrame = kDamageFrame + 40;
constexpr int kPastTheRise = kDamageFrame + 130;

struct Rise
{
    std::vector<bool> finished; // AreDamageNumbersFinished after each frame past the damage
    std::vector<uint32_t> checksums;
    std::vector<SkurlHUDDraw::Call> texts;
    int32_t applied = 0;
};

Rise RunPastTheTurn(bool threaded, GameSnapshot* save, GameSnapshot* load)
{
    std::vector<SkurlHUDDraw::Call> drawn;
    SkurlHUDDraw::SetRecorder(&drawn);
    Rise rise;
    std::map<int, GameSnapshot*> saves;
    if (save != nullptr)
        saves[kMidRiseFrame] = save;
    const Trace trace = RunTurn(threaded, saves, load, kMidRiseFrame, kPastTheRise, [&](TurnWorld& world, int frame) {
        if (frame == kDamageFrame)
        {
            rise.applied = world.target->GetPendingDamage();
            world.target->ApplyPendingDamage();
        }
        if (frame >= kDamageFrame)
            rise.finished.push_back(world.hud->AreDamageNumbersFinished());
    });
    SkurlHUDDraw::SetRecorder(nullptr);
    rise.checksums = trace.checksums;
    for (const SkurlHUDDraw::Call& call : drawn)
        if (call.kind == SkurlHUDDraw::Call::kText)
            rise.texts.push_back(call);
    return rise;
}

void ExpectTheRise(bool threaded)
{
    GameSnapshot midRise;
    const Rise first = RunPastTheTurn(threaded, &midRise, nullptr);
    ASSERT_EQ(first.applied, kVolleyDamage) << "the volley's damage was still pending at the turn's end";
    ASSERT_EQ(first.texts.size(), 2u) << "the number's image, recorded once: shadow and text";
    EXPECT_EQ(first.texts[1].text, std::to_string(kVolleyDamage));
    EXPECT_EQ(first.texts[1].rgba[0], 1.0f) << "red";
    EXPECT_EQ(first.texts[1].rgba[1], 0.0f);
    ASSERT_EQ(first.finished.size(), size_t(kPastTheRise - kDamageFrame + 1));
    // Frame 600 starts the number after its update: it rises from frame 601 for 100 frames.
    for (size_t i = 0; i < first.finished.size(); ++i)
        EXPECT_EQ(first.finished[i], i >= 100) << "frame " << kDamageFrame + int(i);
    PoolRun::ExpectSame(RunPastTheTurn(threaded, nullptr, nullptr).checksums, first.checksums,
                        "a second run past the turn");
    ASSERT_TRUE(midRise.HoldsState());
    const Rise loaded = RunPastTheTurn(threaded, nullptr, &midRise);
    ASSERT_EQ(loaded.checksums.size(), size_t(kPastTheRise - kMidRiseFrame));
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kMidRiseFrame), 0);
    ASSERT_EQ(loaded.finished.size(), size_t(kPastTheRise - kMidRiseFrame));
    for (size_t i = 0; i < loaded.finished.size(); ++i)
        EXPECT_EQ(loaded.finished[i], first.finished[i + size_t(kMidRiseFrame - kDamageFrame) + 1])
            << "frame " << kMidRiseFrame + 1 + int(i);
}

// Run by the threaded test below in a process of its own, its pool of eight workers started.
TEST(WholeTurnDeterminismTest, DISABLED_PoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_WHOLE_TURN_POOL", "HUX_WHOLE_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    RunBothWays(true);
    LoadAtEachMoment(true);
    ExpectTheRise(true);
    if (!HasFailure())
        PoolRun::WriteTrace(path, {1});
}

TEST(WholeTurnDeterminismTest, InlineCollisionRepeatsAndLoadsBitForBit)
{
    RunBothWays(false);
}

TEST(WholeTurnDeterminismTest, TheTargetsDamageNumberRisesAHundredFramesAndAMidRiseSaveFinishesAlike)
{
    ExpectTheRise(false);
}

TEST(WholeTurnDeterminismTest, ThreadedCollisionOnEightWorkersRepeatsAndLoadsBitForBit)
{
    const PoolRun::Trace done =
        PoolRun::InChild("WholeTurnDeterminismTest.DISABLED_PoolRun", "HUX_WHOLE_TURN_POOL", "HUX_WHOLE_TURN_TRACE", 8);
    EXPECT_EQ(done, PoolRun::Trace{1}) << "the child ran the turn to its end";
}



TEST(WholeTurnDeterminismTest, ASaveAtAnyMomentOfTheTurnLoadsIntoAFreshWorldAndRunsOnBitForBit)
{
    LoadAtEachMoment(false);
}

// A fire press that comes while the creature is in the air is over when the input frame ends: it
// does not start the gun on landing, and the creature walks on afterwards.
TEST(WholeTurnDeterminismTest, FirePressedMidJumpDoesNotStartTheWeaponOnLandingAndTheCreatureWalksOn)
{
    TurnWorld world(false);
    std::vector<int32_t> states;
    float landedX = 0.0f;
    int frame = 0;
    world.EndInputFrames([&] { world.Inputs(frame, FireMidJumpScript()); });
    for (; frame < 240; ++frame)
    {
        if (frame == 60)
        {
            ASSERT_EQ(world.shooter->GetState(), kSkurlState_Jumping) << "the press comes mid-jump";
        }
        world.w.Frame();
        states.push_back(world.shooter->GetState());
        if (frame == 149)
            landedX = world.shooter->GetLandscapePosition().x;
    }
    for (int32_t state : {kSkurlState_PreFiring, kSkurlState_GadgetControl, kSkurlState_Powerup})
        EXPECT_EQ(std::count(states.begin(), states.end(), state), 0) << "state " << state;
    EXPECT_EQ(world.explosions->triggered, 0) << "the gun never fired";
    EXPECT_EQ(std::count(states.begin() + 150, states.end(), kSkurlState_Walking) > 0, true) << "walks after landing";
    EXPECT_GT(world.shooter->GetLandscapePosition().x, landedX + 20.0f) << "and gets somewhere";
}

// ---- the same turn as a Gui user's values through the program's frame ----

namespace
{
// Below 11: the Gui keeps records 0 to 10 in snapshots.
constexpr int32_t kGuiUser = 2;

// Each input's value over a span of frames [from, to), as the local users hand them in.
struct Held
{
    const char* action;
    int from;
    int to;
};

const std::vector<Held>& HeldScript()
{
    static const std::vector<Held> script = {
        {"SkurlRight", 10, 230}, {"SkurlJumpPrimary", 30, 31}, {"SkurlFireWeapon", 320, 321}};
    return script;
}

const std::vector<Held>& FireMidJumpHeld()
{
    static const std::vector<Held> script = {
        {"SkurlJumpPrimary", 30, 31}, {"SkurlFireWeapon", 60, 61}, {"SkurlRight", 150, 240}};
    return script;
}


struct GuiTurnWorld : RoutedNodes, TurnWorld
{
    explicit GuiTurnWorld(bool threaded) : TurnWorld(threaded)
    {
        LogicalGuiInputTickHold::Release();
        Gui::LockUser(kGuiUser, true);
    }
    ~GuiTurnWorld() { Gui::LockUser(kGuiUser, false); }
    void Values(int frame, const std::vector<Held>& script, int selectAt)
    {
        for (const Held& h : script)
            Gui::SetInputValue(kGuiUser, InputKit::Action(h.action), frame >= h.from && frame < h.to ? 1.0f : 0.0f);
        if (frame == selectAt)
            shooter->RequestCurrentEquip(int32_t(gun), true);
    }
};

constexpr uint16_t kGuiSave = uint16_t(kSnapshot_ReplayFileCheck | (kSnapshot_GuiRecord0 << kGuiUser));

Trace RunGuiTurn(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* load = nullptr)
{
    GuiTurnWorld world(threaded);
    Trace trace;
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = kSaveFrame;
    }
    for (; frame < kFrames;)
    {
        world.Values(frame, HeldScript(), 240);
        world.w.Frame();
        ++frame;
        trace.checksums.push_back(world.w.world.round.harness.checksums.back());
        world.Read(trace.story);
        if (frame == kSaveFrame && save != nullptr)
        {
            EXPECT_EQ(save->Save(kGuiSave), S_OK);
        }
    }
    return trace;
}
} // namespace

TEST(WholeTurnDeterminismTest, TheTurnPlayedAsAGuiUsersValuesRepeatsAndLoadsWithTheUsersRecord)
{
    for (const bool threaded : {false, true})
    {
        GameSnapshot saved;
        const Trace first = RunGuiTurn(threaded, &saved);
        ASSERT_EQ(first.checksums.size(), size_t(kFrames)) << threaded;
        ExpectTheStory(first.story);
        EXPECT_EQ(RunGuiTurn(threaded).checksums, first.checksums) << "a second run, threaded " << threaded;
        ASSERT_TRUE(saved.HoldsState());
        const Trace loaded = RunGuiTurn(threaded, nullptr, &saved);
        ASSERT_EQ(loaded.checksums.size(), size_t(kFrames - kSaveFrame));
        for (size_t i = 0; i < loaded.checksums.size(); ++i)
            ASSERT_EQ(loaded.checksums[i], first.checksums[size_t(kSaveFrame) + i])
                << "frame " << kSaveFrame + i + 1 << ", threaded " << threaded;
    }
}

// Fire pressed and let go in the air, as the Gui hands it on: the gun does not start on landing.
TEST(WholeTurnDeterminismTest, AGuiUsersFirePressedMidJumpDoesNotFireOnLanding)
{
    GuiTurnWorld world(false);
    std::vector<int32_t> states;
    for (int frame = 0; frame < 240; ++frame)
    {
        world.Values(frame, FireMidJumpHeld(), 5);
        if (frame == 60)
        {
            ASSERT_EQ(world.shooter->GetState(), kSkurlState_Jumping) << "the press comes mid-jump";
        }
        world.w.Frame();
        states.push_back(world.shooter->GetState());
    }
    for (int32_t state : {kSkurlState_PreFiring, kSkurlState_GadgetControl, kSkurlState_Powerup})
        EXPECT_EQ(std::count(states.begin(), states.end(), state), 0) << "state " << state;
    EXPECT_EQ(world.explosions->triggered, 0) << "the gun never fired";
    EXPECT_GT(std::count(states.begin() + 150, states.end(), kSkurlState_Walking), 0) << "walks after landing";
}

// ---- the same turn from the host's pad, through the program's frame ----

namespace
{

constexpr int kPadSelectFrame = 240;
constexpr uint16_t kPadSave = uint16_t(kSnapshot_ReplayFileCheck | (kSnapshot_GuiRecord0 << kGuiUser));

// Gui user k's state record as the snapshot writes it.
std::vector<uint8_t> GuiRecord(uint32_t k)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream.Get(), 0);
    EXPECT_EQ(Gui::SaveUserState(k, &writer), S_OK);
    writer.Detach();
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}

struct PadTrace
{
    Trace trace;
    // At each save: the world's hash (the Gui's records aside) and the user's Gui record.
    std::map<int, std::pair<uint32_t, std::vector<uint8_t>>> saved;
    // A loaded world's, before its first frame; and the record before the load.
    uint32_t loadedHash = 0;
    std::vector<uint8_t> loadedRecord;
    std::vector<uint8_t> freshRecord;
};

// The pad turn from frame 0, saving at each frame asked; or built afresh, the pad stood as the
// unbroken run left it, loaded at its frame and run on.
PadTrace RunPadTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                    int loadFrame = 0)
{
    PadTurnWorld world(threaded);
    EXPECT_EQ(world.user, 0u) << "the provisional slot on pad 2 is found";
    EXPECT_EQ(UserMan::GetUserPadIndex(world.user), 2);
    EXPECT_EQ(UserMan::MapUserToGui(world.user), kGuiUser);
    PadTrace out;
    int frame = 0;
    if (load != nullptr)
    {
        world.input.StandAt(PadTurnScript(loadFrame - 2), PadTurnScript(loadFrame - 1));
        out.freshRecord = GuiRecord(kGuiUser);
        EXPECT_EQ(load->Restore(), S_OK);
        out.loadedHash = HashNow();
        out.loadedRecord = GuiRecord(kGuiUser);
        frame = loadFrame;
    }
    for (; frame < kFrames;)
    {
        world.Frame(frame, &PadTurnScript, kPadSelectFrame);
        ++frame;
        out.trace.checksums.push_back(world.w.world.round.harness.checksums.back());
        world.Read(out.trace.story);
        out.trace.states.push_back(world.shooter->GetState());
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kPadSave), S_OK);
            out.saved[frame] = {HashNow(), GuiRecord(kGuiUser)};
        }
    }
    return out;
}

struct PadMoment
{
    int frame;
    const char* what;
};

// The moments saved; the fire's press reaches the Gui a frame after the pad is polled.
const std::vector<PadMoment>& PadMoments()
{
    static const std::vector<PadMoment> moments = {
        {60, "mid-jump, the stick held"},
        {200, "walking up the slope on the stick"},
        {kPadFireFrom + 2, "X held"},
    };
    return moments;
}

void PadTurnBothWays(bool threaded)
{
    std::vector<std::unique_ptr<GameSnapshot>> held;
    std::map<int, GameSnapshot*> saves;
    for (const PadMoment& m : PadMoments())
    {
        held.push_back(std::make_unique<GameSnapshot>());
        saves[m.frame] = held.back().get();
    }
    const PadTrace first = RunPadTurn(threaded, saves);
    ASSERT_EQ(first.trace.checksums.size(), size_t(kFrames));
    ExpectTheStory(first.trace.story);
    EXPECT_EQ(RunPadTurn(threaded).trace.checksums, first.trace.checksums) << "a second run, threaded " << threaded;
    for (const PadMoment& m : PadMoments())
    {
        SCOPED_TRACE(testing::Message() << "saved at frame " << m.frame << ", " << m.what << ", threaded " << threaded);
        GameSnapshot& saved = *saves[m.frame];
        ASSERT_TRUE(saved.HoldsState());
        const PadTrace loaded = RunPadTurn(threaded, {}, &saved, m.frame);
        EXPECT_EQ(loaded.loadedHash, first.saved.at(m.frame).first) << "the loaded world is the saved one";
        EXPECT_EQ(loaded.loadedRecord, first.saved.at(m.frame).second) << "and its user's Gui record";
        EXPECT_EQ(FirstDifferingFrame(first.trace.checksums, loaded.trace.checksums, m.frame), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.trace.story.bullets, m.frame < kFirstBulletFrame ? 2 : first.trace.story.bullets);
    }
    const PadTrace xHeld = RunPadTurn(threaded, {}, saves[kPadFireFrom + 2], kPadFireFrom + 2);
    EXPECT_NE(xHeld.freshRecord, xHeld.loadedRecord) << "the save's record, X held, is not a fresh user's";
}
} // namespace

// Run by the threaded pad test below in a process of its own, its pool of eight workers started.
TEST(WholeTurnDeterminismTest, DISABLED_PadPoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_PAD_TURN_POOL", "HUX_PAD_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    PadTurnBothWays(true);
    if (!HasFailure())
        PoolRun::WriteTrace(path, {1});
}

// The turn as the player plays it: a user found on the start screen by A on the host's pad 2,
// its pad read by the shell's controller manager, polled in the program's frame, written into
// "GamePad2" by the input tick, taken through the user's default bindings to its Gui user and
// from the Gui's focus to the creature's node. Two runs are equal, and saves at its moments
// (one with X held) load into a world built afresh and run on frame for frame.
TEST(WholeTurnDeterminismTest, TheTurnPlayedOnTheHostsPadRepeatsAndLoadsInline)
{
    PadTurnBothWays(false);
}

TEST(WholeTurnDeterminismTest, TheTurnPlayedOnTheHostsPadRepeatsAndLoadsOnEightWorkers)
{
    const PoolRun::Trace done =
        PoolRun::InChild("WholeTurnDeterminismTest.DISABLED_PadPoolRun", "HUX_PAD_TURN_POOL", "HUX_PAD_TURN_TRACE", 8);
    EXPECT_EQ(done, PoolRun::Trace{1}) << "the child ran the pad turn to its end";
}

// The HUD's touch controls in the same world, updated by the program's frame: a finger held on
// the right walk area queues the pad events on the first pad device (the host's pad 2), which
// "GamePad2", the user's bindings, the Gui and the creature's node turn into a walk, and a
// finger on fire for the pad turn's frames fires the gun (the jump on the way still comes from
// the host's pad, as the harness's creature manager names no current creature for the jump area
// to follow); with the same touches two runs give the same checksums.
// The host's pad only jumps (at the pad turn's frame), so the walk takes the pad turn's path.
PadState JumpOnPad(int frame)
{
    return {0.0f, frame >= 30 && frame < 31, false};
}

// The host's pad left alone: the fingers do everything.
PadState NoPadJump(int)
{
    return {0.0f, false, false};
}

struct TouchWalk
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> states;
    float startX = 0.0f;
    float endX = 0.0f;
    int shotsBeforeTap = -1;
    int shotsAfterTap = -1;
};

// The translator's GUI and render frames as the host gives them, the same in every world.
void TouchWalkFrames(RawInputTranslator::Frames* frames)
{
    *frames = {1920.0f, 1080.0f, 1920.0f, 1080.0f};
}

TouchWalk RunTouchWalk()
{
    // A 1920 x 1080 screen under a 2D UI of the same size.
    struct FixedFrames
    {
        FixedFrames()
        {
            RawInputTranslator::SetFrameSource(&TouchWalkFrames);
            ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
        }
        ~FixedFrames() { RawInputTranslator::SetFrameSource(nullptr); }
        cIP2_2DSystem ui;
    } frames;
    TouchControlKit::SchemeChoice touchScheme(SkurlHUDMobileControls::kSchemeByte_Touch);
    PadTurnWorld world(false);
    EXPECT_EQ(world.user, 0u);
    SkurlHUDMobileControls* controls = world.hud->GetMobileControls();
    SkurlHUDMobileTouchControl* scheme = controls != nullptr ? controls->GetTouchScheme() : nullptr;
    EXPECT_NE(scheme, nullptr);
    // The harness's creature manager names no current creature, so the widget keeps the set it
    // is given: the foot set, whose walk areas need none.
    if (scheme != nullptr)
        scheme->ChooseSet(scheme->GetFootSet());
    TouchWalk out;
    out.startX = world.shooter->GetWorldPosition().x;
    for (int frame = 0; frame < kFrames && scheme != nullptr; ++frame)
    {
        uint32_t count = 0;
        TouchControlStateInterface* set = scheme->GetCurrentSet();
        TouchButton* const* buttons = set != nullptr ? set->GetButtons(&count) : nullptr;
        // The fingers go to the translator's tracker as its touch messages would put them, before
        // the frame's step, in render pixels (y down from the top).
        TouchTracker* fingers = RawInputTranslator::GetInstance()->GetTouchTracker();
        const auto pixels = [](float x, float y) { return XVector2f{x + 960.0f, 540.0f - y}; };
        if ((frame == 10 || frame == 230) && set == scheme->GetFootSet() && count > TCtrlFootState::kSlot_WalkRight)
        {
            const TouchButton* right = buttons[TCtrlFootState::kSlot_WalkRight];
            // Near the area's outer edge (full speed), below the right edge's dead zone.
            const XVector2f at = pixels(right->GetX() + right->GetWidth() * 0.35f, right->GetY() - 300.0f);
            fingers->HandleTouch(0, frame == 10 ? TouchTracker::kPhase_Down : TouchTracker::kPhase_Up, at.x, at.y);
            // As the translator's touch message does.
            RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_VirtualPad);
        }
        // The gun chosen from the menu after the walk, then one tap on fire.
        if ((frame == kPadFireFrom || frame == kPadFireTo) && count > TCtrlFootState::kSlot_Fire)
        {
            const TouchButton* fire = buttons[TCtrlFootState::kSlot_Fire];
            const XVector2f at = pixels(fire->GetX(), fire->GetY());
            fingers->HandleTouch(1, frame == kPadFireFrom ? TouchTracker::kPhase_Down : TouchTracker::kPhase_Up, at.x, at.y);
            RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_VirtualPad);
        }
        world.Frame(frame, &JumpOnPad, kPadSelectFrame);
        // The host pad's jump makes the pad the last input method: the controls step aside for
        // that frame and the finger still down brings them back on the next.
        if (frame > 11 && frame < 230 && frame != 30 && frame != 31)
        {
            EXPECT_TRUE(controls->IsTouchOnControl()) << "the walk area holds the finger, frame " << frame;
        }
        if (frame == kPadFireFrom - 1)
            out.shotsBeforeTap = world.explosions->triggered;
        out.checksums.push_back(world.w.world.round.harness.checksums.back());
        out.states.push_back(world.shooter->GetState());
    }
    out.endX = world.shooter->GetWorldPosition().x;
    out.shotsAfterTap = world.explosions->triggered;
    return out;
}

TEST(WholeTurnDeterminismTest, TouchesOnTheWalkAreaAndFireWalkAndFireThroughThePadAndRepeat)
{
    const TouchWalk first = RunTouchWalk();
    EXPECT_GT(std::count(first.states.begin(), first.states.end(), kSkurlState_Walking), 30);
    EXPECT_GT(first.endX, first.startX + 20.0f) << "walked right";
    EXPECT_EQ(first.shotsBeforeTap, 0);
    EXPECT_GT(first.shotsAfterTap, 0) << "the tap on fire fired the gun";
    const TouchWalk second = RunTouchWalk();
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.endX, second.endX);
}

// X pressed and let go on the host's pad while the creature is in the air does not fire on
// landing; the creature walks on afterwards.
TEST(WholeTurnDeterminismTest, FireOnTheHostsPadMidJumpDoesNotFireOnLanding)
{
    PadTurnWorld world(false);
    ASSERT_EQ(world.user, 0u);
    std::vector<int32_t> states;
    for (int frame = 0; frame < 240; ++frame)
    {
        if (frame == 61)
        {
            ASSERT_EQ(world.shooter->GetState(), kSkurlState_Jumping) << "the press reaches the creature mid-jump";
        }
        world.Frame(frame, &PadFireMidJumpScript, 5);
        if (frame == 61)
        {
            EXPECT_EQ(GuiInputValue(kGuiUser, InputKit::Action("SkurlFireWeapon"), true), 1.0f)
                << "X reached the user's Gui values while the creature is in the air";
        }
        states.push_back(world.shooter->GetState());
    }
    for (int32_t state : {kSkurlState_PreFiring, kSkurlState_GadgetControl, kSkurlState_Powerup})
        EXPECT_EQ(std::count(states.begin(), states.end(), state), 0) << "state " << state;
    EXPECT_EQ(world.explosions->triggered, 0) << "the gun never fired";
    EXPECT_GT(std::count(states.begin() + 152, states.end(), kSkurlState_Walking), 0) << "walks after landing";
}

namespace
{
// The view controller without the engine's start-up: only its view and Metal.
class BareController : public ViewController
{
public:
    void viewDidLoad() override {}
};

void ScreenFrames(RawInputTranslator::Frames* frames)
{
    *frames = {1920.0f, 1080.0f, 1920.0f, 1080.0f};
}

// The phone as the touch real path sees it: a 1920 x 1080 screen of one pixel a point under a 2D
// UI of the same size, and a view controller whose touch selectors queue the host's fingers on
// the input service's touch device for the next input tick. Made before the world, so the HUD's
// controls see the UI's screen.
class HostScreen
{
public:
    HostScreen()
    {
        host::UIScreen::mainScreen().SetSize(host::CGSize{1920.0, 1080.0}, host::CGSize{1920.0, 1080.0});
        controller = std::make_shared<BareController>();
        controller->setView(std::make_shared<host::MTKView>(host::CGRectMake(0.0, 0.0, 1920.0, 1080.0)));
        controller->loadViewIfNeeded();
        controller->initMetal();
        ViewController::ResetTouchSlots();
        RawInputTranslator::SetFrameSource(&ScreenFrames);
        ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    }
    ~HostScreen()
    {
        RawInputTranslator::SetFrameSource(nullptr);
        for (auto& finger : fingers)
            finger.reset();
        controller.reset();
        ViewController::ResetTouchSlots();
        host::UIScreen::mainScreen().SetSize(host::CGSize{390.0, 844.0}, host::CGSize{1170.0, 2532.0});
    }
    HostScreen(const HostScreen&) = delete;
    HostScreen& operator=(const HostScreen&) = delete;

    // A finger at a point of the centred frame (y up), as the view sees it.
    void Down(uint32_t finger, const XVector2f& at)
    {
        fingers[finger] = std::make_unique<host::UITouch>(controller->view(), Point(at));
        controller->touchesBegan({fingers[finger].get()}, nullptr);
    }
    void Move(uint32_t finger, const XVector2f& at)
    {
        fingers[finger]->SetLocation(Point(at));
        controller->touchesMoved({fingers[finger].get()}, nullptr);
    }
    void Up(uint32_t finger)
    {
        controller->touchesEnded({fingers[finger].get()}, nullptr);
        fingers[finger].reset();
    }
    // The view's points run down from its top-left corner.
    static host::CGPoint Point(const XVector2f& at) { return host::CGPoint{at.x + 960.0, 540.0 - at.y}; }

    cIP2_2DSystem ui;
    std::shared_ptr<BareController> controller;
    std::unique_ptr<host::UITouch> fingers[4];
};

float RawValue(const char* source, const char* control)
{
    const InputSource* found = FindInputSource(source);
    uint32_t index = 0;
    if (found == nullptr || found->FindControlIndex(control, &index) != S_OK)
        return -999.0f;
    return found->GetValue(index);
}

// Where a scheme's button is, in the centred frame: the foot set's slot of the touch controls,
// or the virtual pad's entry.
XVector2f ButtonPoint(const TouchButton* button, const XVector2f& offset = {0.0f, 0.0f})
{
    return {button->GetX() + offset.x, button->GetY() + offset.y};
}

struct HostTouchRun
{
    std::vector<uint32_t> checksums;
    std::vector<int32_t> states;
    float startX = 0.0f;
    float endX = 0.0f;
    int shots = 0;
    std::vector<float> singleTap;
    std::vector<float> wheel;
};

// The turn played with the host's fingers through the view controller, the input tick, the
// translator's touch tracker and the HUD's controls entity: a finger held on the walk (the
// touch controls' right walk area, or the pad's right arrow) and, with the gun chosen, a finger
// on fire (the fire button, or X); the jump comes from the host's pad. Then the controls made
// inactive (a computer's team) and a quick tap on empty screen; then a two-finger pinch.
// Saves after the frames asked; or, built afresh, stands the walking finger down for the two
// frames before the load frame (the world they leave is then replaced by the save) and goes on.
HostTouchRun RunHostTouches(uint8_t schemeByte, bool withCamera, const std::map<int, GameSnapshot*>& saves = {},
                            GameSnapshot* load = nullptr, int loadFrame = 0, bool threaded = false)
{
    HostScreen screen;
    TouchControlKit::SchemeChoice scheme(schemeByte);
    // The player's pad layout: every button drawn at its own size, X and the arrows apart.
    struct LiveLayout
    {
        LiveLayout()
        {
            const VirtualDPadSetting at[kVDPadEntryCount] = {{-800.0f, -300.0f, 1.0f}, {-560.0f, -300.0f, 1.0f},
                                                            {-680.0f, -180.0f, 1.0f}, {-680.0f, -420.0f, 1.0f},
                                                            {620.0f, -300.0f, 1.0f},  {740.0f, -180.0f, 1.0f},
                                                            {740.0f, -20.0f, 1.0f},   {860.0f, -300.0f, 1.0f}};
            for (uint32_t i = 0; i < kVDPadEntryCount; ++i)
                GetVirtualDPadSettings().entries[i] = at[i];
        }
        ~LiveLayout() { ResetVirtualDPadSettings(); }
    } layout;
    CameraTestKit::TestView view;
    PadTurnWorld world(threaded);
    EXPECT_EQ(world.w.Physics()->IsThreaded(), threaded);
    EXPECT_EQ(world.user, 0u);
    // The single tap waits for the first turn and a camera out of its intro; the camera zooms
    // from the pinch's wheel.
    HuxPtr<CameraMan> camera;
    if (withCamera)
        camera = world.w.world.round.harness.Attach<CameraMan>(CLSID_CameraMan);
    world.w.world.round.turn->IncrementTurnNumber();
    SkurlHUDMobileControls* controls = world.hud->GetMobileControls();
    EXPECT_NE(controls, nullptr);
    HostTouchRun out;
    if (controls == nullptr)
        return out;
    SkurlHUDMobileTouchControl* touch = controls->GetTouchScheme();
    SkurlHUDMobileVirtualGamePad* pad = controls->GetVirtualPad();
    if (touch != nullptr)
        touch->ChooseSet(touch->GetFootSet());
    const auto walkButton = [&]() -> const TouchButton* {
        if (pad != nullptr)
            return pad->GetButton(kVDPad_Right);
        uint32_t count = 0;
        TouchButton* const* buttons = touch->GetFootSet()->GetButtons(&count);
        return count > TCtrlFootState::kSlot_WalkRight ? buttons[TCtrlFootState::kSlot_WalkRight] : nullptr;
    };
    const auto fireButton = [&]() -> const TouchButton* {
        if (pad != nullptr)
            return pad->GetButton(kVDPad_X);
        uint32_t count = 0;
        TouchButton* const* buttons = touch->GetFootSet()->GetButtons(&count);
        return count > TCtrlFootState::kSlot_Fire ? buttons[TCtrlFootState::kSlot_Fire] : nullptr;
    };
    // The pad's A jumps; the touch controls' jump area follows a current creature, which the
    // harness's creature manager does not name, so with them the host's pad jumps.
    const bool jumpOnA = pad != nullptr;
    PadState (*padScript)(int) = jumpOnA ? &NoPadJump : &JumpOnPad;
    out.startX = world.shooter->GetWorldPosition().x;
    int frame = 0;
    const int standFrom = loadFrame - 2;
    if (load != nullptr)
        frame = standFrom;
    for (; frame < kFrames; ++frame)
    {
        if (load != nullptr && frame == loadFrame)
        {
            EXPECT_EQ(load->Restore(), S_OK);
            world.w.world.round.harness.SetFramesRun(uint32_t(loadFrame));
        }
        if (frame == 10 || (load != nullptr && frame == standFrom && standFrom > 10 && standFrom < 230))
        {
            const TouchButton* walk = walkButton();
            // Near the walk area's outer edge (full speed), below its dead zone; the arrow's middle.
            screen.Down(0, pad != nullptr ? ButtonPoint(walk, {walk->GetWidth() * walk->GetDrawScale() * 0.3f, 0.0f})
                                          : ButtonPoint(walk, {walk->GetWidth() * 0.35f, -300.0f}));
        }
        if (frame == 230)
            screen.Up(0);
        if (jumpOnA && frame == 30)
            screen.Down(3, ButtonPoint(pad->GetButton(kVDPad_A)));
        if (jumpOnA && frame == 33)
            screen.Up(3);
        if (frame == kPadFireFrom)
            screen.Down(1, ButtonPoint(fireButton()));
        if (frame == kPadFireTo)
            screen.Up(1);
        // The opponent's computer plays: a quick tap on the middle of the screen.
        if (frame == 420)
            MatchSpec::SetTeamAICharacter(0, "Bot");
        if (frame == 430)
            screen.Down(2, {0.0f, 300.0f});
        if (frame == 432)
            screen.Up(2);
        if (frame == 440)
            MatchSpec::SetTeamAICharacter(0, "");
        // Two fingers drawn apart.
        if (frame == 460)
        {
            screen.Down(0, {-100.0f, 300.0f});
            screen.Down(1, {100.0f, 300.0f});
        }
        if (frame > 460 && frame < 470)
        {
            screen.Move(0, {-100.0f - 20.0f * float(frame - 460), 300.0f});
            screen.Move(1, {100.0f + 20.0f * float(frame - 460), 300.0f});
        }
        if (frame == 470)
        {
            screen.Up(0);
            screen.Up(1);
        }
        if (load != nullptr && frame < loadFrame)
        {
            // Standing only: the input tick and the controls, whose pad events the next tick
            // takes; the world itself is the save's.
            world.input.Tick();
            world.input.Hold(padScript(frame));
            controls->Update(0.0f);
            continue;
        }
        world.Frame(frame, padScript, kPadSelectFrame);
        const auto save = saves.find(frame + 1);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kPadSave), S_OK);
        }
        out.checksums.push_back(world.w.world.round.harness.checksums.back());
        out.states.push_back(world.shooter->GetState());
        out.singleTap.push_back(RawValue("GamePad2", "SingleTap"));
        out.wheel.push_back(RawValue("Mouse", "MouseWheel"));
    }
    out.endX = world.shooter->GetWorldPosition().x;
    out.shots = world.explosions->triggered;
    // The match ends as the program ends it: the HUD's children taken away, the controls with
    // them, so the next world in the process starts as a new match does.
    HuxPtr<SkurlHUDMobileControls> held = controls;
    TaskMan::DetachChild(world.hud.Get(), controls);
    EXPECT_EQ(held->GetScheme(), nullptr);
    EXPECT_EQ(TouchButtonPool::GetCount(), 0u);
    TouchTracker* fingers = RawInputTranslator::GetInstance()->GetTouchTracker();
    EXPECT_TRUE(fingers->AreGesturesAllowed());
    EXPECT_EQ(fingers->GetPinchSettings().scale, 0.0f);
    return out;
}

void ExpectTheHostTouchesPlayTheTurn(const HostTouchRun& run)
{
    EXPECT_GT(std::count(run.states.begin(), run.states.end(), kSkurlState_Walking), 30);
    EXPECT_GT(std::count(run.states.begin(), run.states.begin() + 60, kSkurlState_Jumping), 0) << "jumped";
    EXPECT_GT(run.endX, run.startX + 20.0f) << "walked right";
    EXPECT_GT(run.shots, 0) << "the finger on fire fired the gun";
    // "SingleTap" for exactly one frame, from the tap during the computer's turn only.
    EXPECT_EQ(std::count(run.singleTap.begin(), run.singleTap.end(), 1.0f), 1);
    EXPECT_EQ(std::count(run.singleTap.begin(), run.singleTap.begin() + 420, 1.0f), 0);
    // The pinch zooms through the wheel, by the shipped scalar and within its bounds.
    bool zoomed = false;
    for (size_t frame = 460; frame < 472 && frame < run.wheel.size(); ++frame)
    {
        zoomed = zoomed || run.wheel[frame] > 0.0f;
        EXPECT_LE(std::fabs(run.wheel[frame]), 2.0f) << frame;
    }
    EXPECT_TRUE(zoomed) << "fingers drawn apart zoom";
}
} // namespace

TEST(WholeTurnDeterminismTest, TheHostsFingersPlayTheTurnThroughTheTouchControlsAndRepeat)
{
    const HostTouchRun first = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_Touch, true);
    ExpectTheHostTouchesPlayTheTurn(first);
    const HostTouchRun second = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_Touch, true);
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.endX, second.endX);
}

// A save with the walking finger down, loaded into a world built afresh, runs on frame for frame
// as the unbroken run. Without the camera: a camera's world does not load frame for frame yet,
// finger or none, so its tap is left to the runs above.
TEST(WholeTurnDeterminismTest, ASaveWithTheHostsFingerOnTheWalkAreaLoadsIntoAFreshWorld)
{
    constexpr int kSaveFrame = 120;
    GameSnapshot saved;
    const HostTouchRun first = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_Touch, false, {{kSaveFrame, &saved}});
    EXPECT_GT(first.endX, first.startX + 20.0f) << "walked right";
    ASSERT_TRUE(saved.HoldsState());
    const HostTouchRun loaded = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_Touch, false, {}, &saved, kSaveFrame);
    EXPECT_EQ(loaded.checksums.size(), size_t(kFrames - kSaveFrame));
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kSaveFrame), 0)
        << "the first frame whose tree checksum differs after the load";
    EXPECT_EQ(loaded.endX, first.endX);
    EXPECT_EQ(loaded.shots, first.shots);
}

// The same with the finger on the virtual pad's right arrow.
TEST(WholeTurnDeterminismTest, ASaveWithTheHostsFingerOnThePadsArrowLoadsIntoAFreshWorld)
{
    constexpr int kSaveFrame = 120;
    GameSnapshot saved;
    const uint8_t byte = SkurlHUDMobileControls::kSchemeByte_VirtualPad;
    const HostTouchRun first = RunHostTouches(byte, false, {{kSaveFrame, &saved}});
    EXPECT_GT(first.endX, first.startX + 20.0f) << "walked right";
    ASSERT_TRUE(saved.HoldsState());
    const HostTouchRun loaded = RunHostTouches(byte, false, {}, &saved, kSaveFrame);
    EXPECT_EQ(loaded.checksums.size(), size_t(kFrames - kSaveFrame));
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kSaveFrame), 0)
        << "the first frame whose tree checksum differs after the load";
    EXPECT_EQ(loaded.endX, first.endX);
    EXPECT_EQ(loaded.shots, first.shots);
}

TEST(WholeTurnDeterminismTest, TheHostsFingersPlayTheTurnThroughTheVirtualPadAndRepeat)
{
    const HostTouchRun first = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_VirtualPad, true);
    ExpectTheHostTouchesPlayTheTurn(first);
    const HostTouchRun second = RunHostTouches(SkurlHUDMobileControls::kSchemeByte_VirtualPad, true);
    EXPECT_EQ(first.checksums, second.checksums);
}

namespace
{
// Both schemes on the pool's workers play the turn as inline does (the tree checksums of the two
// ways differ by design) and repeat it checksum for checksum.
void HostTouchesThreadedAsInline()
{
    for (const uint8_t byte : {SkurlHUDMobileControls::kSchemeByte_Touch, SkurlHUDMobileControls::kSchemeByte_VirtualPad})
    {
        SCOPED_TRACE(byte == SkurlHUDMobileControls::kSchemeByte_Touch ? "touch controls" : "virtual pad");
        const HostTouchRun inlined = RunHostTouches(byte, true);
        const HostTouchRun threaded = RunHostTouches(byte, true, {}, nullptr, 0, true);
        ExpectTheHostTouchesPlayTheTurn(threaded);
        // The walk, the shot, the tap and the zoom: what the fingers did. (The landing after the
        // jump comes a frame apart between the two ways, in both schemes alike.)
        EXPECT_EQ(std::count(threaded.states.begin(), threaded.states.end(), kSkurlState_Walking),
                  std::count(inlined.states.begin(), inlined.states.end(), kSkurlState_Walking));
        EXPECT_EQ(threaded.endX, inlined.endX);
        EXPECT_EQ(threaded.shots, inlined.shots);
        EXPECT_EQ(threaded.singleTap, inlined.singleTap);
        EXPECT_EQ(threaded.wheel, inlined.wheel);
        const HostTouchRun again = RunHostTouches(byte, true, {}, nullptr, 0, true);
        PoolRun::ExpectSame(threaded.checksums, again.checksums, "a second threaded run");
    }
}
} // namespace

// Run by the threaded touch test below in a process of its own, its pool of eight workers started.
TEST(WholeTurnDeterminismTest, DISABLED_HostTouchPoolRun)
{
    const std::string path = PoolRun::StartChildPool("HUX_TOUCH_TURN_POOL", "HUX_TOUCH_TURN_TRACE");
    ASSERT_FALSE(path.empty());
    HostTouchesThreadedAsInline();
    if (!HasFailure())
        PoolRun::WriteTrace(path, {1});
}

TEST(WholeTurnDeterminismTest, TheHostsFingersPlayTheTurnOnEightWorkersAsInline)
{
    const PoolRun::Trace done = PoolRun::InChild("WholeTurnDeterminismTest.DISABLED_HostTouchPoolRun",
                                                 "HUX_TOUCH_TURN_POOL", "HUX_TOUCH_TURN_TRACE", 8);
    EXPECT_EQ(done, PoolRun::Trace{1}) << "the child ran both schemes' turns to their end";
}
