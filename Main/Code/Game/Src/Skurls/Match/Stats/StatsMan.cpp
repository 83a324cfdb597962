/*
 * Turns per-turn counters into ranked team awards in three stages. Counters and stopwatch seconds
 * gather in the snapshot block's turn array, EndTurn folds them into the totals of the team
 * BaseTurnStats reports, and ComputeAwards picks the best team for each award before RankAwards
 * applies the biases. EndTurn leaves the turn array filled, so ResetTurn has to run before the
 * next turn's events or they are counted again. Slots and ranking are derived data outside the
 * block, rebuilt after a snapshot load. The biases are file-wide and shared by whatever instance
 * exists.
 */
#include "Skurls/Match/Stats/StatsMan.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_StatsMan = {0x8E2D5C47, 0x1B3A, 0x4F69, {0xA2, 0x7E, 0x5D, 0x90, 0x4C, 0x13, 0xB8, 0x6F}};

namespace
{
constexpr const char* kAwardsPath = "bootScripts:/Scripts/Awards.txt";
// Weighted hands this value back untouched; multiplied by a bias of 1 it would round up as a float
// and come out as 0xFFFFFF00.
constexpr uint32_t kUnweighted = 0xFFFFFFFEu;

struct AwardInfo
{
    const char* key;
    const char* textKey;
    uint32_t picture;
};
// The position is the award number, shared with g_biases, m_slots and the cases of AwardValue, so
// a reordering must change all of them together.
constexpr AwardInfo kAwards[StatsMan::kAwardCount] = {
    {"kTeamOfTheMatch", "Stat.Award.SkurlOfMatch", 452}, {"kTeamBoring", "Stat.Award.Boring", 257},
    {"kTeamAccurate", "Stat.Award.Accurate", 174},       {"kTeamCoward", "Stat.Award.Coward", 258},
    {"kTeamLiability", "Stat.Award.Liability", 263},     {"kTeamDarkside", "Stat.Award.Darksider", 260},
    {"kTeamGreedy", "Stat.Award.Greedy", 261},           {"kTeamVehicleHogger", "Stat.Award.VehicleHogger", 451},
    {"kTeamHideAndSeek", "Stat.Award.Hider", 262},       {"kTeamProRoper", "Stat.Award.ProRoper", 274},
    {"kTeamCrafter", "Stat.Award.Crafter", 259},         {"kTeamQuick", "Stat.Award.Quick", 449},
    {"kTeamAirborne", "Stat.Award.Airborne", 229},       {"kTeamShowman", "Stat.Award.Showman", 450},
    {"kTeamPartyAnimal", "Stat.Award.PartyAnimal", 266}, {"kTeamLongestShot", "Stat.Award.LongestShot", 264},
    {"kTeamMedic", "Stat.Award.Medic", 265},
};

// Outlives the statistics: each round's Initialise reads the file over it.
float g_biases[StatsMan::kAwardCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Stopwatch to counter: jet pack, helicopter, (nothing), vehicle, dig, flight.
constexpr uint32_t kWatchCounters[StatsMan::kStopwatchCount] = {13, 14, 9, 8, 6, 18};

float Now()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// Whole seconds, the float difference truncated; a clock gone back or past the range holds.
uint32_t Seconds(float elapsed)
{
    // Written as a negated test so that a NaN also gives 0.
    if (!(elapsed > 0.0f))
        return 0;
    // 4294967040 is 0xFFFFFF00, the largest float below 2^32; converting a float outside the
    // unsigned range is undefined, hence the hold.
    return elapsed < 4294967040.0f ? uint32_t(elapsed) : 0xFFFFFF00u;
}

// An award's value from a team's totals; false when the team does not qualify. A difference
// that would fall below 0 gives no value rather than wrap to one of the largest.
bool AwardValue(uint32_t award, const uint32_t* c, uint32_t team, uint32_t* value)
{
    // The indices into c are the counter numbers the header's Add calls and kWatchCounters use. A
    // result of 0 still returns true but wins nothing, since ComputeAwards wants more than the
    // slot's 0.
    switch (award)
    {
    // Only a living team qualifies. With damage 120, friendly damage 20, kills 3 and friendly
    // kills 1 the value is 100 x 2 = 200.
    case 0:
    {
        TeamLogic* teams = TeamLogic::Get();
        if (teams == nullptr || !teams->IsTeamAlive(team) || c[1] > c[0] || c[16] > c[2])
            return false;
        *value = (c[0] - c[1]) * (c[2] - c[16]);
        return true;
    }
    case 1:
        // The product is taken in 64 bits so the comparison cannot wrap; once it passes, the
        // 32-bit product below fits too. With c[3] = 90, c[0] = 20 and c[4] = 3 the value is 30;
        // with c[0] = 40 the product 120 exceeds 90 and there is none.
        if (uint64_t(c[0]) * c[4] > c[3])
            return false;
        *value = c[3] - c[0] * c[4];
        return true;
    case 2:
    case 3:
        // The test on c[20] guards the whole-number division below, where 100 over 3 gives 33.
        if (c[0] == 0 || c[20] == 0)
            return false;
        *value = c[0] / c[20];
        return true;
    case 4: *value = c[16]; return true;
    case 5: *value = c[6] * c[7]; return true;
    case 6: *value = c[5]; return true;
    case 7: *value = c[8]; return true;
    case 8: *value = c[9]; return true;
    case 9: *value = c[10]; return true;
    case 10: *value = c[11] * c[12]; return true;
    case 11: *value = c[3]; return true;
    case 12: *value = c[13] + c[14]; return true;
    case 13: *value = c[15]; return true;
    case 14: *value = c[17]; return true;
    case 15: *value = c[18]; return true;
    case 16: *value = c[19]; return true;
    default: return false;
    }
}

// value x bias, truncated; a product outside the unsigned range is held at its ends.
uint32_t Weighted(uint32_t value, float bias)
{
    if (value == kUnweighted)
        return value;
    const float product = float(value) * bias;
    // Zero, negative and NaN products all end here. Otherwise the fraction is dropped: 7 at a bias
    // of 0.5 gives 3.
    if (!(product > 0.0f))
        return 0;
    return product < 4294967040.0f ? uint32_t(product) : 0xFFFFFF00u;
}
} // namespace

HUX_GAME_CLASS_RECORD(StatsMan, XEntityClass, BaseManager)

IXUnknown* StatsMan::Create()
{
    return static_cast<IXSerializable*>(new StatsMan);
}

StatsMan::StatsMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_block, 0, sizeof(m_block));
    std::memset(m_ranked, 0, sizeof(m_ranked));
    for (Award& slot : m_slots)
        slot = {0xFFFFFFFFu, -1, 0, 0};
}

