// The shot tester's candidate set-up: where a candidate is fired from, how fast a thrown or
// launched payload must leave to reach its target, how a gun or a dropped payload is aimed, and
// which fuse a timed payload gets. These run on the main thread, between job runs: they are the
// only test code that draws from the computer player's generator.
#include "Skurls/AI/AIShotMan.h"

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

namespace
{
// Without an influence map each draw is 0, so the choices below fall to the first usable node,
// facing 0 and the first fuse.
uint32_t RandomInt()
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    return map != nullptr ? map->RandomInt() : 0u;
}

bool IsHelicopterGun(uint32_t equip)
{
    // Looked up once, at the first call, so the equipment table must be filled by then.
    static const uint32_t index = GetEquipIndex("HelicopterGun");
    return equip == index;
}

// Relies on the flying kinds standing together in the enum, from FlyStart to FlyDown; a new one
// must go between them.
bool IsFlyingKind(uint32_t kind)
{
    return kind >= kAIMove_FlyStart && kind <= kAIMove_FlyDown;
}

bool IsDriveable(const BaseVehicle& vehicle)
{
    // The static guns are recognised as one unbroken range of vehicle types, so a new static type
    // has to be placed inside it.
    const uint32_t type = vehicle.GetVehicleType();
    return !(type >= kVehicle_StaticMachineGun && type <= kVehicle_StaticSniper);
}

// Decides whether ChooseLaunchNode may pick among all usable nodes or must take the first. Four
// gadget kinds rule walking out whoever holds them; otherwise the match's setting for the creature
// decides, and a missing creature or one without a team place counts as able to walk.
bool CanWalk(uint32_t equip)
{
    const uint32_t kind = GetEquipGadgetKind(equip);
    if (kind == 3 || kind == 6 || kind == 16 || kind == 20)
        return false;
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* self = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
    if (self == nullptr)
        return true;
    const int32_t team = self->GetTeamIndex();
    const int32_t member = self->GetTeamMemberIndex();
    if (team < 0 || member < 0)
        return true;
    return MatchSpec::GetSkurlCanWalk(uint32_t(team), uint32_t(member));
}

AimAngleHelper* WorldAimHelper(int32_t world, uint32_t equip)
{
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    if (gadgets == nullptr)
        return nullptr;
    // Only a simulation world's manager selects the equipment; the match's keeps its own.
    return world == -1 ? gadgets->GetAimHelper(equip) : gadgets->GetAimHelperFor(int32_t(equip));
}
} // namespace

// The filter for launch places. The helicopter gun takes flying nodes only and other equipment
// none of them; a node in a vehicle is for vehicle weapons and static guns only. Those two in turn
// are refused a node on foot, unless vehicleCapable is set.
bool AIShotMan::IsNodeUsable(int32_t world, const AIShot& shot, int32_t node, bool vehicleOnly,
                             bool vehicleCapable) const
{
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* record = search != nullptr ? search->GetNode(node) : nullptr;
    if (record == nullptr || !search->IsUsableForEquip(node, shot.equip))
        return false;
    // Asked of each node, not just the flying ones, so FindFlightLanding has to answer zero or
    // more for an ordinary node too, or nothing on foot would pass.
    if (search->FindFlightLanding(node) < 0)
        return false;
    if (IsFlyingKind(record->kind) != IsHelicopterGun(shot.equip))
        return false;
    if (record->vehicle < 0)
        return !vehicleOnly || vehicleCapable;
    if (!vehicleOnly)
        return false;
    BaseVehicle* vehicle = AISimulationManager::FindVehicle(world, uint32_t(record->vehicle));
    // A vehicle that is not found in this world passes here; ChooseLaunchNode refuses the node
    // itself after picking it.
    return vehicle == nullptr || IsEquipUsableInVehicleType(shot.equip, vehicle->GetVehicleType());
}

