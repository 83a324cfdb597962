/*
 * Runs the life of a fired payload: it reads its values from a script definition, takes a spawn
 * description when deployed, steps physics and mesh frame by frame, then explodes, spawns chained
 * payloads or is killed. Initialise loads the definition values; Deploy afterwards resets the
 * state of one shot in m_block, the block that snapshots carry. Play calls, deployment and
 * explosions mostly leave flags in that block, which Update and UpdateMesh consume on a later
 * frame. Copies for which IsSimulated() is non-zero follow the same game logic but have no mesh,
 * sound, trail or replay work.
 */
#include "Skurls/Payload/BasePayload.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Render/GibletMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XApp/GeneralRandom.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_BasePayload = {0x9B3C51E4, 0x0F62, 0x47AD, {0x8C, 0x75, 0x1E, 0x4A, 0xB9, 0x06, 0xF3, 0x2D}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"BasePayload", 0, sizeof(BasePayload), &CLSID_BasePayload,
                                            &g_GameModule, 0, 0, 0, nullptr};
// Registers the class during static initialisation. GetStaticClass builds its record on the first
// call, so the record exists here whatever order the source files initialise in.
HuxClassRegistrar s_registrar(BasePayload::GetStaticClass());

constexpr uint32_t kEquip_Nothing = 50;
constexpr float kPi = 3.1415927f;
// About 0.033 in the units of GetVelocity. UpdatePayload compares squares, so no square root is
// needed.
constexpr float kRestSpeed = 2.0f / 60.0f;
// In this mode the animation is started at speed 0, and both the mesh and its trail ignore
// meshSpin.
constexpr int32_t kPlayMode_Held = 5;

// trunc(value x n), as a sample answers it; a held value outside [0, 1), which only a hostile
// snapshot block carries, answers the first index rather than one past the table.
uint32_t TakeIndex(RandomSample& sample, uint32_t n)
{
    // A sample of 0.7 with n = 4 scales to 2.8 and gives index 2. A NaN fails both comparisons and
    // n = 0 fails the second, so either gives index 0; the caller must therefore have at least one
    // entry.
    const float scaled = sample.TakeFloat() * float(n);
    return scaled >= 0.0f && scaled < float(n) ? uint32_t(scaled) : 0u;
}
} // namespace

HUX_SNAPSHOT_BLOCK_DEFINE(BasePayload, PhysicsEntity, &m_block)

HuxClass* BasePayload::GetStaticClass()
{
    // No factory: only the payloads themselves are made.
    static XEntityClass record(&kDescriptor, PhysicsEntity::GetStaticClass(), nullptr);
    return &record;
}

// Update stores the time with SetTime and calls this directly, so the physics step has finished
// before Update goes on to the timers and samples.
int PayloadEntityJob::Run()
{
    m_pPayload->UpdatePayload(m_time);
    return 0;
}

// Only the fields the table gives a value; the rest keep the allocation fill until the pool or a
// deployment sets them.
BasePayload::BasePayload(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    // kPayload_Max is no valid kind. Initialise copies this field into m_explosion, so the real
    // kind has to be in place by then or the explosion carries this value.
    m_block.kind = kPayload_Max;
    m_block.ownerCreature = 16;
    m_block.ownerTeam = 4;
    m_block.ownerVehicle = -1;
    m_block.handle = 0;
    m_block.launchTime = 0.0f;
    // Negative until Deploy sets it to 0; from then on Update advances it.
    m_block.flightTime = -1.0f;
    m_block.launchPosition[0] = m_block.launchPosition[1] = 0.0f;
    m_block.untracked = 0;
    m_block.secondaryGadget = 0;
    m_block.meshSpin = 0.0f;
    m_block.meshFacing = 1;
    // For both animation indices and the trail handle, -1 means none. The code that starts or
    // stops them tests for it, so 0 would be taken for a real index or handle.
    m_block.primaryAnimation = -1;
    m_block.detonateNow = 0;
    m_block.stopPrimaryAnimation = 0;
    m_block.restingSpeechSaid = 0;
    m_block.startPrimaryAnimation = 0;
    m_block.primaryPlayMode = 0;
    m_block.randomStart = 0;
    m_block.dropSoundPending = 0;
    m_block.secondaryAnimation = -1;
    m_block.startSecondaryAnimation = 0;
    m_block.stopSecondaryAnimation = 0;
    m_block.trailEffect = -1;
    // Built in place: assigned from a temporary, a sample's gaps would take the temporary's stack
    // bytes, which differ from run to run and reach every snapshot's checksum.
    for (RandomSample& sample : m_block.samples)
        new (&sample) RandomSample;
    m_block.lastLandContact[0] = m_block.lastLandContact[1] = 0.0f;
    m_block.replayRecordPending = 0;
    m_block.replaySeconds = 0;
    m_block.launcherPhysicsIndex = 0;
}

BasePayload::~BasePayload() = default;

// ---- set-up ----

