// cRM_Menu: a 2D menu file of the UI (type 9005), listed with [MENU]. Its bytes are read from
// the "[MENU]" root of the path system rather than the UI base path. The manager of its type
// owns it.
#pragma once

#include "ui/Resources/cRM_Resource.h"

class cRM_Menu : public cRM_Resource
{
public:
    cRM_Menu() { Reset(); }
    // Reads the file under the menu root; false without a path or when nothing was read.
    bool LoadRaw() override;
    void WriteListEntry(cRM_ListWriter& writer) override;
};
