/*
 * Sets a vehicle up from its script definition, places it in the world, feeds its animation
 * channels to its meshes and checks its state after a snapshot load. The vehicle's own saved state
 * lives in m_block; meshes, sounds, parts and tuning read from the definition are members outside
 * it. Initialise finds the definition by the type in the block and has to run before
 * LoadDefinition, which reads its tuning through that definition and names the meshes made there.
 * Simulation copies take the same path but get no meshes, sounds or animation indices from it.
 */
#include "Skurls/Vehicle/BaseVehicle.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "WorldSystem/ES_EntityManager.h"
#include "XBase/XEntityClass.h"
#include "Skurls/App/SkurlsModule.h"

const CLSID CLSID_BaseVehicle = {0x1FF02B3B, 0xFBCB, 0x4729, {0xAF, 0x9B, 0x43, 0x77, 0xD2, 0x66, 0xB3, 0x67}};

HUX_GAME_CLASS_RECORD(BaseVehicle, XEntityClass, BaseEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(BaseVehicle, DestructibleEntity, &m_block)

namespace
{
constexpr float kPi = 3.14159265358979f;

// The sounds in the order of their keys.
constexpr const char* kSoundKeys[BaseVehicle::kSoundCount] = {
    "EnterSound",    "ExitSound",       "AimSound",       "AimStopSound", "GunLoopSound",
    "GunLoopEndSound", "SecondaryGunLoopSound", "SecondaryGunLoopEndSound", "ImpactSound", "BaseImpactSound",
    "EmptySound",    "EnterProximitySound", "LeaveProximitySound", "DestructionSound"};
// The particle events in slot order.
constexpr const char* kParticleEvents[BaseVehicle::kParticleEventCount] = {
    "Empty",        "EngineIdle",   "EngineMoving",  "MoveLeft",      "MoveRight",     "Jump",
    "DoubleJump",   "Land",         "Fire",          "CollideLeft",   "CollideRight",  "CollideTop",
    "CollideBottom", "WaterMoveLeft", "WaterMoveRight", "WaterEngineIdle"};
// The camera interest levels read by name from the game variables' "Interest" section.
constexpr const char* kInterestKeys[BaseVehicle::kInterestCount] = {
    "VehicleCurrentMoving", "VehicleNotCurrentMoving", "VehicleDeployingGadget", "VehicleRetreat",
    "VehicleRetreatMoving", "VehicleDying",            "VehicleDrowning"};
// The keyed animations, then the fixed names; the four team animations follow them.
constexpr const char* kAnimationKeys[] = {"EmptyAnim", "ProximityIdleAnim", "EnterAnim", "ExitAnim", "IdleAnim",
                                          "FloatingAnim", "AimAnim",   "FiringAnim", "SinkingAnim"};
constexpr const char* kFixedAnimations[] = {"TintPoisoned", "TintElectrocuted", "TintElectrocutedToPoisoned",
                                            "TintBurnt",    "TintBurntToPoisoned", "TintNone", "Impact", "Dubstep"};
constexpr uint32_t kKeyedAnimations = sizeof(kAnimationKeys) / sizeof(kAnimationKeys[0]);
constexpr uint32_t kFixedAnimationCount = sizeof(kFixedAnimations) / sizeof(kFixedAnimations[0]);
// This comes to 9 + 8 + 4 = 21 entries: 0 to 8 are the keyed animations, 9 to 16 the fixed names
// and 17 to 20 the teams. LookUpAnimations fills them in that order, so a name added to a list
// moves the indices after it.
constexpr uint32_t kAnimationCount = kKeyedAnimations + kFixedAnimationCount + 4;

// A text into a fixed name field: at most 63 characters, always terminated.
void CopyName(char (&field)[BaseVehicle::kNameSize], const char* text)
{
    std::snprintf(field, sizeof field, "%s", text != nullptr ? text : "");
}

void ClearSlot(BaseVehicle::ParticleSlot& slot)
{
    BaseVehicle::ResetParticleSlot(slot);
}

void ClearChannel(BaseVehicle::AnimChannel& channel)
{
    channel = BaseVehicle::AnimChannel{};
    // An animation of -1 marks the channel as unused, and RenderUpdate passes over it; a plain
    // zeroed channel would show animation 0.
    channel.animation = -1;
    channel.speed = 1.0f;
}

// A particle entry of the definition into a slot; keys it lacks keep their defaults.
void ReadSlot(const HuxScript::Datum* entry, BaseVehicle::ParticleSlot& slot)
{
    const char* text = nullptr;
    if (SUCCEEDED(HuxScript::AsText(entry, "Particle", &text)))
        CopyName(slot.effect, text);
    if (SUCCEEDED(HuxScript::AsText(entry, "Locator", &text)))
        CopyName(slot.locator, text);
    if (SUCCEEDED(HuxScript::AsText(entry, "?Layer", &text)))
        CopyName(slot.layer, text);
    // Each flag is written only when its key was read, so a missing "?Attached" or
    // "?DestroyOnStop" keeps the 1 that ResetParticleSlot gave it.
    bool flag = false;
    if (SUCCEEDED(HuxScript::ToBool(entry, "?Attached", &flag)))
        slot.attached = flag ? 1 : 0;
    if (SUCCEEDED(HuxScript::ToBool(entry, "?DestroyOnStop", &flag)))
        slot.destroyOnStop = flag ? 1 : 0;
    if (SUCCEEDED(HuxScript::ToBool(entry, "?AttachUsingTransform", &flag)))
        slot.attachUsingTransform = flag ? 1 : 0;
    if (SUCCEEDED(HuxScript::ToBool(entry, "?FixedRotation", &flag)))
        slot.fixedRotation = flag ? 1 : 0;
    HuxScript::ToNumber(entry, "?Rotation", &slot.rotation);
}
} // namespace

BaseVehicle::BaseVehicle(HuxClass* record) : DestructibleEntity(record != nullptr ? record : GetStaticClass())
{
    // Every byte set, padding too: the block is hashed and sent.
    std::memset(static_cast<void*>(&m_block), 0, sizeof m_block);
    VehicleBlock& b = m_block;
    b.control = ControlState();
    for (AnimChannel& channel : b.channels)
        ClearChannel(channel);
    b.meshTurnDirection = 1;
    b.vehicleIndex = -1;
    // The count itself is not a valid type and stands for none chosen yet. A real type has to be
    // in the block before Initialise looks up the definition.
    b.vehicleType = kVehicleTypeCount;
    b.facing = b.previousFacing = kFacingNone;
    b.meshDepth = -50.0f;
    b.occupant = -1;
    ClearQueuedExplosions();
    b.settleTimer = -1.0f;
    b.activityInterest = 2;
    b.history.Reset();
    b.impactFullSpeed = 20.0f;
    b.impactThreshold = 1.0f;
    for (ParticleSlot& slot : b.events)
        ClearSlot(slot);
    for (StageRecord& stage : b.stages)
    {
        stage.healthFactor = 1.0f;
        for (ParticleSlot& slot : stage.slots)
            ClearSlot(slot);
    }
    b.restCheck = int32_t(kRestCheckFrames);
    b.storedEquipment = kEquip_Nothing;
    for (int32_t& animation : m_animations)
        animation = -1;
    for (int32_t& level : m_interest)
        level = 2;
}

// Clears the slot bytewise, padding included, then sets the fields whose default is not zero. The
// effect ids must be -1, since the destructor releases any other value, 0 included, as an effect
// the vehicle holds.
void BaseVehicle::ResetParticleSlot(ParticleSlot& slot)
{
    std::memset(&slot, 0, sizeof slot);
    for (int32_t& id : slot.ids)
        id = -1;
    slot.attached = 1;
    slot.destroyOnStop = 1;
}

BaseVehicle::~BaseVehicle()
{
    // The effects it still holds go back to the effects manager (nothing happens without one).
    auto release = [](const ParticleSlot& slot)
    {
        // The stages are walked over all their slots and not just the first slotCount, so an
        // effect is released even if the list was read again with fewer entries.
        for (const int32_t id : slot.ids)
            if (id != -1)
                EffectsMan::ReleaseEffect(id);
    };
    for (const StageRecord& stage : m_block.stages)
        for (const ParticleSlot& slot : stage.slots)
            release(slot);
    for (const ParticleSlot& slot : m_block.events)
        release(slot);
}

IXUnknown* BaseVehicle::Create()
{
    return static_cast<IXSerializable*>(new BaseVehicle);
}

void BaseVehicle::ClearQueuedExplosions()
{
    for (uint32_t i = 0; i < kQueuedExplosions; ++i)
    {
        m_block.queued[i] = ExplosionDesc();
        m_block.queuedDamage[i] = 0.0f;
    }
}

// ---- initialisation and placement ----

void BaseVehicle::Initialise()
{
    DestructibleEntity::Initialise();
    m_definition = GetVehicleDefinition(m_block.vehicleType);
    // A simulation copy skips what is only seen or heard. Its mesh and sound pointers stay null,
    // which is why later code tests them before use.
    if (!IsSimulationCopy())
    {
        LoadGibletName();
        m_postProcess = m_definition ? m_definition->Find("PostProcess") : nullptr;
        ReadPresentation();
    }
    m_explosion.Load(m_definition.Get(), {0.0f, 0.0f});
    const char* ignoreKeys[3] = {"VehicleCollisionIgnoreTime_OnMove", "VehicleCollisionIgnoreTime_OnJump",
                                 "VehicleCollisionIgnoreTime_OnFire"};
    for (uint32_t i = 0; i < 3; ++i)
        ReadDefinitionFloat(ignoreKeys[i], &m_ignoreTimes[i]);
    CreateParts();
}

// Reads the looks and sounds of the definition into the block and makes the objects that show
// them. It can run again on the same vehicle: meshes and sounds that already exist are kept, while
// names, factors and particle entries are read over the old ones.
void BaseVehicle::ReadPresentation()
{
    const HuxScript::Datum* meshes = m_definition ? m_definition->Find("VehicleMeshes") : nullptr;
    // The loop ends at the shorter of the two lists, so extra mesh entries are ignored and stages
    // without an entry keep their defaults.
    for (uint32_t stage = 0; meshes != nullptr && stage < kStageCount && stage < meshes->GetChildCount(); ++stage)
    {
        const HuxScript::Datum* entry = meshes->GetChild(stage);
        StageRecord& record = m_block.stages[stage];
        const char* name = nullptr;
        if (SUCCEEDED(HuxScript::AsText(entry, "Mesh", &name)))
            CopyName(record.mesh, name);
        // The mesh object is made only for a stage that has a name and no mesh yet. Its name is
        // handed over later, in LoadDefinition.
        if (record.mesh[0] != '\0' && !m_meshes[stage])
        {
            HuxPtr<TaskObject> made = CreateTaskOfKind(CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BaseVehicle", "mesh");
            // The cast gives null when creation failed or made another kind of task. The stage
            // then simply has no mesh, and GetStageMesh returns null for it.
            m_meshes[stage] = dynamic_cast<BaseMesh*>(made.Get());
            if (m_meshes[stage])
                AddChild(m_meshes[stage].Get());
        }
        HuxScript::ToNumber(entry, "?HealthFactor", &record.healthFactor);
        // The list is read whole each time, so attaching the vehicle again does not repeat it.
        record.slotCount = 0;
        const HuxScript::Datum* list = entry->Find("ParticleList");
        for (uint32_t i = 0; list != nullptr && i < list->GetChildCount(); ++i)
        {
            // A stage keeps ten effects; further entries are skipped.
            if (record.slotCount >= kSlotsPerStage)
                break;
            ReadSlot(list->GetChild(i), record.slots[record.slotCount++]);
        }
    }
    const HuxScript::Datum* particles = m_definition ? m_definition->Find("Particles") : nullptr;
    for (uint32_t event = 0; particles != nullptr && event < kParticleEventCount; ++event)
        if (const HuxScript::Datum* entry = particles->Find(kParticleEvents[event]))
            ReadSlot(entry, m_block.events[event]);
    for (uint32_t i = 0; i < kSoundCount; ++i)
    {
        const char* name = nullptr;
        // A sound whose key is missing or empty stays null, as does its place in the table, so the
        // other sounds keep their index.
        if (!m_sounds[i] && SUCCEEDED(ReadDefinitionText(kSoundKeys[i], &name)) && name != nullptr && name[0] != '\0')
            m_sounds[i].Attach(BaseSound::Create(name, this));
    }
}

void BaseVehicle::LoadGibletName()
{
    const char* name = nullptr;
    m_gibletName = SUCCEEDED(ReadDefinitionText("GibletName", &name)) && name != nullptr ? name : "";
}

void BaseVehicle::DropScriptNames()
{
    if (!IsSimulationCopy())
        ES_EntityManager::UnregisterObject(this, ES_EntityManager::kType_Vehicle);
}

// Puts the vehicle into its starting state at a position. The state bits are cleared before
// anything sets one, tuning is read before it is used, and the mesh names are set before
// animations are looked up in them. A maxHealth of 0 means the definition's own maximum.
void BaseVehicle::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    VehicleBlock& b = m_block;
    DropScriptNames();
    std::memset(b.state, 0, sizeof b.state);
    SetStateBit(kBit_Held, true);
    ResetDamageState();
    RegisterActivity();
    ReadTuning();
    ReadInterestLevels();
    b.bodyAngle = b.meshAngle = 0.0f;
    uint32_t definedMax = 0;
    ReadDefinitionUInt("MaxHealth", &definedMax);
    // Health is held as a signed count: a larger maximum would read as a dead vehicle.
    const uint32_t asked = maxHealth != 0 ? maxHealth : definedMax;
    // A requested maximum of 3,000,000,000 is cut to 2,147,483,647; cast to a signed count uncut
    // it would come out negative.
    const uint32_t maximum = asked > uint32_t(INT32_MAX) ? uint32_t(INT32_MAX) : asked;
    SetMaxHealth(int32_t(maximum));
    // A health of 0 or one above the maximum means full health: with a maximum of 100, 40 stays
    // 40, while 0 and 150 both give 100.
    SetHealth(int32_t(health >= 1 && health <= maximum ? health : maximum));
    for (uint32_t stage = 0; stage < kStageCount; ++stage)
        if (m_meshes[stage] && m_block.stages[stage].mesh[0] != '\0')
        {
            m_meshes[stage]->SetMeshName(m_block.stages[stage].mesh);
            m_meshes[stage]->SetRenderPass(kVehicleMeshPass);
        }
    SetDamageStage(0);
    SetWorldPosition(worldPosition);
    // SetFacing marks the facing as changed only if it differs from the one in the block. The
    // state bits were cleared above, so a vehicle placed with its present facing starts without
    // that mark.
    SetFacing(facing);
    CreateParts();
    ClearQueuedExplosions();
    SetStateBit(kBit_OccupantChangedLastFrame, false);
    SetStateBit(kBit_Settling, true);
    b.impactFullSpeed = 20.0f;
    b.impactThreshold = 1.0f;
    b.ignoreTimer = 0.0f;
    b.ignoreActive = 0;
    EnablePartGravity();
    // Has to follow the SetMeshName calls above, because the indices are taken from the mesh of
    // stage 0.
    LookUpAnimations();
    if (!IsSimulationCopy())
    {
        Resume();
        SetStateBit(kBit_WeaponReady, true);
    }
}

void BaseVehicle::ReadTuning()
{
    float entry = 0.0f;
    if (SUCCEEDED(ReadDefinitionFloat("EntryDistance", &entry)))
        m_entryDistanceSquared = entry * entry;
    ReadDefinitionFloat("VehicleMeshOffsetX", &m_meshOffset.x);
    ReadDefinitionFloat("VehicleMeshOffsetY", &m_meshOffset.y);
    ReadDefinitionFloat("VehicleMeshOffsetZ", &m_defaultMeshDepth);
    ReadDefinitionFloat("SkurlOffsetX", &m_occupantOffset.x);
    ReadDefinitionFloat("SkurlOffsetY", &m_occupantOffset.y);
    float rotateTime = 0.0f;
    ReadDefinitionFloat("VehicleMeshRotateTime", &rotateTime);
    // No rotate time turns a quarter turn in a second.
    if (rotateTime == 0.0f)
        rotateTime = 1.0f;
    // The largest turn in one logic step, in radians. A rotate time of 0.5 gives kLogicStep * pi,
    // which adds up to a quarter turn in half a second; the zero case was replaced above because
    // this line divides by it.
    m_maxMeshTurnStep = kLogicStep * (kPi / 2.0f) / rotateTime;
    float rotateAcc = 0.0f;
    // A missing or zero value leaves the acceleration as it was and avoids a division by zero.
    if (SUCCEEDED(ReadDefinitionFloat("VehicleMeshRotateAcc", &rotateAcc)) && rotateAcc != 0.0f)
        m_meshTurnAcceleration = kLogicStep / rotateAcc;
    m_block.meshTurnSpeed = 0.0f;
    m_block.meshTurnDirection = 1;
    ReadDefinitionFloat("VehicleMeshScale", &m_meshScale);
    const char* weapon = nullptr;
    // Reset first, so that a definition with no weapon, an empty name or an unknown one leaves the
    // vehicle without a weapon and not with that of an earlier load.
    m_vehicleWeapon = kEquip_Nothing;
    if (SUCCEEDED(ReadDefinitionText("VehicleWeapon", &weapon)) && weapon != nullptr && weapon[0] != '\0')
    {
        const uint32_t index = GetEquipIndex(weapon);
        // A name no row bears would select nothing and leave the occupant's own gadget active.
        if (index < kEquipCount)
            m_vehicleWeapon = index;
        else
            GameLogError("%s: the vehicle weapon \"%s\" names no equipment; the vehicle has none",
                       GetVehicleTypeName(m_block.vehicleType), weapon);
    }
    ReadDefinitionFloat("SettleMaxSecs", &m_settleSeconds);
    ReadDefinitionFloat("SettleMaxDist", &m_settleDistance);
    m_settleDistanceSquared = m_settleDistance * m_settleDistance;
    // Held to the range 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. Without the key the value stays
    // what it was.
    if (SUCCEEDED(ReadDefinitionFloat("OccupantDamage", &m_occupantDamage)))
        m_occupantDamage = m_occupantDamage < 0.0f ? 0.0f : (m_occupantDamage > 1.0f ? 1.0f : m_occupantDamage);
}

void BaseVehicle::ReadInterestLevels()
{
    for (uint32_t i = 0; i < kInterestCount; ++i)
        m_interest[i] = GameVars::GetInterestIndex(kInterestKeys[i]);
}

void BaseVehicle::LookUpAnimations()
{
    // One running index goes through all three groups. An animation that is missing still takes
    // its place with -1, so entry 9 is \"TintPoisoned\" whichever keyed animations the definition
    // leaves out.
    uint32_t n = 0;
    for (const char* key : kAnimationKeys)
    {
        const char* name = nullptr;
        const bool keyed = SUCCEEDED(ReadDefinitionText(key, &name)) && name != nullptr && name[0] != '\0';
        m_animations[n++] = keyed ? GetMeshAnimationIndexInStage(0, name) : -1;
    }
    for (const char* name : kFixedAnimations)
        m_animations[n++] = GetMeshAnimationIndexInStage(0, name);
    // The team keys count teams from 0: the colours 0..3 show "Team1".."Team4".
    for (uint32_t team = 0; team < 4; ++team)
        m_animations[n++] = GetMeshAnimationIndexInStage(0, TeamLogic::GetTeamKey(team));
}

// Gives -1 where there is nothing to look in: on a simulation copy, for a stage without a mesh,
// for a null name or for a mesh without an animation set.
int32_t BaseVehicle::GetMeshAnimationIndexInStage(uint32_t stage, const char* name)
{
    BaseMesh* mesh = GetStageMesh(stage);
    if (IsSimulationCopy() || mesh == nullptr || name == nullptr || !mesh->HasAnimationSet())
        return -1;
    return mesh->GetAnimationIndex(name);
}

// Looks in the mesh of the present damage stage, whereas the indices stored by LookUpAnimations
// come from stage 0.
int32_t BaseVehicle::GetMeshAnimationIndex(const char* name)
{
    return m_block.damageStage >= 0 ? GetMeshAnimationIndexInStage(uint32_t(m_block.damageStage), name) : -1;
}

int32_t BaseVehicle::GetAnimationIndex(uint32_t which) const
{
    return which < kAnimationCount ? m_animations[which] : -1;
}

// Makes no part here; it resets the damage state of the parts already in the list, and with an
// empty list does nothing. Initialise and LoadDefinition both call it, so it has to bear being run
// more than once. New parts come from CreatePart.
void BaseVehicle::CreateParts()
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->ResetDamageState();
}

