/*
 * Runs a strike in which a satellite mesh arrives above the target, fires a volley of traced
 * bullets down a slanted line and leaves again. UpdateControl drives one state per update, from
 * Ready through Targeting, Arriving, Firing and Leaving, and the handlers share timers, positions
 * and the remaining bullet count through m_block, which is the snapshot data. Definition values
 * sit in m_settings and are read again on demand. Meshes, sounds, camera and activity records are
 * used only in the real world; a simulated one runs the same states without waiting for clips.
 * Landscape positions are y down and world positions y up, so y changes sign wherever the two
 * meet.
 */
#include "Skurls/Gadgets/Strikes/BulletStrikeGadget.h"

#include <cstring>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Strikes/BombRow.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_BulletStrikeGadget = {0xA4083E7D, 0x5B21, 0x4F6C, {0x8E, 0x97, 0x1C, 0xD3, 0x62, 0xB0, 0x4A, 0xF8}};

HUX_GAME_CLASS_RECORD(BulletStrikeGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(BulletStrikeGadget, BaseGadget, &m_block)

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;
// Smallest climb per step FiringPointOf accepts; at or below it the walk upwards would make no
// useful progress towards the strike top.
constexpr float kNeverRises = 1e-6f;
// Bounds the walk back to an entity's near edge in TraceEntities. The steps are one unit long, so
// it covers at most 201 units.
constexpr uint32_t kEntityWalkSteps = 201;
// These share the hitKind field with the collision groups that TraceEntities stores there, so a
// new value must not collide with a group the trace can hit.
constexpr int32_t kHit_Land = 1;
constexpr int32_t kHit_Water = 15;
constexpr const char* kMeshPass = "FWDP_Transparent:WS_RenderGeometry_GameMID";
constexpr const char* kSpotlightPass = "PostProcessA:ParticlesAdditive";
constexpr const char* kNarrowText = "Com.BulletStrikeMode.Narrow";
constexpr const char* kWideText = "Com.BulletStrikeMode.Wide";
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Bullets pass through entities of these collision groups. Groups 18 and 19 must stay out of the
// list, because FireBullet scales the push for them.
bool SkippedGroup(int32_t group)
{
    return group == 1 || group == 6 || group == 11 || group == 15 || group == 20;
}

void ShowCommentary(const char* id)
{
    if (CommentaryMan* commentary = CommentaryMan::GetInstance())
        commentary->SetPriorityMessage(Gui::Translate(id), 1, 1.0f);
}

// The placement is changed along with the mesh, because the placement is what a snapshot holds and
// what PostSnapshotLoad applies again. Stopping the clips keeps an old animation from showing when
// the mesh next appears.
void HideMesh(MeshPlacement* placement, BaseMesh* mesh)
{
    MeshPlacing::Show(placement, mesh, false);
    if (mesh != nullptr)
        mesh->ClearAnimationChannels();
}
} // namespace

IXUnknown* BulletStrikeGadget::Create()
{
    return static_cast<IXSerializable*>(new BulletStrikeGadget);
}

BulletStrikeGadget::BulletStrikeGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // Padding and the words nothing sets keep the allocator's fill; the fields start cleared.
    std::memset(static_cast<void*>(&m_block), 0xCD, sizeof(m_block));
    // Read after the fill and before the clearing, so these words still hold the 0xCD pattern and
    // get it back below. They are therefore not zero after construction and must be written before
    // they are read.
    const uint32_t unused140 = m_block.unused140;
    const float unused32 = m_block.unused32;
    const uint8_t pad75 = m_block.pad75;
    uint8_t pad109[3];
    std::memcpy(pad109, m_block.pad109, sizeof(pad109));
    const float particles[3] = {m_block.particleBottom, m_block.particleOffset[0], m_block.particleOffset[1]};
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    m_block.unused140 = unused140;
    m_block.unused32 = unused32;
    m_block.pad75 = pad75;
    std::memcpy(m_block.pad109, pad109, sizeof(pad109));
    m_block.particleBottom = particles[0];
    m_block.particleOffset[0] = particles[1];
    m_block.particleOffset[1] = particles[2];
    // The clearing above also zeroed the padding inside both placements, so it is filled again
    // here before their fields are cleared. A field that needs a start value other than zero has
    // to be set after that clearing too.
    for (MeshPlacement* placement : {&m_block.satellite, &m_block.spotlight})
    {
        std::memset(placement->pad29, 0xCD, sizeof(placement->pad29));
        MeshPlacing::Clear(placement);
    }
}

BulletStrikeGadget::~BulletStrikeGadget() = default;

// ---- task slots ----

void BulletStrikeGadget::Initialise()
{
    BaseGadget::Initialise();
    // In a simulated world the mesh and sound pointers stay null, which is why later code tests
    // them or passes them to helpers that accept null.
    if (IsRealWorld())
    {
        m_pSatellite = static_cast<BaseMesh*>(
            AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BulletStrikeGadget", "satellite"));
        m_pSpotlight = static_cast<BaseMesh*>(
            AttachTaskOfKind(this, CLSID_BaseMesh, BaseMesh::GetStaticClass(), "BulletStrikeGadget", "spotlight"));
        MeshPlacing::Take(&m_block.satellite, m_pSatellite.Get());
        MeshPlacing::Take(&m_block.spotlight, m_pSpotlight.Get());
        HideMesh(&m_block.satellite, m_pSatellite.Get());
        HideMesh(&m_block.spotlight, m_pSpotlight.Get());
        // Index 0 belongs to the narrow mode and index 1 to the wide one. The sounds have no event
        // until ReadStrikeKeys names them.
        for (uint32_t i = 0; i < 2; ++i)
        {
            m_pInSounds[i].Attach(BaseSound::Create("", this));
            m_pFireSounds[i].Attach(BaseSound::Create("", this));
        }
    }
    m_block.strikeState = kBulletStrike_Ready;
    m_block.inSoundPending = 0;
    m_block.leaveSoundPending = 0;
    m_block.origin[0] = m_block.origin[1] = 0.0f;
    m_block.impact[0] = m_block.impact[1] = 0.0f;
    m_block.impactLandPending = m_block.impactVehiclePending = 0;
    m_block.impactWaterPending = m_block.impactReleasePending = 0;
}

// The base class's answer is dropped; the gadget asks for the same step of 1/60 second each time.
float BulletStrikeGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    if (IsRealWorld())
        PlaySoundsPending();
    return kLogicStep;
}

