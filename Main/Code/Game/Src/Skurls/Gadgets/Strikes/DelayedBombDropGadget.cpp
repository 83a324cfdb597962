/*
 * Runs an air strike as a state machine: a target is chosen, a plane appears, a row of bombs falls
 * one by one, the plane leaves, and a reset delay either rearms the gadget or completes it.
 * UpdateControl runs one state handler per call, and the handlers move the strike on through
 * SetStrikeState. They share m_block, the snapshot state, in which phaseEndTime is reused as the
 * wait of whichever phase is running and flightStartTime is the clock of the plane's effects.
 * Outside the real world there is no plane, sound or effect, and targeting leads straight to the
 * bomb run.
 */
#include "Skurls/Gadgets/Strikes/DelayedBombDropGadget.h"

#include <cstdio>
#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_DelayedBombDropGadget = {0x2F96D03B, 0xC417, 0x4A8E, {0xB5, 0x2C, 0x71, 0xE8, 0x0A, 0x9D, 0x36, 0x54}};

HUX_GAME_CLASS_RECORD(DelayedBombDropGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(DelayedBombDropGadget, BaseGadget, &m_block)

namespace
{
// Also the divisor that turns a per-step plane movement into a distance per unit of time in
// StartBombRun.
constexpr float kLogicStep = 1.0f / 60.0f;
// The bombs fall from far above the world, the plane shown at its side.
constexpr float kDropAboveTop = 10000.0f;
constexpr float kPlaneInset = 300.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Leaves the slot unused: valid 0 makes UpdateParticles pass over it, and effect -1 means that no
// effect is held, which ReleaseParticles tests.
void ClearParticle(DelayedBombDropGadget::ParticleEntry& entry)
{
    std::memset(entry.name, 0, sizeof(entry.name));
    std::memset(entry.locator, 0, sizeof(entry.locator));
    entry.startTime = -1.0f;
    entry.endTime = -1.0f;
    entry.rotation = 0.0f;
    entry.running = 0;
    entry.valid = 0;
    entry.effect = -1;
}

// A name of at most 31 characters, else left empty.
void CopyName(char (&to)[DelayedBombDropGadget::kParticleNameSize], const XString& from)
{
    std::memset(to, 0, sizeof(to));
    const char* text = from;
    if (text == nullptr)
        return;
    // The terminator needs the last byte, so 31 characters fit and 32 do not. A long name is
    // dropped whole, since a cut one would ask for a different effect.
    if (std::strlen(text) >= sizeof(to))
    {
        GameLog("DelayedBombDropGadget: the plane effect name \"%s\" is longer than %u characters; left empty", text,
                uint32_t(sizeof(to) - 1));
        return;
    }
    // Copies no terminator; the memset above has already put one after the text.
    std::memcpy(to, text, std::strlen(text));
}
} // namespace

IXUnknown* DelayedBombDropGadget::Create()
{
    return static_cast<IXSerializable*>(new DelayedBombDropGadget);
}

DelayedBombDropGadget::DelayedBombDropGadget(HuxClass* record)
    : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding and the two unused words keep the allocator's fill; every field starts cleared.
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
    m_block.strikeState = 0;
    m_block.bombsDropped = 0;
    m_block.dropStart[0] = m_block.dropStart[1] = 0.0f;
    m_block.forceTargetPositionValid = 0;
    m_block.phaseEndTime = 0.0f;
    m_block.resetTime = 0.0f;
    // Initialise replaces this with -1, so the two set-ups differ until it has run.
    m_block.activityId = 0;
    m_block.bombsPerDrop = 0;
    m_block.planeXMovement = 0.0f;
    std::memset(m_block.payloadKinds, 0, sizeof(m_block.payloadKinds));
    for (ParticleEntry& entry : m_block.particles)
        ClearParticle(entry);
    m_block.flightStartTime = -1.0f;
    m_block.bayOpen = 0;
    m_block.bayOpenX = 0.0f;
    MeshPlacing::Clear(&m_block.plane);
}