// Fills in the shot's launch place and facing. A node of -1 asks for a random usable one, and a
// facing of 2 leaves the side open. The shot's equip must be set beforehand, and for an aimed shot
// aimAtTarget and the target position as well. Each false return leaves launchNode at -1.
bool AIShotMan::ChooseLaunchNode(int32_t world, AIShot& shot, int32_t node, int32_t facing)
{
    shot.launchNode = -1;
    shot.landingNode = -1;
    shot.pathNode = -1;
    shot.facingFixed = 0;
    shot.facing = facing;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    if (search == nullptr)
        return false;
    const bool vehicleOnly = IsVehicleWeaponEquip(shot.equip) || IsStaticGunEquip(shot.equip);
    const bool vehicleCapable = IsSelectOrSkipEquip(shot.equip);
    if (node == -1)
    {
        int32_t usable[kMaxUsableNodes];
        uint32_t count = 0;
        const bool walk = CanWalk(shot.equip);
        for (uint32_t n = 0; n < search->GetNodeCount() && count < kMaxUsableNodes; ++n)
        {
            if (!IsNodeUsable(world, shot, int32_t(n), vehicleOnly, vehicleCapable))
                continue;
            usable[count++] = int32_t(n);
            // The nodes are gone through in index order, so a creature that cannot walk gets the
            // lowest usable one. That also makes the count 1, and no number is drawn.
            if (!walk)
                break;
        }
        if (count == 0)
            return false;
        // One candidate draws nothing: the generator's sequence stays the same for the next.
        node = count == 1 ? usable[0] : usable[RandomInt() % count];
    }
    // Needed for a node handed in by the caller, as the cursor walks do, which has not been
    // through the filter above.
    if (!IsNodeUsable(world, shot, node, vehicleOnly, vehicleCapable))
        return false;
    const AIMoveNode* record = search->GetNode(node);
    BaseVehicle* vehicle = record->vehicle >= 0 ? AISimulationManager::FindVehicle(world, uint32_t(record->vehicle))
                                                : nullptr;
    if (record->vehicle >= 0 && vehicle == nullptr)
        return false;
    const int32_t landing = search->FindFlightLanding(node);
    if (IsHelicopterGun(shot.equip) && landing < 0)
        return false;
    shot.launchNode = node;
    shot.landingNode = IsHelicopterGun(shot.equip) ? landing : -1;
    shot.launchPosition = {record->x, record->y};
    shot.nodeAngle = record->vehicleAngle;
    // Here 2 means that the move leaves the facing free. A dictated facing beats the one asked
    // for, and after it comes that of a static gun, which cannot be turned round; only if the side
    // is still open does the coin decide.
    const int32_t dictated = AIMove::GetMoveFacing(int32_t(record->kind));
    if (dictated != 2)
    {
        shot.facing = dictated;
        shot.facingFixed = 1;
    }
    else if (vehicle != nullptr && !IsDriveable(*vehicle))
    {
        shot.facing = vehicle->GetFacing();
        shot.facingFixed = 1;
    }
    if (shot.facing != 0 && shot.facing != 1)
    {
        shot.facing = int32_t(RandomInt() % 2u);
        shot.facingFixed = 0;
    }
    if (shot.aimAtTarget != 0)
    {
        // GetOrigin depends on the launch position, so this must follow its assignment. A target
        // straight above or below, at the same x, counts as right.
        const XVector2f from = shot.GetOrigin(record->vehicle);
        const int32_t wanted = shot.targetPosition.x < from.x ? 0 : 1;
        // A place with a fixed facing cannot turn to a target behind it, so the whole candidate is
        // given up. A facing asked for or drawn by the coin is simply replaced.
        if (shot.facingFixed != 0 && shot.facing != wanted)
        {
            shot.launchNode = -1;
            shot.landingNode = -1;
            return false;
        }
        shot.facing = wanted;
    }
    return true;
}

// Works out where the payload leaves the gadget for the shot's present aim, facing and node angle;
// it has to be called again whenever one of them changes.
void AIShotMan::SetLaunchOffset(AIShot& shot, AimAngleHelper& helper)
{
    const AimAngleHelper::Config& config = helper.GetConfig();
    // Put back from the config each time, since SetUpDropShot writes offsets of its own into the
    // helper it uses.
    helper.SetDropRadialOffset({config.dropRadialOffset[0], config.dropRadialOffset[1]});
    helper.SetDropOriginOffset({config.dropOriginOffset[0], config.dropOriginOffset[1]});
    const int32_t facing = shot.facing == 0 ? 0 : 1;
    const float degrees = ElevationToAimFor(shot.aimAngle, facing);
    const XVector2f origin = helper.RotateDropOriginOffset(facing, shot.nodeAngle);
    // The origin offset turns with the node's angle, the radial one with the aim, in radians. A
    // helper angle of 30 degrees gives -(30 + 90) degrees, about -2.09.
    const XVector2f radial = helper.RotateDropRadialOffset(facing, -(degrees + 90.0f) * XMath::kPi / 180.0f);
    shot.launchOffset = {origin.x + radial.x, origin.y + radial.y};
}

