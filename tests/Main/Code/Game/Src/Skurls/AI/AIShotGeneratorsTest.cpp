// The candidate generators of the launcher, throw, gun and air-raid families on the whole-turn
// land with the data set's equipment and two targets, each driven through the tester's own
// BeginShotTests and the job's Start: a fixed-angle launcher tries every node once and takes
// only targets within its reach, an open wedge gives up after its attempts, a throw without a
// solution falls back to random throws at half the budget, a gun aimed straight down logs and
// fires nothing, a gadget that never answers is given up after its steps, and air raids come in
// two passes a target. The AI generator's draws are counted against a fresh one of the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Creature/InputKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "AIShotGenWorldKit.h"
#include "AISimulationKit.h"
#include "HuxScript/Datum.h"
#include "XMath/XMathFunctions.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/TaskTree/TaskMan.h"

namespace
{
constexpr const char* kOneWorld = "AIMaxSimulations = { Traversal = 1; Shot = 1; Legacy = 1; } "
                                  "AIThreadedSimEnabled = { Shot = false; }";
constexpr uint32_t kSeed = 7;


using AIShotGenWorldKit::Lines;

// The real generators; the tester only keeps what it would score.
struct Generators : AIShotMan
{
    explicit Generators(AISimulationManager* simulation) : AIShotMan(simulation) {}
    bool StartNextTest(AIShotTestJob& job, uint32_t equip) override
    {
        // A gadget that never answers: the world's gadget control switched off.
        if (silenceGadget)
            if (GadgetMan* gadgets = AISimulationManager::GetGadgetMan(job.GetWorld()))
                gadgets->SetControlEnabled(false);
        const bool done = AIShotMan::StartNextTest(job, equip);
        if (!done)
        {
            started.push_back(job.GetShot());
            records.push_back(job.GetSimData().elapsed);
            extras.push_back(job.GetSimData().extraBullets);
        }
        return done;
    }
    void ScoreShot(AIShotSimData&, AIShot& shot) override { shot.scored = 1; }
    bool silenceGadget = false;
    std::vector<AIShot> started;
    std::vector<float> records;
    std::vector<uint32_t> extras;
};

HuxPtr<HuxScript::Datum> Doc(const std::string& text)
{
    return HuxScript::Datum::Load("fixture", text.data(), text.data() + text.size());
}

// The document of the equipment's data-set file with one text replaced (its wedge, say); with
// nothing to replace, the text given is the whole definition.
HuxPtr<HuxScript::Datum> Edited(const char* equip, const std::string& from, const std::string& to)
{
    if (from.empty())
        return Doc(to);
    const std::string path = std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Scripts/Equip/" + equip + ".txt";
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    std::string text;
    if (file != nullptr)
    {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return Doc(text);
}

// One text of an equipment's data-set definition replaced.
struct Edit
{
    const char* equip;
    std::string from;
    std::string to;
};

struct DatumUsers
{
    DatumUsers() { HuxScript::InitialiseDatums(); }
    ~DatumUsers() { HuxScript::ShutdownDatums(); }
};

// A gun of three bullets in the wedge given, its ray not cast (no range).
std::string SmallGun(const char* wedge, const char* aimKeys = "")
{
    return std::string("Uzi = { Gadget = { AimAngleHelper = { ") + aimKeys + "Wedges = { W = { Dir = \"MinToMax\"; " +
           wedge + " } } } NumBullets = 3; DelayBetweenBullets = 0.1; DeploymentLimit = 1; ShockRangeMin = 2; "
           "ShockRangeMax = 12; ShockDamageMin = 5; ShockDamageMax = 15; LandGougeRadius = 16; } }";
}

struct GenWorld : DatumUsers
{
    // edits: equipment rows given the test's own definition before the worlds are made.
    explicit GenWorld(const std::vector<Edit>& edits = {})
        : round(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false,
                kOneWorld)
    {
        for (const Edit& edit : edits)
            own.emplace_back(GetEquipIndex(edit.equip), Edited(edit.equip, edit.from, edit.to));
        // The loaded document is the equipment's entry; it is kept for the world's life.
        for (const auto& [equip, document] : own)
        {
            EXPECT_TRUE(document && document->Find("Gadget") != nullptr);
            SetEquipDefinition(equip, document.Get());
        }
        // The data set's named masks, as the program reads them at boot: without them a magnet's
        // or a present's mask is empty and meets no land.
        ObjectsTestKit::CarryShippedMasks(round);
        round.Open();
        // Into the first turn: the turn's creature is current.
        round.EndInputFrames([] {});
        for (int frame = 0; frame < 150 && round.Current() == nullptr; ++frame)
            round.Frame();
        // Out of the hot seat: a press made during it is dropped in every world.
        for (int frame = 0; frame < 300 && InHotSeat(); ++frame)
            round.Frame();
        EXPECT_FALSE(InHotSeat());
        map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
        map->SeedRandom(kSeed);
        simulation->Initialise();
        simulation->SelectKind(kSimulationKind_Shot);
        search = std::make_unique<AIMoveSearch>(simulation.Get());
        shots = std::make_unique<Generators>(simulation.Get());
    }
    ~GenWorld()
    {
        shots.reset();
        search.reset();
        simulation->ReleaseKind(false);
        simulation->Finish();
        for (const auto& entry : own)
            SetEquipDefinition(entry.first, nullptr);
    }
    GenWorld(const GenWorld&) = delete;
    GenWorld& operator=(const GenWorld&) = delete;

    void Node(XVector2f at)
    {
        AINodeRequest request;
        request.x = at.x;
        request.y = at.y;
        ASSERT_GE(search->AddNode(request), 0);
    }
    // The two enemies (team 1) as targets, at the places given.
    void Targets(XVector2f a, XVector2f b)
    {
        std::vector<Skurl*> enemies;
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* creature = round.Creature(i); creature != nullptr && creature->GetTeamIndex() == 1)
                enemies.push_back(creature);
        ASSERT_EQ(enemies.size(), 2u);
        shots->AddTarget(enemies[0], a);
        shots->AddTarget(enemies[1], b);
    }
    void TestsPerWeapon(const std::string& counts)
    {
        HuxPtr<HuxScript::Datum> w = Doc("Weights = { }");
        HuxPtr<HuxScript::Datum> s = Doc("Settings = { NumberOfTestsPerWeapon = { " + counts + " } }");
        tuning.LoadFrom(w.Get(), s.Get());
    }
    // The tests begun as the think command begins them, inside every shot world; true when none.
    bool Begin(uint32_t equip)
    {
        simulation->BeginAllWorlds();
        const bool none = shots->BeginShotTests(equip);
        simulation->EndAllWorlds();
        return none;
    }
    // The job's next candidate; true when the family is done.
    bool Next(uint32_t equip)
    {
        simulation->BeginAllWorlds();
        const bool done = shots->GetJob(0)->Start(equip);
        simulation->EndAllWorlds();
        return done;
    }
    // How many draws the AI generator has made since its seed (the first count whose next
    // value matches; -1 past 20000).
    int32_t Draws()
    {
        const uint32_t next[2] = {map->RandomInt(), map->RandomInt()};
        map->SeedRandom(kSeed);
        uint32_t window[2] = {map->RandomInt(), map->RandomInt()};
        for (int32_t n = 0; n < 20000; ++n)
        {
            if (window[0] == next[0] && window[1] == next[1])
                return n;
            window[0] = window[1];
            window[1] = map->RandomInt();
        }
        return -1;
    }
    Skurl* Shooter() const { return round.Current(); }
    static bool InHotSeat()
    {
        const BaseTurnStats* stats = BaseTurnStats::GetInstance();
        return stats != nullptr && stats->IsInHotSeat();
    }

    RealTurnKit::Round round;
    std::vector<std::pair<uint32_t, HuxPtr<HuxScript::Datum>>> own;
    HuxPtr<AIInfluenceMap> map;
    HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
    std::unique_ptr<AIMoveSearch> search;
    std::unique_ptr<Generators> shots;
    AIWeaponTuning tuning;
};
} // namespace

