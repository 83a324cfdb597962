// The chosen shot's errors, drawn from a seeded generator: when the power is perturbed and
// which way, the aim error's size by flight, band, weapon and power range and its wedge, the
// shots that keep their aim, and the crafting steps a computer team stops at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../Match/Harness/Fakes.h"
#include "AITestKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/Equip/EquipTable.h"

namespace
{
constexpr uint32_t kEquip_HolyHandGrenade = 4;
constexpr uint32_t kEquip_Shotgun = 5;
constexpr uint32_t kSeed = 99;
constexpr float kPi = 3.14159265358979323846f;

class Land : public MatchHarness::FakeLandscapeMan
{
public:
    bool IsCavern() const override { return cavern; }
    bool cavern = false;
};

// A tester with no simulation and no service (the middle level's ranges, written here), the
// generator seeded, a landscape that is a cavern or not, debug crafting on.
struct ErrorsRig
{
    ErrorsRig() : harness(AITestKit::Options("GameVars = { AIDebugCrafting = true; }"))
    {
        map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
        map->SeedRandom(kSeed);
        AIShotCharacter& c = shots.GetCharacterRecord(AIShotCharacter::kFallbackLevel);
        c.values[kAIShotChar_DefaultMaxPowerError] = 0.2f;
        c.values[kAIShotChar_DefaultMinPowerError] = 0.05f;
        c.values[kAIShotChar_DefaultMaxAimError] = 10.0f;
        c.values[kAIShotChar_DefaultMinAimError] = 2.0f;
    }
    // The generator's next two draws, the generator put back where it was.
    std::vector<float> PeekDraws(int n)
    {
        std::vector<float> draws;
        for (int i = 0; i < n; ++i)
            draws.push_back(map->RandomUnit());
        map->SeedRandom(kSeed);
        return draws;
    }

    MatchHarness::Harness harness;
    HuxPtr<AIInfluenceMap> map;
    HuxPtr<Land> land{new Land};
    AITestKit::TraceCatch traces;
    AIShotMan shots;
};

// A shot from a level node (angle 0) at a visible target.
AIShot Shot(uint32_t equip, float aim, float power, float flight, bool powerRange)
{
    AIShot shot;
    shot.Reset();
    shot.equip = equip;
    shot.aimAngle = aim;
    shot.power = power;
    shot.flightLength = flight;
    shot.hasPowerRange = powerRange ? 1 : 0;
    shot.wedgeMin = 0.0f;
    shot.wedgeMax = 90.0f;
    shot.launchNode = 0;
    return shot;
}

bool HasLineStarting(const AITestKit::TraceCatch& traces, const std::string& start)
{
    for (const std::string& line : traces.lines)
        if (line.rfind(start, 0) == 0)
            return true;
    return false;
}
} // namespace

