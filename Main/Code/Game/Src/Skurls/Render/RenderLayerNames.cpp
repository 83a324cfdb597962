/*
 * Keeps a fixed table of render layer names and finds entries by text or by position. Both lookups
 * return the table's own pointer to a string literal, which stays valid after the caller's string
 * is gone.
 */
#include "Skurls/Render/RenderLayerNames.h"

#include <cstring>

namespace
{
// Each entry is a pass name, a colon and a layer name, or a bare layer name.
constexpr const char* kNames[kRenderLayerNameCount] = {
    "FWDP_Transparent:WS_RenderGeometry_Wind",
    "FWDP_Transparent:WS_RenderGeometry_GameBG",
    "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI",
    "FWDP_Transparent:WS_RenderGeometry_GameMID",
    "FWDP_Transparent:WS_RenderGeometry_GameFG",
    "FWDP_Transparent:WS_LandscapeBG",
    "FWDP_Transparent:WS_LandscapeMID",
    "FWDP_Transparent:WS_LandscapeFG",
    "BackgroundPass:WS_Background",
    "WaterPassBack:DRL_WaterLayer",
    "WaterPassFront:DRL_WaterLayer",
    "DRL_RenderGeometry_GameBG",
    "DRL_RenderGeometry_GuiBG",
    "PostProcessA:CombineLayers",
    "ParticlesBackground",
    "FWDP_Transparent:ParticlesBack",
    "FWDP_Transparent:ParticlesFront",
    "WaterPassFront:ParticlesWaterFront",
    "PostProcessA:ParticlesAdditive",
    "PostProcessA:PPL_ScriptEditor",
    "PostProcessA:PPL_GUI_1",
    "PostProcessA:PPL_Cursors",
    "PostProcessA:PPL_GUI_2",
    "PostProcessA:PPL_Fade",
    "PostProcessA:PPL_Last",
    "PostProcessA:PPL_LoadingScreen",
    "PostProcessA:PPL_Debug",
    "LoadingScreen:FINAL_LoadingScreen",
};
} // namespace

const char* FindRenderLayerName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // The count in the header must match the literals: a larger one would leave null entries at
    // the end, which strcmp cannot take.
    for (const char* entry : kNames)
    {
        // The whole entry must match, pass name included: "WS_Background" alone does not find
        // "BackgroundPass:WS_Background".
        if (std::strcmp(entry, name) == 0)
            return entry;
    }
    return nullptr;
}

const char* GetRenderLayerName(uint32_t index)
{
    return index < kRenderLayerNameCount ? kNames[index] : nullptr;
}
