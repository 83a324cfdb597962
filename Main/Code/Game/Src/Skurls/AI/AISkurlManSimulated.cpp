// The computer player's hands inside a simulation world: the world's creature, gadget manager
// and vehicle copy take their control values directly, as no input path reaches them.
#include "Skurls/AI/AISkurlMan.h"

#include <cmath>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
constexpr uint32_t kEquip_Jetpack = 7;
constexpr float kExitDrop = 4.0f;

MobileVehicle* Driven(const AIMoveTest& test)
{
    return test.vehicle != nullptr ? dynamic_cast<MobileVehicle*>(test.vehicle) : nullptr;
}

void Press(GadgetMan* gadgets, uint32_t input, float value)
{
    if (gadgets != nullptr)
        gadgets->SetInputValue(input, value);
}

// The vehicle weapon when the computer player may use it; "Nothing" otherwise.
uint32_t UsableVehicleWeapon(const BaseVehicle& vehicle)
{
    const uint32_t weapon = vehicle.GetVehicleWeapon();
    AIMan* service = AIMan::GetInstance();
    return service != nullptr && service->GetProcessor().GetWeaponTuning().IsEquipAllowed(weapon) ? weapon : 50u;
}

// The creature seated in the record's vehicle at the start. The record drives the vehicle only
// when it is the world's own copy of a driveable vehicle: a trial never presses the match's.
bool PlaceInVehicle(AIMoveTest& test, Skurl& creature, int32_t facing)
{
    BaseVehicle* held = test.vehicleIndex >= 0 ? AISimulationManager::FindVehicle(test.world, uint32_t(test.vehicleIndex))
                                               : nullptr;
    // A phantom seated in the match's own vehicle would change the match: without the world's
    // copy of it the move is not simulated.
    const bool copy = held != nullptr && held->GetSimulationIndex() != -1;
    if (creature.GetSimulationIndex() != -1 && !copy)
        return false;
    VehiclePlacement placement;
    placement.worldPosition = test.startPosition;
    placement.worldVelocity = test.startVelocity;
    placement.facingRight = facing == 2 ? (held != nullptr && held->IsFacingRight() ? 1 : 0) : facing;
    if (!creature.PlaceInSimulationVehicle(placement, test.vehicleIndex))
        return false;
    test.equip = uint32_t(creature.GetCurrentEquip());
    test.vehicle = nullptr;
    if (copy && creature.GetSimulationIndex() != -1 && dynamic_cast<MobileVehicle*>(held) != nullptr)
    {
        test.vehicle = held;
        test.equip = UsableVehicleWeapon(*held);
        // The rider's turn is running: its vehicle takes the drive before the move's first
        // steps, or the inputs pressed for them reach a vehicle that reads none.
        if (!held->IsActive())
            held->SetWeaponActive(true);
    }
    return true;
}

float Magnitude(float v)
{
    return v < 0.0f ? -v : v;
}

bool IsLandAt(float left, float right, float bottom, float top)
{
    WS_System* system = WS_System::GetInstance();
    const WS_CollisionManager* land = system != nullptr ? system->GetCollisionManager() : nullptr;
    if (land == nullptr)
        return false;
    WS_Rect box;
    box.left = left;
    box.right = right;
    box.top = top;
    box.bottom = bottom;
    return land->IsRectSolid(box);
}

// The lowest height from y up, within the creature's own height, at which a creature of these
// half sizes at x touches no land; false when there is none.
bool LiftClearOfLand(float x, float halfX, float halfY, float* y)
{
    for (float lift = 0.0f; lift <= 2.0f * halfY; lift += 1.0f)
    {
        const float at = *y + lift;
        if (!IsLandAt(x - halfX, x + halfX, at - halfY, at + halfY))
        {
            // A little above the ground, so the creature lands on it as from a step.
            *y = at + kExitDrop;
            return true;
        }
    }
    return false;
}

