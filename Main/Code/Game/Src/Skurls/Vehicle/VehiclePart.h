// VehiclePart: one physics body of a vehicle. The vehicle makes its parts by class id, owns them
// as child tasks and derives its own position, angle and movement from them each frame. A plain
// part is rigid (the vehicle places it at its offset turned by the vehicle's angle); every
// subclass is simulated by the physics and drags the vehicle along. A part keeps no health: its
// contacts, explosions and damage go to its vehicle, and while its vehicle is driven it collects
// the crates it touches. Its tuning comes from the vehicle's definition and is never saved.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "XMath/XVector.h"

class BaseVehicle;

extern const CLSID CLSID_VehiclePart;

class VehiclePart : public PhysicsEntity
{
public:
    // Part flags.
    static constexpr uint8_t kPart_Pinned = 0x01;
    static constexpr uint8_t kPart_Stepped = 0x02;
    static constexpr uint8_t kPart_HasTarget = 0x04;
    static constexpr uint8_t kPart_SinkPending = 0x08;
    static constexpr uint8_t kPart_ActiveEnd = 0x10;
    // Land, the amphibious part's ocean-collidable group, and sentry guns, ocean, vehicles and
    // static guns.
    static constexpr uint32_t kLandGroupBit = 1u << 1;
    static constexpr uint32_t kOceanCollidableGroupBit = 1u << 16;
    static constexpr uint32_t kSolidGroups = 0xC8200;

    // The 36 bytes the snapshot carries before the physics body's.
    struct PartBlock
    {
        uint8_t flags;
        uint8_t reserved[3];
        float groundAngle;
        float lastPlaced[2];
        float target[2];
        float driveInput[2];
        int32_t maskId;
    };

