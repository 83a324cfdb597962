// PhysicsEntity: the base of every simulated body (projectiles, crates, mines, giblets, the
// creature, vehicle parts, the land and the water). Position and velocity are in landscape
// coordinates (pixels, y down; velocity per logic frame); the world position of the damage base
// mirrors the position after every move. A body registers in its world's physics manager when
// it initialises, joins a collision group when it becomes active, and is stepped by its own job,
// inline or on the general pool. Collision response, explosions and water entry, and the rope
// swing, are filled in by their own files; their slots are declared here in table order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Explosion/ExplosionHitHistory.h"
#include "Skurls/Physics/DestructibleEntity.h"
#include "Skurls/Physics/RopeStore.h"
#include "XT/XTCriticalSection.h"
#include "XT/XTTask.h"

class CollisionMask;
class PhysicsEntity;

// Counts a timer in seconds down one logic step, stopping at 0; -1 and values not above 0 stay.
void TickTimer(float& seconds);
// Counts up one logic step unless the value is -1.
void AdvanceTimer(float& seconds);

// The unit of work the manager runs for one body each frame.
class PhysicsEntityJob : public XTTask
{
public:
    explicit PhysicsEntityJob(PhysicsEntity* entity) : m_pEntity(entity) {}
    // The body's manager steps the body; 0.
    int Run() override;

private:
    PhysicsEntity* m_pEntity;
};

extern const CLSID CLSID_PhysicsEntity;

class PhysicsEntity : public DestructibleEntity
{
public:
    // Flags byte A.
    static constexpr uint8_t kA_CanClimb = 0x01;
    static constexpr uint8_t kA_NoWallRebound = 0x02;
    static constexpr uint8_t kA_Collidable = 0x04;
    static constexpr uint8_t kA_InGroup = 0x08;
    static constexpr uint8_t kA_Magnetic = 0x10;
    static constexpr uint8_t kA_Sinking = 0x20;
    static constexpr uint8_t kA_Pushable = 0x40;
    static constexpr uint8_t kA_SinkSound = 0x80;
    // Flags byte B.
    static constexpr uint8_t kB_InWater = 0x01;
    static constexpr uint8_t kB_ElasticWalls = 0x02;
    static constexpr uint8_t kB_Floats = 0x04;
    static constexpr uint8_t kB_Lifted = 0x08;
    static constexpr uint8_t kB_IgnoresWater = 0x10;
    // Kept in the snapshot with the rest of the byte, so a loaded body keeps its choice.
    static constexpr uint8_t kB_NoDrown = 0x20;
    static constexpr uint32_t kOverlapCapacity = 128;
    static constexpr uint32_t kQueueCapacity = 6;
    static constexpr float kKeyReset = 1e16f;

    struct QueuedCollision
    {
        int32_t index;
        int32_t side;
    };
    // The 1,456 bytes the snapshot carries before the damage block.
    struct Block
    {
        uint8_t flagsA;
        uint8_t flagsB;
        uint8_t reserved0[2];
        int32_t group;
        int32_t requestedGroup;
        int32_t overlap[kOverlapCapacity];
        uint32_t overlapCount;
        uint32_t cachedGroups;
        uint32_t cachedMaskId;
        float cachedPosition[2];
        int32_t physicsIndex;
        float previousPosition[2];
        float previousVelocity[2];
        float position[2];
        float framePosition[2];
        float previousFramePosition[2];
        float velocity[2];
        float spinAngle;
        float spinSpeed;
        float externalForce[2];
        float spinFactor;
        uint32_t collideWith;
        uint32_t maskId;
        uint32_t pinned;
        float mass;
        float spinRadius;
        float waterDrag;
        float airDrag;
        float windFactor;
        float gravityScale;
        float magnetStrength;
        float magnetDecayTime;
        float magnetCharge;
        float bounce;
        float verticalBounce;
        float friction;
        float altFriction;
        float ropeLimit;
        float ropeDrag;
        float ropeBounce;
        float ropeAnchor[2];
        float ropeLength;
        int32_t ropeSegments;
        uint8_t ropeStartSet;
        uint8_t reserved1[3];
        float ropeStart[2];
        int32_t ignoredVehicle;
        float ignoreTimer;
        int32_t restState;
        uint32_t restCountdown;
        float groundTimer;
        int32_t lastProbeGroup;
        ExplosionHitHistory history;
        int32_t lastDamageSource;
        QueuedCollision queued[kQueueCapacity];
        uint32_t queuedCount;
        int32_t sinkHandle;
        uint8_t hasMoved;
        uint8_t magnetised;
        uint8_t onRope;
        uint8_t onGround;
        uint8_t sinkRequest;
        uint8_t reserved2[3];
        float lastDamagePosition[2];
        uint8_t useAltFriction;
        uint8_t reserved3[3];
    };

