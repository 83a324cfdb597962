// The utilities that move the turn on rather than hit: a teleport to a safe free place, skipping
// the turn or the doomsday strike from every place the movement search reached, and handing the
// turn to a teammate. None needs a flight: each candidate is filed as it is made.
#include "Skurls/AI/AIShotMan.h"

#include <cmath>

#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/PlacementRequest.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"

namespace
{
// Applied as a mask to a node's hazard bits: 0x80F would be kept as 0x807.
constexpr uint32_t kKeptNodeFlags = 0x807;
constexpr uint32_t kPlacementTries = 16;
// Influence channel 3 marks the places a landing must avoid.
constexpr uint32_t kAvoidChannel = 3;
constexpr float kAboveWater = 25.0f;
constexpr float kAwayFromShooter = 80.0f;

// The creature's copy in the world, else the match's creature itself.
Skurl* ShooterIn(int32_t world)
{
    AISimulationState* state = AISimulationManager::FindWorld(world);
    Skurl* copy = state != nullptr ? state->GetCurrentSkurl() : nullptr;
    return copy != nullptr ? copy : AIShotGen::CurrentCreature();
}
} // namespace

// Draws placements until one passes every test, and writes the place only then. The distance and
// flood risk are measured from the match's creature, while the entity being placed is the world's
// copy when there is one.
bool AIShotMan::FindTeleportTarget(int32_t world, XVector2f* place)
{
    LandscapeMan* land = LandscapeMan::Get();
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* self = AIShotGen::CurrentCreature();
    Skurl* shooter = ShooterIn(world);
    if (land == nullptr || skurls == nullptr || self == nullptr || shooter == nullptr)
        return false;
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const XVector2f from = self->GetWorldPosition();
    const float ownRisk = AIMoveScoring::GetFloodRisk(from.y);
    const float water = BaseTurnStats::GetWaterLevel(false);
    for (uint32_t attempt = 0; attempt < kPlacementTries; ++attempt)
    {
        PlacementRequest request;
        request.SimulationIndex = world;
        request.PlacedEntity = shooter;
        // Half of an even share of the world's width: 3000 across with 5 creatures gives 3000 / 6
        // * 0.5 = 250. The added one also keeps the divisor above zero.
        request.SpacingRadius = (bounds.right - bounds.left) / float(skurls->GetCount() + 1) * 0.5f;
        XVector2f at{0.0f, 0.0f};
        uint8_t open = 0;
        bool found = false;
        {
            // The search rolls the simulation's generator: the world's own, not the match's.
            AIShotGen::WorldDraws draws(world);
            found = land->FindPlacement(request, &at, &open, "AI", nullptr);
        }
        // A failed search ends the whole attempt, whereas a place refused by the tests below costs
        // just one of the tries.
        if (!found)
            return false;
        if (AIShotGen::Channel(at, kAvoidChannel) != 0)
            continue;
        const float dx = at.x - from.x, dy = at.y - from.y;
        // Height over water may equal the limit, but the distance must exceed it. It is compared
        // squared, so a move of 48 by 64 gives exactly 6400 and is refused. The negated form also
        // refuses values that are not numbers.
        if (!(at.y - water >= kAboveWater) || !(dx * dx + dy * dy > kAwayFromShooter * kAwayFromShooter))
            continue;
        // Applies only when the shooter's present height carries a flood risk; the landing must
        // then have a strictly lower one.
        if (ownRisk > 0.0f && !(AIMoveScoring::GetFloodRisk(at.y) < ownRisk))
            continue;
        *place = at;
        return true;
    }
    return false;
}

// No cursor is kept: each call draws a fresh place, and true ends the family when the bound is
// reached or no place or launch node is found.
bool AIShotMan::StartNextTeleportTest(AIShotTestJob& job, uint32_t equip)
{
    if (IsTestsBoundReached(equip))
        return true;
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    XVector2f place{0.0f, 0.0f};
    if (!FindTeleportTarget(world, &place) || !ChooseLaunchNode(world, shot, -1, 2))
    {
        shot.Reset();
        return true;
    }
    shot.AssignId();
    Skurl* self = AIShotGen::CurrentCreature();
    shot.launchPosition = self != nullptr ? self->GetWorldPosition() : shot.launchPosition;
    // The target is lifted by twice the collision extent: an extent of 9 turns a place at y 100
    // into a target at y 118. CanStandAt is asked about the lifted point.
    shot.targetRaise = self != nullptr ? 2.0f * self->GetCollisionExtents().y : 0.0f;
    shot.targetPosition = {place.x, place.y + shot.targetRaise};
    if (self == nullptr || !self->CanStandAt(shot.targetPosition))
    {
        // Not filed: the candidate keeps no launch place, so nothing scores it.
        shot.launchNode = -1;
        // False means the family is not finished, so a later call may still draw a better place.
        return false;
    }
    FileShot(job);
    return false;
}

