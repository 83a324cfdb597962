// A creature puts the data set's dynamite down in a whole turn of the game's own turn logic: it
// takes the row, one fire press tosses it through the game's payload manager in front of the
// creature, the use completes once and the dynamite bursts on its fuse. The turn runs the same
// twice, inline and with the collision step threaded, and the same from a save taken mid-fuse
// and loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "../../Sound/SoundRecord.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/LegacyWeapons.h"
#include "Skurls/Gadgets/SkurlSelectGadget.h"
#include "Skurls/Gadgets/Toss/TossGadget.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places.
constexpr int32_t kThrower = 0; // team 0's first
constexpr uint32_t kThrowerTeam = 0;
constexpr int kFire = 442;
constexpr int kFrames = 900;

struct DynamiteRound
{
    // keys: the round's weapon keys made as the round's legacy set-up makes them, under the
    // task tree's root, with their eight actions beside the creature's.
    explicit DynamiteRound(bool threaded, bool keys = false)
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        dynamite = GetEquipIndex("Dynamite");
        round.harness.physics->windScale = 0.0f;
        if (!keys)
            return;
        for (const char* name : kWeaponKeys)
            UserMan::RegisterAction(name, true, true);
        weaponKeys = LegacyWeapons::Get();
    }
    static constexpr const char* kWeaponKeys[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4",
                                                  "Weapon5", "Weapon6", "Weapon7", "Weapon8"};
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> payloads;
    uint32_t dynamite = 0;
    LegacyWeapons* weaponKeys = nullptr;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int tossed = 0;   // the frame the toss made its payload
    int burst = 0;    // the frame of the first explosion
    int explosions = 0;
    int32_t tossState = -1; // at the end
    XVector2f throwerAt{0.0f, 0.0f};
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    DynamiteRound d(threaded);
    RealTurnKit::Round& r = d.round;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, d.dynamite, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(),
                   [&] { r.Creature(kThrower)->RequestCurrentEquip(int32_t(d.dynamite), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const TossGadget* toss =
            dynamic_cast<const TossGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(d.dynamite)));
        if (trace.tossed == 0 && toss != nullptr && toss->GetUseCount() > 0)
        {
            trace.tossed = frame;
            trace.throwerAt = r.Creature(kThrower)->GetLandscapePosition();
        }
        if (trace.burst == 0 && r.explosions->triggered > 0)
            trace.burst = frame;
        if (toss != nullptr)
            trace.tossState = toss->GetState();
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.explosions = r.explosions->triggered;
    return trace;
}

TEST(TossTurnTest, ACreaturePutsTheDynamiteDownAndItBurstsOnItsFuse)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.tossed, kFire - 1) << "tossed by the press";
    EXPECT_LE(run.tossed, kFire + 3);
    EXPECT_EQ(run.explosions, 1);
    // The row's fuse is five seconds.
    EXPECT_NEAR(float(run.burst - run.tossed), 300.0f, 6.0f);
    EXPECT_TRUE(LegacyWeapons::GetInstance() == nullptr) << "the round is gone";
}

TEST(TossTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.tossed, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.burst, first.burst);
    }
}

TEST(TossTurnTest, ASaveMidFuseLoadsIntoAWorldBuiltAfreshAndRunsOnBitForBit)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.tossed, 0);
    const int at = plain.tossed + 100;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.burst, first.burst);
    EXPECT_EQ(loaded.explosions, 1);
}
// The skunk has no pool: its toss is refused as a full spot is, and the turn goes on.
TEST(TossTurnTest, TheSkunksTossIsRefusedAsAFullSpot)
{
    SoundKit::SoundRecord sounds;
    DynamiteRound d(false);
    RealTurnKit::Round& r = d.round;
    r.Open();
    const uint32_t skunk = GetEquipIndex("Skunk");
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, skunk, 3);
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, RealTurnKit::VolleyScript(),
                   [&] { r.Creature(kThrower)->RequestCurrentEquip(int32_t(skunk), true); });
    });
    for (; frame < kFire + 30; ++frame)
        r.Frame();
    const TossGadget* toss = dynamic_cast<const TossGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(skunk)));
    ASSERT_NE(toss, nullptr);
    EXPECT_EQ(r.Creature(kThrower)->GetCurrentEquip(), int32_t(skunk));
    EXPECT_EQ(sounds.Named(TossGadget::kRejectSound).size(), 1u);
    EXPECT_EQ(toss->GetState(), TossGadget::kState_Ready);
    EXPECT_EQ(toss->GetUseCount(), 0u);
    EXPECT_EQ(r.teams->GetAmmo(kThrowerTeam, skunk), 3u) << "nothing was spent";
    EXPECT_EQ(r.state(), uint32_t(TurnLogic::kMainState_InTurn));
    EXPECT_TRUE(r.turn().IsTurnClockRunning());
    const float clock = r.turn().GetTurnTime();
    r.Frame();
    EXPECT_LT(r.turn().GetTurnTime(), clock) << "the turn's clock runs again";
}

