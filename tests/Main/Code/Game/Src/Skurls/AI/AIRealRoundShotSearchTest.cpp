// The computer creature's whole shot search on the real round over a baked level: in the computer
// team's turn, after the processor's movement search from its place, its own shot tester tries
// every equipment the team holds, in the order its turn tries them, through the real generators
// into one table, and picks a shot. The table, the pick and the AI generator after it are the
// same in a second round of the same process, with the shot worlds' steps on eight workers, and
// after a save taken before the turn loaded into a round built afresh; no tuning value is
// missing, no trial reaches its cap, and the match comes through as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "../Match/Harness/PoolRun.h"
#include "AIRealRoundKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XT/XTThreadPool.h"

using AIRealRoundKit::Round;

namespace
{
constexpr int kBeforeTurn = 20;
constexpr int kPassLimit = 200000;
constexpr uint32_t kBySearch = 1000, kByNothing = 0xFFFFFFFFu;
// What the logs must never hold after a search: a tuning value missing, a trial at its
// iteration cap, and (counted apart) a simulated gadget that hanged.
constexpr const char* kFaults[] = {"MISSING", "iterations!!!"};
constexpr const char* kHang = "simulation hanged";

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The computer player's traces, from whichever thread writes them.
struct Traces : AITraceSink
{
    Traces() { AIMan::SetTraceSink(this); }
    ~Traces() { AIMan::SetTraceSink(nullptr); }
    Traces(const Traces&) = delete;
    Traces& operator=(const Traces&) = delete;
    void Write(bool, const char* text) override
    {
        std::lock_guard<std::mutex> guard(lock);
        all += text;
    }
    std::string Text()
    {
        std::lock_guard<std::mutex> guard(lock);
        return all;
    }
    std::mutex lock;
    std::string all;
};

// Every computer team stocked as the data set's "Intermediate" scheme stocks a team for the
// round's first turn: each equipment it lists with ammunition and no delay (the round itself
// hands out only its gun). The vehicles' and static guns' weapons are every team's anyway.
void StockFromScheme()
{
    HuxPtr<HuxScript::Datum> scheme = HuxScript::Datum::Load("scripts:/Scripts/Schemes/Intermediate.txt");
    TeamLogic* teams = TeamLogic::Get();
    ASSERT_TRUE(scheme);
    ASSERT_NE(teams, nullptr);
    for (uint32_t team = 0; team < MatchSpec::GetNumTeams(); ++team)
        for (uint32_t e = 0; e < kEquipCount && MatchSpec::IsTeamComputer(team); ++e)
        {
            const HuxScript::Datum* entry = scheme->Find(GetEquipName(e));
            uint32_t ammo = 0, delay = 0;
            if (IsVehicleWeaponEquip(e) || IsStaticGunEquip(e) || entry == nullptr ||
                FAILED(HuxScript::ToNumber(entry, "ammo", &ammo)) || FAILED(HuxScript::ToNumber(entry, "delay", &delay)))
                continue;
            if (ammo > 0 && delay == 0)
                teams->SetAmmo(team, e, uint8_t(ammo < 255 ? ammo : 255));
        }
}

// The equipment the team holds, in the order its turn tries it: the weapons and tools in the
// table's order, then the creature select.
std::vector<uint32_t> HeldEquipment(int32_t team)
{
    std::vector<uint32_t> held;
    const TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || team < 0)
        return held;
    for (uint32_t e = 0; e < kEquipCount; ++e)
        if (e != kEquip_SkurlSelect && e != kEquip_SkipGo && teams->IsEquipAvailable(uint32_t(team), e, true))
            held.push_back(e);
    if (teams->IsEquipAvailable(uint32_t(team), kEquip_SkurlSelect, true))
        held.push_back(kEquip_SkurlSelect);
    return held;
}

