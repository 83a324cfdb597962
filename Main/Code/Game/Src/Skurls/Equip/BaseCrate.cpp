/*
 * Drives a crate's life as a state machine kept in its snapshot block. Setup copies the tuning and
 * leaves the body dormant, so it has to come before Spawn, which places the body and picks the
 * first state. Update then steps the physics, handles water and lets UpdateState decide when a
 * state has run its course. SetState performs a state's entry actions and ends in EnterState,
 * whose time stamp the timed states measure from. Entry actions only queue an animation; Update
 * passes it to the mesh later. Physics works in landscape coordinates with y growing downwards,
 * while drops, meshes and pickups use world coordinates with y growing upwards.
 */
#include "Skurls/Equip/BaseCrate.h"

#include <cstdio>
#include <cstring>

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseCrate = {0x9D0ACF5E, 0x7395, 0x46F9, {0x8F, 0x58, 0x1E, 0xBB, 0xA9, 0x01, 0x2A, 0x51}};

HUX_GAME_CLASS_RECORD(BaseCrate, XEntityClass, PhysicsEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(BaseCrate, PhysicsEntity, &m_saved)

namespace
{
// One of the bits of kCollideWith: a crate in the water keeps this group and drops the others.
constexpr uint32_t kOceanOnly = 0x8000;
constexpr float kRestThreshold = 1.0f / 65536.0f;
constexpr float kTeleportSeconds = 1.0f;
constexpr float kLandingRestSeconds = 2.0f;
constexpr float kCloseHeight = 5.0f;
// The equipment index that means no equipment. Collect posts no message for it, and a destroyed
// crate is tallied with it.
constexpr uint32_t kNothing = 50;

} // namespace

float BaseCrate::GameNow()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}

// Entering the state the crate is already in restarts its clock, because the time is stamped on
// every call.
void BaseCrate::EnterState(int32_t state)
{
    m_saved.crate.state = state;
    m_saved.crate.stateTime = GameNow();
}

BaseCrate::BaseCrate(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    // The padding bytes keep the allocation's fill.
    CrateBlock& b = m_saved.crate;
    b.collectedContent = -1;
    b.vital = b.indestructible = b.silent = 0;
    // Below zero means no override, so QuantityFor passes the drawn quantity through.
    b.quantityOverride = -1;
    b.state = kCrateState_OutOfPlay;
    b.impactThreshold = 0.1f;
    b.impactFullSpeed = 10.0f;
    b.stateTime = 0.0f;
    b.parachuteTarget[0] = b.parachuteTarget[1] = 0.0f;
    b.dropNow = b.impactEffectShown = 0;
    b.currentAnimation = b.spawnAnimation = -1;
    b.pendingAnimation = kNoPendingAnimation;
    b.activityInterest = 2;
    b.lastUpdateTime = 0.0f;
    b.alliance = -1;
    b.vitalEffect = -1;
    b.vitalEffectStarted = 0;
    m_saved.content.contents = CrateContentList().GetData();
    m_saved.content.closeEnd = 0.0f;
    m_saved.content.eventId = 0;
    m_saved.content.enteredWater = 0;
    m_saved.content.landingDue = m_saved.content.impactDue = 0;
    m_saved.content.reserved[0] = m_saved.content.reserved[1] = 0;
    m_saved.content.impactLoudness = 0.0f;
}

IXUnknown* BaseCrate::Create()
{
    return static_cast<IXSerializable*>(new BaseCrate);
}

void BaseCrate::Setup(const CrateDesc& desc)
{
    m_desc = desc;
    // Done before the mask is worked out from the type, so a type outside the enum cannot produce
    // a mask beyond the crate range.
    if (m_desc.type >= kCrateTypeCount)
        m_desc.type = kCrate_None;
    ResetPhysicsState();
    // Types 0 and 1 share the first mask, 20; the later ones follow it, so kCrate_Health (3) gets
    // 22 and kCrate_Vehicle (5) gets 24.
    SetCollision(kGroup_Crate, kFirstCrateMask + (m_desc.type > 0 ? m_desc.type - 1 : 0));
    ResetDamageState();
    // Needs m_desc in place, since the sounds are made from the names in it.
    CreatePresentation();
    // Dormant until a drop puts it into play.
    HideMeshes(false);
    Pause();
    Leave();
}

