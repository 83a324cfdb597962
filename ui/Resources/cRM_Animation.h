// cRM_Animation: a 3D animation file of the UI (type 9002), listed with [ANIM].
// The manager of its type owns it; no callbacks make an asset for it here.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Animation : public cRM_Resource
{
public:
    cRM_Animation() { Reset(); }
    void WriteListEntry(cRM_ListWriter& writer) override;
};