    // ---- added operations, in their table order; the plain part's answers ----
    // The frame's step, called by the vehicle after it placed its parts.
    virtual void UpdatePart(float gameTime);
    virtual bool IsRigid() { return true; }
    virtual XVector2f GetDriveOutput() { return {0.0f, 0.0f}; }
    virtual XVector2f GetMaxDriveOutput() { return {0.0f, 0.0f}; }
    // Time left in which the driver may still steer in the air.
    virtual float GetAfterTouchTime() { return 0.0f; }
    virtual bool Jump(bool pressed, int32_t facing) { return (void)pressed, (void)facing, false; }
    virtual bool JumpStraightUp(bool pressed) { return (void)pressed, false; }
    virtual bool IsJumping() { return false; }
    virtual bool IsDoubleJumping() { return false; }
    using PhysicsEntity::IsMoving;
    virtual bool IsMoving(uint32_t flag) { return (void)flag, false; }
    virtual bool IsFalling() { return false; }
    virtual bool IsBlocked() { return false; }
    // Called on every part after one of its vehicle's parts collided; the part that was hit runs
    // the standard contact response.
    virtual void OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side);
    virtual bool IsAtFullDrive() { return false; }
    virtual void StartFullDrive(const XVector2f& input) { (void)input; }
    virtual void EnterAirborneState() {}
    virtual const char* GetStateName() { return ""; }

    // ---- what it changes of the physics body ----
    // Loads the tuning from the owner's definition and puts the part at the owner's position
    // plus its offset, pinned when rigid, free when simulated.
    void ResetDamageState() override;
    void SetWorldPosition(const XVector2f& position) override;
    int32_t GetSkurlIndex() override;
    int32_t GetTeamIndex() override;
    // The owner's; -1 without one.
    int32_t GetVehicleIndex() override;
    // An explosion of that damage at the part, for the vehicle (or the computer player's shot
    // record of the world that dealt it).
    void ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex) override;
    void AddPendingDamage(int32_t, uint32_t) override {}
    void ApplyPendingDamage() override {}
    bool CanBeSimulated() override { return true; }
    bool OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue) override;
    bool OnCollide(PhysicsEntity* other, int32_t side) override;
    bool IsVehiclePart() override { return true; }
    // The whole vehicle counts as one body when momentum is traded: its parts' indices.
    int32_t GetPhysicsIndexCount() override;
    int32_t GetPhysicsIndex(int32_t i) override;
    bool IgnoresCollisionWith(PhysicsEntity* other) override;
    void SetSinking(bool on) override;
    void ApplyExplosion(const ExplosionDesc& description) override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    // ---- what the owner uses ----
    void SetOwner(BaseVehicle* owner) { m_owner = owner; }
    BaseVehicle* GetOwner() const { return m_owner; }
    void SetOffset(float x, float y) { m_offset = {x, y}; }
    XVector2f GetOffset() const { return m_offset; }
    // The mask kept, the physics parameters reset, group and mask set and the part registered.
    void SetCollisionAndRegister(int32_t group, uint32_t maskId);
    bool IsPartPinned() const { return (m_block.flags & kPart_Pinned) != 0; }
    // A free body at the world position; false, and only the world position set, when it
    // cannot move there.
    bool Release(const XVector2f& worldPosition);
    // The reference count's release stays reachable beside the placement above.
    using PhysicsEntity::Release;
    // Fixed at the world position, out of the land's collisions.
    void Pin(const XVector2f& worldPosition);
    bool HasGravity() { return GetGravityScale() != 0.0f; }
    void SetGravityEnabled(bool on) { PhysicsEntity::SetGravityScale(on ? m_gravityResponse : 0.0f); }
    void SetBounceEnabled(bool on) { SetPartBounce(on ? m_bounceLevel : 0.0f); }
    void SetPartBounce(float value);
    void ApplyAirFriction() { SetAirDrag(m_airFriction); }
    void SetAirFactor(float value) { SetAirDrag(value); }
    void ApplyWindResponse() { SetWindFactor(m_windResponse); }
    void SetGravityScale(float value) override { PhysicsEntity::SetGravityScale(value > 0.0f ? value : 0.0f); }
    void SetTargetPosition(float x, float y);
    XVector2f GetTargetPosition() const { return {m_block.target[0], m_block.target[1]}; }
    void SetStepped(bool on) { SetFlag(kPart_Stepped, on); }
    bool IsStepped() const { return (m_block.flags & kPart_Stepped) != 0; }
    void SetActiveEnd(bool on) { SetFlag(kPart_ActiveEnd, on); }
    void SetDriveInput(float x, float y);
    XVector2f GetDriveInput() const { return {m_block.driveInput[0], m_block.driveInput[1]}; }
    XVector2f GetLastPlacedPosition() const { return {m_block.lastPlaced[0], m_block.lastPlaced[1]}; }
    float GetGroundAngle() const { return m_block.groundAngle; }
    void MeasureGroundAngle();
    uint32_t GetDefaultCollideWithGroups();
    // Collision group 11, asked for when the vehicle is killed.
    void EnterDebrisGroup() { SetCollisionGroup(kGroup_Gravestone); }
    // Whether the part is amphibious (floats on water).
    bool IsAmphibious() const { return (GetPhysicsBlock().flagsB & kB_Floats) != 0; }
    const PartBlock& GetPartBlock() const { return m_block; }
    float GetBounceFriction() const { return m_bounceFriction; }
    float GetGravityResponse() const { return m_gravityResponse; }
    float GetBounceLevel() const { return m_bounceLevel; }
    float GetTuningMass() const { return m_mass; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit VehiclePart(HuxClass* record = GetStaticClass());
    ~VehiclePart() override = default;
    // The explosion response; whether the explosion applied to the part at all.
    bool ApplyPartExplosion(const ExplosionDesc& description);

private:
    void SetFlag(uint8_t flag, bool on) { m_block.flags = uint8_t(on ? m_block.flags | flag : m_block.flags & ~flag); }
    // The tuning keys of the owner's definition.
    void LoadTuning();

    BaseVehicle* m_owner = nullptr;
    XVector2f m_offset{0.0f, 0.0f};
    PartBlock m_block;
    // From the owner's definition at each reset: never saved.
    float m_mass = 0.0f;
    float m_bounceLevel = 0.0f;
    float m_bounceFriction = 0.0f;
    float m_airFriction = 0.0f;
    float m_windResponse = 0.0f;
    float m_gravityResponse = 0.0f;
    bool m_useVerticalFriction = false;
    float m_verticalBounceFriction = 0.0f;
};

static_assert(sizeof(VehiclePart::PartBlock) == 36, "the part block is 36 bytes");
static_assert(offsetof(VehiclePart::PartBlock, maskId) == 32, "the mask id ends it");
