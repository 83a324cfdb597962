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
// Puts a definition in the entry (null empties it) with the gadget kind (30 none) and payload kind
// (0 none) the entry's row gives; what the equipment loader fills. Past the table: nothing.
void SetEquipDefinition(uint32_t index, const HuxScript::Datum* datum, uint32_t gadgetKind, uint32_t payloadKind);
// The entry's gadget kind (30 when none or past the table) and payload kind (0), after the
// variant mapping.
uint32_t GetEquipGadgetKind(uint32_t index);
uint32_t GetEquipPayloadKind(uint32_t index);
// The phone's information on the equipment from path; S_OK.
HRESULT LoadMobileEquipInfo(const char* path);
