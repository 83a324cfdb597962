// The weapon-panel data of the equipment: each row's place on the in-game weapon panel (read
// once at boot from "MobileEquipInfo.txt"), its cell images, its text keys and their
// fallbacks, its long description and whether it may be used in a cavern level. A side's panel
// shows that side's own reward variants (through the HUD's panel team and the match's rank caches);
// with no panel open the reward switches decide. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "XBase/XString.h"

constexpr uint16_t kEquipPanelUnplaced = 10000;

// Reads the placement of every row the file names ("PanelRow", "SortOrder"); rows it does not
// name, whatever a load before placed them at, are row 0, sort order 10000. A missing file is
// logged and changes nothing.
void LoadMobileEquipInfo(const char* path);
// Every row back to row 0, sort order 10000, as before any load: what a game gives back as it
// goes, so that a later one whose file does not load does not show this one's placements.
void UnloadMobileEquipInfo();
uint16_t GetEquipPanelRow(uint32_t index);
// 10000 for a row not placed, else sort order + 10 x panel row.
uint16_t GetEquipPanelSortKey(uint32_t index);
// The image of a usable cell, after the panel's variant choice; 0 past the table.
uint16_t GetEquipPanelIcon(uint32_t index);
// The images of a delayed and of an unavailable cell: the row's own, no variant choice.
uint16_t GetEquipPanelIconDelayed(uint32_t index);
uint16_t GetEquipPanelIconUnavailable(uint32_t index);
// "Gui.WeaponPanel.<name>.Prompt" after the variant choice ("ERROR:Unknown equip ID <n>" past
// the table), cut to the buffer.
void FormatEquipPromptKey(uint32_t index, char* buffer, size_t size);
// The prompt key's translation, the row name when it has none; "[unknown equip]" past the table.
XString GetEquipDisplayName(uint32_t index);
// The translation of the definition's "Ingredients" "DescriptionLong" key, or the message that
// it is missing.
XString GetEquipDescription(uint32_t index);
// The row a panel shows for the index: the open panel's side's variants, else the switches'.
uint32_t GetEquipPanelVariant(uint32_t index);
