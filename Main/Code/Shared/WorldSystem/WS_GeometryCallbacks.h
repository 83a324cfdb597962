// The world system's creation callbacks, registered by the game under the names bundles call
// them by: each fills a new custom instance with the geometry of one part of the world (the
// three land layers, the damage, the girders, the water in front and behind, the collision
// view). Until the world's runtime geometry is built they add nothing and answer 0.
#pragma once

#include "XBase/HuxTypes.h"

class IXResourceInstance;

HRESULT WS_CreateLayerBG(IXResourceInstance* instance);
HRESULT WS_CreateLayerMID(IXResourceInstance* instance);
HRESULT WS_CreateLayerFG(IXResourceInstance* instance);
HRESULT WS_CreateDamageGeometry(IXResourceInstance* instance);
HRESULT WS_CreateGirderGeometry(IXResourceInstance* instance);
HRESULT WS_CreateWaterGeometryBack(IXResourceInstance* instance);
HRESULT WS_CreateWaterGeometryFront(IXResourceInstance* instance);
HRESULT WS_CreateCollisionGeometry(IXResourceInstance* instance);
