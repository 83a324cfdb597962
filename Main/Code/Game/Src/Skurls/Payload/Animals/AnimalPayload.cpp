/*
 * Walks an animal over the land on top of the missile's flight: from rest it steps forward, and at
 * a wall, a drop or water it turns, jumps or detonates as its definition's walk settings decide.
 * Update runs the timers down, then the missile's update, WalkStep, the crate search and the
 * choice of the next state. Steps and contacts restart stepTimer, and while it runs the animal
 * counts as running rather than jumping. The changing state sits in the snapshot block m_block,
 * the settings in m_walk. Crate collection, run sounds and animation updates are left to the real
 * animal, not its simulated copies.
 */
#include "Skurls/Payload/Animals/AnimalPayload.h"

#include <cmath>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"
#include "XTask/BaseTask.h"

const CLSID CLSID_AnimalPayload = {0x9B3D5E27, 0x41C8, 0x4F6A, {0x8E, 0x02, 0xD7, 0x5B, 0x16, 0xA3, 0xC9, 0x4E}};

HUX_GAME_CLASS_RECORD(AnimalPayload, XEntityClass, MissilePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(AnimalPayload, MissilePayload, &m_block)

namespace
{
constexpr float kPi = 3.1415927f;
constexpr uint32_t kLandOnly = 1u << kGroup_Land;
constexpr uint32_t kStop_Now = 1;
constexpr int32_t kPlay_Loop = 0;

bool IsLive(uint32_t lifeState)
{
    // Tests one bit, not equality, so any state that includes the alive bit passes;
    // GetControlFlags rules out kLife_Dying separately.
    return (lifeState & DestructibleEntity::kLife_Alive) != 0;
}
} // namespace

IXUnknown* AnimalPayload::Create()
{
    return static_cast<IXSerializable*>(new AnimalPayload);
}

AnimalPayload::AnimalPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, 3);
    SetImpactMode(3);
    SetChainOnExplosion(0);
    SetExtraCollideGroups(0);
    SetOrientationMode(kOrient_None);
    SetCollideMask(0);
    // The timers, the states and the half width get their values in Deploy, at each release.
    m_block.marker = kSnapshotMarker;
    m_block.updateCount = 0;
    m_block.walkingEnabled = 1;
    m_block.rope = 0;
    m_block.ropeFire = 0;
    m_block.reserved39 = 0;
}

AnimalPayload::~AnimalPayload() = default;

uint32_t AnimalPayload::GetSourceEquip()
{
    return kEquip_Nothing;
}

// ---- set-up ----

void AnimalPayload::Initialise()
{
    MissilePayload::Initialise();
    ReadWalk();
    // A simulated animal keeps both sound pointers null, so code that uses them must test them
    // first.
    if (IsSimulated() != 0)
        return;
    m_pLandscapeRunSound.Attach(BaseSound::Create("", this));
    m_pVehicleRunSound.Attach(BaseSound::Create("", this));
}

// The walking keys have no coded default: every animal's row must give them, so a missing one is
// reported by the reader (and reads 0) rather than passed over in silence.
void AnimalPayload::ReadWalk()
{
    Walk& w = m_walk;
    w = Walk();
    GetDefinitionInt("WalkSpeed", &w.walkSpeed);
    GetDefinitionInt("WalkHeight", &w.walkHeight);
    GetDefinitionInt("CliffHeight", &w.cliffHeight);
    // The angles double as switches in WalkStep: a negative one can detonate the animal in place
    // of the jump, and a clear angle of 0 rules the clearing jump out.
    GetDefinitionInt("JumpDownAngle", &w.jumpDownAngle);
    GetDefinitionInt("JumpDownSpeed", &w.jumpDownSpeed);
    GetDefinitionInt("JumpClearAngle", &w.jumpClearAngle);
    GetDefinitionInt("JumpClearSpeed", &w.jumpClearSpeed);
    GetDefinitionFloat("WalkSpriteYOffset", &w.walkSpriteYOffset);
    GetDefinitionFloat("JumpSteepDist", &w.jumpSteepDist);
    GetDefinitionFloat("RoofProximityDist", &w.roofProximity);
    GetDefinitionBool("CanMoveWhenDeployed", &w.canMoveWhenDeployed);
    GetDefinitionVector("JumpBlock1", &w.jumpBlock1);
    GetDefinitionVector("JumpBlock2", &w.jumpBlock2);
    GetDefinitionVector("CrateCollectSize", &w.crateCollectSize);
    GetDefinitionFloat("IgnoreNearbyVehicleTime", &w.ignoreVehicleTime);
}

