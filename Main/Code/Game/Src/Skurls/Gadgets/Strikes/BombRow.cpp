/*
 * Stateless helpers that strike gadgets call while they aim, drop and finish a row of payloads.
 * The caller owns what they work on: the kind table, the meshes and sounds, the ControlState and
 * the activity id, all passed in by reference or pointer. For the geometry, RowStartX gives the
 * row's first x, DropStart corrects it for drift through LaunchVelocity and DriftBack, and
 * BombSpawn turns one drop into a spawn description. Heights and positions come in as world
 * values, while launch velocities are y down. Most helpers accept a null mesh or manager and then
 * do nothing or return a neutral value.
 */
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gadgets/Strikes/MeshPlacement.h"

#include <cstdio>
#include <cstring>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/App/SkurlsModule.h"
#include "XMath/XFastMath.h"

namespace BombRow
{
namespace
{
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
// A plain physics body's tuning, for a kind without a prototype.
constexpr float kPlainWind = 0.0f;
constexpr float kPlainGravity = 1.0f;
constexpr float kPlainDrag = 1.0f;
} // namespace

// A count equal to the capacity passes unchanged and unlogged. With 12 bombs and 10 kinds the
// message is logged and 10 comes back, so later loops over the kind table stay inside it.
uint32_t ClampBombCount(const char* who, uint32_t count, uint32_t capacity)
{
    if (count <= capacity)
        return count;
    GameLog("%s: NumBombsPerDrop %u is more than the %u payload kinds; %u bombs are dropped", who, count, capacity,
            capacity);
    return capacity;
}

// Entries are written only where a key was read, so the caller must zero the table first; a slot
// left alone keeps whatever it held. Index 0 reads "Payloads.Payload1", index 1
// "Payloads.Payload2" and so on.
void ReadPayloadKinds(const BaseGadget& gadget, uint32_t* kinds, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        // The fixed part of the key takes 16 characters and a 32-bit number at most 10, so with
        // the terminator 27 of the 32 bytes are the most that is used.
        char key[32];
        std::snprintf(key, sizeof(key), "Payloads.Payload%u", i + 1);
        XString name;
        if (gadget.ReadText(key, &name) < 0)
        {
            if (i == 0)
                return;
            continue;
        }
        kinds[i] = FindPayloadKind(name);
    }
}

// Zero in the table is a marker for the equipment's own kind, not a kind itself, so callers should
// go through here instead of reading the table directly.
uint32_t KindOf(const BaseGadget& gadget, const uint32_t* kinds, uint32_t count, uint32_t index)
{
    if (index >= count)
        return kPayload_Max;
    return kinds[index] != 0 ? kinds[index] : gadget.GetPayloadKind();
}

// The angle is measured from straight down, not from the horizontal: 0 gives {0, speed}. At 30
// degrees and speed 10, direction 1 gives about {5, 8.66} and direction 0 about {-5, 8.66}.
XVector2f LaunchVelocity(float angleDegrees, float speed, int32_t direction)
{
    if (direction != 0 && direction != 1)
        return {0.0f, 0.0f};
    float sine = 0.0f;
    float cosine = 0.0f;
    XMath::FastSinCos(&sine, &cosine, angleDegrees * kRadiansPerDegree);
    const float x = speed * sine;
    return {direction == 0 ? -x : x, speed * cosine};
}

// The trace starts at x 0, so the x it ends on is the offset itself and can be added to any start.
// Without a physics manager the offset is 0 and the row start stays uncorrected.
float DriftBack(const BaseGadget& gadget, uint32_t kind, const XVector2f& velocity, float height, float stopHeight)
{
    PhysicsMan* physics = gadget.GetPhysicsMan();
    if (physics == nullptr)
        return 0.0f;
    float wind = kPlainWind;
    float gravity = kPlainGravity;
    float drag = kPlainDrag;
    PayloadMan* payloads = PayloadMan::Get();
    if (BasePayload* prototype = payloads != nullptr ? payloads->GetPrototype(kind) : nullptr)
    {
        wind = prototype->GetWindFactor();
        gravity = prototype->GetGravityScale();
        drag = prototype->GetAirDrag();
    }
    // TraceBackToHeight works on the velocity and position in place, so it gets local copies and
    // the caller's velocity stays intact.
    XVector2f v = velocity;
    XVector2f p = {0.0f, height};
    physics->TraceBackToHeight(&v, &p, wind, gravity, drag, stopHeight);
    return p.x;
}