TEST(AIShotErrors, ThePowerErrorNeedsAPowerAtLeastTheLargestErrorAndShortensInACavern)
{
    struct Row
    {
        const char* what;
        float power;
        float flight;
        bool cavern;
        bool changed;
    };
    const Row rows[] = {
        {"below the largest error: untouched", 0.1f, 500.0f, false, false},
        {"a long flight takes the largest error", 0.9f, 500.0f, false, true},
        {"a cavern always shortens", 0.9f, 500.0f, true, true},
        {"a short flight in a cavern", 0.9f, 150.0f, true, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        for (uint32_t seed = 1; seed <= 6; ++seed)
        {
            ErrorsRig rig;
            rig.land->cavern = row.cavern;
            rig.map->SeedRandom(seed);
            const std::vector<float> r = {rig.map->RandomUnit(), rig.map->RandomUnit()};
            rig.map->SeedRandom(seed);
            AIShot shot = Shot(kEquip_Bazooka, 30.0f, row.power, row.flight, true);
            rig.shots.AddPowerError(shot);
            if (!row.changed)
            {
                EXPECT_EQ(shot.power, row.power);
                EXPECT_FALSE(HasLineStarting(rig.traces, "[AIShotMan::AddPowerError]"));
                continue;
            }
            float size = 0.2f;
            if (row.flight <= 300.0f)
                size = std::max(0.05f, (row.flight / 300.0f) * (0.05f + r[0] * 0.15f));
            const float sign = row.cavern ? -1.0f : (r[row.flight > 300.0f ? 0 : 1] < 0.5f ? -1.0f : 1.0f);
            EXPECT_FLOAT_EQ(shot.power, row.power + sign * size) << "seed " << seed;
            if (row.cavern)
            {
                EXPECT_LT(shot.power, row.power);
            }
            EXPECT_TRUE(HasLineStarting(
                rig.traces, "[AIShotMan::AddPowerError] POWER error applied (Min 0.05 -> Max 0.20): "));
        }
    }
}

TEST(AIShotErrors, APowerErrorLeavesAShotWithoutAPowerRangeAndTheShotgunAlone)
{
    ErrorsRig rig;
    AIShot fixed = Shot(kEquip_Bazooka, 30.0f, 0.9f, 500.0f, false);
    rig.shots.AddPowerError(fixed);
    EXPECT_EQ(fixed.power, 0.9f);
    AIShot gun = Shot(kEquip_Shotgun, 30.0f, 0.9f, 500.0f, true);
    rig.shots.AddPowerError(gun);
    EXPECT_EQ(gun.power, 0.9f) << "the error is 0 whichever way it goes";
}

TEST(AIShotErrors, TheAimErrorFollowsFlightBandWeaponAndPowerRange)
{
    struct Row
    {
        const char* what;
        uint32_t equip;
        float aim;
        float flight;
        bool powerRange;
        float factor;
    };
    const Row rows[] = {
        {"Bazooka 40 degrees off over 500", kEquip_Bazooka, 40.0f, 500.0f, true, 1.0f * 0.2f},
        {"Bazooka 5 degrees off over 500", kEquip_Bazooka, 5.0f, 500.0f, true, 0.6f * 0.2f},
        {"Bazooka 50 degrees off, no power range", kEquip_Bazooka, 50.0f, 500.0f, false, 0.9f},
        {"a Grenade is halved and takes the power range's fifth", kEquip_Grenade, 40.0f, 500.0f, true,
         0.5f * 0.2f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ErrorsRig rig;
        const std::vector<float> r = rig.PeekDraws(2);
        AIShot shot = Shot(row.equip, row.aim, 0.9f, row.flight, row.powerRange);
        rig.shots.AddAimError(shot);
        const float base = std::max(2.0f, (1.0f - row.flight / 2000.0f) * (2.0f + r[0] * 8.0f));
        const float error = (r[1] < 0.5f ? -1.0f : 1.0f) * base * row.factor;
        EXPECT_FLOAT_EQ(shot.aimAngle, row.aim + error);
        EXPECT_TRUE(HasLineStarting(
            rig.traces, "[AIShotMan::AddAimError] AIM ANGLE error applied (Min 2.00 -> Max 10.00): "));
    }
}

TEST(AIShotErrors, TheAimBandTable)
{
    const std::vector<std::pair<float, float>> bands = {
        {0.0f, 0.6f},  {9.0f, 0.6f},  {9.5f, 0.7f},   {16.0f, 0.7f}, {20.0f, 0.8f},
        {30.0f, 0.9f}, {45.0f, 1.0f}, {50.0f, 0.9f},  {60.0f, 0.8f}, {70.0f, 0.7f},
        {80.0f, 0.6f}, {81.5f, 0.6f}, {900.0f, 0.6f}, {901.0f, 1.0f}};
    for (const auto& [degrees, factor] : bands)
        EXPECT_EQ(AIShotMan::GetAimBandFactor(degrees), factor) << degrees;
}

TEST(AIShotErrors, AnArcingShotTakesTheSmallestErrorAndTheWedgeHoldsTheAim)
{
    struct Row
    {
        const char* what;
        float aim;
        float wedgeMin, wedgeMax;
        bool arc;
    };
    const Row rows[] = {
        {"arc: the smallest error", 40.0f, 0.0f, 90.0f, true},
        {"aimed up, held in the wedge", 44.9f, 44.5f, 45.0f, false},
        {"aimed down, held in the mirrored wedge", -44.9f, 44.5f, 45.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ErrorsRig rig;
        const std::vector<float> r = rig.PeekDraws(2);
        AIShot shot = Shot(kEquip_Bazooka, row.aim, 0.9f, 500.0f, false);
        shot.wedgeMin = row.wedgeMin;
        shot.wedgeMax = row.wedgeMax;
        shot.arcFlag = row.arc ? 1 : 0;
        rig.shots.AddAimError(shot);
        if (row.arc)
        {
            // The arc draws no size: the first draw gives the sign.
            EXPECT_FLOAT_EQ(shot.aimAngle, row.aim + (r[0] < 0.5f ? -2.0f : 2.0f) * 1.0f);
            continue;
        }
        if (row.aim >= 0.0f)
        {
            EXPECT_GE(shot.aimAngle, row.wedgeMin);
            EXPECT_LE(shot.aimAngle, row.wedgeMax);
        }
        else
        {
            EXPECT_GE(shot.aimAngle, -row.wedgeMax);
            EXPECT_LE(shot.aimAngle, -row.wedgeMin);
        }
    }
}

TEST(AIShotErrors, TheBananasAndTheHolyHandGrenadeKeepTheirAimAndSaySo)
{
    ErrorsRig rig;
    AIShot holy = Shot(kEquip_HolyHandGrenade, 40.0f, 0.9f, 500.0f, true);
    rig.shots.AddAimError(holy);
    EXPECT_EQ(holy.aimAngle, 40.0f);
    ASSERT_FALSE(rig.traces.lines.empty());
    EXPECT_EQ(rig.traces.lines.back(), "NOT applying aim error for equip 'HolyHandGrenade'\n");

    // A follow-up Shotgun shot at a visible target keeps its aim; the first one does not.
    AIShot gun = Shot(kEquip_Shotgun, 40.0f, 0.9f, 500.0f, false);
    rig.shots.SetShotPhase(1);
    rig.shots.AddAimError(gun);
    EXPECT_EQ(gun.aimAngle, 40.0f);
    EXPECT_EQ(rig.traces.lines.back(), "NOT applying aim error for equip 'Shotgun'\n");
    rig.shots.SetShotPhase(0);
    rig.shots.AddAimError(gun);
    EXPECT_NE(gun.aimAngle, 40.0f);
}

TEST(AIShotErrors, ErrorsAreAppliedOncePerShot)
{
    ErrorsRig rig;
    AIShot shot = Shot(kEquip_Bazooka, 40.0f, 0.9f, 500.0f, true);
    rig.shots.ApplyShotErrors(shot);
    EXPECT_EQ(shot.errorsApplied, 1);
    const AIShot first = shot;
    rig.shots.ApplyShotErrors(shot);
    rig.shots.AddPowerError(shot);
    rig.shots.AddAimError(shot);
    EXPECT_EQ(shot.power, first.power);
    EXPECT_EQ(shot.aimAngle, first.aimAngle);
}

TEST(AIShotErrors, AComputerTeamNeverCrafts)
{
    ErrorsRig rig;
    ASSERT_TRUE(rig.shots.IsDebugCrafting());
    rig.shots.PerformCrafting(0);
    rig.shots.ResetCrafting();
    EXPECT_EQ(rig.traces.lines,
              (std::vector<std::string>{"[AICrafting] PerformCrafting: disabled.\n",
                                        "[AICrafting] ResetCrafting! (consumed token: false)\n"}));
    AIShot shot = Shot(kEquip_Bazooka, 40.0f, 0.9f, 500.0f, true);
    rig.shots.TryCraftForShot(shot);
    rig.shots.CraftChosenWeapon();
    EXPECT_EQ(shot.equip, kEquip_Bazooka);
}

// Which equipment is fired as aimed: only the launchers, throws, guns and the fourth aimed kind
// take an error, and among them the bananas, the holy grenade and a follow-up or retreat
// Shotgun at a visible target do not; every one that keeps its aim says so.
TEST(AIShotErrors, OnlyTheAimedKindsTakeAnAimError)
{
    struct Row
    {
        uint32_t equip;
        uint32_t phase;
        bool applied;
    };
    const Row rows[] = {
        {0, 0, true},    // Bazooka, a launcher
        {15, 0, true},   // Dynamite, a placed charge of kind 2
        {6, 1, true},    // Uzi: only the Shotgun keeps its aim in a follow-up
        {5, 0, true},    // Shotgun, first shot
        {5, 3, false},   // Shotgun, retreat phase
        {5, 2, false},   // Shotgun, second follow-up
        {3, 0, false},   // BananaBomb
        {42, 0, false},  // SuperBananaBomb
        {10, 0, false},  // FirePunch, a melee kind
        {35, 0, false},  // W1Rocket, kind 27
        {20, 0, false},  // AirStrike, a strike
        {kEquip_Nothing, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(GetEquipName(row.equip));
        ErrorsRig rig;
        rig.shots.SetShotPhase(row.phase);
        AIShot shot = Shot(row.equip, 40.0f, 0.9f, 500.0f, false);
        rig.shots.AddAimError(shot);
        const std::string kept = std::string("NOT applying aim error for equip '") + GetEquipName(row.equip) + "'\n";
        if (row.applied)
        {
            EXPECT_NE(shot.aimAngle, 40.0f);
            EXPECT_TRUE(HasLineStarting(rig.traces, "[AIShotMan::AddAimError] AIM ANGLE error applied"));
        }
        else
        {
            EXPECT_EQ(shot.aimAngle, 40.0f);
            EXPECT_EQ(rig.traces.lines, std::vector<std::string>{kept});
        }
    }
}

// Past 2000 the flight takes the smallest error and draws only its sign; a gun takes no band
// factor; the node angle is taken off before the error and put back after, and the line says so.
TEST(AIShotErrors, TheAimErrorPastTheLongestFlightAndFromATiltedNode)
{
    struct Row
    {
        const char* what;
        uint32_t equip;
        float nodeDegrees;
        float relative;
        float flight;
        bool powerRange;
        // The error with a positive sign, from the first two draws.
        float (*size)(const std::vector<float>& r);
        int signDraw;
    };
    const Row rows[] = {
        {"a Bazooka beyond 2000: the smallest error, 5 degrees off gives 0.6", kEquip_Bazooka, 0.0f, 5.0f, 2500.0f,
         false, [](const std::vector<float>&) { return 2.0f * 0.6f; }, 0},
        {"an Uzi 5 degrees off: no band factor", 6, 0.0f, 5.0f, 500.0f, false,
         [](const std::vector<float>& r) { return std::max(2.0f, 0.75f * (2.0f + r[0] * 8.0f)); }, 1},
        {"an Uzi with a power range: a fifth", 6, 0.0f, 5.0f, 500.0f, true,
         [](const std::vector<float>& r) { return std::max(2.0f, 0.75f * (2.0f + r[0] * 8.0f)) * 0.2f; }, 1},
        {"a Bazooka from a node tilted 30 degrees, aimed 40 off it", kEquip_Bazooka, 30.0f, 40.0f, 500.0f, true,
         [](const std::vector<float>& r) { return std::max(2.0f, 0.75f * (2.0f + r[0] * 8.0f)) * 0.2f; }, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ErrorsRig rig;
        const std::vector<float> r = rig.PeekDraws(2);
        AIShot shot = Shot(row.equip, row.nodeDegrees + row.relative, 0.9f, row.flight, row.powerRange);
        // Node angle degrees are minus the node's radians in degrees.
        shot.nodeAngle = -row.nodeDegrees * kPi / 180.0f;
        rig.shots.AddAimError(shot);
        const float error = (r[size_t(row.signDraw)] < 0.5f ? -1.0f : 1.0f) * row.size(r);
        EXPECT_NEAR(shot.aimAngle, row.nodeDegrees + row.relative + error, 1e-4f);
        char line[256];
        std::snprintf(line, sizeof line,
                      "[AIShotMan::AddAimError] AIM ANGLE error applied (Min 2.00 -> Max 10.00): %.2f degrees. "
                      "Original: %.2f --> new: %.2f -- PLUS offset %.2f degrees.\n",
                      double(error), double(row.relative), double(row.relative + error), double(row.nodeDegrees));
        ASSERT_FALSE(rig.traces.lines.empty());
        EXPECT_EQ(rig.traces.lines.back(), line);
    }
}