// Makes a part, ties it to this vehicle and registers its collision as the last step, once its
// owner, link and offset are set. The vehicle keeps a reference in m_parts, so the returned
// pointer is for use and not for release. Null means that no part of the asked class could be
// made, and nothing was added.
VehiclePart* BaseVehicle::CreatePart(const CLSID& classId, int32_t group, uint32_t maskId, float offsetX, float offsetY)
{
    HuxPtr<TaskObject> made = CreateTaskOfKind(classId, VehiclePart::GetStaticClass(), "BaseVehicle", "part");
    HuxPtr<VehiclePart> part(dynamic_cast<VehiclePart*>(made.Get()));
    if (!part)
        return nullptr;
    if (IsSimulationCopy())
        part->SetSimulationIndex(GetSimulationIndex());
    AddChild(part.Get());
    // The part joins the list before the link is set because SetCompound takes the front of the
    // list: the first part is linked to itself, and the list is never empty at that point.
    m_parts.push_back(part);
    // Every part shares the first part's link, so a contact with any of them is a contact with
    // the vehicle (a shell leaving the barrel passes the hull and the tracks unarmed).
    part->SetCompound(m_parts.front().Get());
    part->SetOwner(this);
    part->SetOffset(offsetX, offsetY);
    part->SetCollisionAndRegister(group, maskId);
    return part.Get();
}