bool BaseCrate::Spawn(const XVector2f& worldPosition, const CrateContentList& contents, int32_t quantityOverride,
                      bool parachute, bool silent, bool vital, bool indestructible, float heightOffset,
                      bool dropFromPosition, int32_t alliance, uint32_t eventId)
{
    // A pooled crate still carries its last round's values, so the body, the damage and the
    // per-drop fields are all reset before the new drop is set up.
    ResetPhysicsState();
    ResetDamageState();
    CrateBlock& b = m_saved.crate;
    b.vital = vital ? 1 : 0;
    b.indestructible = indestructible ? 1 : 0;
    b.silent = silent ? 1 : 0;
    m_saved.content.contents = contents.GetData();
    m_saved.content.closeEnd = 0.0f;
    m_saved.content.eventId = eventId;
    m_saved.content.enteredWater = 0;
    m_saved.content.landingDue = m_saved.content.impactDue = 0;
    m_saved.content.impactLoudness = 0.0f;
    b.collectedContent = -1;
    b.quantityOverride = quantityOverride;
    b.impactEffectShown = b.dropNow = 0;
    b.alliance = alliance;
    SetSinking(false);
    if (!parachute)
        b.currentAnimation = -1;
    b.pendingAnimation = kNoPendingAnimation;
    XVector2f start = worldPosition;
    if (parachute)
    {
        // From the position itself, the target lies heightOffset below it: y 100 with offset 30
        // gives 70. Otherwise the crate starts at parachuteSpawnHeight and the target lies
        // parachuteDropHeight above the given point: y 40 with 20 gives 60. heightOffset has no
        // effect in that second case.
        if (dropFromPosition)
        {
            b.parachuteTarget[0] = worldPosition.x;
            b.parachuteTarget[1] = worldPosition.y - heightOffset;
        }
        else
        {
            start.y = m_desc.parachuteSpawnHeight;
            b.parachuteTarget[0] = worldPosition.x;
            b.parachuteTarget[1] = worldPosition.y + m_desc.parachuteDropHeight;
        }
    }
    SetWorldPosition(start);
    if (!ApplyPhysicsSettings(start))
    {
        // Written straight into the block, without SetState's leaving actions or a new entry time.
        // The mesh, the health and the activity are set up only after this point.
        b.state = kCrateState_OutOfPlay;
        return false;
    }
    SetMaxHealth(m_desc.health);
    SetHealth(m_desc.health);
    ShowCrateMesh(start);
    RegisterActivity();
    Resume();
    // Only a crate that is both silent and not vital arrives unannounced. A silent vital crate
    // still gets the spawn effect and an arrival interest.
    if (silent && !vital)
        SetActivityInterest(2);
    else
    {
        SetActivityState(true);
        // The Idle case of SetState tests the same condition to decide whether the interest level
        // survives settling, so the two tests have to change together.
        const bool keepsCamera = alliance != -1 && (vital || MatchSpec::GetMatchType() == 1);
        SetActivityInterest(keepsCamera ? 0 : m_desc.spawningInterest);
        if (keepsCamera && vital)
            StartVitalEffect();
        ShowSpawnEffect(GetWorldPosition());
    }
    // Comes after ShowCrateMesh, which may have given the mesh another name, and with it other
    // animation indices, than in the crate's last round.
    LookUpAnimations();
    // The parachute wins over silent: a silent parachuted crate still falls, but makes no sound
    // until Idle clears the flag.
    SetState(parachute ? kCrateState_Spawn : silent ? kCrateState_Idle : kCrateState_TeleportIn);
    return true;
}