// The strike logic only raises flags, and the sounds are played here from the next real-world
// update. There is one flag per kind and one shared impact position, so several land hits between
// two updates give one sound at the latest impact.
void BulletStrikeGadget::PlaySoundsPending()
{
    const int32_t mode = m_block.mode == 1 ? 1 : 0;
    if (m_block.inSoundPending != 0)
    {
        XVector2f at = FiringPointOf({m_block.lastTarget[0], m_block.lastTarget[1]});
        if (m_pInSounds[mode])
            m_pInSounds[mode]->PlayAt(at.x, -at.y, 0);
        // Lowered even when there is no sound object, so the request does not stay pending.
        m_block.inSoundPending = 0;
    }
    XString sound;
    if (m_block.impactLandPending != 0)
    {
        ReadText("ImpactSoundLandscape", &sound);
        SoundMan::PlaySoundAt(sound, {m_block.impact[0], m_block.impact[1]});
        m_block.impactLandPending = 0;
    }
    if (m_block.impactWaterPending != 0)
    {
        // The string is shared with the land sound above, so it is emptied first; without this a
        // missing water key would replay the land sound.
        sound = "";
        ReadText("ImpactSoundWater", &sound);
        SoundMan::PlaySoundAt(sound, {m_block.impact[0], m_block.impact[1]});
        m_block.impactWaterPending = 0;
    }
}

int32_t BulletStrikeGadget::IsReadyToPause(float time)
{
    if (!IsRealWorld() || !m_pSatellite)
        return 1;
    return m_pSatellite->IsReadyToPause(time);
}

void BulletStrikeGadget::PreSnapshotLoad()
{
    // The meshes are hidden before the loaded state arrives, so nothing from the old strike
    // lingers. In a network game they stay as they are, and PostSnapshotLoad corrects them.
    BaseGadget::PreSnapshotLoad();
    if (MatchSpec::IsNetworkGame())
        return;
    HideMesh(&m_block.satellite, m_pSatellite.Get());
    HideMesh(&m_block.spotlight, m_pSpotlight.Get());
}

void BulletStrikeGadget::PostSnapshotLoad()
{
    // By now m_block holds the loaded placements, so applying them brings position, scale and
    // visibility of the meshes in line with the loaded strike.
    BaseGadget::PostSnapshotLoad();
    MeshPlacing::Apply(m_block.satellite, m_pSatellite.Get());
    MeshPlacing::Apply(m_block.spotlight, m_pSpotlight.Get());
}

// ---- set-up and equipment ----

void BulletStrikeGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    ReadFloat("FireAngle", &m_block.fireAngle);
    // The strike top is given as a height upwards but stored y down: a key of 500 is kept as -500.
    // The current value is negated first so that, when the key is missing, the two sign changes
    // cancel out.
    float top = -m_block.strikeTop;
    ReadFloat("StrikeTop", &top);
    m_block.strikeTop = -top;
    ReadStrikeKeys();
}

// The fire angle and strike top are not read again here; they live in m_block and so come with the
// snapshot, while m_settings does not.
void BulletStrikeGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadStrikeKeys();
}