// One equipment's tests through the tester's driver to the end, its worlds begun around them as
// the think loop holds them, one pass a logic frame as the turn drives it (the start and the
// first pass share the first frame): the tests started, or kPassLimit + 1 when the driver never
// ended, then the frames the tests took.
void TestEquip(PoolRun::Trace& words, AIShotMan& shots, AISimulationManager& worlds, uint32_t equip)
{
    worlds.BeginAllWorlds();
    int passes = 0;
    if (!shots.BeginShotTests(equip))
        for (; passes <= kPassLimit && !shots.UpdateShotTests(equip, true); ++passes)
        {
        }
    worlds.EndAllWorlds();
    words.insert(words.end(), {equip, passes > kPassLimit ? uint32_t(kPassLimit + 1) : shots.GetTestsStarted(),
                               uint32_t(passes)});
}

void AddShot(PoolRun::Trace& words, const AIShot& shot)
{
    words.insert(words.end(), {shot.equip, uint32_t(shot.launchNode), Bits(shot.totalScore), uint32_t(shot.facing),
                               Bits(shot.aimAngle), Bits(shot.power), Bits(shot.restPosition.x),
                               Bits(shot.restPosition.y)});
}

// The tree's checksum without the influence map's, whose generator the search draws from.
uint32_t TreeButMap(Round& r)
{
    return TaskMan::GetTreeChecksum(r.round.harness.root) - (r.map ? r.map->GetSnapshotChecksum() : 0u);
}

std::vector<uint8_t> MatchLists()
{
    std::vector<uint8_t> bytes(sizeof(PhysicsMan::Block));
    if (PhysicsMan* match = PhysicsMan::Get())
        std::memcpy(bytes.data(), &match->GetBlock(), bytes.size());
    return bytes;
}

// Where the words start: the fault lines seen, the hang lines, the three match flags (tree but the map, the
// physics lists, the table size unchanged), the count of entries filed, of equipments held, and
// what first changed the tree (an equipment, kBySearch the movement search, kByNothing none).
enum Word : size_t
{
    kWord_Faults,
    kWord_Hangs,
    kWord_Tree,
    kWord_Lists,
    kWord_Entities,
    kWord_Filed,
    kWord_Held,
    kWord_TreeChangedBy,
    kWords
};
// The words of each equipment tried: the equipment, its tests started, the frames they took.
constexpr size_t kPerEquip = 3;