bool BaseCrate::ApplyPhysicsSettings(const XVector2f& worldPosition)
{
    // Cleared before the move is tried, so a crate that cannot stand there is left colliding with
    // nothing; the full groups return only after the move succeeds.
    SetCollideWithGroups(0);
    XVector2f landscape = worldPosition;
    LegacyLandscape::WorldToLandscape(landscape);
    if (!TryMoveTo(landscape))
        return false;
    SetCollideWithGroups(kCollideWith);
    SetBounce(m_desc.bounceLevel);
    SetVerticalBounce(m_desc.bounceLevel);
    SetFrictionScale(m_desc.bounceFriction);
    SetSkimFactor(m_desc.airFriction);
    SetWindFactor(m_desc.windResponse);
    SetMass(m_desc.mass);
    SetCanClimb(false);
    SetPinned(false);
    TestOnGround();
    AddToCollisionGroup();
    SetCollidable(true);
    StorePreviousState();
    return true;
}

// Steps up one unit at a time on a copy and writes the result back only on success. Up is towards
// smaller y: blocked at 10 and 9 but free at 8, the position becomes 8. With a world top of 500
// the limit is -500, so a crate still blocked at -499.5 gives up.
bool BaseCrate::RiseOutOfLand(XVector2f* landscape)
{
    const float top = -LandscapeMan::GetWorldBounds().top;
    // Buried land reaching the world's top leaves the crate where it was rather than walking
    // up without end.
    XVector2f at = *landscape;
    while (IsPositionBlocked(at))
    {
        if (at.y - 1.0f < top)
            return false;
        at.y -= 1.0f;
    }
    *landscape = at;
    return true;
}

// The entry actions run while the block still holds the old state, so IsActive and GetState answer
// for that one until EnterState at the end. A value the switch does not know has no actions but is
// still stored.
void BaseCrate::SetState(int32_t state)
{
    CrateBlock& b = m_saved.crate;
    switch (state)
    {
    // The crate mesh is not hidden here: Update notices that its visibility no longer matches
    // IsActive and hides it.
    case kCrateState_OutOfPlay:
        RemoveInterest();
        Leave();
        StopVitalEffect();
        break;
    case kCrateState_Spawn:
        b.pendingAnimation = kAnim_Fall;
        PlaySound(CrateDesc::kSound_ParachuteSpawn);
        // Without gravity the fall's speed comes from parachuteDropSpeed, set on entering the next
        // state; gravity returns when the parachute closes.
        SetGravityResponse(0.0f);
        break;
    case kCrateState_ParachuteFall:
        // Has to be positive, as positive y is downwards here: IsParachuteDown takes a speed of
        // zero or less to mean that the fall is over.
        SetVelocityXY(0.0f, m_desc.parachuteDropSpeed);
        ApplyPhysicsSettings();
        break;
    case kCrateState_ParachuteClose:
    {
        b.pendingAnimation = kAnim_Close;
        // The close's end is the crate's own (saved), so a crate loaded mid-close lands when the
        // saved one would: the Close animation's length where the mesh knows it.
        const float length = m_mesh != nullptr && m_animations[kAnim_Close] >= 0
                                 ? m_mesh->GetAnimationLength(m_animations[kAnim_Close])
                                 : kCloseSeconds;
        // A length of zero or less falls back to kCloseSeconds, so a close begun at 12.0 then ends
        // at 12.5.
        m_saved.content.closeEnd = GameNow() + (length > 0.0f ? length : kCloseSeconds);
        PlaySound(CrateDesc::kSound_ParachuteClose);
        SetGravityResponse(m_desc.gravityResponse);
        ApplyPhysicsSettings();
        break;
    }
    case kCrateState_TeleportIn:
    {
        XVector2f landscape = GetPosition();
        // A crate teleported into land is lifted to the first free spot. If there is none, the
        // body, the world position and the mesh stay where they are.
        if (RiseOutOfLand(&landscape))
        {
            TryMoveTo(landscape);
            XVector2f world = landscape;
            LegacyLandscape::LandscapeToWorld(world);
            // The world position and the mesh follow the lifted body at once instead of waiting
            // for the end of the next Update.
            SetWorldPosition(world);
            MoveCrateMesh();
        }
        b.pendingAnimation = kAnim_Idle;
        PlaySound(CrateDesc::kSound_TeleportSpawn);
        // The crate hangs in place while it teleports in; the Landing state gives it gravity.
        SetGravityResponse(0.0f);
        break;
    }
    case kCrateState_Landing:
        b.pendingAnimation = kAnim_Idle;
        SetGravityResponse(m_desc.gravityResponse);
        ApplyPhysicsSettings();
        break;
    case kCrateState_Idle:
        b.pendingAnimation = kAnim_Idle;
        if (m_spawnMesh != nullptr)
            m_spawnMesh->SetVisible(false);
        // With this condition only the activity state is switched off and the interest level
        // chosen at the spawn is kept; for other crates RemoveInterest also puts the level back to
        // 2.
        if (b.alliance != -1 && (b.vital != 0 || MatchSpec::GetMatchType() == 1))
            SetActivityState(false);
        else if (HasActivity())
        {
            RemoveInterest();
            SetActivityState(false);
        }
        // Silence covers only the arrival. A crate placed silently enters Idle straight from
        // Spawn, so its collection is heard.
        b.silent = 0;
        break;
    case kCrateState_Destroyed:
        if (!IsExplosionSuppressed())
            ScheduleExplosion();
        break;
    default:
        break;
    }
    EnterState(state);
}