HUX_SNAPSHOT_BLOCK_DEFINE(StatsMan, BaseManager, &m_block)

void StatsMan::Initialise()
{
    BaseManager::Initialise();
    // Team -1 marks an award nobody holds, which RankAwards skips; value 0 lets any value from 1
    // up claim it.
    for (Award& slot : m_slots)
        slot = {0xFFFFFFFFu, -1, 0, 0};
    // The stopwatches' gaps too, so every peer checksums zeros.
    std::memset(&m_block, 0, sizeof(m_block));
    LoadAwardBiases();
}

uint32_t StatsMan::LoadAwardBiases()
{
    HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load(kAwardsPath);
    uint32_t read = 0;
    for (uint32_t award = 0; root && award < kAwardCount; ++award)
    {
        float bias = 0.0f;
        // An award without an entry or a readable number keeps the bias it already had, which may
        // come from an earlier load or SetAwardBias.
        if (const HuxScript::Datum* child = root->Find(kAwards[award].key))
            if (SUCCEEDED(HuxScript::ToNumber(child, "bias", &bias)))
                g_biases[award] = bias, ++read;
    }
    return read;
}

void StatsMan::PostSnapshotLoad()
{
    // The slots and the ranking are not in the block, so they are worked out again from the loaded
    // totals.
    BaseManager::PostSnapshotLoad();
    ComputeAwards();
}

void StatsMan::Start(uint32_t watch)
{
    Stopwatch& stopwatch = m_block.stopwatches[watch];
    if (stopwatch.running != 0)
        return;
    stopwatch.running = 1;
    stopwatch.start = Now();
}

void StatsMan::Stop(uint32_t watch)
{
    Stopwatch& stopwatch = m_block.stopwatches[watch];
    if (stopwatch.running == 0)
        return;
    stopwatch.running = 0;
    // Each run is truncated on its own: two runs of 1.9 seconds add 1 + 1 = 2, not 3.
    const uint32_t seconds = Seconds(Now() - stopwatch.start);
    uint32_t& counter = m_block.turn[kWatchCounters[watch]];
    // Watch 5 keeps the turn's longest single run; the others sum their runs. Runs of 4 and 6
    // seconds leave 6 here, but 10 in a summing counter.
    if (watch == 5)
        counter = seconds > counter ? seconds : counter;
    else
        counter += seconds;
}

