#include "WorldSystem/Landscape/LandLayerGeometry.h"

#include "XS/gamegeometry/XLandscapeGeomSet.h"

LandLayerGeometry::LandLayerGeometry() = default;

LandLayerGeometry::~LandLayerGeometry() = default;

void LandLayerGeometry::UpdateWaterLevel() {}

void LandLayerGeometry::SetGeometrySet(XLandscapeGeomSet* set)
{
    m_pGeometrySet = set;
}
