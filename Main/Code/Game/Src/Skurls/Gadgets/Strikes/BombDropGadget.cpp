/*
 * Runs an aimed strike as a state machine held in the snapshot block. UpdateControl calls one
 * handler per update: targeting picks the point and direction, StartBombRun turns them into a drop
 * start, and the run then releases bombs until DropBombs and MovePlane both report that they are
 * finished. A strike with a plane also passes through an approach before the run and a leaving
 * state after it, while one without a plane goes straight from the run to the reset delay. The
 * plane's position lives in the block, so outside the real world, where no mesh is made, the same
 * states run without a flight.
 */
#include "Skurls/Gadgets/Strikes/BombDropGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BombDropGadget = {0x7C1E4B92, 0x3A58, 0x4D07, {0x9B, 0x61, 0xE2, 0x0F, 0x85, 0x3C, 0xA4, 0x1D}};

HUX_GAME_CLASS_RECORD(BombDropGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BombDropGadget, BaseGadget, &m_block)

namespace
{
// Update returns this as its interval, and StartBombRun divides by it to turn the plane's movement
// per step into movement per second.
constexpr float kLogicStep = 1.0f / 60.0f;
// With a landscape top of 1000 and a plane offset of 50, the plane flies at 1450 and its bombs
// start at 1440, just under it.
constexpr float kPlaneHeightAboveTop = 400.0f;
constexpr float kDropBelowPlane = 10.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

IXUnknown* BombDropGadget::Create()
{
    return static_cast<IXSerializable*>(new BombDropGadget);
}

BombDropGadget::BombDropGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocator's fill; every field starts cleared.
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
    m_block.strikeState = 0;
    m_block.droppedByPlane = 0;
    m_block.bombsDropped = 0;
    m_block.dropStart[0] = m_block.dropStart[1] = 0.0f;
    m_block.forceTargetPositionValid = 0;
    m_block.flightEndTime = 0.0f;
    m_block.resetTime = 0.0f;
    m_block.activityId = 0;
    m_block.trailPending = 0;
    m_block.bombsPerDrop = 0;
    m_block.planeXMovement = 0.0f;
    m_block.trailEffect = 0;
    std::memset(m_block.payloadKinds, 0, sizeof(m_block.payloadKinds));
    m_block.bayOpen = 0;
    m_block.bayOpenX = 0.0f;
    MeshPlacing::Clear(&m_block.plane);
}

BombDropGadget::~BombDropGadget() = default;

// Goes through the owner's virtual IsTargetPositionValid, so a derived gadget can refuse points by
// overriding that alone; the base version accepts every point.
bool BombDropGadget::TargetCallback::IsTargetValid(const XVector2f& position)
{
    return m_pOwner->IsTargetPositionValid(position);
}

// ---- task slots ----

void BombDropGadget::Initialise()
{
    BaseGadget::Initialise();
    m_block.strikeState = kBombDrop_Ready;
    // Minus one means there is no trail. UpdatePlaneFollowers and UpdateLeaving test for exactly
    // this value, so the constructor's zero would be taken for a live effect.
    m_block.trailEffect = -1;
    m_block.activityId = -1;
    m_block.dropStart[0] = m_block.dropStart[1] = 0.0f;
    m_block.flightEndTime = 0.0f;
    m_block.resetTime = 0.0f;
    m_block.bombsDropped = 0;
    m_block.bayOpenX = 0.0f;
    m_block.bayOpen = 0;
    m_block.trailPending = 0;
    m_block.droppedByPlane = 0;
    m_block.forceTargetPositionValid = 0;
    m_block.bombsPerDrop = 0;
    m_block.unused48[0] = m_block.unused48[1] = 0;
    MeshPlacing::Clear(&m_block.plane);
    // Outside the real world the mesh and sound pointers are not filled in here, which is why
    // later code tests them before use and Flies answers false.
    if (!IsRealWorld())
        return;
    BombRow::MakePlane(*this, "BombDropGadget", &m_pPlaneMesh, &m_pStrikeSound, &m_pFanfareSound);
    MeshPlacing::Take(&m_block.plane, m_pPlaneMesh.Get());
}

float BombDropGadget::Update(float gameTime)
{
    BombRow::ReportPlane(*this, m_pPlaneMesh.Get(), m_block.plane, m_block.strikeState);
    BaseGadget::Update(gameTime);
    return kLogicStep;
}