// Fills m_settings and names the sounds. It runs at set-up and whenever the definition is read
// again, so it must not touch the running strike's state in m_block.
void BulletStrikeGadget::ReadStrikeKeys()
{
    Settings& s = m_settings;
    ReadText("InAnim", &s.inAnim);
    ReadText("FireAnim_RapidFire", &s.fireAnimNarrow);
    ReadText("FireAnim_MagazineDischarge", &s.fireAnimWide);
    ReadText("LeaveAnim", &s.leaveAnim);
    ReadText("SpotlightInAnim", &s.spotInAnim);
    ReadText("SpotlightFireAnim_RapidFire", &s.spotFireAnimNarrow);
    ReadText("SpotlightFireAnim_MagazineDischarge", &s.spotFireAnimWide);
    ReadText("SpotlightLeaveAnim", &s.spotLeaveAnim);
    ReadText("InSound_RapidFire", &s.inSoundNarrow);
    ReadText("InSound_MagazineDischarge", &s.inSoundWide);
    ReadText("NarrowFireSound", &s.fireSoundNarrow);
    ReadText("WideFireSound", &s.fireSoundWide);
    ReadText("ToggleRapidFireSound", &s.toggleNarrowSound);
    ReadText("ToggleMagazineDischargeSound", &s.toggleWideSound);
    XString interest;
    if (ReadText("Interest", &interest) >= 0)
        s.interest = CameraInterestFromName(interest);
    const char* const modeNames[2] = {"StrikeNarrow", "StrikeWide"};
    for (uint32_t i = 0; i < 2; ++i)
    {
        HuxScript::Datum* section = GetGadgetSection() != nullptr ? GetGadgetSection()->Find(modeNames[i]) : nullptr;
        // Reset before reading, so a definition without this mode's section ends with the default
        // figures instead of those from an earlier read.
        s.modes[i] = ModeSettings();
        if (section != nullptr)
        {
            s.modes[i].numBullets = BoundVolley(HuxScript::GetUint(section, "NumBullets"), "NumBullets");
            s.modes[i].cone = HuxScript::GetFloat(section, "StrikeCone");
            s.modes[i].delay = HuxScript::GetFloat(section, "DelayBetweenBullets");
        }
    }
    ReadFloat("DirectFireMaxRange", &s.maxRange);
    ReadFloat("VehiclePushScalar", &s.vehiclePushScalar);
    const HuxScript::Datum* root = GetDefinition();
    const HuxScript::Datum* nx = root != nullptr ? root->Find("?ExplosionParticleName_NX") : nullptr;
    // The "_NX" key wins when it exists and converts to text; otherwise the plain key is used. The
    // null test comes first, so a missing datum is never converted.
    if (nx == nullptr || HuxScript::ToString(nx, &s.explosionParticle) < 0)
        ReadText("ExplosionParticleName", &s.explosionParticle);
    ReadText("ShellEffect", &s.shellEffect);
    ReadVector("SpotlightOffset", &s.spotlightOffset);
    ReadVector("SpotlightScale", &s.spotlightScale);
    const char* const inSounds[2] = {s.inSoundNarrow, s.inSoundWide};
    const char* const fireSounds[2] = {s.fireSoundNarrow, s.fireSoundWide};
    for (uint32_t i = 0; i < 2; ++i)
    {
        if (m_pInSounds[i])
            m_pInSounds[i]->SetEventName(inSounds[i]);
        if (m_pFireSounds[i])
            m_pFireSounds[i]->SetEventName(fireSounds[i]);
    }
}

// Copies the mode's figures into m_block, where firing reads them. It also refills the bullet
// count, so calling it during a volley would start the volley over.
void BulletStrikeGadget::ApplyMode(int32_t mode)
{
    m_block.mode = mode;
    const ModeSettings& figures = m_settings.modes[mode == 1 ? 1 : 0];
    m_block.bulletDelay = figures.delay;
    m_block.bulletCone = figures.cone;
    m_block.bulletsLeft = figures.numBullets;
}

// The vector points along the bullets' fall with y up. With a fire angle of 30, direction 1 gives
// about {0.5, -0.87} and direction 0 about {-0.5, -0.87}; another direction fires straight down.
// Code working in landscape coordinates must negate y.
void BulletStrikeGadget::ComputeFireVector(int32_t direction)
{
    const float a = direction == 0 ? -m_block.fireAngle : (direction == 1 ? m_block.fireAngle : 0.0f);
    float sine = 0.0f;
    float cosine = 1.0f;
    XMath::SinCos(&sine, &cosine, a * kRadiansPerDegree);
    m_block.fireVector[0] = sine;
    m_block.fireVector[1] = -cosine;
    m_block.direction = direction;
}

void BulletStrikeGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // The turn clock stands still from here until the first UpdateTargeting starts it again.
    if (IsRealWorld() && turn != nullptr)
        turn->SetTurnClockRunning(false);
    Resume();
    m_block.strikeState = kBulletStrike_Ready;
    // Each use starts in the narrow mode with a full bullet count, whatever was chosen last time.
    ApplyMode(0);
    m_block.shellEffect = -1;
    TargetHelper* target = GetTargetHelper();
    ComputeFireVector(target != nullptr ? target->GetStrikeDirection() : 0);
    if (!IsRealWorld())
        m_block.arriveEndTime = 0.0f;
    else
    {
        XString name;
        ReadText("SatelliteMeshName", &name);
        if (m_pSatellite)
        {
            m_pSatellite->SetMeshName(name);
            m_pSatellite->SetRenderPass(kMeshPass);
            // Direction 0 shows the satellite as modelled; otherwise x is mirrored. TrackTarget
            // repeats this when the direction changes.
            MeshPlacing::Scale(&m_block.satellite, m_pSatellite.Get(), m_block.direction == 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
        }
        name = "";
        ReadText("SpotlightMeshName", &name);
        if (m_pSpotlight)
        {
            m_pSpotlight->SetMeshName(name);
            m_pSpotlight->SetRenderPass(kSpotlightPass);
        }
        PostProcessor::LoadEffectList(GetPostProcessSection(), "ExplosionEffect", m_effects);
    }
    m_block.watcherNotified = 0;
    const ExplosionDesc& blast = GetExplosion();
    // The smaller of the blast's two inner ranges serves as the bullet's hit radius in
    // TraceEntities.
    m_block.hitRadius = blast.pushRangeMin < blast.shockRangeMin ? blast.pushRangeMin : blast.shockRangeMin;
    bool tracer = false;
    ReadBool("HasTracer", &tracer);
    m_block.hasTracer = tracer ? 1 : 0;
    if (tracer)
        m_tracers.Load(GetGadgetSection());
    else
        m_tracers.Clear();
    // Zero lets the first bullet go on the first firing update instead of waiting out a delay.
    m_block.nextBulletTime = 0.0f;
    if (IsRealWorld())
        ShowCommentary(kNarrowText);
    m_block.activityId = -1;
}

