// The shot tester's test inside its simulation world: the shooter placed, the candidate's
// payloads launched and pumped to rest, what they did applied to the world, a follow-up
// knock-back followed, and the bullets a volley could not spawn exploded after the first blast.
// These run on the job's thread (the first launch step on the main thread, as the job starts)
// and touch only the job's world, record and shot.
#include "Skurls/AI/AIShotMan.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIMoveTest.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/AI/SimulationScope.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/HelicopterVehicle.h"
#include "XApp/LogicalRandom.h"
#include "XMath/XMathFunctions.h"

namespace
{
uint32_t HelicopterGun()
{
    static const uint32_t index = GetEquipIndex("HelicopterGun");
    return index;
}

int32_t GroupOf(DestructibleEntity* entity)
{
    const uint32_t bit = entity != nullptr ? entity->GetCollisionGroupBit() : 0u;
    return bit != 0 ? int32_t(__builtin_ctz(bit)) : int32_t(kGroup_Invalid);
}

XVector2f ToLandscape(const XVector2f& world)
{
    return {world.x, -world.y};
}

DestructibleEntity* DamageTaker(DestructibleEntity* entity)
{
    // A creature in a vehicle is hurt through the vehicle, which stands or falls for both.
    if (Skurl* creature = dynamic_cast<Skurl*>(entity); creature != nullptr && creature->IsInVehicle())
        if (BaseVehicle* vehicle = creature->GetVehicle())
            return vehicle;
    return entity;
}

void BurstInWorld(DestructibleEntity* entity, int32_t world, PhysicsMan* physics, float elapsed)
{
    // The world shares the match's crates and drums: the burst is the world's (its blast
    // carries the world's index, so it only reports what it reaches, and what it releases is
    // spawned in the world), and the match's crate or drum keeps its state.
    ExplosionDesc blast;
    const XVector2f at = entity->GetLandscapePosition();
    if (physics == nullptr || !entity->FillExplosionDesc(blast, at))
        return;
    blast.SetSimulationIndex(world);
    // What it lets go draws from the world's generator, whoever asks for the burst.
    AISimulationState* state = AISimulationManager::FindWorld(world);
    LogicalRandomThreadScope draws(state != nullptr ? state->GetRandom() : LogicalRandom::GetThreadState());
    physics->ApplyExplosion(blast);
    if (auto* crate = dynamic_cast<BaseCrate*>(entity))
        crate->ReleaseChainedPayloads(world, elapsed);
    else if (auto* drum = dynamic_cast<BasePayload*>(entity))
        drum->ReleaseChildPayloads(at, world, elapsed);
}

// The nodes a shot fired while moving passes, from its launch node to its path node.
struct FiringPath
{
    XVector2f points[AIMoveSearch::kMaxNodes];
    float angles[AIMoveSearch::kMaxNodes];
    uint32_t count = 0;
};

float NodeDegrees(float radians)
{
    return radians * 180.0f / -3.14159265358979f;
}

// The nodes from one up the parents to the other, at most the search's count (so a loop of
// parents ends); false when the other is not met.
bool WalkParents(const AIMoveSearch& search, int32_t from, int32_t to, int32_t* chain, uint32_t* count)
{
    *count = 0;
    for (int32_t at = from; at >= 0 && *count < AIMoveSearch::kMaxNodes;)
    {
        const AIMoveNode* node = search.GetNode(at);
        if (node == nullptr)
            return false;
        chain[(*count)++] = at;
        if (at == to)
            return true;
        at = node->parent;
    }
    return false;
}

// The path in firing order, the launch node's place and angle the shot's own; false when the
// shot is fired from one place (no path node, or one not on a line of parents with it).
bool BuildFiringPath(const AIShot& shot, FiringPath& path)
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    if (search == nullptr || shot.pathNode < 0 || shot.launchNode < 0 || shot.pathNode == shot.launchNode)
        return false;
    int32_t chain[AIMoveSearch::kMaxNodes];
    uint32_t n = 0;
    if (WalkParents(*search, shot.pathNode, shot.launchNode, chain, &n))
        for (uint32_t i = 0; i < n / 2; ++i)
            std::swap(chain[i], chain[n - 1 - i]);
    else if (!WalkParents(*search, shot.launchNode, shot.pathNode, chain, &n))
        return false;
    path.count = n;
    path.points[0] = shot.launchPosition;
    path.angles[0] = shot.GetAngleDegrees();
    for (uint32_t i = 1; i < n; ++i)
    {
        const AIMoveNode* node = search->GetNode(chain[i]);
        path.points[i] = {node->x, node->y};
        path.angles[i] = NodeDegrees(node->vehicleAngle);
    }
    return n >= 2;
}

