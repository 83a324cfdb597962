/*
 * Runs one girder use as a small state machine that UpdateControl steps: Start opens targeting,
 * Targeting turns and tests the girder until a confirm is accepted, Placed completes the use, and
 * Done waits to release the activity. Input events arrive separately through a registered handler,
 * which just records channel bits that the next targeting step reads. The logic step computes
 * corners first and then validity, and both the helper's callback and the frame's tint read that
 * stored result. Sounds are left as pending flags for Update to play. Positions in the block's
 * lastTarget and in the physics and mask calls have y negated against the target's world position,
 * so signs must be kept when code is moved.
 */
#include "Skurls/Gadgets/GirderGadget.h"

#include <cstring>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_GirderGadget = {0x3FF235A9, 0xB47D, 0x03F2, {0x07, 0x68, 0x34, 0x96, 0x6B, 0x68, 0x92, 0x2E}};

HUX_GAME_CLASS_RECORD(GirderGadget, XEntityClass, BaseGadget)

// The handler id is drawn on this machine: a load keeps the live one.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(GirderGadget, BaseGadget, &m_block, m_block.handlerId)

namespace
{
// Update returns this as its interval and UpdateTargeting takes it off the rotation cooldown, so
// the two must stay equal for held rotation to keep its pace. A cooldown of 0.2 lasts about 12
// steps.
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kPi = 3.1415927f;
constexpr int32_t kEffectPass = 16;
constexpr uint32_t kRequest_GroundProbe = 28;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const char* const kActionNames[GirderGadget::kActions] = {"GirderRotateLeft", "GirderRotateRight", "FuseNext",
                                                          "SkurlFireWeapon"};

WS_DestructionManager* Destruction()
{
    WS_System* world = WS_System::GetInstance();
    return world != nullptr ? &world->GetDestructionManager() : nullptr;
}

// Whether the record is still one of the manager's, and whether it is the newest.
bool Holds(const WS_DestructionManager& manager, const WS_GirderRecord* record, bool* newest)
{
    *newest = false;
    // Just the addresses are compared and the asked record is not read, so a pointer whose record
    // the manager has already dropped can be asked about. The newest record is the tail, the one
    // without a next.
    for (const WS_GirderRecord* at = manager.GetGirderHead(); at != nullptr; at = at->next)
        if (at == record)
        {
            *newest = at->next == nullptr;
            return true;
        }
    return false;
}

// The flag goes straight to the strike modes: equipping and targeting pass false, while
// unequipping and the placing itself pass true.
void ClearMoves(ControlState& control, bool on)
{
    BombRow::SetStrikeModes(control, on);
}
} // namespace

IXUnknown* GirderGadget::Create()
{
    return static_cast<IXSerializable*>(new GirderGadget);
}

GirderGadget::GirderGadget(HuxClass* record)
    : BaseGadget(record != nullptr ? record : GetStaticClass()), m_callback(this)
{
    // The padding bytes are zeroed along with the fields. A zero handlerId stands for no handler
    // registered, which the destructor and Initialise both test.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // Released looks at an action's bit here before it reports a release, so all bits start set.
    m_block.enableMask = 255;
}

// The handler was registered with this object as its raw context, so it has to go before the
// object does, or the next event would call into freed memory.
GirderGadget::~GirderGadget()
{
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
}

// ---- task slots ----

void GirderGadget::Initialise()
{
    // A second Initialise drops the earlier registration first, otherwise the old id would stay
    // registered and each event could arrive twice.
    BaseGadget::Initialise();
    if (m_block.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_block.handlerId, this);
    m_block.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_block.handlerId, &OnInput, this);
}

int32_t GirderGadget::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<GirderGadget*>(context)->HandleGirderInput(kind, action, value);
    return 0;
}

