/*
 * Gives the computer players one think slice per unpaused update and answers questions about
 * teams. Each slice is bracketed by resets of one counter, which ConsumeThinkStep advances. Levels
 * are looked up from the match settings on demand and kept until ResetCpuLevels, while enemy tests
 * and health sums are worked out afresh on each call. Tracing is static, so one sink and one
 * verbose flag serve the whole process.
 */
#include "Skurls/AI/AIMan.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/TaskTree/FrameCost.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XServiceClass.h"

const CLSID CLSID_AIMan = {0x974F8221, 0x12FA, 0x4ACA, {0x81, 0x3C, 0x05, 0x64, 0xC7, 0xC1, 0xCB, 0xD2}};

HUX_GAME_CLASS_RECORD(AIMan, XServiceClass, Service)

namespace
{
std::atomic<bool> s_verbose{false};
std::atomic<AITraceSink*> s_pTraceSink{nullptr};

struct CpuLevelName
{
    const char* name;
    uint32_t level;
};
constexpr CpuLevelName kCpuLevels[] = {
    {"Ringskurl", 0}, {"Flatskurl", 1}, {"Earthskurl", 2}, {"Tapeskurl", 3}, {"Graboid", 4},
};
// Any other name plays at the middle level.
constexpr uint32_t kDefaultCpuLevel = 2;

bool IsTeam(int32_t team)
{
    return team >= 0 && team < int32_t(AIMan::kTeams);
}

void WriteTrace(bool detail, const char* format, va_list arguments)
{
    // One load serves both the test and the call, so clearing the sink meanwhile cannot cause a
    // null call; the sink object must still outlive a write in progress.
    AITraceSink* sink = s_pTraceSink.load(std::memory_order_acquire);
    if (sink == nullptr)
        return;
    char text[1024];
    std::vsnprintf(text, sizeof(text), format, arguments);
    sink->Write(detail, text);
}
} // namespace

AIMan::AIMan() : AIMan(GetStaticClass()) {}

// The processor is built before the lock, the counter and the levels, so its constructor may keep
// this pointer but must not use those members through it.
AIMan::AIMan(HuxClass* record)
    : PublishedService(record != nullptr ? record : GetStaticClass()), m_processor(this)
{
    m_lock.Initialise();
    bool verbose = false;
    GameVars::ToBool("?AIDebugVerbose", &verbose);
    s_verbose.store(verbose, std::memory_order_release);
}

AIMan::~AIMan() = default;

float AIMan::UpdateScheduled(float time)
{
    (void)time;
    if (Game::IsPaused())
        return kLogicStep;
    m_thinkSteps = 0;
    {
        const FrameCost::Scope searches(FrameCost::kPart_Searches);
        m_processor.Think();
    }
    m_thinkSteps = 0;
    return kLogicStep;
}

void AIMan::ResetCpuLevels()
{
    for (uint32_t& level : m_levels)
        level = kLevelUnresolved;
}

void AIMan::FinishSimulations()
{
    if (AISimulationManager* simulation = m_processor.GetSimulation())
        simulation->Finish();
}

uint32_t AIMan::GetCpuLevel()
{
    return GetTeamCpuLevel(BaseTurnStats::GetCurrentTeam());
}

uint32_t AIMan::GetTeamCpuLevel(int32_t team)
{
    if (!IsTeam(team))
        return kLevelUnresolved;
    uint32_t& slot = m_levels[team];
    if (slot != kLevelUnresolved)
        return slot;
    const XString name = MatchSpec::GetTeamAICharacter(uint32_t(team));
    // A missing name is not stored, so a later call looks again; once a level is stored, a changed
    // name goes unnoticed until ResetCpuLevels.
    if (name.IsEmpty())
        return kLevelUnresolved;
    slot = kDefaultCpuLevel;
    // The match is case-sensitive: "Graboid" gives 4, while "graboid" keeps the default 2.
    for (const CpuLevelName& row : kCpuLevels)
        if (std::strcmp(static_cast<const char*>(name), row.name) == 0)
            slot = row.level;
    return slot;
}

bool AIMan::ConsumeThinkStep()
{
    // The count before the increment decides: 0 answers false and leaves 1, so the next call
    // answers true.
    return m_thinkSteps++ != 0;
}

float AIMan::GetEnemyHealth(int32_t team)
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (!IsTeam(team) || round == nullptr)
        return 0.0f;
    float health = 0.0f;
    const uint32_t teams = MatchSpec::GetNumTeams() < kTeams ? MatchSpec::GetNumTeams() : kTeams;
    // If team 0's enemies are teams 2 and 3 with health 100 and 50, the answer is 150; its own and
    // allied teams add nothing.
    for (uint32_t other = 0; other < teams; ++other)
        if (AreTeamsEnemies(team, int32_t(other)))
            health += float(round->GetTeamHealth(other));
    return health;
}

bool AIMan::AreTeamsEnemies(int32_t teamA, int32_t teamB)
{
    if (!IsTeam(teamA) || !IsTeam(teamB) || teamA == teamB)
        return false;
    // This comes before the alliance test because it overrides it: computer teams of different
    // alliances are spared here, but a human team is still compared by alliance.
    if (MatchSpec::GetAIGangUpMode() && MatchSpec::IsTeamComputer(uint32_t(teamA)) &&
        MatchSpec::IsTeamComputer(uint32_t(teamB)))
        return false;
    return MatchSpec::GetTeamAlliance(uint32_t(teamA)) != MatchSpec::GetTeamAlliance(uint32_t(teamB));
}

bool AIMan::AreEnemies(BaseEntity* a, BaseEntity* b)
{
    // A null pointer or another kind of entity fails the cast and counts as no enemy.
    auto* first = dynamic_cast<DestructibleEntity*>(a);
    auto* second = dynamic_cast<DestructibleEntity*>(b);
    if (first == nullptr || second == nullptr)
        return false;
    return AreTeamsEnemies(first->GetTeamIndex(), second->GetTeamIndex());
}

bool AIMan::IsVerbose()
{
    return s_verbose.load(std::memory_order_acquire);
}

void AIMan::Trace(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteTrace(false, format, arguments);
    va_end(arguments);
}

void AIMan::TraceDetail(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    WriteTrace(true, format, arguments);
    va_end(arguments);
}

void AIMan::SetTraceSink(AITraceSink* sink)
{
    s_pTraceSink.store(sink, std::memory_order_release);
}
