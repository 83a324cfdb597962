// AIProcessor: plays one computer-controlled turn, embedded in the AI service. The plan of the
// turn is a stack of commands: think commands run in the service's think slice, one slice a
// logic frame; wait, move, pad and shot commands run in the turn logic's per-frame update. A
// command stays on top until its family's handler pops it, and handlers push further commands,
// so the plan unfolds as it runs. The simulation manager's current kind follows the command on
// top. The processor joins no snapshot: a restore drops the plan.
#pragma once

#include <cstdint>
#include <memory>

#include "Skurls/AI/AIAStarMan.h"
#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/AICommandStack.h"
#include "Skurls/AI/AIRopeMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "XBase/HuxPtr.h"

class AIMan;
class AIMoveSearch;
class AIProcessor;
class AITurnCommands;
class FuseTimeHelper;
class Skurl;
class SkurlSelectHelper;

// The families' handlers, one call each with the command of its family on top. The processor
// plays with its own turn commands; these empty ones, given by SetHandlers(nullptr), leave every
// command on top.
class AICommandHandlers
{
public:
    virtual ~AICommandHandlers() = default;
    virtual void DoThink(AIProcessor& processor) { (void)processor; }
    virtual void DoWait(AIProcessor& processor) { (void)processor; }
    virtual void DoMove(AIProcessor& processor) { (void)processor; }
    virtual void DoPad(AIProcessor& processor) { (void)processor; }
    virtual void DoShot(AIProcessor& processor) { (void)processor; }
};

// What the processor remembers of a turn besides the plan.
struct AITurnState
{
    float turnClock = 0.0f;
    float waitTimer = 0.0f;
    float moveThinkingCredit = 0.0f;
    float timeLeftThreshold = 0.0f;
    // Turn time left when the equipment picking began; -1 when none.
    float pickStartTime = -1.0f;
    // Game time of the last equipment shown; -1 when none.
    float lastEquipShowTime = -1.0f;
    float moveWatchTime = -1.0f;
    int32_t moveWatchNode = -1;
    float fireDeadline = -1.0f;
    float searchStartTime = 0.0f;
    uint32_t stillCounter = 0;
    uint32_t commandUpdateCounter = 0;
    float lastAimAngle = 0.0f;
    // The aim's helper has moved since the aim's first press; the time the aim has waited since.
    bool aimMoved = false;
    float aimStillSecs = 0.0f;
    // The per-move record.
    bool airborne = false;
    uint32_t progressCounter = 0;
    uint32_t progressStallCounter = 0;
    float digDistance = 0.0f;
    uint32_t digStallCount = 0;
    float influenceReading = 0.0f;
    uint32_t influenceRiseCount = 0;
    bool searchSkipped = false;
    // Flags.
    bool inHotSeat = false;
    bool inTurn = false;
    bool skurlSelectReady = false;
    bool skurlSelectDone = false;
    bool shotCommitted = false;
    bool aimingStarted = false;
    bool aimRefresh = false;
    bool adjustAimActive = false;
    bool gadgetResponded = false;
    bool gadgetCompleted = false;
    bool gadgetThirdNotice = false;
    float hotSeatDeadline = 0.0f;
    int32_t currentCommand = -1;
    int32_t previousCommand = -1;

    bool operator==(const AITurnState&) const = default;
};

class AIProcessor
{
public:
    // The AI activity flags the processor sets itself.
    static constexpr uint32_t kThought_Thinking = 13;
    static constexpr uint32_t kThought_Retreating = 14;
    // Event bits of the simulation manager shown as activity flags.
    static constexpr uint32_t kShownEventBits = 0x7FFF;
    // Equipment 0..77 of the table.
    static constexpr uint32_t kEquipCount = 78;

    explicit AIProcessor(AIMan* service);
    ~AIProcessor();
    AIProcessor(const AIProcessor&) = delete;
    AIProcessor& operator=(const AIProcessor&) = delete;

    // The hot seat of a computer team begins: the banner, the turn's state and the opening plan.
    void StartTurn();
    // The think loop of the service's slice; the logic step.
    float Think();
    // The turn logic's per-frame step.
    void FrameUpdate();
    // The rest of the plan dropped and, in turn, a new one laid by the shot phase.
    void RedoPlan();
    // The stack emptied and the turn's plan state cleared.
    void ResetPlan();
    void ResetTurn() { ResetPlan(); }
    void EndTurn();
    void SetInHotSeat(bool on) { m_state.inHotSeat = on; }
    void SetInTurn(bool on) { m_state.inTurn = on; }
    void ClearSkurlSelectReady() { m_state.skurlSelectReady = false; }

