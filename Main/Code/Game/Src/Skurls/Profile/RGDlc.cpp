/*
 * Keeps a process-wide list of names, searched by exact, case-sensitive comparison; a null or
 * repeated name is not added.
 */
#include "Skurls/Profile/RGDlc.h"

#include <cstring>

std::vector<RGDlc::Entry>& RGDlc::Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

// The answer points into the vector, so a later Add or Clear can invalidate it.
const RGDlc::Entry* RGDlc::Find(const char* name)
{
    if (name == nullptr)
        return nullptr;
    for (const Entry& entry : Entries())
    {
        if (std::strcmp(entry.name, name) == 0)
            return &entry;
    }
    return nullptr;
}

void RGDlc::Add(const char* name)
{
    if (name != nullptr && Find(name) == nullptr)
        Entries().push_back({XString(name)});
}

void RGDlc::Clear()
{
    Entries().clear();
}
