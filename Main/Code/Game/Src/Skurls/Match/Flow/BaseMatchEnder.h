// BaseMatchEnder: the ender of a match, which decides from the match statistics whether the
// match has a result: one alliance at the rounds needed to win wins (3), two or more at once end
// it with no single winner (1), none lets it go on unless the statistics say the match is over.
// The game flow makes it by the class id its description names, beside the match logic, and
// reads the match result through its publication. Its one reserved byte keeps the allocator's
// fill and travels with its snapshot part.
#pragma once

#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/TaskTree/PublishedInstance.h"

// The published id of this class, the match description's default match ender.
extern const CLSID CLSID_BaseMatchEnder;

class BaseMatchEnder : public BaseFlowEnder, public PublishedInstance<BaseMatchEnder>
{
public:
    // The decision, while there is no result and the match statistics exist; the logic step.
    float Update(float gameTime) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BaseMatchEnder(HuxClass* record = GetStaticClass());
    ~BaseMatchEnder() override = default;

private:
    // Never written.
    uint8_t m_reserved;
};