// Finds the power that carries the payload to the target at the aim already in the shot; it does
// not look for another angle, so TryAimedThrow calls it again with a new one. On failure the power
// and velocity of the shot stay as they were, though the launch offset may have changed.
bool AIShotMan::SolveLaunch(AIShot& shot, int32_t world)
{
    AimAngleHelper* helper = WorldAimHelper(world, shot.equip);
    if (helper == nullptr)
        return false;
    const AimAngleHelper::Config& config = helper->GetConfig();
    AIShotLaunchMath::Ballistics b;
    b.gravity = config.worldGravity;
    b.gravityScale = config.gravityResponse;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Without turn stats the flight is solved as if there were no wind.
    b.wind = config.windResponse * (turn != nullptr ? turn->GetWindStrength(true) : 0.0f);
    // The helper's power range is already in pixels a frame (the definition's powers times the
    // launch force, as the payload leaves): scaling it again made every solved power tiny.
    b.minSpeed = config.minShotPower;
    b.maxSpeed = config.maxShotPower;
    // The payload's own drag: a flight solved without it falls short of any distant target.
    b.drag = config.airFriction;
    const int32_t facing = shot.facing == 0 ? 0 : 1;
    // Each solve starts from the muzzle for its own aim: a former try's offset does not carry over.
    SetLaunchOffset(shot, *helper);
    const XVector2f launch{shot.launchPosition.x + shot.launchOffset.x, shot.launchPosition.y + shot.launchOffset.y};
    static const uint32_t flameThrower = GetEquipIndex("StaticFlameThrower");
    AIShotLaunchMath::Solution solved;
    if (!AIShotLaunchMath::Solve(b, launch, shot.targetPosition, shot.aimAngle, shot.GetAngleDegrees(), facing,
                                 shot.equip == flameThrower, &solved))
        return false;
    shot.power = solved.power;
    shot.launchVelocity = solved.velocity;
    shot.hasPowerRange = solved.hasPowerRange ? 1 : 0;
    // The helper is turned only once a solution exists, through the facing's own conversion, as
    // the shot keeps an elevation and the helper its own angles.
    helper->SetAimAngle(facing, ElevationToAimFor(shot.aimAngle, facing));
    return true;
}