TEST(AIShotGenerators, AFixedAngleLauncherTriesEachNodeOnceAndTakesOnlyATargetWithinItsReach)
{
    GenWorld w({{"Bazooka", "Min = 0.0; Max = 180.0;", "Min = 135.0; Max = 135.0;"}});
    ASSERT_NE(w.Shooter(), nullptr);
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x, at.y}, {at.x + 100.0f, at.y});
    w.Node({at.x + 2000.0f, at.y}); // 1900 and more from both
    w.Node({at.x + 650.0f, at.y});  // 650 and 550: within reach of one only
    w.Node({at.x + 300.0f, at.y});  // within reach of both
    w.Node({at.x - 5000.0f, at.y});
    ASSERT_FALSE(w.Begin(kEquip_Bazooka));
    // Node 0 is out of reach; node 1 only when the draw picks the second target.
    ASSERT_FALSE(w.shots->started.empty());
    const AIShot& first = w.shots->started.back();
    EXPECT_GE(first.launchNode, 1);
    EXPECT_LE(std::fabs(first.targetPosition.x - first.launchPosition.x), 600.0f);
    EXPECT_NE(first.id, 0u);
    uint32_t accepted = 1;
    while (!w.Next(kEquip_Bazooka))
    {
        ++accepted;
        ASSERT_LE(accepted, 4u) << "each node once";
        const AIShot& shot = w.shots->started.back();
        EXPECT_GT(shot.launchNode, w.shots->started[accepted - 2].launchNode) << "the walk only moves on";
        EXPECT_LE(std::fabs(shot.targetPosition.x - shot.launchPosition.x), 600.0f);
    }
    EXPECT_EQ(w.shots->GetCursor(0), 4) << "past the last node";
    // Two draws a node tried (its facing, its target): four nodes; and the seed of the world's
    // own generator at each start of the job (the last finds nothing).
    EXPECT_EQ(w.Draws(), int32_t(2 * 4 + 1 + accepted));
}