// Ends the use from any state and gives back what it holds: meshes hidden, targeting ended through
// Abort, tracers cleared, the shell effect released and the activity record removed.
void BulletStrikeGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    const bool real = IsRealWorld();
    if (real)
    {
        HideMesh(&m_block.satellite, m_pSatellite.Get());
        HideMesh(&m_block.spotlight, m_pSpotlight.Get());
    }
    m_block.arriveEndTime = 0.0f;
    if (real)
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            turn->SetTurnClockRunning(true);
            turn->SetUsedWeapon(false);
        }
    Abort();
    m_tracers.Clear();
    if (real && m_block.shellEffect != -1)
    {
        // The effect is stopped before its handle is released, since the handle is needed to stop
        // it. Setting the id to -1 afterwards makes UpdateShellEffect create a new one next time.
        EffectsMan::StopEffect(m_block.shellEffect, 1);
        EffectsMan::ReleaseEffect(m_block.shellEffect);
    }
    m_block.shellEffect = -1;
    // The strike's record goes with it: a record left behind would keep the camera's interest.
    BombRow::RemoveActivity(&m_block.activityId);
}

void BulletStrikeGadget::Cancel()
{
    BaseGadget::Cancel();
    Abort();
}

void BulletStrikeGadget::OnTurnEndSignalled()
{
    // Once firing has begun the strike is allowed to finish; only a strike still aiming or
    // arriving is dropped at the end of the turn.
    if (m_block.strikeState <= kBulletStrike_Arriving)
        Abort();
}

// ---- geometry ----

XVector2f BulletStrikeGadget::FiringPointOf(const XVector2f& target) const
{
    // Walks back up the bullet's line from the target until y reaches the strike top; y is down,
    // so higher means smaller. With the top at -500, a target at (100, -490) and 30 degrees in
    // direction 1, each step climbs about 0.87, so 12 steps end near (94, -500.4). The result may
    // overshoot the top by less than one step.
    const float sine = m_block.fireVector[0];
    const float cosine = -m_block.fireVector[1];
    XVector2f at = target;
    if (at.y <= m_block.strikeTop)
        return at;
    // A level or downward line would never reach the top, so the target itself becomes the firing
    // point.
    if (cosine <= kNeverRises)
    {
        GameLog("BulletStrikeGadget: FireAngle %g never rises to the strike top; firing from the target",
                double(m_block.fireAngle));
        return at;
    }
    uint32_t steps = 0;
    // The step limit keeps an almost level angle or a very distant top from holding up the update;
    // the point reached so far is then used.
    while (at.y > m_block.strikeTop && steps < kMaxFiringSteps)
    {
        at.x -= sine;
        at.y -= cosine;
        ++steps;
    }
    if (steps == kMaxFiringSteps)
        GameLog("BulletStrikeGadget: the firing point stopped after %u steps", kMaxFiringSteps);
    return at;
}

void BulletStrikeGadget::TrackTarget()
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    const XVector2f world = target->GetTargetPosition();
    const XVector2f land = {world.x, -world.y};
    // Compared exactly, so even the smallest movement counts as a change and restarts
    // targetChangeTime.
    if (land.x != m_block.lastTarget[0] || land.y != m_block.lastTarget[1])
    {
        m_block.targetChangeTime = m_block.now;
        m_block.lastTarget[0] = land.x;
        m_block.lastTarget[1] = land.y;
    }
    // The fire vector must be renewed before the firing point below, which is derived from it.
    if (target->GetStrikeDirection() != m_block.direction)
    {
        ComputeFireVector(target->GetStrikeDirection());
        if (IsRealWorld() && m_pSatellite)
            MeshPlacing::Scale(&m_block.satellite, m_pSatellite.Get(), m_block.direction == 0 ? 1.0f : -1.0f, 1.0f, 1.0f);
    }
    const XVector2f point = FiringPointOf(land);
    m_block.firingPoint[0] = point.x;
    m_block.firingPoint[1] = point.y;
    if (m_pSatellite)
        MeshPlacing::Place2D(&m_block.satellite, m_pSatellite.Get(), point.x, -point.y);
}

// Works from lastTarget, not from the helper. UpdateTargeting calls it before TrackTarget, so the
// reported point belongs to the previous update's target.
void BulletStrikeGadget::ReportFiringPoint()
{
    const XVector2f point = FiringPointOf({m_block.lastTarget[0], m_block.lastTarget[1]});
    const TrackedVector2 record = {point.x, -point.y, 2};
    SetTrackedValue(kTrackKey_Pos2, &record);
}

void BulletStrikeGadget::PlaceSpotlight()
{
    if (!m_pSpotlight || !m_pSatellite)
        return;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    float cx = 0.0f;
    float cy = 0.0f;
    float zoom = 0.0f;
    float fraction = 0.0f;
    float reach = 1.0f;
    if (CameraMan* camera = CameraMan::GetInstance())
    {
        camera->GetPosition(&cx, &cy, &zoom);
        fraction = camera->GetZoomFraction();
        // A far distance of 0 gives a reach of 0 instead of dividing by zero. Without a camera the
        // starting values hold, which puts the light half the world's height above y 0.
        reach = camera->GetFarDistance() != 0.0f ? camera->GetCloseDistance() / camera->GetFarDistance() : 0.0f;
    }
    const float x = m_block.satellite.position[0];
    // The light's height follows the camera and its zoom. For a world 1000 high, a camera at y
    // 300, a zoom fraction of 0.5 and a reach of 0.25, y is 300 + 500 * 0.75 = 675.
    const float y = cy + (bounds.top - bounds.bottom) * 0.5f * (fraction + reach);
    MeshPlacing::Place(&m_block.spotlight, m_pSpotlight.Get(), x + m_settings.spotlightOffset.x,
                       y + m_settings.spotlightOffset.y, 0.0f);
    MeshPlacing::Scale(&m_block.spotlight, m_pSpotlight.Get(),
                       m_block.direction == 0 ? m_settings.spotlightScale.x : -m_settings.spotlightScale.x,
                       m_settings.spotlightScale.y, 1.0f);
}