// Negative values become 0, so tuning can switch gravity off but not turn it upwards.
void BaseCrate::SetGravityResponse(float scale)
{
    SetGravityScale(scale > 0.0f ? scale : 0.0f);
}

// World height decides first: with a target of 60 the parachute closes at 65 or lower. The
// velocity test covers a crate stopped above that, for example by land, which would otherwise wait
// under its parachute without end.
bool BaseCrate::IsParachuteDown()
{
    return GetWorldPosition().y - m_saved.crate.parachuteTarget[1] <= kCloseHeight || GetVelocity().y <= 0.0f;
}

bool BaseCrate::IsCloseOver(float gameTime)
{
    // Written so that a close end that is not a number (a damaged save) is over, not endless.
    return !(gameTime < m_saved.content.closeEnd);
}

float BaseCrate::GetTeleportSeconds() const
{
    return kTeleportSeconds;
}

float BaseCrate::GetRestSeconds() const
{
    return kLandingRestSeconds;
}

bool BaseCrate::IsAtRest()
{
    return !IsMoving(kRestThreshold);
}

void BaseCrate::UpdateState(float gameTime)
{
    const CrateBlock& b = m_saved.crate;
    // Crates out of play and destroyed crates have nothing to wait for here; a destroyed one is
    // waiting for its explosion.
    if (b.state < kCrateState_Spawn || b.state > kCrateState_Idle)
        return;
    // Damage taken in the Spawn state stays pending until the next frame. Since b is a reference,
    // the switch below sees a state changed by this call, and a crate just destroyed falls through
    // to the default.
    if (b.state != kCrateState_Spawn)
        ApplyPendingDamage();
    switch (b.state)
    {
    case kCrateState_Spawn: SetState(kCrateState_ParachuteFall); break;
    case kCrateState_ParachuteFall:
        if (b.dropNow != 0 || IsParachuteDown())
            SetState(kCrateState_ParachuteClose);
        break;
    case kCrateState_ParachuteClose:
        if (IsCloseOver(gameTime))
            SetState(kCrateState_Landing);
        break;
    case kCrateState_TeleportIn:
        // Entered at 10.0, the crate still waits at exactly 11.0 and lands on the first frame
        // after it. Because the test is negated, a time that is not a number ends the wait.
        if (!(gameTime <= b.stateTime + GetTeleportSeconds()))
            SetState(kCrateState_Landing);
        break;
    case kCrateState_Landing:
        // Both conditions are needed: at least the rest time since landing, and no movement. A
        // crate still rolling after two seconds stays in Landing.
        if (!(gameTime <= b.stateTime + GetRestSeconds()) && IsAtRest())
            SetState(kCrateState_Idle);
        break;
    case kCrateState_Idle: UpdateIdle(); break;
    default: break;
    }
}

