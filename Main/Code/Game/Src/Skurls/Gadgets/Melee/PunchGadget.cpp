/*
 * Holds the base that punch-like gadgets build on: it reads their settings, plays their sounds,
 * drives an optional secondary mesh and offers shared helpers for target boxes, blasts and crates.
 * Settings live in m_punch and are read from the definition, while running state lives in
 * m_punchBlock, which is the block given to the snapshot macro. Sounds pass through pending flags
 * in that block, which Update plays at the stored sound position and then clears. SetUp or
 * ReadDefinitionKeys must fill the settings before Equip, which hands the drop offsets to the aim
 * helper. The mesh exists only in the real world and may be null, so its users test it first.
 */
#include "Skurls/Gadgets/Melee/PunchGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XRender/XMetalRenderManager.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XMathFunctions.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_PunchGadget = {0x5E2C8B14, 0x7A3D, 0x4C96, {0x9F, 0x41, 0x2B, 0xD8, 0x63, 0x0E, 0xA5, 0x17}};

HUX_GAME_CLASS_RECORD(PunchGadget, XEntityClass, BaseGadget)

namespace
{
constexpr float kHalfPi = 1.57079632679489662f;
} // namespace

HUX_SNAPSHOT_BLOCK_DEFINE(PunchGadget, BaseGadget, &m_punchBlock)

IXUnknown* PunchGadget::Create()
{
    return static_cast<IXSerializable*>(new PunchGadget);
}

PunchGadget::PunchGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill; every field is set below.
    std::memset(static_cast<void*>(&m_punchBlock), 0xCD, sizeof(m_punchBlock));
    // These writes must follow the fill above, which would otherwise overwrite them. A
    // fanfareTarget of -1 stands for no target.
    m_punchBlock.state = kPunch_Ready;
    m_punchBlock.playsFanfare = 0;
    m_punchBlock.fanfareSettled = 1;
    m_punchBlock.fanfareTarget = -1;
    m_punchBlock.debugLines = 0;
    m_punchBlock.punched = 0;
    m_punchBlock.fixedOffset = 0;
    m_punchBlock.lastPunchHoldEnd = -1.0f;
    m_punchBlock.punchHold = 0.0f;
    m_punchBlock.punchCount = 0;
    m_punchBlock.punchesAllowed = 0;
    m_punchBlock.phaseEnd = 0.0f;
    m_punchBlock.movedSinceFinishing = 0;
    m_punchBlock.swingSoundPending = 0;
    m_punchBlock.impactSoundPending = 0;
    m_punchBlock.fanfarePending = 0;
    m_punchBlock.soundPosition[0] = m_punchBlock.soundPosition[1] = 0.0f;
}

PunchGadget::~PunchGadget() = default;

namespace
{
// The current pair is passed in as the starting value, so a read that leaves the vector alone also
// leaves the setting alone.
void ReadPair(const PunchGadget& gadget, const char* key, float (&out)[2])
{
    XVector2f value{out[0], out[1]};
    gadget.ReadVector(key, &value);
    out[0] = value.x;
    out[1] = value.y;
}
} // namespace

void PunchGadget::Initialise()
{
    BaseGadget::Initialise();
    m_punchBlock.fanfareTarget = -1;
    // A zero half size shrinks the target box to a point until the definition keys are read.
    m_punch.targetHalfSize[0] = m_punch.targetHalfSize[1] = 0.0f;
    m_punch.heightAllowance = 0.0f;
    m_punchBlock.swingSoundPending = 0;
    m_punchBlock.impactSoundPending = 0;
    m_punchBlock.fanfarePending = 0;
    m_punchBlock.soundPosition[0] = m_punchBlock.soundPosition[1] = 0.0f;
    m_punchBlock.lastPunchHoldEnd = -1.0f;
    // The null test keeps a second Initialise from adding another child mesh.
    if (IsRealWorld() && !m_pSecondaryMesh)
        m_pSecondaryMesh = MakeChildMesh();
}

float PunchGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    if (IsRealWorld())
    {
        // Both sounds share one position, so a swing and an impact pending together play at the
        // same place.
        const XVector2f at{m_punchBlock.soundPosition[0], m_punchBlock.soundPosition[1]};
        if (m_punchBlock.swingSoundPending != 0 && !m_punch.swingSound.IsEmpty())
            SoundMan::PlaySoundAt(m_punch.swingSound, at);
        if (m_punchBlock.impactSoundPending != 0 && !m_punch.impactSound.IsEmpty())
            SoundMan::PlaySoundAt(m_punch.impactSound, at);
        m_punchBlock.swingSoundPending = 0;
        m_punchBlock.impactSoundPending = 0;
    }
    PlayPendingFanfare();
    // The base's answer is dropped; the interval returned is always one logic step.
    return kLogicStep;
}