void BasePayload::Initialise()
{
    PhysicsEntity::Initialise();
    for (int32_t& kind : m_block.chainedKinds)
        kind = 0;
    m_block.chainedKindCount = 0;
    GetDefinitionSection("?PostProcess", &m_pPostProcess);
    // Read before the mesh is made and the other values are loaded, since a bad kind ends the
    // set-up just below. m_pMesh is then never attached, as on a simulated copy, so the methods
    // that draw have to test it for null.
    ReadChainedKinds();
    // A chained name that is no payload kind leaves the payload plain: no mesh, no values.
    for (uint32_t i = 0; i < m_block.chainedKindCount; ++i)
        if (uint32_t(m_block.chainedKinds[i]) >= kPayload_Max)
            return;
    GetDefinitionUint("?ChainedPayloads", &m_chainedPayloads);
    // The count indexes fragmentOrder and the samples in Deploy and SpawnChainedPayloads, so a
    // larger number in the script would run past those arrays.
    if (m_chainedPayloads > kMaxChainedPayloads)
        m_chainedPayloads = kMaxChainedPayloads;
    GetDefinitionFloat("?MagnetEffectedLifespan", &m_magnetLifespan);
    GetDefinitionFloat("?MagnetEffectedStrength", &m_magnetStrength);
    SetMagnetDecayTime(m_magnetLifespan);
    SetMagnetStrength(m_magnetStrength);
    bool magnetic = false;
    GetDefinitionBool("?Magnetic", &magnetic);
    // The script's switch is not enough alone: a lifespan or strength of zero leaves the payload
    // non-magnetic.
    SetMagnetic(magnetic && m_magnetLifespan != 0.0f && m_magnetStrength != 0.0f);
    LoadGibletName();
    if (IsSimulated() == 0)
    {
        TaskObject* made = AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BasePayload", "mesh");
        m_pMesh = static_cast<BaseMesh*>(made);
        // Hidden until Deploy has given it a position and knows that it has a mesh name.
        if (m_pMesh != nullptr)
            m_pMesh->SetVisible(false);
    }
    ReadDefinitionValues();
    m_explosion.Load(GetDefinitionDatum(), {0.0f, 0.0f});
    m_explosion.payloadKind = m_block.kind;
    // Comes after ReadDefinitionValues because it needs the mesh name and render layer loaded
    // there.
    RestartEffects();
}

void BasePayload::ReadChainedKinds()
{
    XString one;
    // A single name takes precedence: when it is present the ?PayloadIDs section is not looked at.
    // The resulting count matters later, as one kind is fixed in Deploy while two or more make
    // Update pick among them.
    GetDefinitionText("?ChainedPayloadID", &one);
    if (!one.IsEmpty())
    {
        m_block.chainedKinds[0] = int32_t(FindPayloadKind(one));
        m_block.chainedKindCount = 1;
        return;
    }
    const HuxScript::Datum* section = nullptr;
    if (FAILED(GetDefinitionSection("?PayloadIDs", &section)) || section == nullptr)
        return;
    // The list stops at the first missing key.
    for (uint32_t i = 0; i < kMaxChainedKinds; ++i)
    {
        char key[32];
        // Script keys count from 1 and slots from 0, so ?ChainedPayloadID1 fills slot 0. Keys 1, 2
        // and 4 without a 3 give two kinds.
        snprintf(key, sizeof(key), "?ChainedPayloadID%u", i + 1);
        XString name;
        if (FAILED(HuxScript::ToString(section, key, &name)))
            break;
        m_block.chainedKinds[i] = int32_t(FindPayloadKind(name));
        m_block.chainedKindCount = i + 1;
    }
}

void BasePayload::ReadDefinitionValues()
{
    GetDefinitionVector("?TrailOffset", &m_trailOffset);
    GetDefinitionBool("?HasVision", &m_hasVision);
    GetDefinitionFloat("?PayloadZ", &m_payloadZ);
    // The script gives hundredths: 50 becomes a depth of 0.5 for the mesh.
    m_payloadZ *= 0.01f;
    GetDefinitionFloat("?ChainedPower", &m_chainedPower);
    GetDefinitionFloat("?ChainedPowerVariance", &m_chainedPowerVariance);
    GetDefinitionFloat("?ChainedSprayAngle", &m_chainedSprayAngle);
    GetDefinitionFloat("?ChainedDirection", &m_chainedDirection);
    GetDefinitionBool("?FixedSpread", &m_fixedSpread);
    GetDefinitionText("?PreEmptSpeech", &m_preEmptSpeech);
    GetDefinitionFloat("?LandGougeRadius", &m_landGougeRadius);
    GetDefinitionText("?DropSound", &m_dropSound);
    // The plain ?TrailEffect key is read only when the first one cannot be.
    if (FAILED(GetDefinitionText("?TrailEffect_NX", &m_trailEffect)))
        GetDefinitionText("?TrailEffect", &m_trailEffect);
    GetDefinitionBool("?DestroyTrailOnRemove", &m_destroyTrailOnRemove);
    GetDefinitionText("?PayloadMeshName", &m_meshName);
    GetDefinitionText("?PayloadMeshLayer", &m_meshLayer);
    GetDefinitionText("?PayloadBasicAnim", &m_basicAnim);
    GetDefinitionText("?PayloadInterest", &m_interest);
    GetDefinitionText("?PayloadDeploymentSkurlSays", &m_deploymentSpeech);
    GetDefinitionFloat("?PayloadXScale", &m_xScale);
    GetDefinitionBool("?OrientTrailWithObject", &m_orientTrail);
    GetDefinitionFloat("?TrailRotationOffset", &m_trailRotationOffset);
    // Degrees to radians, as GetTrailEffectOrientation adds it to an angle in radians: 90 becomes
    // about 1.571.
    m_trailRotationOffset *= kPi / 180.0f;
    GetDefinitionBool("?TravelTimeReplay", &m_travelTimeReplay);
}

// ---- deployment ----

