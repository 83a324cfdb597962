// BaseFlowLogic: the base of every flow logic, the entity that runs one phase of play (the
// match, a round, a turn) step by step beside its flow ender, which decides when the phase is
// over. Its owner creates both by class id, gives the logic its ender, opens it once the logic
// reports itself ready (3), and removes both once it reports itself dead (7). The game flow is
// the match logic's owner. Here: the flow state and the owner's protocol; the phases' own
// logics derive from it.
#pragma once

#include <cstdint>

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
    bool IsState(int32_t state) const { return m_state == state; }
    // Dead.
    bool IsFinished() const { return m_state == kFlowState_Dead; }
    int32_t GetState() const { return m_state; }
    float GetStateTime() const { return m_stateTime; }
    BaseFlowEnder* GetEnder() const { return m_pEnder; }
    // The logic step.
    float Update(float gameTime) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseFlowLogic(HuxClass* record = GetStaticClass());
    ~BaseFlowLogic() override = default;

private:
    int32_t m_state = kFlowState_New;
    float m_stateTime = 0.0f;
    BaseFlowEnder* m_pEnder = nullptr;
};
