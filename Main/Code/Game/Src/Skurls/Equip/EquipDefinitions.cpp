#include "Skurls/Equip/EquipDefinitions.h"

#include "HuxScript/Datum.h"

void LoadEquipDefinitions() {}

HRESULT LoadMobileEquipInfo(const char* path)
{
    const HuxPtr<HuxScript::Datum> info = HuxScript::Datum::Load(path);
    return info ? S_OK : E_FAIL;
}
