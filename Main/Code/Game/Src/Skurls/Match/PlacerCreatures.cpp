/*
 * Turns creature ids into team slots and bodies for the placement, then moves the bodies, ends
 * their wait and lets them run. Teams come from TeamLogic, counts and alliances from MatchSpec and
 * the fort rectangles from the world info; no state is kept here between calls. The fort test goes
 * from the creature to its team, on to the team's alliance and then to that alliance's rectangles.
 * Without team logic, a creature manager or a body, the functions concerned answer false, null or
 * 0, or do nothing.
 */
#include "Skurls/Match/PlacerCreatures.h"

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "WorldSystem/Driver/WS_System.h"

namespace PlacerCreatures
{
namespace
{
constexpr const char* kTeleportEffect = "PFX_TeleportIn";
constexpr const char* kTeleportSound = "Skurls/Weapons/SkurlSpawn";
constexpr uint32_t kTeleportEffectFlags = 16;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
} // namespace

bool TeamAndSlot(int32_t creature, uint32_t* team, uint32_t* slot)
{
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || creature < 0)
        return false;
    // Both lookups are signed and a negative result means none; the outputs are written only once
    // both have succeeded.
    const int32_t t = teams->FindTeamOfSkurl(uint32_t(creature));
    const int32_t s = teams->GetSkurlSlot(uint32_t(creature));
    if (t < 0 || s < 0)
        return false;
    *team = uint32_t(t), *slot = uint32_t(s);
    return true;
}

uint32_t Count()
{
    uint32_t n = 0;
    // Four teams at most are added up, and the sum is then capped: 4 teams of 5 make 20, which is
    // returned as 16.
    for (uint32_t t = 0; t < MatchSpec::GetNumTeams() && t < 4; ++t)
        n += MatchSpec::GetTeamSkurlCount(t);
    return n < 16 ? n : 16;
}

PhysicsEntity* Body(int32_t creature)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls == nullptr || creature < 0 || uint32_t(creature) >= skurls->GetCount())
        return nullptr;
    // The cast gives null for a listed creature that is not a physics entity.
    return dynamic_cast<PhysicsEntity*>(skurls->GetSkurl(uint32_t(creature)));
}

float Height(PhysicsEntity* body)
{
    return body != nullptr ? body->GetCollisionExtents().y : 0.0f;
}

void MoveTo(PhysicsEntity* body, const XVector2f& world)
{
    if (body == nullptr)
        return;
    XVector2f landscape = world;
    // The move has to come before EndWait, which compares the body's position with the water
    // level: the other way round, a body sinking at its waiting place would be judged there.
    body->SetPosition(LegacyLandscape::WorldToLandscape(landscape));
    // On the land now: from here the water drowns it (its wait for the placement did not).
    EndWait(body);
}

void EndWait(PhysicsEntity* body)
{
    if (body == nullptr)
        return;
    // Drowning is allowed again before OnStartSinking may be called below. The y axis points down
    // here, so a position greater than the water level is under water.
    body->SetNoDrown(false);
    // Still sinking where it waited: its sinking began while the water could not drown it, and
    // begins no more, so the drowning starts here or the body would pass the drowning line alive
    // and die there without one. A body just put on the land is above the water line.
    if (body->IsSinking() && body->GetPosition().y > BaseTurnStats::GetWaterLevel(true))
        body->OnStartSinking();
}

bool IsFortMode()
{
    return WS_System::GetInstance()->GetWorldInfo().IsFortModeDataReady();
}

bool GetFortArea(int32_t creature, PlacementArea* area)
{
    uint32_t team = 0, slot = 0;
    if (!TeamAndSlot(creature, &team, &slot))
        return false;
    const int32_t alliance = MatchSpec::GetTeamAlliance(team);
    // A negative alliance never reaches the unsigned lookup and ends as "no area".
    const auto* rects =
        alliance >= 0 ? WS_System::GetInstance()->GetWorldInfo().GetFortSpawnRects(uint32_t(alliance)) : nullptr;
    if (rects == nullptr)
        return false;
    // The area only points into the world info's own rectangles, so it must not outlive them.
    area->rects = rects->data();
    area->count = uint32_t(rects->size());
    return true;
}

bool IsInFortArea(int32_t creature, const XVector2f& world)
{
    PlacementArea area{};
    if (!GetFortArea(creature, &area))
        return false;
    for (uint32_t i = 0; i < area.count; ++i)
    {
        const WS_WorldInfo::FortSpawnRect& r = area.rects[i];
        // Top and bottom may come in either order: 300 and 100 give low 100 and high 300. Left and
        // right are taken as they are.
        const float low = float(r.top < r.bottom ? r.top : r.bottom);
        const float high = float(r.top < r.bottom ? r.bottom : r.top);
        if (world.x >= float(r.left) && world.x <= float(r.right) && world.y >= low && world.y <= high)
            return true;
    }
    return false;
}

void Reveal(uint32_t team, uint32_t slot, PhysicsEntity* body)
{
    // The hidden case needs no body, as the turn belongs to the team slot, and it does not resume
    // one that exists.
    if (MatchSpec::GetSkurlStartsHidden(team, slot))
    {
        if (TeamLogic* teams = TeamLogic::Get())
            teams->SetSkurlHasTurn(team, slot, false);
    }
    else if (body != nullptr)
        body->Resume();
}

void TeleportIn(const XVector2f& world)
{
    EffectsMan::SpawnTransientEffect3D(kTeleportEffect, kTeleportEffectFlags, {world.x, world.y, 0.0f}, kWhite);
    SoundMan::PlaySoundAt(kTeleportSound, world);
}
} // namespace PlacerCreatures