// ---- the strike ----

void BulletStrikeGadget::ClearModes(ControlState& control)
{
    BombRow::SetStrikeModes(control, false);
}

// Relies on the states being numbered in the order they run. Leaving is the last one that
// advances; the value after it lands in the default branch of UpdateControl.
void BulletStrikeGadget::AdvanceState()
{
    if (m_block.strikeState <= kBulletStrike_Leaving)
        ++m_block.strikeState;
}

void BulletStrikeGadget::UpdateControl(ControlState& control)
{
    m_tracers.Update();
    BaseGadget::UpdateControl(control);
    TargetHelper* target = GetTargetHelper();
    if (target != nullptr)
        target->UpdateCursorPosition();
    // The handlers compare their timers with this copy of the control time, so it has to be set
    // before any of them runs.
    m_block.now = control.time;
    // This status cuts the strike short from whatever state it is in: the leaving step runs in the
    // same update and the normal dispatch is skipped.
    if (control.TestStatus(9))
    {
        m_block.strikeState = kBulletStrike_Leaving;
        UpdateLeaving(control);
        if (target != nullptr)
            target->UpdateCursorPosition();
        ClearModes(control);
        return;
    }
    switch (m_block.strikeState)
    {
    case kBulletStrike_Ready: UpdateReady(control); break;
    case kBulletStrike_Targeting: UpdateTargeting(control); break;
    case kBulletStrike_Arriving: UpdateArriving(control); break;
    case kBulletStrike_Firing:
    case kBulletStrike_Leaving:
        if (m_block.strikeState == kBulletStrike_Firing)
            UpdateFiring(control);
        else
            UpdateLeaving(control);
        if (target != nullptr)
            target->UpdateCursorPosition();
        ClearModes(control);
        break;
    default:
        // Reached after completion and after Abort alike. The owner's pose is reset on each update
        // spent here.
        ResetOwnerPose();
        if (IsRealWorld())
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetUsedWeapon(false);
        break;
    }
}

void BulletStrikeGadget::UpdateReady(ControlState& control)
{
    UpdateAimPose();
    TargetHelper* target = GetTargetHelper();
    // The state stays Ready until the helper has its definition, so this is tried again on the
    // next update.
    if (target == nullptr || !target->HasDefinition())
        return;
    XVector2f origin = {control.position[0], control.position[1]};
    m_block.origin[0] = origin.x;
    m_block.origin[1] = -origin.y;
    target->SetStrikeDirection(control.facingRight);
    const float top = -m_block.strikeTop;
    if (IsRealWorld())
    {
        if (m_pSatellite)
            MeshPlacing::Place(&m_block.satellite, m_pSatellite.Get(), origin.x, top, 0.0f);
        ReportFiringPoint();
        AddActivity();
        XString interest;
        // A missing key means no interest here, while ReadStrikeKeys leaves the earlier value in
        // place.
        m_settings.interest =
            ReadText("Interest", &interest) >= 0 ? CameraInterestFromName(interest) : ActivityMan::kInterest_None;
    }
    target->StartTargeting(&m_callback, IsChainedChild(), true, -1);
    // Aiming starts at the strike top directly above the owner.
    target->SetTargetPosition({origin.x, top});
    AdvanceState();
    ClearModes(control);
}

void BulletStrikeGadget::ToggleMode(TargetHelper& target)
{
    const InputRecord& input = GetInput();
    const uint32_t action = kInput_FuseNext;
    // Both are needed: the action must be enabled for this gadget and its state byte must carry
    // one of the tested bits.
    if ((input.enableMask & (1u << action)) == 0 || (input.states[action] & 0xA0) == 0)
        return;
    // Consumed whole: its value and state byte cleared, the action left enabled.
    BaseGadget::m_block.input.values[action] = 0.0f;
    BaseGadget::m_block.input.states[action] = 0;
    // Going from narrow to wide keeps the direction, and going back flips it. Starting at narrow
    // with direction 0, four presses give wide 0, narrow 1, wide 1 and narrow 0, so one button
    // reaches all combinations. TrackTarget picks up the new direction on the next update.
    const bool toWide = m_block.mode == 0;
    ApplyMode(toWide ? 1 : 0);
    if (!toWide)
        target.SetStrikeDirection(target.GetStrikeDirection() == 0 ? 1 : 0);
    if (!IsRealWorld())
        return;
    SoundMan::PlaySound(toWide ? m_settings.toggleWideSound : m_settings.toggleNarrowSound);
    ShowCommentary(toWide ? kWideText : kNarrowText);
}