void BasePayload::Deploy(const PayloadSpawnDesc& description)
{
    XVector2f landscape = description.Position;
    // The description's position is in landscape coordinates, while the launch position and the
    // mesh use world coordinates.
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    m_meshLaunchPosition = world;
    // Clears the contact of an earlier deployment, which Explode would otherwise measure its
    // distance from when deciding on a landscape mark.
    m_block.lastLandContact[0] = m_block.lastLandContact[1] = kNoContact;
    ResetDamageState();
    m_block.launchTime = description.LaunchTime;
    m_block.currentTime = description.LaunchTime;
    m_block.flightTime = 0.0f;
    m_block.launchPosition[0] = world.x;
    m_block.launchPosition[1] = world.y;
    m_block.launchFacing = description.Facing;
    m_block.shotIndex = description.ShotIndex;
    m_block.deploymentId = description.DeploymentId;
    m_block.untracked = description.Untracked;
    m_block.secondaryGadget = description.SecondaryGadget;
    m_block.ownerCreature = description.OwnerSkurlId;
    m_block.ownerTeam = description.OwnerTeam;
    m_block.ownerVehicle = description.OwnerVehicle;
    m_block.launcherPhysicsIndex = description.LauncherPhysicsIndex;
    m_block.randomStart = 0;
    m_block.startSecondaryAnimation = m_block.stopSecondaryAnimation = 0;
    m_block.detonateNow = m_block.stopPrimaryAnimation = 0;
    m_block.restingSpeechSaid = m_block.startPrimaryAnimation = 0;
    ResetPhysicsState();
    StopSinkEffect();
    // Mixing in the handle gives payloads with different handles different starting points under
    // one seed. With handle 5 and seed word 12 the cursor starts at 9, and the first NextRandom
    // asks for entry 10. The handle must be set before this line.
    m_block.randomCursor = m_block.handle ^ PayloadMan::GetRandomSeedWord();
    // Has to come before the shuffle below, which takes its numbers from these samples.
    RefillSamples();
    // With two or more kinds the choice is left to Update, which renews it every frame.
    if (m_block.chainedKindCount == 1)
        m_block.chosenChainedKind = uint32_t(m_block.chainedKinds[0]);
    // Starts as 0, 1, 2 and so on. SpawnChainedPayloads hands each entry on as k, which picks the
    // child's place in a fixed spread.
    for (uint32_t i = 0; i < m_chainedPayloads; ++i)
        m_block.fragmentOrder[i] = int32_t(i);
    const bool simulated = IsSimulated() != 0;
    if (simulated)
    {
        // The computer player's copy shuffles with the samples it holds.
        for (uint32_t n = m_chainedPayloads; n >= 2; --n)
        {
            // A shuffle from the end with one sample for each swap: four payloads use samples 0, 1
            // and 2 for n = 4, 3 and 2. If the first index j is 1, the order 0 1 2 3 becomes 0 3 2
            // 1. A sample that is not held ends the shuffle and leaves the remaining entries where
            // they are.
            RandomSample& sample = m_block.samples[m_chainedPayloads - n];
            if (!sample.IsHeld())
                break;
            const uint32_t j = TakeIndex(sample, n);
            const int32_t kept = m_block.fragmentOrder[n - 1];
            m_block.fragmentOrder[n - 1] = m_block.fragmentOrder[j];
            m_block.fragmentOrder[j] = kept;
        }
        return;
    }
    // Only a request: the first Update plays the sound, at the position the payload has after its
    // first physics step.
    m_block.dropSoundPending = 1;
    if (m_pMesh != nullptr)
    {
        // The name is set only while the mesh has no instance, so a payload deployed again keeps
        // the mesh it has.
        if (m_pMesh->GetMeshInstance() == nullptr)
        {
            const XString name = GetMeshName();
            if (!name.IsEmpty())
            {
                m_pMesh->SetMeshName(name);
                m_pMesh->SetRenderPass(m_meshLayer);
            }
        }
        if (m_pMesh->GetMeshName()[0] != 0)
        {
            m_pMesh->SetVisible(true);
            m_pMesh->SetPosition(world.x, world.y, m_payloadZ);
            m_pMesh->Resume();
        }
        // An animation left from an earlier deployment would keep the slot busy, and
        // PlayMeshAnimation refuses a busy slot unless told to replace.
        if (m_block.primaryAnimation != -1)
        {
            m_pMesh->ClearAnimationChannels();
            m_block.primaryAnimation = -1;
        }
        const int32_t index = m_basicAnim.IsEmpty() ? -1 : m_pMesh->GetAnimationIndex(m_basicAnim);
        if (index != -1)
        {
            m_block.primaryAnimation = index;
            m_block.primaryPlayMode = 0;
            m_block.randomStart = 0;
            // UpdateMesh starts the animation on a later frame; nothing plays yet.
            m_block.startPrimaryAnimation = 1;
        }
    }
    const int32_t interest = GetPayloadInterest();
    if (interest != kInterest_None)
    {
        RegisterActivity();
        SetActivityInterest(interest);
        // An off-screen interest is registered and set, but its activity is not switched on here.
        if (interest != kInterest_Offscreen)
            SetActivityState(true);
    }
}

void BasePayload::RefillSamples()
{
    // Ends at the first sample whose Draw fails. Later ones keep the state they had, so Deploy's
    // shuffle tests IsHeld before it takes one.
    for (RandomSample& sample : m_block.samples)
        if (!sample.Draw())
            break;
}

// ---- the frame ----

