// A creature fires the data set's bazooka in a whole turn of the game's own turn logic: it takes
// the row, holds fire for 40 frames while it aims with "SkurlUp", and the launcher makes the shell
// through the game's payload manager; the shell flies over to the target, bursts on it through
// the explosion manager, hurts it and cuts the land there. The turn runs the
// same twice, inline and with the collision step threaded, and the same from a save taken just
// after the launch and loaded into a world built afresh.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/Launchers/ProjectileGadget.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Physics/PhysicsEntity.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: it takes the shooter's places.
constexpr int32_t kShooter = 0; // team 0's first
constexpr int32_t kTarget = 2;  // team 1's first
constexpr int kSelect = 362;
constexpr int kFire = 442;
// The creature holds the drawn launcher only once the use has begun: it aims while powering.
constexpr int kAimFrom = kFire + 2;
constexpr int kAimTo = kFire + 30;
constexpr int kPowerFrames = 40;
// Past the turn's end, when the damage the burst dealt is taken.
constexpr int kFrames = 900;

const std::vector<Input>& BazookaScript()
{
    // The volley's walk and jump first: the shooter lands where the volley's shooter fires from.
    static const std::vector<Input> script = {
        {132, kPress, kNode_Skurl, "SkurlRight"},
        {152, kPress, kNode_Skurl, "SkurlJumpPrimary"},
        {153, kRelease, kNode_Skurl, "SkurlJumpPrimary"},
        {352, kRelease, kNode_Skurl, "SkurlRight"},
        {kSelect, kSelectGun, 0, nullptr},
        {kAimFrom, kPress, kNode_Skurl, "SkurlUp"},
        {kAimFrom, kPress, kNode_Gadget, "SkurlUp"},
        {kAimTo, kRelease, kNode_Skurl, "SkurlUp"},
        {kAimTo, kRelease, kNode_Gadget, "SkurlUp"},
        {kFire, kPress, kNode_Gadget, "SkurlFireWeapon"},
        {kFire + kPowerFrames, kRelease, kNode_Gadget, "SkurlFireWeapon"},
    };
    return script;
}

// The whole-turn round on the data set's rows, with the game's own payload manager.
struct BazookaRound
{
    explicit BazookaRound(bool threaded)
        : round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData")
    {
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        payloads = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
        bazooka = GetEquipIndex("Bazooka");
        // A calm turn: the shell's path is the aim's and the power's alone.
        round.harness.physics->windScale = 0.0f;
    }
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> payloads;
    uint32_t bazooka = 0;
};

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int32_t targetHealth = 0;
    int explosions = 0;
    int launched = 0; // the frame the launcher made the shell
    uint32_t shell = 0;
    float power = 0.0f;
    int32_t launcherIndex = -1; // the shell's launcher, which it passes through until armed
    int32_t shooterIndex = -2;
    XVector2f shooterAt{0.0f, 0.0f};  // landscape, as the shell is made
    XVector2f madeAt{0.0f, 0.0f};     // the shell's landscape position as it is made
    std::vector<XVector2f> flight;    // the shell's world positions, frame by frame, while it flies
    std::vector<LandCut> cuts;        // the cuts the round's explosions handed to the land
};

Trace RunTurn(bool threaded, const std::map<int, GameSnapshot*>& saves = {}, GameSnapshot* load = nullptr,
              int loadFrame = 0)
{
    BazookaRound b(threaded);
    RealTurnKit::Round& r = b.round;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, b.bazooka, 3);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    r.EndInputFrames([&] {
        SendInputs(frame, BazookaScript(),
                   [&] { r.Creature(kShooter)->RequestCurrentEquip(int32_t(b.bazooka), true); });
    });
    Trace trace;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        const ProjectileGadget* launcher =
            dynamic_cast<const ProjectileGadget*>(r.gadgets->GetGadget(GetEquipGadgetKind(b.bazooka)));
        if (trace.launched == 0 && launcher != nullptr && launcher->GetLaunchBlock().lastPayload != 0)
        {
            trace.launched = frame;
            trace.shell = launcher->GetLaunchBlock().lastPayload;
            trace.power = launcher->GetLaunchBlock().power;
            if (BasePayload* made = b.payloads->ResolveHandle(trace.shell))
            {
                trace.launcherIndex = made->GetLauncherPhysicsIndex();
                const float* kept = launcher->GetLaunchBlock().lastLaunchPosition; // world
                trace.madeAt = {kept[0], -kept[1]};
            }
            trace.shooterIndex = r.Creature(kShooter)->GetPhysicsIndex(0);
            trace.shooterAt = r.Creature(kShooter)->GetLandscapePosition();
        }
        XVector2f at{0.0f, 0.0f};
        if (trace.launched != 0 && r.explosions->triggered == 0 && b.payloads->GetPayloadWorldPosition(trace.shell, &at))
            trace.flight.push_back(at);
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = HashNow();
    trace.targetHealth = r.Creature(kTarget)->GetHealth();
    trace.explosions = r.explosions->triggered;
    for (const SeenLandCuts::Seen& seen : r.explosions->seen)
        trace.cuts.push_back(seen.cut);
    return trace;
}

