// The movement scoring: the flood risk by height and round time, the overhead cover under the
// fixture cave's roof, a doomed teammate close by, the crate walk's jet-pack rule with its
// lines, the creature choice's ties, divisors of 0 that turn their terms off, the blast danger
// of badly damaged vehicles, and the shot terms of the meteor strike and the blow torch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../Creature/CreatureFixture.h"
#include "../Match/Harness/ClassSwap.h"
#include "../Vehicle/VehicleTestKit.h"
#include "AIMoveSearchKit.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIInfluenceMapCell.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AINodeSearchJob.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIShot.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
using AIMoveSearchKit::Rig;

// Collects trace lines while it lives. It registers its own address, so it cannot be copied: a
// copy's destructor would unregister the sink still in use. The destructor sets the sink to null
// instead of putting back an earlier one, so only one may be alive at a time.
struct Lines : AITraceSink
{
    Lines() { AIMan::SetTraceSink(this); }
    ~Lines() { AIMan::SetTraceSink(nullptr); }
    Lines(const Lines&) = delete;
    Lines& operator=(const Lines&) = delete;
    void Write(bool detail, const char* text) override
    {
        // Detail lines are dropped and the others are joined with the line breaks they bring. A
        // test that compares the whole text therefore fails on an extra line as well as on a wrong
        // one.
        if (!detail)
            text_ += text;
    }
    std::string text_;
};

// The level the search reads, for a test to change.
AIMoveCharacter& Level(Rig& rig)
{
    return rig.search->GetCharacterRecord(AIMoveCharacter::kFallbackLevel);
}

// Hangs a node under the given parent and hands back its id, which serves as the parent of the
// next one. Callers check that the id is not negative before they rely on the node. Id 0 is the
// start node laid down by StartUntimed, so that call comes first.
int32_t Add(Rig& rig, int32_t parent, uint32_t kind, float x, float y, uint32_t hazards = 0)
{
    AINodeRequest request;
    request.parent = parent;
    request.kind = kind;
    request.x = x;
    request.y = y;
    request.hazardBits = hazards;
    request.trialTime = 0.5f;
    return rig.search->AddNode(request);
}

// The risk falls in a straight line over 480 seconds: with 240 left at the water it is 1 - 240/480
// = 0.5. Height counts as extra time, 1.5 seconds for each unit here, so 80 above adds 120 seconds
// and gives 1 - 360/480 = 0.25. The result stays within 0 and 1.
TEST(AIMoveScoring, TheFloodRiskGrowsAsTheRoundEndsAndFallsWithHeight)
{
    Rig rig({FixtureLand::kFloorX, 100.0f}, 2, false, "WaterRiseAmount_Medium = 10.0;");
    HuxPtr<BaseRoundStats> round = rig.world.round.harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    ASSERT_TRUE(round);
    // The heights in the cases are relative to this level; GetFloodRisk itself takes the absolute
    // height.
    const float water = BaseTurnStats::GetWaterLevel(false);
    struct Case
    {
        uint32_t rise;
        float timeLeft;
        float above;
        float risk;
    };
    const Case cases[] = {
        {2, 480.0f, 0.0f, 0.0f},   // eight minutes left: no risk
        {2, 600.0f, 0.0f, 0.0f},
        {2, 240.0f, 0.0f, 0.5f},   // at the water, half way
        {2, 240.0f, 80.0f, 0.25f}, // 80 above: two more minutes
        {2, 240.0f, -50.0f, 0.5f}, // below the water counts as at it
        {0, 240.0f, 0.0f, 0.0f},   // the water does not rise
        {2, -1.0f, 0.0f, 0.0f},    // no round clock
        {2, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetWaterRiseSetting(c.rise);
        MatchSpec::EndEdit();
        // A negative time stands for a round without a clock and must give 0. Put through the
        // straight line it would come out above 1.
        round->SetRoundTime(c.timeLeft);
        EXPECT_EQ(AIMoveScoring::GetFloodRisk(water + c.above), c.risk)
            << c.rise << " " << c.timeLeft << " " << c.above;
    }
}

// Cover is a graded share and not a yes or no, so the cave is held between two bounds, while the
// floor and the ledge must give exactly 0.
TEST(AIMoveScoring, TheCavesRoofGivesCoverAndTheOpenFloorNone)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    // Declared outside the block so that the landscape outlives the swap, which is needed only
    // while the object is attached.
    HuxPtr<LandscapeMan> land;
    {
        MatchHarness::ClassSwap real(LandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass());
        land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    }
    // The scoring is not handed the landscape, so the one just attached has to be the one that Get
    // returns, or the cover would be measured against other ground.
    ASSERT_EQ(LandscapeMan::Get(), land.Get());
    rig.Prepare();
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    // The fixture's heights and the world's y run in opposite directions, hence the minus sign on
    // each top.
    const float cave = scoring.GetOverheadCover(FixtureLand::kCaveX, -FixtureLand::kFloorTop);
    EXPECT_GT(cave, 0.2f);
    EXPECT_LT(cave, 0.6f);
    EXPECT_EQ(scoring.GetOverheadCover(FixtureLand::kFloorX, -FixtureLand::kFloorTop), 0.0f) << "open sky";
    EXPECT_EQ(scoring.GetOverheadCover(FixtureLand::kLedgeX, -FixtureLand::kLedgeTop), 0.0f);
}