void GirderGadget::HandleGirderInput(int32_t kind, int32_t actionIndex, float value)
{
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the held direction in bits 0 to 2 and drops the presses, releases and clicks, so a
        // key still down goes on turning the girder after a clear.
        for (uint8_t& state : m_block.states)
            state &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
    {
        std::memcpy(m_block.values, m_block.defaults, sizeof(m_block.values));
        std::memset(m_block.states, 0, sizeof(m_block.states));
        m_block.enableMask = 255;
        return;
    }
    // Lets through the kinds 13 to 18 alone; a negative index is dropped before it can be compared
    // with a looked-up action.
    if (kind < InputChannelBits::kEvent_Value || kind > InputChannelBits::kEvent_ReleasedNegative || actionIndex < 0)
        return;
    // The loop does not stop at a match, so two names bound to the same input action both receive
    // the event.
    for (uint32_t action = 0; action < kActions; ++action)
        if (actionIndex == FindInputAction(kActionNames[action]))
        {
            // A NaN differs from itself and is stored as 0.
            m_block.values[action] = value == value ? value : 0.0f;
            m_block.states[action] = InputChannelBits::Apply(m_block.states[action], kind);
        }
}

// Plays what the control step queued. The flags are set in simulated uses too, but sound comes out
// in the real world alone.
float GirderGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    if (IsRealWorld())
    {
        const XVector2f at = {m_block.soundPosition[0], m_block.soundPosition[1]};
        if (m_block.placeSoundPending != 0)
        {
            XString sound;
            ReadText("PlaceGirderSound", &sound);
            SoundMan::PlaySoundAt(sound, at);
        }
        if (m_block.rotateSoundPending != 0)
            SoundMan::PlaySoundAt(m_rotateSound, at);
        if (m_block.rejectSoundPending != 0)
            SoundMan::PlaySound(kRejectSound);
    }
    // Cleared outside the real-world test, so that a sound queued by a simulated use is discarded
    // instead of waiting to be heard later.
    m_block.placeSoundPending = m_block.rotateSoundPending = m_block.rejectSoundPending = 0;
    return kLogicStep;
}

float GirderGadget::RenderUpdate(float time)
{
    const float next = BaseGadget::RenderUpdate(time);
    // The preview's place and shape come from the logic step; a frame only tints it.
    if (m_block.inUse == 0 || m_pPreview == nullptr)
        return next;
    WS_DestructionManager* manager = Destruction();
    bool newest = false;
    // The world may have dropped the record since the last logic step, so it is looked up again
    // before the tint is written through the pointer.
    if (manager == nullptr || !Holds(*manager, m_pPreview, &newest))
        return next;
    const float red = m_block.placementValid != 0 ? 0.0f : 1.0f;
    const float tint[4] = {red, 0.0f, 0.0f, 1.0f};
    std::memcpy(m_pPreview->girder.tint, tint, sizeof(tint));
    return next;
}

// Repairs what a loaded block could break, then rebuilds what lies outside it: the preview
// pointer, the definition values and the handler's place on the input node. With the pointer
// cleared, the next control update of a use not yet placed makes a new preview.
void GirderGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // The kept record belongs to the world as it was: the loaded world's girder list is its own.
    m_pPreview = nullptr;
    // A girder in use steps through its loaded angles: fewer than one would divide by zero.
    if (m_block.inUse != 0 && m_block.angles < 1)
    {
        GameLog("GirderGadget: a loaded Angles of %d is read as 1", m_block.angles);
        m_block.angles = 1;
    }
    // The step must lie in 1 to twice the angles. With 8 angles, a loaded step of 20 becomes 1,
    // while a step of 12 is kept and just the step count is set back to 16.
    if (m_block.inUse != 0 && (m_block.steps != m_block.angles * 2 || m_block.step < 1 || m_block.step > m_block.angles * 2))
    {
        m_block.steps = m_block.angles * 2;
        m_block.step = m_block.step < 1 || m_block.step > m_block.steps ? 1 : m_block.step;
    }
    // These values are members outside the snapshot block, so a load does not bring them and they
    // are read again.
    ReadGirderKeys();
    if (IsRealWorld())
        LogicalGuiInput::SetHandlerOnNode(kInputNode, kHandlerName, m_block.handlerId, m_block.inUse != 0);
}

// ---- equipment ----

void GirderGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadGirderKeys();
}

void GirderGadget::ReadGirderKeys()
{
    ReadText("RotateSound", &m_rotateSound);
    ReadFloat("RotationHeldCooldown", &m_rotationHeldCooldown);
    ReadFloat("CameraMoveDelayAfterPlace", &m_cameraMoveDelay);
}

