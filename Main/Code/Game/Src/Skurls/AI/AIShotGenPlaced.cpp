// The candidates put down rather than fired: a charge or mine dropped next to an enemy, an
// Electromagnet or a sentry gun wherever the movement search reached and the payload fits, and
// an animal sent off both ways from every third place.
#include "Skurls/AI/AIShotMan.h"

#include <cmath>

#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"

namespace
{
// The hazard bits a gadget candidate keeps of its launch place.
constexpr uint32_t kKeptNodeFlags = 0x807;

// An invalid equip matches no name, whatever GetEquipIndex gives for a name the table lacks.
bool Is(uint32_t equip, const char* name)
{
    return IsValidEquip(equip) && GetEquipIndex(name) == equip;
}

// The payload's spawn description at the shot's launch point, its launch offset the gadget's
// drop offset turned to the shot's facing.
PayloadSpawnDesc PlacementAt(int32_t world, const AIShot& shot)
{
    // Offsets are worked out with y up and flipped only when written to the description. With a
    // drop offset of {10, 5}, a launch at {100, 50} and facing 0, the offset becomes {-10, 5}, the
    // position {90, -55} and the placement offset {-10, -5}. A missing definition or unreadable
    // vector drops the payload right at the launch point.
    XVector2f offset{0.0f, 0.0f};
    const HuxScript::Datum* definition = GetEquipDatum(shot.equip);
    if (definition == nullptr || FAILED(HuxScript::ToVector(definition, "?Gadget.DropRadialOffset", &offset)))
        offset = {0.0f, 0.0f};
    if (shot.facing == 0)
        offset.x = -offset.x;
    const XVector2f at{shot.launchPosition.x + offset.x, shot.launchPosition.y + offset.y};
    // Payloads are placed in landscape coordinates (y down).
    PayloadSpawnDesc description(GetEquipPayloadKind(shot.equip), {at.x, -at.y}, world);
    description.PlacementOffset = {offset.x, -offset.y};
    description.EquipDatum = definition;
    description.Facing = uint32_t(shot.facing == 0 ? 0 : 1);
    return description;
}
} // namespace

// Walks the nodes from where the last call stopped, as m_cursors[0] outlives the call, and
// launches at the first one with an enemy in reach. Returns false with a candidate under way, true
// once the nodes have run out.
bool AIShotMan::StartNextPlacedTest(AIShotTestJob& job, uint32_t equip)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    Skurl* self = AIShotGen::CurrentCreature();
    for (;;)
    {
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= AIShotGen::NodeCount())
        {
            shot.Reset();
            return true;
        }
        const AIMoveNode* node = AIShotGen::Node(m_cursors[0]);
        // Reset comes first on each turn so nothing of a rejected node stays, and the equip must
        // be back in place before ChooseLaunchNode, which reads it from the shot.
        shot.Reset();
        shot.equip = equip;
        if (node == nullptr || !ChooseLaunchNode(world, shot, m_cursors[0], 2))
            continue;
        if ((node->hazardBits & kEnemyNextToNode) == 0)
            continue;
        Skurl* enemy = AIShotGen::MatchCreature(node->nearestSkurl);
        if (enemy == nullptr || !AIShotGen::AreEnemies(self, enemy))
            continue;
        const XVector2f at = enemy->GetWorldPosition();
        const float dx = at.x - shot.launchPosition.x, dy = at.y - shot.launchPosition.y;
        // The node's hazard bit is only a hint, so the enemy's position is measured again, in
        // squares. With an arrival radius of 20 the reach is 24: an enemy 18 across and 15 up
        // passes (549 against 576), one 18 and 16 away does not (580).
        const float reach = 1.2f * node->arrivalRadius;
        if (!(dx * dx + dy * dy <= reach * reach))
            continue;
        shot.targetEntity = enemy;
        shot.targetPosition = at;
        break;
    }
    shot.followUp = 1;
    shot.fuseTime = Is(equip, "Mine") ? 0.0f : ChooseFuseTime(equip);
    Launch(job);
    return false;
}

