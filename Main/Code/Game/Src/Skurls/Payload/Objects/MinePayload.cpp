/*
 * Drives a proximity charge through states held as flag bits in m_block: live, armed, fuse
 * running, sinking and dud. Deploy makes it live; Update arms it once its delay has passed and it
 * lies still, searches for something near enough to set it off, and runs the fuse down to Explode
 * or Fizzle. OnCollide only records impacts, and the next Update turns them into sound.
 * UpdateActivity derives the camera interest and the activity from the same flags at the end of
 * each full update.
 */
#include "Skurls/Payload/Objects/MinePayload.h"

#include <cfloat>
#include <cmath>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_MinePayload = {0x5C1E8A37, 0x92D4, 0x4F60, {0xB7, 0x2A, 0x0D, 0x6E, 0x43, 0x9F, 0xC1, 0x58}};

HUX_GAME_CLASS_RECORD(MinePayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(MinePayload, BasePayload, &m_block)

namespace
{
// "Mine"
constexpr uint32_t kEquip_Mine = 16;
constexpr int32_t kPlayMode_Loop = 0;
// Below this a bump makes no sound.
constexpr float kImpactSpeed = 0.1f;
// The speed at which an impact reaches full strength: 5 gives 0.25, and 20 or more gives 1.
constexpr float kImpactNormaliser = 20.0f;
// The last second of a fuse draws the camera most.
constexpr float kAboutToExplodeSeconds = 1.0f;
// A mask of group bits, to be tested against GetCollisionGroupBit and not against a group number.
constexpr uint32_t kVehicleGroups = (1u << kGroup_Vehicle) | (1u << kGroup_StaticGun);

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

IXUnknown* MinePayload::Create()
{
    return static_cast<IXSerializable*>(new MinePayload);
}

MinePayload::MinePayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Mine, 3);
    m_block.flags = 0;
}

MinePayload::~MinePayload() = default;

uint32_t MinePayload::GetSourceEquip()
{
    return kEquip_Mine;
}

void MinePayload::Initialise()
{
    BasePayload::Initialise();
    GetDefinitionFloat("MineArmRadius", &m_armRadius);
    GetDefinitionFloat("MineDudRadius", &m_dudRadius);
    GetDefinitionFloat("MineSpinSpeed", &m_spinSpeed);
    GetDefinitionFloat("MineUprightSpeed", &m_uprightSpeed);
    GetDefinitionFloat("MineArmDelaySecs", &m_armDelay);
    GetDefinitionText("TickSound", &m_tickSound);
    GetDefinitionText("DudSound", &m_dudSound);
    GetDefinitionText("ImpactSoundLandscape", &m_impactLandSound);
    GetDefinitionText("ImpactSoundVehicle", &m_impactVehicleSound);
    GetDefinitionText("TriggerSound", &m_triggerSound);
    GetDefinitionText("MineFuseAnim", &m_fuseAnim);
    GetDefinitionText("DudParticleName", &m_dudParticle);
    // A missing key is no interest (null), not a text naming none of the levels.
    const auto interest = [this](const char* key) {
        XString level;
        const bool found = SUCCEEDED(GetDefinitionText(key, &level));
        return uint32_t(CameraInterestFromName(found ? static_cast<const char*>(level) : nullptr));
    };
    m_tickingInterest = interest("MineTickingInterest");
    m_movingInterest = interest("MineMovingInterest");
    m_aboutToExplodeInterest = interest("MineAboutExplodeInterest");
    m_block.impactParameter = 0.0f;
    m_block.armTimer = 0.0f;
    m_block.fuseTimer = 0.0f;
    m_block.nextTickTime = 0.0f;
    // Records that no interest has been sent yet, for the comparison in UpdateActivity.
    m_block.interest = kInterest_Unset;
    m_block.flags = 0;
}

// ---- deployment ----