// A teammate next to the node whose pending damage will kill it: company, and a blast to come.
TEST(AIMoveScoring, ADoomedTeammateGivesTheTeammateAndTheExplosionRiskTerms)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> mate = rig.Creature(1, {FixtureLand::kFloorX + 60.0f, 100.0f});
    rig.Frames(10);
    mate->SetHealth(50);
    // The position in this list is the creature's index, so the mate made with index 1 goes
    // second.
    rig.world.round.harness.skurls->bodies = {rig.real, mate};
    rig.Prepare();
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    const AIMoveCharacter& c = rig.search->GetCharacter();
    // The order matters: pending damage stays on the mate once it is added, so the pass without it
    // has to run first.
    for (bool doomed : {false, true})
    {
        if (doomed)
            mate->AddPendingDamage(mate->GetHealth(), 0);
        AIMoveScoreDetails details;
        // The terms are added up into the details and the total, so both start from zero in each
        // pass; otherwise the second pass would carry the first one's company term.
        details.Reset();
        float total = 0.0f;
        scoring.AddHazardTerms(&total, details, c, 0x20, 1, 0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(details.values[kAIChar_CloseToTeammateScore], c.Get(kAIChar_CloseToTeammateScore));
        // The blast term comes on top of the company term and does not replace it: a mate about to
        // die still counts as a teammate close by.
        EXPECT_EQ(details.values[kAIChar_ExplosionRiskScore], doomed ? c.Get(kAIChar_ExplosionRiskScore) : 0.0f);
        EXPECT_EQ(total, c.Get(kAIChar_CloseToTeammateScore) + (doomed ? c.Get(kAIChar_ExplosionRiskScore) : 0.0f));
    }
}

// Crate paths: one without the jet pack rules the jet pack out; with only jet-pack paths the
// level's chance decides, and its line says how.
TEST(AIMoveScoring, TheCrateWalkAllowsTheJetPackOnlyWhenNoFootPathHasACrate)
{
    struct Case
    {
        bool footPath;
        float chance;
        const char* line;
        bool jetPackScored;
    };
    // The roll is 0 in both lines that show one, and a chance of 0 still refuses the jet pack. The
    // roll must therefore be strictly below the chance: 0 < 1 allows, 0 < 0 does not.
    const Case cases[] = {
        {true, 1.0f, "[ScoreCrateWalk] NOT allowing jet pack this time. (found a crate without one)\n", false},
        {false, 1.0f, "[ScoreCrateWalk] Allowing jet pack this time. (chance: 1.000; roll: 0.000)\n", true},
        {false, 0.0f, "[ScoreCrateWalk] NOT allowing jet pack this time. (chance: 0.000; roll: 0.000)\n", false},
    };
    for (const Case& c : cases)
    {
        Rig rig({FixtureLand::kFloorX, 100.0f});
        rig.Prepare();
        Level(rig).values[kAIChar_JetPackToCrateChance] = c.chance;
        rig.search->StartUntimed(-1, -1, -5000.0f, 5000.0f, 0.0f);
        // The node added with bit 0x2 is the one that earns the weapon crate term below. It is
        // reached on foot in every case.
        const int32_t crate = Add(rig, 0, kAIMove_WalkRight, -4900.0f, 5000.0f, 0x2);
        // This path goes on past the crate and ends in a landing, which makes it cost one jet
        // pack.
        const int32_t flown = Add(rig, crate, kAIMove_FlyLanding, -4700.0f, 5000.0f);
        ASSERT_GE(flown, 0);
        ASSERT_EQ(rig.search->GetJetPacksUsed(flown), 1u);
        if (c.footPath)
        {
            // A second way on from the crate, without a jet pack. This leaf is all that separates
            // the first case from the others, so the decision looks at whole paths to their ends
            // and not at how the crate itself was reached.
            ASSERT_GE(Add(rig, crate, kAIMove_WalkRight, -4800.0f, 5000.0f), 0);
        }
        // Created after the nodes are in place and gone at the end of each case, so the text holds
        // only what the scoring writes for this case.
        Lines lines;
        AIMoveScoring scoring(*rig.search, rig.real.Get());
        scoring.ScoreCrateWalk();
        EXPECT_EQ(lines.text_, c.line);
        const float crateTerm = Level(rig).Get(kAIChar_WeaponCrateScore);
        EXPECT_EQ(rig.search->GetNode(crate)->details.values[kAIChar_WeaponCrateScore], crateTerm);
        // A path's total includes what its earlier nodes earned. The landing gets the crate's term
        // from its parent plus the term for one jet pack used; when the jet pack is ruled out the
        // total stays 0.
        EXPECT_EQ(rig.search->GetNode(flown)->totalScore,
                  c.jetPackScored ? crateTerm + Level(rig).Get(kAIChar_JetPacksUsedScore) : 0.0f);
    }
}