// Two turns through the round's weapon keys: the thrower steps "Weapon4" from the mine to the
// dynamite and puts it down, it bursts on its fuse; in the next turn the other team takes the
// creature select from "Weapon7", hands the turn to its team-mate, who walks off at once.
constexpr int kKeysFrames = 2400;
constexpr int32_t kReleasedFromPositive = 17;
constexpr int kChoiceAt = 120; // into the second turn, once the chooser has hopped and landed
constexpr int32_t kChooser = 2; // team 1's first, who plays second
constexpr int32_t kWalker = 3;  // its team-mate

struct KeysTrace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    std::vector<std::string> held; // the thrower's after each key; the chooser's at its start and after its key
    int tossed = 0;
    int burst = 0;
    int secondTurn = 0; // the first frame of the second turn's InTurn
    int32_t selectState = -1;
    uint32_t selectUses = 0;
    int32_t current = -1;
    float walkerMoved = 0.0f;
    bool keysOnTheirNode = false;
};

std::string HeldName(Skurl* creature)
{
    const int32_t equip = creature != nullptr ? creature->GetCurrentEquip() : -1;
    return equip >= 0 ? GetEquipName(uint32_t(equip)) : "none";
}

KeysTrace RunKeysTurns(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
                       int loadFrame = 0)
{
    DynamiteRound d(threaded, true);
    RealTurnKit::Round& r = d.round;
    EXPECT_NE(d.weaponKeys, nullptr);
    r.Open();
    const uint32_t mine = GetEquipIndex("Mine");
    const uint32_t selectEquip = GetEquipIndex("SkurlSelect");
    for (uint32_t t = 0; t < 2; ++t)
    {
        r.teams->SetAmmo(t, d.dynamite, 3);
        r.teams->SetAmmo(t, mine, 1);
        for (const char* before : {"NinjaRope", "Parachute", "Jetpack", "Teleport"})
            r.teams->SetAmmo(t, GetEquipIndex(before), 0);
        r.teams->SetAmmo(t, selectEquip, 1);
    }
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    KeysTrace trace;
    // A release comes as the input graph sends it: up, then released from the press.
    const auto key = [](uint32_t node, const char* action, bool press) {
        InputKit::Send(node, press ? kPress : kRelease, action, press ? 1.0f : 0.0f);
        if (!press)
            InputKit::Send(node, kReleasedFromPositive, action, 0.0f);
    };
    r.EndInputFrames([&] {
        // The thrower's turn, from the round's opening: a hop (a creature that has not landed
        // since it was placed reads as in the air), then the group's key twice.
        if (frame == 132 || frame == 133)
            key(kNode_Skurl, "SkurlJumpPrimary", frame == 132);
        if (frame == 232 || frame == 233 || frame == 240 || frame == 241)
            key(kNode_Skurl, "Weapon4", frame == 232 || frame == 240);
        if (frame == 300 || frame == 301)
            for (const uint32_t node : {uint32_t(kNode_Skurl), uint32_t(kNode_Gadget)})
                key(node, "SkurlFireWeapon", frame == 300);
        if (trace.secondTurn == 0 && r.state() == uint32_t(TurnLogic::kMainState_InTurn) &&
            BaseTurnStats::GetCurrentTeam() == int32_t(1 - kThrowerTeam))
            trace.secondTurn = frame;
        if (trace.secondTurn == 0)
            return;
        // The chooser's turn, from its start: the select from its group, the marker shown, the
        // team-mate marked, and a step right that confirms it and walks it on.
        const int t = frame - trace.secondTurn;
        if (t == 2 || t == 3)
            key(kNode_Skurl, "SkurlJumpPrimary", t == 2);
        if (t == kChoiceAt - 20 || t == kChoiceAt - 19)
            key(kNode_Skurl, "Weapon7", t == kChoiceAt - 20);
        if (t == kChoiceAt - 10 || t == kChoiceAt - 9)
            key(kNode_Gadget, "SkurlFireWeapon", t == kChoiceAt - 10);
        if (t == kChoiceAt || t == kChoiceAt + 1)
            key(kNode_Gadget, "FuseNext", t == kChoiceAt);
        if (t == kChoiceAt + 10)
            key(kNode_Gadget, "SkurlRight", true);
        if (t == kChoiceAt + 70)
        {
            key(kNode_Gadget, "SkurlRight", false);
            key(kNode_Skurl, "SkurlRight", false);
        }
    });
    float walkerFrom = r.Creature(kWalker)->GetLandscapePosition().x;
    for (; frame < kKeysFrames && (trace.secondTurn == 0 || frame < trace.secondTurn + kChoiceAt + 120);)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        if (frame == 235 || frame == 245)
            trace.held.push_back(HeldName(r.Creature(kThrower)));
        const TossGadget* toss =
            dynamic_cast<const TossGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(d.dynamite)));
        if (trace.tossed == 0 && toss != nullptr && toss->GetUseCount() > 0)
            trace.tossed = frame;
        if (trace.burst == 0 && r.explosions->triggered > 0)
            trace.burst = frame;
        // A creature's first turn in a local match starts with nothing in hand.
        if (trace.secondTurn != 0 && frame == trace.secondTurn + 1)
            trace.held.push_back(HeldName(r.Creature(kChooser)));
        if (trace.secondTurn != 0 && frame == trace.secondTurn + kChoiceAt - 15)
            trace.held.push_back(HeldName(r.Creature(kChooser)));
        if (trace.secondTurn != 0 && frame == trace.secondTurn + kChoiceAt + 10)
            walkerFrom = r.Creature(kWalker)->GetLandscapePosition().x;
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    if (const auto* chooser = dynamic_cast<const SkurlSelectGadget*>(
            r.gadgets->GetGadget(GetEquipGadgetKind(selectEquip))))
    {
        trace.selectState = chooser->GetSelectBlock().state;
        trace.selectUses = chooser->GetUseCount();
    }
    for (int32_t i = 0; i < 4; ++i)
        if (r.Current() == r.Creature(i))
            trace.current = i;
    trace.walkerMoved = r.Creature(kWalker)->GetLandscapePosition().x - walkerFrom;
    trace.keysOnTheirNode = LogicalGuiInput::IsHandlerOnNode(LegacyWeapons::kInputNode, "LegacyWeapons", 0);
    trace.endHash = HashNow();
    return trace;
}