int32_t BombDropGadget::IsReadyToPause(float time)
{
    return BombRow::PlaneReadyToPause(m_pPlaneMesh.Get(), IsRealWorld(), time);
}

void BombDropGadget::PreSnapshotLoad()
{
    BaseGadget::PreSnapshotLoad();
    BombRow::ResetPlaneForLoad(m_pPlaneMesh.Get());
}

// The mesh is put back from the block's placing, so this must follow the restoring of the block.
// PreSnapshotLoad has already reset the mesh from whatever it was doing before the load.
void BombDropGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    MeshPlacing::Apply(m_block.plane, m_pPlaneMesh.Get());
}

// ---- gadget slots ----

void BombDropGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadDropKeys();
}

// Shared by SetUp and ReadDefinitionKeys. The trail name is read only for a plane, so
// droppedByPlane has to be settled before the call; SetUp stores it first for that reason.
void BombDropGadget::ReadDropKeys()
{
    Settings& s = m_settings;
    const BombRow::PlaneKeys keys = {&s.fanfareSound, &s.planeMeshName, &s.planeMeshScale,
                                     &s.cameraClampAdjustment};
    BombRow::ReadPlaneKeys(*this, keys, m_pFanfareSound.Get(), m_pPlaneMesh.Get(), GetTargetHelper());
    if (m_block.droppedByPlane != 0)
        ReadText("PlaneTrailFX", &s.trailEffectName);
}

void BombDropGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    bool plane = m_block.droppedByPlane != 0;
    ReadBool("DroppedByPlane", &plane);
    m_block.droppedByPlane = plane ? 1 : 0;
    uint32_t bombs = uint32_t(m_block.bombsPerDrop);
    ReadUnsigned("NumBombsPerDrop", &bombs);
    // The count is clamped against the 20 entries of payloadKinds before it is stored or used to
    // read the kinds, because both the array and the drop loop rely on it.
    bombs = BombRow::ClampBombCount("BombDropGadget", bombs, kPayloadKinds);
    m_block.bombsPerDrop = int32_t(bombs);
    std::memset(m_block.payloadKinds, 0, sizeof(m_block.payloadKinds));
    BombRow::ReadPayloadKinds(*this, m_block.payloadKinds, bombs);
    if (plane)
        ReadFloat("PlaneXMovement", &m_block.planeXMovement);
    bool force = m_block.forceTargetPositionValid != 0;
    ReadBool("ForceTargetPositionValid", &force);
    m_block.forceTargetPositionValid = force ? 1 : 0;
    ReadDropKeys();
    // This only decides whether to log. Without a plane DropBombs releases one bomb per update
    // from the same start, whatever AutoBombDrop says.
    bool automatic = false;
    if (!plane && ReadBool("AutoBombDrop", &automatic) >= 0 && !automatic)
        GameLog("BombDropGadget: neither a plane nor AutoBombDrop; the %u bombs drop one a frame at the drop start",
                bombs);
}

void BombDropGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_block.strikeState = kBombDrop_Ready;
    m_block.bayOpenX = 0.0f;
    m_block.bayOpen = 0;
    m_block.trailPending = 0;
}

// Ends the strike from any state. The state goes to Done, for which UpdateControl has no handler,
// so nothing more happens until Equip sets Ready again. A null control skips only the restoring of
// the strike modes.
void BombDropGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    if (UISettings* settings = UISettings::GetInstance())
        settings->ClearTarget();
    if (control != nullptr)
        BombRow::SetStrikeModes(*control, true);
    if (IsRealWorld() && m_pStrikeSound)
        m_pStrikeSound->Stop(1);
    // Drops a trail that was asked for but not yet created; otherwise the next
    // UpdatePlaneFollowers would start it after the strike had ended.
    m_block.trailPending = 0;
    SetStrikeState(kBombDrop_Done);
}

void BombDropGadget::Cancel()
{
    // Leaving rather than Done, so that UpdateLeaving still hides the plane, releases the trail
    // and allows weapon changes again. A strike that is already Done stays so and is not reopened.
    if (GetStrikeState() != kBombDrop_Done)
        SetStrikeState(kBombDrop_Leaving);
    BaseGadget::Cancel();
}