// Every divisor of the level at 0: the dangers and the scores stay finite.
TEST(AIMoveScoring, DivisorsOfZeroTurnTheirTermsOffAndEveryScoreStaysFinite)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    for (AIMoveCharacterKey key : {kAIChar_DangerOfDrowningWaterLevelMaxDist, kAIChar_DangerOfDrowningMoveMaxDist,
                                   kAIChar_DangerOfFallingMaxDist, kAIChar_FlyingVehicleHeightGainMax})
        Level(rig).values[key] = 0.0f;
    const float water = BaseTurnStats::GetWaterLevel(false);
    // The path starts one unit above the water and ends at its level, so the terms that divide by
    // the height above water are actually reached.
    rig.search->StartUntimed(-1, -1, -5000.0f, water + 1.0f, 0.0f);
    const int32_t a = Add(rig, 0, kAIMove_WalkLeft, -5100.0f, water + 1.0f);
    const int32_t b = Add(rig, a, kAIMove_JumpLeft, -5200.0f, water);
    ASSERT_GE(b, 0);
    rig.search->ApplyDangers(b, AINodeSearchJob::kDanger_Drowned | AINodeSearchJob::kDanger_Tumbled);
    // The node keeps both bits, 1 and 4, even though no danger value can be worked out from a
    // reach of 0.
    EXPECT_EQ(rig.search->GetNode(b)->dangerBits, 5u);
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    // All four scorings run over the same nodes one after the other, so a bad value left behind by
    // one pass would also show in the next.
    for (int pass = 0; pass < 4; ++pass)
    {
        if (pass == 0)
            scoring.ScoreNodesForSafety();
        else if (pass == 1)
            scoring.ScoreNodesForRetreat();
        else if (pass == 2)
            scoring.ScoreNodesForShot();
        else
            scoring.ScoreCrateWalk();
        for (uint32_t i = 0; i < rig.search->GetNodeCount(); ++i)
        {
            const AIMoveNode& n = *rig.search->GetNode(int32_t(i));
            // Catches both results of an unguarded division: 0/0 gives NaN and anything else over
            // 0 gives infinity. The loop starts at 0, so the start node is covered too.
            EXPECT_TRUE(std::isfinite(n.totalScore)) << pass << " " << i;
            EXPECT_EQ(n.drowningDanger, 0.0f) << i;
            EXPECT_EQ(n.fallingDanger, 0.0f) << i;
        }
    }
}

