// BaseFlowLogic: the base of every flow logic, the entity that runs one phase of play (the
// match, a round, a turn) step by step beside its flow ender, which decides when the phase is
// over. Its owner creates both by class id, gives the logic its ender, opens it once the logic
// reports itself ready (3), and removes both once it reports itself dead (7). The game flow is
// the match logic's owner, the match logic each round logic's, the round logic the turn
// logic's. Its snapshot part is the flow state and the state time (8 bytes, peers compare them).
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_BaseFlowLogic;

class BaseFlowEnder;

// The flow states.
enum : int32_t
{
    kFlowState_New = 1,
    kFlowState_EnderSet = 2,
    kFlowState_Ready = 3,
    kFlowState_Opened = 4,
    kFlowState_Running = 5,
    kFlowState_Ended = 6,
    kFlowState_Dead = 7,
};

class BaseFlowLogic : public BaseEntity
{
public:
    // Stores the ender (not counted: the owner keeps both as children), then state 2.
    virtual void SetEnder(BaseFlowEnder* ender);
    // State 4.
    virtual void Open();
    // False in the base.
    virtual bool IsInProgress();
    // The game time of the task tree as the state time; nothing once dead (7 is final).
    void SetState(int32_t state);
    bool IsState(int32_t state) const { return m_flow.state == state; }
    // Dead.
    bool IsFinished() const { return m_flow.state == kFlowState_Dead; }
    int32_t GetState() const { return m_flow.state; }
    float GetStateTime() const { return m_flow.stateTime; }
    BaseFlowEnder* GetEnder() const { return m_pEnder; }
    // Nothing; the logic step, which derived logics answer too.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseFlowLogic(HuxClass* record = GetStaticClass());
    ~BaseFlowLogic() override = default;

private:
    // As it lies in snapshots.
    struct FlowBlock
    {
        int32_t state;
        // The task tree's game time when the state was last set.
        float stateTime;
    };
    static_assert(sizeof(FlowBlock) == 8, "the flow part is 8 bytes");

    FlowBlock m_flow;
    BaseFlowEnder* m_pEnder = nullptr;
};
