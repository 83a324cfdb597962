// WS_DestructionManager: carves explosion holes, beam cuts and girders into the land and keeps
// the collision map in step with what it drew. One instance lives in the world system. The
// game's task tree and the replay driver mark every unpaused logic step as "simulation advanced";
// the destruction update consumes the mark. Until the land destruction is built its update,
// clear, theme textures and snapshot section have nothing to do and answer success.
#pragma once

#include <cstdint>

class StreamReader;
class StreamWriter;

class WS_DestructionManager
{
public:
    WS_DestructionManager() { Shutdown(); }
    WS_DestructionManager(const WS_DestructionManager&) = delete;
    WS_DestructionManager& operator=(const WS_DestructionManager&) = delete;

    // The queued destruction drawn into the land; the simulation-advanced mark is consumed.
    // True (false only when its start-up fails).
    bool Update();
    // Queue, lists and building hits emptied.
    void Clear();
    // Pools and GPU objects freed; the next update starts them again.
    void Shutdown();
    // The theme's rim and occluder textures; true when they are in place.
    bool LoadThemeTextures();
    // The destruction history into a snapshot and back; true on success.
    bool WriteState(StreamWriter* writer);
    bool ReadState(StreamReader* reader);

    // The destructible-tile map from a finished collision plane (8192 x 4096 bits, 1,024 bytes a
    // row). Nothing keeps tiles until the land destruction is built.
    void BuildTileMapFromMask(const uint8_t*) {}

    // Whether a point of a prefab building counts as destroyed: true for building 0 and while no
    // building is registered, which none is until the land destruction is built.
    bool IsBuildingPointDestroyed(float x, float y, int32_t building) const
    {
        return (void)x, (void)y, (void)building, true;
    }
    // The building's bounds: left, top (y up), width, height; zeros when none is registered.
    void GetBuildingRect(int32_t building, float (&bounds)[4]) const
    {
        (void)building;
        bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0.0f;
    }

    void SetSimulationAdvanced(uint8_t advanced) { m_simulationAdvanced = advanced; }
    uint8_t GetSimulationAdvanced() const { return m_simulationAdvanced; }

private:
    uint8_t m_simulationAdvanced = 0;
};
