// AISimulationState: one of the computer player's simulation worlds, a private copy of what a
// trial can touch. It owns its physics manager, gadget manager, payload manager (shot worlds
// only), three phantom creatures and one vehicle copy per vehicle type, all given its index;
// the match's bodies are shared through its physics table except where a copy takes their
// slot. The AI steps it, never the frame: it is in no game snapshot and no checksum. The
// simulation manager makes the worlds and lends them to one kind of trial at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/TaskTree/TaskObject.h"
#include "XApp/LogicalRandomState.h"
#include "XMath/XVector.h"

class AIPayloadMan;
class AIPhantomSkurl;
class BaseVehicle;
class GadgetMan;
class PhysicsEntity;
class PhysicsMan;
class Skurl;

extern const CLSID CLSID_AISimulationState;

class AISimulationState : public TaskObject
{
public:
    static constexpr uint32_t kPhantoms = 3;
    static constexpr uint32_t kVehicleCopies = 8;
    static constexpr uint32_t kMaxEntities = 42;
    static constexpr uint32_t kSettleSteps = 100;
    // The one buffer the copies into every world go through (main thread only).
    static constexpr uint32_t kCopyBufferSize = 102400;

    // Before the world joins its manager: its index and whether it fires payloads.
    void SetUp(int32_t index, bool withPayloads);

    void Initialise() override;
    void OnDetached() override;
    int32_t GetSimulationIndex() override { return m_index; }
    // Stepped by the AI, not by the frame: out of saving, loading and the tree's checksum.
    int32_t IsSnapshotEnabled() override { return 0; }

    // copies: the current kind keeps copies of the match (traversal and shot trials).
    void Begin(bool copies);
    void End(bool copies);
    bool IsInUse() const { return m_inUse != 0; }
    // As a trial starts: lists emptied, the match's physics copied in and its current creature;
    // false, with the world left unprepared, when a copy does not fit the buffer.
    bool PrepareWorld(bool copies);
    // The phantom standing for the creature (reused when one already does; a fourth creature
    // takes the third phantom); -1 when it cannot be copied.
    int32_t CopySkurl(Skurl* creature);
    // -1 for none; 0 once the world's copy of its type stands for it.
    int32_t CopyVehicle(BaseVehicle* vehicle);
    // True while fewer than 42 were listed; the 43rd is refused and logged.
    bool AddEntity(PhysicsEntity* entity);
    void ClearEntities() { m_entityCount = 0; }
    // The world's own generator, which its steps draw from in place of the match's; seeded on
    // the main thread as each trial starts.
    void SeedRandom(uint32_t seed);
    const LogicalRandomState& GetRandomState() const { return m_random; }
    // For a scope (LogicalRandomThreadScope) under which a trial's own steps draw from it.
    LogicalRandomState* GetRandom() { return &m_random; }
    // The trial's traces gone: payloads reset, the vehicle copies used and the payload manager
    // back as the world made them, the match's bodies back in their slots (unless keepTables),
    // the lists emptied.
    void ResetWorld(bool keepTables);
    // The gadget manager, the listed entities, the vehicle and the phantoms, in that order.
    void UpdateWorld(float elapsed);
    // Every listed entity, the vehicle's parts and the phantoms moved and collided once.
    void StepPhysics();
    // A body the match forgets leaves the world's table and list too.
    void ForgetEntity(PhysicsEntity* entity);

    PhysicsMan* GetPhysicsMan() const { return m_pPhysics; }
    GadgetMan* GetGadgetMan() const { return m_pGadgets; }
    AIPayloadMan* GetPayloadMan() const { return m_pPayloads; }
    uint32_t GetPhantomCount() const { return m_phantomsInUse; }
    // Null at or past the count in use.
    AIPhantomSkurl* GetPhantom(uint32_t i) const { return i < m_phantomsInUse ? m_phantoms[i] : nullptr; }
    // Any of the three, in use or not.
    AIPhantomSkurl* GetPhantomSlot(uint32_t i) const { return i < kPhantoms ? m_phantoms[i] : nullptr; }
    Skurl* GetCurrentSkurl() const;
    BaseVehicle* GetCurrentVehicle() const { return m_pCurrentVehicle; }
    BaseVehicle* GetVehicleCopy(uint32_t type) const;
    uint32_t GetEntityCount() const { return m_entityCount; }
    PhysicsEntity* GetEntity(uint32_t i) const { return i < m_entityCount ? m_entities[i] : nullptr; }

    // The real object's state through the shared buffer into the copy; false, logged, when it
    // is measured larger than the buffer or than the copy.
    static bool CopyThroughBuffer(TaskObject& from, TaskObject& to, const char* what);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AISimulationState(HuxClass* record = GetStaticClass());
    ~AISimulationState() override;

private:
    // One object's bytes as the world made it, kept so a used world starts as a new one.
    struct MadeBytes
    {
        std::vector<uint8_t> object;
        std::vector<std::vector<uint8_t>> parts;
    };

    void MakeVehicleCopies();
    void KeepMadeState();
    void RestoreMadeState();
    void SettlePhantom(AIPhantomSkurl* phantom);

    int32_t m_index = -1;
    uint8_t m_inUse = 0;
    uint8_t m_withPayloads = 0;
    PhysicsMan* m_pPhysics = nullptr;
    GadgetMan* m_pGadgets = nullptr;
    AIPayloadMan* m_pPayloads = nullptr;
    AIPhantomSkurl* m_phantoms[kPhantoms] = {};
    uint32_t m_phantomsInUse = 0;
    int32_t m_currentPhantom = -1;
    BaseVehicle* m_pCurrentVehicle = nullptr;
    BaseVehicle* m_vehicles[kVehicleCopies] = {};
    // Bit t - 1: the copy of vehicle type t took a match's vehicle since the last reset.
    uint32_t m_vehiclesUsed = 0;
    MadeBytes m_madeVehicles[kVehicleCopies];
    std::vector<uint8_t> m_madePayloads;
    PhysicsEntity* m_entities[kMaxEntities] = {};
    uint32_t m_entityCount = 0;
    LogicalRandomState m_random = {};
};