// Starts a use from scratch: the state, step, cooldown and placed mark are all reset, since the
// same object can be equipped again after an earlier girder.
void GirderGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_block.state = kState_Start;
    m_block.placementSwitch = kPlacementTestOn;
    XString type;
    ReadText("Type", &type);
    m_block.girderType = type == "Normal" ? kType_Normal : (type == "Wide" ? kType_Wide : kType_Other);
    ReadGirderKeys();
    ReadFloat("Height", &m_block.height);
    ReadFloat("Width", &m_block.width);
    ReadFloat("AltWidth", &m_block.altWidth);
    ReadNumber("Angles", &m_block.angles);
    ReadFloat("PlacementRadius", &m_block.placementRadius);
    // ComputeCorners divides a half turn by this number, so it is kept at 1 or more.
    if (m_block.angles < 1)
    {
        GameLog("GirderGadget: Angles %d is read as 1", m_block.angles);
        m_block.angles = 1;
    }
    m_block.halfLength = m_block.width;
    m_block.cooldown = 0.0f;
    // One round for each length: with 8 angles, steps 1 to 8 use Width and 9 to 16 use AltWidth.
    m_block.steps = m_block.angles * 2;
    m_block.inUse = 1;
    m_placed = 0;
    m_block.chained = IsChainedChild() ? 1 : 0;
    m_block.step = 1;
    m_pPreview = nullptr;
    if (control != nullptr)
        ClearMoves(*control, false);
    if (IsRealWorld())
        LogicalGuiInput::AddHandlerToNode(kInputNode, kHandlerName, m_block.handlerId);
}

// Shared ending for unequip, cancel, turn end and damage. It can run more than once in a use, for
// example on a cancel and again on the unequip that follows. A chained gadget leaves the turn's
// used-weapon mark alone.
void GirderGadget::EndUse()
{
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    ResetOwnerPose();
    if (IsRealWorld() && m_block.chained == 0)
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetUsedWeapon(false);
    m_block.state = kState_Done;
}

void GirderGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    m_block.inUse = 0;
    // A zero time lets the next control update in the Done state release the activity without
    // waiting for the camera delay.
    m_block.releaseTime = 0.0f;
    // A girder already placed is not removed by this, because PlaceGirder has cleared the pointer
    // by then.
    RemovePreview();
    EndUse();
    if (UISettings* settings = UISettings::GetInstance())
        settings->ClearTarget();
    if (IsRealWorld())
        LogicalGuiInput::RemoveHandlerFromNode(kInputNode, kHandlerName, m_block.handlerId);
    if (control != nullptr)
        ClearMoves(*control, true);
}

// Adds just the end of the use; the preview, the inUse flag and the input handler are cleaned up
// by Unequip.
void GirderGadget::Cancel()
{
    BaseGadget::Cancel();
    EndUse();
}

void GirderGadget::OnTurnEndSignalled()
{
    if (m_block.state != kState_Done)
        EndUse();
}

void GirderGadget::AdvanceState()
{
    // Done is the last state, so a further call there changes nothing.
    if (m_block.state <= kState_Placed)
        ++m_block.state;
}

// ---- the preview ----

void GirderGadget::EnsurePreview(float time)
{
    WS_DestructionManager* manager = Destruction();
    if (manager == nullptr)
        return;
    bool newest = false;
    if (m_pPreview != nullptr && !Holds(*manager, m_pPreview, &newest))
        m_pPreview = nullptr;
    // Once the girder is placed no new preview is made, though the gadget may stay equipped for
    // some time.
    if (m_pPreview != nullptr || m_placed != 0)
        return;
    WS_GirderData data;
    // Width and Height are half sizes: a Width of 30 and a Height of 5 give a girder 60 long and
    // 10 thick, as ComputeCorners also lays it out.
    data.halfLength = m_block.width;
    data.halfWidth = m_block.height;
    data.type = m_block.girderType;
    data.state = WS_GirderData::kPreview;
    m_pPreview = manager->AddGirder(data, time);
}

void GirderGadget::RemovePreview()
{
    WS_DestructionManager* manager = Destruction();
    bool newest = false;
    if (manager != nullptr && m_pPreview != nullptr && Holds(*manager, m_pPreview, &newest))
        manager->RemoveGirder(m_pPreview);
    m_pPreview = nullptr;
}

