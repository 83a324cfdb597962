// BaseTurnStats: the record of the current turn: its number, whose turn it is, the turn clock,
// the wind, the water level and the turn-progress marks that gadgets, payloads, creatures,
// vehicles, the computer player, the HUD and the screens read and write. The turn logic makes
// it by class id as its child when it is initialised; while it exists it is published, and it
// owns the turn's looping wind sound and chooses each turn's wind. Its 96-byte block is part
// of every whole-game snapshot; the reserved bytes at 46, 57, 79 and 91 keep the allocator's
// fill. The few queries the replays and physics make answer for the published record: the
// replays read the turn and the team (0 and -1 without one), physics reads the water from its
// jobs on any thread (the world system's level without one).
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/PublishedInstance.h"

class BaseSound;

extern const CLSID CLSID_BaseTurnStats;

class BaseTurnStats : public BaseEntity, public PublishedInstance<BaseTurnStats>
{
public:
    static constexpr const char* kWindSoundEvent = "Skurls/Weapons/Wind";

    // The block as it lies in snapshots.
    struct Block
    {
        uint32_t turnNumber;
        float turnTime; // seconds left; -1 untimed
        int32_t currentTeam;
        int32_t currentSkurl;
        int32_t currentSkurlIndex;
        int32_t reserved20;
        float wind;
        float waterLevel;
        float targetWaterLevel;
        uint8_t crateDropInProgress;
        uint8_t endOfHotSeatRequested;
        uint8_t inHotSeat;
        uint8_t firing;
        uint8_t weaponChangeAllowed;
        uint8_t usedWeapon;
        uint8_t attackMade;
        uint8_t damageDealt;
        uint8_t damagePending;
        uint8_t retreatRequested;
        uint8_t reserved46[2];
        float retreatTime;
        uint8_t inRetreatTime;
        uint8_t targetChosen;
        uint8_t gadgetBusy;
        uint8_t gadgetBusyLatch;
        uint8_t scriptWait;
        uint8_t reserved57[3];
        uint8_t reserved60[12];
        float idleTime;
        uint8_t replayable;
        uint8_t turnClockRunning;
        uint8_t damageRoundComplete;
        uint8_t reserved79;
        int32_t attackerTeam;
        int32_t attackerSkurl;
        uint8_t turnInProgress;
        uint8_t turnEndSignalled;
        uint8_t placingSkurls;
        uint8_t reserved91;
        uint32_t turnFrameCount;
    };

    // ---- the published record's queries ----
    // The turn number; 0 without a record.
    static uint32_t GetTurnNumber();
    // The team whose turn it is; -1 without a record.
    static int32_t GetCurrentTeam();
    // The water level (world coordinates), negated when flip is set.
    static float GetWaterLevel(bool flip);
    // Stores level (given negated when flip is set) and mirrors it into the world system and the
    // particle service when the world's level differs; without a record only the mirror.
    static void SetWaterLevel(bool flip, float level);

    // ---- the turn ----
    void IncrementTurnNumber();
    void SetTurnTime(float seconds) { m_block.turnTime = seconds; }
    float GetTurnTime() const { return m_block.turnTime; }
    float GetTurnTimeLeft() const { return m_block.turnTime; }
    void SetCurrentTeam(int32_t team) { m_block.currentTeam = team; }
    void SetCurrentSkurl(int32_t id) { m_block.currentSkurl = id; }
    int32_t GetCurrentSkurl() const { return m_block.currentSkurl; }
    void SetCurrentSkurlIndex(int32_t index) { m_block.currentSkurlIndex = index; }
    int32_t GetCurrentSkurlIndex() const { return m_block.currentSkurlIndex; }
    // False for no team (-1); else whether the description makes the team a computer's.
    bool IsCurrentTeamComputer() const;
    void SetAttacker(int32_t team, int32_t skurl);
    int32_t GetAttackerTeam() const { return m_block.attackerTeam; }
    int32_t GetAttackerSkurl() const { return m_block.attackerSkurl; }
    int32_t GetAttackerAlliance() const;
    void SetTurnFrameCount(uint32_t frames) { m_block.turnFrameCount = frames; }
    void IncrementTurnFrameCount() { ++m_block.turnFrameCount; }
    uint32_t GetTurnFrameCount() const { return m_block.turnFrameCount; }

