// What the two air strikes share: reading the row's payload kinds, the bombs' launch velocity,
// the drift correction of the row's start, the spawn description of one bomb, and the plane's
// animations and activity record.
#pragma once

#include <cstdint>

#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class BaseGadget;
class BaseMesh;
class BaseSound;
class TargetHelper;
class TargetHelperCallback;
struct ControlState;
struct MeshPlacement;

namespace BombRow
{
// The row's bomb count, at most the kind table's size: a larger one would read kinds past it.
uint32_t ClampBombCount(const char* who, uint32_t count, uint32_t capacity);
// "Payloads.Payload1".."Payload<count>" into kinds (0 for the equipment's own kind): a missing
// first entry stops the reading, a later one leaves 0; an unknown name gives kPayload_Max.
void ReadPayloadKinds(const BaseGadget& gadget, uint32_t* kinds, uint32_t count);
// The kind of the bomb at the index: its entry, or the equipment's kind for 0; kPayload_Max (no
// bomb) for an index past the table's count, which a loaded snapshot's counts can reach.
uint32_t KindOf(const BaseGadget& gadget, const uint32_t* kinds, uint32_t count, uint32_t index);
// Speed times (sin a, cos a), y down; x negated toward -x (direction 0); zero for a direction
// other than 0 or 1.
XVector2f LaunchVelocity(float angleDegrees, float speed, int32_t direction);
// Minus the horizontal drift of a bomb of the kind launched at the velocity from height h until
// it is down to the stop height (its prototype's wind, gravity and drag; without one, a plain
// physics body's).
float DriftBack(const BaseGadget& gadget, uint32_t kind, const XVector2f& velocity, float height, float stopHeight);
// What both strikes keep of the plane outside their snapshots.
struct PlaneKeys
{
    XString* fanfareSound;
    XString* planeMeshName;
    XVector2f* planeMeshScale;
    XVector2f* cameraClampAdjustment;
};
// The plane's keys, read at the set-up and again on a load: "FlightFanfareSound" (empty when
// missing) named on the fanfare sound, "PlaneMeshName" on the plane mesh (when there is one),
// "PlaneMeshScale", and "CameraClampAdjustment" handed to the target helper.
void ReadPlaneKeys(const BaseGadget& gadget, const PlaneKeys& keys, BaseSound* fanfare, BaseMesh* plane,
                   TargetHelper* target);
// The plane mesh (hidden, in the plane's pass) and the strike and fanfare sounds, made as the
// gadget's children.
void MakePlane(BaseGadget& gadget, const char* owner, HuxPtr<BaseMesh>* plane, HuxPtr<BaseSound>* strike,
               HuxPtr<BaseSound>* fanfare);
// While a strike runs (states 1..5) and it has a plane mesh, the plane's position is the
// gadget's tracked "Pos2".
void ReportPlane(BaseGadget& gadget, const BaseMesh* plane, const MeshPlacement& placement, int32_t state);
// The gadget may pause when the plane may: always outside the real world or without a plane.
int32_t PlaneReadyToPause(BaseMesh* plane, bool realWorld, float time);
// Before a snapshot load outside network games the plane is hidden and its clips stopped; the
// loaded state shows it again.
void ResetPlaneForLoad(BaseMesh* plane);
// The row's first x: the target's moved back against the direction by half the row
// (AutoBombDrop) or by BombWindowSizeBefore.
float RowStartX(const BaseGadget& gadget, float targetX, uint32_t bombs, int32_t direction);
// The drop start of a row starting at x, height h: x less the drift of a bomb launched at the
// angle (none for 0) down to the target's height, or the top with OverrideTargetPosition.
XVector2f DropStart(const BaseGadget& gadget, uint32_t kind, float x, float h, float angleDegrees, int32_t direction,
                    float targetY, float top);
// The description of one bomb at the world position with the launch velocity (y down).
PayloadSpawnDesc BombSpawn(BaseGadget& gadget, uint32_t kind, const XVector2f& at, const XVector2f& velocity,
                           const ControlState& control, bool droppedByPlane);
// Modes bits 1, 2 and 3 of the control's command half, which the owner keeps clear while a
// strike runs.
void SetStrikeModes(ControlState& control, bool on);
// The clip put on a channel (flags, no loop, played once, speed 1, from 0) and started; -1 when
// the mesh has no such clip.
int32_t PlayClip(BaseMesh* mesh, const char* name, uint32_t flags);
void StopClip(BaseMesh* mesh, const char* name);
float ClipLength(BaseMesh* mesh, const char* name);
// A new busy activity record for the gadget with the definition's "Interest" (None when
// missing); -1 outside the real world.
int32_t AddBusyActivity(BaseGadget& gadget, const char* label);
void RemoveActivity(int32_t* id);
// The Ready state's work once the target helper is configured: targeting started (hidden from
// the other alliances with HideTargetFromEnemies; that alliance answered, else -1), the strike
// direction taken from the owner's facing, the watcher told, both inputs reset.
int32_t BeginTargeting(BaseGadget& gadget, TargetHelper& target, TargetHelperCallback* callback, ControlState& control);
// Into the run without a flight to wait for: the remembered target cleared, the vehicle's pose,
// the payloads expected.
void BeginRun(BaseGadget& gadget, uint32_t bombs);
// The reset time at the end of a run: time plus ResetDelaySecs while uses are left, else kept.
float ResetTimeAfterRun(BaseGadget& gadget, float time, float resetTime);
// The reset delay's end: true when another use follows; else the modes are given back and the
// use completes.
bool EndResetDelay(BaseGadget& gadget, ControlState& control);
} // namespace BombRow
