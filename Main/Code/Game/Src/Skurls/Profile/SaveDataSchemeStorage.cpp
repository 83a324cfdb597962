/*
 * Forwards the scheme list's storage calls to SaveData under the gamer's code, and its idle checks
 * and save requests to SaveGameMan. One static object serves the process. It is installed only
 * while SchemeList has no storage, and removed only if it is still the one installed, so another
 * storage is left in place both times.
 */
#include "Skurls/Profile/SaveDataSchemeStorage.h"

#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"

namespace
{
SaveDataSchemeStorage s_processStorage;
} // namespace

bool SaveDataSchemeStorage::IsIdle() const
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    // Without a save manager nothing can be running, so that counts as idle.
    return saves == nullptr || saves->IsIdle();
}

void SaveDataSchemeStorage::RequestSave()
{
    SaveGameMan::RequestSave();
}

void SaveDataSchemeStorage::SetSchemeCount(const HuxPlatform::Gamer& gamer, uint32_t count)
{
    SaveData::SetSchemeCount(gamer.GetGamerCode(), count);
}

void SaveDataSchemeStorage::SetScheme(const HuxPlatform::Gamer& gamer, uint32_t index, const HuxScript::Datum* tree)
{
    SaveData::SetScheme(gamer.GetGamerCode(), index, tree);
}

XString SaveDataSchemeStorage::GetUserDefaultScheme(const HuxPlatform::Gamer& gamer) const
{
    return SaveData::GetUserDefaultScheme(gamer.GetGamerCode());
}

void SaveDataSchemeStorage::SetUserDefaultScheme(const HuxPlatform::Gamer& gamer, const char* name)
{
    SaveData::SetUserDefaultScheme(gamer.GetGamerCode(), name);
}

void SaveDataSchemeStorage::InstallForProcess()
{
    if (SchemeList::GetStorage() == nullptr)
        SchemeList::SetStorage(&s_processStorage);
}

void SaveDataSchemeStorage::RemoveFromProcess()
{
    if (SchemeList::GetStorage() == &s_processStorage)
        SchemeList::SetStorage(nullptr);
}
