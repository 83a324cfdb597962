// Two turns of the game's own turn logic on the whole-turn land, with an overhang above each
// team: the first team's creature takes the data set's "NinjaRope" row, shoots it into the
// overhang, reels in and drops a chained grenade with "SkurlAltFireWeapon"; with that use the
// weapon choice is closed, so a parachute asked for next is refused. In the second turn the other
// team's creature catches its overhang and opens a chained parachute, which takes it off the
// rope and lets it down to the floor. The turns run the same twice, inline and with the
// collision step threaded, and the same from saves taken while each creature hangs on its rope,
// loaded into worlds built afresh.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"

using namespace WholeTurnKit;

namespace
{
constexpr int32_t kOverhangBottom = 30;
constexpr int kSelectRope = 200;
constexpr int kShoot = 210;
constexpr int kSelectGrenade = 260;
constexpr int kDrop = 270;
constexpr int kSelectRefused = 300;
// The first turn's end waits while the dropped grenade's damage numbers rise (100 frames).
constexpr int kSecondTurn = 800; // the second turn is under way by then
constexpr int kSelectRopeAgain = 820;
constexpr int kShootAgain = 830;
constexpr int kSelectParachute = 880;
constexpr int kOpen = 890;
constexpr int kFrames = 1000;
constexpr uint32_t kRopeKind = 6;
constexpr uint32_t kParachuteKind = 7;
// Team 0 plays first on this round's logical sequence: it takes the kit's shooter places, under
// the first overhang, and team 1 plays the second turn under the other.
constexpr uint32_t kFirstTeam = 0;
constexpr uint32_t kSecondTeam = 1;

std::vector<RealTurnKit::Placement> Placements()
{
    return RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements());
}