// Where a creature that leaves a vehicle is put on foot: at its seat, unless the vehicle's body
// or the land covers the seat. A creature put inside either is held there and never comes to
// rest, so it stands just clear of them instead: raised out of the ground, and beside the body
// on the seat's side (behind the vehicle when the seat is centred), or on the other side when
// land fills the first; with no clear place it keeps the seat.
XVector2f ExitPlace(const AIMoveTest& test, Skurl& creature)
{
    const XVector2f seat = test.startPosition;
    BaseVehicle* vehicle = test.exitVehicleIndex >= 0
                               ? AISimulationManager::FindVehicle(test.world, uint32_t(test.exitVehicleIndex))
                               : nullptr;
    if (vehicle == nullptr)
        return seat;
    // The seat is the vehicle's place plus its occupant offset: the body is centred back from it.
    const XVector2f offset = vehicle->GetSkurlOffset();
    const XVector2f body = vehicle->GetCollisionExtents();
    const XVector2f bodyShift = vehicle->GetCollisionOffset();
    const XVector2f centre{seat.x - offset.x + bodyShift.x, seat.y - offset.y - bodyShift.y};
    const XVector2f own = creature.GetCollisionExtents();
    const XVector2f ownShift = creature.GetCollisionOffset();
    const float halfX = own.x * 0.5f + Magnitude(ownShift.x);
    const float halfY = own.y * 0.5f + Magnitude(ownShift.y);
    const float reachX = body.x * 0.5f + halfX;
    const bool inBody =
        Magnitude(seat.x - centre.x) < reachX && Magnitude(seat.y - centre.y) < body.y * 0.5f + halfY;
    if (!inBody)
    {
        float y = seat.y;
        return LiftClearOfLand(seat.x, halfX, halfY, &y) ? XVector2f{seat.x, y} : seat;
    }
    float side = offset.x < 0.0f ? -1.0f : 1.0f;
    if (offset.x == 0.0f)
        side = vehicle->IsFacingRight() ? -1.0f : 1.0f;
    for (int32_t pass = 0; pass < 2; ++pass, side = -side)
    {
        const float x = centre.x + side * (reachX + 1.0f);
        float y = seat.y;
        if (LiftClearOfLand(x, halfX, halfY, &y))
            return {x, y};
    }
    return seat;
}
} // namespace

void AISkurlMan::ReleaseSimulatedControls(AIMoveTest& test)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    if (world == nullptr)
        return;
    if (Skurl* creature = world->GetCurrentSkurl())
    {
        creature->ResetInputEdges();
        for (uint32_t slot : {0u, 1u, 2u, 3u, 7u})
            creature->ReleaseInput(slot);
    }
    if (GadgetMan* gadgets = world->GetGadgetMan())
        for (uint32_t input = 2; input <= 5; ++input)
            gadgets->ClearInputValue(input);
    if (MobileVehicle* vehicle = Driven(test))
    {
        vehicle->ClearInputEdges();
        for (uint32_t input = 0; input <= 5; ++input)
            vehicle->ReleaseInput(input);
    }
}

void AISkurlMan::StepSimulation(AIMoveTest& test)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    if (world == nullptr)
        return;
    world->UpdateWorld(test.simulatedTime);
    world->StepPhysics();
    test.simulatedTime += kLogicStep;
}

