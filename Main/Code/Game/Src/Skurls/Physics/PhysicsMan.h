// PhysicsMan: the physics manager of one world. It owns a table of up to 3,200 bodies by physics
// index (append-only while it lives; the round closes it once its managers have made their
// bodies), an active list of the indexes stepped each frame and 25 collision-group lists that
// every query walks. Each frame it hands every running body's step to that body's job, inline
// or on the general pool ("ThreadedCollision"). The round logic makes the world's by class id
// and publishes it; each computer-player simulation has one more, with its own index, sharing
// the world's bodies except the simulation copies that take their places.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "XMath/XVector.h"

class ExplosionDesc;
class PhysicsEntity;

extern const CLSID CLSID_PhysicsMan;

// The physics groups; a group mask has bit g for group g.
enum CollisionGroup : int32_t
{
    kGroup_Invalid = 0,
    kGroup_Land = 1,
    kGroup_Skurl = 2,
    kGroup_SkurlMoving = 3,
    kGroup_SkurlJumping = 4,
    kGroup_SkurlRoping = 5,
    kGroup_SkurlInVehicle = 6,
    kGroup_Mine = 7,
    kGroup_Crate = 8,
    kGroup_SentryGun = 9,
    kGroup_Electromagnet = 10,
    kGroup_Gravestone = 11,
    kGroup_Missile = 12,
    kGroup_Dynamite = 13,
    kGroup_OilDrum = 14,
    kGroup_Ocean = 15,
    kGroup_OceanCollidable = 16,
    kGroup_Flames = 17,
    kGroup_Vehicle = 18,
    kGroup_StaticGun = 19,
    kGroup_Giblet = 20,
    kGroup_BarrelFlames = 21,
    kGroup_Stinger = 23,
    kGroup_Misc = 24,
};

class PhysicsMan : public BaseManager
{
public:
    static constexpr uint32_t kTableCapacity = 3200;
    static constexpr uint32_t kGroupCount = 25;
    static constexpr uint32_t kGroupCapacity = 128;
    // Groups explosions reach even when dead: Land, Ocean, OceanCollidable.
    static constexpr uint32_t kDeadReachGroups = 0x18002;

    struct GroupList
    {
        uint32_t count;
        uint32_t firstFree;
        int32_t slots[kGroupCapacity];
    };
    // The 25,836 bytes the snapshot carries.
    struct Block
    {
        uint8_t tableClosed;
        uint8_t groupsChanged;
        uint8_t reserved[2];
        uint32_t activeCount;
        uint32_t activeFirstFree;
        int32_t active[kTableCapacity];
        GroupList groups[kGroupCount];
        uint32_t frameCounter;
        float gravity;
        float friction;
        float maxWind;
        float spinSpeed;
        float maxRopeSpeed;
    };

    // The world's physics manager, or null.
    static PhysicsMan* Get();
    // Publishes the manager (null withdraws it); not counted: the round holds it as a child.
    static void SetWorldInstance(PhysicsMan* manager);
    // The group's name with its "TaskType_" prefix; "UNKNOWN" for 22 and outside 0..24.
    static const char* GetGroupName(int32_t group);

    // The step's wind is the turn's level (-1..1) times this: "WorldMaxWind".
    virtual float GetWindScale();

    // Added operations, in their table order.
    virtual void AddToGroups(PhysicsEntity* entity);
    virtual void RemoveFromGroups(PhysicsEntity* entity);
    virtual void ChangeGroup(PhysicsEntity* entity, int32_t group);
    virtual bool CanAdd(int32_t group);
    virtual PhysicsEntity* FindCollisionAt(PhysicsEntity* entity, const XVector2f& point, bool includeOverlapping);
    virtual PhysicsEntity* FindCollisionWithGroups(PhysicsEntity* entity, const XVector2f& point, uint32_t groups,
                                                   bool includeOverlapping);
    virtual PhysicsEntity* FindEntityOverlappingMask(uint32_t maskId, const XVector2f& point, uint32_t groups);

    void Initialise() override;
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override;