// The first turn's creature takes the rope, shoots it into the overhang and reels in.
std::vector<Input> ShootAndReel()
{
    return {
        {kSelectRope, kSelectGun, 0, nullptr},
        {kShoot, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kShoot + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
        {kShoot + 10, kPress, kNode_Gadget, "SkurlUp"},
        {kShoot + 40, kRelease, kNode_Gadget, "SkurlUp"},
    };
}

const std::vector<Input>& RopeScript()
{
    static const std::vector<Input> script = [] {
        std::vector<Input> inputs = ShootAndReel();
        inputs.insert(inputs.end(), {
            {kSelectGrenade, kSelectGun, 0, nullptr},
            {kDrop, kPress, kNode_Gadget, "SkurlAltFireWeapon"},
            {kDrop + 1, kRelease, kNode_Gadget, "SkurlAltFireWeapon"},
            {kSelectRefused, kSelectGun, 0, nullptr},
            {kSelectRopeAgain, kSelectGun, 0, nullptr},
            {kShootAgain, kPress, kNode_Gadget, "SkurlFireWeapon"},
            {kShootAgain + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"},
            {kShootAgain + 10, kPress, kNode_Gadget, "SkurlUp"},
            {kShootAgain + 40, kRelease, kNode_Gadget, "SkurlUp"},
            {kSelectParachute, kSelectGun, 0, nullptr},
            {kOpen, kPress, kNode_Gadget, "SkurlAltFireWeapon"},
            {kOpen + 1, kRelease, kNode_Gadget, "SkurlAltFireWeapon"},
        });
        return inputs;
    }();
    return script;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int caught[2] = {0, 0}; // the first frame on the rope in each turn
    float anchorY[2] = {-1.0f, -1.0f};
    uint32_t chainedAtDrop = 99;
    int dropped = 0;             // the frame the chained grenade is out
    bool refusedChain = false;   // the parachute asked for after the grenade did not chain
    int opened = 0;              // the chained parachute opens
    int letGo = 0;               // the rope lets go after it
    int landed = 0;              // the parachute is done
    float openY = 0.0f;          // world y (up is positive)
    float landedY = 0.0f;
    int32_t secondRoper = -1;
};

Trace RunTurns(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
               int loadFrame = 0)
{
    RealTurnKit::Round r(Placements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", true);
    MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
    HuxPtr<PayloadMan> payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    // An overhang above each team's floor for the rope to catch.
    FixtureLand::Fill(1150, 0, 1330, kOverhangBottom);
    FixtureLand::Fill(1560, 0, 1700, kOverhangBottom - 10);
    const uint32_t rope = GetEquipIndex("NinjaRope");
    const uint32_t grenade = GetEquipIndex("Grenade");
    const uint32_t chute = GetEquipIndex("Parachute");
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        for (const uint32_t equip : {rope, grenade, chute})
            r.teams->SetAmmo(t, equip, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, RopeScript(), [&] {
            uint32_t equip = rope;
            if (frame == kSelectGrenade)
                equip = grenade;
            else if (frame == kSelectRefused || frame == kSelectParachute)
                equip = chute;
            r.Current()->RequestCurrentEquip(int32_t(equip), true);
        });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const int turn = frame < kSecondTurn ? 0 : 1;
        const auto* ropeGadget = dynamic_cast<const NinjaRopeGadget*>(r.gadgets->GetGadget(kRopeKind));
        const auto* chuteGadget = dynamic_cast<const ParachuteGadget*>(r.gadgets->GetGadget(kParachuteKind));
        if (ropeGadget == nullptr || ropeGadget->GetRope() == nullptr || chuteGadget == nullptr)
            continue;
        const int32_t ropeState = ropeGadget->GetRope()->GetState();
        if (trace.caught[turn] == 0 && ropeState == NinjaRopePhysics::kState_Swinging)
        {
            trace.caught[turn] = frame;
            trace.anchorY[turn] = ropeGadget->GetRope()->GetAnchor().y;
        }
        if (trace.dropped == 0 && payloads->GetLastWeaponPayload() != 0)
        {
            trace.dropped = frame;
            trace.chainedAtDrop = ropeState == NinjaRopePhysics::kState_Swinging ? ropeGadget->GetChainedKind() : 98u;
        }
        if (frame == kSelectRefused + 1)
            trace.refusedChain = ropeGadget->GetChainedKind() != kParachuteKind && !r.turn().IsWeaponChangeAllowed();
        const uint32_t chuteState = chuteGadget->GetParachuteBlock().state;
        Skurl* current = r.Current();
        if (turn == 1 && current != nullptr)
        {
            trace.secondRoper = current->GetTeamIndex();
            if (trace.opened == 0 && chuteState == ParachuteGadget::kState_Open)
            {
                trace.opened = frame;
                trace.openY = current->GetWorldPosition().y;
            }
            if (trace.opened != 0 && trace.letGo == 0 && ropeState != NinjaRopePhysics::kState_Swinging)
                trace.letGo = frame;
            if (trace.opened != 0 && trace.landed == 0 && chuteState == ParachuteGadget::kState_Done)
            {
                trace.landed = frame;
                trace.landedY = current->GetWorldPosition().y;
            }
        }
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(NinjaRopeTurnTest, TheRopeCatchesDropsAChainedGrenadeThenLetsGoUnderAChainedParachute)
{
    const Trace run = RunTurns(false);
    ASSERT_GT(run.caught[0], kShoot) << "the first rope caught";
    EXPECT_LE(run.anchorY[0], float(kOverhangBottom) + 1.0f) << "in the overhang";
    ASSERT_GT(run.dropped, kDrop) << "the chained grenade was dropped";
    EXPECT_EQ(run.chainedAtDrop, 1u) << "from the rope, chained under it";
    EXPECT_TRUE(run.refusedChain) << "the grenade's use closed the weapon choice";

    ASSERT_GT(run.caught[1], kShootAgain) << "the second rope caught";
    EXPECT_LE(run.anchorY[1], float(kOverhangBottom) + 1.0f);
    EXPECT_EQ(run.secondRoper, int32_t(kSecondTeam)) << "the other team's turn";
    ASSERT_GT(run.opened, kOpen) << "the chained parachute opened";
    EXPECT_GE(run.letGo, run.opened) << "and took the creature off the rope";
    EXPECT_LE(run.letGo, run.opened + 2);
    ASSERT_GT(run.landed, run.opened) << "it came down and closed";
    EXPECT_LT(run.landedY, run.openY - 10.0f) << "down to the floor";
}

TEST(NinjaRopeTurnTest, TheTurnsRunTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurns(threaded);
        const Trace again = RunTurns(threaded);
        EXPECT_GT(first.landed, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
    }
}

// The rope state just after a let-go from the rope, reeled in above the floor, with the scheme's
// swing count; whether the use completed then.
struct LetGo
{
    int32_t stateAfter = -1;
    bool completed = false;
};

LetGo LetGoWithSwings(uint8_t swings)
{
    RealTurnKit::Round r(Placements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", true);
    FixtureLand::Fill(1150, 0, 1330, kOverhangBottom);
    const uint32_t rope = GetEquipIndex("NinjaRope");
    r.Open();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumRopeSwings(swings);
    MatchSpec::EndEdit();
    r.teams->SetAmmo(kFirstTeam, rope, 3);
    constexpr int kLetGo = kShoot + 50;
    std::vector<Input> script = ShootAndReel();
    script.push_back({kLetGo, kPress, kNode_Gadget, "SkurlFireWeapon"});
    script.push_back({kLetGo + 1, kRelease, kNode_Gadget, "SkurlFireWeapon"});
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, script, [&] { r.Current()->RequestCurrentEquip(int32_t(rope), true); });
    });
    LetGo result;
    bool onRope = false;
    for (; frame < kLetGo + 3;)
    {
        r.Frame();
        ++frame;
        const auto* gadget = dynamic_cast<const NinjaRopeGadget*>(r.gadgets->GetGadget(kRopeKind));
        if (gadget == nullptr || gadget->GetRope() == nullptr)
            continue;
        const int32_t state = gadget->GetRope()->GetState();
        if (frame == kLetGo - 1)
            onRope = state == NinjaRopePhysics::kState_Swinging;
        if (onRope && result.stateAfter == -1 && frame == kLetGo + 2)
        {
            result.stateAfter = state;
            result.completed = !gadget->IsInUse();
        }
    }
    EXPECT_TRUE(onRope) << "hanging from the overhang before the let-go";
    return result;
}

TEST(NinjaRopeTurnTest, ALetGoWithNoSwingLeftEndsTheRopeAndTheUse)
{
    const struct
    {
        uint8_t swings;
        int32_t stateAfter;
        bool completed;
    } cases[] = {
        {0, NinjaRopePhysics::kState_Inactive, true},  // the last swing: the rope ends, the use is over
        {1, NinjaRopePhysics::kState_Released, false}, // a swing left: falling, free to shoot again
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.swings));
        const LetGo got = LetGoWithSwings(c.swings);
        EXPECT_EQ(got.stateAfter, c.stateAfter);
        EXPECT_EQ(got.completed, c.completed);
    }
}