// ---- the strike ----

void BombDropGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    TargetHelper* target = GetTargetHelper();
    if (target != nullptr)
        target->UpdateCursorPosition();
    // Runs before the state handlers, so the fanfare and trail take the position the plane reached
    // in the previous update; MovePlane advances it later in this one.
    if (IsRealWorld())
        UpdatePlaneFollowers();
    if (target == nullptr)
        return;
    // The state is read once, so a handler that changes it hands over to the next handler in the
    // following update, not in this one.
    switch (GetStrikeState())
    {
    case kBombDrop_Ready: UpdateReady(control, *target); break;
    case kBombDrop_Targeting: UpdateTargeting(control, *target); break;
    case kBombDrop_Approach: UpdateApproach(control); break;
    case kBombDrop_BombRun: UpdateBombRun(control, *target); break;
    case kBombDrop_Leaving: UpdateLeaving(control, *target); break;
    case kBombDrop_ResetDelay: UpdateResetDelay(control); break;
    default: break;
    }
}

void BombDropGadget::UpdatePlaneFollowers()
{
    if (!m_pPlaneMesh)
        return;
    const float* at = m_block.plane.position;
    if (m_pFanfareSound && m_pFanfareSound->IsPlaying())
        m_pFanfareSound->SetPosition(at[0], at[1]);
    // StartPlaneFlight raises this flag and the effect is made here one update later. The flag is
    // cleared even when there is no effect name, so the request is handled once.
    if (m_block.trailPending != 0)
    {
        if (!m_settings.trailEffectName.IsEmpty())
        {
            m_block.trailEffect = EffectsMan::CreateEffect(m_settings.trailEffectName, 3, kWhite);
            EffectsMan::StartEffectAt(m_block.trailEffect, {at[0], at[1]}, 1);
        }
        m_block.trailPending = 0;
    }
    if (m_block.trailEffect != -1)
        EffectsMan::SetEffectPosition(m_block.trailEffect, {at[0], at[1]});
}

void BombDropGadget::UpdateReady(ControlState& control, TargetHelper& target)
{
    // Stays in Ready and tries again each update until the helper has its definition.
    if (!target.HasDefinition())
        return;
    BombRow::BeginTargeting(*this, target, &m_callback, control);
    SetStrikeState(kBombDrop_Targeting);
}

void BombDropGadget::UpdateTargeting(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    // A save taken while choosing is loaded into a helper that has never seen this gadget.
    target.SetCallback(&m_callback);
    // While the creature may not deploy, the helper's UpdateTargeting is not called at all, so the
    // choice stands still. A true result means the choice has ended, either by a pick or by a
    // cancel, and the next test tells them apart.
    if (CanDeploy(control) && target.UpdateTargeting())
    {
        if (target.WasCancelledByInput())
        {
            Unequip(&control);
            UpdateAimPose();
            return;
        }
        if (IsRealWorld())
        {
            ReadText("StrikeSound", &m_settings.strikeSound);
            if (m_pStrikeSound && !m_settings.strikeSound.IsEmpty())
            {
                m_pStrikeSound->SetEventName(m_settings.strikeSound);
                m_pStrikeSound->Play(0);
            }
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(false);
        }
        // Must come before the flight or the run starts: it zeroes the bomb count and fixes the
        // drop start and the bay opening point that later updates compare against.
        StartBombRun(control.time);
        // Only a plane strike in the real world has an approach. In any other world a plane strike
        // enters the run at once.
        if (m_block.droppedByPlane != 0 && IsRealWorld())
        {
            StartPlaneFlight(control);
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetWeaponChangeAllowed(false);
            SetStrikeState(kBombDrop_Approach);
        }
        else
            BeginRun();
    }
    UpdateAimPose();
}

void BombDropGadget::BeginRun()
{
    BombRow::BeginRun(*this, uint32_t(m_block.bombsPerDrop));
    SetStrikeState(kBombDrop_BombRun);
}