TEST(AIShotGenerators, AnOpenWedgeLauncherGivesUpAfterAThousandAttempts)
{
    GenWorld w;
    ASSERT_NE(w.Shooter(), nullptr);
    const XVector2f at = w.Shooter()->GetWorldPosition();
    // Far past any shell's speed: no attempt solves.
    w.Targets({at.x + 400000.0f, at.y}, {at.x - 400000.0f, at.y});
    w.Node(at);
    EXPECT_TRUE(w.Begin(kEquip_Bazooka)) << "nothing started";
    EXPECT_TRUE(w.shots->started.empty());
    // The world's seed, then four draws an attempt: the facing, the target and the two halves
    // of the aim.
    EXPECT_EQ(w.Draws(), 1 + 4 * 1000);
}

// A family that gives up leaves no candidate in its job: the driver scores every done job's
// shot, and the last rejected attempt (a node, a target, an aim, never flown) was scored and
// could be filed as a shot resting at the origin. A shell that reaches no target, and a gun
// whose wedge takes no target.
TEST(AIShotGenerators, AFamilyThatFindsNothingLeavesItsJobWithoutACandidate)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    for (uint32_t equip : {kEquip_Bazooka, uzi})
    {
        GenWorld w(equip == uzi ? std::vector<Edit>{{"Uzi", "", SmallGun("Min = 0.0; Max = 0.0;")}}
                                : std::vector<Edit>{});
        ASSERT_NE(w.Shooter(), nullptr);
        const XVector2f at = w.Shooter()->GetWorldPosition();
        w.Targets({at.x + 400000.0f, at.y}, {at.x - 400000.0f, at.y});
        w.Node(at);
        EXPECT_TRUE(w.Begin(equip)) << GetEquipName(equip) << ": nothing started";
        const AIShot& left = w.shots->GetJob(0)->GetShot();
        AIShot empty;
        empty.Reset();
        EXPECT_EQ(left.launchNode, -1) << GetEquipName(equip);
        EXPECT_EQ(left.equip, empty.equip) << GetEquipName(equip);
    }
}

TEST(AIShotGenerators, AThrowWithoutASolutionSetsHalfTheBudgetAndThenThrowsAtRandomBelowSevenTenths)
{
    GenWorld w;
    ASSERT_NE(w.Shooter(), nullptr);
    w.TestsPerWeapon("Grenade = 10;");
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x + 400000.0f, at.y}, {at.x - 400000.0f, at.y});
    w.Node(at);
    ASSERT_FALSE(w.Begin(kEquip_Grenade));
    EXPECT_EQ(w.shots->GetTestsStarted(), 5u) << "half of 10";
    // The world's seed, the random value, the facing, 101 tries of three draws, the random aim
    // and power, the fuse.
    EXPECT_EQ(w.Draws(), 1 + 1 + 1 + 101 * 3 + 2 + 1);
    for (int i = 0; i < 6; ++i)
        ASSERT_FALSE(w.Next(kEquip_Grenade));
    ASSERT_EQ(w.shots->started.size(), 7u);
    for (const AIShot& shot : w.shots->started)
    {
        EXPECT_EQ(shot.targetEntity, nullptr) << "a random throw has no target";
        EXPECT_GE(shot.power, 0.0f);
        EXPECT_LT(shot.power, 0.7f);
        EXPECT_GT(shot.fuseTime, 0.0f);
        EXPECT_EQ(shot.followUp, 0);
    }
    EXPECT_EQ(w.shots->GetTestsStarted(), 5u) << "later candidates go straight to random throws";
}

// A wedge of one angle, 0, is straight up in the helper's angles: a gun held there reads a bare
// zero and is given up.
TEST(AIShotGenerators, AGunAimedExactlyStraightUpLogsTheBadAngleAndFiresNothing)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    GenWorld w({{"Uzi", "", SmallGun("Min = 0.0; Max = 0.0;")}});
    ASSERT_NE(w.Shooter(), nullptr);
    Lines lines;
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x, at.y + 300.0f}, {at.x, at.y + 400.0f});
    w.Node(at);
    ASSERT_FALSE(w.Begin(uzi));
    ASSERT_EQ(w.shots->started.size(), 1u);
    const AIShot& shot = w.shots->started[0];
    char line[128];
    std::snprintf(line, sizeof(line), "[AIShotMan::StartNextGunTest] [Shot#%d] BAD shotgun angle was generated! skip..",
                  int32_t(shot.id));
    EXPECT_TRUE(lines.Has(line));
    EXPECT_EQ(w.shots->records[0], 0.0f) << "the world was never stepped";
    EXPECT_EQ(w.shots->GetJob(0)->GetSimData().extraBullets, 0u);
}

