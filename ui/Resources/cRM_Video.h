// cRM_Video: a video file of the UI (type 9008), listed with [VIDEO].
// The manager of its type owns it; no callbacks make an asset for it here.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Video : public cRM_Resource
{
public:
    cRM_Video() { Reset(); }
    void WriteListEntry(cRM_ListWriter& writer) override;
};