    // ---- the wind and the water ----
    // The turn's wind from the round's mode (0 random side, 1 right, 2 left) and strength in
    // tenths (0 random steps); into the world system, with the wind sound playing at ten times
    // it. Draws from the logical generator as the rules need, the same on every machine.
    void ChooseWind(int32_t mode, int32_t strength);
    // The wind, times the physics manager's wind scale when scaled is set.
    float GetWindStrength(bool scaled) const;
    void SetTargetWaterLevel(float level) { m_block.targetWaterLevel = level; }
    float GetTargetWaterLevel() const { return m_block.targetWaterLevel; }
    // The rise per turn of water-rise setting 0 to 3; 0 for any other.
    float GetWaterRiseAmount(uint32_t setting) const { return setting < 4 ? m_riseAmounts[setting] : 0.0f; }
    // Stops the wind sound (mode 1) when it plays.
    void StopWindSound();
    BaseSound* GetWindSound() const { return m_pWindSound.Get(); }
    uint32_t GetWindSegments() const { return m_windSegments; }
    uint32_t GetFarWindSegments() const { return m_farWindSegments; }

    // ---- the turn marks ----
    // Stores only a change.
    void SetCrateDropInProgress(bool on);
    bool IsCrateDropInProgress() const { return m_block.crateDropInProgress != 0; }
    // A change passes the desync trace point "BaseTurnStats::EndOfHotSeatRequested" first.
    void EndOfHotSeatRequested(bool requested);
    bool IsEndOfHotSeatRequested() const { return m_block.endOfHotSeatRequested != 0; }
    void SetInHotSeat(bool on) { m_block.inHotSeat = on ? 1 : 0; }
    bool IsInHotSeat() const { return m_block.inHotSeat != 0; }
    void SetFiring(bool on) { m_block.firing = on ? 1 : 0; }
    bool IsFiring() const { return m_block.firing != 0; }
    void SetWeaponChangeAllowed(bool on) { m_block.weaponChangeAllowed = on ? 1 : 0; }
    bool IsWeaponChangeAllowed() const { return m_block.weaponChangeAllowed != 0; }
    void SetUsedWeapon(bool on) { m_block.usedWeapon = on ? 1 : 0; }
    bool HasUsedWeapon() const { return m_block.usedWeapon != 0; }
    void SetAttackMade(bool on) { m_block.attackMade = on ? 1 : 0; }
    bool IsAttackMade() const { return m_block.attackMade != 0; }
    // Damage counts once an attack has been made: stored only while attack made is set.
    void SetDamageDealt(bool on);
    bool WasDamageDealt() const { return m_block.damageDealt != 0; }
    // True also marks the attack made.
    void SetDamagePending(bool on);
    bool IsDamagePending() const { return m_block.damagePending != 0; }
    void SetRetreatRequested(bool on) { m_block.retreatRequested = on ? 1 : 0; }
    bool IsRetreatRequested() const { return m_block.retreatRequested != 0; }
    void SetRetreatTime(float seconds) { m_block.retreatTime = seconds; }
    float GetRetreatTime() const { return m_block.retreatTime; }
    void SetInRetreatTime(bool on) { m_block.inRetreatTime = on ? 1 : 0; }
    // In retreat time or retreat requested.
    bool IsRetreating() const { return m_block.inRetreatTime != 0 || m_block.retreatRequested != 0; }
    // Retreating and the turn clock at exactly 0.
    bool IsRetreatOver() const { return IsRetreating() && m_block.turnTime == 0.0f; }
    // True also sets the latch, so the mark stays one full frame after the last gadget set it.
    // The turn's target-chosen mark: cleared by a confirmed target and a gadget's deployment, set
    // while a tool that chooses (the creature select) runs; the weapon keys act while firing only
    // with it set.
    void SetTargetChosen(bool on) { m_block.targetChosen = on ? 1 : 0; }
    bool IsTargetChosen() const { return m_block.targetChosen != 0; }
    void SetGadgetBusy(bool on);
    bool IsGadgetBusy() const { return m_block.gadgetBusy != 0; }
    // Once per logic frame: clears only the latch when it is set, else both.
    void ClearGadgetBusy();
    bool IsScriptWaiting() const { return m_block.scriptWait != 0; }
    float GetIdleTime() const { return m_block.idleTime; }
    void SetIdleTime(float seconds) { m_block.idleTime = seconds; }
    bool IsReplayable() const { return m_block.replayable != 0; }
    void SetReplayable(bool on) { m_block.replayable = on ? 1 : 0; }
    void SetTurnClockRunning(bool on) { m_block.turnClockRunning = on ? 1 : 0; }
    bool IsTurnClockRunning() const { return m_block.turnClockRunning != 0; }
    void SetDamageRoundComplete(bool on) { m_block.damageRoundComplete = on ? 1 : 0; }
    bool IsDamageRoundComplete() const { return m_block.damageRoundComplete != 0; }
    void SetTurnInProgress(bool on) { m_block.turnInProgress = on ? 1 : 0; }
    bool IsTurnInProgress() const { return m_block.turnInProgress != 0; }
    void SetTurnEndSignalled(bool on) { m_block.turnEndSignalled = on ? 1 : 0; }
    bool IsTurnEndSignalled() const { return m_block.turnEndSignalled != 0; }
    void SetPlacingSkurls(bool on) { m_block.placingSkurls = on ? 1 : 0; }
    bool IsPlacingSkurls() const { return m_block.placingSkurls != 0; }
    // In progress, in hot seat, in retreat time, retreat requested or a weapon used.
    bool IsTurnActionUnderway() const;

