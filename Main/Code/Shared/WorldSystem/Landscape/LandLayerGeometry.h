// LandLayerGeometry: what draws one baked land layer, one textured quad per land tile through
// the layer's WS_GeoSet, with the layer's water line and, in the foreground, the fades of
// buildings 1 to 7. Each land tile grid carries one; the baker builds it once the layer's tiles
// exist, the world's reset lets it go.
#pragma once

#include <cstdint>

#include "WorldSystem/Landscape/WS_GeoSet.h"

class LandTileGrid;
class XLandscapeGeomSet;

class LandLayerGeometry
{
public:
    LandLayerGeometry();
    ~LandLayerGeometry();
    LandLayerGeometry(const LandLayerGeometry&) = delete;
    LandLayerGeometry& operator=(const LandLayerGeometry&) = delete;

    // Once per holder: the geo set created and filled from the grid (placed at texelsPerPixel
    // texels per land unit; background gives the middle layer's second textures).
    void Build(const LandTileGrid& grid, int32_t layer, float texelsPerPixel = 1.0f,
               const LandTileGrid* background = nullptr);
    bool IsBuilt() const { return m_built != 0; }
    int32_t GetLayer() const { return m_layer; }
    // The water manager's normalised level into the geometry set, once it is built.
    void UpdateWaterLevel();
    // The quads of the layer (null until the layer's set-up or build makes them).
    XLandscapeGeomSet* GetGeometrySet() const { return m_geoSet.GetGeometrySet(); }
    // Holds the set given (a reference is taken).
    void SetGeometrySet(XLandscapeGeomSet* set) { m_geoSet.SetGeometrySet(set); }
    WS_GeoSet& GetGeoSet() { return m_geoSet; }
    // The tiles are let go: the set's buffers freed (its shape, set and layer resource stay for
    // the next build); no grid, layer 0, not built.
    void ReleaseGeometry();
    // The geo set reset; no grid, layer 0, not built.
    void Reset();

private:
    uint8_t m_built = 0;
    WS_GeoSet m_geoSet;
    const LandTileGrid* m_pGrid = nullptr;
    int32_t m_layer = 0;
};