DelayedBombDropGadget::~DelayedBombDropGadget() = default;

bool DelayedBombDropGadget::TargetCallback::IsTargetValid(const XVector2f& position)
{
    // m_pOwner is used without a check, so it must be set before the callback reaches a target
    // helper.
    return m_pOwner->IsTargetPositionValid(position);
}

// ---- task slots ----

void DelayedBombDropGadget::Initialise()
{
    BaseGadget::Initialise();
    m_block.strikeState = kBombDrop_Ready;
    m_block.activityId = -1;
    m_block.flightStartTime = -1.0f;
    m_block.phaseEndTime = 0.0f;
    MeshPlacing::Clear(&m_block.plane);
    // Outside the real world the plane mesh and both sounds are never made, which is why later
    // code tests these pointers before using them.
    if (!IsRealWorld())
        return;
    BombRow::MakePlane(*this, "DelayedBombDropGadget", &m_pPlaneMesh, &m_pStrikeSound, &m_pFanfareSound);
    MeshPlacing::Take(&m_block.plane, m_pPlaneMesh.Get());
}

float DelayedBombDropGadget::Update(float gameTime)
{
    BombRow::ReportPlane(*this, m_pPlaneMesh.Get(), m_block.plane, m_block.strikeState);
    BaseGadget::Update(gameTime);
    return kLogicStep;
}

int32_t DelayedBombDropGadget::IsReadyToPause(float time)
{
    return BombRow::PlaneReadyToPause(m_pPlaneMesh.Get(), IsRealWorld(), time);
}

void DelayedBombDropGadget::PreSnapshotLoad()
{
    BaseGadget::PreSnapshotLoad();
    // The mesh is reset here and given its loaded placement in PostSnapshotLoad; the two calls
    // belong together around a load.
    BombRow::ResetPlaneForLoad(m_pPlaneMesh.Get());
}

void DelayedBombDropGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // The placement travels in the block, not in the mesh, so the mesh has to be moved to match
    // once the block is loaded.
    MeshPlacing::Apply(m_block.plane, m_pPlaneMesh.Get());
    uint32_t cut = 0;
    for (ParticleEntry& entry : m_block.particles)
        for (char* text : {entry.name, entry.locator})
            if (text[kParticleNameSize - 1] != 0)
            {
                // CopyName never fills the last byte, but loaded bytes may. Without this
                // terminator the effect calls, which take these arrays as C strings, could read
                // past the end.
                text[kParticleNameSize - 1] = 0;
                ++cut;
            }
    if (cut != 0)
        GameLog("DelayedBombDropGadget: %u loaded plane effect names or locators filled their %u bytes; cut to %u "
                "characters",
                cut, kParticleNameSize, kParticleNameSize - 1);
}

// Every state change goes through here after Initialise, so that reaching Done by any route also
// silences the strike sound.
void DelayedBombDropGadget::SetStrikeState(int32_t state)
{
    m_block.strikeState = state;
    if (state == kBombDrop_Done && IsRealWorld() && m_pStrikeSound)
        m_pStrikeSound->Stop(1);
}

// ---- gadget slots ----

void DelayedBombDropGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadDropKeys();
}

// Called both when the definition keys are read and at the end of SetUp, so it must stay harmless
// to repeat. ReadPlaneKeys writes through the pointers gathered in keys, straight into m_settings.
void DelayedBombDropGadget::ReadDropKeys()
{
    Settings& s = m_settings;
    const BombRow::PlaneKeys keys = {&s.fanfareSound, &s.planeMeshName, &s.planeMeshScale,
                                     &s.cameraClampAdjustment};
    BombRow::ReadPlaneKeys(*this, keys, m_pFanfareSound.Get(), m_pPlaneMesh.Get(), GetTargetHelper());
    ReadText("EntranceAnim", &s.entranceAnim);
}

void DelayedBombDropGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    // The block's present count is the starting value handed to the read.
    uint32_t bombs = uint32_t(m_block.bombsPerDrop);
    ReadUnsigned("NumBombsPerDrop", &bombs);
    // The limit is the size of payloadKinds, so the row can never ask for more kinds than the
    // block has room for.
    bombs = BombRow::ClampBombCount("DelayedBombDropGadget", bombs, kPayloadKinds);
    m_block.bombsPerDrop = int32_t(bombs);
    // Clears the whole array first, so a shorter row leaves no kinds behind from an earlier
    // set-up.
    std::memset(m_block.payloadKinds, 0, sizeof(m_block.payloadKinds));
    BombRow::ReadPayloadKinds(*this, m_block.payloadKinds, bombs);
    ReadFloat("PlaneXMovement", &m_block.planeXMovement);
    if (IsRealWorld())
        ReadParticles();
    // The block stores the flag as a byte, so it goes through a bool for the read and comes back
    // as exactly 0 or 1.
    bool force = m_block.forceTargetPositionValid != 0;
    ReadBool("ForceTargetPositionValid", &force);
    m_block.forceTargetPositionValid = force ? 1 : 0;
    ReadDropKeys();
    bool automatic = true;
    if (ReadBool("AutoBombDrop", &automatic) >= 0 && !automatic)
        GameLog("DelayedBombDropGadget: AutoBombDrop is off; the run will end at once without a bomb");
}

void DelayedBombDropGadget::ReadParticles()
{
    // Every slot is cleared before the list is looked up, so a definition with a shorter list, or
    // none, keeps no old effects.
    for (ParticleEntry& entry : m_block.particles)
        ClearParticle(entry);
    HuxScript::Datum* section = GetGadgetSection();
    HuxScript::Datum* list = section != nullptr ? section->Find("ParticleList") : nullptr;
    if (list == nullptr)
        return;
    const uint32_t count = list->GetChildCount();
    if (count > kParticles)
        GameLog("DelayedBombDropGadget: %u plane effects listed, the first %u kept", count, kParticles);
    for (uint32_t i = 0; i < count && i < kParticles; ++i)
    {
        HuxScript::Datum* child = list->GetChild(i);
        ParticleEntry& entry = m_block.particles[i];
        XString name;
        XString locator;
        HuxScript::ToString(child, "Name", &name);
        HuxScript::ToString(child, "Locator", &locator);
        CopyName(entry.name, name);
        CopyName(entry.locator, locator);
        // Replaces the -1 of a cleared slot. If both times stay 0 the effect never starts, because
        // UpdateParticles needs a time at or after the start and strictly before the end.
        entry.startTime = 0.0f;
        entry.endTime = 0.0f;
        HuxScript::ToNumber(child, "StartTime", &entry.startTime);
        HuxScript::ToNumber(child, "EndTime", &entry.endTime);
        HuxScript::ToNumber(child, "Rotation", &entry.rotation);
        entry.valid = 1;
    }
}

void DelayedBombDropGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    SetStrikeState(kBombDrop_Ready);
    m_block.bayOpen = 0;
    m_block.bayOpenX = 0.0f;
}

void DelayedBombDropGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    if (UISettings* settings = UISettings::GetInstance())
        settings->ClearTarget();
    if (control != nullptr)
        BombRow::SetStrikeModes(*control, true);
    if (IsRealWorld())
    {
        if (m_pStrikeSound)
            m_pStrikeSound->Stop(1);
        if (m_pPlaneMesh)
            m_pPlaneMesh->ClearAnimationChannels();
        ReleaseParticles();
    }
    // Must go back to -1 along with the release above: the entries stay valid, so with a live
    // clock UpdateParticles could start them again.
    m_block.flightStartTime = -1.0f;
    m_block.phaseEndTime = 0.0f;
    SetStrikeState(kBombDrop_Done);
}

void DelayedBombDropGadget::Cancel()
{
    // Leaving rather than Done, so that UpdateLeaving still hides the plane, releases the effects
    // and ends the targeting. A strike already Done is not reopened.
    if (GetStrikeState() != kBombDrop_Done)
        SetStrikeState(kBombDrop_Leaving);
    BaseGadget::Cancel();
}