// ---- the render side ----

float BaseVehicle::RenderUpdate(float renderTime)
{
    const float next = DestructibleEntity::RenderUpdate(renderTime);
    // The wreck's mesh shows no channels. The channels are the vehicle's own, not the mesh's
    // playing animations: each holds its pose on the instance at its time and weight.
    for (uint32_t stage = 0; stage < kWreckStage; ++stage)
    {
        // Stages without a mesh or with a hidden one are passed over, so the channels reach only
        // what is on show.
        BaseMesh* mesh = GetStageMesh(stage);
        if (mesh == nullptr || !mesh->IsVisible())
            continue;
        for (const AnimChannel& channel : m_block.channels)
            if (channel.animation != -1)
                mesh->PlayInstanceAnimation(channel.animation, channel.time, channel.weight);
    }
    return next;
}

int32_t BaseVehicle::IsReadyToPause(float time)
{
    // One mesh that is not ready holds back the whole vehicle; stages without a mesh do not count.
    for (const HuxPtr<BaseMesh>& mesh : m_meshes)
        if (mesh && mesh->IsReadyToPause(time) == 0)
            return 0;
    return 1;
}

// ---- accessors ----

void BaseVehicle::SetFacing(int32_t facing)
{
    if (facing == m_block.facing)
        return;
    m_block.previousFacing = m_block.facing = facing;
    SetStateBit(kBit_FacingChanged, true);
}

