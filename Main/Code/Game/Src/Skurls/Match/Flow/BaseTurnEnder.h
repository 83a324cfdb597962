// BaseTurnEnder: the ender of the turns, the one channel through which the game ends a turn.
// Gadgets, payloads, creatures, vehicles, the team logic and the turn logic give the process's
// turn ender result 3 to end the current turn; 4 sends the turn logic to its end for good. The
// round logic makes it by the class id its description names, beside the turn logic; while it
// exists it is published. Each logic frame it ends the turns for good as soon as the game asks
// to leave the match. Its one reserved byte keeps the allocator's fill.
#pragma once

#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/TaskTree/PublishedInstance.h"

// The published id of this class, the match description's default turn ender.
extern const CLSID CLSID_BaseTurnEnder;

class BaseTurnEnder : public BaseFlowEnder, public PublishedInstance<BaseTurnEnder>
{
public:
    // Result 4 when no end is set (3, 1 or 4) and the game state's request is not the match;
    // the logic step.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseTurnEnder(HuxClass* record = GetStaticClass());
    ~BaseTurnEnder() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