float PunchGadget::RenderUpdate(float renderTime)
{
    const float answer = BaseGadget::RenderUpdate(renderTime);
    if (!IsRealWorld() || !m_pSecondaryMesh)
        return answer;
    SkurlPoser* poser = GetOwnerPoser();
    // Without a poser or a locator name there is no place to put the mesh, so it is hidden rather
    // than left at its last position.
    const bool shown = poser != nullptr && !m_punch.secondaryMeshLocator.IsEmpty();
    if (shown)
    {
        const XVector3f at = GetOwnerLocatorPosition(m_punch.secondaryMeshLocator);
        m_pSecondaryMesh->SetPosition(at.x, at.y, at.z);
    }
    m_pSecondaryMesh->SetVisible(shown);
    return answer;
}

int32_t PunchGadget::IsReadyToPause(float time)
{
    // With no mesh there is nothing to wait for, so the answer is ready.
    if (!IsRealWorld() || !m_pSecondaryMesh)
        return 1;
    return m_pSecondaryMesh->IsReadyToPause(time);
}

void PunchGadget::Unequip(ControlState* control)
{
    ResetOwnerPose();
    BaseGadget::Unequip(control);
    m_punchBlock.fanfareTarget = -1;
    m_punchBlock.punched = 0;
    m_punchBlock.movedSinceFinishing = 0;
    // Asked to reload: the instance is built again from its name at the next render update.
    if (IsRealWorld() && m_pSecondaryMesh)
        m_pSecondaryMesh->RequestReload();
    // The control may be null here and in Equip; the rest of the clean-up still runs.
    if (control != nullptr)
        control->SetMode(21, false);
}

void PunchGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    ReadPunchKeys();
    // The block keeps flags as bytes while ReadBool wants a bool, so the value goes through a
    // local that starts from the present flag. Equip does the same for its two flags.
    bool fanfare = m_punchBlock.playsFanfare != 0;
    ReadBool("PlaysFanfare", &fanfare);
    m_punchBlock.playsFanfare = fanfare ? 1 : 0;
    m_punchBlock.fanfareTarget = -1;
    m_punchBlock.swingSoundPending = 0;
    m_punchBlock.impactSoundPending = 0;
    m_punchBlock.fanfarePending = 0;
}

void PunchGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadPunchKeys();
}

// Runs from both SetUp and ReadDefinitionKeys, so it must bear being repeated: it writes only
// settings in m_punch and touches no running state.
void PunchGadget::ReadPunchKeys()
{
    PunchSettings& s = m_punch;
    ReadBool("CanPunchSelf", &s.canPunchSelf);
    ReadBool("CanPunchMoving", &s.canPunchMoving);
    ReadPair(*this, "TargetOffset", s.targetOffset);
    // The value is stored as a half size, not a full one: a TargetSize of (40, 30) gives a box 80
    // wide and 60 high.
    ReadPair(*this, "TargetSize", s.targetHalfSize);
    ReadFloat("ObjectHeightOffset_Punch", &s.heightAllowance);
    ReadBool("TargetOutwardForce", &s.outwardForce);
    ReadBool("PreventHittingTargetsBehind", &s.preventHittingTargetsBehind);
    ReadFloat("PrePunchLength", &s.prePunchLength);
    ReadFloat("BackFlipLength", &s.backFlipLength);
    ReadText("SwingSound", &s.swingSound);
    ReadText("PunchImpactSound", &s.impactSound);
    ReadText("FanfareSound", &s.fanfareSound);
    // The first key wins only if it can be read and is not empty; otherwise the plain key is read
    // into the same setting.
    if (FAILED(ReadText("?ExplosionParticleName_NX", &s.explosionParticleName)) || s.explosionParticleName.IsEmpty())
        ReadText("ExplosionParticleName", &s.explosionParticleName);
    ReadPair(*this, "ExplosionParticleOffset", s.explosionParticleOffset);
    ReadPair(*this, "DropRadialOffset", s.dropRadialOffset);
    ReadPair(*this, "DropOriginOffset", s.dropOriginOffset);
}

void PunchGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    PunchBlock& b = m_punchBlock;
    // Punch count, target and flags start afresh on each equip, so nothing from an earlier use
    // counts towards the new one.
    b.state = kPunch_Ready;
    b.movedSinceFinishing = 0;
    b.punchCount = 0;
    b.punched = 0;
    b.fanfareTarget = -1;
    b.fanfareSettled = 1;
    b.punchHold = 1.0f;
    ReadUnsigned("NumOfPunches", &b.punchesAllowed);
    bool flag = b.debugLines != 0;
    ReadBool("DebugLines", &flag);
    b.debugLines = flag ? 1 : 0;
    flag = b.fixedOffset != 0;
    ReadBool("FixedOffset", &flag);
    b.fixedOffset = flag ? 1 : 0;
    ReadText("SecondaryMesh", &m_punch.secondaryMesh);
    ReadText("SecondaryMeshLocator", &m_punch.secondaryMeshLocator);
    ReadText("SecondaryMeshAnim", &m_punch.secondaryMeshAnim);
    // Passes on values that ReadPunchKeys stored earlier; the helper is optional.
    if (AimAngleHelper* aim = GetAimHelper())
    {
        aim->SetDropRadialOffset({m_punch.dropRadialOffset[0], m_punch.dropRadialOffset[1]});
        aim->SetDropOriginOffset({m_punch.dropOriginOffset[0], m_punch.dropOriginOffset[1]});
    }
    if (IsRealWorld() && m_pSecondaryMesh && !m_punch.secondaryMesh.IsEmpty() && !m_punch.secondaryMeshLocator.IsEmpty())
    {
        // The mesh is named before its animation is looked up, because the index is asked of that
        // mesh. A negative index means no such animation, and the mesh is then used without
        // starting one.
        m_pSecondaryMesh->SetMeshName(m_punch.secondaryMesh);
        m_pSecondaryMesh->SetRenderPass("FWDP_Transparent:WS_RenderGeometry_GameFG");
        const int32_t clip = m_pSecondaryMesh->GetAnimationIndex(m_punch.secondaryMeshAnim);
        if (clip >= 0)
        {
            m_pSecondaryMesh->SetAnimationByIndex(clip, false, true, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
            m_pSecondaryMesh->StartAnimation(clip);
        }
        // Stays hidden until RenderUpdate has moved it to the locator, so it does not appear at an
        // old position.
        m_pSecondaryMesh->SetVisible(false);
    }
    if (control != nullptr)
        control->SetMode(21, false);
}

void PunchGadget::PlayPendingFanfare()
{
    if (m_punchBlock.fanfarePending == 0)
        return;
    if (IsRealWorld() && !m_punch.fanfareSound.IsEmpty())
        SoundMan::PlaySoundAt(m_punch.fanfareSound,
                              {m_punchBlock.soundPosition[0], m_punchBlock.soundPosition[1]});
    // Cleared even when nothing was played, so a silent fanfare does not sound later.
    m_punchBlock.fanfarePending = 0;
}

XVector2f PunchGadget::GetTargetPoint(const ControlState& control, const XVector2f* landscapePosition) const
{
    // A given landscape position replaces the control's own. Landscape y runs opposite to world y,
    // so (120, 300) becomes (120, -300) before the offset is added.
    const XVector2f at = landscapePosition != nullptr ? *landscapePosition : XVector2f{control.position[0], control.position[1]};
    return GetTargetCentre({at.x, -at.y}, control.facingRight);
}

XVector2f PunchGadget::GetTargetCentre(const XVector2f& ownerWorld, int32_t facingRight) const
{
    const float ox = m_punch.targetOffset[0];
    const float oy = m_punch.targetOffset[1];
    const bool right = facingRight == 1;
    // With no offset, a fixed one or no aim helper, the offset is not turned with the aim; only
    // its x is mirrored by the facing.
    if ((ox == 0.0f && oy == 0.0f) || m_punchBlock.fixedOffset != 0 || GetAimHelper() == nullptr)
        return {ownerWorld.x + (right ? ox : -ox), ownerWorld.y + oy};
    XVector2f d{0.0f, 0.0f};
    GetAimHelper()->GetAimAngle(right ? 1 : 0, &d);
    // Only d.y enters the angle; the side comes from the facing. The direction should have unit
    // length, as the arc cosine takes values from -1 to 1. Facing right with offset (50, 0), a
    // level aim has d.y 0, so t is half pi, a is 0 and the centre lies 50 to the right. With d.y
    // -1, t is 0, a is half pi and the centre lies 50 below.
    const float t = XMath::Acos(-d.y);
    const float a = right ? kHalfPi - t : t - kHalfPi;
    float sine = 0.0f;
    float cosine = 0.0f;
    XMath::SinCos(&sine, &cosine, a);
    if (right)
        return {ownerWorld.x + ox * cosine + oy * sine, ownerWorld.y - oy * cosine - ox * sine};
    return {ownerWorld.x - ox * cosine - oy * sine, ownerWorld.y + oy * cosine + ox * sine};
}

