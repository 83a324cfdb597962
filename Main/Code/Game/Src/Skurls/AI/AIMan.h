// AIMan: the computer-player service. The round logic makes it by class id when a team is
// computer-controlled, adds it to the engine's task manager under the root and removes it at the
// round's end; while it exists it is published. It embeds the turn processor and gives it one
// think slice per logic frame, resolves each team's computer-player level, answers which teams
// are enemies, and relays the turn logic's marks and turn start and end to the processor.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIProcessor.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XT/XTCriticalSection.h"

extern const CLSID CLSID_AIMan;

class BaseEntity;

// Where the computer player's traces go; nowhere unless a test listens.
class AITraceSink
{
public:
    // detail: the detailed trace rather than the main one.
    virtual void Write(bool detail, const char* text) = 0;

protected:
    ~AITraceSink() = default;
};

class AIMan : public PublishedService<AIMan>
{
public:
    static constexpr uint32_t kTeams = 4;
    static constexpr uint32_t kLevelUnresolved = 5;

    AIMan();

    // Paused: the logic step at once. Otherwise one think slice of the processor between two
    // resets of the think-step counter; the next update one logic step later.
    float UpdateScheduled(float time) override;
    // The timed schedule.
    uint32_t GetUpdateFlags() override { return 1; }
    // Every team's level unresolved again (the round calls it as it makes the service).
    virtual void ResetCpuLevels();
    // The simulations ended at the round's end, after the turn's end.
    virtual void FinishSimulations();

    // The level (0..4) of the team whose turn it is, resolved from its "AICharacter" once; 5
    // for a team that is not computer-controlled or no team at all.
    uint32_t GetCpuLevel();
    // The level of the team, resolved and stored the same way; 5 outside teams 0..3.
    uint32_t GetTeamCpuLevel(int32_t team);
    // False on the frame's first call, true on every later one until the next think slice.
    bool ConsumeThinkStep();
    // The weight set of the weapon tuning in use (always the first).
    uint32_t GetWeightSet() const { return m_weightSet; }
    // The health of every team the team is an enemy of; 0 outside teams 0..3.
    float GetEnemyHealth(int32_t team);
    // Never the same team, nor two computer teams in gang-up mode; otherwise teams of
    // different alliances. False for a team outside 0..3.
    bool AreTeamsEnemies(int32_t teamA, int32_t teamB);
    bool AreEnemies(BaseEntity* a, BaseEntity* b);
    static bool IsVerbose();

    // ---- the turn logic's relays ----
    virtual void StartTurn() { m_processor.StartTurn(); }
    virtual void EndTurn() { m_processor.EndTurn(); }
    // After a snapshot was restored: the plan is dropped.
    virtual void ResetTurn() { m_processor.ResetTurn(); }
    virtual void SetInHotSeat(bool on) { m_processor.SetInHotSeat(on); }
    virtual void SetInTurn(bool on) { m_processor.SetInTurn(on); }
    // The turn logic's per-frame step.
    virtual void FrameUpdate() { m_processor.FrameUpdate(); }
    virtual void ClearSkurlSelectReady() { m_processor.ClearSkurlSelectReady(); }

    AIProcessor& GetProcessor() { return m_processor; }

    // The two trace outputs, printf-style; they write only to a listening sink.
    static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void TraceDetail(const char* format, ...) __attribute__((format(printf, 1, 2)));
    static void SetTraceSink(AITraceSink* sink);

    static HuxClass* GetStaticClass();

protected:
    explicit AIMan(HuxClass* record);
    ~AIMan() override;

private:
    AIProcessor m_processor;
    XTCriticalSection m_lock;
    uint64_t m_thinkSteps = 0;
    uint32_t m_weightSet = 0;
    uint32_t m_levels[kTeams] = {kLevelUnresolved, kLevelUnresolved, kLevelUnresolved, kLevelUnresolved};
};
