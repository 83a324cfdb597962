// TurnLogic: the turns of one round. The round logic makes it by class id, hands it the turn
// ender and opens it; from then on it is stepped once per logic frame and runs a machine of
// main states: it waits for the round to open, picks each turn's team and creature, runs
// sudden death and the crate drop, the hot seat, the creature select, the turn clock while
// the player acts and the retreat; then it applies the turn's damage in rounds (a sub-machine
// shared by three states, deaths one at a time), lets reactions play, decides on an instant
// replay, raises the water once sudden death has begun and waits for the online turn
// synchronisation before the next turn, or dies with the round. It moves nothing itself: it
// tells the managers around it when a phase begins or ends and waits for the world to be
// quiet. Its 36-byte block travels in every snapshot before its bases' parts.
#pragma once

#include <cstdint>

#include "Skurls/Match/Flow/BaseTurnLogic.h"

extern const CLSID CLSID_TurnLogic;

class BaseTurnStats;

class TurnLogic : public BaseTurnLogic
{
public:
    enum MainState : uint32_t
    {
        kMainState_Born = 0,
        kMainState_WaitInit,
        kMainState_Init,
        kMainState_WaitOpen,
        kMainState_InitTurn,
        kMainState_SuddenDeath,
        kMainState_CrateDrop,
        kMainState_KnockoutCycle,
        kMainState_HotSeat,
        kMainState_SkurlSelect,
        kMainState_InTurn,
        kMainState_WaitQuiescence,
        kMainState_ApplyingDamage1,
        kMainState_RetreatTime,
        kMainState_EndingTurn,
        kMainState_ApplyingDamage2,
        kMainState_WaitReactions,
        kMainState_Replay1,
        kMainState_Replay2,
        kMainState_RaisingWater,
        kMainState_ApplyingDamage3,
        kMainState_WaitForScript,
        kMainState_Sync,
        kMainState_Dead,
        kMaxMainStates,
    };
    enum SubState : uint32_t
    {
        kSubState_Invalid = 0,
        kSubState_PreApplyDamageDelay,
        kSubState_ApplyingDamage,
        kSubState_Waiting,
        kSubState_PayloadAction,
        kSubState_VehicleDeathSequenceStart,
        kSubState_VehicleDeathSequenceWait,
        kSubState_SkurlDeathSequenceStart,
        kSubState_SkurlDeathSequenceWait,
        kNumSubStates,
    };
    // The flags byte.
    enum : uint8_t
    {
        kFlag_FiveSecondsLeft = 0x01,
        kFlag_NoAction = 0x02,
        kFlag_Untimed = 0x04,
        kFlag_RoundOpened = 0x08,
        kFlag_SuddenDeathWarned = 0x10,
        kFlag_SuddenDeath = 0x20,
        // Cleared as each turn ends; set once the turn's time used has been counted.
        kFlag_TurnTimeCounted = 0x40,
        kFlag_ShortOnTime = 0x80,
    };
    // The input handlers, both named as the class.
    static constexpr uint32_t kHandler_Ignore = 0;
    static constexpr uint32_t kHandler_Replay = 1;
    // The music the sudden death plays.
    static constexpr const char* kSuddenDeathGroup = "Skurls/Themes/SuddenDeath";
    static constexpr const char* kSuddenDeathTrack = "Skurls/Themes/SuddenDeath/Music/SuddenDeath";

    // The block as it lies in snapshots (36 bytes).
    struct Block
    {
        uint32_t mainState;
        uint32_t subState;
        uint8_t flags;
        uint8_t options;
        uint8_t reserved[2];
        int32_t dyingVehicle;
        int32_t dyingSkurl;
        uint32_t reservedWord;
        float damageDelay;
        int32_t activityId;
        float waterWait;
    };

    // "UNKNOWN" for a value that is no state (the counts included).
    static const char* GetMainStateName(uint32_t state);
    static const char* GetSubStateName(uint32_t state);

    uint32_t GetMainState() const { return m_block.mainState; }
    uint32_t GetSubState() const { return m_block.subState; }
    uint8_t GetFlags() const { return m_block.flags; }
    const Block& GetBlock() const { return m_block; }