void BulletStrikeGadget::UpdateTargeting(ControlState& control)
{
    TargetHelper* target = GetTargetHelper();
    if (target == nullptr)
        return;
    if (target->WasCancelledByInput())
        Unequip(&control);
    ClearModes(control);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const bool real = IsRealWorld();
    // An untimed turn (-1 left) never runs out.
    const float left = turn != nullptr ? turn->GetTurnTimeLeft() : -1.0f;
    // With a second or less left there is no time for a strike, so 0.8 aborts while the -1 of an
    // untimed turn does not. Pending damage aborts in a simulated world as well.
    if ((real && left >= 0.0f && left <= 1.0f) || IsDamagePending())
    {
        Abort();
        return;
    }
    UpdateAimPose();
    // The helper's confirmation counts only when the gadget may deploy and the control status
    // allows it; otherwise aiming simply continues.
    const bool ready = CanDeploy(control) && control.TestStatus(0);
    // An end time already in the past lets a simulated strike leave Arriving on its first update,
    // since it has no clip to wait for.
    if (!real)
        m_block.arriveEndTime = m_block.now - 1.0f;
    else
        ReportFiringPoint();
    // Runs before the helper's own update, so the firing point and satellite are current when a
    // shot is confirmed below.
    TrackTarget();
    const bool done = target->UpdateTargeting();
    ToggleMode(*target);
    if (real && turn != nullptr)
        turn->SetTurnClockRunning(true);
    // The watcher hears of the aiming once per use; Equip lowers the flag again.
    if (m_block.watcherNotified == 0)
    {
        if (GadgetWatcher* watcher = GetWatcher())
            watcher->OnDeployed();
        m_block.watcherNotified = 1;
    }
    if (ready && done)
    {
        if (target->WasCancelledByInput())
        {
            Abort();
            return;
        }
        RecordDeployment();
        RecordWeaponFired();
        RequestVehiclePose();
        if (real)
        {
            if (turn != nullptr)
                turn->SetUsedWeapon(true);
            // From here origin holds the firing point in world coordinates instead of the owner's
            // position.
            const XVector2f point = FiringPointOf({m_block.lastTarget[0], m_block.lastTarget[1]});
            m_block.origin[0] = point.x;
            m_block.origin[1] = -point.y;
            m_block.inSoundPending = 1;
            if (m_pSatellite)
                MeshPlacing::Show(&m_block.satellite, m_pSatellite.Get(), true);
            BombRow::PlayClip(m_pSatellite.Get(), m_settings.inAnim, 0);
            // The arrival lasts as long as the satellite's clip. Without that clip the end is now,
            // and Arriving passes on the first later update.
            m_block.arriveEndTime = m_block.now + BombRow::ClipLength(m_pSatellite.Get(), m_settings.inAnim);
            BombRow::PlayClip(m_pSpotlight.Get(), m_settings.spotInAnim, 0);
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->GlideToFar(0.5f);
            // The record may have been released since UpdateReady added it, so a new one is made
            // before it is marked active.
            if (!HasActivity())
                AddActivity();
            if (ActivityMan* activities = ActivityMan::GetInstance())
            {
                activities->SetActive(GetBlock().activityId, true, "BulletStrikeGadget");
                activities->SetInterest(GetBlock().activityId, m_settings.interest);
            }
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->ResetLookTimer();
        }
        AdvanceState();
    }
    target->UpdateCursorPosition();
    ClearModes(control);
}

void BulletStrikeGadget::UpdateArriving(ControlState& control)
{
    (void)control;
    const bool real = IsRealWorld();
    if (real)
    {
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTurnClockRunning(false);
        ReportFiringPoint();
        PlaceSpotlight();
        if (m_pSpotlight)
            MeshPlacing::Show(&m_block.spotlight, m_pSpotlight.Get(), true);
    }
    // Strictly earlier is required, so an end time equal to now waits one more update.
    if (!(m_block.arriveEndTime < m_block.now))
        return;
    // The helper stays in targeting throughout the arrival and is ended only when firing is about
    // to begin.
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    m_block.stateStartTime = m_block.now;
    const bool wide = m_block.mode == 1;
    const XString& fireAnim = wide ? m_settings.fireAnimWide : m_settings.fireAnimNarrow;
    // Also set in a simulated world, where the missing mesh gives length 0; firing then lasts only
    // as long as the bullets do.
    m_block.fireEndTime = m_block.now + BombRow::ClipLength(m_pSatellite.Get(), fireAnim);
    AdvanceState();
    if (!real)
        return;
    BombRow::StopClip(m_pSatellite.Get(), m_settings.inAnim);
    BombRow::PlayClip(m_pSatellite.Get(), fireAnim, 0);
    BombRow::StopClip(m_pSpotlight.Get(), m_settings.spotInAnim);
    BombRow::PlayClip(m_pSpotlight.Get(), wide ? m_settings.spotFireAnimWide : m_settings.spotFireAnimNarrow, 1);
    BaseSound* fire = m_pFireSounds[wide ? 1 : 0].Get();
    // Tested first so that a sound already running is not started a second time.
    if (fire != nullptr && !fire->IsPlaying())
        fire->Play(0);
}