TEST(AIShotGenerators, AGunWhoseGadgetNeverRespondsIsGivenUpAfterTwoHundredAndOneSteps)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    GenWorld w({{"Uzi", "", SmallGun("Min = 0.0; Max = 180.0;")}});
    ASSERT_NE(w.Shooter(), nullptr);
    Lines lines;
    w.shots->silenceGadget = true;
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x + 150.0f, at.y + 40.0f}, {at.x + 200.0f, at.y + 40.0f});
    w.Node(at);
    ASSERT_FALSE(w.Begin(uzi));
    ASSERT_EQ(w.shots->started.size(), 1u);
    const AIShot& shot = w.shots->started[0];
    char line[160];
    std::snprintf(line, sizeof(line), "[StartNextGunTest] WARNING: Shot[%d] (%s) simulation hanged while waiting to respond!\n",
                  int32_t(shot.id), GetEquipName(uzi));
    ASSERT_TRUE(lines.Has(line)) << (lines.all.empty() ? std::string("no line") : lines.all.back());
    // One step before the presses, then 201 presses.
    float elapsed = 0.0f;
    for (int i = 0; i < 1 + 201; ++i)
        elapsed += kLogicStep;
    EXPECT_EQ(w.shots->records[0], elapsed);
}

TEST(AIShotGenerators, AirRaidsComeInTwoPassesATargetAndEndPastTheLastTarget)
{
    const uint32_t airStrike = GetEquipIndex("AirStrike");
    GenWorld w;
    ASSERT_NE(w.Shooter(), nullptr);
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x - 300.0f, at.y}, {at.x + 300.0f, at.y});
    w.Node(at);
    w.Node({at.x + 50.0f, at.y});
    ASSERT_FALSE(w.Begin(airStrike));
    int guard = 0;
    while (!w.Next(airStrike) && ++guard < 10)
    {
    }
    ASSERT_EQ(w.shots->started.size(), 4u);
    const XVector2f expected[] = {{at.x - 300.0f, at.y}, {at.x - 300.0f, at.y}, {at.x + 300.0f, at.y},
                                  {at.x + 300.0f, at.y}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        const AIShot& shot = w.shots->started[i];
        EXPECT_EQ(shot.airRaidPass, i % 2) << i;
        EXPECT_EQ(shot.targetPosition.x, expected[i].x) << i;
        EXPECT_EQ(shot.targetEntity, w.shots->GetTarget(i / 2).creature) << i;
        EXPECT_EQ(shot.launchPosition.x, at.x) << "called in from where the creature stands";
    }
}

namespace
{
// A drop aim asked of a gun with the wedge, to each row's target from where the gun stands; an
// accepted row with an elevation pins the aim it was given.
struct DropAimRow
{
    const char* name;
    XVector2f target; // from the launch point
    int32_t facing;
    bool accepted;
    float elevation = std::nanf("");
};

void ExpectDropAims(const char* wedge, const std::vector<DropAimRow>& rows)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    GenWorld w({{"Uzi", "", SmallGun(wedge)}});
    ASSERT_NE(w.Shooter(), nullptr);
    const XVector2f at = w.Shooter()->GetWorldPosition();
    // A first target straight below starts a candidate: the job holds its world.
    w.Targets({at.x, at.y - 150.0f}, {at.x - 150.0f, at.y});
    w.Node(at);
    ASSERT_FALSE(w.Begin(uzi));
    const int32_t world = w.shots->GetJob(0)->GetWorld();
    ASSERT_GE(world, 0);
    for (const DropAimRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        AIShot shot;
        shot.Reset();
        shot.equip = uzi;
        shot.launchNode = 0;
        shot.facing = row.facing;
        shot.launchPosition = at;
        shot.targetPosition = {at.x + row.target.x, at.y + row.target.y};
        EXPECT_EQ(w.shots->SetUpDropShot(shot, world), row.accepted);
        if (row.accepted && !std::isnan(row.elevation))
        {
            EXPECT_NEAR(shot.aimAngle, row.elevation, 1e-3f);
        }
    }
}
} // namespace

