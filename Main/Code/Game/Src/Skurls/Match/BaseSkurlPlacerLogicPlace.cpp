// The creature placer's placing on the land: the landscape search, random positions when it has
// none, and the rest check of the steps after a placement.
#include <cmath>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/BaseSkurlPlacerLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/PlacerCreatures.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

namespace
{
// Groups that FindPlacement is asked to keep away from, by AvoidRadius.
constexpr uint32_t kSearchAvoidGroups = 0x00800284;
constexpr uint32_t kSearchTries = 15;
constexpr uint32_t kSentryGunGroups = 0x200;
constexpr uint32_t kRandomCandidates = 21;
// Larger than the 20 units between a carve's centre and the point chosen below it, so that point
// lies inside the hole.
constexpr float kCarveRadius = 40.0f;
constexpr float kGroundRange = 20.0f;
constexpr float kGroundNear = 25.0f;
constexpr float kHeadRoom = 16.0f;
// Compared with a squared speed, which saves the root: it stands for a speed of about 0.00003.
constexpr float kRestSpeedSquared = 1e-9f;
constexpr int32_t kPhysicsState_AtRest = 2;

// The trigger radius of the kind's prototype; 1 without one.
float PayloadRadius(uint32_t kind)
{
    PayloadMan* payloads = PayloadMan::Get();
    BasePayload* payload = payloads != nullptr ? payloads->GetPrototype(kind) : nullptr;
    return payload != nullptr ? payload->GetTriggerRadius() : 1.0f;
}

// Takes landscape coordinates (y down), the space the random candidates are drawn in.
void Carve(float x, float y)
{
    ExplosionDesc description;
    description.epicentre[0] = x;
    description.epicentre[1] = y;
    description.radius = kCarveRadius;
    description.landGougeRadius = kCarveRadius;
    // Forced: a creature's spawn hole is cut even in indestructible land.
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->CutLandscape(description, true);
}

// The point (landscape coordinates) lies in the world and above the water.
bool InWorldAboveWater(const float (&bounds)[4], float x, float y)
{
    // Landscape y grows downwards and the bounds and water level are world values, so y changes
    // sign before it is compared.
    const float worldY = -y;
    // The two vertical bounds may come in either order; sorting them keeps the range test from
    // being empty.
    const float low = bounds[1] < bounds[3] ? bounds[1] : bounds[3];
    const float high = bounds[1] < bounds[3] ? bounds[3] : bounds[1];
    return x >= bounds[0] && x <= bounds[2] && worldY >= low && worldY <= high &&
           worldY > BaseTurnStats::GetWaterLevel(false);
}

void WorldBounds(float (&bounds)[4])
{
    // Without a landscape manager the bounds stay all zero, so the random path has a width of 0
    // and draws x as 0.
    bounds[0] = bounds[1] = bounds[2] = bounds[3] = 0.0f;
    if (LandscapeMan* land = LandscapeMan::Get())
        land->GetWorldBounds(bounds);
}
} // namespace

// Tries the landscape search first and falls back on a random position. When it returns false,
// remaining and cameraPending are as they were; a creature that maps to no team and slot is
// refused before anything moves.
bool BaseSkurlPlacerLogic::PlaceOnLandscape(int32_t creature, bool effect, bool waterTest)
{
    uint32_t t = 0, c = 0;
    if (!PlacerCreatures::TeamAndSlot(creature, &t, &c))
        return false;
    PhysicsEntity* body = PlacerCreatures::Body(creature);
    XVector2f position{};
    if (SearchLandscape(creature, body, &position))
    {
        // The found point is raised by half the body's height: a body 30 high goes 15 above it.
        // World y points up here, so adding lifts.
        position.y += 0.5f * PlacerCreatures::Height(body);
        PlacerCreatures::MoveTo(body, position);
        if (effect)
            PlacerCreatures::TeleportIn(position);
    }
    // A search that ends without a position places at random rather than leave the creature
    // where it stood.
    else if (!PlaceAtRandomPosition(creature, effect, waterTest))
        return false;
    --m_block.remaining;
    PlacerCreatures::Reveal(t, c, body);
    // Comes after the move, so the state stored is that of the body in its new place and not where
    // it stood before.
    if (body != nullptr)
        body->StorePreviousState();
    m_block.cameraPending = 1;
    return true;
}

