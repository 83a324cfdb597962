// SchemeCatalogue: the scheme list's view of the content catalogue, the ResourceGroupMan of the
// moment (none: nothing loads, no entries). The game flow installs it for the scheme list when no
// other is installed; the game's shutdown takes it away again.
#pragma once

#include "Skurls/Schemes/SchemeList.h"

class SchemeCatalogue final : public SchemeList::Catalogue
{
public:
    void LoadManifest(const char* folder, const char* file) override;
    uint32_t GetEntryCount(uint32_t type) const override;
    const HuxScript::Datum* GetEntryDatum(uint32_t type, uint32_t index) const override;
    uint32_t GetEntryNameHash(uint32_t type, uint32_t index) const override;

    // Installs the process's one when the scheme list has none; RemoveFromProcess takes it out
    // only while it is the installed one.
    static void InstallForProcess();
    static void RemoveFromProcess();
};