// The unbroken run and the loaded ones from each save, compared frame by frame from the save on.
void ExpectLoadsRunOn(const std::vector<int>& at)
{
    std::map<int, GameSnapshot> saved;
    std::map<int, GameSnapshot*> saves;
    for (const int frame : at)
        saves[frame] = &saved[frame];
    const Trace unbroken = RunTurns(false, saves);
    ASSERT_GT(unbroken.caught[0], 0);
    ASSERT_GT(unbroken.landed, 0);
    for (auto& [frame, snapshot] : saved)
    {
        SCOPED_TRACE(frame);
        ASSERT_TRUE(snapshot.HoldsState());
        const Trace loaded = RunTurns(false, {}, &snapshot, frame);
        EXPECT_EQ(FirstDifferingFrame(unbroken.checksums, loaded.checksums, frame), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, unbroken.endHash);
        // A run loaded after the parachute opened first sees it open on its own first frame.
        if (frame < unbroken.opened)
        {
            EXPECT_EQ(loaded.opened, unbroken.opened);
        }
        EXPECT_EQ(loaded.landed, unbroken.landed);
    }
}

TEST(NinjaRopeTurnTest, SavesWhileOnTheRopeLoadIntoFreshWorldsAndRunOnFrameByFrame)
{
    // On the rope with the chained grenade chosen and not yet dropped; on the second rope
    // before the parachute is chosen.
    ExpectLoadsRunOn({kSelectGrenade + 5, kShootAgain + 45});
}