// ---- the strike ----

void DelayedBombDropGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    TargetHelper* target = GetTargetHelper();
    if (target != nullptr)
        target->UpdateCursorPosition();
    if (IsRealWorld())
    {
        if (m_pPlaneMesh && m_pFanfareSound && m_pFanfareSound->IsPlaying())
            m_pFanfareSound->SetPosition(m_block.plane.position[0], m_block.plane.position[1]);
        // A positive value means a flight is under way; -1 is the idle value.
        if (m_block.flightStartTime > 0.0f)
            UpdateParticles(control.time);
        const int32_t state = GetStrikeState();
        // The range test depends on the numeric order of the states: those from Approach to
        // ResetDelay must stay together. The turn's idle time is held at zero while the strike
        // plays out.
        if (state >= kBombDrop_Approach && state <= kBombDrop_ResetDelay)
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetIdleTime(0.0f);
    }
    // Without a helper the strike stands still in its present state, though the sound position and
    // effects above are still kept up.
    if (target == nullptr)
        return;
    // The state is read once, so a state set by a handler is first acted on at the next call.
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

// Starts and ends each effect by its window, counted from the start of the flight. With a flight
// started at 10, a StartTime of 0.5 and an EndTime of 2, the effect starts at the first update
// from 10.5 up to but not including 12, and is released at the first update after 12. It cannot
// start twice in one flight, since by then its window has passed; an update that jumps over the
// whole window never starts it.
void DelayedBombDropGadget::UpdateParticles(float time)
{
    const float start = m_block.flightStartTime;
    for (ParticleEntry& entry : m_block.particles)
    {
        if (entry.valid == 0)
            continue;
        if (entry.running == 0)
        {
            if (start + entry.startTime <= time && time < start + entry.endTime)
            {
                if (entry.name[0] != 0)
                {
                    entry.effect = EffectsMan::CreateEffect(entry.name, 4, kWhite);
                    const float* at = m_pPlaneMesh ? m_block.plane.position : nullptr;
                    EffectsMan::StartEffectAt(entry.effect, at != nullptr ? XVector2f{at[0], at[1]} : XVector2f{0, 0}, 1);
                    // Without a locator or a plane the effect stays where it was started and does
                    // not follow the mesh.
                    if (entry.locator[0] != 0 && m_pPlaneMesh)
                        EffectsMan::AttachEffectToMesh(entry.effect, m_pPlaneMesh.Get(), entry.locator, TargetOnLeft(),
                                                       false, false, entry.rotation);
                }
                // Set even when the name is empty, so the entry goes through its window once like
                // the others.
                entry.running = 1;
            }
        }
        else if (time > start + entry.endTime)
        {
            EffectsMan::ReleaseEffect(entry.effect);
            entry.effect = -1;
            entry.running = 0;
        }
    }
}

// Lets go of the effects but keeps the entries valid, so the same list can play again on the next
// flight.
void DelayedBombDropGadget::ReleaseParticles()
{
    for (ParticleEntry& entry : m_block.particles)
    {
        if (entry.effect != -1)
            EffectsMan::ReleaseEffect(entry.effect);
        entry.effect = -1;
        entry.running = 0;
    }
}

// Direction 0 lays the row towards smaller x and 1 towards larger x, as DropBombs and StartBombRun
// use it. Without a helper it is 0.
int32_t DelayedBombDropGadget::Direction() const
{
    const TargetHelper* target = GetTargetHelper();
    return target != nullptr ? target->GetStrikeDirection() : 0;
}

// Compares the target with the middle of the world: with bounds from -1000 to 3000 the middle is
// 1000, so 999 is on the left and 1000 is not. Without a helper x counts as 0. The answer picks
// the plane's side and mirroring, and is passed on when effects are attached.
bool DelayedBombDropGadget::TargetOnLeft() const
{
    TargetHelper* target = GetTargetHelper();
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const float x = target != nullptr ? target->GetTargetPosition().x : 0.0f;
    return x < bounds.left + (bounds.right - bounds.left) / 2.0f;
}

