// The bullet strike: where the satellite fires from for a target and a fire angle (also angles
// whose line of fire never rises), the Narrow / Wide toggle and its direction flip, and a strike
// run through a simulation (no arrival wait, no spread) and with no bullets in its mode, a bullet
// that passes its owner to hit what lies beyond, a vehicle pushed harder, and the land hit where
// the line of fire meets it unless a body stands nearer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "../Melee/MeleeFixture.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"
#include "Skurls/Input/InputActions.h"

namespace
{
using namespace StrikeTesting;
using Rig = StrikeRig<BulletStrikeGadget>;

constexpr float kStep = 1.0f / 60.0f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"FireAngle", "0"},
                                {"StrikeTop", "900"},
                                {"InAnim", "\"In\""},
                                {"FireAnim_RapidFire", "\"FireR\""},
                                {"FireAnim_MagazineDischarge", "\"FireM\""},
                                {"LeaveAnim", "\"Out\""},
                                {"SpotlightInAnim", "\"SIn\""},
                                {"SpotlightFireAnim_RapidFire", "\"SFireR\""},
                                {"SpotlightFireAnim_MagazineDischarge", "\"SFireM\""},
                                {"SpotlightLeaveAnim", "\"SOut\""},
                                {"InSound_RapidFire", "\"InR\""},
                                {"InSound_MagazineDischarge", "\"InM\""},
                                {"NarrowFireSound", "\"FireR\""},
                                {"WideFireSound", "\"FireM\""},
                                {"ToggleRapidFireSound", "\"ToR\""},
                                {"ToggleMagazineDischargeSound", "\"ToM\""},
                                {"Interest", "\"High\""},
                                {"StrikeNarrow", "{ NumBullets = 3; StrikeCone = 4; DelayBetweenBullets = 0.1; }"},
                                {"StrikeWide", "{ NumBullets = 8; StrikeCone = 20; DelayBetweenBullets = 0.05; }"},
                                {"DirectFireMaxRange", "3000"},
                                {"VehiclePushScalar", "2"},
                                {"ExplosionParticleName", "\"Splash\""},
                                {"ShellEffect", "\"\""},
                                {"SatelliteMeshName", "\"Sat\""},
                                {"SpotlightMeshName", "\"Spot\""},
                                {"HasTracer", "false"},
                                {"DeploymentLimit", "1"}},
                               changes);
}

// The strike made for the direction (0 toward -x, 1 toward +x).
struct BulletRig : Rig
{
    BulletRig(const std::string& keys, int32_t direction, bool simulated = false)
        : Rig(CLSID_BulletStrikeGadget, keys, simulated)
    {
        target->SetStrikeDirection(direction);
        control.facingRight = direction;
        gadget->Equip(&control);
    }
    // A press of the next-fuse action, then the frame.
    void Toggle(float time)
    {
        gadget->HandleInputEvent(InputChannelBits::kEvent_PressedPositive, FindInputAction("FuseNext"), 1.0f);
        Frame(time);
    }
};

TEST(BulletStrikeGadgetTest, TheFiringPointLiesBackAlongTheLineOfFireAtTheStrikeTop)
{
    struct Case
    {
        const char* angle;
        int32_t direction;
        XVector2f target; // landscape coordinates
        bool itself;
    };
    const Case cases[] = {
        {"0", 1, {120.0f, -100.0f}, false},
        {"30", 1, {120.0f, -100.0f}, false},
        {"30", 0, {120.0f, -100.0f}, false},
        {"20", 1, {50.0f, -950.0f}, true}, // above the strike top
        {"90", 1, {120.0f, -100.0f}, true}, // the line never rises
        {"135", 0, {120.0f, -100.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.angle) + " " + std::to_string(c.direction));
        BulletRig rig(Keys({{"FireAngle", c.angle}}), c.direction);
        const XVector2f at = rig.gadget->FiringPointOf(c.target);
        if (c.itself)
        {
            EXPECT_EQ(at.x, c.target.x);
            EXPECT_EQ(at.y, c.target.y);
            continue;
        }
        // At the strike top (at most one step above it), back against the fire direction.
        EXPECT_LE(at.y, -900.0f);
        EXPECT_GT(at.y, -902.0f);
        if (std::string(c.angle) == "0")
            EXPECT_EQ(at.x, c.target.x);
        else
            EXPECT_EQ(at.x < c.target.x, c.direction == 1);
    }
}