// With the divisors of the shipped level a drowning fades up the path.
TEST(AIMoveScoring, ADrowningFadesUpThePathWithinItsReach)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    // The positions below are fractions of this reach, so the fading comes out the same whatever
    // the level's number is.
    const float reach = Level(rig).Get(kAIChar_DangerOfDrowningMoveMaxDist);
    ASSERT_GT(reach, 0.0f);
    rig.search->StartUntimed(-1, -1, -5000.0f, 5000.0f, 0.0f);
    const int32_t a = Add(rig, 0, kAIMove_WalkLeft, -5000.0f - reach * 0.5f, 5000.0f);
    const int32_t b = Add(rig, a, kAIMove_WalkLeft, -5000.0f - reach * 0.75f, 5000.0f);
    rig.search->ApplyDangers(b, AINodeSearchJob::kDanger_Drowned);
    EXPECT_EQ(rig.search->GetNode(b)->drowningDanger, 1.0f);
    // The danger is 1 minus the distance to the drowning over the reach. This node is a quarter of
    // the reach away from it, giving 0.75; the start is three quarters away, giving 0.25.
    EXPECT_FLOAT_EQ(rig.search->GetNode(a)->drowningDanger, 0.75f);
    EXPECT_FLOAT_EQ(rig.search->GetNode(0)->drowningDanger, 0.25f);
    // Dangers may be reported for a node more than once. The fading must not add up, or the start
    // would grow beyond 0.25 with each report.
    rig.search->ApplyDangers(b, AINodeSearchJob::kDanger_Drowned);
    EXPECT_FLOAT_EQ(rig.search->GetNode(0)->drowningDanger, 0.25f) << "the same bits again change nothing";
}

// Team members scored alike: the influence map's draw picks among them; one better wins.
TEST(AIMoveScoring, TheCreatureChoiceBreaksTiesByTheDrawAndTakesTheBest)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<Skurl> near = rig.Creature(1, {FixtureLand::kFloorX + 100.0f, 100.0f});
    HuxPtr<Skurl> far = rig.Creature(2, {FixtureLand::kFloorX + 200.0f, 100.0f});
    HuxPtr<Skurl> enemy = rig.Creature(4, {FixtureLand::kFloorX + 300.0f, 100.0f});
    rig.Frames(10);
    // Equal health keeps the creatures level, so that only their distance to the target can
    // separate them.
    for (Skurl* s : {rig.real.Get(), near.Get(), far.Get(), enemy.Get()})
        s->SetHealth(100);
    // The choice comes back as an index into this list. The empty entry at 3 keeps the enemy at
    // index 4, the one it was made with, and has to be skipped without harm.
    rig.world.round.harness.skurls->bodies = {rig.real, near, far, HuxPtr<BaseEntity>(), enemy};
    rig.Prepare();
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    EXPECT_EQ(scoring.ChooseSkurl(nullptr, 0), 0) << "no targets: the current one stays";
    // Far out of every reach: all members tie at 0 and, without a map, the draw takes the first.
    const XVector2f away{FixtureLand::kFloorX, 20000.0f};
    // The tie goes to index 1, the entry after the current creature, and not to the current
    // creature at 0.
    EXPECT_EQ(scoring.ChooseSkurl(&away, 1), 1);
    // A target close to member 2 only.
    const XVector2f byFar{FixtureLand::kFloorX + 350.0f, -90.0f};
    EXPECT_EQ(scoring.ChooseSkurl(&byFar, 1), 2);
    EXPECT_GT(scoring.ScoreSkurlChoice(*far, &byFar, 1), scoring.ScoreSkurlChoice(*near, &byFar, 1));
}
} // namespace