void DelayedBombDropGadget::UpdateReady(ControlState& control, TargetHelper& target)
{
    // Stays in Ready, trying again at each update, until the helper has its definition.
    if (!target.HasDefinition())
        return;
    const int32_t alliance = BombRow::BeginTargeting(*this, target, &m_callback, control);
    // With -1 the fuse helper's filter is left as it was.
    if (alliance != -1)
        if (FuseTimeHelper* fuse = GetFuseHelper())
            fuse->SetAllianceFilter(alliance);
    SetStrikeState(kBombDrop_Targeting);
}

void DelayedBombDropGadget::UpdateTargeting(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    const bool ready = CanDeploy(control);
    if (FuseTimeHelper* fuse = GetFuseHelper())
        fuse->Cycle();
    // A save taken while choosing is loaded into a helper that has never seen this gadget.
    target.SetCallback(&m_callback);
    // The helper is not asked while the gadget cannot deploy, so no target is taken then. A true
    // result covers both an accepted target and a cancelled choice, hence the test that follows.
    if (ready && target.UpdateTargeting())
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
            ReadText("TargetAcceptedSound", &m_settings.targetAcceptedSound);
            if (!m_settings.targetAcceptedSound.IsEmpty())
                SoundMan::PlaySoundAt(m_settings.targetAcceptedSound, target.GetTargetPosition());
            control.SetRequest(23, true);
            control.activityInterest = 2;
        }
        // Must come before BeginRun or the approach: it fixes the drop point from the chosen
        // target and resets the bomb count that the run works with.
        StartBombRun(control.time);
        if (!IsRealWorld())
            BeginRun();
        else
        {
            StartPlaneFlight(control);
            // Weapon changes are blocked from here until UpdateLeaving allows them again.
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetWeaponChangeAllowed(false);
            // Starts the clock that the effects' windows are measured against.
            m_block.flightStartTime = control.time;
            SetStrikeState(kBombDrop_Approach);
        }
    }
    UpdateAimPose();
}

void DelayedBombDropGadget::BeginRun()
{
    BombRow::BeginRun(*this, uint32_t(m_block.bombsPerDrop));
    SetStrikeState(kBombDrop_BombRun);
}

void DelayedBombDropGadget::StartBombRun(float time)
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
        // The distance the plane covers while its "Open" clip plays. With a clip length of 2 and a
        // movement of 5 per step it is 2 * 5 * 60 = 600, so a row starting at 1000 gets a bay
        // point of 400 in direction 1 and 1600 otherwise, ahead of the first bomb on the plane's
        // way.
        const float reach = BombRow::ClipLength(m_pPlaneMesh.Get(), "Open") * m_block.planeXMovement / kLogicStep;
        m_block.bayOpenX = Direction() == 1 ? start.x - reach : start.x + reach;
    }
    m_block.resetTime = time;
    // Recorded once for the run, not once per bomb.
    RecordDeployment();
    RecordWeaponFired();
}

// Finds where the first bomb is released, working back from the target: RowStartX places the row
// for the number of bombs, then DropStart allows for the drop angle and the kind of bomb 0. With a
// world top of 2000 the release height passed in is 12000.
void DelayedBombDropGadget::ComputeDropStart(XVector2f* out, float angleDegrees)
{
    TargetHelper* helper = GetTargetHelper();
    const XVector2f target = helper != nullptr ? helper->GetTargetPosition() : XVector2f{0.0f, 0.0f};
    const float top = LandscapeMan::GetWorldBounds().top;
    const int32_t d = Direction();
    const uint32_t bombs = uint32_t(m_block.bombsPerDrop);
    const float x = BombRow::RowStartX(*this, target.x, bombs, d);
    *out = BombRow::DropStart(*this, BombRow::KindOf(*this, m_block.payloadKinds, kPayloadKinds, 0), x,
                              top + kDropAboveTop, angleDegrees, d, target.y, top);
}

