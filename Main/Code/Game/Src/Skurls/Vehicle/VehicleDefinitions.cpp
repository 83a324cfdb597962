/*
 * Keeps one shared definition tree per vehicle type. LoadVehicleDefinitions fills the table
 * through LoadType, which also registers each tree, and GetVehicleDefinition lends out plain
 * pointers that are valid only while the table or another owner holds the tree.
 * ReleaseVehicleDefinitions undoes both steps and allows a fresh load.
 */
#include "Skurls/Vehicle/VehicleDefinitions.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Render/RenderLayerNames.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/HuxPtr.h"

namespace
{
constexpr const char* kDefaultsPath = "scripts:/Scripts/Vehicles/Defaults.txt";
constexpr const char* kDefinitionPath = "scripts:/Scripts/Vehicles/%s.txt";
constexpr uint32_t kDefaultEffectLayer = 16;

// Released last type first when the program ends, after the registry has let its own
// references go.
struct DefinitionTable
{
    ~DefinitionTable() { Release(); }
    void Release()
    {
        // The test comes before the decrement, so the unsigned counter visits type 0 and stops
        // without wrapping into the body.
        for (uint32_t type = kVehicleTypeCount; type-- > 0;)
            slots[type].Reset();
    }
    HuxPtr<HuxScript::Datum> slots[kVehicleTypeCount];
};

DefinitionTable& Table()
{
    static DefinitionTable table;
    return table;
}

uint32_t g_loadCalls = 0;

// One type's file, or an empty tree when it cannot be read, named for the type, the defaults
// merged in and numbered.
void LoadType(uint32_t type, const HuxScript::Datum* defaults)
{
    char path[128];
    std::snprintf(path, sizeof path, kDefinitionPath, GetVehicleTypeName(type));
    HuxPtr<HuxScript::Datum> definition = HuxScript::Datum::Load(path);
    if (!definition)
        definition = HuxScript::Datum::Create();
    Table().slots[type] = definition;
    definition->SetName(GetVehicleTypeName(type));
    MergeEquipDefaults(defaults, definition.Get());
    DefinitionRegistry::Register(definition.Get());
}
} // namespace

void LoadVehicleDefinitions()
{
    // Repeated calls still raise the count, so it tells how often loading was asked for, not how
    // often files were read.
    if (g_loadCalls++ > 0)
        return;
    HuxScript::InitialiseDatums();
    const HuxPtr<HuxScript::Datum> defaults = HuxScript::Datum::Load(kDefaultsPath);
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
        LoadType(type, defaults.Get());
}

void ReleaseVehicleDefinitions()
{
    // Unregistering needs the pointers still in the slots, so it must finish before the table is
    // emptied.
    for (uint32_t type = kVehicleTypeCount; type-- > 0;)
        DefinitionRegistry::Unregister(Table().slots[type].Get());
    Table().Release();
    g_loadCalls = 0;
}

uint32_t GetVehicleDefinitionLoadCount()
{
    return g_loadCalls;
}

const HuxScript::Datum* GetVehicleDefinition(uint32_t type)
{
    return type < kVehicleTypeCount ? Table().slots[type].Get() : nullptr;
}

uint32_t GetVehicleEffectLayer(const char* name)
{
    // The comparison is case-sensitive and takes whole names; if a name occurred twice, the lower
    // index would win.
    for (uint32_t index = 0; name != nullptr && name[0] != '\0' && index < kRenderLayerNameCount; ++index)
        if (std::strcmp(GetRenderLayerName(index), name) == 0)
            return index;
    return kDefaultEffectLayer;
}