void ReadPlaneKeys(const BaseGadget& gadget, const PlaneKeys& keys, BaseSound* fanfare, BaseMesh* plane,
                   TargetHelper* target)
{
    *keys.fanfareSound = "";
    // The name was emptied just before, so a second read without the key ends with no fanfare
    // instead of the earlier one. The mesh name below is not emptied first.
    gadget.ReadText("FlightFanfareSound", keys.fanfareSound);
    if (fanfare != nullptr)
        fanfare->SetEventName(*keys.fanfareSound);
    if (plane != nullptr)
    {
        gadget.ReadText("PlaneMeshName", keys.planeMeshName);
        // Naming a mesh again drops its instance and its render pass; the keys are read again
        // after a load, when the loaded plane already holds its name and pass.
        if (std::strncmp(plane->GetMeshName(), *keys.planeMeshName, BaseMesh::kNameSize - 1) != 0)
            plane->SetMeshName(*keys.planeMeshName);
    }
    gadget.ReadVector("PlaneMeshScale", keys.planeMeshScale);
    gadget.ReadVector("CameraClampAdjustment", keys.cameraClampAdjustment);
    // Handed on after the read above, so the helper gets the margins that are current after this
    // pass.
    if (target != nullptr)
        target->SetClampMargins(keys.cameraClampAdjustment->x, keys.cameraClampAdjustment->y);
}

// Everything is made without content: the mesh has no name yet and both sounds have an empty
// event. ReadPlaneKeys fills in the mesh and the fanfare afterwards; the strike sound's event is
// left to the caller.
void MakePlane(BaseGadget& gadget, const char* owner, HuxPtr<BaseMesh>* plane, HuxPtr<BaseSound>* strike,
               HuxPtr<BaseSound>* fanfare)
{
    *plane = static_cast<BaseMesh*>(AttachTaskOfKind(&gadget, CLSID_BaseMesh, BaseMesh::GetStaticClass(), owner, "plane"));
    if (*plane)
    {
        (*plane)->SetRenderPass("FWDP_Transparent:WS_RenderGeometry_GameMID");
        (*plane)->SetVisible(false);
    }
    strike->Attach(BaseSound::Create("", &gadget));
    fanfare->Attach(BaseSound::Create("", &gadget));
}

void ReportPlane(BaseGadget& gadget, const BaseMesh* plane, const MeshPlacement& placement, int32_t state)
{
    // States 0 (ready) and 6 (done) have no strike running.
    if (plane == nullptr || state == 0 || state == 6)
        return;
    // Only the first two components of the placement go into the record; the depth is not
    // reported.
    const float* at = placement.position;
    const TrackedVector2 record = {at[0], at[1], 2};
    gadget.SetTrackedValue(kTrackKey_Pos2, &record);
}

int32_t PlaneReadyToPause(BaseMesh* plane, bool realWorld, float time)
{
    return realWorld && plane != nullptr ? plane->IsReadyToPause(time) : 1;
}

// In a network game the plane is left as it stands, so it does not blink out while a snapshot is
// loaded.
void ResetPlaneForLoad(BaseMesh* plane)
{
    if (MatchSpec::IsNetworkGame() || plane == nullptr)
        return;
    plane->SetVisible(false);
    plane->ClearAnimationChannels();
}