float BaseVehicle::GetBodyAngleDegrees() const
{
    return m_block.bodyAngle * 180.0f / kPi;
}

void BaseVehicle::SetRotation(float angle)
{
    // Both angles are set together, so the mesh takes the new angle at once instead of being left
    // behind the body.
    m_block.bodyAngle = m_block.meshAngle = angle;
}

BaseMesh* BaseVehicle::GetStageMesh(uint32_t stage) const
{
    return stage < kStageCount ? m_meshes[stage].Get() : nullptr;
}

// Gives null for a negative stage as well as for a stage without a mesh, so callers have to test
// the result.
BaseMesh* BaseVehicle::GetActiveMesh() const
{
    return m_block.damageStage >= 0 ? GetStageMesh(uint32_t(m_block.damageStage)) : nullptr;
}

XVector3f BaseVehicle::GetPositionWithDepth()
{
    const XVector2f at = GetWorldPosition();
    // The depth is scaled by a hundredth: the starting depth of -50 gives a z of -0.5.
    return {at.x, at.y, m_block.meshDepth * 0.01f};
}

XVector3f BaseVehicle::GetMeshPosition()
{
    const BaseMesh* mesh = GetActiveMesh();
    // Without a mesh, as on a simulation copy, the vehicle's own position stands in.
    if (mesh == nullptr)
        return GetPositionWithDepth();
    const float* p = mesh->GetPosition();
    return {p[0], p[1], p[2]};
}

