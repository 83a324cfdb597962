// WSRM_Prefab: a prefab file of any prefab kind (world, land, dressing, building, ...), kept in
// the shared prefab table. It adds nothing to a resource but its lines in a resource list; the
// game reads every prefab file into memory at start-up.
#pragma once

#include "WorldSystem/Resources/WSRM_Resource.h"

class WSRM_Prefab : public WSRM_Resource
{
public:
    // The base lines, then the comment and the [PREFAB] line.
    void WriteListEntry(IXSequentialStream* stream) const override;
};