void BombDropGadget::StartBombRun(float time)
{
    m_block.bombsDropped = 0;
    float angle = 0.0f;
    ReadFloat("BombDropAngleDegs", &angle);
    XVector2f start{0.0f, 0.0f};
    ComputeDropStart(&start, angle);
    m_block.dropStart[0] = start.x;
    m_block.dropStart[1] = start.y;
    if (m_pPlaneMesh)
    {
        // Distance the plane covers while the Open clip plays, so the bay is open on reaching the
        // drop start. A clip length of 2 and a movement of 5 per step give 2 * 5 * 60 = 600; with
        // a start at x = 1000 and direction 1 the clip begins past x = 400, with direction 0 below
        // x = 1600.
        const float reach = BombRow::ClipLength(m_pPlaneMesh.Get(), "Open") * m_block.planeXMovement / kLogicStep;
        m_block.bayOpenX = Direction() == 1 ? start.x - reach : start.x + reach;
    }
    m_block.resetTime = time;
    RecordDeployment();
    RecordWeaponFired();
}

// Without a helper this gives 0, which the rest of the code treats as flying toward -x.
int32_t BombDropGadget::Direction() const
{
    const TargetHelper* target = GetTargetHelper();
    return target != nullptr ? target->GetStrikeDirection() : 0;
}

// Without a plane the bombs start from the world's top with the target's own x. With one,
// RowStartX picks the x for the whole row and the height is the plane's less 10. The first bomb's
// kind is the one given to DropStart, so its fall sets the start for every bomb after it.
void BombDropGadget::ComputeDropStart(XVector2f* out, float angleDegrees)
{
    TargetHelper* helper = GetTargetHelper();
    const XVector2f target = helper != nullptr ? helper->GetTargetPosition() : XVector2f{0.0f, 0.0f};
    const float top = LandscapeMan::GetWorldBounds().top;
    const int32_t d = Direction();
    const uint32_t bombs = uint32_t(m_block.bombsPerDrop);
    float x = target.x;
    float h = top;
    if (m_block.droppedByPlane != 0)
    {
        x = BombRow::RowStartX(*this, target.x, bombs, d);
        float offset = 0.0f;
        ReadFloat("PlaneOffsetAboveLandscape", &offset);
        h = top + offset + kPlaneHeightAboveTop - kDropBelowPlane;
    }
    *out = BombRow::DropStart(*this, BombRow::KindOf(*this, m_block.payloadKinds, kPayloadKinds, 0), x, h,
                              angleDegrees, d, target.y, top);
}

void BombDropGadget::StartPlaneFlight(ControlState& control)
{
    BaseMesh* plane = m_pPlaneMesh.Get();
    if (plane == nullptr)
        return;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const int32_t d = Direction();
    ReadVector("PlaneMeshScale", &m_settings.planeMeshScale);
    const float sx = m_settings.planeMeshScale.x;
    // A negative x scale mirrors the mesh for flight toward +x; the mesh unmirrored serves the
    // other direction.
    MeshPlacing::Scale(&m_block.plane, plane, d == 1 ? -sx : sx, m_settings.planeMeshScale.y, 1.0f);
    if (m_pFanfareSound)
        m_pFanfareSound->Play(0);
    float offset = 0.0f;
    ReadFloat("PlaneOffsetAboveLandscape", &offset);
    const float width = bounds.right - bounds.left;
    // The start is one world width from x = 0, not from an edge. Bounds of -1000 to 1000 put the
    // plane at -2000 for direction 1 and at 2000 for direction 0.
    const float x = d == 1 ? -width : width;
    const float y = bounds.top + offset + kPlaneHeightAboveTop;
    MeshPlacing::Place(&m_block.plane, plane, x, y, 0.0f);
    MeshPlacing::Show(&m_block.plane, plane, true);
    MeshPlacing::SetStep(&m_block.plane, d == 1 ? m_block.planeXMovement : -m_block.planeXMovement);
    // Zero lets UpdateApproach pass its wait at the first call; that call then sets the real end
    // of the flight.
    m_block.flightEndTime = 0.0f;
    if (!IsRealWorld())
        return;
    m_block.trailPending = 1;
    const TrackedVector3 record = {x, y, 0.0f, 1};
    SetTrackedValue(kTrackKey_Pos3, &record);
    // The id is kept so that DropBombs can remove the activity once the row is complete.
    m_block.activityId = BombRow::AddBusyActivity(*this, "BombDropGadget");
    control.SetRequest(23, true);
    control.activityInterest = 2;
}