void AnimalPayload::ResetDamageState()
{
    DestructibleEntity::ResetDamageState();
    const struct
    {
        BaseSound* sound;
        const char* key;
    } runs[] = {{m_pLandscapeRunSound.Get(), "?RunSoundLandscape"}, {m_pVehicleRunSound.Get(), "?RunSoundVehicle"}};
    for (const auto& run : runs)
        if (run.sound != nullptr)
        {
            XString name;
            GetDefinitionText(run.key, &name);
            run.sound->SetEventName(name);
        }
}

void AnimalPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // Facing 1 is towards positive x, so an animal dropped straight down faces right.
    SetMeshFacing(description.Direction.x >= 0.0f ? 1u : 0u);
    SetVerticalBounce(0.0f);
    SetFriction(0.0f);
    SetCollideWithGroups(GetCollideMask() | m_animalGroups);
    m_block.stepTimer = 0.0f;
    m_block.attackTimer = 0.0f;
    m_block.attackLength = 0.0f;
    if (IsSimulated() == 0)
        if (BaseMesh* mesh = GetMesh())
        {
            // Without an "Attack" animation, or in a simulation, the length stays 0 and SetState
            // lets the next state replace an attack at once.
            const int32_t attack = mesh->FindAnimation("Attack");
            if (attack != -1)
                m_block.attackLength = mesh->GetAnimationLength(attack);
        }
    // No state counts as shown yet, so the first UpdateAnimation sees a change and starts "Run".
    m_block.shownState = kState_NoneShown;
    m_block.state = kState_Run;
    m_block.pendingState = kState_Run;
    m_block.rope = 0;
    m_block.ropeFire = 0;
    const CollisionMask* mask = GetCollisionMask();
    // Whole-number halving: a mask 15 wide gives 7. Without a mask, 1 still lets PushAside probe
    // beside the animal.
    m_block.halfWidth = mask != nullptr ? float(mask->GetWidth() / 2) : 1.0f;
    // Released inside a vehicle (the one it was launched from, or one it lands in at once), the
    // animal walks out of it for a while rather than being stopped by it.
    XVector2f released = description.Position;
    LegacyLandscape::LandscapeToWorld(released);
    if (const VehicleMan* vehicles = VehicleMan::Get())
        if (BaseVehicle* vehicle = vehicles->FindVehicleAt(released, description.Facing))
            SetIgnoredVehicle(vehicles->IndexOf(vehicle), m_walk.ignoreVehicleTime);
}

// ---- the frame ----

float AnimalPayload::Update(float gameTime)
{
    m_block.updateCount += 1;
    // Ticked before WalkStep, so a step taken in this call leaves the full kStepSeconds for
    // ChooseNextState to see.
    TickTimer(m_block.stepTimer);
    TickTimer(m_block.attackTimer);
    const float step = MissilePayload::Update(gameTime);
    const bool sinking = IsSinkingNow();
    // Must be set every frame: ChooseNextState ended the last one by choosing among the rope, run
    // and jump states, and UpdateAnimation below has to see sinking.
    if (sinking)
        SetState(kState_Sink);
    const bool real = IsSimulated() == 0;
    if (real)
        UpdateAnimation();
    if (IsAliveNotDying() && !sinking && m_block.walkingEnabled != 0)
    {
        bool ended = false;
        WalkStep(&ended);
    }
    // WalkStep may have moved the animal, so the world position is worked out again before the
    // sounds take it.
    XVector2f landscape = GetLandscapePosition();
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(landscape));
    if (real)
        CollectNearbyCrates();
    const XVector2f world = GetWorldPosition();
    for (BaseSound* sound : {m_pLandscapeRunSound.Get(), m_pVehicleRunSound.Get()})
        if (sound != nullptr && sound->IsPlaying())
            sound->SetPosition(world.x, world.y);
    ChooseNextState();
    return step;
}

