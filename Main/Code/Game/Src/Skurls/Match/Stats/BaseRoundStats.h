// BaseRoundStats: the counters of the round under way: its clock, the turns each team took, the
// teams' and creatures' health, when each team and alliance was eliminated, the placings, kills,
// losses, damage and the round's wind. The round logic makes them by class id as a round
// starts; while they exist they are published, and the turn, team and creature logic, the round
// ender, the screens and the game flow read and write them. Their 532-byte block is part of
// every whole-game snapshot; the result-recorded flag and the top team are not. Indices outside
// 0 to 3 (teams, alliances) or 0 to 15 (creature slots) are written nowhere and read as the
// values a new block holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/XString.h"

extern const CLSID CLSID_BaseRoundStats;

// The name the commentary gives a team: in a network game its player's gamer's, or else its
// rival's; otherwise the description's.
XString CommentaryTeamName(uint32_t team);

class BaseRoundStats : public BaseEntity, public PublishedInstance<BaseRoundStats>
{
public:
    static constexpr uint32_t kTeams = 4;
    static constexpr uint32_t kAlliances = 4;
    static constexpr uint32_t kSlots = 16;
    static constexpr float kInitialRoundTime = 300.0f;

    // The block as it lies in snapshots; the reserved bytes at 8 and 474 keep the allocator's
    // fill.
    struct Block
    {
        uint32_t placementSeed;
        float roundTime;
        uint8_t reserved8[4];
        float elapsedTime;
        uint8_t clockCountsUp;
        uint8_t reserved17[3];
        float roundValues[2];
        int32_t turnCount;
        int32_t teamTurns[kTeams];
        int32_t teamPlacing[kTeams];
        int32_t roundWinner;
        int32_t alliancePlacing[kAlliances];
        int32_t teamHealth[kTeams];
        int32_t teamMaxHealth[kTeams];
        int32_t skurlHealth[kTeams][kSlots];
        uint8_t skurlFlag[kTeams][kSlots];
        int32_t teamEliminated[kTeams];
        int32_t allianceEliminated[kAlliances];
        uint16_t marker;
        uint8_t reserved470;
        // Whether the round is over (the game flow reads it), and the round logic's second mark.
        uint8_t roundFlags[2];
        uint8_t noSurvivors;
        uint8_t reserved474[2];
        int32_t kills[kTeams];
        int32_t losses[kTeams];
        int32_t damageDealt[kTeams];
        int32_t windPower;
        int32_t windDirection;
    };