void BulletStrikeGadget::UpdateFiring(ControlState& control)
{
    // Refreshes the firing point and fire vector from the helper on each update; FireBullet takes
    // both from m_block, so this has to come first.
    TrackTarget();
    const bool real = IsRealWorld();
    if (real)
    {
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTurnClockRunning(false);
        if (ActivityMan* activities = ActivityMan::GetInstance())
        {
            activities->SetActive(GetBlock().activityId, false, "BulletStrikeGadget");
            activities->SetInterest(GetBlock().activityId, ActivityMan::kInterest_None);
        }
        control.SetRequest(23, true);
        control.activityInterest = 1;
        PlaceSpotlight();
    }
    if (m_block.bulletsLeft > 0)
    {
        // At most one bullet leaves per update, so a delay shorter than the update interval cannot
        // speed up the volley. With a delay of 0.1, a bullet at time 5.0 puts the next one after
        // 5.1.
        if (m_block.now > m_block.nextBulletTime)
        {
            FireBullet(control);
            if (m_block.bulletsLeft > 0)
                m_block.nextBulletTime = m_block.now + m_block.bulletDelay;
            if (GadgetWatcher* watcher = GetWatcher())
                watcher->OnDeployed();
        }
        // After the last bullet the code falls through, so the end of the fire clip is checked in
        // the same update.
        if (m_block.bulletsLeft > 0)
            return;
    }
    // Leaving needs both the bullets spent and the fire clip finished, so a short clip does not
    // cut off the volley and a long one plays to its end.
    if (!(m_block.fireEndTime < m_block.now))
        return;
    m_block.stateStartTime = m_block.now;
    AdvanceState();
    if (!real)
    {
        m_block.leaveEndTime = m_block.now;
        return;
    }
    for (HuxPtr<BaseSound>& sound : m_pFireSounds)
        if (sound && sound->IsPlaying())
            sound->Stop(1);
    const bool wide = m_block.mode == 1;
    BombRow::StopClip(m_pSatellite.Get(), wide ? m_settings.fireAnimWide : m_settings.fireAnimNarrow);
    BombRow::PlayClip(m_pSatellite.Get(), m_settings.leaveAnim, 0);
    BombRow::StopClip(m_pSpotlight.Get(), wide ? m_settings.spotFireAnimWide : m_settings.spotFireAnimNarrow);
    BombRow::PlayClip(m_pSpotlight.Get(), m_settings.spotLeaveAnim, 0);
    m_block.leaveEndTime = m_block.now + BombRow::ClipLength(m_pSatellite.Get(), m_settings.leaveAnim);
}

void BulletStrikeGadget::UpdateLeaving(ControlState& control)
{
    (void)control;
    // A simulated strike skips the wait and completes on its first leaving update. In the real
    // world the activity is released, the clock restarted and the meshes hidden before completion
    // is reported.
    if (IsRealWorld())
    {
        PlaceSpotlight();
        if (m_block.leaveEndTime > m_block.now)
            return;
        if (HasActivity())
            ReleaseActivity();
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
            turn->SetTurnClockRunning(true);
        HideMesh(&m_block.satellite, m_pSatellite.Get());
        HideMesh(&m_block.spotlight, m_pSpotlight.Get());
    }
    OnCompletion();
    AdvanceState();
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
}

// Jumps to Done from any state without reporting a completion. Parts already ended are tolerated,
// which matters because Unequip and Cancel call it whatever the state.
void BulletStrikeGadget::Abort()
{
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    ResetOwnerPose();
    if (IsRealWorld())
    {
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            turn->SetTurnClockRunning(true);
            turn->SetUsedWeapon(false);
        }
        for (HuxPtr<BaseSound>& sound : m_pInSounds)
            if (sound)
                sound->Stop(1);
        if (ActivityMan* activities = ActivityMan::GetInstance(); activities != nullptr && HasActivity())
        {
            // The record is only silenced here and its id kept; Unequip removes it for good.
            activities->SetActive(GetBlock().activityId, false, "BulletStrikeGadget");
            activities->SetInterest(GetBlock().activityId, ActivityMan::kInterest_None);
        }
    }
    m_block.strikeState = kBulletStrike_Done;
}

// ---- the bullets ----

void BulletStrikeGadget::FireBullet(ControlState& control)
{
    const bool real = IsRealWorld();
    if (real)
        for (PostProcessEffectDesc& effect : m_effects)
            if (effect.loaded)
                effect.Start();
    // Comes before the count drops, because it starts the effect only while bullets are left; the
    // last bullet would otherwise have none.
    UpdateShellEffect();
    RequestVehiclePose();
    const XVector2f o = {m_block.firingPoint[0], m_block.firingPoint[1]};
    --m_block.bulletsLeft;
    // The stored vector has y up and the trace works y down, hence the sign change.
    XVector2f d = {m_block.fireVector[0], -m_block.fireVector[1]};
    if (real)
    {
        // The jitter is centred on 0.5, so the cone is the full width: with a cone of 10 degrees a
        // jitter of 0.5 goes straight, 0 turns by -5 and 1 by +5. A simulated bullet follows the
        // centre line.
        const float turn = (GetAimJitter() - 0.5f) * m_block.bulletCone * kRadiansPerDegree;
        float sine = 0.0f;
        float cosine = 1.0f;
        XMath::SinCos(&sine, &cosine, turn);
        // A plain rotation, which keeps the direction at length 1; TraceEntities relies on that
        // for its unit steps.
        d = {d.x * cosine - d.y * sine, d.x * sine + d.y * cosine};
    }
    m_block.hitKind = 0;
    XVector2f v = {0.0f, 0.0f};
    const float t = TraceBullet(o, d, control, &v);
    XVector2f end;
    // A negative distance means nothing was struck. A falling bullet then goes into the water, one
    // that is level or rising ends at the maximum range without any impact. Testing d.y here also
    // keeps the division below away from zero.
    if (t < 0.0f && d.y > 0.0f)
    {
        m_block.hitKind = kHit_Water;
        const float water = BaseTurnStats::GetWaterLevel(true);
        // Distance along the line to the water: from y -500 with a water level of 100 and d.y 1 it
        // is 600. This replaces the land kind that TraceBullet leaves on a miss, and no explosion
        // is triggered.
        const float k = (water - o.y) / d.y;
        end = {o.x + d.x * k, water};
        m_block.impact[0] = end.x;
        m_block.impact[1] = -end.y;
        if (real)
        {
            m_block.impactWaterPending = 1;
            EffectsMan::SpawnTransientEffect3D(m_settings.explosionParticle, 15, {end.x, -end.y, 0.0f}, kWhite);
        }
    }
    else if (t < 0.0f)
        end = {o.x + d.x * m_settings.maxRange, o.y + d.y * m_settings.maxRange};
    else
    {
        // Entities are traced at their previous positions, so the struck one's previous velocity
        // is added to carry the impact along with it. For land it is zero.
        end = {o.x + d.x * t + v.x, o.y + d.y * t + v.y};
        m_block.impact[0] = end.x;
        m_block.impact[1] = -end.y;
        ExplosionDesc blast = SetupExplosionDesc({end.x, -end.y}, true);
        // The push follows the strike's centre line, not the jittered path of this bullet, and
        // uses the y-up form of the vector.
        blast.direction[0] = m_block.fireVector[0];
        blast.direction[1] = m_block.fireVector[1];
        blast.sourceValue = GetOwnerEntityId();
        blast.attackerTeam = GetTeamIndex();
        blast.attackerCreature = GetSkurlId();
        if (m_block.hitKind == 18 || m_block.hitKind == 19)
        {
            blast.pushForceNear *= m_settings.vehiclePushScalar;
            blast.pushForceFar *= m_settings.vehiclePushScalar;
        }
        if (ExplosionMan* explosions = ExplosionMan::GetInstance())
            explosions->TriggerExplosion(blast);
        if (real)
            m_block.impactLandPending = 1;
    }
    if (real)
        m_tracers.AddTracer({o.x, -o.y}, {end.x, -end.y});
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnFinished();
}