float BaseCrate::Update(float gameTime)
{
    CrateBlock& b = m_saved.crate;
    b.lastUpdateTime = gameTime;
    // Brings the mesh into line with the state, whichever path changed it, including a snapshot
    // load.
    if (m_mesh != nullptr && IsSimulated() == 0 && m_mesh->IsVisible() != IsActive())
    {
        if (IsActive())
            m_mesh->SetVisible(true);
        else
            HideMeshes(false);
    }
    if (IsDead() || !IsActive())
    {
        if (!IsActive())
            ReleaseActivity();
        return PhysicsEntity::Update(gameTime);
    }
    // Runs before the physics step, so it plays what collisions left behind earlier; those of the
    // step below wait for the next frame.
    PlayImpact();
    const float step = PhysicsEntity::Update(gameTime);
    // The step can itself take the crate out of play, and a crate that has left must not go on
    // into the water and state code.
    if (!IsActive())
        return step;
    // Negated to match landscape coordinates: a water level of 50 becomes -50, and a crate at y
    // -40 is below the surface.
    const float waterLevel = -BaseTurnStats::GetWaterLevel(false);
    if (GetPosition().y > waterLevel)
    {
        // Repeated on every frame below the surface, because entering a state such as Landing
        // calls ApplyPhysicsSettings, which turns the full groups on again.
        SetCollideWithGroups(kOceanOnly);
        if (m_saved.content.enteredWater == 0)
        {
            m_saved.content.enteredWater = 1;
            SetSinking(true);
            OnEnterWater();
            ApplyPhysicsSettings();
            // Needed a second time because ApplyPhysicsSettings has just restored kCollideWith.
            SetCollideWithGroups(kOceanOnly);
            SetVelocityXY(0.0f, 1.0f);
            if (HasActivity())
            {
                RemoveInterest();
                SetActivityState(false);
            }
            CrateMan* crates = CrateMan::Get();
            // A vital crate counts as lost on reaching the water, before it has gone under.
            // ApplyPendingDamage returns ahead of its own report while the crate is sinking.
            if (b.vital != 0 && b.alliance != -1 && crates != nullptr)
                crates->SetVitalCrateLost(uint32_t(b.alliance));
        }
    }
    // A drowned crate leaves play without passing through Destroyed, so no explosion is scheduled;
    // UpdateState then returns at once.
    if (IsUnderWater(GetPosition().y))
        SetState(kCrateState_OutOfPlay);
    UpdateState(gameTime);
    if (IsActive())
    {
        XVector2f world = GetPosition();
        LegacyLandscape::LandscapeToWorld(world);
        SetWorldPosition(world);
        if (m_mesh != nullptr && IsSimulated() == 0 && m_mesh->GetMeshInstance() != nullptr)
        {
            MoveCrateMesh();
            UpdateAnimation(gameTime);
        }
    }
    return step;
}

void BaseCrate::ApplyPendingDamage()
{
    const int32_t state = m_saved.crate.state;
    if (state < kCrateState_Spawn || state > kCrateState_Idle)
        return;
    DestructibleEntity::ApplyPendingDamage();
    CrateMan* crates = CrateMan::Get();
    TallyMan* tally = TallyMan::GetInstance();
    // A sinking crate is already lost to the water: it goes under rather than exploding.
    if (crates == nullptr || tally == nullptr || BaseTurnStats::GetInstance() == nullptr || IsSimulationCopy() ||
        GetHealth() > 0 ||
        m_saved.crate.indestructible != 0 || IsSinking())
        return;
    TallyCrateEvent event;
    event.m_CrateType = int32_t(m_desc.type);
    event.m_Kind = 1;
    // The team whose blast or shot took the crate's last health, as the explosions credit it.
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    event.m_TeamIndex = turn != nullptr ? turn->GetAttackerTeam() : -1;
    event.m_EquipIndex = int32_t(kNothing);
    tally->OnCrateEvent(event);
    // Passing through Idle first hides the spawn effect and ends the arrival's activity, which a
    // crate destroyed under its parachute or while teleporting would otherwise keep.
    if (state != kCrateState_Idle)
        SetState(kCrateState_Idle);
    SetState(kCrateState_Destroyed);
    if (m_saved.crate.vital != 0 && m_saved.crate.alliance != -1)
        crates->SetVitalCrateLost(uint32_t(m_saved.crate.alliance));
}

