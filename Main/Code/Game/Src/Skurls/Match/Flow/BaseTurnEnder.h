// BaseTurnEnder: the ender of a turn, which decides when the turn of the team playing is over.
// The round logic makes one by the class id its description names for each round; while it
// exists it is the process's turn ender, which the game flow ends for good (result 4) when
// the platform's portal stops running during a match.
#pragma once

#include "Skurls/Match/Flow/BaseFlowEnder.h"

class BaseTurnEnder : public BaseFlowEnder
{
public:
    // The turn ender, or null while none exists.
    static BaseTurnEnder* GetInstance();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Publishes the instance.
    explicit BaseTurnEnder(HuxClass* record = GetStaticClass());
    // Withdraws it.
    ~BaseTurnEnder() override;
};