float BasePayload::Update(float gameTime)
{
    // The physics step runs first, so code called from it, such as an explosion, still sees the
    // currentTime and flightTime of the previous frame.
    m_job.SetTime(gameTime);
    m_job.Run();
    m_block.currentTime = gameTime;
    AdvanceTimer(m_block.flightTime);
    RefillSamples();
    // The count comes back from snapshots as saved: never past the kinds the block holds.
    const uint32_t chained = m_block.chainedKindCount < kMaxChainedKinds ? m_block.chainedKindCount : kMaxChainedKinds;
    if (chained >= 2)
    {
        // With three kinds, a sample of 0.5 scales to 1.5 and picks slot 1. The sample is drawn
        // again at once, so the choice changes from frame to frame, and a spawn uses the one made
        // last.
        m_block.chosenChainedKind = uint32_t(m_block.chainedKinds[TakeIndex(m_block.samples[0], chained)]);
        m_block.samples[0].Draw();
    }
    if (m_block.dropSoundPending != 0)
    {
        m_block.dropSoundPending = 0;
        if (!m_dropSound.IsEmpty())
            SoundMan::PlaySoundAt(m_dropSound, GetWorldPosition());
    }
    // The flight's whole seconds, for the turn's replay decision.
    if (m_block.replayRecordPending != 0)
    {
        // Cleared before the manager is looked up, so without a ReplayMan the request is dropped
        // rather than kept for a later frame.
        m_block.replayRecordPending = 0;
        ReplayMan* replays = IsSimulated() == 0 ? ReplayMan::GetInstance() : nullptr;
        if (replays != nullptr)
        {
            // Negative seconds become 0 before the cast to unsigned, where -1 would turn into
            // 4294967295.
            const int32_t seconds = m_block.replaySeconds > 0 ? m_block.replaySeconds : 0;
            replays->RecordEvent(kReplayEvent_Travel, ReplayMan::PackPosition(GetWorldPosition()), 0, uint32_t(seconds));
        }
    }
    return kLogicStep;
}

void BasePayload::UpdatePayload(float gameTime)
{
    PhysicsEntity::Update(gameTime);
    // The physics step can end the payload's life; a dead one must not have its mesh updated again
    // after Kill has hidden it.
    if (GetLifeState() != kLife_Alive)
        return;
    const XVector2f v = GetVelocity();
    // The flag makes this happen once for each deployment, since Deploy clears it.
    if (v.x * v.x + v.y * v.y <= kRestSpeed * kRestSpeed && m_block.restingSpeechSaid == 0)
        SayRestingSpeech();
    XVector2f landscape = GetPosition();
    // Physics moves the landscape position, so the world position is refreshed from it before
    // UpdateMesh reads it; in the other order the mesh would trail by a frame.
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    if (IsSimulated() == 0)
        UpdateMesh();
}

void BasePayload::SayRestingSpeech()
{
    // The creatures' nearby speech is not built yet; the request is remembered once.
    m_block.restingSpeechSaid = 1;
}

bool BasePayload::ShowsFuseTimer()
{
    bool shows = false;
    GetDefinitionBool("?ShowFuseTimer", &shows);
    return shows;
}

// ---- the mesh ----

void BasePayload::UpdateMesh()
{
    if (m_pMesh == nullptr)
        return;
    const XVector2f world = GetWorldPosition();
    m_pMesh->SetPosition(world.x, world.y, m_payloadZ);
    const float facing = GetFacingSign();
    // meshSpin counts whole turns, so 0.25 is a quarter turn, about 1.571 radians. A held pose is
    // drawn unrotated.
    m_pMesh->SetRotation(0.0f, 0.0f, m_block.primaryPlayMode == kPlayMode_Held ? 0.0f : 2.0f * kPi * m_block.meshSpin);
    const float s = GetMeshScale();
    // The facing sign mirrors the mesh through a negative x scale. A mesh scale of 2 with m_xScale
    // 0.5 and meshFacing 0 gives x = -1 and y = 2.
    m_pMesh->SetScale(s * m_xScale * facing, s, 0.01f);
    UpdateAnimation(m_block.primaryAnimation, m_block.startPrimaryAnimation, m_block.stopPrimaryAnimation,
                    m_block.primaryPlayMode, m_block.randomStart != 0);
    UpdateAnimation(m_block.secondaryAnimation, m_block.startSecondaryAnimation, m_block.stopSecondaryAnimation,
                    m_block.secondaryPlayMode, false);
}

// Carries out the requests left in the block; index, start and stop are references so that it can
// clear them there. Start goes before stop: with both set, the animation starts in this frame and
// is stopped in the next.
void BasePayload::UpdateAnimation(int32_t& index, uint8_t& start, uint8_t& stop, int32_t playMode, bool randomStart)
{
    // Without an animation set the requests stay pending until the mesh has one.
    if (index == -1 || !m_pMesh->HasAnimationSet())
        return;
    if (start != 0)
    {
        const bool held = playMode == kPlayMode_Held;
        // Only the look: the start time comes from the generator that no simulation reads.
        const float at = randomStart ? GeneralRandom::GetFloat() : 0.0f;
        // The channel's two arguments are its play mode and speed: a held pose does not advance.
        m_pMesh->SetAnimationByIndex(index, playMode == 0, false, held ? 5 : 2, 0, held ? 0.0f : 1.0f, at);
        m_pMesh->StartAnimation(index);
        m_pMesh->SetAnimationTime(false, index, at);
        start = 0;
    }
    else if (stop != 0)
    {
        m_pMesh->StopAnimation(index);
        // Frees the slot, so that another animation can be asked for.
        index = -1;
        stop = 0;
    }
    else if (!m_pMesh->IsAnimationPlaying(index))
    {
        // An animation that has run out is started again with the arguments of play mode 0,
        // whatever mode was asked for. The slot thus stays busy until the animation is stopped.
        m_pMesh->SetAnimationByIndex(index, true, false, 2, 0, 1.0f, 0.0f);
        m_pMesh->StartAnimation(index);
    }
}