CrateContentList::Drawn BaseCrate::DrawContent()
{
    CrateContentList list;
    list.SetData(m_saved.content.contents);
    return list.Draw();
}

uint32_t BaseCrate::QuantityFor(uint32_t drawn) const
{
    // Zero is a real override: with 3 drawn and an override of 0 the collector gets nothing.
    return m_saved.crate.quantityOverride >= 0 ? uint32_t(m_saved.crate.quantityOverride) : drawn;
}

// The draw, the ammo and the end of the collection do not depend on who is watching; only the
// message and the HUD do. With a quantity of 0 or no collector the crate still leaves play, having
// given nothing.
void BaseCrate::Collect(Skurl* collector)
{
    const CrateContentList::Drawn drawn = DrawContent();
    m_saved.crate.collectedContent = int32_t(drawn.content);
    const uint32_t equip = GetContentEquipment(drawn.content);
    const int32_t team = collector != nullptr ? collector->GetTeamIndex() : -1;
    const uint32_t quantity = QuantityFor(drawn.quantity);
    if (quantity != 0 && team >= 0)
    {
        // The ammo call takes a byte, so 300 is held at 255 instead of wrapping round to 44.
        if (TeamLogic* teams = TeamLogic::Get())
            teams->AddAmmo(uint32_t(team), equip, uint8_t(quantity > 255 ? 255 : quantity));
        const bool quiet = MatchSpec::IsTeamComputer(uint32_t(team)) ||
                           (MatchSpec::IsNetworkGame() && !NetGame::IsLocalTurn());
        if (equip != kNothing && !quiet)
            if (CommentaryMan* commentary = CommentaryMan::GetInstance())
            {
                // 255 and above are announced as infinite; 254 is the largest quantity announced
                // as a number.
                Gui::Text text(Gui::Translate(quantity > 254 ? "Com.Crate.Collected_Infinite" : "Com.Crate.Collected"));
                char number[16];
                std::snprintf(number, sizeof(number), "%u", quantity);
                text.ReplaceToken("Equip", GetEquipDisplayName(equip));
                text.ReplaceToken("Quantity", number);
                commentary->AddMessage(text.CStr(), false);
            }
        if (!quiet)
            if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
                hud->ShowCrateContents(drawn.content, GetWorldPosition(), quantity);
    }
    FinishCollection();
}

void BaseCrate::FinishCollection()
{
    // A simulated crate makes no sound, particle or interest change, but still leaves play.
    if (IsSimulated() == 0)
    {
        PlaySound(CrateDesc::kSound_Collect);
        SpawnParticle(m_desc.collectParticle);
        SetActivityInterest(m_desc.collectingInterest);
    }
    SetState(kCrateState_OutOfPlay);
}

XVector2f BaseCrate::GetPickupCentre()
{
    return GetPreviousWorldPosition();
}

bool BaseCrate::IsWithinPickupRadius(const XVector2f& point)
{
    const XVector2f at = GetPickupCentre();
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    // Squares are compared, so no root is needed, and the rim counts as inside: with radius 20,
    // offsets of 12 and 16 give 144 + 256 = 400, which is within.
    return dx * dx + dy * dy <= m_desc.pickupRadius * m_desc.pickupRadius;
}

void BaseCrate::RemoveInterest()
{
    if (!HasActivity())
        return;
    NetGame::LogSyncPoint("BaseCrate::RemoveInterest", 0, this);
    SetActivityInterest(2);
    SetActivityState(false);
}

// Touches only the body's collisions. The state belongs to the caller, as in Setup, where the
// constructor has already set it.
void BaseCrate::Leave()
{
    SetCollideWithGroups(0);
    SetCollidable(false);
    SetInCollisionGroup(false);
}