// The draws object must live to the end of the function, so that it spans both PlaceShooter and
// LaunchShot.
void AIShotMan::Launch(AIShotTestJob& job)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShotGen::WorldDraws draws(world);
    PlaceShooter(world, job.GetShot());
    LaunchShot(job.GetSimData(), job.GetShot());
}

// Steps m_cursors[0] to the next node where the payload passes CheckPlacement. On false the shot
// may still hold the last node tried, so both callers clear it themselves.
bool AIShotMan::FindPayloadPlace(AIShotTestJob& job, uint32_t equip, bool keepFlags)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    PayloadMan* payloads = PayloadMan::Get();
    for (;;)
    {
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= AIShotGen::NodeCount())
            return false;
        const AIMoveNode* node = AIShotGen::Node(m_cursors[0]);
        shot.Reset();
        shot.equip = equip;
        if (node == nullptr)
            continue;
        if (keepFlags)
            shot.nodeFlags = node->hazardBits & kKeptNodeFlags;
        if (!ChooseLaunchNode(world, shot, m_cursors[0], 2))
            continue;
        PayloadSpawnDesc description = PlacementAt(world, shot);
        // Without a payload manager no node passes, and the walk runs out and returns false.
        if (payloads == nullptr || !payloads->CheckPlacement(&description))
            continue;
        // Where the payload would stand, the placement's adjustment included.
        shot.restPosition = {description.Position.x, -description.Position.y};
        return true;
    }
}

bool AIShotMan::StartNextElectromagnetTest(AIShotTestJob& job, uint32_t equip)
{
    // Tested before the walk, so a spent bound leaves the cursor where it is.
    if (IsTestsBoundReached(equip))
        return true;
    if (!FindPayloadPlace(job, equip, true))
    {
        job.GetShot().Reset();
        return true;
    }
    job.GetShot().AssignId();
    Launch(job);
    return false;
}

bool AIShotMan::StartNextSentryGunTest(AIShotTestJob& job, uint32_t equip)
{
    if (!FindPayloadPlace(job, equip, false))
    {
        job.GetShot().launchNode = -1;
        return true;
    }
    // Nothing is launched here: the candidate is complete with its place, its rest position and
    // its id.
    job.GetShot().AssignId();
    return false;
}

// m_cursors[0] holds the facing and m_cursors[1] the node. From {-1, 0} the calls try node 0
// facing 0, node 0 facing 1, then node 3 facing 0. If node 3 is refused the loop moves on to node
// 4, and the next call tries that one with facing 1. Where the node dictates a facing,
// ChooseLaunchNode overrides the one asked for.
bool AIShotMan::StartNextAnimalTest(AIShotTestJob& job, uint32_t equip)
{
    if (IsTestsBoundReached(equip))
        return true;
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    // The try counter gives the facing; after both the node cursor jumps three places on.
    m_cursors[0] += 1;
    if (m_cursors[0] < 0 || m_cursors[0] > 1)
    {
        m_cursors[0] = 0;
        m_cursors[1] += 3;
    }
    const int32_t facing = m_cursors[0];
    for (;; m_cursors[1] += 1)
    {
        if (m_cursors[1] < 0 || uint32_t(m_cursors[1]) >= AIShotGen::NodeCount())
        {
            shot.Reset();
            return true;
        }
        shot.Reset();
        shot.equip = equip;
        if (ChooseLaunchNode(world, shot, m_cursors[1], facing))
            break;
    }
    // The draws start only once a place is settled. Their order matters: swapping them hands each
    // value a different number of the generator's sequence.
    shot.randomValue = AIShotGen::RandomInt();
    shot.AssignId();
    shot.aimAngle = 0.0f;
    shot.power = 0.0f;
    shot.fuseTime = ChooseFuseTime(equip);
    shot.followUp = 1;
    if (Is(equip, "Sheep"))
        shot.animalFuse = 3.0f + 3.0f * AIShotGen::RandomUnit();
    Launch(job);
    return false;
}