void MinePayload::Deploy(const PayloadSpawnDesc& description)
{
    BasePayload::Deploy(description);
    // Set anew at each deployment, since this member lies outside the block.
    m_triggerGroups = kTriggerGroups;
    m_block.flags = 0;
    m_block.dudEffectPlayed = 0;
    // The spawn description alone does not make a dud; the match must allow duds as well.
    if (MatchSpec::AreDudMinesEnabled() && description.MineDud != 0)
        m_block.flags |= kFlag_Dud;
    m_block.flags |= kFlag_Live;

    AddToCollisionGroup();
    XVector2f spawn = description.Position;
    // The fallback takes the placement offset back out of the spawn point: (80, 40) with an offset
    // of (5, 0) gives (75, 40).
    XVector2f fallback = {spawn.x - description.PlacementOffset.x, spawn.y - description.PlacementOffset.y};
    PlaceAtWorldPositionWithMask(LegacyLandscape::LandscapeToWorld(spawn), kCollideGroups,
                                 LegacyLandscape::LandscapeToWorld(fallback));

    SetVelocity(description.Direction);
    SetCollideWithGroups(kCollideGroups);
    SetWaterDrag(PlacedWaterDrag(description.Position));
    SetBounce(0.6f);
    SetVerticalBounce(0.6f);

    // Bombers and scripts place mines ready; a thrown one slides freely until it arms.
    bool armNow = description.MinePreArmed != 0 || description.ScriptObjectId != -1;
    if (armNow)
        SetFrictionScale(1.0f);
    else
    {
        SetFriction(0.0f);
        // A delay of 0 or less arms at once. Either way armTimer gets a fresh value, from the line
        // below or from Arm, so nothing is left over from an earlier use.
        armNow = !(m_armDelay > 0.0f);
        if (!armNow)
            m_block.armTimer = m_armDelay;
    }

    SetMass(1.0f);
    SetCanClimb(false);
    SetCollidable(true);
    StorePreviousState();
    SetMeshSpin(0.0f);
    // Must follow SetCanClimb(false) above, because Arm allows climbing and the later call wins.
    if (armNow)
        Arm();

    m_block.fuseTimer = 0.0f;
    m_block.nextTickTime = 0.0f;
    m_block.interest = kInterest_Unset;
    SetMeshAnimation("Off");
}

// Ends the waiting phase. Zeroing armTimer matters beyond the countdown: ApplyExplosion reads a
// value above 0 as a mine that has yet to arm.
void MinePayload::Arm()
{
    SetFrictionScale(1.0f);
    SetCanClimb(true);
    m_block.armTimer = 0.0f;
    m_block.flags |= kFlag_Armed;
}

// ---- the frame ----

float MinePayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    // Position, velocity and movement are sampled after the base update and used for the rest of
    // this step.
    const XVector2f landscape = GetLandscapePosition();
    const XVector2f velocity = GetVelocity();
    const bool moving = IsMoving(kMovingSpeed);
    bool alive = GetLifeState() == kLife_Alive;
    const bool sinking = IsSinkingNow();
    const bool live = (m_block.flags & kFlag_Live) != 0;

    bool mayArm = false;
    if (live && !IsArmed())
    {
        TickTimer(m_block.armTimer);
        // Both conditions are needed: a mine with a delay of 2 seconds that is still rolling at 3
        // arms only when it comes to rest.
        mayArm = !(m_block.armTimer > 0.0f) && !moving;
    }

    if (IsFuseRunning())
    {
        TickTimer(m_block.fuseTimer);
        // A sinking mine is left out, so its fuse cannot set it off in the water; the sinking
        // branch below then clears the fuse flag.
        if (!(m_block.fuseTimer > 0.0f) && !sinking)
        {
            // A dud goes off only once nothing of its trigger groups is left near it.
            if (IsDud() && FindTriggeringEntity(m_dudRadius) != nullptr)
                Fizzle();
            else
            {
                // Explode also kills the mine, so the rest of the step is skipped.
                Explode(landscape);
                return step;
            }
        }
    }

    // The live flag is read again because Fizzle may have cleared it just above. Arming comes
    // before the search for a target, so a mine that arms beside one can be set off in this same
    // update.
    if (mayArm && (m_block.flags & kFlag_Live) != 0)
        Arm();

    alive = GetLifeState() == kLife_Alive;
    if (alive)
    {
        if (sinking)
        {
            // Done once on the way down: the fuse is dropped for good and only the ocean still
            // collides. The flag also makes IsExplosionSuppressed answer true.
            if ((m_block.flags & kFlag_Sinking) == 0)
            {
                SetCollideWithGroups(kOceanOnly);
                m_block.flags = uint8_t((m_block.flags & ~kFlag_Fuse) | kFlag_Sinking);
                SetMeshAnimation("Off");
            }
            if (IsUnderWater(landscape.y))
            {
                Kill();
                return step;
            }
        }
        else if ((m_block.flags & kFlag_Live) != 0 && IsArmed() && !IsFuseRunning() &&
                 FindTriggeringEntity(m_armRadius) != nullptr)
            SetOff(gameTime);
    }

    if (IsSimulated() == 0)
    {
        // SetOff stores the current time and this test is strict, so the first tick sounds in a
        // later update than the trigger sound.
        if (IsFuseRunning() && gameTime > m_block.nextTickTime)
        {
            m_block.nextTickTime = gameTime + kTickSeconds;
            if (!m_tickSound.IsEmpty())
                SoundMan::PlaySoundAt(m_tickSound, GetWorldPosition());
        }
        PlayImpactSounds();
    }

    XVector2f at = GetPosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));
    UpdateSpin(moving, velocity.x);
    UpdateActivity(alive, sinking, moving);
    return step;
}

