// SaveDataSchemeStorage: the scheme list's view of the save data: each gamer's stored schemes
// and default scheme through the save-data accessors, saves asked of the save manager. The game
// flow installs it for the scheme list when no other is installed; the game's shutdown takes it
// away again.
#pragma once

#include "Skurls/Schemes/SchemeList.h"

class SaveDataSchemeStorage final : public SchemeList::Storage
{
public:
    // The save manager runs no chain and has none waiting.
    bool IsIdle() const override;
    void RequestSave() override;
    void SetSchemeCount(const HuxPlatform::Gamer& gamer, uint32_t count) override;
    void SetScheme(const HuxPlatform::Gamer& gamer, uint32_t index, const HuxScript::Datum* tree) override;
    XString GetUserDefaultScheme(const HuxPlatform::Gamer& gamer) const override;
    void SetUserDefaultScheme(const HuxPlatform::Gamer& gamer, const char* name) override;

    static void InstallForProcess();
    static void RemoveFromProcess();
};