// Starts from the preview's own data so that fields not set here carry over, then overwrites
// place, size, angle, type and tint from the block.
WS_GirderData GirderGadget::PlacedData() const
{
    WS_GirderData data = m_pPreview != nullptr ? m_pPreview->girder : WS_GirderData();
    const float tint[4] = {m_block.placementValid != 0 ? 0.0f : 1.0f, 0.0f, 0.0f, 1.0f};
    data.x = m_block.lastTarget[0];
    // The stored target has its y negated, so this second negation gives back the world y.
    data.y = -m_block.lastTarget[1];
    data.z = 0.0f;
    data.halfLength = m_block.halfLength;
    data.halfWidth = m_block.height;
    std::memcpy(data.tint, tint, sizeof(tint));
    data.angleDegrees = m_block.angleDegrees;
    data.type = m_block.girderType;
    data.state = WS_GirderData::kPreview;
    return data;
}

uint32_t GirderGadget::CountPlacedGirders(const WS_DestructionManager& manager)
{
    uint32_t count = 0;
    // The preview is in the same list but in another state, so it does not use up one of the
    // allowed girders.
    for (const WS_GirderRecord* at = manager.GetGirderHead(); at != nullptr; at = at->next)
        if (at->girder.state == WS_GirderData::kPlaced)
            ++count;
    return count;
}

// ---- the use ----

void GirderGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    // Status 9 forces the Placed case in this same update, which ends targeting and completes the
    // use without going through PlaceGirder.
    if (control.TestStatus(9))
        m_block.state = kState_Placed;
    TargetHelper* target = GetTargetHelper();
    if (target != nullptr)
        target->UpdateCursorPosition();
    if (IsRealWorld() && m_block.inUse != 0)
        EnsurePreview(control.time);
    if (m_block.inUse != 0 && m_pPreview != nullptr)
        m_pPreview->time = control.time;
    // The creature reports standing only when asked: the placing needs it.
    if (m_block.state <= kState_Targeting)
        control.SetRequest(kRequest_GroundProbe, true);
    switch (m_block.state)
    {
    case kState_Start:
        UpdateAimPose();
        if (target != nullptr && target->HasDefinition())
        {
            target->StartTargeting(&m_callback, m_block.chained != 0, false, -1);
            AdvanceState();
            ClearMoves(control, false);
        }
        break;
    case kState_Targeting: UpdateTargeting(control); break;
    // Normally reached one update after PlaceGirder, since the girder is placed while the state
    // has already moved on from Targeting. It lasts a single update and leads to Done.
    case kState_Placed:
        if (target != nullptr)
            target->EndTargeting();
        OnCompletion();
        AdvanceState();
        if (target != nullptr)
            target->UpdateCursorPosition();
        ClearMoves(control, false);
        break;
    default: ResetOwnerPose(); break;
    }
    // The activity taken in PlaceGirder keeps the turn busy until the release time. A girder
    // placed at time 10.0 with the default delay of 0.5 lets go at the first update after 10.5.
    if (IsRealWorld() && m_block.state == kState_Done && control.time > m_block.releaseTime)
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            if (turn->IsGadgetBusy() && HasActivity())
                ReleaseActivity();
}

// Wiping the states consumes the release, which would otherwise be seen again, and zeroing the
// cooldown lets the next press turn the girder at once. A release of one rotate action also drops
// the others, even if they are still held.
void GirderGadget::ResetRotateActions()
{
    for (uint32_t action : {kAction_RotateLeft, kAction_RotateRight, kAction_FuseNext})
    {
        m_block.states[action] = 0;
        m_block.enableMask = uint8_t(m_block.enableMask | (1u << action));
    }
    m_block.values[kAction_RotateLeft] = 0.0f;
    m_block.values[kAction_FuseNext] = 0.0f;
    m_block.cooldown = 0.0f;
}