bool BasePayload::PlayMeshAnimation(const char* name, int32_t playMode, bool randomStart, bool replace)
{
    // A simulated copy has no mesh to look the name up in, so it reports success and changes
    // nothing.
    if (IsSimulated() != 0)
        return true;
    if (m_pMesh == nullptr)
        return false;
    const int32_t index = m_pMesh->GetAnimationIndex(name);
    // The slot must be -1 to take a new animation, so the old one is cleared at once instead of
    // through the stop flag, which would wait a frame. Asking for the animation already in the
    // slot returns false and lets it run on.
    if (replace && m_block.primaryAnimation != -1 && m_block.primaryAnimation != index)
        StopMeshAnimation();
    if (index == -1 || m_block.primaryAnimation != -1)
        return false;
    m_block.primaryAnimation = index;
    m_block.primaryPlayMode = playMode;
    m_block.randomStart = randomStart ? 1 : 0;
    m_block.startPrimaryAnimation = 1;
    return true;
}

void BasePayload::PlayMeshAnimationHold(const char* name)
{
    // A simulated copy has no mesh, so it gets -1 here and leaves the block unchanged.
    const int32_t index = m_pMesh != nullptr ? m_pMesh->GetAnimationIndex(name) : -1;
    if (m_block.primaryAnimation != -1 || index == -1)
        return;
    m_block.primaryAnimation = index;
    m_block.primaryPlayMode = kPlayMode_Held;
    m_block.startPrimaryAnimation = 1;
}

bool BasePayload::PlaySecondaryAnimation(const char* name, bool loop)
{
    if (IsSimulated() != 0)
        return true;
    const int32_t index = m_pMesh != nullptr ? m_pMesh->GetAnimationIndex(name) : -1;
    if (m_block.secondaryAnimation != -1 || index == -1)
        return false;
    m_block.secondaryAnimation = index;
    // Play mode 0 is the looping one: UpdateAnimation passes on whether the mode is 0 when it
    // starts an animation.
    m_block.secondaryPlayMode = loop ? 0 : 2;
    m_block.startSecondaryAnimation = 1;
    return true;
}

void BasePayload::StopMeshAnimation()
{
    // Takes effect immediately, unlike stopPrimaryAnimation, which waits for the next UpdateMesh.
    if (m_pMesh != nullptr)
        m_pMesh->ClearAnimationChannels();
    m_block.primaryAnimation = -1;
}

XString BasePayload::GetMeshName()
{
    return m_meshName;
}

// ---- the trail ----

int32_t BasePayload::EnsureTrailEffect()
{
    if (IsSimulated() == 0)
        StartTrailEffect(m_trailEffect);
    return m_block.trailEffect;
}

int32_t BasePayload::StartTrailEffect(const char* name)
{
    if (IsSimulated() != 0 || GetLifeState() != kLife_Alive)
        return m_block.trailEffect;
    // An effect is created only when there is none. A further call starts the existing one again
    // at the present position, and its name is then ignored.
    if (m_block.trailEffect == -1)
    {
        if (name == nullptr || name[0] == '\0')
            return -1;
        const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const int32_t handle = EffectsMan::CreateEffect(name, 3, colour);
        if (handle == -1)
            return -1;
        m_block.trailEffect = handle;
    }
    // The position stays at the origin if no class answers the key.
    TrackedVector2 at = {0.0f, 0.0f, 0};
    GetTrackedValue(kTrackKey_Pos2, &at);
    // Mode 1 emits; the trail turns with the payload's "Rot3".
    EffectsMan::StartEffectAt(m_block.trailEffect, {at.x, at.y}, 1);
    EffectsMan::AttachEffect(m_block.trailEffect, {GetHandle(), 0}, true);
    return m_block.trailEffect;
}

void BasePayload::StopTrailEffect()
{
    if (IsSimulated() != 0 || m_block.trailEffect == -1)
        return;
    EffectsMan::StopEffect(m_block.trailEffect, 1);
    if (m_destroyTrailOnRemove)
        EffectsMan::ReleaseEffect(m_block.trailEffect);
    else
        EffectsMan::ReleaseEffectDelayed(m_block.trailEffect);
    // Forgotten after either kind of release, so the next StartTrailEffect makes a new effect and
    // does not touch the released one.
    m_block.trailEffect = -1;
}

XVector3f BasePayload::GetTrailEffectOrientation()
{
    if (!m_orientTrail || m_block.trailEffect == -1)
        return {0.0f, 0.0f, 0.0f};
    // The same angle that UpdateMesh gives the mesh, so that the two turn together. A spin of 0.25
    // with an offset of 90 degrees gives pi.
    const float z = m_block.primaryPlayMode == kPlayMode_Held ? 0.0f : 2.0f * kPi * m_block.meshSpin;
    return {0.0f, 0.0f, z + m_trailRotationOffset};
}

void BasePayload::GetTrackedValue(uint32_t key, void* out)
{
    // The caller must pass the record that fits the key: TrackedVector2 for Off2, TrackedVector3
    // for Rot3 and Pos3. The answered field receives the number of components written.
    if (out != nullptr && key == kTrackKey_Off2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        record->x = m_trailOffset.x;
        record->y = m_trailOffset.y;
        record->answered = 2;
        return;
    }
    if (out != nullptr && key == kTrackKey_Rot3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        const XVector3f value = GetTrailEffectOrientation();
        record->x = value.x;
        record->y = value.y;
        record->z = value.z;
        record->answered = 3;
        return;
    }
    PhysicsEntity::GetTrackedValue(key, out);
    if (out != nullptr && key == kTrackKey_Pos3)
    {
        auto* record = static_cast<TrackedVector3*>(out);
        // The base class's answer has priority; this position only fills a gap. The caller has to
        // set answered to 0 beforehand, or a leftover value would pass for an answer.
        if (record->answered != 0)
            return;
        const XVector3f value = GetWorldPosition3();
        record->x = value.x;
        record->y = value.y;
        record->z = value.z;
        record->answered = 3;
    }
}

