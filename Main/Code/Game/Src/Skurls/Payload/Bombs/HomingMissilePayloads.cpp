/*
 * Steers a launched missile toward a chosen point with two countdowns kept in the saved block.
 * Deploy fills that block and resets the look; on each step Update lets the base missile move
 * first, then runs the countdowns and either homes or turns the missile into a dud. Home keeps its
 * own velocity in the block and writes it over the physics velocity, so the flight depends on
 * values that survive a save. The tuning is not in the block and is read again from the equipment
 * row. The clustile reuses all of this and changes only its source equipment and the chaining of
 * its explosion.
 */
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"

#include <cstring>

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_HomingMissilePayload = {0x715C464A, 0xCD69, 0x4972, {0x8B, 0xC0, 0x1A, 0x00, 0xC7, 0x82, 0x4A, 0xBB}};
const CLSID CLSID_HomingClustilePayload = {0x33CE3143, 0x3F54, 0x485A, {0xB5, 0x24, 0x98, 0x02, 0xAB, 0xD7, 0xCC, 0x47}};

HUX_GAME_CLASS_RECORD(HomingMissilePayload, XEntityClass, MissilePayload)
HUX_GAME_CLASS_RECORD(HomingClustilePayload, XEntityClass, HomingMissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(HomingMissilePayload, MissilePayload, &m_block)

namespace
{
// "HomingMissile", "HomingClustile"
constexpr uint32_t kEquip_HomingMissile = 22;
constexpr uint32_t kEquip_HomingClustile = 41;
constexpr int32_t kPlayMode_Loop = 0;
constexpr uint32_t kPlayMode_Once = 2;

// A countdown toward 0 that stops there; at or below 0 it is left as it is (-1 never ends).
void CountDownTimer(float& seconds)
{
    // A remainder of one step or less becomes exactly 0, which the == 0.0f tests in Update rely
    // on.
    if (seconds > 0.0f)
        seconds = seconds > kLogicStep ? seconds - kLogicStep : 0.0f;
}
} // namespace

IXUnknown* HomingMissilePayload::Create()
{
    return static_cast<IXSerializable*>(new HomingMissilePayload);
}

// A derived class hands its own record through here; a null record falls back to this class's.
HomingMissilePayload::HomingMissilePayload(HuxClass* record)
    : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    // Clears the reserved bytes too, since the block is saved whole.
    std::memset(&m_block, 0, sizeof(m_block));
}

HomingMissilePayload::~HomingMissilePayload() = default;

uint32_t HomingMissilePayload::GetSourceEquip()
{
    return kEquip_HomingMissile;
}

void HomingMissilePayload::Initialise()
{
    MissilePayload::Initialise();
    // Created at most once, however often Initialise runs; Deploy gives it its event name.
    if (IsSimulated() == 0 && !m_pTrailSound)
        m_pTrailSound.Attach(BaseSound::Create("", this));
    SetCollision(kGroup_Missile, 3);
    SetOrientationMode(kOrient_Rolling);
    SetImpactMode(kImpact_Homing);
    SetChainOnExplosion(0);
    SetCollideMask(kDetonateGroups);
    SetSinkingGroups(kSinkingHomingGroups);
    SetExtraCollideGroups(0);
    m_maxSpeed = 32.0f;
    m_seekFactor = 1.5f;
    m_ignoreDistance = 1.0f;
    // The tuning is in no snapshot: a missile loaded into a world built afresh, never deployed
    // there, must steer by the row as the saved one did.
    ReadTuning();
}

void HomingMissilePayload::ReadTuning()
{
    GetDefinitionFloat("HomingMaxSpeed", &m_maxSpeed);
    GetDefinitionFloat("HomingSeekFactor", &m_seekFactor);
    GetDefinitionFloat("HomingDistIgnore", &m_ignoreDistance);
}

void HomingMissilePayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    m_block.velocityCaptured = 0;
    m_block.lockSoundPlayed = 0;
    m_block.dud = 0;
    XVector2f target = description.TargetPosition;
    // Home subtracts GetPosition from this point, so both must be in landscape coordinates.
    const XVector2f landscape = LegacyLandscape::WorldToLandscape(target);
    m_block.target[0] = landscape.x;
    m_block.target[1] = landscape.y;
    PlayMeshAnimation("Go", kPlayMode_Loop, false, false);
    if (IsSimulated() == 0 && m_pTrailSound)
    {
        XString trail;
        GetDefinitionText("TrailSound", &trail);
        m_pTrailSound->SetEventName(trail);
    }
    // A row without the timings flies unguided: it turns dud at once.
    float delay = 0.0f;
    float period = 0.0f;
    GetDefinitionFloat("HomingDelay", &delay);
    GetDefinitionFloat("HomingPeriod", &period);
    m_block.delayLeft = delay;
    // Both timers run from launch, so the delay is counted in: a delay of 1 and a period of 3
    // start this at 4, leaving 3 seconds of homing when the delay ends.
    m_block.homingLeft = delay + period;
    ReadTuning();
    // ShowLook returns early when the look already matches, so the flag is set to the opposite
    // first to force the launch look on.
    m_block.homingLook = 1;
    ShowLook(false);
}

int32_t HomingMissilePayload::EnsureTrailEffect()
{
    // The sound follows the base's trail effect, whose result is passed on unchanged.
    const int32_t effect = MissilePayload::EnsureTrailEffect();
    if (IsSimulated() == 0 && m_pTrailSound)
        m_pTrailSound->Play(0);
    return effect;
}