TEST(BulletStrikeGadgetTest, FourTogglesReturnToNarrowWithTheFirstDirection)
{
    BulletRig rig(Keys(), 1);
    rig.Frame(0.0f);
    ASSERT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Targeting);
    struct Step
    {
        int32_t mode;
        int32_t direction;
        uint32_t bullets;
    };
    const Step steps[] = {{1, 1, 8}, {0, 0, 3}, {1, 0, 8}, {0, 1, 3}};
    float time = kStep;
    for (const Step& s : steps)
    {
        rig.Toggle(time);
        time += kStep;
        EXPECT_EQ(rig.gadget->GetStrikeBlock().mode, s.mode);
        EXPECT_EQ(rig.target->GetStrikeDirection(), s.direction);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().bulletsLeft, s.bullets);
        // The press was consumed: a frame without one changes nothing.
        rig.Frame(time);
        time += kStep;
        EXPECT_EQ(rig.gadget->GetStrikeBlock().mode, s.mode);
    }
    // The fire vector follows the direction the next frame tracks.
    EXPECT_EQ(rig.gadget->GetStrikeBlock().direction, 1);
}

// A mode's bullet count past the longest volley (a hostile or mistyped definition) is held to it
// where the definition is read, as a gun's is, so the strike's fire ends well inside its turn;
// counts within it stay as given.
TEST(BulletStrikeGadgetTest, EachModesBulletCountIsHeldToTheLongestVolley)
{
    constexpr uint32_t kMost = BaseGadget::kMaxBulletsPerVolley;
    const struct
    {
        const char* narrow;
        const char* wide;
        uint32_t narrowBullets;
        uint32_t wideBullets;
    } kCases[] = {{"100000", "4294967295", kMost, kMost}, {"100", "101", kMost, kMost}, {"3", "8", 3u, 8u}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(std::string(c.narrow) + " " + c.wide);
        BulletRig rig(Keys({{"StrikeNarrow", std::string("{ NumBullets = ") + c.narrow + "; StrikeCone = 4; }"},
                            {"StrikeWide", std::string("{ NumBullets = ") + c.wide + "; StrikeCone = 20; }"}}),
                      1);
        rig.Frame(0.0f);
        rig.Toggle(kStep);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().mode, 1);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().bulletsLeft, c.wideBullets);
        rig.Toggle(2.0f * kStep);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().mode, 0);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().bulletsLeft, c.narrowBullets);
    }
}

TEST(BulletStrikeGadgetTest, ASimulatedStrikeArrivesAtOnceAndFiresItsBulletsWithoutSpread)
{
    BulletRig rig(Keys({{"FireAngle", "0"}}), 1, true);
    EXPECT_EQ(rig.gadget->GetSatelliteMesh(), nullptr);
    rig.Frame(0.0f);
    rig.Choose(200.0f, 100.0f);
    rig.Frame(kStep);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Arriving);
    rig.Frame(2.0f * kStep);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Firing);
    float time = 3.0f * kStep;
    for (int i = 0; i < 200 && rig.gadget->GetStrikeBlock().strikeState != BulletStrikeGadget::kBulletStrike_Done; ++i)
    {
        rig.Frame(time);
        time += kStep;
    }
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Done);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().bulletsLeft, 0u);
    // Straight down from above the target: nothing in the way, so the last bullet met the water.
    EXPECT_EQ(rig.gadget->GetStrikeBlock().firingPoint[0], 200.0f);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().hitKind, 15);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().impact[0], 200.0f);
    // Three bullets 0.1 s apart.
    EXPECT_GT(time, 0.2f);
}

TEST(BulletStrikeGadgetTest, AModeWithoutBulletsOnlyWaitsForItsFireAnimationAndLeaves)
{
    BulletRig rig(Keys({{"StrikeNarrow", "{ NumBullets = 0; }"}}), 0, true);
    rig.Frame(0.0f);
    rig.Choose(0.0f, 0.0f);
    float time = kStep;
    for (int i = 0; i < 10 && rig.gadget->GetStrikeBlock().strikeState != BulletStrikeGadget::kBulletStrike_Done; ++i)
    {
        rig.Frame(time);
        time += kStep;
    }
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Done);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().hitKind, 0);
}

TEST(BulletStrikeGadgetTest, DamagePendingOrACancelledTargetAbortsWithoutFire)
{
    BulletRig rig(Keys(), 1);
    rig.Frame(0.0f);
    rig.target->cancelled = true;
    rig.Frame(kStep);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Done);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().bulletsLeft, 3u);
    EXPECT_EQ(rig.gadget->GetStrikeBlock().activityId, -1);
}