XVector3f BasePayload::GetWorldPosition3()
{
    XVector2f landscape = GetPosition();
    const XVector2f world = LegacyLandscape::LandscapeToWorld(landscape);
    return {world.x, world.y, 0.0f};
}

int32_t BasePayload::GetPayloadInterest()
{
    return CameraInterestFromName(m_interest.IsEmpty() ? "None" : static_cast<const char*>(m_interest));
}

// ---- chained payloads ----

void BasePayload::GetFragmentBaseDirection(float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
}

void BasePayload::GetClusterFragmentVelocity(float (&block)[4], const XVector2f& base, uint32_t k)
{
    // Writes a child's start position to block[0] and block[1] and its velocity to block[2] and
    // block[3]. Angle 0 points towards negative y and 90 degrees towards positive x.
    float dx = 0.0f;
    float dy = 0.0f;
    GetFragmentBaseDirection(&dx, &dy);
    float b = m_chainedDirection;
    // A negative direction in the script means that the angle comes from the base direction,
    // snapped to the axis opposite to it: a base pointing to positive y gives 0, which sends the
    // children to negative y. The zero direction this class supplies ends at 270, towards negative
    // x.
    if (b < 0.0f)
    {
        const float ax = dx < 0.0f ? -dx : dx;
        const float ay = dy < 0.0f ? -dy : dy;
        if (ay > ax)
            b = dy < 0.0f ? 180.0f : 0.0f;
        else
            b = dx < 0.0f ? 90.0f : 270.0f;
    }
    float power = m_chainedPower * 0.01f;
    float s = 0.0f;
    // A fixed spread places the children evenly from -1 to 1: five of them get -1, -0.5, 0, 0.5
    // and 1. The random branch takes s around 0 from -0.5 to 0.5, so for the same spray angle it
    // covers half the width.
    if (m_fixedSpread)
    {
        // One payload sits in the middle of the spread: nothing to divide it over.
        if (m_chainedPayloads > 1)
            s = (float(k) / float(m_chainedPayloads - 1) - 0.5f) * 2.0f;
    }
    else
    {
        // The variance is a percentage that only lowers the power. Power 100 and variance 20 give
        // 1.0 and e = 0.2, so r1 from 0 to 1 yields a speed from 0.8 to 1.0.
        const float e = power * m_chainedPowerVariance * 0.01f;
        // Two separate statements fix the order of the draws: the first number goes to the power,
        // the second to the angle. Another draw added here would shift the numbers that later
        // users of this generator get.
        const float r1 = LogicalRandom::GetFloat();
        const float r2 = LogicalRandom::GetFloat();
        power = power - e + r1 * e;
        s = r2 - 0.5f;
    }
    // Both parts are in degrees: a direction of 90 with s = 0.5 and a spray angle of 60 gives 120
    // degrees, about 2.094 radians.
    const float a = 2.0f * kPi * (b / 360.0f + s * m_chainedSprayAngle / 360.0f);
    const float sine = XMath::Sin(a);
    const float cosine = XMath::Cos(a);
    // Children start on an ellipse around the base, 8 units out along x and 20 along y, each on
    // the side it flies towards.
    block[0] = base.x + 8.0f * sine;
    block[1] = base.y - 20.0f * cosine;
    block[2] = power * sine;
    block[3] = -power * cosine;
}

bool BasePayload::HasChainedPayloads() const
{
    // An entry of kPayload_None does not count, so a payload whose list holds nothing else has no
    // chained payloads.
    for (uint32_t i = 0; i < m_block.chainedKindCount && i < kMaxChainedKinds; ++i)
        if (m_block.chainedKinds[i] != int32_t(kPayload_None))
            return true;
    return false;
}

void BasePayload::SpawnChainedPayloads(const XVector2f& at, int32_t simulationIndex, float time)
{
    // One invalid kind stops the whole spawn before a child is made, even when the chosen kind is
    // valid.
    for (uint32_t i = 0; i < m_block.chainedKindCount && i < kMaxChainedKinds; ++i)
        if (uint32_t(m_block.chainedKinds[i]) >= kPayload_Max)
            return;
    PayloadMan* payloads = PayloadMan::Get();
    if (payloads == nullptr)
        return;
    // An index of -1 stands for the simulation this payload belongs to.
    if (simulationIndex == -1)
        simulationIndex = GetSimulationIndex();
    for (uint32_t i = 0; i < m_chainedPayloads; ++i)
    {
        float block[4];
        GetClusterFragmentVelocity(block, at, uint32_t(m_block.fragmentOrder[i]));
        if (m_block.chosenChainedKind == kPayload_Poison)
        {
            // Moves the start further along the flight direction, by an amount that grows with the
            // speed: a velocity of (0.5, 0) and a gouge radius of 30 add 30 to x.
            block[0] += 2.0f * block[2] * m_explosion.landGougeRadius;
            block[1] += 2.0f * block[3] * m_explosion.landGougeRadius;
        }
        PayloadSpawnDesc description(m_block.chosenChainedKind, block, simulationIndex);
        description.Untracked = 1;
        description.OwnerSkurlId = m_block.ownerCreature;
        description.OwnerTeam = m_block.ownerTeam;
        description.OwnerVehicle = m_block.ownerVehicle;
        description.LaunchTime = time;
        // The children name this payload as their launcher, while the owner fields set above pass
        // on the creature, team and vehicle that own this one.
        description.LauncherPhysicsIndex = GetPhysicsBlock().physicsIndex;
        description.SecondaryGadget = m_block.secondaryGadget;
        // A child that cannot be made is skipped; the others still come.
        if (BasePayload* child = payloads->CreatePayload(description))
            child->m_explosion.pushSpeedLimit = m_explosion.pushSpeedLimit;
    }
}

