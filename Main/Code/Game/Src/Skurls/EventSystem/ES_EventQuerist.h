// ES_EventQuerist: the "Check Trigger Event" script condition: 1 when the trigger node under the
// id has fired a condition named as its message MessageID (counted from 1) since the last test;
// each report is used up by one test. It listens to the node from the sequence's reaching the
// event to its passing it (or its destruction), and only removes itself from a node that still
// holds it, so a node freed or replaced under the id is left alone. A MessageID that names none
// of the node's messages takes no name and never holds. The report flag goes with a snapshot's
// run state, and a loaded one listens again while it is started.
#pragma once

#include <cstdint>

#include "WorldSystem/Events/ES_QueristFunction.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Runtime/WS_TriggeredDelegate.h"

class WS_RSGNodeTrigger;

class ES_EventQuerist : public ES_QueristFunction, public WS_TriggeredDelegate
{
public:
    ES_EventQuerist();
    ~ES_EventQuerist() override;
    void Begin() override;
    void End() override;
    void Cancel() override;
    float GetValue() override;
    float GetCompareValue() override;
    void OnTriggered(const RT_Message& message) override;
    void WriteRunState(std::vector<uint8_t>& out) const override;
    bool ReadRunState(const uint8_t* bytes, size_t size) override;

    int32_t GetDelegateSlot() const { return m_delegateSlot; }
    bool HasMessageHash() const { return m_hasHash; }

    static ES_BaseFunction* Make() { return new ES_EventQuerist; }

private:
    WS_RSGNodeTrigger* FindTrigger() const;
    // Registered with the node under the id, the message's name hash taken.
    void Listen();
    // Off the node, where its slot still holds this condition.
    void Leave();

    XID m_trigger;
    uint32_t m_messageId = 0xFFFFFFFFu;
    bool m_triggered = false;
    bool m_hasHash = false;
    uint32_t m_messageHash = 0;
    int32_t m_delegateSlot = -1;
};
