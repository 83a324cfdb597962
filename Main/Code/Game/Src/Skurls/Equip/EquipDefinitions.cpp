#include "Skurls/Equip/EquipDefinitions.h"

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipTable.h"
#include "XBase/HuxPtr.h"

namespace
{
struct Entry
{
    HuxPtr<HuxScript::Datum> datum;
};

Entry* Row(uint32_t row)
{
    static Entry entries[kEquipCount];
    return row < kEquipCount ? &entries[row] : nullptr;
}

Entry* FindEntry(uint32_t index)
{
    return Row(GetEquipVariant(index));
}
} // namespace

void LoadEquipDefinitions() {}

const HuxScript::Datum* GetEquipDatum(uint32_t index)
{
    const Entry* entry = FindEntry(index);
    return entry != nullptr ? entry->datum.Get() : nullptr;
}

void SetEquipDefinition(uint32_t index, const HuxScript::Datum* datum)
{
    Entry* entry = Row(index);
    if (entry == nullptr)
        return;
    entry->datum = const_cast<HuxScript::Datum*>(datum);
    // Numbered as it comes in, then its "Poser" sections in their order: game state holds these
    // ids, so a table put in in row order gives the same ids in every process, and a snapshot
    // loaded into a world that has made no gadget yet still finds its definitions.
    HuxScript::Datum* held = entry->datum.Get();
    DefinitionRegistry::Register(held);
    int32_t next = -1;
    while (HuxScript::Datum* poser = held != nullptr ? held->FindNext("Poser", &next) : nullptr)
        DefinitionRegistry::Register(poser);
}

HRESULT LoadMobileEquipInfo(const char*)
{
    // Read with the equipment data it describes; until then no such file ships.
    return S_OK;
}