    // An event of the input router for one of the two handlers: kind, and the action's name.
    void HandleInput(uint32_t handler, int32_t kind, const char* action);

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    // Nothing: the game's pause does not stop the turns.
    void Pause() override {}
    void Resume() override {}
    void PostSnapshotLoad() override;
    bool IsInProgress() override { return false; }
    // "Pos2": where the dying vehicle, else creature, stands; (0, 0) when neither.
    void GetTrackedValue(uint32_t key, void* out) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit TurnLogic(HuxClass* record = GetStaticClass());
    ~TurnLogic() override = default;

private:
    // ---- shared ----
    // False (the entry does nothing) while the online session is being shut down.
    bool PassesSessionGuard() const;
    // The computer player's three phase marks, with the one of the entered state set.
    void SetPhaseMarks(uint32_t state);
    // Writes the state (and sub-state 0 where the state asks it), logging a change.
    void EnterMainState(uint32_t state);
    void SetSubState(uint32_t state);
    void LogStateChange();
    static void SignalTurnEnd(const char* trace, uint32_t value = 0);
    bool HasTurnResult3() const;
    bool HasRoundResult() const;
    void RouteInput();
    void ReadTuning();

    // ---- the start of the turn ----
    void StartMain_WaitInit();
    void StartMain_WaitOpen();
    void UpdateMain_WaitOpen();
    void StartMain_InitTurn();
    void UpdateMain_InitTurn();
    void StartMain_SuddenDeath();
    void StartMain_CrateDrop();
    void UpdateMain_CrateDrop();
    void DropCrates();
    void UpdateMain_KnockoutCycle();
    void UpdateMain_HotSeat();
    void StartTurn();
    void StartMain_SkurlSelect();
    void UpdateMain_SkurlSelect();
    void StartMain_InTurn();
    void UpdateMain_InTurn();
    void StartMain_WaitQuiescence();
    void UpdateMain_WaitQuiescence();
    void StartMain_RetreatTime();
    void UpdateMain_RetreatTime();
    void UpdateMain_TurnCommon();
    void UpdateClocks();
    void UpdateSpeech(BaseTurnStats& turn);

    // ---- the end of the turn ----
    bool UpdateApplyingDamage();
    void StartMain_ApplyingDamage1();
    void UpdateMain_ApplyingDamage1();
    void StartMain_EndingTurn();
    void UpdateMain_EndingTurn();
    void StartMain_ApplyingDamage2();
    void UpdateMain_ApplyingDamage2();
    void UpdateMain_WaitReactions();
    void StartMain_Replay1();
    void UpdateMain_Replay1();
    void UpdateMain_Replay2();
    void StartMain_RaisingWater();
    void UpdateMain_RaisingWater();
    void StartMain_ApplyingDamage3();
    void UpdateMain_ApplyingDamage3();
    void StartMain_WaitForScript();
    void UpdateMain_WaitForScript();
    void StartMain_Sync();
    void UpdateMain_Sync();
    void StartMain_Dead();
    bool CheckVitalSkurls();
    void GetDyingEntityPosition(float* x, float* y);
    void ReleaseActivity();
    void ReopenTurnInput();

    Block m_block;
    bool m_hasPostProcess = false;
    bool m_cameraCentreOnDeath = false;
    float m_warningMinutes = 0.0f;
    float m_vignetteDefault = 0.0f;
    float m_tintStrength = 0.0f;
    float m_tintColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_shakeDuration = 0.0f;
    float m_shakeFadeOff = 0.0f;
    float m_shakeMagnitude[2] = {};
    float m_shakeFrequency[2] = {};
    float m_deathDelay = 0.0f;
    float m_drowningWait = 0.0f;
    float m_sfxTarget = 0.0f;
    float m_sfxVolume = 0.0f;
    float m_sfxStep = 0.0f;
    bool m_sfxHold = false;
};
static_assert(sizeof(TurnLogic::Block) == 36, "the turn logic's block is 36 bytes");
