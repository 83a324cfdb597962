// AIPayloadMan: the payloads a shot trial fires inside one simulation world. A world below the
// shot worlds' count holds one as its child. It keeps no pools yet: a reset does nothing.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/TaskObject.h"

extern const CLSID CLSID_AIPayloadMan;

class AIPayloadMan : public TaskObject
{
public:
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    int32_t GetSimulationIndex() override { return m_simulationIndex; }
    // The world's payloads given back for the next trial.
    virtual void Reset() {}

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIPayloadMan(HuxClass* record = GetStaticClass());
    ~AIPayloadMan() override = default;

private:
    int32_t m_simulationIndex = -1;
};