void GirderGadget::UpdateTargeting(ControlState& control)
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    if (target->WasCancelledByInput())
        Unequip(&control);
    const XVector2f world = target->GetTargetPosition();
    m_block.lastTarget[0] = world.x;
    m_block.lastTarget[1] = -world.y;
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Checked before any turning or placing, so a confirm in the same update as a turn end or
    // pending damage places nothing.
    if ((turn != nullptr && turn->IsTurnEndSignalled()) || IsDamagePending())
    {
        EndUse();
        return;
    }
    if (Released(kAction_RotateRight) || Released(kAction_FuseNext) || Released(kAction_RotateLeft))
        ResetRotateActions();
    if (m_block.cooldown > 0.0f)
        m_block.cooldown -= kLogicStep;
    else
    {
        bool rotated = false;
        // Right and FuseNext step down, Left steps up, and the first pair wins when both ways are
        // held. With 16 steps, Right from 1 goes to 16 and Left from 16 goes to 1, so either
        // direction passes through both lengths.
        if (Held(kAction_RotateRight) || Held(kAction_FuseNext))
        {
            m_block.step = m_block.step == 1 ? m_block.steps : m_block.step - 1;
            rotated = true;
        }
        else if (Held(kAction_RotateLeft))
        {
            m_block.step = m_block.step == m_block.steps ? 1 : m_block.step + 1;
            rotated = true;
        }
        if (rotated)
        {
            m_block.rotateSoundPending = 1;
            m_block.soundPosition[0] = world.x;
            m_block.soundPosition[1] = world.y;
            // Set after each turn, so a held key repeats at this interval while separate taps are
            // not slowed, as a release clears it.
            m_block.cooldown = m_rotationHeldCooldown;
        }
    }
    // The order matters: the test reads the corners made here, and the helper's update further
    // down asks for its result through the callback. Swapped, a girder would be judged by the
    // previous update's position or angle.
    ComputeCorners(world);
    m_block.placementValid = IsPlacementValid(world) ? 1 : 0;
    UpdateAimPose();
    // A first gadget also needs status 0, the standing report requested in UpdateControl; a
    // chained one does without it.
    const bool ready = CanDeploy(control) && (m_block.chained != 0 || control.TestStatus(0));
    // A save taken while targeting is loaded into a helper that has never seen this gadget: the
    // helper asks the placement test through this callback every update.
    target->SetCallback(&m_callback);
    // When not ready, the helper's update is skipped altogether and just the rejected-confirm
    // check below runs.
    if (ready && target->UpdateTargeting() && m_block.placementValid != 0)
    {
        if (target->WasCancelledByInput())
            EndUse();
        else
        {
            if (GadgetWatcher* watcher = GetWatcher())
                watcher->OnDeployed();
            RecordDeployment();
            RecordWeaponFired();
            // The state moves to Placed before the placing, so the next control update finishes
            // the use and cannot place a second girder.
            AdvanceState();
            PlaceGirder(control);
            if (IsRealWorld())
                if (StatsMan* stats = StatsMan::GetInstance())
                    stats->AddGirders(1);
        }
    }
    else if (target->IsConfirmRejected())
        m_block.rejectSoundPending = 1;
    target->UpdateCursorPosition();
    ClearMoves(control, false);
}

// Steps past the angle count reuse the same angles with AltWidth. With Angles 4, AltWidth 20,
// Height 5 and step 6, s becomes 2 and theta 90 degrees, so the corners lie at (-5,-20), (-5,20),
// (5,20) and (5,-20) from the target.
void GirderGadget::ComputeCorners(const XVector2f& t)
{
    const int32_t n = m_block.angles < 1 ? 1 : m_block.angles;
    int32_t s = m_block.step;
    float l = m_block.width;
    if (s > n)
    {
        l = m_block.altWidth;
        s -= n;
        // Normal and Wide are even and their alternates one higher. Raising just the even types
        // and lowering just the odd ones lets this run every update without the type drifting; the
        // Other type stays as it is.
        if (m_block.girderType == kType_Normal || m_block.girderType == kType_Wide)
            ++m_block.girderType;
    }
    else if (m_block.girderType == kType_NormalAlt || m_block.girderType == kType_WideAlt)
        --m_block.girderType;
    const float theta = kPi / float(n) * float(s);
    float sine = 0.0f;
    float cosine = 1.0f;
    XMath::SinCos(&sine, &cosine, theta);
    const float h = m_block.height;
    const XVector2f u = {cosine, sine};
    const XVector2f v = {-sine, cosine};
    const XVector2f p[4] = {{t.x - l * u.x + h * v.x, t.y - l * u.y + h * v.y},
                            {t.x + l * u.x + h * v.x, t.y + l * u.y + h * v.y},
                            {t.x + l * u.x - h * v.x, t.y + l * u.y - h * v.y},
                            {t.x - l * u.x - h * v.x, t.y - l * u.y - h * v.y}};
    for (uint32_t i = 0; i < 4; ++i)
    {
        m_block.corners[i * 2] = p[i].x;
        m_block.corners[i * 2 + 1] = p[i].y;
    }
    m_block.angleDegrees = theta * (180.0f / kPi);
    m_block.halfLength = l;
}