XVector2f BaseVehicle::GetMeshOffset(int32_t facing) const
{
    // The x offset is mirrored by facing: an offset of 10 gives -10 for facing 0, 10 for facing 1
    // and 0 for any other value. The y offset is the same for all.
    const float x = facing == 0 ? -m_meshOffset.x : (facing == 1 ? m_meshOffset.x : 0.0f);
    return {x, m_meshOffset.y};
}

XVector2f BaseVehicle::GetSkurlOffset() const
{
    // The sign runs the other way from GetMeshOffset: facing 1 negates x, and every other facing,
    // kFacingNone included, keeps it as read.
    return {m_block.facing == 1 ? -m_occupantOffset.x : m_occupantOffset.x, m_occupantOffset.y};
}

// Holding only sets the bit. Letting go also switches gravity, air friction and bounce on for the
// parts, so the vehicle can fall and come to rest.
void BaseVehicle::SetHeld(bool on)
{
    SetStateBit(kBit_Held, on);
    if (on)
        return;
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        part->SetGravityEnabled(true);
        part->ApplyAirFriction();
        part->SetBounceEnabled(true);
    }
}

void BaseVehicle::EnablePartGravity()
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetGravityEnabled(true);
}

void BaseVehicle::SetPartsGravityScale(float value)
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetGravityScale(value);
}