// With AutoBombDrop the target sits in the middle of the row: 5 bombs with a gap of 20 span 80, so
// the lead is 40. For a target at x 100 the row starts at 60 in direction 1 and at 140 in
// direction 0.
float RowStartX(const BaseGadget& gadget, float targetX, uint32_t bombs, int32_t direction)
{
    bool automatic = false;
    gadget.ReadBool("AutoBombDrop", &automatic);
    float lead = 0.0f;
    if (automatic)
    {
        float gap = 0.0f;
        gadget.ReadFloat("BombGapX", &gap);
        // The count is unsigned, so zero bombs must be caught before subtracting 1, or the lead
        // would become enormous.
        lead = gap * float(bombs > 0 ? bombs - 1 : 0) * 0.5f;
    }
    else
        gadget.ReadFloat("BombWindowSizeBefore", &lead);
    return direction == 0 ? targetX + lead : targetX - lead;
}

XVector2f DropStart(const BaseGadget& gadget, uint32_t kind, float x, float h, float angleDegrees, int32_t direction,
                    float targetY, float top)
{
    // A straight drop skips the trace altogether, so wind is not corrected for at angle 0.
    if (angleDegrees == 0.0f)
        return {x, h};
    float speed = 0.0f;
    gadget.ReadFloat("InitialSpeed", &speed);
    bool overrideTarget = false;
    gadget.ReadBool("OverrideTargetPosition", &overrideTarget);
    const XVector2f velocity = LaunchVelocity(angleDegrees, speed, direction);
    // DriftBack already carries the minus sign, so it is added: a bomb that would drift 30 to the
    // right gives -30, and a row start of 100 becomes 70.
    return {x + DriftBack(gadget, kind, velocity, h, overrideTarget ? top : targetY), h};
}

// Position and velocity are treated differently: the position arrives in world coordinates and is
// converted to landscape ones, while the velocity must already be y down. Owner, team and
// equipment serial come from the gadget, the launch time and launcher entity from the control
// state.
PayloadSpawnDesc BombSpawn(BaseGadget& gadget, uint32_t kind, const XVector2f& at, const XVector2f& velocity,
                           const ControlState& control, bool droppedByPlane)
{
    XVector2f position = at;
    PayloadSpawnDesc spawn(kind, LegacyLandscape::WorldToLandscape(position), gadget.GetSimulationIndex());
    // The launch velocity is already y down, the landscape's orientation.
    spawn.Direction = velocity;
    spawn.OwnerSkurlId = gadget.GetSkurlId();
    spawn.OwnerTeam = gadget.GetTeamIndex();
    spawn.DeploymentId = int32_t(gadget.GetEquipSerial());
    spawn.EquipDatum = gadget.GetDefinition();
    spawn.ShotIndex = 0;
    spawn.LaunchTime = control.time;
    const UISettings* settings = UISettings::GetInstance();
    spawn.Facing = settings != nullptr ? uint32_t(settings->GetLaunchParameter()) : 0u;
    spawn.LaunchVelocity = {velocity.x, velocity.y, 0.0f};
    spawn.AimDirection = {0.0f, 1.5707964f, 0.0f};
    spawn.LauncherPhysicsIndex = control.ownerEntityId;
    spawn.MinePreArmed = droppedByPlane ? 1 : 0;
    return spawn;
}

// BeginTargeting clears these bits and EndResetDelay sets them again after the last use. The other
// command bits are not touched.
void SetStrikeModes(ControlState& control, bool on)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        ControlState::SetFlagB(control.CommandFlags(), bit, on);
}

// Only zero or non-zero matters in the flags, since they are reduced to a bool for the mesh. A
// null mesh takes the same path as a missing clip, so callers need not test for either.
int32_t PlayClip(BaseMesh* mesh, const char* name, uint32_t flags)
{
    const int32_t clip = mesh != nullptr ? mesh->GetAnimationIndex(name) : -1;
    if (clip < 0)
        return -1;
    mesh->SetAnimationByIndex(clip, false, flags != 0, BaseMesh::kPlayOnce, 0, 1.0f, 0.0f);
    mesh->StartAnimation(clip);
    return clip;
}

