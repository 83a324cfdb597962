// The UI textures the HUD's plates, arrows and icons draw with, held for a test by the UI
// resources as the UI start-up holds them in the program, and removed again when the test ends.
#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"
#include "Skurls/Equip/EquipTable.h"
#include "ui/UiTextureKit.h"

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
            Add(name, kCapWidth, kPlateHeight);
        Add("HU_NamePanel_02.png", kMiddleWidth, kPlateHeight);
        for (const char* name : {"HU_NamePanelVital_01.png", "HU_NamePanelVital_03.png"})
            Add(name, kCapWidth, kVitalPlateHeight);
        Add("HU_NamePanelVital_02.png", kMiddleWidth, kVitalPlateHeight);
        Add("HU_SideArrow_01.png", kArrowWidth, kArrowHeight);
    }
    ~PlateTextures() { UiTextureKit::RemoveTextures(names); }
    PlateTextures(const PlateTextures&) = delete;
    PlateTextures& operator=(const PlateTextures&) = delete;

    // A texture the test adds (an icon, say), removed with the others.
    void Add(const std::string& name, float width, float height)
    {
        UiTextureKit::AddTexture(name.c_str(), static_cast<uint32_t>(width), static_cast<uint32_t>(height));
        names.push_back(name);
    }
    std::vector<std::string> names;
};
// The first equipment row with an icon id, its icon's texture added (64 x 64) with the plates'
// textures; 78 when none.
inline uint32_t StateAnIcon(PlateTextures& textures)
{
    for (uint32_t i = 0; i < SkurlHUDGadgetIcon::kNoEquipment; ++i)
        if (const EquipTableEntry* entry = GetEquipTableEntry(i))
            if (entry->iconUsable != 0)
            {
                textures.Add(SkurlHUDGadgetIcon::IconTextureOf(entry->iconUsable), 64.0f, 64.0f);
                return i;
            }
    return SkurlHUDGadgetIcon::kNoEquipment;
}
} // namespace HUDTesting
