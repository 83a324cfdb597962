// CrateMan: the crates of a round: their drops, their pick-ups and a mission's per-alliance crate
// objective (collect so many crates), which the round's judge reads to end the round. The round
// logic makes it by class id and attaches it; while it exists it is published. Until the crates
// are built no alliance has an objective.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_CrateMan;

class CrateMan : public BaseManager, public PublishedInstance<CrateMan>
{
public:
    // The alliance's (0 to 3) crate objective: whether it has one, has met it (false once
    // failed), or has failed it.
    virtual bool HasCrateObjective(uint32_t alliance);
    virtual bool IsCrateObjectiveMet(uint32_t alliance);
    virtual bool IsCrateObjectiveFailed(uint32_t alliance);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CrateMan(HuxClass* record = GetStaticClass());
    ~CrateMan() override = default;
};
