// The world system's creation callbacks, registered by the game under the names bundles call
// them by: each fills a new custom instance with the geometry of one part of the world (the
// three land layers, the damage, the girders, the water in front and behind, the collision
// view). The land layers set up the geometry of the baker's layers and the water callbacks
// build the water manager's records.
#pragma once

#include "XBase/HuxTypes.h"

class IXResourceInstance;

typedef HRESULT (*WS_GeometryCallback)(IXResourceInstance* instance);

HRESULT WS_CreateNoGeometry(IXResourceInstance* instance);

// The background, middle and foreground land layers (their geo sets' SetUpLayer); 0.
HRESULT WS_CreateLayerBG(IXResourceInstance* instance);
HRESULT WS_CreateLayerMID(IXResourceInstance* instance);
HRESULT WS_CreateLayerFG(IXResourceInstance* instance);
// The damage and girder geometry and the collision view: the destruction and collision managers
// build them.
HRESULT WS_CreateDamageGeometry(IXResourceInstance* instance);
HRESULT WS_CreateGirderGeometry(IXResourceInstance* instance);
// The water behind and in front of the land: the world's water manager builds the next record.
HRESULT WS_CreateWaterGeometryBack(IXResourceInstance* instance);
HRESULT WS_CreateWaterGeometryFront(IXResourceInstance* instance);
HRESULT WS_CreateCollisionGeometry(IXResourceInstance* instance);
