// The equipment definitions: one datum tree per row of the equipment table, read from
// "scripts:/Scripts/Equip/<row name>.txt" with "Defaults.txt" merged in, and numbered in the
// definition registry (each definition, then its "Poser" sections) in row order. Loads are
// counted: the boot holds one for the whole run; the gadget manager takes one while it lives.
// Only the first load reads the files and only the last unload lets them go.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

// The first of nested loads reads the 79 files; the others only count.
void LoadEquipDefinitions();
// The last unload unregisters and releases every definition and shuts the registry down;
// without a matching load, nothing.
void UnloadEquipDefinitions();
// Nested loads held now.
int32_t GetEquipDefinitionLoadCount();
// The definition of the row after the reward-variant mapping; null before loading or for a row
// whose file could not be read. The caller does not own it.
const HuxScript::Datum* GetEquipDatum(uint32_t index);
// The definition of the row itself, whatever the reward switches say.
const HuxScript::Datum* GetEquipRowDatum(uint32_t index);
// The loader's per-row step: puts a definition in the row (null empties it), numbering it and
// then its "Poser" sections. Past the table: nothing.
void SetEquipDefinition(uint32_t index, const HuxScript::Datum* datum);
// Numbers a definition and then each of its "Poser" sections in document order, as the loader
// does for every row.
void RegisterEquipDefinition(const HuxScript::Datum* datum);
// Merges the defaults tree into a definition: a child of the defaults the definition lacks is
// appended itself (shared, not copied); one it has is merged into every child of that name.
void MergeEquipDefaults(const HuxScript::Datum* defaults, HuxScript::Datum* definition);