void BombDropGadget::UpdateApproach(ControlState& control)
{
    BombRow::SetStrikeModes(control, false);
    // UpdateTargeting enters this state only in the real world, but a state from elsewhere, such
    // as a loaded block, must still move on, so there is no wait here.
    if (!IsRealWorld())
        m_block.flightEndTime = 0.0f;
    else
    {
        if (control.time < m_block.flightEndTime)
            return;
        BombRow::StopClip(m_pPlaneMesh.Get(), "In2");
        BombRow::PlayClip(m_pPlaneMesh.Get(), "Go", 1);
        float fly = 0.0f;
        ReadFloat("FlyTime", &fly);
        // From here the value is the end of the flight. Entered at time 30 with a FlyTime of 6,
        // MovePlane reports the flight over from time 36.
        m_block.flightEndTime = control.time + fly;
    }
    BeginRun();
}

// When this is false there is no plane position to wait for: MovePlane reports the flight over and
// DropBombs releases its bombs without comparing against a plane.
bool BombDropGadget::Flies()
{
    return m_block.droppedByPlane != 0 && IsRealWorld() && m_pPlaneMesh;
}

bool BombDropGadget::MovePlane(float time)
{
    if (!Flies())
        return true;
    BaseMesh* plane = m_pPlaneMesh.Get();
    const int32_t d = Direction();
    MeshPlacing::Fly(&m_block.plane, plane);
    const float x = m_block.plane.position[0];
    if (m_pStrikeSound && m_pStrikeSound->IsPlaying())
        m_pStrikeSound->SetPosition(x, m_block.plane.position[1]);
    // Passing is tested in the direction of flight, and bayOpen keeps the clip from restarting on
    // each later update, as the plane stays past the point.
    const bool past = d == 1 ? x > m_block.bayOpenX : x < m_block.bayOpenX;
    if (past && m_block.bayOpen == 0)
    {
        BombRow::PlayClip(plane, "Open", 0);
        m_block.bayOpen = 1;
    }
    return time >= m_block.flightEndTime;
}

// Releases at most one bomb per call, in one of three ways: no plane, one from the fixed start
// each update; an automatic plane, one at each gap as it is passed; any other plane, none, with
// the row ending when the plane leaves the world's bounds.
bool BombDropGadget::DropBombs(ControlState& control, TargetHelper& target)
{
    const int32_t bombs = m_block.bombsPerDrop;
    bool automatic = false;
    ReadBool("AutoBombDrop", &automatic);
    const bool plane = m_block.droppedByPlane != 0;
    // Without a plane the row always ends once every bomb has fallen, automatic or not.
    const bool counted = automatic || !plane;
    // UpdateBombRun keeps calling while the plane is still flying, so this stops further bombs
    // after the last one. A count of zero ends the row at the first call.
    if (counted && m_block.bombsDropped >= bombs)
        return true;
    const int32_t d = Direction();
    if (!plane)
        DropBomb({m_block.dropStart[0], m_block.dropStart[1]}, control);
    else if (automatic)
    {
        float gap = 0.0f;
        ReadFloat("BombGapX", &gap);
        // Each bomb has its own x, counted from the start. With a start of 1000 and a gap of 50,
        // direction 1 gives 1000, 1050, 1100 and direction 0 gives 1000, 950, 900. The third bomb
        // waits until the plane is strictly beyond its x.
        const float step = gap * float(m_block.bombsDropped);
        const float x = d == 1 ? m_block.dropStart[0] + step : m_block.dropStart[0] - step;
        if (Flies())
        {
            const float planeX = m_block.plane.position[0];
            if (!(d == 1 ? planeX > x : planeX < x))
                return false;
        }
        DropBomb({x, m_block.dropStart[1]}, control);
    }
    else
    {
        const WS_Rect bounds = LandscapeMan::GetWorldBounds();
        // With no plane in flight, a position just outside the far edge stands in, so the test
        // below ends the row at once.
        const float planeX = Flies() ? m_block.plane.position[0] : (d == 1 ? bounds.right + 1.0f : bounds.left - 1.0f);
        if (d == 1 ? planeX > bounds.right : planeX < bounds.left)
        {
            // Marks the whole row as done although this branch released nothing itself.
            m_block.bombsDropped = bombs;
            BombRow::RemoveActivity(&m_block.activityId);
            return true;
        }
        return false;
    }
    if (IsRealWorld())
        target.HideCursor();
    if (m_block.bombsDropped == bombs)
        BombRow::RemoveActivity(&m_block.activityId);
    return m_block.bombsDropped == bombs;
}