void StatsMan::StartShotTimer()
{
    // A negative start means no shot is being timed, so a start at game time 0 still counts as
    // running.
    if (m_shotStart < 0.0f)
        m_shotStart = Now();
}

void StatsMan::EndShotTimer()
{
    if (m_shotStart < 0.0f)
        return;
    const float seconds = Now() - m_shotStart;
    m_longestShot = seconds > m_longestShot ? seconds : m_longestShot;
    m_shotStart = -1.0f;
}

void StatsMan::ResetTurn()
{
    std::memset(m_block.turn, 0, sizeof(m_block.turn));
}

void StatsMan::EndTurn()
{
    // Stopping writes the elapsed seconds into the turn's counters, so it must come before they
    // are added to the totals.
    for (uint32_t watch : {0u, 1u, 3u, 2u, 4u})
        Stop(watch);
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // Also covers the -1 given without a turn record; totals has rows for teams 0 to 3 only.
    if (team < 0 || team > 3)
        return;
    uint32_t* totals = m_block.totals[team];
    for (uint32_t i = 0; i < kCounterCount; ++i)
        totals[i] = i == 18 ? m_block.turn[i] : totals[i] + m_block.turn[i];
}

void StatsMan::ComputeAwards()
{
    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; TeamLogic::Get() != nullptr && t < teams && t < 4; ++t)
        for (uint32_t award = 0; award < kAwardCount; ++award)
        {
            uint32_t value = 0;
            // The unweighted value decides who holds an award. The comparison is strict and the
            // slots are not cleared here, so a tie keeps the present holder, within one pass the
            // lower team number.
            if (AwardValue(award, m_block.totals[t], t, &value) && value > m_slots[award].value)
                m_slots[award] = {award, int32_t(t), value, 0};
        }
    RankAwards();
}

void StatsMan::RankAwards()
{
    m_rankedCount = 0;
    for (uint32_t award = 0; award < kAwardCount; ++award)
    {
        Award& slot = m_slots[award];
        // Biases only order the awards against each other: 40 at 0.5 weighs 20 and ranks below 30
        // at 1. A changed bias takes effect at the next ranking.
        slot.weighted = Weighted(slot.value, g_biases[award]);
        if (slot.team != -1)
            m_ranked[m_rankedCount++] = slot;
    }
    // Sorts by weight, highest first. Both loops must cover the full range: the first pass brings
    // the smallest to the front, and each later pass inserts entry j into the descending part
    // before it. Weights 1, 3, 2 become 3, 1, 2 and then 3, 2, 1.
    for (uint32_t j = 0; j < m_rankedCount; ++j)
        for (uint32_t k = 0; k < m_rankedCount; ++k)
            if (m_ranked[k].weighted < m_ranked[j].weighted)
            {
                const Award held = m_ranked[j];
                m_ranked[j] = m_ranked[k];
                m_ranked[k] = held;
            }
}

int32_t StatsMan::GetTeamAward(uint32_t team)
{
    ComputeAwards();
    int32_t best = -1;
    uint32_t bestWeight = 0;
    // Starting from weight 0 with a strict comparison, an award weighted down to 0 is never
    // returned, even when the team holds it.
    for (uint32_t i = 0; i < m_rankedCount; ++i)
        if (m_ranked[i].team == int32_t(team) && m_ranked[i].weighted > bestWeight)
        {
            best = int32_t(m_ranked[i].award);
            bestWeight = m_ranked[i].weighted;
        }
    return best;
}

const StatsMan::Award* StatsMan::GetRanked(uint32_t* count) const
{
    if (count != nullptr)
        *count = m_rankedCount;
    return m_ranked;
}

uint32_t StatsMan::GetAwardPicture(int32_t award)
{
    // The sign is tested before the cast, so the -1 from GetTeamAward gives the no-award picture.
    return award >= 0 && uint32_t(award) < kAwardCount ? kAwards[award].picture : kPicture_NoAward;
}

const char* StatsMan::GetAwardTextKey(int32_t award)
{
    return award >= 0 && uint32_t(award) < kAwardCount ? kAwards[award].textKey : "";
}

const char* StatsMan::GetAwardName(int32_t award)
{
    return award >= 0 && uint32_t(award) < kAwardCount ? kAwards[award].key : "Unknown Award";
}

float StatsMan::GetAwardBias(uint32_t award)
{
    return award < kAwardCount ? g_biases[award] : 0.0f;
}

void StatsMan::SetAwardBias(uint32_t award, float bias)
{
    if (award < kAwardCount)
        g_biases[award] = bias;
}