bool AISkurlMan::StartSimulatedMove(AIMoveTest& test, int32_t kind)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    Skurl* creature = world != nullptr ? world->GetCurrentSkurl() : nullptr;
    if (creature == nullptr)
        return false;
    const bool fly = AIMove::IsJetPackFlyMove(kind);
    // 1. The start: a move on the ground keeps the creature's own facing.
    int32_t facing = AIMove::EndsOnFoot(kind) && !AIMove::IsAirborneMove(kind) ? test.startFacing
                                                                                : AIMove::GetMoveFacing(kind);
    // A flip on foot is a backflip, which goes against the facing: the creature turns away from
    // the way the kind names.
    if (test.vehicleIndex == -1 && (kind == kAIMove_FlipLeft || kind == kAIMove_FlipRight))
        facing = 1 - facing;
    // 2. Placed on foot, or seated in the vehicle the record starts in.
    if (test.vehicleIndex == -1)
    {
        if (kind == kAIMove_ExitVehicle)
            test.startPosition = ExitPlace(test, *creature);
        if (!creature->PlaceInSimulation(test.startPosition, test.startVelocity, facing, -1, 0))
            return false;
        test.vehicle = nullptr;
        test.equip = uint32_t(creature->GetCurrentEquip());
    }
    else if (!PlaceInVehicle(test, *creature, facing))
        return false;
    // 3. Everything released, the clock at 0, and one settling step unless the move flies.
    ReleaseSimulatedControls(test);
    test.simulatedTime = 0.0f;
    if (!fly && kind != kAIMove_FlyLanding)
        StepSimulation(test);
    // 4. Kinds above 22 are not simulated.
    creature->ResetInputEdges();
    MobileVehicle* vehicle = Driven(test);
    if (vehicle != nullptr)
        vehicle->ClearInputEdges();
    if (kind > kAIMove_FlyDown || kind < 0)
        return false;
    GadgetMan* gadgets = world->GetGadgetMan();
    // The vehicle turns the way the kind names (kinds that name none leave it as it is).
    const int32_t kindFacing = AIMove::GetMoveFacing(kind);
    const auto faceVehicle = [vehicle, kindFacing] {
        if (vehicle != nullptr && kindFacing != 2)
            vehicle->SetFacing(kindFacing);
    };
    // 5. The kind's controls: in a vehicle the gadget manager (its weapon's steering) and the
    // vehicle take the direction, on foot the creature.
    switch (kind)
    {
    case kAIMove_WalkLeft:
    case kAIMove_DriveLeft:
        if (vehicle != nullptr)
        {
            Press(gadgets, 2, 1.0f);
            vehicle->SetInput(2, 1.0f);
        }
        else
            creature->SetInputValue(Skurl::kInput_Left, 1.0f);
        break;
    case kAIMove_WalkRight:
    case kAIMove_DriveRight:
        if (vehicle != nullptr)
        {
            Press(gadgets, 3, 1.0f);
            vehicle->SetInput(3, 1.0f);
        }
        else
            creature->SetInputValue(Skurl::kInput_Right, 1.0f);
        break;
    case kAIMove_FlipLeft:
    case kAIMove_FlipRight:
        if (vehicle != nullptr)
        {
            faceVehicle();
            vehicle->SetInput(5, 1.0f);
        }
        else
            creature->SetInputValue(Skurl::kInput_JumpSecondary, 1.0f);
        break;
    case kAIMove_EnterVehicle:
        return false;
    case kAIMove_ExitVehicle:
        // The creature already stands where the exit puts it: the enter-or-exit button pressed on
        // foot would only climb it back into the nearest vehicle.
        if (vehicle != nullptr)
            return false;
        break;
    default:
        if (fly)
        {
            if (vehicle == nullptr)
            {
                TeamLogic* teams = TeamLogic::Get();
                const int32_t team = creature->GetTeamIndex();
                if (teams == nullptr || team < 0 || !teams->IsEquipAvailable(uint32_t(team), kEquip_Jetpack, true))
                    return false;
                creature->RequestEquipNow(int32_t(kEquip_Jetpack));
                if (creature->GetCurrentEquip() != int32_t(kEquip_Jetpack))
                    return false;
            }
            test.wantedDirection = AIMove::ApplyMoveDirection(kind, {1.0f, 1.0f});
            faceVehicle();
            const XVector2f d = test.wantedDirection;
            if (d.x != 0.0f)
            {
                Press(gadgets, d.x > 0.0f ? 3 : 2, 1.0f);
                if (vehicle != nullptr)
                    vehicle->SetInput(d.x > 0.0f ? 3 : 2, 1.0f);
            }
            if (d.y != 0.0f)
            {
                Press(gadgets, d.y > 0.0f ? 4 : 5, 1.0f);
                if (vehicle != nullptr)
                    vehicle->SetInput(d.y > 0.0f ? 0 : 1, 1.0f);
            }
            test.flightVelocity = creature->GetWorldVelocity();
            break;
        }
        // The jumps and glides.
        if (vehicle != nullptr)
        {
            faceVehicle();
            vehicle->SetInput(4, 1.0f);
        }
        else
            creature->SetInputValue(Skurl::kInput_JumpPrimary, 1.0f);
        break;
    }
    // 6. Started; one step more unless the move flies.
    test.started = 1;
    if (!fly)
        StepSimulation(test);
    return true;
}