// A shot that spends one of the team's last rounds of an equipment is marked down by the
// ammunition-saving factor; with plenty left, or with none of the managers, there is no term.
TEST(AIMoveScoring, AShotSpendingTheLastRoundsCostsTheLowAmmoPenalty)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    // The enemy health below is read from the object this call makes.
    rig.world.round.harness.MakeAI();
    HuxPtr<BaseRoundStats> round = rig.world.round.harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    HuxPtr<BaseTurnStats> turn = rig.world.round.harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    ASSERT_TRUE(round && turn);
    round->SetTeamHealth(0, 300);
    round->SetTeamHealth(1, 150);
    turn->SetCurrentTeam(0);
    rig.Prepare();
    constexpr float kPenalty = -40.0f;
    // Written to every level, so the penalty is the same whichever record the scoring reads.
    for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
        rig.search->GetCharacterRecord(level).values[kAIChar_LowAmmoPenaltyNode] = kPenalty;
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->StartUntimed(-1, -1, at.x, at.y, 0.0f);
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    constexpr uint32_t kEquip = 1;
    AIShot shot{};
    shot.equip = kEquip;
    // Node 0 is the start, laid at the creature's own position.
    shot.launchNode = 0;
    shot.targetPosition = at;
    const float enemies = rig.world.round.harness.ai->GetEnemyHealth(0);
    const float risk = AIMoveScoring::GetFloodRisk(at.y);
    AIMoveScoreDetails details;
    // The counts run from an empty stock up to the largest value the byte can hold, with 2 and 3
    // on either side of the point where the penalty ends.
    for (uint8_t ammo : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3), uint8_t(255)})
    {
        TeamLogic::Get()->SetAmmo(0, kEquip, ammo);
        {
            // Without the tuning there is no factor to take.
            scoring.ScoreShot(shot, details);
            EXPECT_EQ(details.values[kAIChar_LowAmmoPenaltyNode], 0.0f) << int(ammo);
        }
        // Never handed to the scoring, which finds it all the same, so its mere existence switches
        // the term on. It has to be made anew inside the loop: the check above needs a moment
        // without it in every round.
        AIWeaponTuning tuning;
        tuning.LoadFrom(nullptr, nullptr);
        // Worked out with the same four inputs the scoring has to use: ammunition, flood risk, our
        // health of 300 and the enemies' health. The test thus pins the weighting and the choice
        // of inputs, not the curve: a factor of 0.5 would give -20.
        const float factor = tuning.GetSaveAmmoFactor(ammo, risk, 300.0f, enemies);
        // From three rounds up there is nothing to save, so 3 and 255 leave the term at 0.
        if (ammo > 2)
        {
            EXPECT_EQ(factor, 0.0f) << int(ammo);
        }
        const float total = scoring.ScoreShot(shot, details);
        EXPECT_FLOAT_EQ(details.values[kAIChar_LowAmmoPenaltyNode], kPenalty * factor) << int(ammo);
        EXPECT_TRUE(std::isfinite(total));
    }
}

namespace
{
// A vehicle whose blast is known: 40 damage anywhere within 200 of where it stands.
class BlastVehicle : public VehicleTesting::PartsVehicle
{
public:
    explicit BlastVehicle(const XVector2f& world) : PartsVehicle(uint32_t(kVehicle_Tank)), m_at(world) {}
    // The point asked about is ignored and the blast is always centred where the vehicle was
    // built. The y is negated because the description takes the opposite direction to the world's.
    // Near and far damage are equal, so there is no fall-off: a creature 60 away takes the full
    // 40.
    bool FillExplosionDesc(ExplosionDesc& description, const XVector2f&) override
    {
        description = ExplosionDesc(XVector2f{m_at.x, -m_at.y});
        description.shockRangeMin = 0.0f;
        description.shockRangeMax = 200.0f;
        description.shockDamageNear = 40.0f;
        description.shockDamageFar = 40.0f;
        // Comes after the ranges are filled in, since the radius is worked out from the
        // description's own values.
        description.ComputeRadius();
        return true;
    }

private:
    // World position as given at construction; it does not follow the vehicle if that moves.
    XVector2f m_at;
};
} // namespace

// A badly damaged vehicle near the place: the danger of its blast there, weighted, for whoever
// stands there; the occupant's penalty only for a node in that vehicle. A sound vehicle is no
// danger.
TEST(AIMoveScoring, ABadlyDamagedVehicleNearThePlaceCostsTheRiskPenalty)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<VehicleMan> vehicles = rig.world.round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    const XVector2f at = rig.real->GetWorldPosition();
    HuxPtr<BlastVehicle> wreck = VehicleTesting::PartsVehicle::Make<BlastVehicle>(XVector2f{at.x + 60.0f, at.y});
    // With a maximum of 100 the health in the cases reads as a percentage: 10 is a share of 0.1,
    // below the 0.3 set further down, and 50 is 0.5, above it.
    wreck->SetMaxHealth(100);
    // Slot 3 is the number a node names when its creature sits in this vehicle; -1 means on foot.
    vehicles->SetVehicle(3, wreck.Get());
    rig.Prepare();
    AIMoveCharacter& c = Level(rig);
    c.values[kAIChar_VehicleUnsafeHealth] = 0.3f;
    c.values[kAIChar_VehicleUnsafeRiskPenalty] = -2.0f;
    c.values[kAIChar_VehicleUnsafeOccupantPenalty] = -30.0f;
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    struct Case
    {
        int32_t health;
        int32_t nodeVehicle;
        XVector2f point;
        float risk;
        float occupant;
    };
    const XVector2f far{at.x + 2000.0f, at.y};
    // On foot beside the wreck the blast would do 40, and 40 * -2 gives -80. In the wreck the flat
    // -30 applies instead. At half health neither term appears, inside or outside.
    const Case cases[] = {
        {10, -1, at, 40.0f * -2.0f, 0.0f},   // on foot beside the wreck
        {10, 3, at, 0.0f, -30.0f},           // in it (a vehicle without parts is out of every blast)
        {10, -1, far, 0.0f, 0.0f},           // out of its blast
        {50, -1, at, 0.0f, 0.0f},            // sound enough not to go up
        {50, 3, at, 0.0f, 0.0f},
    };
    for (const Case& k : cases)
    {
        wreck->SetHealth(k.health);
        AIMoveScoreDetails details;
        details.Reset();
        float total = 0.0f;
        scoring.AddVehicleRiskTerms(&total, details, c, k.nodeVehicle, k.point);
        EXPECT_FLOAT_EQ(details.values[kAIChar_VehicleUnsafeRiskPenalty], k.risk) << k.health << " " << k.nodeVehicle;
        EXPECT_FLOAT_EQ(details.values[kAIChar_VehicleUnsafeOccupantPenalty], k.occupant) << k.health;
        // The total started at 0, so it must equal the two terms together, which shows that
        // nothing else was added.
        EXPECT_FLOAT_EQ(total, k.risk + k.occupant);
    }
    // The slot is emptied while the wreck still exists: locals go in reverse order, so the wreck
    // is released before the manager.
    vehicles->SetVehicle(3, nullptr);
}