void AnimalPayload::ChooseNextState()
{
    // ropeFire outranks rope, and both outrank the timer. Otherwise a step or contact within
    // kStepSeconds means running, and a spent timer means jumping.
    if (m_block.ropeFire != 0)
        SetState(kState_RopeFire);
    else if (m_block.rope != 0)
        SetState(kState_Rope);
    else if (m_block.stepTimer != 0.0f)
        SetState(kState_Run);
    else
        SetState(kState_Jump);
}

void AnimalPayload::SetState(int32_t state)
{
    // An attack holds its state until attackTimer runs out. With a length of 0.5, a run asked for
    // meanwhile only lands in pendingState, and the first call after the half second sets it.
    // Asking for an attack during one does not restart the timer.
    if (state == kState_Attack && m_block.state != kState_Attack)
    {
        m_block.attackTimer = m_block.attackLength;
        m_block.state = m_block.pendingState = state;
    }
    else if (m_block.state == kState_Attack && m_block.attackTimer > 0.0f)
        m_block.pendingState = state;
    else
        m_block.state = m_block.pendingState = state;
}

void AnimalPayload::UpdateAnimation()
{
    if (!IsAliveNotDying())
        return;
    const int32_t state = m_block.state;
    // A change normally only stops the old animation here; the new one starts at the next call,
    // when shownState matches. Run is the exception and starts in the same call.
    if (state != m_block.shownState)
    {
        StopMeshAnimation();
        m_block.shownState = state;
        // This range test relies on the order of the kState values: a state added between the two
        // would silence the run sounds as well.
        if ((state >= kState_Jump && state <= kState_FallSuper) || state == kState_Rope)
        {
            StopRunSounds();
            return;
        }
        if (state != kState_Run)
            return;
    }
    switch (state)
    {
    case kState_None:
        StopMeshAnimation();
        break;
    case kState_FlySuper:
    case kState_FlyAqua:
        PlayMeshAnimationHold(state == kState_FlySuper ? "FlySuper" : "FlyAqua");
        PlaySecondaryAnimation("CapeFlap", false);
        break;
    default:
    {
        static const char* const kNames[] = {nullptr, "Run",       "Jump",   "Sink", nullptr,
                                             nullptr, "FallSuper", "Attack", "Rope", "RopeFire"};
        // The table is indexed by state value, so its order must follow the kState values. States
        // with a null name play nothing here.
        if (state > 0 && state < int32_t(sizeof(kNames) / sizeof(kNames[0])) && kNames[state] != nullptr)
            PlayMeshAnimation(kNames[state], kPlay_Loop, false, false);
        break;
    }
    }
}

// ---- walking ----

