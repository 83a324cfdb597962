// The font a widget names by its font id: the font manager's font under the id, or its default
// font for an id it does not know.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "ui/Fonts/FM_FontManager.h"

inline FM_Font* IP2_FontOf(uint32_t fontId)
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    XID id;
    id.SetFull(fontId);
    FM_Font* font = manager->GetFont(id);
    return font != nullptr ? font : manager->GetDefaultFont();
}