bool AISkurlMan::SetSimulatedAirControls(AIMoveTest& test, int32_t kind, bool glide)
{
    AISimulationState* world = AISimulationManager::FindWorld(test.world);
    Skurl* creature = world != nullptr ? world->GetCurrentSkurl() : nullptr;
    if (creature == nullptr)
        return false;
    // -1 none, 0 left, 1 right.
    int32_t side = -1;
    switch (kind)
    {
    case 4:
    case 7:
        side = 1;
        break;
    case 5:
    case 6:
        side = 0;
        break;
    case 8:
    case 14:
        side = glide ? 0 : -1;
        break;
    case 9:
    case 15:
        side = glide ? 1 : -1;
        break;
    default:
        break;
    }
    GadgetMan* gadgets = world->GetGadgetMan();
    MobileVehicle* vehicle = Driven(test);
    if (side == -1)
    {
        if (kind == 2 || kind == 3 || (kind >= 8 && kind <= 9) || kind == 14 || kind == 15)
            ReleaseSimulatedControls(test);
        return false;
    }
    creature->ReleaseInput(Skurl::kInput_JumpPrimary);
    creature->ReleaseInput(Skurl::kInput_JumpSecondary);
    creature->SetInputValue(side == 0 ? Skurl::kInput_Left : Skurl::kInput_Right, 1.0f);
    creature->ReleaseInput(side == 0 ? Skurl::kInput_Right : Skurl::kInput_Left);
    Press(gadgets, side == 0 ? 2 : 3, 1.0f);
    if (gadgets != nullptr)
    {
        gadgets->ClearInputValue(side == 0 ? 3 : 2);
        Press(gadgets, 4, glide ? 1.0f : 0.0f);
        gadgets->ClearInputValue(5);
    }
    if (vehicle != nullptr)
    {
        vehicle->SetInput(side == 0 ? 2 : 3, 1.0f);
        vehicle->ReleaseInput(side == 0 ? 3 : 2);
        if (glide)
            vehicle->SetInput(0, 1.0f);
        else
            vehicle->ReleaseInput(0);
        for (uint32_t input : {1u, 4u, 5u})
            vehicle->ReleaseInput(input);
    }
    return true;
}

bool AISkurlMan::StartSimulatedKnockback(AIMoveTest& test)
{
    test.simulatedTime = 0.0f;
    AIPhantomSkurl* copy =
        test.knockSkurl >= 0 ? AISimulationManager::FindPhantom(test.world, uint32_t(test.knockSkurl)) : nullptr;
    if (copy == nullptr)
        return false;
    copy->ApplyImpulse(test.knockImpulse.x, -test.knockImpulse.y, 0.0f);
    copy->SetState(kSkurlState_Blasted);
    test.knockPosition = copy->GetWorldPosition();
    return true;
}

bool AISkurlMan::StepSimulatedKnockback(AIMoveTest& test)
{
    AIPhantomSkurl* copy =
        test.knockSkurl >= 0 ? AISimulationManager::FindPhantom(test.world, uint32_t(test.knockSkurl)) : nullptr;
    if (copy == nullptr)
        return true;
    StepSimulation(test);
    test.knockPosition = copy->GetWorldPosition();
    return copy->IsReadyToAct() || copy->IsUnderWater(copy->GetPosition().y) || copy->IsExplosionSuppressed() ||
           test.simulatedTime > kKnockbackSecs;
}
