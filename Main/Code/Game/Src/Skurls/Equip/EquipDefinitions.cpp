#include "Skurls/Equip/EquipDefinitions.h"

#include <cstdio>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipTable.h"
#include "XBase/HuxPtr.h"

namespace
{
constexpr const char* kDefaultsPath = "scripts:/Scripts/Equip/Defaults.txt";
constexpr const char* kDefinitionPath = "scripts:/Scripts/Equip/%s.txt";

HuxPtr<const HuxScript::Datum>& Slot(uint32_t row)
{
    static HuxPtr<const HuxScript::Datum> slots[kEquipCount];
    return slots[row];
}

int32_t g_loadCount = 0;

// One row's file, named for the row, the defaults merged in and numbered.
void LoadRow(uint32_t row, const HuxScript::Datum* defaults)
{
    char path[128];
    std::snprintf(path, sizeof(path), kDefinitionPath, GetEquipName(row));
    HuxPtr<HuxScript::Datum> definition = HuxScript::Datum::Load(path);
    if (definition)
    {
        definition->SetName(GetEquipName(row));
        MergeEquipDefaults(defaults, definition.Get());
    }
    SetEquipDefinition(row, definition.Get());
}
} // namespace

void MergeEquipDefaults(const HuxScript::Datum* defaults, HuxScript::Datum* definition)
{
    if (defaults == nullptr || definition == nullptr)
        return;
    // The definition's own child count, so children appended here are not merged again.
    for (uint32_t i = 0; i < defaults->GetChildCount(); ++i)
    {
        const HuxScript::Datum* inherited = defaults->GetChild(i);
        int32_t next = -1;
        bool found = false;
        while (HuxScript::Datum* own = definition->FindNext(inherited->GetName(), &next))
        {
            // A node merged into itself (a defaults node met again down a shared branch) has
            // nothing to gain.
            if (own != inherited)
                MergeEquipDefaults(inherited, own);
            found = true;
        }
        if (!found)
            definition->AddChild(const_cast<HuxScript::Datum*>(inherited));
    }
}

void LoadEquipDefinitions()
{
    if (g_loadCount++ > 0)
        return;
    for (uint32_t row = 0; row < kEquipCount; ++row)
        Slot(row).Reset();
    HuxScript::InitialiseDatums();
    DefinitionRegistry::Reset();
    const HuxPtr<HuxScript::Datum> defaults = HuxScript::Datum::Load(kDefaultsPath);
    for (uint32_t row = 0; row < kEquipCount; ++row)
        LoadRow(row, defaults.Get());
}

void UnloadEquipDefinitions()
{
    if (g_loadCount <= 0 || --g_loadCount > 0)
        return;
    for (uint32_t row = 0; row < kEquipCount; ++row)
    {
        DefinitionRegistry::Unregister(Slot(row).Get());
        Slot(row).Reset();
    }
    DefinitionRegistry::Shutdown();
    HuxScript::ShutdownDatums();
}

int32_t GetEquipDefinitionLoadCount()
{
    return g_loadCount;
}

const HuxScript::Datum* GetEquipDatum(uint32_t index)
{
    const uint32_t row = GetEquipVariant(index);
    return row < kEquipCount ? Slot(row).Get() : nullptr;
}

const HuxScript::Datum* GetEquipRowDatum(uint32_t index)
{
    return index < kEquipCount ? Slot(index).Get() : nullptr;
}

void SetEquipDefinition(uint32_t index, const HuxScript::Datum* datum)
{
    if (index >= kEquipCount)
        return;
    Slot(index) = datum;
    RegisterEquipDefinition(datum);
}

void RegisterEquipDefinition(const HuxScript::Datum* datum)
{
    // Numbered as it comes in, then its "Poser" sections in their order: game state holds these
    // ids, so a table put in in row order gives the same ids in every process, and a snapshot
    // loaded into a world that has made no gadget yet still finds its definitions.
    DefinitionRegistry::Register(datum);
    int32_t next = -1;
    while (const HuxScript::Datum* poser = datum != nullptr ? datum->FindNext("Poser", &next) : nullptr)
        DefinitionRegistry::Register(poser);
}