TEST(AIShotGenerators, TheDropAimTakesAGunToEitherSideInItsWedgeAndKeepsAnElevation)
{
    ExpectDropAims("Min = 0.0; Max = 180.0;",
                   {
                       {"level to the right", {150.0f, 0.0f}, 1, true, 0.0f},
                       {"level to the left", {-150.0f, 0.0f}, 0, true, 0.0f},
                       {"straight below", {0.0f, -150.0f}, 1, true, -90.0f},
                       {"up to the right", {100.0f, 100.0f}, 1, true, 45.0f},
                       {"up to the left", {-100.0f, 100.0f}, 0, true, 45.0f},
                       {"straight above, facing right", {0.0f, 150.0f}, 1, true, 90.0f},
                       {"straight above, facing left", {0.0f, 150.0f}, 0, true, 90.0f},
                       {"behind the facing", {150.0f, 0.0f}, 0, false},
                   });
}

// The wedges hold the helper's angles (0 straight up, 90 level): a wedge of the upper quarter
// takes the shots that rise and none that fall, on either side.
TEST(AIShotGenerators, TheDropAimTestsTheWedgeInTheHelpersOwnAngles)
{
    ExpectDropAims("Min = 0.0; Max = 90.0;",
                   {
                       {"up to the right", {100.0f, 100.0f}, 1, true},
                       {"up to the left", {-100.0f, 100.0f}, 0, true},
                       {"steeply up", {20.0f, 150.0f}, 1, true},
                       {"down to the right", {100.0f, -100.0f}, 1, false},
                       {"down to the left", {-100.0f, -100.0f}, 0, false},
                   });
}