TEST(TossTurnTest, TheWeaponKeysStepToTheDynamiteAndTheSelectHandsTheNextTurnOver)
{
    const KeysTrace run = RunKeysTurns(false);
    EXPECT_EQ(run.held, (std::vector<std::string>{"Mine", "Dynamite", "Nothing", "SkurlSelect"}));
    EXPECT_GE(run.tossed, 301);
    EXPECT_LE(run.tossed, 304);
    EXPECT_NEAR(float(run.burst - run.tossed), 300.0f, 6.0f);
    ASSERT_GT(run.secondTurn, run.burst) << "the second turn starts once the world is quiet";
    EXPECT_EQ(run.selectState, SkurlSelectGadget::kState_Done);
    EXPECT_EQ(run.selectUses, 1u);
    EXPECT_EQ(run.current, kWalker) << "the team-mate carries the turn on";
    EXPECT_GT(run.walkerMoved, 10.0f) << "and walks";
    EXPECT_TRUE(run.keysOnTheirNode);
}

// Each way runs the same twice, inline (saved mid-fuse on the way) and threaded; the save loaded
// into a world built afresh runs on as the unbroken inline run, frame by frame.
TEST(TossTurnTest, TheKeysTurnsRunTheSameInlineAndThreadedAndFromASaveMidFuse)
{
    const KeysTrace plain = RunKeysTurns(false);
    ASSERT_GT(plain.tossed, 0);
    ASSERT_GT(plain.secondTurn, 0);
    const int at = plain.tossed + 100;
    GameSnapshot saved;
    const KeysTrace again = RunKeysTurns(false, {{at, &saved}});
    EXPECT_EQ(FirstDifferingFrame(plain.checksums, again.checksums, 0), 0);
    EXPECT_EQ(again.endHash, plain.endHash);
    ASSERT_TRUE(saved.HoldsState());
    const KeysTrace loaded = RunKeysTurns(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(plain.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, plain.endHash);
    EXPECT_EQ(loaded.burst, plain.burst);
    EXPECT_EQ(loaded.secondTurn, plain.secondTurn);
    EXPECT_EQ(loaded.current, kWalker);
    ASSERT_FALSE(loaded.held.empty());
    EXPECT_EQ(loaded.held.back(), "SkurlSelect");
    EXPECT_TRUE(loaded.keysOnTheirNode) << "the loaded keys listen on their node again";
    const KeysTrace threaded = RunKeysTurns(true);
    const KeysTrace threadedAgain = RunKeysTurns(true);
    EXPECT_EQ(FirstDifferingFrame(threaded.checksums, threadedAgain.checksums, 0), 0);
    EXPECT_EQ(threadedAgain.endHash, threaded.endHash);
    EXPECT_EQ(threadedAgain.secondTurn, threaded.secondTurn);
    EXPECT_EQ(threaded.current, kWalker);
}
} // namespace