void DelayedBombDropGadget::StartPlaneFlight(ControlState& control)
{
    BaseMesh* plane = m_pPlaneMesh.Get();
    if (plane == nullptr)
        return;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // Taken from the world's width, not from an edge: a width of 4000 gives 3700, or -3700 when
    // the target is on the left.
    float x = (bounds.right - bounds.left) - kPlaneInset;
    const float y = BaseTurnStats::GetWaterLevel(false);
    ReadVector("PlaneMeshScale", &m_settings.planeMeshScale);
    // The mirroring is done on a local copy, so the stored scale keeps its sign for the next
    // flight.
    float sx = m_settings.planeMeshScale.x;
    if (TargetOnLeft())
    {
        x = -x;
        sx = -sx;
    }
    if (m_pFanfareSound)
        m_pFanfareSound->Play(0);
    MeshPlacing::Scale(&m_block.plane, plane, sx, m_settings.planeMeshScale.y, 1.0f);
    MeshPlacing::Place(&m_block.plane, plane, x, y, 0.0f);
    MeshPlacing::Show(&m_block.plane, plane, true);
    if (!IsRealWorld())
        return;
    if (m_pStrikeSound)
        m_pStrikeSound->SetPosition(x, y);
    if (control.teamIndex >= 0 && control.teamIndex < 4)
    {
        const uint32_t colour = MatchSpec::GetTeamColourIndex(uint32_t(control.teamIndex));
        // Colours 0 to 3 choose the clips Team1 to Team4; the longest name needs 6 of the 8 bytes.
        if (colour <= 3)
        {
            char name[8];
            std::snprintf(name, sizeof(name), "Team%u", colour + 1);
            BombRow::PlayClip(plane, name, 0);
        }
    }
    const TrackedVector3 record = {x, y, 0.0f, 1};
    SetTrackedValue(kTrackKey_Pos3, &record);
    // The id is kept in the block because DropBombs needs it to remove the activity once the row
    // is finished.
    m_block.activityId = BombRow::AddBusyActivity(*this, "DelayedBombDropGadget");
}

void DelayedBombDropGadget::UpdateApproach(ControlState& control)
{
    BombRow::SetStrikeModes(control, false);
    if (!IsRealWorld())
    {
        m_block.phaseEndTime = 0.0f;
        BeginRun();
        return;
    }
    if (control.time < m_block.phaseEndTime)
        return;
    BombRow::PlayClip(m_pPlaneMesh.Get(), m_settings.entranceAnim, 1);
    float fly = 0.0f;
    ReadFloat("FlyTime", &fly);
    // From here phaseEndTime holds back the bombs, not the approach: at time 20 with a FlyTime of
    // 3, the first bomb falls at the first update from 23 on.
    m_block.phaseEndTime = control.time + fly;
    BeginRun();
    if (!HasActivity())
        AddActivity();
    SetActivityActive(true);
}

// Drops at most one bomb per call and returns true once the row is over. With 4 bombs, a gap of
// 50, direction 0 and a start of 1000, successive calls drop at 1000, 950, 900 and 850, and the
// fourth returns true.
bool DelayedBombDropGadget::DropBombs(ControlState& control, TargetHelper& target)
{
    const int32_t bombs = m_block.bombsPerDrop;
    bool automatic = false;
    ReadBool("AutoBombDrop", &automatic);
    if (!automatic)
    {
        // Nothing releases the row without it: the run ends here, with no bomb.
        m_block.bombsDropped = bombs;
        BombRow::RemoveActivity(&m_block.activityId);
        return true;
    }
    if (m_block.bombsDropped >= bombs)
        return true;
    float gap = 0.0f;
    ReadFloat("BombGapX", &gap);
    // Uses the count before DropBomb raises it, so the first bomb falls exactly at the drop start.
    const float step = gap * float(m_block.bombsDropped);
    const float x = Direction() == 0 ? m_block.dropStart[0] - step : m_block.dropStart[0] + step;
    DropBomb({x, m_block.dropStart[1]}, control);
    if (IsRealWorld())
        target.HideCursor();
    // DropBomb has raised the count by now, so the call that drops the last bomb also ends the
    // run.
    if (m_block.bombsDropped < bombs)
        return false;
    BombRow::RemoveActivity(&m_block.activityId);
    return true;
}