float BasePayload::NextRandom()
{
    // The cursor advances even when there is no PayloadMan to ask. It lives in the block, so a
    // restored snapshot carries on from the same place in the sequence.
    m_block.randomCursor += 1;
    PayloadMan* payloads = PayloadMan::Get();
    return payloads != nullptr ? payloads->GetRandom(m_block.randomCursor) : 0.0f;
}

// ---- explosion, contact and death ----

bool BasePayload::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    // Works on a copy. m_explosion keeps its epicentre as an offset, so repeated calls do not add
    // up their positions.
    description = m_explosion;
    description.sourceValue = m_block.launcherPhysicsIndex;
    description.attackerTeam = m_block.ownerTeam;
    description.attackerCreature = m_block.ownerCreature;
    description.attackerExtra = m_block.ownerVehicle;
    description.epicentre[0] = at.x + m_explosion.epicentre[0];
    description.epicentre[1] = at.y + m_explosion.epicentre[1];
    description.ComputeRadius();
    return true;
}

void BasePayload::Explode(const XVector2f& at)
{
    PhysicsEntity::Explode(at);
    if (IsSimulated() != 0)
        return;
    const float dx = at.x - m_block.lastLandContact[0];
    const float dy = at.y - m_block.lastLandContact[1];
    const float gouge = m_explosion.landGougeRadius;
    // The landscape is marked only if the last land contact lies within the gouge radius of the
    // blast. With radius 30, a contact 20 away on both axes passes, as 800 is at most 900.
    if (dx * dx + dy * dy <= gouge * gouge)
        if (LandscapeMan* land = LandscapeMan::Get())
            land->AddExplosionMark();
    if (PostProcessor* post = PostProcessor::GetInstance())
        post->PlayExplosionEffects(m_pPostProcess);
    if (m_travelTimeReplay)
    {
        // Whole seconds, cut off: 3.9 becomes 3. The event is recorded by the next Update, not
        // here.
        m_block.replaySeconds = int32_t(m_block.flightTime);
        m_block.replayRecordPending = 1;
    }
}

bool BasePayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    // What is stored is the payload's own position at the contact, not the point where the bodies
    // touch.
    if (other != nullptr && other->GetCollisionGroup() == 1)
        SetLastLandContact(GetWorldPosition());
    return PhysicsEntity::OnCollide(other, side);
}

void BasePayload::SetLastLandContact(const XVector2f& at)
{
    m_block.lastLandContact[0] = at.x;
    m_block.lastLandContact[1] = at.y;
}

// The physics' magnet step asks every magnet; only a magnet payload's law adds anything.
void BasePayload::GetMagnetForce(const XVector2f& worldPosition, XVector2f* force)
{
    if (force != nullptr)
        ApplyMagnetForce(worldPosition, force);
}

void BasePayload::Kill()
{
    if (IsSimulated() == 0)
    {
        StopMeshAnimation();
        // The mesh is hidden, not released, so a later Deploy can show it again.
        if (m_pMesh != nullptr)
            m_pMesh->SetVisible(false);
        StopTrailEffect();
        if (!m_dropSound.IsEmpty())
            SoundMan::StopSoundByName(m_dropSound);
        PayloadMan::DropScriptNames(this);
    }
    PhysicsEntity::Kill();
}

void BasePayload::LoadGibletName()
{
    GetDefinitionText("?GibletName", &m_gibletName);
    if (GibletMan* giblets = GibletMan::GetInstance())
        giblets->RegisterGibletName(m_gibletName);
}

// ---- pause and restart ----

void BasePayload::Pause()
{
    PhysicsEntity::Pause();
}

int32_t BasePayload::IsReadyToPause(float time)
{
    // A payload without a mesh has nothing to wait for.
    if (IsSimulated() != 0 || m_pMesh == nullptr)
        return 1;
    return m_pMesh->IsReadyToPause(time);
}

void BasePayload::RestartEffects()
{
    // The restart flag makes this a one-time step: once it is set below, further calls do nothing
    // until it is cleared.
    if (IsSimulated() != 0 || m_pMesh == nullptr || GetRestartFlag() != 0)
        return;
    const XString name = GetMeshName();
    if (!name.IsEmpty())
    {
        m_pMesh->SetRenderPass(m_meshLayer);
        if (m_pMesh->GetMeshInstance() == nullptr)
            m_pMesh->SetMeshName(name);
    }
    SetRestartFlag(1);
    if (TaskMan* tasks = TaskMan::GetInstance())
        tasks->SetRenderFrames(1);
}

PhysicsMan* BasePayload::GetPhysicsMan()
{
    return PhysicsEntity::GetPhysicsMan();
}

XString BasePayload::GetDebugDescription()
{
    XString text;
    const uint8_t meshFlags = m_pMesh != nullptr ? m_pMesh->GetFlags() : 0;
    text.Format(" %u(%d) Mesh %u(%d)", unsigned(GetFlags()), GetFlags() & 1, unsigned(meshFlags), meshFlags & 1);
    return PhysicsEntity::GetDebugDescription() + text;
}

// ---- triggers ----