TEST(NinjaRopeTurnTest, ASaveUnderTheOpenChainedParachuteLoadsIntoAFreshWorldAndRunsOnFrameByFrame)
{
    constexpr int kGliding = kOpen + 15;
    const Trace run = RunTurns(false);
    ASSERT_GT(run.opened, 0);
    ASSERT_LT(run.opened, kGliding) << "the parachute is open at the save";
    ASSERT_GT(run.landed, kGliding) << "and still gliding";
    ExpectLoadsRunOn({kGliding});
}

// The remembered aim (the interface settings' memory, which the rope's aim updates and a newly
// chosen weapon's aim starts from) travels in the snapshot: a world loaded from a save taken on
// the rope before the grenade is chosen starts the grenade's aim where the unbroken run does.
TEST(NinjaRopeTurnTest, ASaveBeforeTheChainedGrenadeIsChosenRunsOnFrameByFrame)
{
    ExpectLoadsRunOn({kShoot + 25});
}
} // namespace

int32_t RopeState(const RealTurnKit::Round& r)
{
    const auto* gadget = dynamic_cast<const NinjaRopeGadget*>(r.gadgets->GetGadget(kRopeKind));
    return gadget != nullptr && gadget->GetRope() != nullptr ? gadget->GetRope()->GetState() : -1;
}

// A creature killed outright while it hangs on its rope: its death ends the rope as sinking does,
// and the turn goes on to its end instead of waiting out its clock with a dead creature roped.
TEST(NinjaRopeTurnTest, ACreatureKilledOnTheRopeLetsGoAndTheTurnGoesOn)
{
    RealTurnKit::Round r(Placements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", true);
    FixtureLand::Fill(1150, 0, 1330, kOverhangBottom);
    const uint32_t rope = GetEquipIndex("NinjaRope");
    r.Open();
    r.teams->SetAmmo(kFirstTeam, rope, 3);
    constexpr int kKill = kShoot + 60;
    const std::vector<Input> script = ShootAndReel();
    int frame = 0;
    r.EndInputFrames([&] {
        SendInputs(frame, script, [&] { r.Current()->RequestCurrentEquip(int32_t(rope), true); });
    });
    int32_t roper = -1;
    int dead = 0, ended = 0, turnOver = 0;
    for (; frame < kKill + 600 && turnOver == 0;)
    {
        if (frame == kKill)
        {
            ASSERT_EQ(RopeState(r), NinjaRopePhysics::kState_Swinging) << "hanging from the overhang when it dies";
            roper = r.skurls->GetCurrentIndex();
            r.Creature(roper)->SetHealth(0);
            r.skurls->StartDeath(roper);
        }
        r.Frame();
        ++frame;
        if (roper < 0)
            continue;
        if (dead == 0 && r.Creature(roper)->IsDead())
            dead = frame;
        if (ended == 0 && RopeState(r) != NinjaRopePhysics::kState_Swinging)
            ended = frame;
        if (r.state() != TurnLogic::kMainState_InTurn)
            turnOver = frame;
    }
    ASSERT_GT(dead, kKill) << "the death ran its course";
    EXPECT_GT(ended, 0) << "the dead creature's rope let go";
    EXPECT_LE(ended, dead + 2);
    EXPECT_GT(turnOver, kKill) << "the turn went on without waiting for its clock";
    EXPECT_LT(turnOver, kKill + 600);
}
