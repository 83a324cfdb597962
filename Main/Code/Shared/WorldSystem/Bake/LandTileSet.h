// LandTileSet: the tiles of one land layer (1 background, 2 middle, 3 foreground). Built from
// the bake image in a game bake (one mip-mapped texture per non-empty tile), written as a tile
// section of a baked world file, or read back from one. Each texel keeps its colour and, in its
// alpha byte, a 3-bit opacity under the land-info flags of its pixel, so a file load can rebuild
// the land-info map from the tiles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "WorldSystem/Bake/BakeJob.h"
#include "WorldSystem/Bake/LandTileGrid.h"

class IXSequentialStream;
class IXStream;
class LandInfoMap;

class LandTileSet
{
public:
    static constexpr uint32_t kTileSize = LandTileGrid::kTileSize;
    static constexpr uint32_t kBytesPerTexel = 4;
    static constexpr uint32_t kBlockBytes = kTileSize * kTileSize * kBytesPerTexel;
    // The largest grid a file may describe: the baked world.
    static constexpr uint32_t kMaxWidth = 8192;
    static constexpr uint32_t kMaxHeight = 4096;
    // Texel rows between two keep-alive calls.
    static constexpr uint32_t kKeepAliveRows = 101;

    // keepAlive is called during long conversions (may be empty).
    explicit LandTileSet(std::function<void()> keepAlive = {});
    ~LandTileSet();
    LandTileSet(const LandTileSet&) = delete;
    LandTileSet& operator=(const LandTileSet&) = delete;

    // Total 0, the grid emptied (its textures released).
    void Reset();
    void SetJob(const BakeJob& job) { m_job = job; }
    const BakeJob& GetJob() const { return m_job; }
    int32_t GetLayer() const { return int32_t(m_job.layerKey); }
    bool SizeGrid(int32_t layer, uint32_t width, uint32_t height, uint32_t tileSize);

    // The game bake: the grid sized by the job at the land texture scale, one texture a
    // non-empty tile. image is the bake image (land info's size, RGBA, top row first).
    bool BuildLayerTiles(const uint8_t* image, LandInfoMap& landInfo);
    // The file bake: the layer's tile section at full resolution, blocks in tile order.
    bool WriteLayerTiles(IXStream* stream, const uint8_t* image, LandInfoMap& landInfo);
    // A tile section back: textures made, the layer's land-info bits rebuilt. False, the layer
    // left empty, when the section does not describe a grid of whole 512 tiles on the map (the
    // grid of its job when it has one) or is cut short.
    bool ReadLayerTiles(IXSequentialStream* stream, LandInfoMap& landInfo);
    // Every texture released through the device, the grid and its geometry emptied.
    void ReleaseTiles();
    // The first tile in array order with the data index, or null.
    LandTile* FindTileByDataIndex(int32_t dataIndex);

    // The tiles from the image at scale texels per land pixel; with a stream each non-empty
    // tile is written as a block, without one it gets its texture. False when a write fails.
    bool BuildTiles(const uint8_t* image, LandInfoMap& landInfo, IXSequentialStream* stream, float scale);
    // The 512 x 512 texture of a tile's texels with its nine further levels; null when the device
    // makes none.
    static HMetalTexture* CreateTileTexture(const uint8_t* texels, int32_t dataIndex);
    // One 2 x 2 box level of the one above (size x size texels in, size / 2 out): colour bytes
    // averaged, the alpha's opacity averaged under the four flags ORed.
    static void MakeMipLevel(const uint8_t* source, uint32_t size, uint8_t* destination);
    // The nine levels below a tile (256 x 256 down to 1 x 1), each handed on as it is made.
    static void MakeMipLevels(const uint8_t* texels,
                              const std::function<void(uint32_t level, uint32_t size, const uint8_t* texels)>& made);

    // Texels of the grid per land unit: the land texture scale for a game bake, 1 for a file's
    // full-resolution grid, so every grid covers the world.
    float GetTexelsPerLandPixel() const;
    // The layer geometry built over the grid (background: the middle layer's second textures).
    void BuildGeometry(const LandTileSet* background);

    LandTileGrid& GetGrid() { return m_grid; }
    const LandTileGrid& GetGrid() const { return m_grid; }
    uint32_t GetTotalBlockBytes() const { return m_totalBytes; }

private:
    bool WriteGridSection(IXSequentialStream* stream) const;
    bool ReadGridSection(IXSequentialStream* stream);
    void RebuildLandInfo(const LandTile& tile, const uint8_t* texels, LandInfoMap& landInfo) const;

    uint32_t m_totalBytes = 0;
    uint32_t m_bytesPerTexel = kBytesPerTexel;
    std::function<void()> m_keepAlive;
    BakeJob m_job;
    LandTileGrid m_grid;
    // The one tile buffer every tile reuses.
    std::unique_ptr<uint8_t[]> m_buffer;
};