// Starts the fuse. The state is written before the simulation test, so a simulated mine runs the
// same countdown and lacks only the animation and the sound. With a match setting of 0 the fuse is
// already spent when the next update looks at it.
void MinePayload::SetOff(float gameTime)
{
    m_block.flags |= kFlag_Fuse;
    m_block.nextTickTime = gameTime;
    m_block.fuseTimer = float(MatchSpec::GetMineFuseSecs());
    if (IsSimulated() != 0)
        return;
    SetMeshAnimation(m_fuseAnim);
    if (!m_triggerSound.IsEmpty())
        SoundMan::PlaySoundAt(m_triggerSound, GetWorldPosition());
}

// Turns a dud into a lasting prop. Sound and particles are guarded by dudEffectPlayed, so they
// come once per deployment, while the change of state below is made in simulation too.
void MinePayload::Fizzle()
{
    if (IsSimulated() == 0 && m_block.dudEffectPlayed == 0)
    {
        TrackedVector2 at = {0.0f, 0.0f, 0};
        GetTrackedValue(kTrackKey_Pos2, &at);
        if (!m_dudSound.IsEmpty())
            SoundMan::PlaySoundAt(m_dudSound, {at.x, at.y});
        static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        if (!m_dudParticle.IsEmpty())
            EffectsMan::SpawnTransientEffect(m_dudParticle, 15, {at.x, at.y}, kWhite);
        m_block.dudEffectPlayed = 1;
        StopMeshAnimation();
    }
    // The mine stays where it is and never reacts again.
    m_block.armTimer = FLT_MAX;
    m_block.fuseTimer = FLT_MAX;
    // Clearing the live flag is what shuts the mine down: Update arms, searches and starts a fuse
    // only for a live mine.
    m_block.flags &= uint8_t(~(kFlag_Live | kFlag_Armed | kFlag_Fuse));
    ReleaseActivity();
    SetMeshAnimation("Off");
}

void MinePayload::PlayImpactSounds()
{
    const XVector2f at = GetWorldPosition();
    // Both sounds share one strength value, that of the latest recorded impact.
    if ((m_block.flags & kFlag_LandImpactSound) != 0 && !m_impactLandSound.IsEmpty())
        SoundMan::PlaySoundAtWithValue(m_impactLandSound, at, m_block.impactParameter);
    if ((m_block.flags & kFlag_VehicleImpactSound) != 0 && !m_impactVehicleSound.IsEmpty())
        SoundMan::PlaySoundAtWithValue(m_impactVehicleSound, at, m_block.impactParameter);
    // Cleared even when a sound name is empty, so each recorded impact is answered once and does
    // not repeat every update.
    m_block.flags &= uint8_t(~(kFlag_LandImpactSound | kFlag_VehicleImpactSound));
}

// Spin is counted in whole turns. While moving it rolls against the sign of the horizontal
// velocity; at rest it is brought within half a turn of upright and shrunk towards 0.
void MinePayload::UpdateSpin(bool moving, float vx)
{
    float spin = GetMeshSpin();
    if (moving)
        spin -= vx * m_spinSpeed;
    else
    {
        // A resting mine rights itself by the shorter way round.
        if (spin > 1.0f || spin < -1.0f)
            spin = std::fmod(spin, 1.0f);
        // A spin of 2.75 was reduced to 0.75 and becomes -0.25, a quarter turn back in place of
        // three quarters on. The remainder keeps its sign, so -0.6 needs the other branch and
        // becomes 0.4.
        if (spin > 0.5f)
            spin -= 1.0f;
        else if (spin < -0.5f)
            spin += 1.0f;
        // Takes off a share of the tilt each step. If the product is 0.1, -0.25 becomes -0.225; at
        // 1 or more the clamp gives 0 and the mine is upright at once, without swinging past.
        spin *= Clamp01(1.0f - kLogicStep * m_uprightSpeed);
    }
    SetMeshSpin(spin);
}

