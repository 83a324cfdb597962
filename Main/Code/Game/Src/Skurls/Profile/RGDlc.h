// RGDlc: the content catalogue, the downloadable-content entries by name. Nothing mounts
// content in this build, so the catalogue is empty unless an entry is added.
#pragma once

#include <vector>

#include "XBase/XString.h"

class RGDlc
{
public:
    struct Entry
    {
        XString name;
    };
    // The entry of the name, or null.
    static const Entry* Find(const char* name);
    static void Add(const char* name);
    static void Clear();

private:
    static std::vector<Entry>& Entries();
};