    // ---- what handlers and drivers reach ----
    AIPlanStack& GetPlan() { return m_plan; }
    AITurnState& GetState() { return m_state; }
    const AITurnState& GetState() const { return m_state; }
    // The simulation manager in use: a driver's own (UseSimulationManager), else the published
    // one the round made; null while none exists.
    AISimulationManager* GetSimulation() const;
    AIAStarMan& GetAStar() { return m_astar; }
    AISkurlMan& GetInput() { return m_input; }
    AIRopeMan& GetRope() { return m_rope; }
    // The movement search, made with the processor's simulation manager on first use (again
    // after the manager changes).
    AIMoveSearch& GetMoveSearch();
    AIWeaponTuning& GetWeaponTuning() { return m_weaponTuning; }
    AIShotMan& GetShots() { return m_shots; }
    GadgetWatcher& GetGadgetWatcher() { return m_watcher; }
    // The processor's own helpers, outside the task tree; null when their class is not known.
    FuseTimeHelper* GetFuseHelper() const { return m_pFuseHelper.Get(); }
    SkurlSelectHelper* GetSelectHelper() const { return m_pSelectHelper.Get(); }
    float GetEquipSwapDelay() const { return m_equipSwapDelay; }
    float GetHotSeatTimeOut() const { return m_hotSeatTimeOut; }
    // The creature whose turn it is; null when none.
    Skurl* GetCurrentSkurl() const;
    // Others in place of the turn commands the processor plays with; null gives the empty ones.
    void SetHandlers(AICommandHandlers* handlers);
    // Back to the processor's own turn commands.
    void UseTurnCommands();
    AITurnCommands& GetTurnCommands() { return *m_pTurnCommands; }
    // Another simulation manager in place of the published one (null gives it back), and a
    // creature in place of the creature manager's: for drivers that run the processor alone.
    void UseSimulationManager(AISimulationManager* simulation);
    void UseCurrentSkurl(Skurl* skurl) { m_pSkurlOverride = skurl; }

private:
    class RealtimeAIWatcher : public GadgetWatcher
    {
    public:
        explicit RealtimeAIWatcher(AIProcessor& owner) : m_owner(owner) {}
        void OnDeployed() override { m_owner.m_state.gadgetResponded = true; }
        void OnFinished() override { m_owner.m_state.gadgetCompleted = true; }
        void OnThirdNotice() override { m_owner.m_state.gadgetThirdNotice = true; }

    private:
        AIProcessor& m_owner;
    };

    // The current kind follows a command read from the top.
    void ChangeCommand(uint32_t command);
    void WriteBanner(Skurl* skurl);
    void ShowEquipment(Skurl& skurl);
    bool IsCurrentTeamComputer() const;
    // Every button of the "AI" source released; the current team's user shown the values.
    void ReleaseAllInputs() { m_input.ReleaseAll(); }
    void SendInputs() { m_input.Send(); }

    AIMan* m_pService;
    AIPlanStack m_plan;
    AITurnState m_state;
    AISkurlMan m_input;
    AISimulationManager* m_pSimulationOverride = nullptr;
    AIAStarMan m_astar;
    AIRopeMan m_rope;
    AIWeaponTuning m_weaponTuning;
    HuxPtr<FuseTimeHelper> m_pFuseHelper;
    RealtimeAIWatcher m_watcher{*this};
    HuxPtr<SkurlSelectHelper> m_pSelectHelper;
    AICommandHandlers m_emptyHandlers;
    std::unique_ptr<AITurnCommands> m_pTurnCommands;
    AICommandHandlers* m_pHandlers = &m_emptyHandlers;
    Skurl* m_pSkurlOverride = nullptr;
    std::unique_ptr<AIMoveSearch> m_pMoveSearch;
    float m_equipSwapDelay = 0.0f;
    float m_hotSeatTimeOut = 0.0f;
    // Last: its shot-test jobs hold the simulation manager, so it goes first.
    AIShotMan m_shots;
};