// The meteor strike: enemy health over ours, times the share of our side sheltered by land
// overhead; with nobody sheltered the level's base share stands in.
TEST(AIMoveScoring, TheMeteorStrikeWeighsTheShareOfOurSideUnderLand)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<LandscapeMan> land;
    {
        MatchHarness::ClassSwap real(LandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass());
        land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    }
    rig.world.round.harness.MakeAI();
    HuxPtr<BaseRoundStats> round = rig.world.round.harness.Attach<BaseRoundStats>(CLSID_BaseRoundStats);
    ASSERT_TRUE(round);
    // The teams are set up through free functions and not through the rig, so the test has to
    // clear them itself at the end.
    CreatureTesting::BuildTeams({0, 1});
    round->SetTeamHealth(0, 300);
    round->SetTeamHealth(1, 150);
    HuxPtr<Skurl> mate = rig.Creature(1, {FixtureLand::kCaveX, 90.0f});
    HuxPtr<Skurl> enemy = rig.Creature(4, {FixtureLand::kFloorX + 200.0f, 100.0f});
    rig.Frames(10);
    for (Skurl* s : {rig.real.Get(), mate.Get(), enemy.Get()})
        s->SetHealth(100);
    // Headroom is negative where nothing is overhead and 0 or more under land. Both checks guard
    // the setup: if either creature stood elsewhere, the shares below would mean nothing.
    ASSERT_LT(land->GetHeadroom(rig.real->GetWorldPosition(), 100.0f), 0.0f) << "open sky";
    ASSERT_GE(land->GetHeadroom(mate->GetWorldPosition(), 100.0f), 0.0f) << "under the cave's roof";
    rig.Prepare();
    AIMoveCharacter& c = Level(rig);
    c.values[kAIChar_ArmageddonScore] = 100.0f;
    c.values[kAIChar_ArmageddonBaseScore] = 0.25f;
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->StartUntimed(-1, -1, at.x, at.y, 0.0f);
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    AIShot shot{};
    // The equipment whose shot earns the term checked here.
    shot.equip = 24;
    shot.launchNode = 0;
    shot.targetPosition = at;
    const float enemies = rig.world.round.harness.ai->GetEnemyHealth(0);
    ASSERT_GT(enemies, 0.0f);
    AIMoveScoreDetails details;
    struct Case
    {
        std::vector<HuxPtr<BaseEntity>> bodies;
        float share;
    };
    // Alone in the open, nobody on our side is sheltered and the base share of 0.25 stands in.
    // With the mate in the cave it is one of two, 0.5. The empty entries keep the enemy at index 4
    // and must not count as members.
    const Case cases[] = {
        {{rig.real, HuxPtr<BaseEntity>(), HuxPtr<BaseEntity>(), HuxPtr<BaseEntity>(), enemy}, 0.25f},
        {{rig.real, mate, HuxPtr<BaseEntity>(), HuxPtr<BaseEntity>(), enemy}, 0.5f},
    };
    for (const Case& k : cases)
    {
        rig.world.round.harness.skurls->bodies = k.bodies;
        const float total = scoring.ScoreShot(shot, details);
        // Enemy health over our 300, times the share, times the score of 100. With the enemies at
        // 150 that is 12.5 for the base share and 25 for half the side.
        EXPECT_FLOAT_EQ(details.values[kAIChar_ArmageddonScore], enemies / 300.0f * k.share * 100.0f) << k.share;
        EXPECT_TRUE(std::isfinite(total));
    }
    // Our health is the divisor, so 0 has to switch the term off and not lead to a division by
    // zero.
    round->SetTeamHealth(0, 0);
    scoring.ScoreShot(shot, details);
    EXPECT_EQ(details.values[kAIChar_ArmageddonScore], 0.0f) << "no health of ours to weigh against";
    CreatureTesting::ClearTeams();
}