// Picks the nearer of the entity and land hits; on a tie the entity wins. With an entity at 120
// and land at 90 the answer is 90, the kind becomes land and the entity's velocity is cleared. If
// both miss, the negative land result is returned.
float BulletStrikeGadget::TraceBullet(const XVector2f& o, const XVector2f& d, ControlState& control, XVector2f* velocity)
{
    (void)control;
    const float te = TraceEntities(o, d, velocity);
    const LandscapeMan* land = LandscapeMan::Get();
    const float range = m_settings.maxRange;
    const float tl = land != nullptr ? land->TraceLand(o, d, range * range) : -1.0f;
    if (te < 0.0f || (tl >= 0.0f && tl < te))
    {
        m_block.hitKind = kHit_Land;
        *velocity = {0.0f, 0.0f};
        return tl;
    }
    return te;
}

// Returns the distance to the nearest entity on the line, or -1, and leaves its collision group in
// hitKind and its previous velocity in the output. TraceBullet overrides both when land is nearer.
float BulletStrikeGadget::TraceEntities(const XVector2f& o, const XVector2f& d, XVector2f* velocity)
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr)
        return -1.0f;
    float best = -1.0f;
    const float radius = m_block.hitRadius;
    for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr || SkippedGroup(entity->GetCollisionGroup()) || IsOwnerEntity(entity))
            continue;
        const float* previous = entity->GetPreviousPositionRef();
        const XVector2f c = {previous[0], previous[1]};
        const CollisionMask* mask = entity->GetCollisionMask();
        // Without a mask the box shrinks to the entity's centre point. The box is y up, so the
        // test below negates the landscape y.
        const WS_Rect box = mask != nullptr ? mask->GetWorldRect(c.x, c.y) : WS_Rect{c.x, -c.y, c.x, -c.y};
        auto hits = [&](const XVector2f& p) {
            return entity->GetDistanceSquared(p) < radius && box.left <= p.x && p.x <= box.right &&
                   box.bottom <= -p.y && -p.y <= box.top;
        };
        const float ex = c.x - o.x;
        const float ey = c.y - o.y;
        // Each entity is probed at one point, as far along the line as its centre is from the
        // origin. If that point misses, the entity is skipped.
        const float reach = XMath::Sqrt(ex * ex + ey * ey);
        XVector2f p = {o.x + d.x * reach, o.y + d.y * reach};
        if (!hits(p))
            continue;
        // The probe lies inside the entity, so it is moved back one unit at a time until it
        // leaves. The step forward after the loop returns to the last point that still hit, near
        // the entry side.
        for (uint32_t step = 0; step < kEntityWalkSteps; ++step)
        {
            p = {p.x - d.x, p.y - d.y};
            if (!hits(p))
                break;
        }
        p = {p.x + d.x, p.y + d.y};
        // Candidates are compared by squared distance, so a single square root at the end is
        // enough.
        const float distance = (p.x - o.x) * (p.x - o.x) + (p.y - o.y) * (p.y - o.y);
        if (best < 0.0f || distance < best)
        {
            best = distance;
            m_block.hitKind = entity->GetCollisionGroup();
            const float* moved = entity->GetPreviousVelocityRef();
            *velocity = {moved[0], moved[1]};
        }
    }
    if (best < 0.0f)
        return -1.0f;
    const float root = XMath::Sqrt(best);
    // Stops the bullet slightly short of the surface: 10 becomes 9.5. Below a distance of 1 half
    // is taken instead, so 0.6 becomes 0.3 and a close hit never turns negative, which would read
    // as a miss.
    return root - 0.5f > root * 0.5f ? root - 0.5f : root * 0.5f;
}

void BulletStrikeGadget::UpdateShellEffect()
{
    if (!IsRealWorld())
        return;
    // The effect is created with the first bullet that needs it and its id kept, so later bullets
    // restart the same one at the current firing point until Unequip releases it.
    if (m_block.shellEffect == -1 && !m_settings.shellEffect.IsEmpty())
        m_block.shellEffect = EffectsMan::CreateEffect(m_settings.shellEffect, 3, kWhite);
    if (m_block.bulletsLeft > 0 && m_block.shellEffect != -1)
        EffectsMan::StartEffectAt(m_block.shellEffect, {m_block.firingPoint[0], -m_block.firingPoint[1]}, 1);
}