void BaseVehicle::SetPartsAirFactor(float value)
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetAirFactor(value);
}

void BaseVehicle::SetPartsBounce(float value)
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetPartBounce(value);
}

void BaseVehicle::SetPartsVelocity(const XVector2f& worldVelocity)
{
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetVelocityFromWorld(worldVelocity);
}

void BaseVehicle::SetStateBit(uint32_t bit, bool on)
{
    if (bit >= 32)
        return;
    // The bits are packed eight to a byte: bit 10 is in byte 1 with mask 4. Numbers from 32 up are
    // ignored above, so they cannot write past the four bytes used here.
    uint8_t& byte = m_block.state[bit / 8];
    const uint8_t mask = uint8_t(1u << (bit % 8));
    byte = uint8_t(on ? byte | mask : byte & ~mask);
}

// Joins the groups of all parts into one mask; a vehicle without parts gives 0.
uint32_t BaseVehicle::GetPartsCollideWithGroups()
{
    uint32_t groups = 0;
    for (const HuxPtr<VehiclePart>& part : m_parts)
        groups |= part->GetDefaultCollideWithGroups();
    return groups;
}

HRESULT BaseVehicle::ReadDefinitionText(const char* key, const char** out) const
{
    return HuxScript::AsText(m_definition.Get(), key, out);
}