void AnimalPayload::WalkStep(bool* ended)
{
    // Finds a target x, y in landscape coordinates, where y grows downwards, moves there against
    // the land only, and finally jumps or detonates if asked to. ended reports a step that
    // finished in a jump or a detonation.
    float dir = GetFacingSign();
    *ended = false;
    // Only an animal at rest steps; one in flight is left to the missile's update.
    if (IsSinkingNow() || IsMoving(kRestThreshold))
        return;
    const Walk& w = m_walk;
    const XVector2f at = GetLandscapePosition();
    float x = at.x;
    const float y0 = at.y - w.walkSpriteYOffset;
    float y = y0;
    // A walk speed of 50 gives 50 * 2 / 100 = 1 unit a call, or -1 when facing left.
    const float step = float(w.walkSpeed) * 2.0f / 100.0f * dir;
    bool jump = false;
    // The probe's answer is handled as 1 for a way that can be walked, 0 for a blocked one and -1
    // for land that falls away.
    switch (ProbeCollision(step, &x, &y, w.walkHeight, w.cliffHeight, true, 0))
    {
    case 1:
        TryMoveToXY(x, y);
        m_block.stepTimer = kStepSeconds;
        break;
    case 0:
        if (SlideWhenStuck(x, y0, step))
        {
            // The slide has already moved the animal, so x and y must catch up, or the move
            // further down would pull it back.
            x += step;
            y = GetLandscapePosition().y;
            break;
        }
        // At a wall, a negative clear angle detonates further down, 0 only turns the animal round,
        // and a positive one turns it and tries a jump. dir is read again because the jump block
        // probes are mirrored by it.
        if (w.jumpClearAngle >= 0)
        {
            TurnAround();
            dir = GetFacingSign();
        }
        jump = true;
        break;
    case -1:
        if (w.jumpDownAngle < 0)
        {
            *ended = true;
            RequestDetonation();
            return;
        }
        // A jump-down angle of 0 hands the drop to the clearing jump's rules. A positive one jumps
        // down at once, unless the clear angle is exactly 1, which also picks the clearing jump.
        if (w.jumpDownAngle == 0)
            jump = w.jumpClearAngle >= 0;
        else if (w.jumpClearAngle == 1)
            jump = true;
        else
        {
            *ended = true;
            Jump(w.jumpDownAngle, w.jumpDownSpeed);
            return;
        }
        break;
    default:
        break;
    }
    const float water = BaseTurnStats::GetWaterLevel(true);
    // A larger y is lower. With water at 600, a target of 603 becomes 599 and a jump is asked for.
    if (y >= water)
    {
        y = water - 1.0f;
        jump = true;
    }
    if (w.jumpClearAngle >= 1)
    {
        // The blocks are offsets ahead and upwards: facing left at (200, 100), a block of (10, 8)
        // probes (190, 92).
        const PhysicsEntity* b1 = FindCollisionAt({x + w.jumpBlock1.x * dir, y - w.jumpBlock1.y});
        const PhysicsEntity* b2 = FindCollisionAt({x + w.jumpBlock2.x * dir, y - w.jumpBlock2.y});
        // A pending jump, a height change of at least jumpSteepDist or a hit at either probe asks
        // for a jump, but the point roofProximity above must be free. With a distance of 5, going
        // from y 100 to 94 is steep enough.
        if (jump || std::fabs(y - y0) >= w.jumpSteepDist || b1 != nullptr || b2 != nullptr)
            jump = FindCollisionAt({x, y - w.roofProximity}) == nullptr;
        else
            jump = false;
    }
    // Only land may stop this move. The saved groups go back straight after it, or the animal
    // would stay unable to hit anything else.
    const uint32_t groups = GetCollideWithGroups();
    SetCollideWithGroups(kLandOnly);
    TryMoveToXY(x, y);
    SetCollideWithGroups(groups);
    if (jump && w.jumpClearAngle != 0)
    {
        *ended = true;
        if (w.jumpClearAngle < 0)
            RequestDetonation();
        else
            Jump(w.jumpClearAngle, w.jumpClearSpeed);
    }
}

bool AnimalPayload::SlideWhenStuck(float x, float y0, float step)
{
    const XVector2f now = GetLandscapePosition();
    const XVector2f before = GetPreviousLandscapePosition();
    PhysicsMan* physics = GetPhysicsMan();
    // Stuck means the position is exactly that of the frame before; an animal that moved at all is
    // not slid.
    if (now.x != before.x || now.y != before.y || m_walk.cliffHeight < 1 || physics == nullptr)
        return false;
    // Tries points one step ahead, from y0 downwards, and takes the first free one: a cliff height
    // of 3 at y0 100 tests 100, 101 and 102. If none is free, the caller turns or jumps instead.
    for (int32_t k = 0; k < m_walk.cliffHeight; ++k)
        if (physics->FindCollisionAt(this, {x + step, y0 + float(k)}, false) == nullptr)
        {
            TryMoveToXY(x + step, y0 + float(k));
            m_block.stepTimer = kStepSeconds;
            return true;
        }
    return false;
}