TEST(LauncherTurnTest, ACreatureTakesTheBazookaPowersItAndTheLauncherMakesTheShell)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.launched, kFire + kPowerFrames - 2) << "the shell left once fire was let go";
    EXPECT_LE(run.launched, kFire + kPowerFrames + 2);
    EXPECT_EQ(run.shell >> 8, kPayload_Bazooka);
    EXPECT_NEAR(run.power, 40.0f / 60.0f, 1.5f / 60.0f) << "forty frames of a one-second power-up";
    // A creature's control names no entity: the shell must still know its launcher's body.
    EXPECT_EQ(run.launcherIndex, run.shooterIndex);
}

TEST(LauncherTurnTest, TheShellFliesToTheTargetBurstsThereHurtsItAndCutsTheLand)
{
    const Trace run = RunTurn(false);
    ASSERT_GT(run.launched, 0);
    // It leaves 12 pixels ahead of the shooter along the aim, which points up and to the right,
    // not from inside the shooter or the land below it.
    const float dx = run.madeAt.x - run.shooterAt.x;
    const float dy = run.madeAt.y - run.shooterAt.y;
    EXPECT_NEAR(dx * dx + dy * dy, 144.0f, 1.0f);
    EXPECT_GT(dx, 0.0f);
    EXPECT_LT(dy, -10.0f);
    // A flight of seconds, not a burst at the muzzle: it climbs well above the shooter and comes down.
    ASSERT_GT(run.flight.size(), 60u);
    float top = run.flight.front().y;
    for (const XVector2f& at : run.flight)
        top = at.y > top ? at.y : top;
    EXPECT_GT(top, -run.shooterAt.y + 100.0f);
    EXPECT_LT(run.flight.back().y, top - 100.0f);
    // One burst, at the target (which stands at kTargetX on the lower floor), cut into the land
    // with the row's gouge radius where the shell last was.
    EXPECT_EQ(run.explosions, 1);
    ASSERT_EQ(run.cuts.size(), 1u);
    const LandCut& cut = run.cuts.front();
    EXPECT_NEAR(float(cut.x), kTargetX, 20.0f);
    EXPECT_GE(float(cut.y), -float(kLowerTop));
    EXPECT_LE(float(cut.y), -float(kLowerTop) + 50.0f);
    EXPECT_EQ(cut.radius, 40u);
    EXPECT_NEAR(float(cut.x), run.flight.back().x, 25.0f);
    EXPECT_LT(run.targetHealth, 100) << "the burst hurt the target";
}

TEST(LauncherTurnTest, TheTurnRunsTheSameTwiceInlineAndThreaded)
{
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunTurn(threaded);
        const Trace again = RunTurn(threaded);
        EXPECT_GT(first.launched, 0);
        EXPECT_EQ(FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.endHash, first.endHash);
        EXPECT_EQ(again.targetHealth, first.targetHealth);
    }
}

TEST(LauncherTurnTest, ASaveJustAfterTheLaunchLoadsIntoAWorldBuiltAfreshAndRunsOnBitForBit)
{
    const Trace plain = RunTurn(false);
    ASSERT_GT(plain.launched, 0);
    const int at = plain.launched + 1;
    GameSnapshot saved;
    const Trace first = RunTurn(false, {{at, &saved}});
    ASSERT_TRUE(saved.HoldsState());
    const Trace loaded = RunTurn(false, {}, &saved, at);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.targetHealth, first.targetHealth);
}
} // namespace