    // ---- one-frame signals to the screens, cleared by the update after they were seen ----
    bool IsNewTurnLatched() const { return m_newTurnLatch != 0; }
    void SetNewTurnLatch() { m_newTurnLatch = 1; }
    // Seen only while latched.
    void MarkNewTurnSeen();
    void LatchGadgetHint();
    bool IsGadgetHintLatched() const { return m_gadgetHintLatch != 0; }
    void MarkGadgetHintSeen() { m_gadgetHintSeen = 1; }
    void SetUiHint(bool on) { m_uiHint = on ? 1 : 0; }
    bool GetUiHint() const { return m_uiHint != 0; }
    // What gadgets call and need nothing of: the value unchanged, and nothing.
    static float PassThrough(float value) { return value; }
    static void Nothing() {}

    const Block& GetBlock() const { return m_block; }

    // Clears the seen latches; the logic step.
    float Update(float gameTime) override;
    // The loaded water level mirrored again when the world's differs.
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Published; the fields, the water (the landscape's bounds' fourth value, or the world's
    // level without a landscape manager), the tuning values, the wind sound.
    explicit BaseTurnStats(HuxClass* record = GetStaticClass());
    ~BaseTurnStats() override;

private:
    void InitialiseBlock();
    void ReadTuning();
    // How many random steps the wind may take with the creature at the given x.
    uint32_t WindSteps(float direction) const;

    Block m_block;
    [[maybe_unused]] uint8_t m_reserved[12] = {};
    HuxPtr<BaseSound> m_pWindSound;
    uint32_t m_windSegments = 0;
    uint32_t m_farWindSegments = 0;
    float m_riseAmounts[4] = {};
    uint8_t m_newTurnLatch = 1;
    uint8_t m_newTurnSeen = 0;
    uint8_t m_uiHint = 0;
    uint8_t m_gadgetHintLatch = 0;
    uint8_t m_gadgetHintSeen = 0;
};
static_assert(sizeof(BaseTurnStats::Block) == 96, "the turn statistics' block is 96 bytes");
static_assert(offsetof(BaseTurnStats::Block, waterLevel) == 28 && offsetof(BaseTurnStats::Block, reserved46) == 46 &&
                  offsetof(BaseTurnStats::Block, retreatTime) == 48 &&
                  offsetof(BaseTurnStats::Block, reserved57) == 57 && offsetof(BaseTurnStats::Block, idleTime) == 72 &&
                  offsetof(BaseTurnStats::Block, reserved79) == 79 &&
                  offsetof(BaseTurnStats::Block, attackerTeam) == 80 &&
                  offsetof(BaseTurnStats::Block, reserved91) == 91 &&
                  offsetof(BaseTurnStats::Block, turnFrameCount) == 92,
              "the turn statistics' fields lie where snapshots expect them");
