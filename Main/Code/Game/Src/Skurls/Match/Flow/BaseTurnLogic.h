// BaseTurnLogic: the base of the turn logic, the flow logic that runs the turns of a round. The
// round logic makes it by class id beside the turn ender and hands it the ender. As it is
// initialised it makes the round's turn statistics, by class id, as its child; each logic frame
// it steps the computer player's turn while the computer-player service exists. Its one
// reserved byte keeps the allocator's fill and travels with its snapshot part.
#pragma once

#include "Skurls/Match/Flow/BaseFlowLogic.h"

extern const CLSID CLSID_BaseTurnLogic;

class BaseTurnLogic : public BaseFlowLogic
{
public:
    // Makes the turn statistics, initialises them and appends them to the children.
    void Initialise() override;
    // The computer player's turn step, when it exists; the logic step.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseTurnLogic(HuxClass* record = GetStaticClass());
    ~BaseTurnLogic() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