// A danger whose reach is 0 stays on its node and raises nothing; with a reach it raises its
// event.
TEST(AIMoveScoring, ADangerWithoutReachRaisesNoEvent)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    rig.Prepare();
    rig.search->StartUntimed(-1, -1, -5000.0f, 5000.0f, 0.0f);
    const int32_t a = Add(rig, 0, kAIMove_WalkLeft, -5100.0f, 5000.0f);
    const int32_t b = Add(rig, 0, kAIMove_WalkRight, -4900.0f, 5000.0f);
    // Both reaches are off for the first node; below, only the falling one is turned on again.
    Level(rig).values[kAIChar_DangerOfDrowningMoveMaxDist] = 0.0f;
    Level(rig).values[kAIChar_DangerOfFallingMaxDist] = 0.0f;
    // Taking the events also clears them, so whatever the setup raised cannot be mistaken for the
    // result of the next call.
    rig.manager.TakeEvents();
    rig.search->ApplyDangers(a, AINodeSearchJob::kDanger_Drowned | AINodeSearchJob::kDanger_Tumbled);
    EXPECT_EQ(rig.manager.TakeEvents(), 0u);
    EXPECT_EQ(rig.search->GetNode(a)->dangerBits, 5u) << "kept on the node";
    EXPECT_EQ(rig.search->GetNode(0)->drowningDanger, 0.0f);
    Level(rig).values[kAIChar_DangerOfFallingMaxDist] = 100.0f;
    // Uses the sibling because the first node already has these bits, and reporting the same bits
    // again changes nothing.
    rig.search->ApplyDangers(b, AINodeSearchJob::kDanger_Drowned | AINodeSearchJob::kDanger_Tumbled);
    // Two event bits are raised by one call, with only the falling reach above 0.
    EXPECT_EQ(rig.manager.TakeEvents(), (1u << 9) | (1u << 12));
    EXPECT_EQ(rig.search->GetNode(b)->fallingDanger, 1.0f);
    EXPECT_EQ(rig.search->GetNode(b)->drowningDanger, 0.0f) << "the drowning's own reach is off";
}

// The blow torch's tunnels: the darkness where the shot leaves the creature, weighted, kept in
// the details always and added only for a tunnel shot.
TEST(AIMoveScoring, TheBlowTorchEarnsTheDarknessOnlyForATunnelShot)
{
    Rig rig({FixtureLand::kFloorX, 100.0f});
    HuxPtr<LandscapeMan> land;
    {
        MatchHarness::ClassSwap real(LandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass());
        land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    }
    HuxPtr<AIInfluenceMap> map = rig.world.round.harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
    ASSERT_TRUE(map);
    // The map needs several updates before it is ready. The loop gives it at most four, so a map
    // that never gets there fails the check below and does not hang the test.
    for (int i = 0; i < 4 && !map->IsReady(); ++i)
        map->Update(0.0f);
    ASSERT_TRUE(map->IsReady());
    // Dark everywhere: 60 in every cell.
    for (uint32_t column = 0; column < AIInfluenceGrid::kColumns; ++column)
        for (uint32_t row = 0; row < AIInfluenceGrid::kRows; ++row)
        {
            uint32_t entry = 0;
            // A column and row may have no cell, in which case the pointer is null. The entry
            // filled in by the call is the place inside the cell that the write needs.
            if (AIInfluenceMapCell* cell = map->FindCell(column, row, &entry))
                cell->SetChannel(entry, AIInfluenceMapCell::kSlot_Darkside, 60);
        }
    rig.Prepare();
    Level(rig).values[kAIChar_DarksidingScore] = 20.0f;
    const XVector2f at = rig.real->GetWorldPosition();
    // Reads back through the lookup by position, which proves that the cells were written to the
    // channel the position reads.
    ASSERT_EQ(map->GetChannelAt(at, 9), 60);
    rig.search->StartUntimed(-1, -1, at.x, at.y, 0.0f);
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    // Two different equipment numbers must behave alike.
    for (uint32_t equip : {26u, 40u})
    {
        AIShot shot{};
        shot.equip = equip;
        shot.launchNode = 0;
        shot.targetPosition = at;
        AIMoveScoreDetails details;
        const float plain = scoring.ScoreShot(shot, details);
        // Present in the details although the shot is no tunnel: 60 as a percentage is 0.6, times
        // the weight of 20 gives 12.
        EXPECT_FLOAT_EQ(details.values[kAIChar_DarksidingScore], 60.0f * 0.01f * 20.0f) << equip;
        shot.blowTorch = 1;
        const float tunnel = scoring.ScoreShot(shot, details);
        // Only the tunnel mark differs between the two shots, so the difference of their totals is
        // this term alone: 12 is added for the tunnel and was left out before.
        EXPECT_FLOAT_EQ(tunnel - plain, 12.0f) << equip;
    }
}