// The gun fires along its helper's direction in the shot world: a target above and ahead is shot
// at upwards and towards it, on either side, and the shot keeps the elevation it was fired at.
TEST(AIShotGenerators, AGunCandidateAtATargetAboveFiresUpwardsTowardsIt)
{
    struct Row
    {
        const char* name;
        float dx;
        int32_t facing;
    };
    const Row rows[] = {{"to the right", 150.0f, 1}, {"to the left", -150.0f, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        const uint32_t uzi = GetEquipIndex("Uzi");
        // A helper that follows the facing: the other side's aim is the mirror of this one's.
        GenWorld w({{"Uzi", "", SmallGun("Min = 0.0; Max = 180.0;", "UseFacing = true; ")}});
        ASSERT_NE(w.Shooter(), nullptr);
        const XVector2f at = w.Shooter()->GetWorldPosition();
        w.Targets({at.x + row.dx, at.y + 100.0f}, {at.x + row.dx, at.y + 120.0f});
        w.Node(at);
        ASSERT_FALSE(w.Begin(uzi));
        ASSERT_EQ(w.shots->started.size(), 1u);
        EXPECT_GT(w.shots->records[0], 0.0f) << "fired in its world";
        const AIShot& shot = w.shots->started[0];
        EXPECT_EQ(shot.facing, row.facing);
        EXPECT_GT(shot.aimAngle, 10.0f) << "an elevation above level";
        EXPECT_LT(shot.aimAngle, 60.0f);
        GadgetMan* gadgets = AISimulationManager::GetGadgetMan(w.shots->GetJob(0)->GetWorld());
        ASSERT_NE(gadgets, nullptr);
        AimAngleHelper* helper = gadgets->GetAimHelperFor(int32_t(uzi));
        ASSERT_NE(helper, nullptr);
        XVector2f fired{0.0f, 0.0f};
        helper->GetAimAngle(shot.facing, &fired);
        EXPECT_GT(fired.y, 0.0f) << "upwards";
        EXPECT_GT(fired.x * row.dx, 0.0f) << "towards the target";
        const XVector2f solved = AIShotLaunchMath::Direction(shot.aimAngle, shot.facing);
        EXPECT_NEAR(fired.x, solved.x, 0.02f);
        EXPECT_NEAR(fired.y, solved.y, 0.02f);
    }
}

TEST(AIShotGenerators, AGunFiresInItsWorldAndLeavesTheVolleysOtherBulletsForTheEnd)
{
    const uint32_t uzi = GetEquipIndex("Uzi");
    GenWorld w({{"Uzi", "", SmallGun("Min = 0.0; Max = 180.0;")}});
    ASSERT_NE(w.Shooter(), nullptr);
    Lines lines;
    const XVector2f at = w.Shooter()->GetWorldPosition();
    w.Targets({at.x + 150.0f, at.y + 40.0f}, {at.x + 200.0f, at.y + 40.0f});
    w.Node(at);
    ASSERT_FALSE(w.Begin(uzi));
    ASSERT_EQ(w.shots->started.size(), 1u);
    for (const std::string& line : lines.all)
        EXPECT_EQ(line.find("hanged"), std::string::npos) << line;
    EXPECT_GT(w.shots->records[0], 0.0f) << "fired in its world";
    EXPECT_EQ(w.shots->extras[0], 2u) << "three bullets a volley";
    const AIShot& shot = w.shots->started[0];
    EXPECT_EQ(shot.facing, 1);
    EXPECT_EQ(shot.followUp, 1);
    EXPECT_EQ(shot.targetEntity, w.shots->GetTarget(0).creature);
    EXPECT_EQ(w.shots->GetJob(0)->GetSimData().equip, uzi) << "the shot copied into the record";
}

// A shell fired at a target 250 away leaves its launcher and comes down by the target: it is
// neither blown up where it leaves (no fuse on a launcher) nor sent off at a sliver of its power.
// The target stands on the land: 300 away the land has ended, and a shell that reaches the
// point falls past the edge.
TEST(AIShotGenerators, ABazookaCandidateAtATargetTwoHundredAndFiftyAwayFliesAndRestsNearIt)
{
    GenWorld w;
    ASSERT_NE(w.Shooter(), nullptr);
    const XVector2f at = w.Shooter()->GetWorldPosition();
    const XVector2f target{at.x + 250.0f, at.y};
    w.Targets(target, target);
    w.Node(at);
    ASSERT_FALSE(w.Begin(kEquip_Bazooka));
    AIShotTestJob& job = *w.shots->GetJob(0);
    int32_t steps = 1;
    w.simulation->BeginAllWorlds();
    for (; steps < 4000 && !job.Step(); ++steps)
    {
    }
    w.simulation->EndAllWorlds();
    const AIShot& shot = job.GetShot();
    EXPECT_GT(shot.power, 0.1f) << "a power in the gadget's own range";
    EXPECT_LT(shot.power, 1.0f);
    EXPECT_GT(steps, 30) << "the shell flew";
    EXPECT_GT(job.GetSimData().flightLength, 200.0f);
    const float dx = shot.restPosition.x - target.x;
    const float dy = shot.restPosition.y - target.y;
    EXPECT_LT(XMath::Sqrt(dx * dx + dy * dy), 100.0f) << shot.restPosition.x << ", " << shot.restPosition.y;
}

namespace
{
// The data set's tests of one equipment on the data-set round, run through the driver with the
// tester's own scoring and the program's AI service (it tells the scoring friend from foe): the
// shells fly, so the equipment files shots in the table.
void ExpectTheDataSetsTestsFileShots(uint32_t equip)
{
    DatumUsers datums;
    RealTurnKit::Round round(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                             std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false, kOneWorld);
    round.Open();
    round.EndInputFrames([] {});
    for (int frame = 0; frame < 150 && round.Current() == nullptr; ++frame)
        round.Frame();
    for (int frame = 0; frame < 300 && GenWorld::InHotSeat(); ++frame)
        round.Frame();
    Skurl* self = round.Current();
    ASSERT_NE(self, nullptr);
    HuxPtr<AIMan> service;
    {
        MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
        service = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
    }
    HuxPtr<AIInfluenceMap> map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
    map->SeedRandom(kSeed);
    AIWeaponTuning tuning;
    tuning.Load();
    HuxPtr<AISimulationManager> worlds = AISimulationKit::MakeManager(false);
    worlds->Initialise();
    worlds->SelectKind(kSimulationKind_Shot);
    auto search = std::make_unique<AIMoveSearch>(worlds.Get());
    const XVector2f at = self->GetWorldPosition();
    for (int i = 0; i < 6; ++i)
    {
        AINodeRequest request;
        request.x = at.x + 12.0f * float(i % 3) * (i < 3 ? 1.0f : -1.0f);
        request.y = at.y;
        search->AddNode(request);
    }
    auto shots = std::make_unique<AIShotMan>(worlds.Get());
    for (int32_t i = 0; i < 4; ++i)
        if (Skurl* creature = round.Creature(i); creature != nullptr && creature->GetTeamIndex() != self->GetTeamIndex())
            shots->AddTarget(creature, creature->GetWorldPosition());
    shots->ResetShots();
    {
        const uint32_t before = shots->GetShotCount();
        worlds->BeginAllWorlds();
        int passes = 0;
        if (!shots->BeginShotTests(equip))
            for (; passes < 100000 && !shots->UpdateShotTests(equip, true); ++passes)
            {
            }
        worlds->EndAllWorlds();
        EXPECT_LT(passes, 100000);
        EXPECT_GT(shots->GetShotCount(), before) << "shots filed";
        bool found = false;
        for (uint32_t i = 0; i < shots->GetShotCount(); ++i)
            found = found || shots->GetShotTable()[i].equip == equip;
        EXPECT_TRUE(found);
    }
    shots.reset();
    search.reset();
    worlds->ReleaseKind(false);
    worlds->Finish();
}
} // namespace

TEST(AIShotGenerators, TheDataSetsBazookaTestsFileShots)
{
    ExpectTheDataSetsTestsFileShots(kEquip_Bazooka);
}

// The aimed throws face their targets, and the random ones go up rather than into the
// thrower's feet: some land among the enemies.
TEST(AIShotGenerators, TheDataSetsGrenadeTestsFileShots)
{
    ExpectTheDataSetsTestsFileShots(kEquip_Grenade);
}

// The data set's own hand-held bursts, each fired in its world from a little above and beside an
// enemy: its ray passes the enemy into the land behind it, and the burst's first round is fired
// there, the others left for the test's end.
TEST(AIShotGenerators, TheDataSetsBurstGunsFireAtAnEnemyInTheirRay)
{
    const struct
    {
        const char* name;
        uint32_t leftForTheEnd;
    } kGuns[] = {{"Uzi", 9u}, {"Minigun", 19u}};
    for (const auto& gun : kGuns)
    {
        const uint32_t equip = GetEquipIndex(gun.name);
        GenWorld w;
        ASSERT_NE(w.Shooter(), nullptr);
        Lines lines;
        std::vector<Skurl*> enemies;
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* creature = w.round.Creature(i); creature != nullptr && creature->GetTeamIndex() == 1)
                enemies.push_back(creature);
        ASSERT_EQ(enemies.size(), 2u);
        const XVector2f enemy = enemies[0]->GetWorldPosition();
        w.Targets(enemy, enemies[1]->GetWorldPosition());
        w.Node({enemy.x - 120.0f, enemy.y + 40.0f});
        ASSERT_FALSE(w.Begin(equip));
        ASSERT_EQ(w.shots->started.size(), 1u);
        for (const std::string& line : lines.all)
            EXPECT_EQ(line.find("hanged"), std::string::npos) << line;
        EXPECT_GT(w.shots->records[0], 0.0f) << gun.name << " fired in its world";
        EXPECT_EQ(w.shots->extras[0], gun.leftForTheEnd) << gun.name << ": the burst's other rounds";
        EXPECT_EQ(w.shots->started[0].facing, 1) << gun.name << " towards the enemy";
    }
}