// A "Gadget" value of the definition, or the fallback when it is absent.
template <class T> T GadgetValue(const HuxScript::Datum* definition, const char* key, T fallback)
{
    char path[64];
    std::snprintf(path, sizeof(path), "Gadget.%s", key);
    T value = fallback;
    if (definition == nullptr || FAILED(HuxScript::ToNumber(definition, path, &value)))
        return fallback;
    return value;
}

// A point within the world's bounds (world coordinates).
bool IsInsideWorld(const XVector2f& point)
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    return point.x >= bounds.left && point.x <= bounds.right && point.y <= bounds.top && point.y >= bounds.bottom;
}

// What the record keeps of the candidate it tests.
void RecordShot(AIShotSimData& simData, const AIShot& shot)
{
    simData.equip = shot.equip;
    simData.launchPosition = shot.launchPosition;
    simData.facing = uint32_t(shot.facing);
    simData.aimAngle = shot.aimAngle;
    simData.power = shot.power;
    simData.fuseTime = shot.fuseTime;
    simData.targetPosition = shot.targetPosition;
    simData.followUp = shot.followUp;
}
} // namespace

bool AIShotMan::LaunchShot(AIShotSimData& simData, const AIShot& shot)
{
    simData.Reset();
    RecordShot(simData, shot);
    simData.randomValue = shot.randomValue;
    simData.airRaidPass = shot.airRaidPass;
    simData.animalFuse = shot.animalFuse;
    return LaunchPayloads(simData, shot);
}

void AIShotMan::PlaceShooter(int32_t world, const AIShot& shot)
{
    AISimulationState* state = AISimulationManager::FindWorld(world);
    Skurl* shooter = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    if (shooter == nullptr)
        return;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* node = search != nullptr ? search->GetNode(shot.launchNode) : nullptr;
    const int32_t vehicle = node != nullptr ? node->vehicle : -1;
    if (vehicle < 0)
        shooter->PlaceInSimulation(shot.launchPosition, {0.0f, 0.0f}, shot.facing, -1, 0);
    else
    {
        const int32_t facing = node->facing != 2 ? int32_t(node->facing) : shot.facing;
        if (shooter->PlaceInSimulation(shot.launchPosition, {0.0f, 0.0f}, facing, vehicle, 0))
            shooter->EnterVehicle(true, vehicle);
    }
    if (shot.equip == HelicopterGun())
        if (BaseVehicle* copy = vehicle >= 0 ? AISimulationManager::FindVehicle(world, uint32_t(vehicle)) : nullptr)
            if (HelicopterVehicle* helicopter = dynamic_cast<HelicopterVehicle*>(copy);
                helicopter != nullptr && helicopter->GetSimulationIndex() == world)
                helicopter->StartAIFly(shot.launchPosition);
}

bool AIShotMan::LaunchPayloads(AIShotSimData& simData, const AIShot& shot)
{
    const int32_t world = int32_t(simData.world);
    AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(world);
    if (simData.spawned == 0)
        SpawnBullets(simData, shot, payloads);
    const bool finished = payloads == nullptr || payloads->PumpSimulation(simData);
    // The pump runs the payloads' logic; their flight is the world's physics step.
    if (m_pSimulation != nullptr)
        m_pSimulation->StepWorldPhysics(world);
    simData.elapsed += kLogicStep;
    simData.payloadsRunning = finished ? 0 : 1;
    return finished;
}