PhysicsEntity* BasePayload::FindTriggeringEntity(float radius)
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return nullptr;
    const XVector2f at = GetWorldPosition();
    uint32_t groupCursor = 0;
    uint32_t slotCursor = 0;
    // The two cursors keep the place of the scan between calls, so a continue goes on to the next
    // body. Setting them anew inside the loop would find a skipped body again and never end.
    while (PhysicsEntity* entity =
               physics->FindNextEntityInRadius(at, GetTriggerGroups(), &groupCursor, &slotCursor, radius))
    {
        const int32_t group = entity->GetCollisionGroup();
        // An empty vehicle or static gun sets nothing off; a body of those groups that belongs to
        // no vehicle does.
        if (group == kGroup_Vehicle || group == kGroup_StaticGun)
        {
            VehicleMan* vehicles = VehicleMan::GetInstance();
            const int32_t index = entity->GetVehicleIndex();
            BaseVehicle* vehicle = vehicles != nullptr && index >= 0
                                       ? vehicles->GetVehicle(uint32_t(index), GetSimulationIndex())
                                       : nullptr;
            if (vehicle != nullptr && !vehicle->HasOccupant())
                continue;
        }
        // A creature counts as in a vehicle only while that vehicle is still there.
        if (group == kGroup_SkurlInVehicle)
            if (Skurl* rider = dynamic_cast<Skurl*>(entity); rider != nullptr && rider->GetVehicle() == nullptr)
                continue;
        // The first body that qualifies in scan order, which need not be the nearest.
        return entity;
    }
    return nullptr;
}

bool BasePayload::IsEntityInTriggerRange(PhysicsEntity* entity, const XVector2f&)
{
    if (entity == nullptr || (entity->GetCollisionGroupBit() & GetTriggerGroups()) == 0)
        return false;
    // The distance is taken from the payload's previous position; the position passed in is not
    // used. A body exactly at the radius counts as inside.
    const float r = GetTriggerRadius();
    return entity->GetDistanceSquared(GetPreviousWorldPosition()) <= r * r;
}

// ---- small helpers ----

float BasePayload::GetFacingSign() const
{
    // Values other than 0 and 1 give 0, which makes UpdateMesh draw the mesh with no width.
    return m_block.meshFacing == 0 ? -1.0f : m_block.meshFacing == 1 ? 1.0f : 0.0f;
}

void BasePayload::TurnAround()
{
    // Swaps 0 and 1. Other values are left alone, since the XOR would turn 2 into 3.
    if (m_block.meshFacing <= 1)
        m_block.meshFacing ^= 1;
}

float BasePayload::GetExplosionRadius() const
{
    return m_explosion.shockRangeMax > m_explosion.pushRangeMax ? m_explosion.shockRangeMax : m_explosion.pushRangeMax;
}

// Selects the script section behind the GetDefinition readers, through GetDefinitionDatum. An
// override must therefore answer correctly by the time Initialise reads its first value.
uint32_t BasePayload::GetSourceEquip()
{
    return kEquip_Nothing;
}

void BasePayload::GetControlFlags(PayloadInputQuery*) {}

// ---- definition readers ----

const HuxScript::Datum* BasePayload::GetDefinitionDatum()
{
    return GetEquipDatum(GetSourceEquip());
}

// Without a definition the reader returns E_FAIL and does not touch out, so callers give the
// target a default first.
#define BASEPAYLOAD_READER(Name, Type, Convert)                                                                 \
    HRESULT BasePayload::Name(const char* key, Type* out)                                                       \
    {                                                                                                           \
        const HuxScript::Datum* datum = GetDefinitionDatum();                                                   \
        return datum != nullptr ? HuxScript::Convert(datum, key, out) : E_FAIL;                                 \
    }
BASEPAYLOAD_READER(GetDefinitionText, XString, ToString)
BASEPAYLOAD_READER(GetDefinitionUint, uint32_t, ToNumber)
BASEPAYLOAD_READER(GetDefinitionInt, int32_t, ToNumber)
BASEPAYLOAD_READER(GetDefinitionFloat, float, ToNumber)
BASEPAYLOAD_READER(GetDefinitionBool, bool, ToBool)
BASEPAYLOAD_READER(GetDefinitionVector, XVector2f, ToVector)
BASEPAYLOAD_READER(GetDefinitionColour, float, ToColour)
#undef BASEPAYLOAD_READER

HRESULT BasePayload::GetDefinitionSection(const char* key, const HuxScript::Datum** out)
{
    const HuxScript::Datum* datum = GetDefinitionDatum();
    if (datum == nullptr || key == nullptr)
        return E_FAIL;
    // Find takes the bare name, so ?PostProcess is looked up as PostProcess; the converters used
    // by the other readers receive the key with its question mark. When nothing is found, out
    // keeps the caller's value.
    const HuxScript::Datum* found = datum->Find(key[0] == '?' ? key + 1 : key);
    if (found == nullptr)
        return E_FAIL;
    *out = found;
    return S_OK;
}

float BasePayload::PlacedWaterDrag(const XVector2f& at)
{
    // The drag depends only on x + y and repeats every 256 units, between 0.8 and about 0.85. At
    // (300, 84) the sum 384 gives 1.5, the fraction 0.5 and a drag of 0.825. Because of floor,
    // negative sums also give a fraction from 0 upwards: -0.25 becomes 0.75.
    const float c = (at.x + at.y) / 256.0f;
    // Just below a whole number c - floor(c) rounds up to 1: the fraction stays below 1.
    float fraction = c - std::floor(c);
    if (fraction >= 1.0f)
        fraction = 0.0f;
    return 0.8f + fraction / 20.0f;
}
