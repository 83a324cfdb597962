#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

WS_RSGNodeTrigger* WS_RSGNodeTrigger::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeTrigger::CopyFrom(const WS_RSGNodeTrigger& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_EventID = source.m_EventID;
}
