// cRM_Scene: a 3D scene or mesh file of the UI (type 9001), listed with [MESH]; its file is read by the 3D UI
// items that show it. The manager of its type owns it; no callbacks make an asset for it here.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Scene : public cRM_Resource
{
public:
    cRM_Scene() { Reset(); }
    void WriteListEntry(cRM_ListWriter& writer) override;
};