// In the computer's turn: the processor's movement search from the creature's place and its
// safety scores, then the search over every held equipment into the tester's one table, the
// skip only when nothing was filed, and the shot picked. As words: the header above, each
// equipment with its tests started and the frames they took, the table in order, both side slots, the generator's state,
// the chosen index and shot, the generator's next four draws.
PoolRun::Trace SearchWords(Round& r, int from = 0, GameSnapshot* save = nullptr)
{
    PoolRun::Trace words(kWords, 0u);
    words[kWord_TreeChangedBy] = kByNothing;
    for (int frame = from; frame < kBeforeTurn; ++frame)
        r.Frame();
    if (save != nullptr)
    {
        EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
    }
    EXPECT_TRUE(r.FramesUntil([&r] { return r.ComputersTurn(); }, 600));
    Skurl* creature = r.round.Current();
    EXPECT_NE(creature, nullptr);
    if (creature == nullptr || !r.ai || !r.map)
        return words;
    AIProcessor& processor = r.ai->GetProcessor();
    AISimulationManager* worlds = processor.GetSimulation();
    EXPECT_NE(worlds, nullptr);
    if (worlds == nullptr)
        return words;
    const uint32_t tree = TreeButMap(r);
    const std::vector<uint8_t> lists = MatchLists();
    const uint32_t entities = PhysicsMan::Get()->GetEntityCount();
    Traces traces;
    ErrorLogCapture log(g_GameUnitContext, "Skurls");

    AIRealRoundKit::SearchMovesFrom(processor, *worlds, creature);
    const auto noteTree = [&](uint32_t by) {
        if (words[kWord_TreeChangedBy] == kByNothing && TreeButMap(r) != tree)
            words[kWord_TreeChangedBy] = by;
    };
    noteTree(kBySearch);

    AIShotMan& shots = processor.GetShots();
    EXPECT_EQ(AIShotMan::GetInstance(), &shots) << "the processor's tester is the one published";
    shots.SetShotPhase(0);
    EXPECT_TRUE(shots.BuildTargetList());
    shots.ResetShots();
    worlds->SelectKind(kSimulationKind_Shot);
    const std::vector<uint32_t> held = HeldEquipment(creature->GetTeamIndex());
    words[kWord_Held] = uint32_t(held.size());
    for (uint32_t equip : held)
    {
        TestEquip(words, shots, *worlds, equip);
        noteTree(equip);
    }
    if (shots.GetShotCount() == 0)
    {
        TestEquip(words, shots, *worlds, kEquip_SkipGo);
        noteTree(kEquip_SkipGo);
    }
    words[kWord_Filed] = shots.GetShotCount();
    for (uint32_t i = 0; i < shots.GetShotCount(); ++i)
        AddShot(words, shots.GetShotTable()[i]);
    AddShot(words, shots.GetFriendlyFireShot());
    AddShot(words, shots.GetLowScoreShot());
    const XRandom& random = r.map->GetBlock().random;
    words.insert(words.end(), random.GetState(), random.GetState() + 4);
    words.push_back(random.GetDrawCount());
    shots.PickShot(r.ai->GetWeightSet());
    worlds->ReleaseKind(false);
    words.push_back(uint32_t(shots.GetChosenShotIndex()));
    if (const AIShot* chosen = shots.GetChosenShot())
        AddShot(words, *chosen);
    for (int i = 0; i < 4; ++i)
        words.push_back(r.map->RandomInt());

    const std::string logged = traces.Text() + log.Logged() + log.Errors();
    for (const char* fault : kFaults)
        for (size_t p = logged.find(fault); p != std::string::npos; p = logged.find(fault, p + 1))
        {
            ++words[kWord_Faults];
            ADD_FAILURE() << logged.substr(logged.rfind('\n', p) + 1, 200);
        }
    for (size_t p = logged.find(kHang); p != std::string::npos; p = logged.find(kHang, p + 1))
        ++words[kWord_Hangs];
    words[kWord_Tree] = TreeButMap(r) == tree ? 1u : 0u;
    words[kWord_Lists] = MatchLists() == lists ? 1u : 0u;
    words[kWord_Entities] = PhysicsMan::Get()->GetEntityCount() == entities ? 1u : 0u;
    return words;
}

PoolRun::Trace RoundWords()
{
    Round r;
    StockFromScheme();
    return SearchWords(r);
}

// Each equipment tried and its tests started, and what the table holds: for a failure's message.
std::string Describe(const PoolRun::Trace& words)
{
    std::string text;
    const size_t tried = words.size() > kWords ? words[kWord_Held] + (words[kWord_Filed] == 0 ? 1u : 0u) : 0u;
    for (size_t i = 0; i < tried && kWords + kPerEquip * i + 2 < words.size(); ++i)
        text += std::string(GetEquipName(words[kWords + kPerEquip * i])) + " " +
                std::to_string(words[kWords + kPerEquip * i + 1]) + " tests in " +
                std::to_string(words[kWords + kPerEquip * i + 2]) + " frames, ";
    const size_t table = kWords + kPerEquip * tried;
    for (size_t i = 0; words.size() > kWords && i < words[kWord_Filed] && table + 8 * i + 2 < words.size(); ++i)
    {
        float score = 0.0f;
        std::memcpy(&score, &words[table + 8 * i + 2], sizeof score);
        text += std::string(i == 0 ? "\nfiled: " : ", ") + GetEquipName(words[table + 8 * i]) + " at " +
                std::to_string(int32_t(words[table + 8 * i + 1])) + " " + std::to_string(score);
    }
    return text;
}

// What first changed the match's tree, for a failure's message.
const char* TreeChangedBy(const PoolRun::Trace& words)
{
    const uint32_t by = words.size() > kWords ? words[kWord_TreeChangedBy] : kByNothing;
    return by == kBySearch ? "the movement search" : by == kByNothing ? "the pick" : GetEquipName(by);
}