// Fills the candidate but leaves FileShot to the caller, so StartNextSkurlSelectTest can add its
// teammate first. The launch is where the match's creature stands now and the target is the node.
bool AIShotMan::FileNodeWalkShot(AIShotTestJob& job, uint32_t equip, int32_t node)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    const AIMoveNode* record = AIShotGen::Node(node);
    shot.Reset();
    shot.equip = equip;
    if (record == nullptr)
        return false;
    shot.nodeFlags = record->hazardBits & kKeptNodeFlags;
    if (!ChooseLaunchNode(world, shot, node, 2))
    {
        // Clears the equipment and flags already written, so a refused node leaves nothing behind.
        shot.Reset();
        return false;
    }
    shot.AssignId();
    Skurl* self = AIShotGen::CurrentCreature();
    if (self != nullptr)
        shot.launchPosition = self->GetWorldPosition();
    shot.targetPosition = {record->x, record->y};
    return true;
}

bool AIShotMan::StartNextNodeWalkTest(AIShotTestJob& job, uint32_t equip)
{
    while (m_cursors[2] >= 0 && uint32_t(m_cursors[2]) < AIShotGen::NodeCount())
    {
        // The cursor moves on before the try, so a node is not offered again whether it was filed
        // or refused.
        const int32_t node = m_cursors[2]++;
        if (FileNodeWalkShot(job, equip, node))
        {
            FileShot(job);
            return false;
        }
    }
    // An exhausted family must not leave the last candidate in the job.
    job.GetShot().Reset();
    return true;
}

bool AIShotMan::StartNextSkipGoTest(AIShotTestJob& job, uint32_t equip)
{
    return StartNextNodeWalkTest(job, equip);
}

// Walks the nodes exactly as the skip does; the equipment stored in the shot is what tells the two
// apart.
bool AIShotMan::StartNextArmageddonTest(AIShotTestJob& job, uint32_t equip)
{
    return StartNextNodeWalkTest(job, equip);
}

// Offers one selectable teammate per call, all sent to the search's best node, and returns true
// once the creature indices run out.
bool AIShotMan::StartNextSkurlSelectTest(AIShotTestJob& job, uint32_t equip)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    TeamLogic* teams = TeamLogic::Get();
    Skurl* self = AIShotGen::CurrentCreature();
    AIMoveSearch* search = AIMoveSearch::GetInstance();
    AIShot& shot = job.GetShot();
    if (skurls == nullptr || teams == nullptr || self == nullptr || search == nullptr)
    {
        shot.Reset();
        return true;
    }
    Skurl* chosen = nullptr;
    while (chosen == nullptr)
    {
        // Advanced before use, so a start of -1 looks at index 0 first and a teammate already
        // offered is passed over.
        m_cursors[0] += 1;
        if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= skurls->GetCount())
        {
            shot.Reset();
            return true;
        }
        Skurl* other = dynamic_cast<Skurl*>(skurls->GetSkurl(uint32_t(m_cursors[0])));
        if (other == nullptr || other == self || other->GetSkurlIndex() == self->GetSkurlIndex())
            continue;
        const int32_t team = other->GetTeamIndex();
        const int32_t member = other->GetTeamMemberIndex();
        // Negative indices are refused before the casts below, where -1 would become 4294967295.
        if (team != self->GetTeamIndex() || team < 0 || member < 0)
            continue;
        if (teams->CanSelectSkurl(uint32_t(team), uint32_t(member)))
            chosen = other;
    }
    const int32_t node = search->FindBestNode();
    // A refused node drops this teammate alone: the cursor is already past it, and the next call
    // looks at the following index.
    if (!FileNodeWalkShot(job, equip, node))
        return false;
    // Has to come after FileNodeWalkShot, which resets the shot, and before FileShot.
    shot.targetEntity = chosen;
    FileShot(job);
    return false;
}