void BombDropGadget::DropBomb(const XVector2f& at, ControlState& control)
{
    float angle = 0.0f;
    float speed = 0.0f;
    ReadFloat("BombDropAngleDegs", &angle);
    ReadFloat("InitialSpeed", &speed);
    const XVector2f velocity = BombRow::LaunchVelocity(angle, speed, Direction());
    // The count of bombs already dropped is the index of this one's kind, which is why it is
    // raised only at the end.
    const uint32_t kind =
        BombRow::KindOf(*this, m_block.payloadKinds, kPayloadKinds, uint32_t(m_block.bombsDropped));
    if (kind < kPayload_Max)
    {
        PayloadSpawnDesc spawn = BombRow::BombSpawn(*this, kind, at, velocity, control, m_block.droppedByPlane != 0);
        // Last chance for a derived gadget to change the spawn before the payload is created.
        PrepareBombSpawn(&spawn, control);
        if (PayloadMan* payloads = PayloadMan::Get())
            payloads->CreatePayload(spawn);
    }
    // Counts even when the kind was out of range and no payload was made; otherwise the row would
    // never reach its count and the run would not end.
    ++m_block.bombsDropped;
}

void BombDropGadget::UpdateBombRun(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    // Both calls are made every update, and the plane moves first so that DropBombs sees its new
    // position. Joining them in one condition could skip the second: bombs would then wait for the
    // flight to end, or the plane would stop while the row was unfinished.
    const bool flown = MovePlane(control.time);
    const bool dropped = DropBombs(control, target);
    if (!flown || !dropped)
        return;
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    if (m_block.droppedByPlane != 0)
    {
        if (IsRealWorld())
        {
            // Clears the flight time so that UpdateLeaving acts on its first call.
            m_block.flightEndTime = 0.0f;
            if (m_pFanfareSound)
                m_pFanfareSound->Stop(1);
        }
        SetStrikeState(kBombDrop_Leaving);
        return;
    }
    target.EndTargeting();
    StartResetDelay(control.time);
}

void BombDropGadget::StartResetDelay(float time)
{
    // The stored resetTime goes in as the earlier mark, set by StartBombRun or UpdateLeaving, and
    // comes out as the time at which the delay ends.
    m_block.resetTime = BombRow::ResetTimeAfterRun(*this, time, m_block.resetTime);
    SetStrikeState(kBombDrop_ResetDelay);
}

void BombDropGadget::UpdateLeaving(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    // After a normal run the time is zero and this passes at once. After a Cancel in mid-flight it
    // still holds the flight's end, so the clean-up waits until then.
    if (control.time < m_block.flightEndTime)
        return;
    if (IsRealWorld())
    {
        if (m_block.droppedByPlane != 0 && m_pPlaneMesh)
        {
            BombRow::StopClip(m_pPlaneMesh.Get(), "Out2");
            MeshPlacing::Show(&m_block.plane, m_pPlaneMesh.Get(), false);
        }
        m_block.resetTime = control.time;
        if (m_block.trailEffect != -1)
        {
            EffectsMan::StopEffect(m_block.trailEffect, 1);
            EffectsMan::ReleaseEffect(m_block.trailEffect);
            // Back to minus one after the release, so the followers stop moving the effect and it
            // is not released a second time.
            m_block.trailEffect = -1;
        }
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetWeaponChangeAllowed(true);
    }
    target.EndTargeting();
    StartResetDelay(control.time);
}

void BombDropGadget::UpdateResetDelay(ControlState& control)
{
    BombRow::SetStrikeModes(control, false);
    if (control.time < m_block.resetTime)
        return;
    // True means the gadget can strike again and returns to Ready for a new target. Otherwise the
    // state is set to Done before OnCompletion, so whatever that call does finds the strike
    // already ended.
    if (BombRow::EndResetDelay(*this, control))
    {
        SetStrikeState(kBombDrop_Ready);
        return;
    }
    SetStrikeState(kBombDrop_Done);
    OnCompletion();
}
