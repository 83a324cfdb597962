// The sizes of the UI textures the HUD's plates, arrows and icons draw with, stated for a test
// as the UI start-up states them in the program, and forgotten again when the test ends.
#pragma once

#include <cstdint>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"
#include "Skurls/Equip/EquipTable.h"

namespace HUDTesting
{
constexpr float kCapWidth = 8.0f;
constexpr float kMiddleWidth = 1.0f;
constexpr float kPlateHeight = 32.0f;
constexpr float kVitalPlateHeight = 36.0f;
constexpr float kArrowWidth = 32.0f;
constexpr float kArrowHeight = 16.0f;

struct PlateTextures
{
    PlateTextures()
    {
        for (const char* name : {"HU_NamePanel_01.png", "HU_NamePanel_03.png"})
            SkurlHUDDraw::SetTextureSize(name, kCapWidth, kPlateHeight);
        SkurlHUDDraw::SetTextureSize("HU_NamePanel_02.png", kMiddleWidth, kPlateHeight);
        for (const char* name : {"HU_NamePanelVital_01.png", "HU_NamePanelVital_03.png"})
            SkurlHUDDraw::SetTextureSize(name, kCapWidth, kVitalPlateHeight);
        SkurlHUDDraw::SetTextureSize("HU_NamePanelVital_02.png", kMiddleWidth, kVitalPlateHeight);
        SkurlHUDDraw::SetTextureSize("HU_SideArrow_01.png", kArrowWidth, kArrowHeight);
    }
    ~PlateTextures() { SkurlHUDDraw::ClearTextureSizes(); }
    PlateTextures(const PlateTextures&) = delete;
    PlateTextures& operator=(const PlateTextures&) = delete;
};
// The first equipment row with an icon id, its icon's texture stated (64 x 64); 78 when none.
inline uint32_t StateAnIcon()
{
    for (uint32_t i = 0; i < SkurlHUDGadgetIcon::kNoEquipment; ++i)
        if (const EquipTableEntry* entry = GetEquipTableEntry(i))
            if (entry->iconUsable != 0)
            {
                SkurlHUDDraw::SetTextureSize(SkurlHUDGadgetIcon::IconTextureOf(entry->iconUsable).c_str(), 64.0f,
                                             64.0f);
                return i;
            }
    return SkurlHUDGadgetIcon::kNoEquipment;
}
} // namespace HUDTesting