HRESULT BaseVehicle::ReadDefinitionFloat(const char* key, float* out) const
{
    return HuxScript::ToNumber(m_definition.Get(), key, out);
}

HRESULT BaseVehicle::ReadDefinitionUInt(const char* key, uint32_t* out) const
{
    return HuxScript::ToNumber(m_definition.Get(), key, out);
}

HRESULT BaseVehicle::ReadDefinitionBool(const char* key, bool* out) const
{
    return HuxScript::ToBool(m_definition.Get(), key, out);
}

XString BaseVehicle::GetDebugName()
{
    XString name;
    const int32_t index = m_block.vehicleIndex;
    // Only an index at or past the limit is shown as invalid; the -1 of a vehicle without a slot
    // prints as [-1].
    if (index >= kMaxVehicleIndex)
        name.Format("%s[INVALID_%d]", GetVehicleTypeName(m_block.vehicleType), index);
    else
        name.Format("%s[%d]", GetVehicleTypeName(m_block.vehicleType), index);
    return name;
}

// ---- tracked values ----

void BaseVehicle::GetTrackedValue(uint32_t key, void* out)
{
    if (out != nullptr && key == kTrackKey_Pos3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        // A record that already holds an answer is left alone, so the first one to answer wins.
        // The caller has to clear the field before asking.
        if (record->answered != 0)
            return;
        const XVector3f at = GetPositionWithDepth();
        record->x = at.x;
        record->y = at.y;
        record->z = at.z;
        record->answered = 3;
        return;
    }
    if (out != nullptr && key == kTrackKey_Off2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        if (record->answered != 0)
            return;
        // The offset is always zero but still counts as answered, so the base class is not asked
        // for this key.
        record->x = record->y = 0.0f;
        record->answered = 2;
        return;
    }
    DestructibleEntity::GetTrackedValue(key, out);
}

void BaseVehicle::SetTrackedValue(uint32_t key, const void* in)
{
    if (in != nullptr && key == kTrackKey_Pos3)
    {
        const auto* record = static_cast<const TrackedVector3*>(in);
        // Only x and y are taken. The z of the record is dropped, since the depth comes from
        // meshDepth in the block.
        SetWorldPosition({record->x, record->y});
        return;
    }
    // The offset is the vehicle's own: it cannot be set.
    if (key == kTrackKey_Off2)
        return;
    DestructibleEntity::SetTrackedValue(key, in);
}

// ---- a loaded block is outside input ----

void BaseVehicle::PreSnapshotLoad()
{
    // The values are remembered before the load overwrites the block; CheckLoadedBlock puts them
    // back where the loaded ones are out of range.
    DestructibleEntity::PreSnapshotLoad();
    m_typeBeforeLoad = m_block.vehicleType;
    m_facingBeforeLoad = m_block.facing;
    m_stageBeforeLoad = m_block.damageStage;
    m_indexBeforeLoad = m_block.vehicleIndex;
}

void BaseVehicle::PostSnapshotLoad()
{
    DestructibleEntity::PostSnapshotLoad();
    CheckLoadedBlock();
}