void AnimalPayload::Jump(int32_t angle, int32_t speed)
{
    SetState(kState_Jump);
    // Drawn before the simulation test below, so a simulated jump takes a random value too.
    const float r = NextRandom();
    // With r = 0.5 and speed 200 this gives 6 * 200 / 100 = 12.
    const float v = (2.0f * r + 5.0f) * float(speed) / 100.0f;
    const float theta = float(angle) / 360.0f * 2.0f * kPi;
    const float dir = GetFacingSign();
    // The angle is measured from straight up: 0 goes up (negative y), 90 goes level in the facing
    // direction.
    ApplyImpulse(XMath::Sin(theta) * v * dir, -XMath::Cos(theta) * v, 0.0f);
    if (IsSimulated() != 0)
        return;
    StopRunSounds();
    XString sound;
    GetDefinitionText("?JumpSound", &sound);
    if (!sound.IsEmpty())
        SoundMan::PlaySoundAt(sound, GetWorldPosition());
}

// ---- crates ----

bool AnimalPayload::CollectCrate(PhysicsEntity* crate)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    const int32_t id = GetOwnerSkurlId();
    // A negative owner id finds no creature and the crate is refused. The class test that follows
    // is what makes the cast to Skurl valid.
    BaseEntity* owner = skurls != nullptr && id >= 0 ? skurls->GetSkurl(uint32_t(id), -1) : nullptr;
    if (CrateMan::GetInstance() == nullptr || owner == nullptr ||
        !BaseTask::ClassDerivesFrom(owner->GetClass(), Skurl::GetStaticClass()))
        return false;
    // The owner's own crate collection, with its checks: a creature that may not take a crate
    // now (thrown by a blast, say) takes none through its animal either.
    return static_cast<Skurl*>(owner)->TryCollectCrate(crate);
}

void AnimalPayload::CollectNearbyCrates()
{
    PhysicsMan* physics = GetPhysicsMan();
    if (physics == nullptr || CrateMan::GetInstance() == nullptr)
        return;
    const XVector2f at = GetLandscapePosition();
    const XVector2f size = m_walk.crateCollectSize;
    // The count is read again on each pass, so a list that shrinks as crates are taken is not
    // overrun.
    for (uint32_t i = 0; i < physics->GetActiveCount(); ++i)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(i);
        if (entity == nullptr || entity == this || entity->GetCollisionGroup() != kGroup_Crate)
            continue;
        const XVector2f p = entity->GetLandscapePosition();
        // The size reaches out from the centre to each side, so 20 covers 40 units across, edges
        // included.
        if (std::fabs(p.x - at.x) <= size.x && std::fabs(p.y - at.y) <= size.y)
            CollectCrate(entity);
    }
}

// ---- contact ----

bool AnimalPayload::OnCollide(PhysicsEntity* other, int32_t side)
{
    m_block.stepTimer = kStepSeconds;
    const bool real = IsSimulated() == 0;
    // A collected crate ends the contact here, without the missile's response; one the owner
    // cannot take goes on as an ordinary contact.
    if (real && other != nullptr && other->GetCollisionGroup() == kGroup_Crate && CollectCrate(other))
        return true;
    const bool answer = MissilePayload::OnCollide(other, side);
    if (!answer)
        return answer;
    const XVector2f p = GetLandscapePosition();
    // Something one unit below means a landing. Zeroing the velocity there lets WalkStep's rest
    // test pass, so walking can begin.
    if (FindCollisionAt({p.x, p.y + 1.0f}) != nullptr)
    {
        SetState(kState_Run);
        SetVelocity({0.0f, 0.0f});
    }
    else if (other != nullptr)
        PushAside(other);
    if (real && other != nullptr)
        PlayRunSound(other);
    return true;
}

