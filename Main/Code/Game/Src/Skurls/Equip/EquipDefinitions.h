// The equipment definitions: what each row of the equipment table does (damage, timers, ammo,
// crafting parts), and the phone's own information on them (its panel order and touch
// controls). The game flow loads both once when the game services start. Until the equipment
// data is built the definitions are the table's names alone and the phone's information file
// is not read (it ships with the equipment data).
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

namespace HuxScript
{
class Datum;
}

void LoadEquipDefinitions();
// The definition datum of the equipment table's entry; null until the definitions hold data.
const HuxScript::Datum* GetEquipDatum(uint32_t index);
// Puts a definition in the entry (null empties it); what the equipment loader fills. Past the
// table: nothing. The entry's gadget and payload kinds are the equipment table's (EquipTable.h).
void SetEquipDefinition(uint32_t index, const HuxScript::Datum* datum);
// The phone's information on the equipment from path; S_OK.
HRESULT LoadMobileEquipInfo(const char* path);