// ---- what the melee subclasses share ----

bool PunchGadget::IsMeleeGroup(int32_t group)
{
    constexpr uint32_t kMeleeGroups = (1u << 2) | (1u << 3) | (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) |
                                      (1u << 14) | (1u << 18) | (1u << 19) | (1u << 22) | (1u << 23);
    // The range is tested before the shift, since shifting a 32-bit value by a negative count or
    // by 32 or more is undefined. Group 9 has its bit set and passes; group 4 does not.
    return group >= 0 && group < 32 && (kMeleeGroups >> group & 1u) != 0;
}

// The bounds are ordered least x, greatest y, greatest x, least y. Touching edges count as
// overlap: bounds {10, 40, 30, 20} meet a box at (0, 30) with half sizes (10, 5), because 10 <= 0
// + 10.
bool PunchGadget::Overlaps(const float (&bounds)[4], const XVector2f& centre, const XVector2f& half)
{
    return bounds[0] <= centre.x + half.x && bounds[2] >= centre.x - half.x && bounds[3] <= centre.y + half.y &&
           bounds[1] >= centre.y - half.y;
}

// Draws a cross rather than an outline; the ends of its arms lie on the box's edges.
void PunchGadget::DrawTargetBox(const XVector2f& centre, const char* layer) const
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return;
    static const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const float hx = m_punch.targetHalfSize[0];
    const float hy = m_punch.targetHalfSize[1];
    const float left[3] = {centre.x - hx, centre.y, 0.0f};
    const float right[3] = {centre.x + hx, centre.y, 0.0f};
    const float top[3] = {centre.x, centre.y + hy, 0.0f};
    const float bottom[3] = {centre.x, centre.y - hy, 0.0f};
    renderer->DrawDebugLine(layer, left, right, kRed, 2.0f);
    renderer->DrawDebugLine(layer, top, bottom, kRed, 2.0f);
}

ExplosionDesc PunchGadget::MeleeBlast(const XVector2f& worldPoint, const ControlState& control)
{
    ExplosionDesc blast = SetupExplosionDesc(worldPoint, false);
    // The attacker is stamped on this local copy, taken from the control state, so the caller gets
    // a blast that carries its source, team and creature.
    blast.sourceValue = control.ownerEntityId;
    blast.attackerTeam = control.teamIndex;
    blast.attackerCreature = control.skurlIndex;
    return blast;
}

void PunchGadget::CollectCrateFor(PhysicsEntity* crate)
{
    CrateMan* crates = CrateMan::GetInstance();
    if (crates == nullptr || !IsRealWorld())
        return;
    Skurl* collector = nullptr;
    // An index of -1 means no vehicle. Otherwise the vehicle's occupant collects, and a missing or
    // empty vehicle leaves the crate alone.
    if (GetVehicleIndex() != -1)
    {
        const VehicleMan* vehicles = VehicleMan::Get();
        BaseVehicle* vehicle = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(GetVehicleIndex())) : nullptr;
        collector = vehicle != nullptr ? vehicle->GetOccupant() : nullptr;
    }
    else
        collector = dynamic_cast<Skurl*>(GetOwner());
    if (collector != nullptr)
        crates->CollectCrate(collector, crate, true);
}

bool PunchGadget::IsSpared(DestructibleEntity* entity) const
{
    // Spares the owner alone, and only while canPunchSelf is off.
    return !m_punch.canPunchSelf && IsOwnerEntity(entity);
}

HuxPtr<BaseMesh> PunchGadget::MakeChildMesh()
{
    HuxPtr<TaskObject> task = CreateTaskOfKind(CLSID_BaseMesh, BaseMesh::GetStaticClass(), "PunchGadget", "mesh");
    // The unchecked cast relies on the task having been created under the mesh's own class. A
    // failed creation passes through as a null pointer, which is not added as a child.
    HuxPtr<BaseMesh> mesh(static_cast<BaseMesh*>(task.Get()));
    if (mesh)
        AddChild(mesh.Get());
    return mesh;
}
