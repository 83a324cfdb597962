// The thrown weapons' family: from a random node, first throws aimed at a random target along a
// ballistic solution; once half the equipment's tests are used up (or no solution turned up in
// 101 tries) throws at a random angle and power. A magnetic payload is not thrown from a node in
// an electromagnet's field.
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"

namespace
{
// The electromagnet bits of the hazard sensing.
constexpr uint32_t kMagnetBits = 0xC0;

using AIShotGen::RandomUnit;

uint32_t HalfTheTests(uint32_t equip)
{
    AIWeaponTuning* tuning = AIWeaponTuning::GetInstance();
    return (tuning != nullptr ? tuning->GetTestsPerWeapon(equip) : 0u) / 2u;
}

float GadgetNumber(const HuxScript::Datum* definition, const char* path)
{
    float value = 0.0f;
    if (definition == nullptr || FAILED(HuxScript::ToNumber(definition, path, &value)))
        return 0.0f;
    return value;
}
} // namespace

bool AIShotMan::TryAimedThrow(AIShotTestJob& job, AimAngleHelper* helper)
{
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    if (m_targetCount == 0)
        return false;
    const AIMoveNode* node = AIShotGen::Node(shot.launchNode);
    const XVector2f from = shot.GetOrigin(node != nullptr ? node->vehicle : -1);
    for (uint32_t attempt = 0; attempt < kThrowTries; ++attempt)
    {
        TakeRandomTarget(shot, true);
        // The thrower turns to the target it drew, unless its place dictates the facing: the
        // coin the node choice tossed would leave every target on the other side unreachable,
        // and one wrong toss would spend all the aimed throws of the equipment.
        if (shot.facingFixed == 0)
            shot.facing = shot.targetPosition.x < from.x ? 0 : 1;
        float aim = 50.0f * RandomUnit();
        aim += 50.0f * RandomUnit();
        shot.aimAngle = aim < 90.0f ? aim : 90.0f;
        PlaceShooter(world, shot);
        helper->SetAimAngle(shot.facing, ElevationToAimFor(shot.aimAngle, shot.facing));
        if (SolveLaunch(shot, world))
            return true;
    }
    // Later candidates of this equipment go straight to random throws.
    m_testsStarted = HalfTheTests(shot.equip);
    return false;
}

void AIShotMan::SetUpRandomThrow(AIShotTestJob& job, AimAngleHelper* helper)
{
    AIShot& shot = job.GetShot();
    shot.targetEntity = nullptr;
    PlaceShooter(job.GetWorld(), shot);
    // Drawn in the helper's own angles (from straight up to level, within the wedge): a throw
    // upwards at some power, never one into the thrower's own feet.
    const float aim = shot.wedgeMin + (90.0f - shot.wedgeMin) * RandomUnit();
    helper->SetAngleOffset(0.0f);
    helper->SetAimAngle(1, aim);
    shot.aimAngle = AimToElevation(helper->GetAimAngle(1, nullptr));
    // From the muzzle of this aim, not of the last aimed try's.
    SetLaunchOffset(shot, *helper);
    shot.power = kRandomThrowPower * RandomUnit();
}

bool AIShotMan::StartNextThrowTest(AIShotTestJob& job, uint32_t equip)
{
    if (IsTestsBoundReached(equip) || IsVehicleWeaponEquip(equip) || IsStaticGunEquip(equip))
        return true;
    const int32_t world = job.GetWorld();
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    shot.AssignId();
    shot.randomValue = AIShotGen::RandomInt();
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AimAngleHelper* helper = gadgets != nullptr && world != -1 ? gadgets->GetAimHelperFor(int32_t(equip)) : nullptr;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const uint32_t nodes = search != nullptr ? search->GetNodeCount() : 0u;
    if (helper == nullptr || nodes == 0)
        return true;
    shot.wedgeMin = helper->GetWedgeMin(0);
    shot.wedgeMax = helper->GetWedgeMax(0);
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    const float minPower = GadgetNumber(definition, "?Gadget.MinShotPower");
    const float maxPower = GadgetNumber(definition, "?Gadget.MaxShotPower");
    const float spread = maxPower - minPower;
    shot.hasPowerRange = (spread < 0.0f ? -spread : spread) > 1e-9f ? 1 : 0;
    bool magnetic = false;
    if (definition != nullptr && FAILED(HuxScript::ToBool(definition, "?Magnetic", &magnetic)))
        magnetic = false;

    uint32_t skipped = 0;
    while (ChooseLaunchNode(world, shot, -1, 2))
    {
        shot.followUp = 0;
        if (magnetic)
        {
            const uint32_t bits = search->SenseHazards(false, world, shot.launchPosition.x, shot.launchPosition.y,
                                                       kMagnetSenseRadius, nullptr);
            if ((bits & kMagnetBits) != 0)
            {
                if (++skipped >= nodes)
                    return true;
                continue;
            }
        }
        if (m_testsStarted >= HalfTheTests(equip) || !TryAimedThrow(job, helper))
            SetUpRandomThrow(job, helper);
        shot.fuseTime = ChooseFuseTime(equip);
        return false;
    }
    return true;
}
