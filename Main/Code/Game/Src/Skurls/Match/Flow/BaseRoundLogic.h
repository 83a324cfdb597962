// BaseRoundLogic: the flow logic of one round. Everything that lives only for a round it makes
// by class id, in a fixed order, as its own children: the round statistics, the turn pair, the
// in-match managers and the creature placer. It places the creatures, snapshots the round's
// start (a restart brings the game back there), opens the turn logic and lets the turns run
// until the round ender has a result; then it waits for the world to rest, records the results,
// waits out a grace period, saves, lets the front end show its screens and closes everything,
// part in the logic frame and part in the render-side update, until it reports itself dead.
// A description names the turn ender: only a class of the turn ender's kind is made, any other
// ends the round.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/Match/Flow/BaseFlowLogic.h"
#include "XBase/HuxPtr.h"

// The published id of this class, the match description's default round logic.
extern const CLSID CLSID_BaseRoundLogic;

class AIMan;
class BaseRoundStats;
class BaseSkurlPlacerLogic;
class BaseTurnEnder;
class GameSnapshot;
class PhysicsMan;
class TaskObject;

class BaseRoundLogic : public BaseFlowLogic
{
public:
    // The render-side actions.
    enum : int32_t
    {
        kRender_PostProcess = 0,
        kRender_ClearWorld = 1,
        kRender_Close = 2,
        kRender_Idle = 7,
    };
    // The mission-result codes given to the tally manager.
    enum : int32_t
    {
        kTally_Started = 0,
        kTally_Lost = 2,
        kTally_Won = 3,
        kTally_NoResult = 4,
    };
    // The task-tree handle the computer player is added under.
    static constexpr uint32_t kAIRootHandle = 0x0BABE000u;
    // The payloads' random seed word before the round seeds it.
    static constexpr uint32_t kInitialSeedWord = 0xA0B0A5A0u;

    // The fields, the depth-of-field and blur settings, the clocks, the interface settings.
    void Initialise() override;
    // The current step, once; the logic step.
    float Update(float gameTime) override;
    // The requested render-side action, once.
    float RenderUpdate(float renderTime) override;
    // A trace point, then state 4.
    void Open() override;
    // The teams' speech banks unloaded.
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    uint32_t GetStep() const { return uint32_t(m_block.step); }
    int32_t GetRenderAction() const { return m_renderAction; }
    bool IsClosed() const { return m_closed; }
    float GetFocusPoint() const { return m_focusPoint; }
    float GetFocusLength() const { return m_focusLength; }
    GameSnapshot* GetRoundStartSnapshot() const { return m_pSnapshot.get(); }
    BaseFlowLogic* GetTurnLogic() const { return m_pTurnLogic; }
    BaseFlowEnder* GetTurnEnder() const { return m_pTurnEnder; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseRoundLogic(HuxClass* record = GetStaticClass());
    ~BaseRoundLogic() override;

private:
    // As it lies in snapshots.
    struct Block
    {
        int32_t step;
        uint16_t field;
        uint8_t reserved[2];
        float graceEnd;
        uint8_t graceStarted;
        uint8_t reserved2[3];
    };
    static_assert(sizeof(Block) == 16, "the round logic's part is 16 bytes");

    // Made by class id (of the base's kind), initialised and attached; null when not made.
    TaskObject* MakeManager(const CLSID& classId, HuxClass* base, const char* what);
    void Step(int32_t step) { m_block.step = step; }
    // Every reference to a child dropped, once the children are gone.
    void ForgetManagers();
    void ChooseWind();
    // The flow's sound manager, a child of the task tree's root, resumed; none is no fault.
    static void ResumeFlowSounds();
    void CreateManagers1();
    void CreateManagers2();
    void CreateManagers3();
    void Ready();
    void Welcome2();
    void WaitOpen1();
    void StartPlay();
    void Play();
    // Steps 13 to 26.
    void LeavePlay();
    void WaitForRest();
    bool IsWorldAtRest();
    void RecordResults();
    void RecordTeamMatch(int32_t winner);
    void RecordMission(int32_t winner, uint32_t type);
    void RecordCourse(int32_t winner);
    void GracePeriod();
    void FrontEndScreens();
    void EndOfTurns();
    void BeginClosing();
    void ShutDown();
    void Close();
    // The round-start snapshot's restore; a refused one ends the round for good.
    bool RestoreRoundStart();
    // Result 4 on the round ender, the tree unlocked, state 6 and the teardown from step 21.
    void AbortRound();

    Block m_block;
    int32_t m_renderAction = kRender_Idle;
    int32_t m_unused = kRender_Idle;
    BaseRoundStats* m_pRoundStats = nullptr;
    PhysicsMan* m_pPhysics = nullptr;
    TaskObject* m_pGadgets = nullptr;
    TaskObject* m_pExplosions = nullptr;
    TaskObject* m_pEffects = nullptr;
    BaseFlowLogic* m_pTurnLogic = nullptr;
    BaseFlowEnder* m_pTurnEnder = nullptr;
    BaseSkurlPlacerLogic* m_pPlacer = nullptr;
    HuxPtr<AIMan> m_pAI;
    uint32_t m_aiHandle = 0;
    float m_focusPoint = 2000.0f;
    float m_focusLength = 1350.0f;
    std::unique_ptr<GameSnapshot> m_pSnapshot;
    bool m_snapshotRequested = false;
    bool m_teleportStarted = false;
    bool m_speechLoaded = false;
    bool m_themeLoaded = false;
    bool m_closed = false;
};