void HomingMissilePayload::StopTrailEffect()
{
    MissilePayload::StopTrailEffect();
    if (IsSimulated() == 0 && m_pTrailSound)
        m_pTrailSound->Stop(kSoundStop_FadeOut);
}

float HomingMissilePayload::Update(float gameTime)
{
    const float step = MissilePayload::Update(gameTime);
    // The base update may have ended the missile's life; the timers and the steering must not run
    // after that.
    if (GetLifeState() != kLife_Alive)
        return step;
    CountDown();
    if (m_block.delayLeft == 0.0f && m_block.homingLeft != 0.0f)
    {
        // Runs on the first homing step only; the flag is in the saved block, so a loaded missile
        // does not repeat the lock sound.
        if (m_block.lockSoundPlayed == 0)
        {
            PlayAtMissile("LockSound");
            EnsureTrailEffect();
            m_block.lockSoundPlayed = 1;
        }
        Home();
    }
    else if (m_block.homingLeft == 0.0f && m_block.dud == 0)
        TurnDud();
    return step;
}

void HomingMissilePayload::CountDown()
{
    CountDownTimer(m_block.delayLeft);
    CountDownTimer(m_block.homingLeft);
}

// In a world 1000 wide, a distance of 200 gives 0.8, while 900 gives 0.1 and is raised to 0.25.
float HomingMissilePayload::SteeringStrength(float distance, float worldWidth)
{
    // A world without width gives no scale: steer at full strength rather than by a NaN.
    if (!(worldWidth > 0.0f))
        return 1.0f;
    float k = worldWidth - distance;
    // Caps the strength at 1; a NaN distance fails the comparison and also ends up at full
    // strength.
    k = k < worldWidth ? k : worldWidth;
    const float quarter = 0.25f * worldWidth;
    k = k > quarter ? k : quarter;
    return k / worldWidth;
}

void HomingMissilePayload::Home()
{
    ShowLook(true);
    const XVector2f p = GetPosition();
    // From the first step on the homing velocity is the missile's own.
    if (m_block.velocityCaptured == 0)
    {
        const XVector2f v = GetVelocity();
        m_block.homingVelocity[0] = v.x;
        m_block.homingVelocity[1] = v.y;
        m_block.velocityCaptured = 1;
    }
    XVector2f t = {m_block.target[0] - p.x, m_block.target[1] - p.y};
    const float squared = t.x * t.x + t.y * t.y;
    const float dist = XMath::Sqrt(squared);
    // This close, the direction would swing wildly, so the velocity is left alone for this step.
    if (dist < m_ignoreDistance)
        return;
    // Guards the division when the ignore distance is tuned to 0 and the missile sits on the
    // point.
    if (squared > 1e-9f)
        t = {t.x / dist, t.y / dist};
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    // The pull is added to the velocity, so the missile turns gradually: strength 0.8 with a seek
    // factor of 1.5 adds 1.2 toward the point each step.
    const float k = SteeringStrength(dist, bounds.right - bounds.left);
    XVector2f v = {m_block.homingVelocity[0] + t.x * k * m_seekFactor,
                   m_block.homingVelocity[1] + t.y * k * m_seekFactor};
    // A point from a peer or a replay, or a loaded homing velocity, that is no number gives no
    // direction: the missile flies on as the physics moves it.
    if (!IsFinitePoint(v))
        return;
    const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
    // Scales both parts alike to keep the direction: (24, 32) has speed 40 and becomes (19.2,
    // 25.6) at a maximum of 32.
    if (speed > m_maxSpeed)
        v = {v.x / speed * m_maxSpeed, v.y / speed * m_maxSpeed};
    // Stored only after the finite check and the cap, as the next step builds on it.
    m_block.homingVelocity[0] = v.x;
    m_block.homingVelocity[1] = v.y;
    SetVelocity(v);
}

void HomingMissilePayload::TurnDud()
{
    StopTrailEffect();
    PlayAtMissile("DudSound");
    // Keeps Update from coming back here on later steps.
    m_block.dud = 1;
    if (m_block.homingLook != 0)
        ShowLook(false);
}

// The launch look spins and shows "Red"; the homing look points along the flight and shows "Blue".
void HomingMissilePayload::ShowLook(bool homing)
{
    if ((m_block.homingLook != 0) == homing)
        return;
    SetOrientationMode(homing ? kOrient_AlongFlight : kOrient_Rolling);
    if (BaseMesh* mesh = GetMesh())
    {
        const char* shown = homing ? "Blue" : "Red";
        mesh->StartAnimation(mesh->SetAnimationByName(shown, false, true, kPlayMode_Once, 0, 1.0f, 0.0f));
        mesh->StopAnimationByName(homing ? "Red" : "Blue");
    }
    m_block.homingLook = homing ? 1 : 0;
}

void HomingMissilePayload::PlayAtMissile(const char* key)
{
    if (IsSimulated() != 0)
        return;
    XString name;
    GetDefinitionText(key, &name);
    if (!name.IsEmpty())
        SoundMan::PlaySoundAt(name, GetWorldPosition());
}

// ---- the clustile ----

IXUnknown* HomingClustilePayload::Create()
{
    return static_cast<IXSerializable*>(new HomingClustilePayload);
}

HomingClustilePayload::HomingClustilePayload(HuxClass* record)
    : HomingMissilePayload(record != nullptr ? record : GetStaticClass())
{
}

HomingClustilePayload::~HomingClustilePayload() = default;

uint32_t HomingClustilePayload::GetSourceEquip()
{
    return kEquip_HomingClustile;
}

void HomingClustilePayload::Initialise()
{
    HomingMissilePayload::Initialise();
    // Must follow the base call, which switches chaining off.
    SetChainOnExplosion(1);
}
