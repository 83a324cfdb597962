// WS_RSGNodeTrigger (type 2016): the world node that reacts to what happens in the world during a
// match, and the base of the run-time responder nodes (texts, engine objects). The run-time graph
// lists the active ones and the event system finds them by their event identifier, which the
// scene-graph reader computes. Here so far: the identifier and the restart slot; the conditions
// and their firing come with the trigger's own work.
#pragma once

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"

class WS_RSGNodeTrigger : public WS_SGNodeBase
{
public:
    WS_RSGNodeTrigger() = default;
    ~WS_RSGNodeTrigger() override = default;

    WS_RSGNodeTrigger* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part and the event identifier.
    virtual void CopyFrom(const WS_RSGNodeTrigger& source);

    XID GetEventID() const { return m_EventID; }
    void SetEventID(XID id) { m_EventID = id; }

private:
    XID m_EventID;
};