namespace
{
// True when the name had to be cut.
bool TerminateName(char (&field)[BaseVehicle::kNameSize])
{
    // The search stops at the end of the field, so a name without a terminator is not read past
    // its 64 bytes. Such a name loses its last character to the terminator.
    if (std::memchr(field, '\0', sizeof field) != nullptr)
        return false;
    field[sizeof field - 1] = '\0';
    return true;
}

// True when a count had to be held to its table.
bool HoldCount(int32_t& count)
{
    if (count >= 0 && count <= int32_t(BaseVehicle::kEffectsPerSlot))
        return false;
    count = count < 0 ? 0 : int32_t(BaseVehicle::kEffectsPerSlot);
    return true;
}

// True when a queued damage had to be held to what a hit can deal: none for a value that is no
// number or below 0, and at most the largest count of health.
bool HoldDamage(float& damage)
{
    constexpr float kMost = 2147483520.0f; // the largest float below 2^31
    // A value that is no number fails both comparisons here and the one below, and so becomes 0.
    // Infinity is cut to kMost, and -5 becomes 0.
    if (damage >= 0.0f && damage <= kMost)
        return false;
    damage = damage > kMost ? kMost : 0.0f;
    return true;
}

uint32_t CheckSlot(BaseVehicle::ParticleSlot& slot)
{
    uint32_t mended = 0;
    // Each call returns true for a mended field and counts as 1. They are added and not joined
    // with ||, which would stop at the first mended name and leave the others unchecked.
    mended += TerminateName(slot.effect) + TerminateName(slot.locator) + TerminateName(slot.layer);
    mended += HoldCount(slot.pending) + HoldCount(slot.running);
    return mended;
}
} // namespace

// Brings a loaded block back within the tables it indexes, field by field, and counts the changes.
// A bad value is cut to its limit, replaced by the one from before the load or set to a default;
// the load itself is not refused, and one log line gives the total.
void BaseVehicle::CheckLoadedBlock()
{
    VehicleBlock& b = m_block;
    uint32_t mended = 0;
    for (ParticleSlot& slot : b.events)
        mended += CheckSlot(slot);
    for (ExplosionDesc& explosion : b.queued)
        mended += explosion.HoldLoaded();
    for (float& damage : b.queuedDamage)
        mended += HoldDamage(damage);
    for (StageRecord& stage : b.stages)
    {
        mended += TerminateName(stage.mesh);
        if (stage.slotCount > kSlotsPerStage)
        {
            stage.slotCount = kSlotsPerStage;
            ++mended;
        }
        // All slots are checked, also those past slotCount, because the destructor walks them all.
        for (ParticleSlot& slot : stage.slots)
            mended += CheckSlot(slot);
    }
    // The stage indexes the mesh table; the type the definition table; the facing mirrors.
    if (b.damageStage < 0 || b.damageStage > int32_t(kWreckStage))
    {
        // The remembered stage is tested too before it is used; if it is also out of range, the
        // vehicle falls back to stage 0.
        b.damageStage = m_stageBeforeLoad >= 0 && m_stageBeforeLoad <= int32_t(kWreckStage) ? m_stageBeforeLoad : 0;
        ++mended;
    }
    if (b.facing < 0 || b.facing > kFacingNone)
    {
        b.facing = m_facingBeforeLoad >= 0 && m_facingBeforeLoad <= kFacingNone ? m_facingBeforeLoad : kFacingNone;
        ++mended;
    }
    if (b.previousFacing < 0 || b.previousFacing > kFacingNone)
    {
        // Comes after the check of facing, so the value copied here is already within range.
        b.previousFacing = b.facing;
        ++mended;
    }
    if (b.vehicleType >= kVehicleTypeCount)
    {
        b.vehicleType = m_typeBeforeLoad;
        ++mended;
    }
    // The index is the vehicle's slot, which every lookup and the damage phase go by.
    if (b.vehicleIndex != m_indexBeforeLoad && (b.vehicleIndex < -1 || b.vehicleIndex >= kMaxVehicleIndex))
    {
        b.vehicleIndex = m_indexBeforeLoad;
        ++mended;
    }
    // A settled vehicle counts down to its next wake from here.
    if (b.restCheck < 0 || b.restCheck > int32_t(kRestCheckFrames))
    {
        b.restCheck = int32_t(kRestCheckFrames);
        ++mended;
    }
    // The stored equipment goes back to the occupant through the team's tables.
    if (b.storedEquipment >= kEquipCount)
    {
        b.storedEquipment = kEquip_Nothing;
        ++mended;
    }
    if (mended != 0)
        GameLogError("%s: a loaded vehicle block held %u values outside its tables; they were cut back",
                   GetVehicleTypeName(b.vehicleType), mended);
}