void AIShotMan::SpawnBullets(AIShotSimData& simData, const AIShot& shot, AIPayloadMan* payloads)
{
    const int32_t world = int32_t(simData.world);
    simData.spawned = 1;
    simData.elapsed = 0.0f;
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AimAngleHelper* helper = gadgets != nullptr ? gadgets->GetAimHelperFor(int32_t(shot.equip)) : nullptr;
    const uint32_t gadgetKind = GetEquipGadgetKind(shot.equip);
    const HuxScript::Datum* definition = GetEquipDatum(shot.equip);
    uint32_t bullets = GadgetValue<uint32_t>(definition, "NumBulletsPerShot", 1u);
    // As many as the launcher itself fires (it holds the count to its bound).
    bullets = std::min(bullets > 0 ? bullets : 1u, BaseGadget::kMaxBulletsPerVolley);
    const float minPower = GadgetValue<float>(definition, "MinShotPower", 0.0f);
    const float maxPower = GadgetValue<float>(definition, "MaxShotPower", 0.0f);
    const float forwards = gadgetKind == 2 ? GadgetValue<float>(definition, "InitialForwardsSpeed", 0.0f) : 0.0f;
    const uint32_t kind = GetEquipPayloadKind(shot.equip);
    // A launcher without a fuse setting sends its shell unfused, as its gadget does (-1): a
    // fuse of 0 would blow the shell up where it leaves. Placed ones keep theirs (a mine's 0).
    const HuxScript::Datum* fuses = definition != nullptr ? definition->Find("Gadget.FuseTimeHelper") : nullptr;
    const bool fused = fuses != nullptr && fuses->GetChildCount() > 0;
    const float fuseTime = fused || gadgetKind == 2 ? shot.fuseTime : -1.0f;
    const bool helicopter = shot.equip == HelicopterGun();
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    Skurl* shooter = AISimulationManager::FindWorld(world) != nullptr
                         ? AISimulationManager::FindWorld(world)->GetCurrentSkurl()
                         : nullptr;
    const float facingSign = shot.facing == 0 ? -1.0f : (shot.facing == 1 ? 1.0f : 0.0f);
    // Fired while moving: each bullet a spacing further along the path than the one before.
    FiringPath path;
    const bool alongPath = shot.pathLength > 0.0f && !helicopter && BuildFiringPath(shot, path);
    const float spacing = GadgetValue<float>(definition, "MaxDistBetweenBullets", 0.0f);
    float fired = 0.0f;
    uint32_t spawned = 0;
    for (uint32_t i = 0; i < bullets && spawned == i; ++i)
    {
        XVector2f point{shot.launchPosition.x + shot.launchOffset.x, shot.launchPosition.y + shot.launchOffset.y};
        float offset = shot.GetAngleDegrees();
        if (alongPath)
        {
            const AIShotLaunchMath::PathPoint on = AIShotLaunchMath::AlongPath(path.points, path.angles, path.count, fired);
            point = {on.at.x + shot.launchOffset.x, on.at.y + shot.launchOffset.y};
            offset = on.angle;
        }
        if (helicopter && map != nullptr)
        {
            // The volley's spread is the helicopter's fly tolerance; drawn as the job starts,
            // on the main thread.
            point.x = shot.launchPosition.x + (2.0f * map->RandomUnit() - 1.0f) * kFlyToleranceX;
            point.y = shot.launchPosition.y + (2.0f * map->RandomUnit() - 1.0f) * kFlyToleranceY;
            offset += 20.0f * map->RandomUnit() - 10.0f;
        }
        // The helper is left pointing where the bullet flies, so a gun that reads it fires the same way.
        const float jitter = offset - shot.GetAngleDegrees();
        const XVector2f direction = AIShotLaunchMath::Direction(shot.aimAngle + jitter, shot.facing);
        if (helper != nullptr)
        {
            helper->SetAngleOffset(offset);
            helper->SetAimAngle(shot.facing, AIShotMan::ElevationToAimFor(shot.aimAngle + jitter, shot.facing) - offset);
        }
        XVector2f velocity{0.0f, 0.0f};
        if (gadgetKind == 2)
            velocity.x = facingSign + (forwards > 0.0f ? facingSign * forwards : 0.0f);
        else
        {
            const float speed = minPower + shot.power * (maxPower - minPower);
            velocity = {direction.x * speed, direction.y * speed};
        }
        PayloadSpawnDesc desc(kind, ToLandscape(point), world);
        // The payloads take their launch as a landscape velocity in shot-power units (they
        // scale it by their launch force).
        desc.Direction = ToLandscape(velocity);
        desc.LaunchVelocity = XVector3f{velocity.x, velocity.y, 0.0f};
        desc.AimDirection = XVector3f{direction.x, direction.y, 0.0f};
        desc.EquipDatum = definition;
        desc.LaunchTime = simData.elapsed;
        desc.Facing = uint32_t(shot.facing);
        desc.FuseTime = fuseTime;
        desc.TargetPosition = shot.targetPosition;
        desc.ShotIndex = i;
        desc.PlaceOnGround = gadgetKind == 2 ? 1 : 0;
        if (shooter != nullptr)
        {
            desc.LauncherPhysicsIndex = shooter->GetPhysicsIndex(0);
            desc.OwnerSkurlId = shooter->GetSkurlIndex();
            desc.OwnerTeam = shooter->GetTeamIndex();
        }
        if (payloads == nullptr || payloads->CreatePayload(desc) == nullptr)
            break;
        if (spawned++ == 0)
            simData.primaryPosition = point;
        if (spacing > 0.0f)
            fired += spacing;
    }
    simData.extraBullets = bullets - spawned;
}