    // Added operations, in their table order (collision response and the rope in their own files).
    virtual void AddToCollisionGroup();
    virtual bool UnnamedQuery();
    virtual bool IsRopeWithinRadius(const ExplosionDesc& description);
    virtual bool IsLinkedTo(PhysicsEntity* other, int32_t a, int32_t b);
    virtual void Bounce(PhysicsEntity* other, int32_t side);
    virtual bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue);
    virtual bool ExchangeMomentum(PhysicsEntity* other, int32_t side);
    virtual void ProcessQueuedCollisions();
    virtual bool OnCollide(PhysicsEntity* other, int32_t side);
    virtual void RopeBounce(PhysicsEntity* obstacle);
    virtual int32_t MeasureGroundSlope(const XVector2f& position, int32_t maxStep, float* slope, XVector2f* statistics);
    virtual const char* GetSinkSoundName();
    virtual const char* GetSinkParticleName();
    virtual bool SplashesInWater();
    virtual int32_t GetRopeDrawingIndex();
    virtual int32_t GetCollisionGroup();
    virtual void SetCollisionGroup(int32_t group);
    virtual bool IsVehiclePart();
    virtual int32_t GetPhysicsIndexCount();
    virtual int32_t GetPhysicsIndex(int32_t i);
    virtual void SetCanClimb(bool on);
    virtual bool CanClimb();
    virtual void SetNoWallRebound(bool on);
    virtual bool HasNoWallRebound();
    virtual void SetElasticWalls(bool on);
    virtual bool HasElasticWalls();
    virtual bool IgnoresCollisionWith(PhysicsEntity* other);
    virtual void SetMagnetic(bool on);
    virtual bool IsMagnetic();
    virtual bool WasMagnetised();
    virtual void SetSinking(bool on);
    virtual bool IsSinking();
    virtual void SetInWater(bool on);
    virtual bool IsInWater();
    virtual XVector2f GetPosition();
    virtual void GetPositionXY(float* x, float* y);
    virtual XVector2f GetVelocity();
    virtual void GetVelocityXY(float* x, float* y);
    virtual XVector2f GetExternalForce();
    virtual float* GetPreviousPositionRef();
    virtual XVector2f GetPreviousWorldPosition();
    virtual float* GetPreviousVelocityRef();
    virtual XVector2f GetPreviousWorldVelocity();
    virtual void SetCollidable(bool on);
    virtual bool IsCollidable();
    virtual void SetPinned(bool on);
    virtual bool IsPinned();
    virtual uint32_t GetCollideWithGroups();
    virtual void SetCollideWithGroups(uint32_t groups);
    virtual float GetMass();
    virtual void SetMass(float mass);
    virtual void SetBounce(float bounce);
    virtual void SetVerticalBounce(float bounce);
    virtual void SetFriction(float friction);
    virtual void SetFrictionScale(float scale);
    virtual void SetSkimFactor(float factor);
    virtual void SetWaterDrag(float drag);
    virtual void SetAirDrag(float drag);
    virtual float GetAirDrag();
    virtual void UseRopeLimit();
    virtual void UseRopeLimitRoping();
    virtual void SetWindFactor(float factor);
    virtual float GetWindFactor();
    virtual void SetGravityScale(float scale);
    virtual float GetGravityScale();
    virtual void SetMagnetCharge(float charge);
    virtual float GetMagnetCharge();
    virtual void SetMagnetDecayTime(float seconds);
    virtual float GetMagnetDecayTime();
    virtual void SetMagnetStrength(float strength);
    virtual float GetMagnetStrength();
    virtual void SetSpinRadius(float radius);
    virtual void SetSpinFactor(float factor);
    // Anchor, length and segment count stored in any case; on the rope only when the count
    // fits the store (the answer). angle is the first segment's, in turns (0 straight up).
    virtual bool AttachRope(float anchorX, float anchorY, float length, float angle);
    virtual void DetachRope();
    virtual bool ShouldDrawRope();
    virtual float GetRopeLength();
    // Refused (false) off the rope, below 10 pixels, past the store or where the new end is blocked.
    virtual bool SetRopeLength(float length);
    virtual float GetRopeDrag();
    virtual void SetRopeDrag(float drag);
    virtual void ResetRopeDrag();
    virtual float GetRopeBounce();
    virtual void SetRopeBounce(float bounce);
    virtual void ResetRopeBounce();
    virtual void SetUseAltFriction(bool on);
    virtual void SetAltFriction(float friction);
    virtual bool HasMoved();
    virtual bool IsOnRope();
    virtual bool IsMoving(float threshold);
    virtual bool IsSinkingNow();
    virtual bool IsPositionBlocked(const XVector2f& position);
    virtual bool IsPositionBlockedBy(const XVector2f& position, uint32_t groups, bool includeOverlapping);
    virtual bool TryMoveToXY(float x, float y);
    virtual bool TryMoveTo(const XVector2f& position);
    virtual void PlaceAtWorldPosition(const XVector2f& worldPosition, uint32_t groupsAfter);
    virtual void PlaceAtWorldPositionWithMask(const XVector2f& worldPosition, uint32_t groupsAfter,
                                              const XVector2f& fallbackWorldPosition);
    virtual float GetSpinAngle();
    virtual float GetSpinSpeed();
    virtual bool SetSpinAngle(float turns);
    virtual bool SetSpinSpeed(float turns);
    virtual bool ApplyImpulse(float fx, float fy, float spin);
    virtual int32_t ProbeCollision(float dx, float* x, float* y, int32_t maxUp, int32_t maxDown, bool recordGroup,
                                   uint32_t groups);
    virtual bool IsExplosionProof();
    virtual void SetInCollisionGroup(bool on);
    virtual void ApplyExplosion(const ExplosionDesc& description);
    virtual void ReceiveExplosion(const ExplosionDesc& description);
    virtual bool IgnoresExplosionImpulse();
    virtual void OnEnterWater();
    virtual void OnSkimWater();
    virtual void StopSinkEffect();
    virtual float GetGroundCheckInterval();
    virtual void StartParticleEffect(const char* name, int32_t* handle);
    virtual void StopParticleEffect(int32_t* handle);
    virtual XVector2f GetTrackedOffset();
    // The classes that hang on ropes answer their own store and record; null here.
    virtual RopeSegmentStore* GetRopeSegments();
    virtual RopeGeometry* GetRopeGeometry();
    virtual bool ContinuesRopeDrawing();
    virtual bool ReversesRopeDrawing();
    virtual void OnStartSinking();
    // Adds the body's magnetic pull on a point to force (world orientation); nothing here.
    virtual void GetMagnetForce(const XVector2f& worldPosition, XVector2f* force);
    // Whether the body is a flame, which the flame manager keeps a list of; the flames answer true.
    virtual bool IsFlame() { return false; }

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void Resume() override;
    HUX_SNAPSHOT_BLOCK_SLOTS
    void GetTrackedValue(uint32_t key, void* out) override;
    void SetTrackedValue(uint32_t key, const void* in) override;
    // The collision group.
    uint32_t GetTrackCategory() override;
    PhysicsMan* GetPhysicsMan() override;
    void Kill() override;
    bool IsReadyForRemoval() override;
    XVector2f GetWorldPosition() override;
    XVector2f GetLandscapePosition() override;
    void GetLandscapePositionXY(float* x, float* y) override;
    XVector2f GetPreviousLandscapePosition() override;
    void GetPreviousLandscapePositionXY(float* x, float* y) override;
    float GetDistanceSquaredBetween(const XVector2f& point, const XVector2f& centre) override;
    float GetDistanceSquared(const XVector2f& point) override;
    XVector2f GetCollisionExtents() override;
    XVector2f GetCollisionOffset() override;
    uint32_t GetCollisionGroupBit() override;
    bool IsSelfOrPart(int32_t physicsIndex) override;
    XVector2f GetWorldVelocity() override;
    XString GetDebugDescription() override;
    void ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex) override;
    // False once SetNoDrown(true): the body goes below the drowning line alive.
    bool CanDrown() override;

    // Stores both; nothing else is touched.
    void SetCollision(int32_t group, uint32_t maskId);
    void StorePreviousState();
    bool IsOnGround(bool force);
    bool TestOnGround();
    bool WasOnGround() const { return m_block.onGround != 0; }
    void ClearGroundState();
    void InvalidateGroundCheck() { m_block.groundTimer = -1.0f; }
    // A floater with the ocean one pixel below it; a miss wakes a resting body.
    bool IsRestingOnWater();
    PhysicsEntity* FindCollisionAt(const XVector2f& position);
    const CollisionMask* GetCollisionMask() const;
    // The mask's rectangle at the previous position, world orientation: left, top, right, bottom.
    void GetMaskBoundsAtPreviousPosition(float (&out)[4]) const;
    // The same at a landscape position.
    void GetMaskBoundsAt(const XVector2f& landscapePosition, float (&out)[4]) const;
    void SetExplosionPushable(bool on);
    void SetFloatsOnWater(bool on);
    bool WasLiftedByWater() const { return (m_block.flagsB & kB_Lifted) != 0; }
    void SetIgnoresWater(bool on);
    bool IgnoresWater() const { return (m_block.flagsB & kB_IgnoresWater) != 0; }
    // Joins the body to a compound: bodies given the same link answer IsSelfOrPart for each
    // other (a vehicle's parts); null leaves it a body of its own. The link is only compared.
    void SetCompound(PhysicsEntity* compound) { m_pCompound = compound; }
    PhysicsEntity* GetCompound() const { return m_pCompound; }
    // Keeps the drowning line from killing the body (a shell that its own depth test removes).
    void SetNoDrown(bool on);
    int32_t GetLastProbeGroup() const { return m_block.lastProbeGroup; }
    int32_t GetLastDamageSource() const { return m_block.lastDamageSource; }
    void ResetExplosionHistory() { m_block.history.Reset(); }
    void SetPosition(const XVector2f& position);
    void SetPositionXY(float x, float y) { SetPosition({x, y}); }
    void SetVelocity(const XVector2f& velocity);
    void SetVelocityXY(float x, float y) { SetVelocity({x, y}); }
    void SetVelocityFromWorld(const XVector2f& world) { SetVelocity({world.x, -world.y}); }
    uint32_t GetGroundGroups() const;
    void RequestSinkEffect() { m_block.sinkRequest = 1; }
    const char* GetCollisionGroupName() const;
    void SetIgnoredVehicle(int32_t id, float seconds);
    bool IsIgnoringVehicle(int32_t id) const { return m_block.ignoredVehicle != -1 && m_block.ignoredVehicle == id; }
    void ResetPhysicsState();
    // ---- the rope (its own files) ----
    // Fills the rope graphics' line record of the style and this body's drawing index with the
    // rope's bends; nothing off the rope.
    void BuildRopeDrawingPoints(int32_t style);
    bool IsRopeStartSet() const { return m_block.ropeStartSet != 0; }
    // A separate first point of the drawn rope; such a rope needs no support.
    void SetRopeStart(const XVector2f& point);
    void ClearRopeStart() { m_block.ropeStartSet = 0; }
    XVector2f GetRopeAnchor() const { return {m_block.ropeAnchor[0], m_block.ropeAnchor[1]}; }
    int32_t GetRopeSegmentCount() const { return m_block.ropeSegments; }
    float GetRopeAngleLimit() const { return m_block.ropeLimit; }
    // The joint record rebuilt from the segments; false when the body has none.
    bool RebuildRopeGeometry();
    // Whether the anchor and every wrap point still lie on land.
    bool IsRopeSupported();
    // One swing over the remaining fraction of the frame around the rope's last bend; the
    // obstacle the end met, or null.
    PhysicsEntity* RunRopeIteration(float* fraction, float maxRopeSpeed);
    // After the iterations: the spin follows the rope, and a swing rising near the top inside
    // the angle limit loses a little speed.
    void FinishRopeStep();
    // The impulse given in world orientation.
    bool ApplyWorldImpulse(const XVector2f& impulse, float spin);
    // Moves the body out of other, away from the contact's side, a pixel at a time; false when
    // other is the land or the water or does not overlap it here.
    bool PushOutOf(PhysicsEntity* other, int32_t side);
    float GetSkimFactor() const { return m_skimFactor; }
    // Damage of that amount as a small explosion at the previous position, in the world of the
    // simulation index: what the bodies that keep no health of their own pass on.
    ExplosionDesc DescribeDamageAsExplosion(int32_t amount, int32_t simulationIndex) const;
    // The base explosion response; true when the hit was accepted.
    bool ApplyExplosionHit(const ExplosionDesc& description);
    // The contact goes on the body's queue unless it is there already or the queue is full.
    void QueueCollision(int32_t index, int32_t side);
    // The entity's own manager, or null; the manager's table entry and this link are cleared together.
    PhysicsMan* GetManager() const { return m_pManager; }
    void SetManager(PhysicsMan* manager) { m_pManager = manager; }
    void SetPhysicsIndex(int32_t index) { m_block.physicsIndex = index; }
    PhysicsEntityJob* GetJob() { return &m_job; }
    void AddJobDependent(XTTask* task);
    // Overlap-list key reset: the next step rebuilds the list.
    void ResetOverlapKey();
    const Block& GetPhysicsBlock() const { return m_block; }
    Block& PhysicsBlock() { return m_block; }

    static HuxClass* GetStaticClass();

