// BaseFlowEnder: the base of every flow ender, the entity beside a flow logic that decides
// whether and how its phase of play is over, as a result code. The phase's owner, or the
// logic, may set a result itself; 4 (ended for good) is final. The enders of the match, the
// rounds and the turns derive from it. Its snapshot part is the result (4 bytes).
#pragma once

#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"

extern const CLSID CLSID_BaseFlowEnder;

// The results.
enum : int32_t
{
    kFlowResult_None = 0,
    kFlowResult_Draw = 1,
    kFlowResult_Restart = 2,
    kFlowResult_Over = 3,
    kFlowResult_Ended = 4,
};

class BaseFlowEnder : public BaseEntity
{
public:
    // Any result, 0 included, unless the result is 4.
    void SetResult(int32_t result);
    // 3 asks whether the phase is over in any way (1, 3 or 4); any other value is equality.
    bool HasResult(int32_t result) const;
    int32_t GetResult() const { return m_result; }
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseFlowEnder(HuxClass* record = GetStaticClass());
    ~BaseFlowEnder() override = default;

private:
    int32_t m_result = kFlowResult_None;
};