    // The entity's index, -1 when closed or full (an entity with an index keeps it).
    int32_t RegisterEntity(PhysicsEntity* entity);
    void CloseTable() { m_block.tableClosed = 1; }
    bool IsTableClosed() const { return m_block.tableClosed != 0; }
    // Null outside 0..count - 1 and for an entry whose body is gone.
    PhysicsEntity* GetEntity(int32_t index) const;
    uint32_t GetEntityCount() const { return m_entityCount; }
    // The active list and the groups as walks see them: counts held to the capacities.
    uint32_t GetActiveCount() const;
    PhysicsEntity* GetActiveEntity(uint32_t slot) const;
    uint32_t GetGroupCount(int32_t group) const;
    PhysicsEntity* GetGroupEntity(int32_t group, uint32_t slot) const;
    PhysicsEntity* FindEntityInRadius(const XVector2f& worldPoint, uint32_t groups, uint32_t* groupCursor,
                                      uint32_t* slotCursor, float radius);
    PhysicsEntity* FindNextEntityInRadius(const XVector2f& worldPoint, uint32_t groups, uint32_t* groupCursor,
                                          uint32_t* slotCursor, float radius);
    PhysicsEntity* FindEntityAtPoint(const XVector2f& worldPoint, uint32_t groups);
    PhysicsEntity* FindEntityAlongLine(const XVector2f& worldFrom, XVector2f* worldTo, uint32_t groups);
    void ApplyExplosion(const ExplosionDesc& description);
    // The body's motion for one logic frame (its own file).
    void StepEntity(PhysicsEntity* entity);
    void StepEntityAndQueued(PhysicsEntity* entity);
    // The turn's wind (times the wind scale) the frame's steps use, read on the logic thread
    // before they run; Update and StepEntityAndQueued read it.
    void RefreshFrameWind();
    float GetFrameWind() const { return m_frameWind; }
    // The world gravity in pixels per logic frame squared ("WorldGravity").
    float GetGravity() const { return m_block.gravity; }
    // The step's parts. The overlap list rebuilt when the body's key changed.
    void RefreshOverlaps(PhysicsEntity* entity);
    // True when the body sinks this frame.
    bool StepWater(PhysicsEntity* entity, bool wasSinking);
    void StepGravity(PhysicsEntity* entity);
    void StepMagnets(PhysicsEntity* entity);
    // One straight move over the rest of the frame: the obstacle met (its side in side) or null;
    // fraction is left at what remains.
    PhysicsEntity* Sweep(PhysicsEntity* entity, float* fraction, int32_t* side);
    void SweepLoop(PhysicsEntity* entity);
    // The swing around the rope's last bend.
    void StepRope(PhysicsEntity* entity);
    // Runs one step's gravity, wind and drag backwards from the position until y is at most the
    // stop height (landscape orientation); stops, keeping the point, once y can no longer get there.
    void TraceBackToHeight(XVector2f* velocity, XVector2f* position, float windFactor, float gravityScale, float drag,
                           float stopHeight);
    // A body left the world: its entry is cleared (the index is not reused).
    void ForgetEntity(PhysicsEntity* entity);

    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }
    void CopyEntityTable(const PhysicsMan& world);
    void RebindEntity(PhysicsEntity* copy);
    // The slot the copy holds given back to the match's body of the same physics index.
    void GiveBackSlot(PhysicsEntity* copy);
    void RestoreWorldEntities(bool keep);
    void SetSimulationActive() { m_simulationActive = 1; }
    void ClearSimulationActive() { m_simulationActive = 0; }
    bool IsThreaded() const { return m_threaded != 0; }
    bool UsesNewReboundFix() const { return m_newReboundFix != 0; }
    const Block& GetBlock() const { return m_block; }
    Block& MutableBlock() { return m_block; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit PhysicsMan(HuxClass* record = GetStaticClass());
    // Withdraws the publication when it is this manager; forgets every body.
    ~PhysicsMan() override;

private:
    // The list's slot holding the index, -1 when none (walks below the held count).
    static int32_t FindSlot(const int32_t* slots, uint32_t count, int32_t index);
    static bool AddToList(int32_t* slots, uint32_t capacity, uint32_t& count, uint32_t& firstFree, int32_t index);
    static void RemoveFromList(int32_t* slots, uint32_t capacity, uint32_t& count, uint32_t& firstFree,
                               int32_t index);
    GroupList* Group(int32_t group);
    const GroupList* Group(int32_t group) const;
    void ReleaseTable();
    void ClearLists();

    PhysicsEntity* m_table[kTableCapacity];
    uint32_t m_entityCount = 0;
    uint8_t m_threaded = 0;
    uint8_t m_simulationActive = 0;
    int32_t m_simulationIndex = -1;
    uint8_t m_newReboundFix = 1;
    Block m_block;
    float m_frameWind = 0.0f;
};

static_assert(sizeof(PhysicsMan::GroupList) == 520, "a group list is 520 bytes");
static_assert(offsetof(PhysicsMan::Block, groups) == 12812, "the groups follow the active list");
static_assert(offsetof(PhysicsMan::Block, frameCounter) == 25812, "the frame counter follows the groups");
static_assert(sizeof(PhysicsMan::Block) == 25836, "the manager's block is 25,836 bytes");
