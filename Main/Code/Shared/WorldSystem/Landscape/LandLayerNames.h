// The names each baked land layer is drawn under: its graphical resource and the pass that
// resource is placed in, and the shape, shader and programs its creation callback builds.
#pragma once

#include <cstdint>

struct LandLayerNames
{
    int32_t layer;
    const char* resource;
    const char* pass;
    const char* shape;
    const char* shader;
    const char* vertexProgram;
    const char* fragmentProgram;
};

inline constexpr LandLayerNames kLandLayerNames[3] = {
    {1, "WSLandscapeBG", "FWDP_Transparent:WS_LandscapeBG", "WSLandscapeBGShape", "WSLandscapeBG",
     "Root.System.WSLandscapeBGV.Vert", "Root.System.WSLandscapeBGF.Frag"},
    {2, "WSLandscapeMID", "FWDP_Transparent:WS_LandscapeMID", "WSLandscapeMIDShape", "WSLandscape",
     "Root.System.WSLandscapeV.Vert", "Root.System.WSLandscapeF.Frag"},
    {3, "WSLandscapeFG", "FWDP_Transparent:WS_LandscapeFG", "WSLandscapeFGShape", "WSLandscapeFG",
     "Root.System.WSLandscapeFGV.Vert", "Root.System.WSLandscapeFGF.Frag"},
};

// The names of layer 1..3; null for any other.
inline const LandLayerNames* FindLandLayerNames(int32_t layer)
{
    return layer >= 1 && layer <= 3 ? &kLandLayerNames[layer - 1] : nullptr;
}
