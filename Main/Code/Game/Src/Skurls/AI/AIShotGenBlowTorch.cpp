// The blow torch's candidates: from each place the movement search reached, a tunnel each way
// toward the dark side of the land, kept only when the path runs through land nearly all the
// way and the aim the gadget can hold stays close to the one wanted. Each candidate is filed as
// it is made; no flight is tested.
#include "Skurls/AI/AIShotMan.h"

#include <cmath>

#include "Skurls/AI/AIBlowTorchPath.h"
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "XMath/XMathFunctions.h"

namespace
{
// Node flags that refuse a torch: a creature or a hazard body next to the place.
constexpr uint32_t kRefusingNodeFlags = 0x30;
// The hazard-word bits marking a place already tunnelled from, left and right.
constexpr uint32_t kTunnelBits[2] = {0x20000, 0x40000};
// Influence channel 9: how deep in the dark side of the land a cell lies (0..100).
constexpr uint32_t kDarksideChannel = 9;
constexpr uint8_t kDeepDarkside = 100;
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kRadians = 3.14159265f / 180.0f;

// The direction of an aim counted from straight up, toward the facing.
XVector2f AimDirection(float degrees, int32_t facing)
{
    const float a = degrees * kRadians;
    const float side = facing == 0 ? -1.0f : 1.0f;
    return {side * XMath::Sin(a), XMath::Cos(a)};
}

float Fold(float degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    while (degrees > 180.0f)
        degrees -= 360.0f;
    while (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}
} // namespace

bool AIShotMan::StartNextBlowTorchTest(AIShotTestJob& job, uint32_t equip)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    for (;;)
    {
        if (m_cursors[2] < 0 || uint32_t(m_cursors[2]) >= AIShotGen::NodeCount())
        {
            job.GetShot().Reset();
            return true;
        }
        const int32_t node = m_cursors[2]++;
        AIShot probe;
        probe.Reset();
        probe.equip = equip;
        if (!ChooseLaunchNode(world, probe, node, 0))
            continue;
        bool filed = false;
        for (int32_t facing = 0; facing < 2; ++facing)
            filed = SetUpBlowTorchShot(job, equip, node, facing) || filed;
        // A candidate filed keeps its scored mark; none filed leaves nothing to score.
        if (!filed)
            job.GetShot().Reset();
        return false;
    }
}

bool AIShotMan::SetUpBlowTorchShot(AIShotTestJob& job, uint32_t equip, int32_t node, int32_t facing)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    const AIMoveNode* record = AIShotGen::Node(node);
    Skurl* self = AIShotGen::CurrentCreature();
    const LandscapeMan* land = LandscapeMan::Get();
    GadgetMan* gadgets = AISimulationManager::GetGadgetMan(world);
    AimAngleHelper* helper = gadgets != nullptr ? gadgets->GetAimHelperFor(int32_t(equip)) : nullptr;
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    if (record == nullptr || self == nullptr || land == nullptr || helper == nullptr || map == nullptr)
        return false;
    const XVector2f from{record->x, record->y};
    // Step 1: the place itself.
    if ((record->hazardBits & kRefusingNodeFlags) != 0)
        return false;
    if ((record->hazardBits & kTunnelBits[facing]) != 0 && AIShotGen::Channel(from, kDarksideChannel) < kDeepDarkside)
        return false;
    // Step 2: land one half-width ahead at the feet.
    const XVector2f extents = self->GetCollisionExtents();
    const float halfWidth = 0.5f * extents.x;
    if (!(halfWidth > 0.0f))
        return false;
    const float side = facing == 0 ? -1.0f : 1.0f;
    if (!land->IsPointInLand({from.x + side * halfWidth, from.y - 0.5f * extents.y}))
        return false;
    // Step 3: the aim toward the dark side.
    const float wedgeMin = helper->GetWedgeMin(0);
    const float wedgeMax = helper->GetWedgeMax(0);
    const float speed = AIShotGen::DefinitionValue(equip, "?Gadget.AimAngleHelper.Speed", 0.0f);
    XVector2f target{0.0f, 0.0f};
    if (!map->FindDarksideTarget(from, uint32_t(facing), equip, &target.x, &target.y))
        return false;
    // With no point on this side the map answers one on the other: a tunnel tested that way but
    // aimed this way would burn where nothing was tested. The other facing's pass takes it.
    if ((target.x > from.x) != (facing == 1))
        return false;
    int32_t aimFacing = facing;
    // Folded before its size is taken: down to the left is as far from straight up as down to the
    // right, not 239 degrees folded to -121.
    float angle = std::fabs(Fold(XMath::Atan2(target.y - from.y, target.x - from.x) * kDegrees - 90.0f));
    if (!(angle >= wedgeMin))
        return false;
    if (angle > wedgeMax)
    {
        angle = wedgeMin + (wedgeMax - wedgeMin) * AIShotGen::RandomUnit();
        target = AIBlowTorchPath::WalkToDarkside(from, AimDirection(angle, facing), 0.06f * self->GetWalkSpeedEstimate());
        aimFacing = target.x > from.x ? 1 : 0;
    }
    // Step 4: the tunnel runs through land.
    if (!AIBlowTorchPath::IsTunnelThroughLand(from, target, halfWidth))
        return false;
    // Step 5: the aim the gadget's clicks can hold; a speed below one click snaps nothing.
    if (!AIBlowTorchPath::SnapAim(speed, &angle))
        return false;
    // Step 6: the candidate, aimed as the gadget would hold it, filed.
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    if (!ChooseLaunchNode(world, shot, node, aimFacing))
        return false;
    shot.AssignId();
    shot.launchNode = node;
    shot.facing = aimFacing;
    shot.aimAngle = angle;
    shot.launchPosition = from;
    shot.targetPosition = target;
    shot.blowTorch = 1;
    gadgets->SelectEquip(int32_t(equip), nullptr);
    if (AimAngleHelper* held = gadgets->GetAimHelperFor(int32_t(equip)))
    {
        held->SetAngleOffset(0.0f);
        // The helper takes and answers the world's angle, negative toward the left.
        held->SetAimAngle(aimFacing, aimFacing == 0 ? -angle : angle);
        shot.aimAngle = held->GetAimAngle(aimFacing, nullptr);
    }
    FileShot(job);
    return true;
}