// Judges the rectangle left by the last ComputeCorners; the argument serves the radius test alone.
// Cheap tests come first and the walk over the land last, and the first refusal ends it.
bool GirderGadget::IsPlacementValid(const XVector2f& target)
{
    WS_System* world = WS_System::GetInstance();
    // With 49 girders placed one more may go up; with 50 every spot is refused, even when the
    // switch below turns the other tests off.
    if (world != nullptr && CountPlacedGirders(world->GetDestructionManager()) >= kMaxGirders)
        return false;
    // Zero alone skips the remaining tests. The block starts at zero, so the tests run only after
    // Equip or a load has set the switch.
    if (m_block.placementSwitch == 0)
        return true;
    if (MatchSpec::GetGirderRestriction())
    {
        const SkurlTracker* tracker = SkurlTracker::Get();
        const XVector2f at = tracker != nullptr ? tracker->GetCurrentPosition() : target;
        const float dx = target.x - at.x;
        const float dy = target.y - at.y;
        // Both sides are squared to spare a root, and a target exactly on the radius is accepted.
        // Without a tracker the distance is zero and the test passes.
        if (dx * dx + dy * dy > m_block.placementRadius * m_block.placementRadius)
            return false;
    }
    PhysicsMan* physics = GetPhysicsMan();
    // Without a physics manager the answer is yes before water, bounds, bodies and land are looked
    // at.
    if (physics == nullptr)
        return true;
    const float* c = m_block.corners;
    float left = c[0], right = c[0], bottom = c[1], top = c[1];
    for (uint32_t i = 1; i < 4; ++i)
    {
        left = c[i * 2] < left ? c[i * 2] : left;
        right = c[i * 2] > right ? c[i * 2] : right;
        bottom = c[i * 2 + 1] < bottom ? c[i * 2 + 1] : bottom;
        top = c[i * 2 + 1] > top ? c[i * 2 + 1] : top;
    }
    if (bottom < BaseTurnStats::GetWaterLevel(false))
        return false;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // The comparisons are strict and negated as a whole, so a girder that touches the world's edge
    // is refused, and so is one with a NaN corner.
    if (!(bounds.right > right && bounds.left < left && bounds.top > top && bounds.bottom < bottom))
        return false;
    // Bodies near enough to touch it: closer to the box centre than the girder's diagonal.
    const XVector2f centre = {(left + right) * 0.5f, (bottom + top) * 0.5f};
    const float dx = c[4] - c[0];
    const float dy = c[5] - c[1];
    // This is the full diagonal, squared: a girder 60 by 10 gives 3700, so bodies some 61 units or
    // more from the centre are passed over before their masks are fetched.
    const float reach = dx * dx + dy * dy;
    for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr || entity->GetCollisionGroup() == 1)
            continue;
        const XVector2f p = entity->GetPosition();
        const float ex = p.x - centre.x;
        // Entity positions have y the other way up from the corners, hence the sign here and in
        // the fallback box below.
        const float ey = -p.y - centre.y;
        if (ex * ex + ey * ey >= reach)
            continue;
        const CollisionMask* mask = entity->GetCollisionMask();
        // A body without a mask counts as a single point and blocks only when it lies strictly
        // inside the girder's box.
        const WS_Rect box = mask != nullptr ? mask->GetWorldRect(p.x, p.y) : WS_Rect{p.x, -p.y, p.x, -p.y};
        // This compares upright boxes, so a body beside a slanted girder can refuse the spot
        // without touching the girder itself.
        if (box.left < right && box.right > left && box.bottom < top && box.top > bottom)
            return false;
    }
    // The land and the buildings under the rectangle, point by whole point.
    const XVector2f p0 = {c[0], c[1]};
    const XVector2f along3 = {c[6] - c[0], c[7] - c[1]};
    const XVector2f along1 = {c[2] - c[0], c[3] - c[1]};
    const float length3 = XMath::Sqrt(along3.x * along3.x + along3.y * along3.y);
    const float length1 = XMath::Sqrt(along1.x * along1.x + along1.y * along1.y);
    // A side of zero length leaves no points to test and would be divided by just below, so the
    // spot is accepted here.
    if (!(length3 > 0.0f) || !(length1 > 0.0f))
        return true;
    const XVector2f u3 = {along3.x / length3, along3.y / length3};
    const XVector2f u1 = {along1.x / length1, along1.y / length1};
    const CollisionMasks* masks = CollisionMasks::GetInstance();
    const CollisionMask* land = masks != nullptr ? masks->GetMask(kMaskId_Land) : nullptr;
    BuildingMan* buildings = BuildingMan::Get();
    const bool insideHidden = GetSettings().allowTargetsInsideHiddenBuildings;
    const int32_t alliance = GetOwnerAllianceIndex();
    int32_t lastX = 0, lastY = 0;
    bool first = true;
    // Walks the tilted rectangle in unit steps along both sides, about 600 points for a girder of
    // 60 by 10. Neighbouring samples can truncate to the same whole point, and a point equal to
    // the one just tested is skipped.
    for (float a = 0.0f; a < length3; a += 1.0f)
        for (float b = 0.0f; b < length1; b += 1.0f)
        {
            const int32_t x = TruncateToInt(p0.x + u3.x * a + u1.x * b);
            const int32_t y = TruncateToInt(p0.y + u3.y * a + u1.y * b);
            if (!first && x == lastX && y == lastY)
                continue;
            first = false;
            lastX = x;
            lastY = y;
            if (!insideHidden && world != nullptr)
            {
                // Building numbers 1 to 7 refuse the spot where the owner's alliance does not hold
                // the building and the pixel is not yet revealed. Without a building manager no
                // building counts as held.
                const int32_t building = int32_t(world->GetBakedLandInfo(x, y, 2));
                if (building >= 1 && building <= 7 &&
                    (buildings == nullptr || !buildings->IsBuildingHeldByAlliance(alliance, building)) &&
                    !world->IsBuildingPixelRevealed(building, x, y))
                    return false;
            }
            // The mask takes y with the opposite sign, unlike the building lookups above, which
            // use it as it is.
            if (land != nullptr && land->IsPointSolid(x, -y))
                return false;
        }
    return true;
}