// The term needs a target hidden from where the creature stands and visible from where the shot
// leaves it. It fades in a straight line when that place is closer to the target than the danger
// distance.
TEST(AIMoveScoring, ATargetThatComesIntoViewOnlyFromTheShotsPlaceEarnsTheNewTargetTerm)
{
    // The creature stands left of the fixture's wall; the target stands right of it.
    Rig rig({FixtureLand::kWallX - 60.0f, 100.0f});
    HuxPtr<LandscapeMan> land;
    {
        MatchHarness::ClassSwap real(LandscapeMan::GetStaticClass(), LandscapeMan::GetStaticClass());
        land = rig.world.round.harness.Attach<LandscapeMan>(CLSID_LandscapeMan);
    }
    ASSERT_EQ(LandscapeMan::Get(), land.Get());
    rig.Prepare();
    const XVector2f at = rig.real->GetWorldPosition();
    rig.search->StartUntimed(-1, -1, at.x, at.y, 0.0f);
    // Not handed to the scoring directly; it is built on the rig's manager, and the targets added
    // to it are the ones the scoring looks at.
    AIShotMan tester(&rig.manager);
    AIMoveScoring scoring(*rig.search, rig.real.Get());
    AIShot shot{};
    shot.equip = kEquip_Bazooka;
    shot.launchNode = 0;
    const XVector2f target{FixtureLand::kWallX + 90.0f, at.y + 10.0f};
    struct Row
    {
        const char* name;
        bool withTarget;
        float placeX;
        float dangerDist;
        float expected;
    };
    // The place at +80 is 10 from the target at +90, at the same height. A danger distance of 40
    // then leaves 25 * 10/40 = 6.25, and a distance of 0 turns the fading off and gives the full
    // 25. The last place is still left of the wall, so it sees no more than the creature does.
    const Row rows[] = {
        {"no target at all", false, FixtureLand::kWallX + 80.0f, 0.0f, 0.0f},
        {"seen only from the place", true, FixtureLand::kWallX + 80.0f, 0.0f, 25.0f},
        {"nearer than the danger distance", true, FixtureLand::kWallX + 80.0f, 40.0f, 25.0f * 10.0f / 40.0f},
        {"hidden from the place too", true, FixtureLand::kWallX - 40.0f, 0.0f, 0.0f},
    };
    AIMoveScoreDetails details;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
        {
            rig.search->GetCharacterRecord(level).values[kAIChar_NewVisibleTargetScore] = 25.0f;
            rig.search->GetCharacterRecord(level).values[kAIChar_NewVisibleTargetDangerDist] = row.dangerDist;
        }
        // Rebuilt for each row, so the target added by the previous row is gone and the first row
        // really has none.
        tester.BuildTargetList();
        if (row.withTarget)
            tester.AddTarget(nullptr, target);
        // The shot's target position serves here as the place the creature ends up, not as the
        // thing aimed at; that one is in the target list.
        shot.targetPosition = {row.placeX, target.y};
        scoring.ScoreShot(shot, details);
        EXPECT_NEAR(details.values[kAIChar_NewVisibleTargetScore], row.expected, 1e-4f);
    }
}