void MinePayload::UpdateActivity(bool alive, bool sinking, bool moving)
{
    const bool live = (m_block.flags & kFlag_Live) != 0;
    // The activity is held while something is still to happen: a fuse, movement or arming. A mine
    // lying armed and still gives it up below, so it does not count as active while it waits for a
    // target.
    if (alive && !sinking && live && (IsFuseRunning() || moving || !IsArmed()))
    {
        if (!HasActivity())
            RegisterActivity();
        SetActivityState(true);
        // This stands for an armed mine that is merely pushed along: it is active but asks for no
        // camera interest.
        uint32_t wanted = uint32_t(kInterest_None);
        if (IsFuseRunning())
            wanted = m_block.fuseTimer < kAboutToExplodeSeconds ? m_aboutToExplodeInterest : m_tickingInterest;
        else if (!IsArmed())
            wanted = m_movingInterest;
        // The interest is passed on only when it changes, not every update.
        if (wanted != m_block.interest)
        {
            SetActivityInterest(int32_t(wanted));
            m_block.interest = wanted;
        }
        return;
    }
    if (HasActivity())
    {
        SetActivityState(false);
        SetActivityInterest(kInterest_None);
        ReleaseActivity();
        m_block.interest = uint32_t(kInterest_None);
    }
}

void MinePayload::SetMeshAnimation(const char* name)
{
    // Empty names are ignored, so with no fuse animation defined the current one goes on playing.
    if (name != nullptr && name[0] != '\0')
        PlayMeshAnimation(name, kPlayMode_Loop, false, true);
}

// ---- contact, explosions ----

void MinePayload::Explode(const XVector2f& at)
{
    // The base explosion runs while the mine's state is still intact; the fuse and flags are
    // cleared afterwards and Kill comes last.
    BasePayload::Explode(at);
    m_block.fuseTimer = 0.0f;
    m_block.nextTickTime = 0.0f;
    m_block.flags &= uint8_t(~(kFlag_Armed | kFlag_Fuse));
    Kill();
}

bool MinePayload::IsExplosionSuppressed()
{
    return (m_block.flags & kFlag_Sinking) != 0;
}

// Decides who may bump the mine. Some creatures are turned away here, and whatever is left is
// judged by the base.
bool MinePayload::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    if (hitter != nullptr)
    {
        const int32_t group = hitter->GetCollisionGroup();
        if (group == kGroup_Skurl)
            return false;
        // Applies to the run of creature groups between these two values, which must therefore
        // stay together, and only while m_ignoresCreatures is set.
        if (m_ignoresCreatures && group >= kGroup_SkurlMoving && group <= kGroup_SkurlRoping)
            return false;
        // The flier of the turn may hover on a mine without bumping it along.
        SkurlMan* skurls = SkurlMan::GetInstance();
        Skurl* current = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
        if (current != nullptr && static_cast<PhysicsEntity*>(current) == hitter && current->IsJetPackFlying())
            return false;
    }
    return BasePayload::OnHitBy(hitter, side, queue);
}

bool MinePayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    const bool answer = BasePayload::OnCollide(other, side);
    // What follows only prepares sounds, so a simulated mine stops at the base's answer.
    if (IsSimulated() != 0)
        return answer;
    const XVector2f v = GetVelocity();
    const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
    if (speed > kImpactSpeed)
    {
        m_block.impactParameter = Clamp01(speed / kImpactNormaliser);
        // A null partner counts as land. The flag is only noted here; PlayImpactSounds plays it
        // from Update, so several contacts of one kind before then make a single sound.
        const bool vehicle = other != nullptr && (other->GetCollisionGroupBit() & kVehicleGroups) != 0;
        m_block.flags |= vehicle ? kFlag_VehicleImpactSound : kFlag_LandImpactSound;
    }
    return answer;
}

// The hit is the first operand of the test, so it is applied to every mine, armed or not; only the
// friction depends on the timer.
void MinePayload::ApplyExplosion(const ExplosionDesc& description)
{
    // A mine blown about before it arms does not slide on forever.
    if (ApplyExplosionHit(description) && m_block.armTimer > 0.0f)
        SetFrictionScale(1.0f);
}
