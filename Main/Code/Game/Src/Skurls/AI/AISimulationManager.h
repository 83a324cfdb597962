// AISimulationManager: the computer player's simulation worlds. The round logic makes it by
// class id beside the AI service and hangs it under itself; the turn processor reaches it as the
// published instance. It makes the worlds as it initialises (as many as the largest per-kind
// maximum of the game options), each a child of its own; the AI, not the frame, steps them,
// and neither the save nor the tree checksum takes them in. It lends them to one
// kind of trial at a time (traversal, shot, legacy), encloses each think command between the
// begin and end of the current kind's worlds, and keeps the event bits that the scoring raises
// and the processor takes each frame. Code anywhere in the game reaches a world's own managers,
// creatures and vehicles through the static getters below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Skurls/AI/AICommand.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "XBase/HuxPtr.h"

class AIPayloadMan;
class AIPhantomSkurl;
class AISimulationState;
class BaseEntity;
class BaseVehicle;
class GadgetMan;
class PhysicsEntity;
class PhysicsMan;
class Skurl;

extern const CLSID CLSID_AISimulationManager;

class AISimulationManager : public TaskObject, public PublishedInstance<AISimulationManager>
{
public:
    static constexpr int32_t kMaxSimulations = 16;
    static constexpr uint32_t kVehicleSlots = 36;
    static constexpr uint32_t kKinds = 3;

    // The worlds made by class id, world i given index i (payload managers below the shot
    // maximum), each added as a child. Again: nothing.
    void Initialise() override;
    // Taken out of the tree: the worlds ended, reset and let go.
    void OnDetached() override;
    // The worlds are the AI's scratch, remade from the match by every trial: no save, load or
    // tree checksum reaches the manager or its subtree.
    int32_t IsSnapshotEnabled() override { return 0; }
    uint32_t GetSnapshotSize(uint8_t) override { return 0; }

    // ---- the kinds ----
    // The kind takes the worlds, each prepared (none: nothing).
    virtual void SelectKind(SimulationKind kind);
    // The current kind gives the worlds back, each reset; the flag keeps the worlds' tables.
    virtual void ReleaseKind(bool keepTables);
    // Every world of the current kind begins (the simulation scope entered) and ends again;
    // nothing without a current kind.
    bool AreWorldsBegun() const { return m_allWorldsScope.has_value(); }
    virtual void BeginAllWorlds();
    virtual void EndAllWorlds();
    // One world (-1: every world of the kind); the scope is entered for -1 or an inline kind.
    void BeginWorld(int32_t world);
    // One world, leaving the scope unless the kind is threaded; -1 every world, leaving it.
    void EndWorld(int32_t world);
    SimulationKind GetCurrentKind() const { return m_kind; }
    // The shutdown at round end: the worlds ended and reset, the kind none, the worlds let go.
    void Finish();

    // The kind's maximum (none: the world count); whether its trials run on the pool.
    uint32_t GetWorldCount(SimulationKind kind) const;
    uint32_t GetWorldCount() const { return uint32_t(m_worlds.size()); }
    bool IsThreaded(SimulationKind kind) const { return kind < kKinds && m_threaded[kind] != 0; }
    // Traversal and shot trials work on copies of the match.
    bool UsesWorldCopies() const { return m_kind == kSimulationKind_Traversal || m_kind == kSimulationKind_Shot; }
    bool IsShotOrLegacy() const { return m_kind == kSimulationKind_Shot || m_kind == kSimulationKind_Legacy; }
    // Null outside the worlds.
    AISimulationState* GetWorld(int32_t world) const;

    // ---- forwarded to world N ----
    int32_t CopySkurlIntoWorld(Skurl* creature, int32_t world);
    int32_t CopyVehicleIntoWorld(BaseVehicle* vehicle, int32_t world);
    bool AddEntity(PhysicsEntity* entity, int32_t world);
    // The trial's entity list emptied (a trial starts).
    void ClearWorldEntities(int32_t world);
    void UpdateWorld(int32_t world, float elapsed);
    void StepWorldPhysics(int32_t world);
    // World copies in use: world N's current creature; otherwise the match's.
    Skurl* GetCurrentSkurl(int32_t world) const;
    AIPhantomSkurl* GetPhantom(int32_t world, uint32_t i) const;

    // ---- the event bits the scoring raises and the processor takes ----
    void RaiseEvent(uint32_t bit);
    void AddEvents(uint32_t bits) { m_events |= bits; }
    // The bits, cleared.
    uint32_t TakeEvents();

    // Every world's gadget manager's control switch (made worlds only).
    void SetWorldGadgetFlag(bool on);

    // Every world's physics manager closed to new registrations: the round has made its bodies.
    static void LockWorldPhysicsTables();

    // ---- the worlds as the rest of the game finds them, by simulation index ----
    // The real match's manager for -1 and any index outside 0..15; otherwise the world's, or
    // null while that world has none.
    static PhysicsMan* GetPhysicsMan(int32_t simulationIndex);
    static void SetPhysicsMan(int32_t simulationIndex, PhysicsMan* manager);
    static GadgetMan* GetGadgetMan(int32_t simulationIndex);
    static void SetGadgetMan(int32_t simulationIndex, GadgetMan* manager);
    // World N's payload manager; null for -1, out of range or a world without one.
    static AIPayloadMan* GetPayloadMan(int32_t simulationIndex);
    // World N's current vehicle when it stands for that index and world copies are in use;
    // otherwise the match's vehicle of that index (0..35).
    static BaseVehicle* FindVehicle(int32_t simulationIndex, uint32_t vehicleIndex);
    // World N's phantom standing for the creature, or null (for -1 too).
    static AIPhantomSkurl* FindPhantom(int32_t simulationIndex, uint32_t skurlIndex);
    // N = -1: the match's creature; otherwise world N's phantom for it, else the match's.
    static BaseEntity* FindSkurl(int32_t simulationIndex, uint32_t skurlIndex);
    // The creature whose turn it is in world N (null when the world has none).
    static BaseEntity* FindCurrentSkurl(int32_t simulationIndex);
    static AISimulationState* FindWorld(int32_t simulationIndex);
    static void RegisterWorld(int32_t simulationIndex, AISimulationState* world);
    // Only when it is that world's registration.
    static void UnregisterWorld(int32_t simulationIndex, AISimulationState* world);
    // A body the match forgets leaves every world's table.
    static void ForgetInWorlds(PhysicsEntity* entity);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // The settings read: per kind whether its trials are threaded and how many worlds it uses.
    explicit AISimulationManager(HuxClass* record = GetStaticClass());
    ~AISimulationManager() override;

private:
    void ForEachWorldOfKind(void (*op)(AISimulationState&, AISimulationManager&));

    uint8_t m_threaded[kKinds] = {};
    uint32_t m_maxWorlds[kKinds] = {};
    SimulationKind m_kind = kSimulationKind_None;
    std::vector<HuxPtr<AISimulationState>> m_worlds;
    // Held from the begin of every world of the kind to their end.
    std::optional<SimulationScope> m_allWorldsScope;
    // The scopes of single worlds of an inline kind, one per begin.
    std::vector<std::unique_ptr<SimulationScope>> m_worldScopes;
    uint32_t m_events = 0;
};