namespace
{
// The match's creature fires a manual gun's first round as a player does: the gun taken out,
// one press once it is ready, its release on the next frame. The gun then holds its turn's one
// use and waits for the press of its next round.
void FireFirstRoundInTheMatch(GenWorld& w, uint32_t equip)
{
    Skurl* self = w.Shooter();
    ASSERT_NE(self, nullptr);
    w.round.teams->SetAmmo(uint32_t(self->GetTeamIndex()), equip, 3);
    int frame = 0;
    int pressedAt = -1;
    w.round.EndInputFrames([&] {
        if (frame == 0)
            self->RequestCurrentEquip(int32_t(equip), true);
        const auto* gun = dynamic_cast<const DirectFireGadget*>(w.round.gadgets->GetCurrentGadget());
        const bool ready = gun != nullptr && w.round.gadgets->GetCurrentEquip() == int32_t(equip) &&
                           gun->GetAngleState() == AngledGadget::kState_Ready;
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (pressedAt < 0 && ready)
                InputKit::Send(node, WholeTurnKit::kPress, "SkurlFireWeapon", 1.0f);
            if (pressedAt >= 0 && frame == pressedAt + 1)
                InputKit::Send(node, WholeTurnKit::kRelease, "SkurlFireWeapon", 0.0f);
        }
        if (pressedAt < 0 && ready)
            pressedAt = frame;
    });
    for (; frame < 300; ++frame)
    {
        w.round.Frame();
        const BaseGadget* gun = w.round.gadgets->GetCurrentGadget();
        if (pressedAt >= 0 && frame > pressedAt + 1 && gun != nullptr && gun->GetUseCount() == 1 &&
            w.round.gadgets->GetShotsRemaining() == 1)
            break;
    }
    w.round.EndInputFrames([] {});
    const BaseGadget* gun = w.round.gadgets->GetCurrentGadget();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(w.round.gadgets->GetCurrentEquip(), int32_t(equip));
    ASSERT_EQ(gun->GetUseCount(), 1u) << "the first round used the turn's one use";
    ASSERT_EQ(w.round.gadgets->GetShotsRemaining(), 1) << "one round left";
}
} // namespace