bool AIShotMan::StepTestState(AIShotSimData& simData, AIShot& shot)
{
    const int32_t world = int32_t(simData.world);
    switch (simData.testState)
    {
    case 0:
        if (HasEquipPayload(shot.equip))
        {
            const bool finished = simData.spawned == 0 ? LaunchShot(simData, shot) : LaunchPayloads(simData, shot);
            if (!finished)
                return false;
            shot.restPosition = simData.primaryPosition;
            shot.animalFuse = simData.animalFuse;
            shot.flightLength = simData.flightLength;
            shot.recordedPoint = simData.recordedPoint;
            shot.fuseTime = simData.fuseTime;
        }
        else
        {
            if (simData.spawned == 0)
                LaunchShotRecord(simData, shot);
            if (m_pSimulation != nullptr)
            {
                m_pSimulation->UpdateWorld(world, simData.elapsed);
                m_pSimulation->StepWorldPhysics(world);
            }
            simData.elapsed += kLogicStep;
        }
        simData.testState = 1;
        return false;
    case 1:
        if (IsSimulationScopeActive())
        {
            ApplyRecordedDamage(simData);
            simData.testState = simData.followUp != 0 ? 2 : 4;
        }
        return false;
    case 2:
        if (!IsSimulationScopeActive())
            return false;
        if (StartFollowUp(simData))
        {
            simData.testState = 3;
            return false;
        }
        ApplyExtraBullets(simData);
        return true;
    case 3:
    {
        AIMoveTest knock;
        knock.world = world;
        knock.knockSkurl = FollowUpSkurl(simData);
        knock.simulatedTime = simData.followUpTime;
        const bool done = AISkurlMan::StepSimulatedKnockback(knock);
        simData.followUpTime = knock.simulatedTime;
        simData.followUpLast = knock.knockPosition;
        if (done)
            simData.testState = 4;
        return false;
    }
    default:
    {
        if (AISimulationState* state = AISimulationManager::FindWorld(world))
            if (Skurl* shooter = state->GetCurrentSkurl())
                shooter->SetWorldPosition(simData.launchPosition);
        AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(world);
        const bool finished = payloads == nullptr || payloads->PumpSimulation(simData);
        if (m_pSimulation != nullptr)
            m_pSimulation->StepWorldPhysics(world);
        simData.elapsed += kLogicStep;
        if (!finished)
            return false;
        ApplyExtraBullets(simData);
        return true;
    }
    }
}

void AIShotMan::LaunchShotRecord(AIShotSimData& simData, const AIShot& shot)
{
    simData.Reset();
    simData.spawned = 1;
    RecordShot(simData, shot);
}

int32_t AIShotMan::FollowUpSkurl(const AIShotSimData& simData) const
{
    DestructibleEntity* entity = simData.GetFollowUpEntity();
    return entity != nullptr ? entity->GetSkurlIndex() : -1;
}

