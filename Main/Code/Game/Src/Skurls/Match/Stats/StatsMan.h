// StatsMan: each team's statistics of a round and the awards made of them. The current turn's
// counters gather game events (damage, kills, crates, crafts, gadget use, time in vehicles and
// in flight, replay requests); the turn's end adds them into the totals of the team whose turn it
// was. On request the seventeen awards are decided over the totals, weighted by the biases of the
// awards file and ranked, so each team can show its best one. The round logic makes it by class
// id; while it exists it is published, and event sources that find none count nothing.
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_StatsMan;

class StatsMan : public BaseManager, public PublishedInstance<StatsMan>
{
public:
    static constexpr uint32_t kCounterCount = 21;
    static constexpr uint32_t kAwardCount = 17;
    static constexpr uint32_t kStopwatchCount = 6;
    // The picture a team without an award shows.
    static constexpr uint32_t kPicture_NoAward = 141;

    struct Stopwatch
    {
        uint8_t running;
        uint8_t reserved[3];
        float start;
    };
    // The snapshot part (468 bytes).
    struct Block
    {
        uint32_t turn[kCounterCount];
        uint32_t totals[4][kCounterCount];
        Stopwatch stopwatches[kStopwatchCount];
    };
    struct Award
    {
        uint32_t award;
        int32_t team;
        uint32_t value;
        uint32_t weighted;
    };

    // ---- counters of the current turn ----
    void AddDamage(uint32_t n) { Add(0, n); }
    void AddFriendlyDamage(uint32_t n) { Add(1, n); }
    void AddKill(uint32_t n) { Add(2, n); }
    void AddTurnTimeUsed(uint32_t n) { Add(3, n); }
    void AddSkips(uint32_t n) { Add(4, n); }
    void AddCrateCollected(uint32_t n) { Add(5, n); }
    void AddGirders(uint32_t n) { Add(7, n); }
    void AddRopes(uint32_t n) { Add(10, n); }
    void AddCraftCompleted(uint32_t n) { Add(11, n); }
    void AddReplayRequest(uint32_t n) { Add(15, n); }
    void AddFriendlyKill(uint32_t n) { Add(16, n); }
    void AddAnimalDamage(uint32_t n) { Add(17, n); }
    void AddHealthCrate(uint32_t n) { Add(19, n); }
    void AddShots(uint32_t n) { Add(20, n); }
    // Rope releases made in a computer player's simulations; kept beside the snapshot part.
    void AddSimulatedRopeRelease(uint32_t n) { m_simulatedRopeReleases += n; }
    uint32_t GetSimulatedRopeReleases() const { return m_simulatedRopeReleases; }

    // ---- stopwatches (a start while running keeps the first start) ----
    void StartJetPackTimer() { Start(0); }
    void StopJetPackTimer() { Stop(0); }
    void StartAirVehicleTimer() { Start(1); }
    void StopAirVehicleTimer() { Stop(1); }
    void StartVehicleTimer() { Start(3); }
    void StopVehicleTimer() { Stop(3); }
    void StartDigTimer() { Start(4); }
    void StopDigTimer() { Stop(4); }
    void StartFlightTimer() { Start(5); }
    void StopFlightTimer() { Stop(5); }
    // The gadget-use timer (a burn of the blow torch).
    void StartUseTimer() { Start(2); }
    void StopUseTimer() { Stop(2); }
    // The flight of a shot: a start while one is timed keeps the first; the end keeps the
    // longest shot of the match. Not in the snapshot: only the awards screen reads it.
    void StartShotTimer();
    void EndShotTimer();
    float GetLongestShotTime() const { return m_longestShot; }
    bool IsTimingShot() const { return m_shotStart >= 0.0f; }

    // ---- turn hooks ----
    void ResetTurn();
    // Stops the running stopwatches, then adds the turn into the current team's totals (the
    // longest flight copied, not added); nothing for a team above 3.
    void EndTurn();

    // ---- awards ----
    void ComputeAwards();
    void RankAwards();
    // The team's best ranked award, -1 for none; computes the awards first.
    int32_t GetTeamAward(uint32_t team);
    static uint32_t GetAwardPicture(int32_t award);
    static const char* GetAwardTextKey(int32_t award);
    // The award's key in the awards file; "Unknown Award" above 16.
    static const char* GetAwardName(int32_t award);
    // Reads the awards file's biases over the table; the number of awards given one (0 when
    // the file cannot be read: the biases stay as they are).
    static uint32_t LoadAwardBiases();
    static float GetAwardBias(uint32_t award);
    static void SetAwardBias(uint32_t award, float bias);

    const Block& GetBlock() const { return m_block; }
    Block& GetBlockForTest() { return m_block; }
    const Award* GetRanked(uint32_t* count) const;
    const Award& GetSlot(uint32_t award) const { return m_slots[award]; }

    void Initialise() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit StatsMan(HuxClass* record = GetStaticClass());
    ~StatsMan() override = default;

private:
    void Add(uint32_t counter, uint32_t n) { m_block.turn[counter] += n; }
    void Start(uint32_t watch);
    void Stop(uint32_t watch);

    Block m_block;
    Award m_ranked[kAwardCount];
    uint32_t m_rankedCount = 0;
    Award m_slots[kAwardCount];
    uint32_t m_simulatedRopeReleases = 0;
    float m_shotStart = -1.0f;
    float m_longestShot = 0.0f;
};

static_assert(sizeof(StatsMan::Stopwatch) == 8, "a stopwatch is 8 bytes");
static_assert(sizeof(StatsMan::Block) == 468, "the statistics' part is 468 bytes");