TEST(BulletStrikeGadgetTest, TheStrikeAbortsWithASecondOfATimedTurnLeftButNotInAnUntimedOne)
{
    struct Case
    {
        float left;
        bool aborts;
    };
    for (const Case& c : {Case{-1.0f, false}, Case{30.0f, false}, Case{1.0f, true}, Case{0.5f, true}})
    {
        SCOPED_TRACE(c.left);
        BulletRig rig(Keys(), 1);
        rig.round.turn->SetTurnTime(c.left);
        rig.Frame(0.0f);
        rig.Frame(kStep);
        EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState == BulletStrikeGadget::kBulletStrike_Done, c.aborts);
    }
}

// The strike's 148 bytes, then the satellite's and the spotlight's 32 each.
TEST(BulletStrikeGadgetTest, TheBlockIs212BytesWithItsPaddingKept)
{
    BulletRig rig(Keys(), 1);
    std::vector<uint8_t> bytes(rig.gadget->GetSnapshotSize(0));
    ASSERT_GE(bytes.size(), 212u + 576u);
    rig.gadget->SaveSnapshot(bytes.data());
    for (uint32_t offset : {32u, 75u, 109u, 111u, 128u, 140u, 143u, 177u, 179u, 209u, 211u})
        EXPECT_EQ(bytes[offset], 0xCD) << offset;
    EXPECT_STREQ(rig.gadget->GetSnapshotFieldName(211), "BulletStrikeGadget");
    EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeTop, -900.0f);
}

// Keeps the push forces of every explosion the strike sets off.
using MeleeTesting::MeleeBody;

class HeardBlasts : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override
    {
        pushes.push_back({description.pushForceNear, description.pushForceFar});
        epicentres.push_back({description.epicentre[0], description.epicentre[1]});
    }
    std::vector<XVector2f> pushes;
    std::vector<XVector2f> epicentres;
};

TEST(BulletStrikeGadgetTest, TheOwnerIsNeverHitAndAVehicleHitIsPushedHarder)
{
    struct Case
    {
        int32_t group;
        float scale;
    };
    for (const Case& c : {Case{18, 2.0f}, Case{19, 2.0f}, Case{7, 1.0f}})
    {
        SCOPED_TRACE(c.group);
        Huxmo::GetInstance()->RegisterCreatableClass(MeleeBody::GetStaticClass());
        HuxPtr<HeardBlasts> blasts{new HeardBlasts};
        {
            BulletRig rig(Keys({{"StrikeNarrow", "{ NumBullets = 1; StrikeCone = 0; DelayBetweenBullets = 0.1; }"},
                                {"ShockRangeMin", "20"},
                                {"PushRangeMin", "20"},
                                {"PushForceMin", "3"},
                                {"PushForceMax", "5"}}),
                          1);
            rig.round.harness.physics->Initialise();
            auto body = [&rig](int32_t group, int32_t skurl, XVector2f at) {
                HuxPtr<MeleeBody> made = MeleeTesting::MakeBody(rig.round.harness, group, at);
                made->skurl = skurl;
                return made;
            };
            ASSERT_NE(rig.gadget->GetSkurlId(), -1);
            // Straight down from the target at (200, -100): the owner first in the line, the other below it.
            HuxPtr<MeleeBody> owner = body(2, rig.gadget->GetSkurlId(), {200.0f, 0.0f});
            HuxPtr<MeleeBody> other = body(c.group, -1, {200.0f, 50.0f});
            rig.Frame(0.0f);
            rig.Choose(200.0f, 100.0f);
            float time = kStep;
            for (int i = 0; i < 600 && rig.gadget->GetStrikeBlock().strikeState != BulletStrikeGadget::kBulletStrike_Done;
                 ++i, time += kStep)
                rig.Frame(time);
            EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Done);
            EXPECT_EQ(rig.gadget->GetStrikeBlock().hitKind, c.group);
            ASSERT_EQ(blasts->pushes.size(), 1u);
            const ExplosionDesc& loaded = rig.gadget->GetExplosion();
            EXPECT_EQ(blasts->pushes[0].x, loaded.pushForceNear * c.scale);
            EXPECT_EQ(blasts->pushes[0].y, loaded.pushForceFar * c.scale);
            EXPECT_NE(loaded.pushForceNear, 0.0f);
        }
        Huxmo::GetInstance()->UnregisterCreatableClass(MeleeBody::GetStaticClass());
    }
}

