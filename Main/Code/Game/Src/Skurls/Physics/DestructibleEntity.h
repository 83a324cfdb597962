// DestructibleEntity: the base of every game object that has health, can die and can explode
// (every physics body, the vehicles). It keeps health and its maximum, two pending-damage
// accumulators applied in one step, a life state (alive, dying, dead), an activity record that
// tells the turn and the camera the entity is busy, one scheduled explosion and drowning below
// the drowning line. An entity of a computer player's simulation world never touches the
// activity table or the turn statistics. Only subclasses are made.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "XMath/XVector.h"

class ExplosionDesc;
class PhysicsMan;

extern const CLSID CLSID_DestructibleEntity;

class DestructibleEntity : public BaseEntity
{
public:
    // Life states (the low two bits; 2 is never used).
    static constexpr uint32_t kLife_Dead = 0;
    static constexpr uint32_t kLife_Alive = 1;
    static constexpr uint32_t kLife_Dying = 3;
    // Damage flag bits.
    static constexpr uint8_t kDamage_Reset = 0x01;
    static constexpr uint8_t kDamage_Alive = 0x02;
    static constexpr uint8_t kDamage_Dying = 0x04;
    static constexpr uint8_t kDamage_HealthChanged = 0x08;
    static constexpr uint8_t kDamage_LatestDamaged = 0x10;
    // Health that takes only slot-1 damage and is never capped.
    static constexpr int32_t kSpecialHealth = 1000;
    static constexpr float kLogicStep = 1.0f / 60.0f;

    // The 44 bytes the snapshot carries.
    struct Block
    {
        uint8_t flags;
        uint8_t reserved[3];
        float position[2];
        int32_t health;
        int32_t maxHealth;
        int32_t pending[2];
        float damageTime;
        int32_t activityId;
        int32_t activityInterest;
        int32_t explosionFrame;
    };

    // Added operations, in their table order.
    virtual void ResetDamageState();
    virtual PhysicsMan* GetPhysicsMan();
    virtual void SetAlive();
    virtual void Kill();
    virtual bool IsReadyForRemoval();
    virtual void SetActivityInterest(int32_t level);
    virtual int32_t GetActivityInterest();
    virtual void SetWorldPosition(const XVector2f& position);
    virtual XVector2f GetWorldPosition();
    virtual XVector2f GetLandscapePosition();
    virtual void GetLandscapePositionXY(float* x, float* y);
    virtual XVector2f GetPreviousLandscapePosition();
    virtual void GetPreviousLandscapePositionXY(float* x, float* y);
    virtual void MoveTo(const XVector2f& worldPosition);
    // A hook told the velocity an entity was moved with; nothing here.
    virtual void OnMoved(const XVector2f& velocity);
    virtual float GetDistanceSquaredBetween(const XVector2f& point, const XVector2f& at);
    virtual float GetDistanceSquared(const XVector2f& point);
    virtual XVector2f GetCollisionExtents();
    virtual XVector2f GetCollisionOffset();
    virtual uint32_t GetCollisionGroupBit();
    virtual bool IsSelfOrPart(int32_t physicsIndex);
    virtual XVector2f GetWorldVelocity();
    virtual int32_t GetSkurlIndex();
    virtual int32_t GetTeamIndex();
    virtual int32_t GetVehicleIndex();
    virtual int32_t GetAllianceIndex();
    virtual XString GetDebugName();
    virtual XString GetDebugDescription();
    virtual void ClearPendingDamage();
    virtual void ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex);
    virtual void AddPendingDamage(int32_t amount, uint32_t slot);
    virtual void ApplyPendingDamage();
    virtual bool CanScheduleExplosion();
    virtual bool ScheduleExplosion();
    virtual float GetExplosionDelay();
    virtual void Explode(const XVector2f& at);
    virtual bool FillExplosionDesc(ExplosionDesc& description, const XVector2f& at);
    virtual bool IsDead();
    virtual bool IsExplosionScheduled();
    virtual bool IsExplosionSuppressed();
    virtual bool IsUnderWater(float landscapeY);
    virtual bool CanBeSimulated();
    virtual void CancelExplosion();
    // Whether reaching the drowning line kills the entity; a body may opt out and leave its end
    // under water to its own logic.
    virtual bool CanDrown();

    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    int32_t GetSimulationIndex() override;
    int32_t IsSimulated() override;
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;

    int32_t GetHealth() const { return m_block.health; }
    void SetHealth(int32_t health) { m_block.health = health; }
    int32_t GetMaxHealth() const { return m_block.maxHealth; }
    void SetMaxHealth(int32_t health) { m_block.maxHealth = health; }
    // Slots other than 0 and 1 answer 0.
    int32_t GetPendingDamageInSlot(uint32_t slot) const { return slot < 2 ? m_block.pending[slot] : 0; }
    int32_t GetPendingDamage() const;
    bool HasPendingDamage() const { return GetPendingDamage() != 0; }
    // Health over maximum; without a maximum 1 (0 at health 0).
    float GetHealthFraction() const;
    float GetDamageTime() const { return m_block.damageTime; }
    void MarkHealthChanged() { m_block.flags |= kDamage_HealthChanged; }
    bool IsLatestDamaged() const { return (m_block.flags & kDamage_LatestDamaged) != 0; }
    void SetLatestDamaged(bool on);
    bool IsShown() const { return m_shown != 0; }
    void SetShown(bool shown);
    bool IsSimulationCopy();
    bool HasActivity();
    void RegisterActivity();
    void ReleaseActivity();
    void SetActivityState(bool busy);
    bool IsActivityBusy();
    int32_t GetLastDamage() const { return m_lastDamage; }
    uint32_t GetLifeState() const { return m_lifeState; }
    int32_t GetExplosionFrame() const { return m_block.explosionFrame; }
    const Block& GetBlock() const { return m_block; }
    void SetSimulationIndex(int32_t index) { m_simulationIndex = index; }

    static HuxClass* GetStaticClass();

protected:
    // The XY forms of the vector queries: each output given is written.
    static void WriteXY(const XVector2f& value, float* x, float* y)
    {
        if (x != nullptr)
            *x = value.x;
        if (y != nullptr)
            *y = value.y;
    }

    explicit DestructibleEntity(HuxClass* record);
    ~DestructibleEntity() override = default;

private:
    // Reset step 1 and Kill's release: the record marked idle and removed.
    void DropActivity();

    Block m_block;
    uint8_t m_shown;
    uint8_t m_padding[3];
    int32_t m_lastDamage;
    int32_t m_simulationIndex = -1;
    uint32_t m_lifeState = kLife_Dead;
};

static_assert(sizeof(DestructibleEntity::Block) == 44, "the damage block is 44 bytes");
static_assert(offsetof(DestructibleEntity::Block, explosionFrame) == 40, "the explosion frame ends it");