// The data set's two-round guns, their first round fired by the match's creature: the trial of
// the second round copies the gun as the match holds it (its one use taken, a round left) and
// fires that round with a press, instead of waiting for a fresh use the limit refuses. The round
// is the volley's last: none is left for the test's end.
TEST(AIShotGenerators, TheDataSetsTwoRoundGunsTryTheirSecondRoundAfterTheMatchFiredTheFirst)
{
    for (const char* name : {"Shotgun", "LaserSightedShotgun"})
    {
        SCOPED_TRACE(name);
        const uint32_t equip = GetEquipIndex(name);
        GenWorld w;
        ASSERT_NE(w.Shooter(), nullptr);
        FireFirstRoundInTheMatch(w, equip);
        if (::testing::Test::HasFatalFailure())
            return;
        Lines lines;
        std::vector<Skurl*> enemies;
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* creature = w.round.Creature(i); creature != nullptr && creature->GetTeamIndex() == 1)
                enemies.push_back(creature);
        ASSERT_EQ(enemies.size(), 2u);
        const XVector2f enemy = enemies[0]->GetWorldPosition();
        w.Targets(enemy, enemies[1]->GetWorldPosition());
        w.Node({enemy.x - 120.0f, enemy.y + 40.0f});
        const bool none = w.Begin(equip);
        ASSERT_FALSE(none);
        ASSERT_EQ(w.shots->started.size(), 1u);
        for (const std::string& line : lines.all)
            EXPECT_EQ(line.find("hanged"), std::string::npos) << line;
        EXPECT_GT(w.shots->records[0], 0.0f) << "fired in its world";
        EXPECT_EQ(w.shots->extras[0], 0u) << "the second round is the last";
        const GadgetMan* trial = AISimulationManager::GetGadgetMan(w.shots->GetJob(0)->GetWorld());
        ASSERT_NE(trial, nullptr);
        EXPECT_EQ(trial->GetShotsRemaining(), 0) << "the trial's gun fired the round left";
        EXPECT_EQ(w.round.gadgets->GetShotsRemaining(), 1) << "the match's gun still holds it";
    }
}

// A magnet set down in a shot world stays on the land it is set on, not at the water line below.
TEST(AIShotGenerators, APlacedPayloadComesToRestOnTheLandNotInTheSea)
{
    for (const char* name : {"Electromagnet", "UnwantedPresent"})
    {
        GenWorld w;
        ASSERT_NE(w.Shooter(), nullptr);
        const uint32_t equip = GetEquipIndex(name);
        const XVector2f at = w.Shooter()->GetWorldPosition();
        w.Targets({at.x + 100.0f, at.y}, {at.x + 100.0f, at.y});
        w.Node(at);
        ASSERT_FALSE(w.Begin(equip)) << name;
        AIShotTestJob& job = *w.shots->GetJob(0);
        w.simulation->BeginAllWorlds();
        for (int32_t steps = 1; steps < 4000 && !job.Step(); ++steps)
        {
        }
        w.simulation->EndAllWorlds();
        const AIShot& shot = job.GetShot();
        EXPECT_GT(shot.restPosition.y, at.y - 60.0f) << name << " rests at " << shot.restPosition.x << ", "
                                                     << shot.restPosition.y << " from " << at.y;
    }
}

// The gun's ray meets an enemy standing at rest, level from either side, in the round (its gun
// equipped by the turn's creature) and in a shot world alike.
TEST(AIShotGenerators, TheGunRayMeetsAnEnemyAtRestInTheRoundAndInAShotWorld)
{
    GenWorld w;
    ASSERT_NE(w.Shooter(), nullptr);
    const uint32_t uzi = GetEquipIndex("Uzi");
    Skurl* enemy = nullptr;
    for (int32_t i = 0; i < 4 && enemy == nullptr; ++i)
        if (Skurl* creature = w.round.Creature(i); creature != nullptr && creature->GetTeamIndex() == 1)
            enemy = creature;
    ASSERT_NE(enemy, nullptr);
    const XVector2f at = enemy->GetWorldPosition();
    ASSERT_EQ(enemy->GetPhysicsBlock().restState, 1) << "at rest";
    w.Targets(at, at);
    w.Node(w.Shooter()->GetWorldPosition());
    w.Begin(uzi);
    ASSERT_TRUE(GadgetMan::Get()->SelectEquip(int32_t(uzi), &w.Shooter()->GetControlState()));
    w.simulation->BeginAllWorlds();
    const struct
    {
        float dx, dy;
    } kFrom[] = {{-60.0f, 0.0f}, {-30.0f, 6.0f}, {30.0f, -6.0f}, {30.0f, 0.0f}};
    for (GadgetMan* gadgets : {GadgetMan::Get(), AISimulationManager::GetGadgetMan(0)})
    {
        auto* gun = dynamic_cast<DirectFireGadget*>(gadgets != nullptr ? gadgets->GetGadget(GetEquipGadgetKind(uzi)) : nullptr);
        ASSERT_NE(gun, nullptr);
        for (const auto& from : kFrom)
        {
            DirectFireGadget::HitResult hit{};
            const float along = from.dx < 0.0f ? 1.0f : -1.0f;
            const float distance = gun->HitTest(-1, -1, {at.x + from.dx, at.y + from.dy}, {along, 0.0f}, &hit);
            const bool shotWorld = gadgets != GadgetMan::Get();
            EXPECT_EQ(hit.kind, kGroup_Skurl) << "shot world " << shotWorld << " from " << from.dx << ", " << from.dy;
            EXPECT_GT(distance, 0.0f);
            EXPECT_LT(distance, std::fabs(from.dx));
        }
    }
    w.simulation->EndAllWorlds();
}