// Asks the landscape for a spot and turns down those near a sentry gun. The failure count lives in
// m_block and is not reset here, so creatures share it: once it passes the limit, later calls
// return false at once and their creatures are placed at random.
bool BaseSkurlPlacerLogic::SearchLandscape(int32_t creature, PhysicsEntity* body, XVector2f* position)
{
    LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr || m_block.searchFailures > kMaxSearchFailures)
        return false;
    float bounds[4];
    land->GetWorldBounds(bounds);
    PlacementRequest request;
    request.PlacedEntity = body;
    request.AvoidGroups = kSearchAvoidGroups;
    request.AvoidRadius = 1.5f * PayloadRadius(kPayload_Mine);
    // Half of an equal share of the world's width, with one share more than there are creatures. A
    // width of 4000 and 7 creatures give 4000 / 8 * 0.5 = 250. The added one also keeps the
    // divisor above zero.
    request.SpacingRadius = (bounds[2] - bounds[0]) / float(PlacerCreatures::Count() + 1) * 0.5f;
    request.MinSpacingRadius = 0.0f;
    request.TriesPerRadius = kSearchTries;
    request.NeedsOpenSide = 1;
    request.OpenSideDistance = m_sideCheckDistance;
    PlacementArea fortArea{};
    // Null, and so no area passed to the search, unless fort mode is on and the creature has a
    // fort area.
    const PlacementArea* area =
        PlacerCreatures::IsFortMode() && PlacerCreatures::GetFortArea(creature, &fortArea) ? &fortArea : nullptr;
    const float gunRadius = PayloadRadius(kPayload_SentryGun);
    PhysicsMan* physics = PhysicsMan::Get();
    uint32_t rejections = 0;
    // Two limits end the loop: failed searches, which carry over to the next creature, and
    // rejected spots, which start from zero in each call.
    while (m_block.searchFailures <= kMaxSearchFailures && rejections < kMaxRejections)
    {
        XVector2f found{};
        uint8_t result = 0;
        if (!land->FindPlacement(request, &found, &result, "Skurl", area))
        {
            ++m_block.searchFailures;
            continue;
        }
        uint32_t group = 0, slot = 0;
        // A spot too near a sentry gun costs a rejection and not a failure, so guns do not use up
        // the count shared with the other creatures.
        if (physics != nullptr && physics->FindEntityInRadius(found, kSentryGunGroups, &group, &slot, gunRadius))
        {
            ++rejections;
            continue;
        }
        *position = found;
        return true;
    }
    return false;
}

// Draws up to 21 candidates in landscape coordinates and converts the chosen one to world
// coordinates at the end. Without the water test the first candidate is taken; with it, each one
// that fails uses up a try, and 21 failures return false with the body unmoved.
bool BaseSkurlPlacerLogic::PlaceAtRandomPosition(int32_t creature, bool effect, bool waterTest)
{
    uint32_t t = 0, c = 0;
    if (!PlacerCreatures::TeamAndSlot(creature, &t, &c))
        return false;
    PhysicsEntity* body = PlacerCreatures::Body(creature);
    const float height = PlacerCreatures::Height(body);
    float bounds[4];
    WorldBounds(bounds);
    const float width = bounds[2] - bounds[0];
    const float tall = std::fabs(bounds[1] - bounds[3]);
    LandscapeMan* land = LandscapeMan::Get();
    XVector2f chosen{};
    bool found = false;
    for (uint32_t counted = 0; !found && counted < kRandomCandidates;)
    {
        // Candidates are centred on zero. With draws from 0 to 1, a width of 2000 gives x from
        // -1000 to 1000, and a height of 1000 gives y0 from -480 to 480 and y from -500 to 460.
        const float x = (LogicalRandom::GetFloat() - 0.5f) * width;
        const float y0 = (LogicalRandom::GetFloat() - 0.5f) * (tall - 40.0f);
        const float y = y0 - 20.0f;
        // A candidate that collides is taken at once, without the water and ground checks: a hole
        // is cut round y and the creature goes to y0, 20 units below the hole's centre.
        if (body != nullptr && body->FindCollisionAt({x, y}) != nullptr)
        {
            Carve(x, y);
            chosen = {x, y0}, found = true;
            break;
        }
        // Counted before the checks, so that the last candidate sees the full 21 in the test
        // below.
        ++counted;
        // Tests a point above the candidate by the head room and the body's height; subtracting
        // goes up, as y points down.
        if (waterTest && !InWorldAboveWater(bounds, x, y - kHeadRoom - height))
            continue;
        // A height of 0 passes as near ground, which also covers a missing landscape manager.
        // Otherwise the ground must be positive and within 25 units of y.
        const float ground = land != nullptr ? land->GetGroundHeight({x, y}, kGroundRange) : 0.0f;
        const bool nearGround = ground == 0.0f || (ground > 0.0f && std::fabs(ground - y) <= kGroundNear);
        if (nearGround && counted == kRandomCandidates)
        {
            Carve(x, y);
            chosen = {x, y0};
        }
        else
            chosen = {x, y};
        found = true;
    }
    if (!found)
        return false;
    const XVector2f world = LegacyLandscape::LandscapeToWorld(chosen);
    PlacerCreatures::MoveTo(body, world);
    if (effect)
        PlacerCreatures::TeleportIn(world);
    PlacerCreatures::Reveal(t, c, body);
    return true;
}

// Lets the timer pass the interval, then goes once through the creatures in id order and marks
// resting bodies. The pass stops at the first moving body: those before it are already marked, and
// those after it wait for a later pass. The timer restarts either way.
void BaseSkurlPlacerLogic::RestCheck()
{
    if (m_block.settleTimer <= m_block.settleInterval)
    {
        m_block.settleTimer += kLogicStep;
        return;
    }
    for (uint32_t id = 0; id < PlacerCreatures::Count(); ++id)
    {
        PhysicsEntity* body = PlacerCreatures::Body(int32_t(id));
        // A creature without a body is skipped and does not end the pass.
        if (body == nullptr)
            continue;
        const XVector2f v = body->GetVelocity();
        if (v.x * v.x + v.y * v.y > kRestSpeedSquared)
            break;
        body->PhysicsBlock().restState = kPhysicsState_AtRest;
    }
    m_block.settleTimer = 0.0f;
}
