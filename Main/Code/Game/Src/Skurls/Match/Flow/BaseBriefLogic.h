// BaseBriefLogic: the smallest flow logic, for a phase with no work of its own. Once its owner
// has given it an ender it makes itself ready, and once opened it walks on through running and
// ended to dead, one state per logic frame. Its one reserved byte keeps the allocator's fill and
// travels with its snapshot part.
#pragma once

#include "Skurls/Match/Flow/BaseFlowLogic.h"

extern const CLSID CLSID_BaseBriefLogic;

class BaseBriefLogic : public BaseFlowLogic
{
public:
    // At most one step a frame: 2 to 3, 4 to 5, 5 to 6, 6 to 7; 1, 3 and 7 stay.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseBriefLogic(HuxClass* record = GetStaticClass());
    ~BaseBriefLogic() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