TEST(BulletStrikeGadgetTest, ABulletExplodesWhereItsLineMeetsTheLandUnlessABodyStandsNearer)
{
    struct Case
    {
        const char* what;
        bool body;
        float bodyY; // landscape; the floor's top is at 100
        int32_t hitKind;
        float impactY; // world
    };
    // Straight down from 900 above onto the fixture floor. The body's top lies 4 above its hot
    // spot: the bullet stops half a pixel short of it.
    const Case cases[] = {
        {"open land", false, 0.0f, 1, -FixtureLand::kFloorTop},
        {"a body standing above the land", true, 50.0f, kGroup_OilDrum, -45.5f},
        {"a body buried in the land", true, 150.0f, 1, -FixtureLand::kFloorTop},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Huxmo::GetInstance()->RegisterCreatableClass(MeleeBody::GetStaticClass());
        HuxPtr<HeardBlasts> blasts{new HeardBlasts};
        {
            FixtureLand::Scene scene;
            BulletRig rig(Keys({{"StrikeNarrow", "{ NumBullets = 1; StrikeCone = 0; DelayBetweenBullets = 0.1; }"},
                                {"ShockRangeMin", "20"},
                                {"PushRangeMin", "20"}}),
                          1);
            rig.round.harness.MakeLandscape();
            rig.round.harness.physics->Initialise();
            HuxPtr<MeleeBody> body;
            if (c.body)
                body = MeleeTesting::MakeBody(rig.round.harness, kGroup_OilDrum, {FixtureLand::kFloorX, c.bodyY});
            rig.Frame(0.0f);
            rig.Choose(FixtureLand::kFloorX, 0.0f);
            float time = kStep;
            for (int i = 0; i < 600 && rig.gadget->GetStrikeBlock().strikeState != BulletStrikeGadget::kBulletStrike_Done;
                 ++i, time += kStep)
                rig.Frame(time);
            EXPECT_EQ(rig.gadget->GetStrikeBlock().strikeState, BulletStrikeGadget::kBulletStrike_Done);
            EXPECT_EQ(rig.gadget->GetStrikeBlock().hitKind, c.hitKind);
            ASSERT_EQ(blasts->epicentres.size(), 1u) << "one bullet, one explosion";
            // The explosion's epicentre is kept in landscape orientation.
            EXPECT_EQ(blasts->epicentres[0].x, FixtureLand::kFloorX);
            EXPECT_EQ(blasts->epicentres[0].y, -c.impactY);
            EXPECT_EQ(rig.gadget->GetStrikeBlock().impact[1], c.impactY);
        }
        Huxmo::GetInstance()->UnregisterCreatableClass(MeleeBody::GetStaticClass());
    }
}

// The satellite and its spotlight are kept in the gadget's own block: saved while the satellite
// fires and loaded into a world built afresh, both show where the unbroken run shows them and the
// remaining bullets leave on the same frames.
TEST(BulletStrikeGadgetTest, ASatelliteLoadedIntoAFreshWorldFiresOnAsInTheUnbrokenRun)
{
    StrikeRun<BulletStrikeGadget> run;
    run.target = {200.0f, 100.0f};
    // Bullets left counted down: the counter rises with each bullet.
    run.made = [](Rig& r) {
        const BulletStrikeGadget::Block& b = r.gadget->GetStrikeBlock();
        return std::pair<uint32_t, float>(0u - b.bulletsLeft, b.impact[0]);
    };
    run.mesh = [](Rig& r, int m) -> const BaseMesh* {
        return m == 0 ? r.gadget->GetSatelliteMesh() : r.gadget->GetSpotlightMesh();
    };
    constexpr int kFrames = 60;
    // No cone: the spread draws from the game's generator, which a whole-game load restores and
    // this carry-over does not.
    const std::string keys = Keys({{"StrikeNarrow", "{ NumBullets = 3; StrikeCone = 0; DelayBetweenBullets = 0.1; }"}});
    BulletRig whole(keys, 1);
    const std::vector<Sight> unbroken = run.Frames(whole, 0, kFrames);
    ASSERT_EQ(unbroken.back().state, BulletStrikeGadget::kBulletStrike_Done);
    int firing = -1;
    for (size_t i = 0; i < unbroken.size() && firing < 0; ++i)
        if (unbroken[i].state == BulletStrikeGadget::kBulletStrike_Firing && unbroken[i].made != 0)
            firing = int(i);
    ASSERT_GT(firing, 0);
    ASSERT_EQ(unbroken[size_t(firing)].meshes[0][3], 1.0f) << "the satellite shows while it fires";
    ASSERT_EQ(unbroken[size_t(firing)].meshes[1][3], 1.0f) << "and so does its spotlight";
    ExpectLoadsGoOnAsUnbroken(run, [&keys] { return std::make_unique<BulletRig>(keys, 1); }, unbroken,
                              {firing - 1, firing + 1});
}

} // namespace
