// TallyMan: the tally manager, which counts what the player did in the front end and in
// matches for the results screens and the criteria. The game flow makes one by class id as a
// child of its task at every entry of the front end; until the rewards are built it counts
// nothing.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"

extern const CLSID CLSID_TallyMan;

class TallyMan : public BaseManager
{
public:
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    TallyMan();
    ~TallyMan() override = default;
};
