// WS_RSGNodeEntity (type 2019): the simplest run-time node that shows an engine object file: one
// mesh instance in the landscape layer. Not a trigger. Here so far: the instance held and its
// re-binding.
#pragma once

#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Runtime/WS_RSGEngineObject.h"

class WS_RSGNodeEntity : public WS_SGNodeBase
{
public:
    WS_RSGNodeEntity* Clone() const override;
    using WS_SGNodeBase::CopyFrom;
    // The base part; not the instance.
    virtual void CopyFrom(const WS_RSGNodeEntity& source) { WS_SGNodeBase::CopyFrom(source); }

    WS_RSGEngineObject& GetEngineObject() { return m_Object; }
    const WS_RSGEngineObject& GetEngineObject() const { return m_Object; }
    void ReInitialiseResources() { m_Object.Rebind(GetTierLayer()); }

private:
    WS_RSGEngineObject m_Object;
};
