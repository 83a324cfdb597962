// The equipment definitions: what each row of the equipment table does (damage, timers, ammo,
// crafting parts), and the phone's own information on them (its panel order and touch
// controls). The game flow loads both once when the game services start. Until the equipment
// data is built the definitions are the table's names alone and the phone's information file
// is read and set aside.
#pragma once

#include "XBase/HuxTypes.h"

void LoadEquipDefinitions();
// E_FAIL when the file does not load (the reader has reported it).
HRESULT LoadMobileEquipInfo(const char* path);