// Turns the preview into the standing girder. A simulated use makes no preview, so for it this
// records the target, the pose, the sound flags and the times but leaves the girder list alone.
void GirderGadget::PlaceGirder(ControlState& control)
{
    TargetHelper* target = GetTargetHelper();
    const XVector2f world = target != nullptr ? target->GetTargetPosition()
                                              : XVector2f{m_block.lastTarget[0], -m_block.lastTarget[1]};
    m_block.lastTarget[0] = world.x;
    m_block.lastTarget[1] = -world.y;
    RequestVehiclePose();
    if (IsRealWorld())
    {
        // Taken once and given back by UpdateControl after the release time, so the turn stays
        // busy while the camera is on the new girder.
        if (!HasActivity())
            AddActivity();
        SetTargetPosition(world);
        SetActivityInterest(10);
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->ResetLookTimer();
        XString effect;
        ReadText("PlaceGirderPFX", &effect);
        EffectsMan::SpawnTransientEffect(effect, kEffectPass, world, kWhite);
    }
    m_block.placeSoundPending = 1;
    m_block.soundPosition[0] = world.x;
    m_block.soundPosition[1] = world.y;
    ClearMoves(control, true);
    if (m_pPreview != nullptr)
        if (WS_DestructionManager* manager = Destruction())
        {
            bool newest = false;
            if (!Holds(*manager, m_pPreview, &newest))
                m_pPreview = nullptr;
            else if (!newest)
            {
                // The manager places its newest record: a record added since would be placed in
                // the preview's stead, so the preview is made again at the tail.
                const WS_GirderData data = m_pPreview->girder;
                manager->RemoveGirder(m_pPreview);
                m_pPreview = manager->AddGirder(data, control.time);
            }
            if (m_pPreview != nullptr)
            {
                const WS_GirderData data = PlacedData();
                // In a network game a successful send replaces the local update; if the send
                // fails, or the game is not a network one, the girder is placed here directly.
                if (!(MatchSpec::IsNetworkGame() && NetGame::SendGirder(data, control.time)))
                    manager->UpdateGirder(data, control.time);
            }
        }
    // From here the record belongs to the world: with the pointer gone, a later Unequip cannot
    // remove it, and the placed mark keeps EnsurePreview from making another.
    m_pPreview = nullptr;
    m_placed = 1;
    m_block.releaseTime = control.time + m_cameraMoveDelay;
}
