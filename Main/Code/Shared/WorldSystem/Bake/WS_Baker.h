// WS_Baker: turns the world scene graph into the land a match is played on (three layers of
// land tiles, the land-info map, the collision plane, the building registry), one GPU job a
// rendered frame, or reads a baked world stream back without baking. The world system makes one
// at initialisation, sets its bake pass up from the update and runs its jobs from the render
// step. Until the baking is built its pass is never ready, no job is ever queued and a baked
// world cannot be read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "WorldSystem/Bake/LandTileGrid.h"

class IXSequentialStream;

class WS_Baker
{
public:
    WS_Baker() = default;
    WS_Baker(const WS_Baker&) = delete;
    WS_Baker& operator=(const WS_Baker&) = delete;

    // The job queue emptied.
    void ClearJobs();
    // Every tile layer's textures and geometry released.
    void ReleaseTiles();
    // The bake pass and its camera are set up.
    bool IsBakePassReady() const { return false; }
    // One step of setting the bake pass up.
    void UpdateBakePassState();
    bool HasQueuedJobs() const { return false; }
    // Runs the next queued job.
    void ProcessBakeJobs();
    // The land, the land-info map and the buildings from a baked world stream; false when it
    // cannot be read.
    bool ReadBakedWorld(IXSequentialStream* stream);
    // What the land-info map says at (x, y) for the query; 0 without a baked world.
    uint32_t GetBakedLandInfo(int32_t x, int32_t y, int32_t query) const;

    // The baked layers by tier (1 background, 2 middle, 3 foreground); an entry may be empty.
    std::map<int32_t, std::unique_ptr<LandTileGrid>>& GetTileSets() { return m_tileSets; }

private:
    std::map<int32_t, std::unique_ptr<LandTileGrid>> m_tileSets;
};