    void SetPlacementSeed(uint32_t seed) { m_block.placementSeed = seed; }
    uint32_t GetPlacementSeed() const { return m_block.placementSeed; }
    void SetRoundTime(float seconds) { m_block.roundTime = seconds; }
    float GetRoundTime() const { return m_block.roundTime; }
    float GetRoundTimeLeft() const { return m_block.roundTime; }
    void AddElapsedTime(float seconds) { m_block.elapsedTime += seconds; }
    float GetElapsedTime() const { return m_block.elapsedTime; }
    void SetClockCountsUp(bool up) { m_block.clockCountsUp = up ? 1 : 0; }
    bool IsClockCountingUp() const { return m_block.clockCountsUp != 0; }
    void SetRoundValue(uint32_t i, float value);
    float GetRoundValue(uint32_t i) const { return i < 2 ? m_block.roundValues[i] : 0.0f; }
    void IncrementTurnCount();
    int32_t GetTurnCount() const { return m_block.turnCount; }
    void IncrementTeamTurnCount(uint32_t team);
    int32_t GetTeamTurnCount(uint32_t team) const { return team < kTeams ? m_block.teamTurns[team] : 0; }
    int32_t GetTeamPlacing(uint32_t team) const { return team < kTeams ? m_block.teamPlacing[team] : -1; }
    int32_t GetAlliancePlacing(uint32_t a) const { return a < kAlliances ? m_block.alliancePlacing[a] : -1; }
    void SetRoundWinner(int32_t alliance) { m_block.roundWinner = alliance; }
    int32_t GetRoundWinner() const { return m_block.roundWinner; }
    // Stores the health; a team at 0 for the first time records the turn it was eliminated in,
    // and its alliance too once no team of it lives.
    void SetTeamHealth(uint32_t team, int32_t health);
    int32_t GetTeamHealth(uint32_t team) const { return team < kTeams ? m_block.teamHealth[team] : 0; }
    void SetTeamMaxHealth(uint32_t team, int32_t health);
    int32_t GetTeamMaxHealth(uint32_t team) const { return team < kTeams ? m_block.teamMaxHealth[team] : 0; }
    void SetSkurlHealth(uint32_t team, uint32_t slot, int32_t health);
    int32_t GetSkurlHealth(uint32_t team, uint32_t slot) const;
    void SetSkurlFlag(uint32_t team, uint32_t slot, bool flag);
    bool GetSkurlFlag(uint32_t team, uint32_t slot) const;
    // The creature's flag is whether it is poisoned.
    void SetSkurlPoisoned(uint32_t team, uint32_t slot, bool poisoned) { SetSkurlFlag(team, slot, poisoned); }
    // -1 while the team (alliance) has not been eliminated.
    int32_t GetTeamEliminationTurn(uint32_t team) const { return team < kTeams ? m_block.teamEliminated[team] : -1; }
    int32_t GetAllianceEliminationTurn(uint32_t a) const;
    void AddKills(uint32_t team, int32_t n);
    int32_t GetKills(uint32_t team) const { return team < kTeams ? m_block.kills[team] : 0; }
    void AddLosses(uint32_t team, int32_t n);
    int32_t GetLosses(uint32_t team) const { return team < kTeams ? m_block.losses[team] : 0; }
    void AddDamageDealt(uint32_t team, int32_t n);
    int32_t GetDamageDealt(uint32_t team) const { return team < kTeams ? m_block.damageDealt[team] : 0; }
    // The description's wind as the round started.
    int32_t GetWindPower() const { return m_block.windPower; }
    int32_t GetWindDirection() const { return m_block.windDirection; }
    bool IsNoSurvivors() const { return m_block.noSurvivors != 0; }
    bool IsRoundOver() const { return m_block.roundFlags[0] != 0; }
    void SetRoundOver(bool over) { m_block.roundFlags[0] = over ? 1 : 0; }
    void SetResultRecorded(bool recorded) { m_resultRecorded = recorded ? 1 : 0; }
    bool IsResultRecorded() const { return m_resultRecorded != 0; }
    void SetTopTeam(int32_t team) { m_topTeam = team; }
    int32_t GetTopTeam() const { return m_topTeam; }
    const Block& GetBlock() const { return m_block; }

    // With a team logic: the teams' and alliances' placings from their elimination turns, the
    // top team, a commentary line for each team lost in the turn just played, and the
    // no-survivors flag when no alliance lives.
    void ComputePlacings();

    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseRoundStats(HuxClass* record = GetStaticClass());
    ~BaseRoundStats() override = default;

private:
    Block m_block;
    uint8_t m_resultRecorded = 0;
    int32_t m_topTeam = -1;
};
static_assert(sizeof(BaseRoundStats::Block) == 532, "the round statistics' block is 532 bytes");
static_assert(offsetof(BaseRoundStats::Block, skurlHealth) == 116 &&
                  offsetof(BaseRoundStats::Block, teamEliminated) == 436 &&
                  offsetof(BaseRoundStats::Block, marker) == 468 &&
                  offsetof(BaseRoundStats::Block, noSurvivors) == 473 && offsetof(BaseRoundStats::Block, kills) == 476 &&
                  offsetof(BaseRoundStats::Block, windPower) == 524 &&
                  offsetof(BaseRoundStats::Block, windDirection) == 528,
              "the round statistics' fields lie where snapshots expect them");
