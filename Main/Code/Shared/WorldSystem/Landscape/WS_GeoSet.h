// WS_GeoSet: draws one baked land layer as the engine's landscape geometry set, one textured quad
// per land tile, the middle layer's quads also carrying the background tile behind them. The
// layer's start-up callback makes the set (SetUpLayer); the baker fills it after the layer's
// tiles exist. The shape, its shader and render states wait for the landscape shaders.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class LandLayerGeometry;
class LandTileGrid;
class XLandscapeGeomSet;

class WS_GeoSet
{
public:
    static constexpr uint32_t kVertexBytes = 20;
    static constexpr uint32_t kIndicesPerTile = 7;
    static constexpr uint32_t kBuildingFades = 8;

    WS_GeoSet();
    ~WS_GeoSet();
    WS_GeoSet(const WS_GeoSet&) = delete;
    WS_GeoSet& operator=(const WS_GeoSet&) = delete;

    // Keeps the holder; a layer outside 1..3 is reported and has no pass. Always true.
    bool Create(LandLayerGeometry* holder, int32_t layer);
    // The layer's geometry set (open land unless the world is a fort); created is set.
    void SetUpLayer(void* parentNode, const char* shapeName, const char* shaderName, const char* vertexProgram,
                    const char* fragmentProgram, bool depthTest, bool shaderFlag);
    // One quad per tile of the grid at texelsPerPixel texels per land unit; background gives the
    // middle layer's second textures (null elsewhere).
    void FillGeometry(const LandTileGrid& grid, int32_t layer, float texelsPerPixel, const LandTileGrid* background);
    void SetWaterLevel(float level);
    // Everything let go; not created.
    void Reset();

    bool IsCreated() const { return m_created != 0; }
    XLandscapeGeomSet* GetGeometrySet() const { return m_pGeometrySet.Get(); }
    void SetGeometrySet(XLandscapeGeomSet* set);

private:
    uint8_t m_created = 0;
    LandLayerGeometry* m_pHolder = nullptr;
    void* m_pParentNode = nullptr;
    HuxPtr<XLandscapeGeomSet> m_pGeometrySet;
};