void DelayedBombDropGadget::DropBomb(const XVector2f& at, ControlState& control)
{
    float angle = 0.0f;
    float speed = 0.0f;
    ReadFloat("BombDropAngleDegs", &angle);
    ReadFloat("InitialSpeed", &speed);
    const XVector2f velocity = BombRow::LaunchVelocity(angle, speed, Direction());
    const uint32_t kind =
        BombRow::KindOf(*this, m_block.payloadKinds, kPayloadKinds, uint32_t(m_block.bombsDropped));
    if (kind < kPayload_Max)
    {
        PayloadSpawnDesc spawn = BombRow::BombSpawn(*this, kind, at, velocity, control, true);
        const FuseTimeHelper* fuse = GetFuseHelper();
        // The player's fuse choice replaces the spawn's own time only when there is a fuse helper.
        spawn.FuseTime = fuse != nullptr ? fuse->GetValue() : spawn.FuseTime;
        // Comes after the fuse time is set, so it works on the otherwise finished description and
        // can still change it.
        PrepareBombSpawn(&spawn, control);
        if (PayloadMan* payloads = PayloadMan::Get())
            payloads->CreatePayload(spawn);
    }
    // Counts the bomb even when its kind was out of range or no payload was made; otherwise
    // DropBombs would try the same place forever and the run would not end.
    ++m_block.bombsDropped;
}

void DelayedBombDropGadget::UpdateBombRun(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    if (IsRealWorld() && control.time < m_block.phaseEndTime)
        return;
    // While bombs remain the state is kept, so the next update drops the next one; the watcher
    // hears of the deployment only after the whole row.
    if (!DropBombs(control, target))
        return;
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    if (IsRealWorld())
    {
        float exit = 0.0f;
        ReadFloat("ExitTime", &exit);
        // The plane stays visible for ExitTime after the last bomb, as UpdateLeaving waits on
        // this.
        m_block.phaseEndTime = control.time + exit;
        if (m_pFanfareSound)
            m_pFanfareSound->Stop(1);
    }
    SetStrikeState(kBombDrop_Leaving);
}

void DelayedBombDropGadget::UpdateLeaving(ControlState& control, TargetHelper& target)
{
    BombRow::SetStrikeModes(control, false);
    if (control.time < m_block.phaseEndTime)
        return;
    if (IsRealWorld())
    {
        MeshPlacing::Show(&m_block.plane, m_pPlaneMesh.Get(), false);
        m_block.resetTime = control.time;
        ReleaseParticles();
        m_block.flightStartTime = -1.0f;
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetWeaponChangeAllowed(true);
        SetActivityActive(false);
    }
    target.EndTargeting();
    // The stored reset time is passed in and replaced by the result, which UpdateResetDelay then
    // waits for.
    m_block.resetTime = BombRow::ResetTimeAfterRun(*this, control.time, m_block.resetTime);
    SetStrikeState(kBombDrop_ResetDelay);
}

void DelayedBombDropGadget::UpdateResetDelay(ControlState& control)
{
    BombRow::SetStrikeModes(control, false);
    if (control.time < m_block.resetTime)
        return;
    // True means the gadget can be used again, so it returns to Ready and targeting starts afresh.
    if (BombRow::EndResetDelay(*this, control))
    {
        SetStrikeState(kBombDrop_Ready);
        return;
    }
    // Done is set before the completion call, so a Cancel arriving from within it would find the
    // strike finished and not send it back to Leaving.
    SetStrikeState(kBombDrop_Done);
    OnCompletion();
}
