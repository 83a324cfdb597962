// The land layers' creation callbacks: each sets up the geo set of the baker's tile set for its
// layer with the layer's shape, shader and programs.
#include "WorldSystem/Bake/LandTileSet.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/WS_GeometryCallbacks.h"

namespace
{
struct LayerNames
{
    int32_t layer;
    const char* shape;
    const char* shader;
    const char* vertexProgram;
    const char* fragmentProgram;
};

constexpr LayerNames kLayers[3] = {
    {1, "WSLandscapeBGShape", "WSLandscapeBG", "Root.System.WSLandscapeBGV.Vert", "Root.System.WSLandscapeBGF.Frag"},
    {2, "WSLandscapeMIDShape", "WSLandscape", "Root.System.WSLandscapeV.Vert", "Root.System.WSLandscapeF.Frag"},
    {3, "WSLandscapeFGShape", "WSLandscapeFG", "Root.System.WSLandscapeFGV.Vert", "Root.System.WSLandscapeFGF.Frag"},
};

HRESULT SetUpLayer(const LayerNames& names, IXResourceInstance* instance)
{
    WS_Baker* baker = WS_System::GetInstance()->GetBaker();
    LandTileSet* set = baker != nullptr ? baker->GetTileSet(names.layer) : nullptr;
    if (set != nullptr)
        set->GetGrid().GetLayerGeometry().GetGeoSet().SetUpLayer(instance, names.shape, names.shader,
                                                                  names.vertexProgram, names.fragmentProgram, true,
                                                                  true);
    return S_OK;
}
} // namespace

HRESULT WS_CreateLayerBG(IXResourceInstance* instance)
{
    return SetUpLayer(kLayers[0], instance);
}

HRESULT WS_CreateLayerMID(IXResourceInstance* instance)
{
    return SetUpLayer(kLayers[1], instance);
}

HRESULT WS_CreateLayerFG(IXResourceInstance* instance)
{
    return SetUpLayer(kLayers[2], instance);
}