// A search that went through: no tuning value missing and no trial at its cap, the match's
// tree (but the map), physics lists and table as they were, the team holding more than one equipment, something
// filed, and the driver ending for every equipment.
void ExpectASoundSearch(const PoolRun::Trace& words, const char* run)
{
    ASSERT_GT(words.size(), size_t(kWords)) << run;
    EXPECT_EQ(words[kWord_Faults], 0u) << run;
    EXPECT_EQ(words[kWord_Tree], 1u) << run << ": the tree but the map, first changed by " << TreeChangedBy(words);
    EXPECT_EQ(words[kWord_Lists], 1u) << run << ": the physics lists";
    EXPECT_EQ(words[kWord_Entities], 1u) << run << ": the physics table's size";
    EXPECT_GT(words[kWord_Held], 1u) << run << ": the team holds more than one equipment";
    EXPECT_GT(words[kWord_Filed], 0u) << run << ": shots filed\n" << Describe(words);
    for (size_t i = 0; i < words[kWord_Held] && kWords + kPerEquip * i + 1 < words.size(); ++i)
        EXPECT_LE(words[kWords + kPerEquip * i + 1], uint32_t(kPassLimit))
            << run << ": the driver ended for " << GetEquipName(words[kWords + kPerEquip * i]);
}
} // namespace

// Inline (the process's pool has no workers): the search of a second round of the process
// fills the same table and picks the same shot, with the generator left alike; and a save taken
// before the turn, loaded into a round built afresh, runs on into the same search.
TEST(AIRealRoundShotSearch, EveryHeldEquipmentFillsOneTableTwiceAndAfterALoadBeforeTheTurn)
{
    ASSERT_EQ(XTThreadPool::GetInstance()->GetThreadCount(), 0u) << "inline runs";
    GameSnapshot saved;
    PoolRun::Trace unbroken;
    {
        Round r;
        StockFromScheme();
        unbroken = SearchWords(r, 0, &saved);
    }
    ExpectASoundSearch(unbroken, "unbroken");
    const PoolRun::Trace again = RoundWords();
    ExpectASoundSearch(again, "again");
    EXPECT_EQ(again, unbroken);
    ASSERT_TRUE(saved.HoldsState());
    Round fresh;
    ASSERT_EQ(saved.Restore(), S_OK);
    const PoolRun::Trace loaded = SearchWords(fresh, kBeforeTurn);
    ExpectASoundSearch(loaded, "loaded");
    EXPECT_EQ(loaded, unbroken);
}

// Run by the test below in a process of its own, the general pool started with its workers;
// the shot worlds' trials threaded ("AIThreadedSimEnabled.Shot" on in the round's settings).
TEST(AIRealRoundShotSearch, DISABLED_PoolRunSearch)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_SEARCH_POOL", "HUX_AI_SEARCH_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, RoundWords());
}

TEST(AIRealRoundShotSearch, OnEightWorkersEveryHeldEquipmentFillsTheInlineTable)
{
    ASSERT_EQ(XTThreadPool::GetInstance()->GetThreadCount(), 0u) << "inline runs";
    const PoolRun::Trace here = RoundWords();
    ExpectASoundSearch(here, "inline");
    const PoolRun::Trace pooled = PoolRun::InChild("AIRealRoundShotSearch.DISABLED_PoolRunSearch",
                                                   "HUX_AI_SEARCH_POOL", "HUX_AI_SEARCH_TRACE", 8);
    ExpectASoundSearch(pooled, "pooled");
    EXPECT_EQ(pooled, here) << "inline: " << Describe(here) << "\npooled: " << Describe(pooled);
}

// Every held equipment's candidates respond in their worlds: no gadget is left waiting.
TEST(AIRealRoundShotSearch, NoSimulatedGadgetHangsInTheSearch)
{
    const PoolRun::Trace words = RoundWords();
    ASSERT_GT(words.size(), size_t(kWords));
    EXPECT_EQ(words[kWord_Hangs], 0u) << Describe(words);
}