bool AIShotMan::StartFollowUp(AIShotSimData& simData)
{
    for (uint32_t i = 0; i < AIShotSimData::kEntitySlots; ++i)
    {
        DestructibleEntity* entity = simData.entities[i];
        if (entity == nullptr)
            break;
        const int32_t group = GroupOf(entity);
        if (group < kGroup_Skurl || group > kGroup_SkurlInVehicle || entity->IsDead() || entity->GetHealth() <= 0)
            continue;
        AIPhantomSkurl* copy =
            AISimulationManager::FindPhantom(int32_t(simData.world), uint32_t(entity->GetSkurlIndex()));
        if (copy == nullptr || copy->IsInVehicle())
            continue;
        simData.followUpSlot = int32_t(i);
        simData.followUpCopy = -1;
        AIMoveTest knock;
        knock.world = int32_t(simData.world);
        knock.knockSkurl = entity->GetSkurlIndex();
        knock.knockImpulse = simData.push[i];
        if (!AISkurlMan::StartSimulatedKnockback(knock))
            continue;
        simData.followUpStart = knock.knockPosition;
        simData.followUpLast = knock.knockPosition;
        simData.followUpTime = knock.simulatedTime;
        return true;
    }
    return false;
}

void AIShotMan::ApplyRecordedDamage(AIShotSimData& simData)
{
    const int32_t world = int32_t(simData.world);
    PhysicsMan* physics = AISimulationManager::FindWorld(world) != nullptr
                              ? AISimulationManager::FindWorld(world)->GetPhysicsMan()
                              : nullptr;
    // A slot a burst below records is met later in the same walk, so a chain of drums runs
    // its course; the 64 slots bound it.
    for (uint32_t i = 0; i < AIShotSimData::kEntitySlots; ++i)
    {
        DestructibleEntity* entity = simData.entities[i];
        if (entity == nullptr)
            break;
        const int32_t group = GroupOf(entity);
        switch (group)
        {
        case kGroup_Skurl:
        case kGroup_SkurlMoving:
        case kGroup_SkurlJumping:
        case kGroup_SkurlRoping:
        case kGroup_SkurlInVehicle:
        case kGroup_SentryGun:
        case kGroup_Electromagnet:
        case kGroup_Vehicle:
        case kGroup_StaticGun:
        {
            DestructibleEntity* target = DamageTaker(entity);
            // Only the world's own copies die: the match's bodies are never touched by a test.
            if (target->IsSimulationCopy() && simData.damage[i] >= float(target->GetHealth()) && !target->IsDead())
                target->Kill();
            break;
        }
        case kGroup_Crate:
        case kGroup_OilDrum:
            BurstInWorld(entity, world, physics, simData.elapsed);
            break;
        default:
            break;
        }
    }
}

void AIShotMan::ApplyExtraBullets(AIShotSimData& simData)
{
    const uint32_t n = simData.extraBullets;
    if (simData.firstRecorded == 0 || n == 0)
        return;
    const float step = simData.firstExplosion.landGougeRadius;
    // A blast that carves nothing gives no spacing: the bullets would all land in one spot.
    if (!(step > 0.0f))
        return;
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(int32_t(simData.world));
    if (gadgets == nullptr)
        return;
    float reach = step * float(n);
    const XVector2f direction{simData.firstExplosion.direction[0], simData.firstExplosion.direction[1]};
    if (direction.x == 0.0f && direction.y == 0.0f)
        return;
    XVector2f point = simData.firstExplosion.GetWorldPosition();
    if (simData.firstCarvedLand != 0)
        if (LandscapeMan* land = LandscapeMan::Get())
        {
            const float toLand = land->DistanceToLand(point, direction, reach);
            if (toLand > 0.0f && toLand < reach)
                reach = toLand;
        }
    float covered = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        point = {point.x + direction.x * step, point.y + direction.y * step};
        covered += step;
        if (covered > reach || !IsInsideWorld(point))
            break;
        if (!gadgets->ExplodeEquipmentAt(simData.equip, ToLandscape(point)))
            break;
    }
    simData.extraBullets = 0;
}
