// The world system's creation callbacks, registered by the game under the names bundles call
// them by: each fills a new custom instance with the geometry of one part of the world (the
// three land layers, the damage, the girders, the water in front and behind, the collision
// view). Until the rest of the world's runtime geometry is built one callback that adds
// nothing and answers 0 stands for the others.
#pragma once

#include "XBase/HuxTypes.h"

class IXResourceInstance;

typedef HRESULT (*WS_GeometryCallback)(IXResourceInstance* instance);

HRESULT WS_CreateNoGeometry(IXResourceInstance* instance);

constexpr WS_GeometryCallback WS_CreateLayerBG = &WS_CreateNoGeometry;
constexpr WS_GeometryCallback WS_CreateLayerMID = &WS_CreateNoGeometry;
constexpr WS_GeometryCallback WS_CreateLayerFG = &WS_CreateNoGeometry;
constexpr WS_GeometryCallback WS_CreateDamageGeometry = &WS_CreateNoGeometry;
constexpr WS_GeometryCallback WS_CreateGirderGeometry = &WS_CreateNoGeometry;
// The water behind and in front of the land: the world's water manager builds the next record.
HRESULT WS_CreateWaterGeometryBack(IXResourceInstance* instance);
HRESULT WS_CreateWaterGeometryFront(IXResourceInstance* instance);
constexpr WS_GeometryCallback WS_CreateCollisionGeometry = &WS_CreateNoGeometry;