protected:
    explicit PhysicsEntity(HuxClass* record);
    ~PhysicsEntity() override;

private:
    // Out of the manager's lists and table, and the link to it forgotten.
    void LeaveManager();
    void ApplyFloating();
    void Wake();

    Block m_block;
    PhysicsMan* m_pManager = nullptr;
    PhysicsEntity* m_pCompound = nullptr;
    PhysicsEntityJob m_job{this};
    XTCriticalSection m_lock;
    float m_ropeDragDefault = 0.0f;
    float m_ropeBounceDefault = 0.0f;
    float m_ropeLimit = 0.0f;
    float m_ropeLimitRoping = 0.0f;
    float m_skimFactor = 1.0f;
    float m_worldFriction = 0.0f;
    bool m_newReboundFix = false;
    // Bound at its start to a simulation world's manager without a place in its table.
    bool m_worldOnly = false;
};

static_assert(sizeof(PhysicsEntity::Block) == 1456, "the physics block is 1,456 bytes");
static_assert(offsetof(PhysicsEntity::Block, cachedPosition) == 536, "overlap key");
static_assert(offsetof(PhysicsEntity::Block, physicsIndex) == 544, "physics index");
static_assert(offsetof(PhysicsEntity::Block, friction) == 672, "friction");
static_assert(offsetof(PhysicsEntity::Block, ropeStart) == 712, "rope start");
static_assert(offsetof(PhysicsEntity::Block, history) == 744, "hit history");
static_assert(offsetof(PhysicsEntity::Block, queued) == 1380, "queued collisions");
static_assert(offsetof(PhysicsEntity::Block, sinkHandle) == 1432, "sink handle");
static_assert(offsetof(PhysicsEntity::Block, lastDamagePosition) == 1444, "last damage position");
