// LandTileGrid: one baked land layer (background, middle or foreground) cut into 512 x 512
// tiles, row-major (tile index = row x columns + column), each with its block number in a baked
// world file, its count of opaque texels and its texture; and the layer geometry that draws them.
#pragma once

#include <cstdint>
#include <vector>

#include "WorldSystem/Landscape/LandLayerGeometry.h"

class HMetalTexture;

struct LandTile
{
    uint32_t index = 0;
    // The tile's block in the file; -1 when the tile is empty.
    int32_t dataIndex = -1;
    // Texels whose alpha byte is not 0.
    uint32_t opaqueCount = 0;
    // Released through the Metal device.
    HMetalTexture* texture = nullptr;
};

class LandTileGrid
{
public:
    static constexpr uint32_t kTileSize = 512;

    LandTileGrid() = default;
    LandTileGrid(const LandTileGrid&) = delete;
    LandTileGrid& operator=(const LandTileGrid&) = delete;

    // Empty, then columns x rows tiles covering width x height (raised to whole tiles).
    void Size(uint32_t width, uint32_t height, uint32_t tileSize);
    // No tile, sizes 0, not valid (textures are the tile set's to release first).
    void Clear();

    bool IsValid() const { return m_valid != 0; }
    uint32_t GetTileSize() const { return m_tileSize; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetColumns() const { return m_columns; }
    uint32_t GetRows() const { return m_rows; }
    uint32_t GetTileCount() const { return uint32_t(m_tiles.size()); }
    LandTile& GetTile(uint32_t index) { return m_tiles[index]; }
    const LandTile& GetTile(uint32_t index) const { return m_tiles[index]; }
    // Null off the grid.
    const LandTile* GetTileAt(uint32_t column, uint32_t row) const;

    LandLayerGeometry& GetLayerGeometry() { return m_geometry; }

private:
    uint8_t m_valid = 0;
    uint32_t m_tileSize = kTileSize;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_columns = 0;
    uint32_t m_rows = 0;
    std::vector<LandTile> m_tiles;
    LandLayerGeometry m_geometry;
};
