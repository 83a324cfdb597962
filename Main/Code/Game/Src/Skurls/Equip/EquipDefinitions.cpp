#include "Skurls/Equip/EquipDefinitions.h"

void LoadEquipDefinitions() {}

const HuxScript::Datum* GetEquipDatum(uint32_t)
{
    return nullptr;
}

HRESULT LoadMobileEquipInfo(const char*)
{
    // Read with the equipment data it describes; until then no such file ships.
    return S_OK;
}