void StopClip(BaseMesh* mesh, const char* name)
{
    const int32_t clip = mesh != nullptr ? mesh->GetAnimationIndex(name) : -1;
    if (clip >= 0)
        mesh->StopAnimation(clip);
}

// A missing mesh or clip counts as length 0, so an end time computed as now plus this length is
// simply now, and a caller waiting on it moves on instead of hanging.
float ClipLength(BaseMesh* mesh, const char* name)
{
    const int32_t clip = mesh != nullptr ? mesh->GetAnimationIndex(name) : -1;
    return clip >= 0 ? mesh->GetAnimationLength(clip) : 0.0f;
}

// The caller must keep the returned id and later give it to RemoveActivity. It is also -1 when
// there is no activity manager, a value RemoveActivity ignores.
int32_t AddBusyActivity(BaseGadget& gadget, const char* label)
{
    ActivityMan* activities = ActivityMan::GetInstance();
    if (activities == nullptr || gadget.IsSimulated() != 0)
        return -1;
    const int32_t id = activities->AddActivity(uint64_t(gadget.GetHandle()));
    activities->SetActive(id, true, label);
    XString interest;
    const int32_t level = gadget.ReadText("Interest", &interest) >= 0 ? CameraInterestFromName(interest)
                                                                      : ActivityMan::kInterest_None;
    activities->SetInterest(id, level);
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->ResetLookTimer();
    return id;
}

// The id is reset even when the manager has gone, so a second call does nothing and a stale id
// cannot remove another gadget's record.
void RemoveActivity(int32_t* id)
{
    if (*id == -1)
        return;
    if (ActivityMan* activities = ActivityMan::GetInstance())
        activities->RemoveActivity(*id);
    *id = -1;
}
int32_t BeginTargeting(BaseGadget& gadget, TargetHelper& target, TargetHelperCallback* callback, ControlState& control)
{
    SetStrikeModes(control, false);
    bool hide = false;
    gadget.ReadBool("HideTargetFromEnemies", &hide);
    const int32_t alliance = hide ? MatchSpec::GetTeamAlliance(uint32_t(BaseTurnStats::GetCurrentTeam())) : -1;
    target.StartTargeting(callback, gadget.IsChainedChild(), false, alliance);
    // A facing other than 0 or 1 is written back as 0 into the control state, so the helper and
    // later readers of the facing agree on a direction LaunchVelocity accepts.
    if (control.facingRight > 1)
        control.facingRight = 0;
    target.SetStrikeDirection(control.facingRight);
    if (GadgetWatcher* watcher = gadget.GetWatcher())
        watcher->OnDeployed();
    // Both the gadget's and the helper's input are cleared after targeting has started, so input
    // recorded before it is not taken as aiming or confirming.
    gadget.ResetInput();
    target.ResetInput();
    return alliance;
}

void BeginRun(BaseGadget& gadget, uint32_t bombs)
{
    if (UISettings* settings = UISettings::GetInstance())
        settings->ClearTarget();
    gadget.RequestVehiclePose();
    gadget.SetExpectedPayloadCount(bombs);
}

// With uses left, a run ending at time 12 with a delay of 3 answers 15. Otherwise the time passed
// in comes back, so the result can be assigned unconditionally.
float ResetTimeAfterRun(BaseGadget& gadget, float time, float resetTime)
{
    if (!gadget.HasDeploymentsLeft())
        return resetTime;
    float delay = 0.0f;
    gadget.ReadFloat("ResetDelaySecs", &delay);
    return time + delay;
}

// When another use follows, the mode bits stay clear for it; they are set again only when false is
// returned.
bool EndResetDelay(BaseGadget& gadget, ControlState& control)
{
    if (gadget.HasDeploymentsLeft())
        return true;
    SetStrikeModes(control, true);
    return false;
}
} // namespace BombRow
