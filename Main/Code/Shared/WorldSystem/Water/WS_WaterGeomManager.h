// WS_WaterGeomManager: the sea at the bottom of the world (the water in front of and behind the
// land, its reflection, the fish tank, the sky box) and the current water level, which the turn
// logic raises and the landscape, girders, particles and physics read (physics from its jobs on
// any thread, hence the atomic). One instance lives in the world system, with the environment
// record. Until the water renderer is built its four water layers never appear, so the world
// update asks for them every frame and the water camera never exists.
#pragma once

#include <atomic>

#include "WorldSystem/Water/WS_Environment.h"

class WS_WaterGeomManager
{
public:
    // World y of the water surface after a reset: 128 above the bottom of the world.
    static constexpr float kResetWaterLevel = -1920.0f;

    WS_WaterGeomManager() { Reset(); }
    WS_WaterGeomManager(const WS_WaterGeomManager&) = delete;
    WS_WaterGeomManager& operator=(const WS_WaterGeomManager&) = delete;

    // Every field back to its start, the level to -1920.
    void Reset();
    // The backdrop objects of the world released.
    void ReleaseWorld();
    // The four water layers (back and front, high and low quality) are all present.
    bool HasWaterLayers() const { return false; }
    // The frame's water; true.
    bool Update();
    // Looks the water layers up, which makes the render scene build them.
    void RequestWaterLayers();
    // The backdrop is reloaded and the reflection levels refreshed at the next update.
    void MarkWorldStarted();

    float GetWaterLevel() const { return m_waterLevel.load(std::memory_order_relaxed); }
    void SetWaterLevel(float level) { m_waterLevel.store(level, std::memory_order_relaxed); }
    // (level + 2048) / 4096 once the water camera exists, else 0.
    float GetNormalisedWaterLevel() const;

    WS_Environment& GetEnvironment() { return m_environment; }

private:
    WS_Environment m_environment;
    bool m_hasWaterCamera = false;
    std::atomic<float> m_waterLevel{kResetWaterLevel};
};