// Aims straight at the target with no power to solve. Returns false without a helper, when AimDrop
// finds no aim, or when the aim lies outside the gadget's wedge; in that last case the shot
// already carries the refused aim, so the caller must go by the result.
bool AIShotMan::SetUpDropShot(AIShot& shot, int32_t world)
{
    if (shot.facing == 2)
        shot.facing = 1;
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AimAngleHelper* helper = WorldAimHelper(world, shot.equip);
    if (helper == nullptr)
        return false;
    shot.wedgeMin = helper->GetWedgeMin(0);
    shot.wedgeMax = helper->GetWedgeMax(0);
    const HuxScript::Datum* definition = GetEquipDatum(shot.equip);
    XVector2f radial{0.0f, 0.0f}, origin{0.0f, 0.0f};
    if (definition != nullptr)
    {
        // A failed read, like a missing definition, leaves the helper with the offset it already
        // had, not with zero.
        if (SUCCEEDED(HuxScript::ToVector(definition, "Gadget.DropRadialOffset", &radial)))
            helper->SetDropRadialOffset(radial);
        if (SUCCEEDED(HuxScript::ToVector(definition, "Gadget.DropOriginOffset", &origin)))
            helper->SetDropOriginOffset(origin);
    }
    // The aim is not known yet, so the radial offset turns with the node's angle, and AimDrop
    // works from the muzzle this gives.
    const XVector2f turned = helper->RotateDropRadialOffset(shot.facing, shot.nodeAngle);
    const XVector2f offset = helper->RotateDropOriginOffset(shot.facing, 0.0f);
    shot.launchOffset = {turned.x + offset.x, turned.y + offset.y};
    const XVector2f launch{shot.launchPosition.x + shot.launchOffset.x, shot.launchPosition.y + shot.launchOffset.y};
    float aim = 0.0f;
    if (!AIShotLaunchMath::AimDrop(launch, shot.targetPosition, &aim))
        return false;
    shot.aimAngle = aim;
    // Only the match's own world, with this very gun in hand, has a present aim to compare with.
    // Candidates in a simulation world and guns with a laser sight keep the solved aim as it is.
    if (world == -1 && gadgets != nullptr && gadgets->GetCurrentEquip() == int32_t(shot.equip))
    {
        BaseGadget* gadget = gadgets->GetCurrentGadget();
        if (gadget != nullptr && !gadget->HasLaserSight())
        {
            const float dx = shot.launchPosition.x - shot.targetPosition.x;
            const float dy = shot.launchPosition.y - shot.targetPosition.y;
            const AIShotCharacter& c = GetCharacter();
            // The gun's present aim as a drop aim (from straight down, negative towards the right).
            const float elevation = AimToElevationFor(helper->GetAimAngle(shot.facing, nullptr), shot.facing);
            // Straight down, an elevation of -90, gives 0 for both sides; a level gun gives -90
            // facing right and 90 facing left, the same scale as AimDrop's result.
            const float currentDrop = shot.facing == 1 ? -(elevation + 90.0f) : elevation + 90.0f;
            shot.aimAngle = AIShotLaunchMath::SnapGunAim(aim, currentDrop,
                                                         c.Get(kAIShotChar_MaxGunAimError),
                                                         c.Get(kAIShotChar_AccurateGunShotRange),
                                                         XMath::Sqrt(dx * dx + dy * dy));
        }
    }
    // The drop aim counts from straight down, negative towards the right; the shot keeps an
    // elevation, unmirrored, and the wedges hold the helper's angles for the right.
    const float signedAim = shot.facing == 1 ? -shot.aimAngle : shot.aimAngle;
    // Straight up reads 180 either way: kept an elevation of 90, not -270.
    shot.aimAngle = signedAim - 90.0f < -180.0f ? signedAim + 270.0f : signedAim - 90.0f;
    // Traced for the right: a drop aim of -30 is signed 30 and so an elevation of -60, steeply
    // down; -90 gives 0, level. Both -180 and 180 end at 90, straight up. The wedge is tested
    // after the snapping, so a snapped aim must fit it too, its two ends included.
    const float helperAngle = ElevationToAim(shot.aimAngle);
    return helperAngle >= shot.wedgeMin && helperAngle <= shot.wedgeMax;
}

// Looks for a fuse in three steps: a random entry of the helper list, then the single
// FuseTimeSecs, then 3.
float AIShotMan::ChooseFuseTime(uint32_t equip)
{
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    if (definition == nullptr)
        return 3.0f;
    const HuxScript::Datum* list = definition->Find("Gadget.FuseTimeHelper");
    const uint32_t children = list != nullptr ? list->GetChildCount() : 0u;
    if (children > 0)
    {
        // At most eight choices are read; a longer list keeps its first eight.
        float values[8] = {};
        uint32_t count = 0;
        // The count moves on only after a successful read, so an unreadable entry leaves no gap:
        // the next one takes its slot.
        for (uint32_t i = 0; i < children && count < 8; ++i)
            if (SUCCEEDED(HuxScript::ToNumber(list->GetChild(i), &values[count])))
                ++count;
        // Drawn even when there is just one choice, unlike the node choice. With the values 1 to
        // 5, a draw of 12 picks index 2, a fuse of 3. An empty list, or one with nothing readable,
        // draws nothing and falls through to the single value.
        if (count > 0)
            return values[RandomInt() % count];
    }
    float fuse = 3.0f;
    // The default is set again after a failure, so the result does not depend on what a failed
    // read leaves in the variable.
    if (FAILED(HuxScript::ToNumber(definition, "FuseTimeSecs", &fuse)))
        fuse = 3.0f;
    return fuse;
}