// Touching something at its side while in the air, the animal faces away from it and steps
// half its width clear, so it does not hang on a wall.
void AnimalPayload::PushAside(PhysicsEntity* other)
{
    if (m_block.walkingEnabled == 0)
        return;
    const XVector2f p = GetLandscapePosition();
    const float half = m_block.halfWidth;
    const PhysicsEntity* left = FindCollisionAt({p.x - half, p.y});
    const PhysicsEntity* right = FindCollisionAt({p.x + half, p.y});
    // Something touched at neither side, such as overhead, causes no push.
    if (left != other && right != other)
        return;
    const float vx = GetVelocity().x;
    if (vx == 0.0f)
    {
        // With no sideways speed, the animal must face the blocked side to be turned. At x 100
        // with half width 7, touching something on its left while facing left, it turns right and
        // moves to 107.
        if (right != other && GetMeshFacing() == 0)
        {
            SetMeshFacing(1);
            TryMoveTo({p.x + half, p.y});
        }
        else if (left != other && GetMeshFacing() == 1)
        {
            SetMeshFacing(0);
            TryMoveTo({p.x - half, p.y});
        }
    }
    else if (vx < 0.0f)
    {
        // With sideways speed, the facing follows the direction of travel, and the step is made
        // only if the touched thing is not on that side.
        SetMeshFacing(0);
        if (left != other)
            TryMoveTo({p.x - half, p.y});
    }
    else
    {
        SetMeshFacing(1);
        if (right != other)
            TryMoveTo({p.x + half, p.y});
    }
}

void AnimalPayload::PlayRunSound(PhysicsEntity* other)
{
    if (m_block.walkingEnabled == 0 || !IsAliveNotDying())
        return;
    const int32_t group = other->GetCollisionGroup();
    BaseSound* sound = group == kGroup_Vehicle || group == kGroup_StaticGun ? m_pVehicleRunSound.Get()
                                                                             : m_pLandscapeRunSound.Get();
    // A sound already playing is left alone, so repeated contacts do not restart it.
    if (sound == nullptr || sound->IsPlaying())
        return;
    const XVector2f world = GetWorldPosition();
    sound->PlayAt(world.x, world.y, 0);
}

bool AnimalPayload::IgnoresCollisionWith(PhysicsEntity* other)
{
    // A simulated animal passes through crates, which only the real one collects, and the
    // missile's own ignore rules are not asked.
    if (IsSimulated() != 0)
        return other != nullptr && other->GetCollisionGroup() == kGroup_Crate;
    return MissilePayload::IgnoresCollisionWith(other);
}

// ---- the owner's controls ----

void AnimalPayload::GetControlFlags(PayloadInputQuery* query)
{
    if (query == nullptr || m_walk.canMoveWhenDeployed)
        return;
    const uint32_t life = GetLifeState();
    // All three flags get the same value: 0 while the animal is alive and not dying, 1 otherwise.
    // A definition with CanMoveWhenDeployed leaves the query as it came.
    const uint8_t kept = IsLive(life) && life != kLife_Dying ? 0 : 1;
    for (uint32_t i = 0; i < 3; ++i)
        query->flags[i] = kept;
}

bool AnimalPayload::ListensToInput()
{
    return IsSimulated() == 0 && IsLive(GetLifeState());
}

void AnimalPayload::SetListening(const char* handler, int32_t id, bool on)
{
    // Simulated copies must not add or remove handlers on the input node the real game uses.
    if (IsSimulated() != 0)
        return;
    if (on)
        LogicalGuiInput::AddHandlerToNode(kNode_Payload, handler, id);
    else
        LogicalGuiInput::RemoveHandlerFromNode(kNode_Payload, handler, id);
}

// ---- death ----

void AnimalPayload::StopRunSounds()
{
    for (BaseSound* sound : {m_pLandscapeRunSound.Get(), m_pVehicleRunSound.Get()})
        if (sound != nullptr && sound->IsPlaying())
            sound->Stop(kStop_Now);
}

void AnimalPayload::Kill()
{
    // Needs no simulation test, as StopRunSounds passes over the null sounds of a simulated
    // animal.
    StopRunSounds();
    StopMeshAnimation();
    MissilePayload::Kill();
}
