// AISimulationManager: the computer player's simulation worlds, a member of the turn processor.
// It lends its worlds to one kind of trial at a time (traversal, shot, legacy), encloses each
// think command between the begin and end of the current kind's worlds, and keeps the event bits
// that the scoring raises and the processor takes each frame. The worlds themselves are not made
// yet, so every kind has none behind it. The per-world managers a simulation state sets when it
// makes its own are reached through the static getters below from anywhere in the game.
#pragma once

#include <cstdint>
#include <optional>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/SimulationScope.h"

class BaseVehicle;
class GadgetMan;
class PhysicsMan;

class AISimulationManager
{
public:
    static constexpr int32_t kMaxSimulations = 16;
    static constexpr uint32_t kVehicleSlots = 36;

    AISimulationManager() = default;
    virtual ~AISimulationManager() = default;
    AISimulationManager(const AISimulationManager&) = delete;
    AISimulationManager& operator=(const AISimulationManager&) = delete;

    // ---- the kinds ----
    // The kind takes the worlds (none: nothing).
    virtual void SelectKind(SimulationKind kind);
    // The current kind gives the worlds back; the flag keeps the worlds' tables as they are.
    virtual void ReleaseKind(bool keepTables);
    // Every world of the current kind begins (the simulation scope entered) and ends again;
    // nothing without a current kind.
    bool AreWorldsBegun() const { return m_allWorldsScope.has_value(); }
    virtual void BeginAllWorlds();
    virtual void EndAllWorlds();
    SimulationKind GetCurrentKind() const { return m_kind; }
    // The shutdown at round end: the current kind released, the worlds ended.
    void Finish();

    // ---- the event bits the scoring raises and the processor takes ----
    void RaiseEvent(uint32_t bit);
    void AddEvents(uint32_t bits) { m_events |= bits; }
    // The bits, cleared.
    uint32_t TakeEvents();

    // Every world's physics manager closed to new registrations: the round has made its bodies.
    static void LockWorldPhysicsTables();

    // ---- the worlds' own managers ----
    // Null for the real world (-1), an index outside the worlds, or a world without one.
    static PhysicsMan* GetPhysicsMan(int32_t simulationIndex);
    static void SetPhysicsMan(int32_t simulationIndex, PhysicsMan* manager);
    // The gadget manager of the world, the same way.
    static GadgetMan* GetGadgetMan(int32_t simulationIndex);
    static void SetGadgetMan(int32_t simulationIndex, GadgetMan* manager);
    // The world's copy of the vehicle of that index (0..35), the same way; a world sets its
    // copies as it makes them.
    static BaseVehicle* FindVehicle(int32_t simulationIndex, uint32_t vehicleIndex);
    static void SetVehicle(int32_t simulationIndex, uint32_t vehicleIndex, BaseVehicle* vehicle);

private:
    SimulationKind m_kind = kSimulationKind_None;
    // Held from the begin of every world of the kind to their end.
    std::optional<SimulationScope> m_allWorldsScope;
    uint32_t m_events = 0;
};
