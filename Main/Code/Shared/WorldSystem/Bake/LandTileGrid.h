// LandTileGrid: one baked land layer (background, middle or foreground) cut into 512 x 512
// tiles with their textures and land flags, and the layer geometry that draws them. The baker
// keeps one for each layer it baked or read. Until the land tiles are built a grid holds no
// tile, only its geometry holder.
#pragma once

#include "WorldSystem/Landscape/LandLayerGeometry.h"

class LandTileGrid
{
public:
    LandTileGrid() = default;
    LandTileGrid(const LandTileGrid&) = delete;
    LandTileGrid& operator=(const LandTileGrid&) = delete;

    LandLayerGeometry& GetLayerGeometry() { return m_geometry; }

private:
    LandLayerGeometry m_geometry;
};
