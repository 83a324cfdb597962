// BaseMatchStats: the counters of a match (rounds won by each alliance, the winner, the match
// time and its end and rewind marks). The match logic makes them by class id as the match
// starts and they live as long as it; while they exist they are published. They have no work
// of their own; their one 28-byte block is part of every whole-game snapshot.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_BaseMatchStats;

class BaseMatchStats : public BaseEntity, public PublishedInstance<BaseMatchStats>
{
public:
    static constexpr uint32_t kAlliances = 4;

    // The block as it lies in snapshots.
    struct Block
    {
        int32_t roundsWon[kAlliances]; // 0
        int32_t winner;                // -1
        float matchTime;               // seconds, 0
        uint8_t matchOver;             // 0
        uint8_t rewindFailed;          // 0
        uint8_t rewindRequested;       // 0
        uint8_t reserved;              // 0
    };

    // 0 for an alliance outside 0 to 3.
    int32_t GetRoundsWon(uint32_t alliance) const { return alliance < kAlliances ? m_block.roundsWon[alliance] : 0; }
    void SetWinner(int32_t alliance) { m_block.winner = alliance; }
    int32_t GetWinner() const { return m_block.winner; }
    void SetMatchTime(float seconds) { m_block.matchTime = seconds; }
    float GetMatchTime() const { return m_block.matchTime; }
    bool IsMatchOver() const { return m_block.matchOver != 0; }
    void SetRewindFailed(bool failed) { m_block.rewindFailed = failed ? 1 : 0; }
    bool HasRewindFailed() const { return m_block.rewindFailed != 0; }
    bool IsRewindRequested() const { return m_block.rewindRequested != 0; }
    const Block& GetBlock() const { return m_block; }

    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseMatchStats(HuxClass* record = GetStaticClass());
    ~BaseMatchStats() override = default;

private:
    Block m_block;
};
static_assert(sizeof(BaseMatchStats::Block) == 28, "the match statistics' block is 28 bytes");
