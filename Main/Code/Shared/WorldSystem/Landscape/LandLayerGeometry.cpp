/*
 * Ties one layer's geo set to its tile grid and guards it with a built flag. Build works once,
 * until ReleaseGeometry or Reset clears the flag.
 */
#include "WorldSystem/Landscape/LandLayerGeometry.h"

#include "WorldSystem/Driver/WS_System.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

LandLayerGeometry::LandLayerGeometry() = default;

LandLayerGeometry::~LandLayerGeometry() = default;

void LandLayerGeometry::Build(const LandTileGrid& grid, int32_t layer, float texelsPerPixel,
                              const LandTileGrid* background)
{
    if (m_built != 0)
        return;
    m_pGrid = &grid;
    m_layer = layer;
    // Create comes first because it can bring in the geometry set that FillGeometry then writes
    // to.
    m_geoSet.Create(this, layer);
    m_geoSet.FillGeometry(grid, layer, texelsPerPixel, background);
    m_built = 1;
}

void LandLayerGeometry::UpdateWaterLevel()
{
    // Before a build there may be no set to receive the level.
    if (m_built == 0)
        return;
    m_geoSet.SetWaterLevel(WS_System::GetInstance()->GetNormalisedWaterLevel());
}

void LandLayerGeometry::ReleaseGeometry()
{
    m_geoSet.FreeGeometry();
    m_pGrid = nullptr;
    m_layer = 0;
    m_built = 0;
}

void LandLayerGeometry::Reset()
{
    m_geoSet.Reset();
    m_pGrid = nullptr;
    m_layer = 0;
    m_built = 0;
}
