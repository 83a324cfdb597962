// The land layers' creation callbacks: each sets up the geo set of the baker's tile set for its
// layer with the layer's shape, shader and programs, under the new instance's root group.
#include "WorldSystem/Bake/LandTileSet.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Landscape/LandLayerNames.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "XS/nodes/XGroup.h"

namespace
{
HRESULT SetUpLayer(int32_t layer, IXResourceInstance* instance)
{
    const LandLayerNames& names = *FindLandLayerNames(layer);
    WS_Baker* baker = WS_System::GetInstance()->GetBaker();
    LandTileSet* set = baker != nullptr ? baker->GetTileSet(layer) : nullptr;
    XGroup* root = WS_GpuObjects::RootGroup(instance);
    if (set != nullptr)
        set->GetGrid().GetLayerGeometry().GetGeoSet().SetUpLayer(
            root != nullptr ? static_cast<IXSerializable*>(root) : nullptr, names.shape, names.shader,
            names.vertexProgram, names.fragmentProgram, true, true);
    return S_OK;
}
} // namespace

HRESULT WS_CreateLayerBG(IXResourceInstance* instance)
{
    return SetUpLayer(1, instance);
}

HRESULT WS_CreateLayerMID(IXResourceInstance* instance)
{
    return SetUpLayer(2, instance);
}

HRESULT WS_CreateLayerFG(IXResourceInstance* instance)
{
    return SetUpLayer(3, instance);
}
