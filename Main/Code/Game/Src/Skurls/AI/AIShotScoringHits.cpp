// The scoring of what a tested shot hit: each recorded body by its collision group, each
// creature with the level's bonuses (or its team's share of harm, for a friend), and the
// creature the blast threw, where it ended.
#include <cmath>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotScoringContext.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XMath/XMathFunctions.h"

namespace
{
// These ids are matched against shot.equip. The first three form the melee set whose near misses
// are worth nothing, and the tank mine matters only to the close-range bonus.
constexpr uint32_t kEquip_FirePunch = 10;
constexpr uint32_t kEquip_BaseballBat = 11;
constexpr uint32_t kEquip_Prod = 12;
constexpr uint32_t kEquip_Dynamite = 15;
constexpr uint32_t kEquip_Mine = 16;
constexpr uint32_t kEquip_MingVase = 47;
constexpr uint32_t kEquip_TankMine = 67;
// An enemy this far from where the payload ended is hit by chance, not by aim.
constexpr float kUnpredictableDistance = 150.0f;
// The hazard bit of a mine.
constexpr uint32_t kMineHazard = 1;

// This is a range test, so it relies on the creature groups being contiguous in the enum: a group
// inserted between the two ends would be scored as a creature.
bool IsSkurlGroup(int32_t group)
{
    return group >= kGroup_Skurl && group <= kGroup_SkurlInVehicle;
}

bool IsPlacedBlast(uint32_t equip)
{
    return equip == kEquip_Dynamite || equip == kEquip_Mine || equip == kEquip_MingVase;
}

// A vehicle type left out of this list earns the static gun bonus in ScoreCreatureHit instead of
// the vehicle one.
bool IsDriveable(uint32_t type)
{
    return type == kVehicle_Tank || type == kVehicle_Helicopter || type == kVehicle_Mech || type == kVehicle_DrillBoat;
}

// The team of the round with the most health (the first of equals); -1 without the round.
int32_t FindStrongestTeam()
{
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    if (round == nullptr)
        return -1;
    int32_t best = -1;
    // A team without health is never picked, so the answer is also -1 when no team has any left.
    // The strict comparison is what keeps the lower index on a tie: healths 100, 150, 150 give
    // team 1.
    for (uint32_t team = 0; team < TeamLogic::kMaxTeams; ++team)
        if (round->GetTeamHealth(team) > 0 && (best < 0 || round->GetTeamHealth(team) > round->GetTeamHealth(uint32_t(best))))
            best = int32_t(team);
    return best;
}

// Whether the creature's turn comes next: the next team in play after the current one, and
// that team's next creature.
bool IsNextToPlay(Skurl& creature)
{
    TeamLogic* teams = TeamLogic::Get();
    const int32_t current = BaseTurnStats::GetCurrentTeam();
    if (teams == nullptr || current < 0)
        return false;
    const uint32_t count = MatchSpec::GetNumTeams() < TeamLogic::kMaxTeams ? MatchSpec::GetNumTeams() : TeamLogic::kMaxTeams;
    // The search starts one past the current team and wraps: with 4 teams and team 3 playing, it
    // tries 0, 1, 2 and then 3 itself. The first team still in play decides the answer, so later
    // teams are never looked at.
    for (uint32_t step = 1; count > 0 && step <= count; ++step)
    {
        const uint32_t team = (uint32_t(current) + step) % count;
        if (teams->IsTeamGone(team))
            continue;
        return int32_t(team) == creature.GetTeamIndex() && teams->GetNextSkurl(team) == creature.GetSkurlIndex();
    }
    return false;
}

float Length(const XVector2f& a, const XVector2f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return XMath::Sqrt(dx * dx + dy * dy);
}
} // namespace

// Step 11: every recorded body, in slot order.
void AIShotMan::ScoreRecordedHits(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot)
{
    // Read once for the whole shot, before the loop, because ScoreSkurlHit takes it from the
    // context. A section without the key gives 1, which leaves damage as it is.
    x.unpredictability = ReadGadgetValue(x.gadget, "AIUnpredictabilityMultiplier", 1.0f);
    AIShotTerms& t = shot.terms;
    for (uint32_t i = 0; i < AIShotSimData::kEntitySlots; ++i)
    {
        PhysicsEntity* body = data.entities[i] != nullptr ? dynamic_cast<PhysicsEntity*>(data.entities[i]) : nullptr;
        if (body == nullptr || body->IsDead())
            continue;
        const float damage = data.damage[i];
        const int32_t group = body->GetCollisionGroup();
        if (IsSkurlGroup(group))
        {
            // The group alone is not trusted to mean a creature; a body that fails the cast is
            // skipped without reaching the switch.
            if (Skurl* creature = dynamic_cast<Skurl*>(body))
                ScoreSkurlHit(x, shot, *creature, damage);
            continue;
        }
        switch (group)
        {
        case kGroup_Crate:
            // A crate that was only pushed has a slot with damage 0 and is not counted.
            x.cratesHit += damage > 0.0f ? 1u : 0u;
            break;
        case kGroup_SentryGun:
        {
            const int32_t owner = body->GetTeamIndex();
            const int32_t own = BaseTurnStats::GetCurrentTeam();
            // Both team indices must be tested before they are cast to unsigned for the alliance
            // lookup. A sentry without an owner therefore counts as an enemy's.
            const bool allied = owner >= 0 && own >= 0 &&
                                MatchSpec::GetTeamAlliance(uint32_t(owner)) == MatchSpec::GetTeamAlliance(uint32_t(own));
            (allied ? x.ownSentries : x.enemySentries) += 1;
            break;
        }
        case kGroup_OilDrum:
            x.drumsHit += damage > 0.0f ? 1u : 0u;
            break;
        case kGroup_Vehicle:
        case kGroup_StaticGun:
        {
            BaseVehicle* vehicle = dynamic_cast<BaseVehicle*>(body);
            Skurl* occupant = vehicle != nullptr ? vehicle->GetOccupant() : nullptr;
            // A vehicle matters only through the creature inside it, so an empty one scores
            // nothing. The negated comparison also turns away a damage that is not a number.
            if (vehicle == nullptr || occupant == nullptr || !(damage > 0.0f))
                break;
            const int32_t nodeVehicle = x.node != nullptr ? x.node->vehicle : -1;
            // The vehicle the shot is launched from is friendly whoever sits in it, and without
            // the service every vehicle is.
            const bool friendly = vehicle->GetVehicleIndex() == nodeVehicle || x.service == nullptr ||
                                  !x.service->AreEnemies(x.shooter, occupant);
            float amount = damage;
            // Destroying the vehicle replaces the damage with a flat score: at health 80, a damage
            // of 79 counts as 79, while 80 counts as the level's weight.
            if (damage >= float(vehicle->GetHealth()))
            {
                amount = x.Weight(kAIShotChar_VehicleDestroyedScore);
                t.vehiclesDestroyed += amount;
            }
            else
                t.vehicleDamage += amount;
            if (friendly)
            {
                // The sign comes from the weight: an amount of 40 with a weight of -2 takes 80 off
                // the subtotal.
                const float harm = amount * x.Weight(kAIShotChar_FriendlyVehiclePenalty);
                t.friendlyVehicles += harm;
                x.friendlyVehicles += 1;
                t.hitsSubtotal += harm;
            }
            else
            {
                x.enemyVehicles += 1;
                t.hitsSubtotal += amount;
            }
            // The occupant is scored as a creature of its own with its fraction of the damage:
            // 0.25 of 40 is 10, while 0.02 of 40 is 0.8 and is raised to 1. The floor matters
            // because ScoreSkurlHit reads a damage of 0 as a near miss.
            const float share = vehicle->GetOccupantDamageFraction() * damage;
            ScoreSkurlHit(x, shot, *occupant, share > 1.0f ? share : 1.0f);
            break;
        }
        default:
            break;
        }
    }
}

// A creature hit (or passed near, damage 0) by the shot.
void AIShotMan::ScoreSkurlHit(AIShotScoringContext& x, AIShot& shot, Skurl& creature, float damage)
{
    AIShotTerms& t = shot.terms;
    const bool self = x.shooter != nullptr && creature.GetSkurlIndex() == x.shooter->GetSkurlIndex();
    // A shooter that can walk is left out of its own placed blast entirely, near miss included.
    // One that cannot walk is scored below like any friend. The index tests come first because
    // both values are cast to unsigned.
    if (self && IsPlacedBlast(shot.equip) && x.shooter != nullptr && x.shooter->GetTeamMemberIndex() >= 0 &&
        x.shooter->GetTeamIndex() >= 0 &&
        MatchSpec::GetSkurlCanWalk(uint32_t(x.shooter->GetTeamIndex()), uint32_t(x.shooter->GetTeamMemberIndex())))
        return;
    // Without the service nobody can be told to be an enemy, so everyone counts as a friend.
    const bool friendly = self || x.service == nullptr || !x.service->AreEnemies(x.shooter, &creature);
    if (damage == 0.0f)
    {
        // A near miss adds its weight for an enemy and takes it off for a friend. It returns
        // before any hit is counted, so friendsHurt and enemiesHurt stay as they were.
        const bool melee = shot.equip == kEquip_FirePunch || shot.equip == kEquip_BaseballBat || shot.equip == kEquip_Prod;
        const float n = melee ? 0.0f : x.Weight(kAIShotChar_NearMissScore);
        t.nearMisses += friendly ? -n : n;
        t.hitsSubtotal += friendly ? -n : n;
        return;
    }
    float h = damage;
    // With a multiplier of 0.5, a damage of 40 to an enemy 200 units from the payload's end
    // becomes 20; at 149 units it stays 40. Harm to friends is never scaled, and a multiplier of 0
    // or less switches the rule off.
    if (x.unpredictability > 0.0f && !friendly &&
        Length(creature.GetWorldPosition(), shot.restPosition) >= kUnpredictableDistance)
        h = damage * x.unpredictability;
    if (friendly)
        x.friendsHurt += 1;
    else
    {
        // The kill test uses the scaled damage: a 40 halved to 20 does not kill a creature with 30
        // health.
        if (h >= float(creature.GetHealth()))
        {
            const float died = x.Weight(kAIShotChar_SkurlDiedScore);
            // A kill counts three times when there is a single target: a weight of 50 gives 150.
            // The value goes into its own term only, not into hitsSubtotal here.
            t.kills += GetTargetCount() == 1 ? 3.0f * died : died;
            x.kills += 1;
        }
        else
            t.enemyDamage += h;
        x.enemiesHurt += 1;
        // The situation factors in the context are per point of damage, so they are multiplied by
        // h for each enemy hit. Their sum goes to situationSubtotal, apart from the hit's own
        // value.
        const float longshot = x.longshot * h, overhead = x.overhead * h, arc = x.illegalArc * h;
        const float bendy = x.bendy * h, range = x.range * h;
        t.longshot += longshot;
        t.overheadPass += overhead;
        t.illegalArc += arc;
        t.bendy += bendy;
        t.range += range;
        t.situationSubtotal += longshot + overhead + arc + bendy + range;
    }
    t.hitsSubtotal += ScoreCreatureHit(shot, friendly, &creature, x.bully, h);
    // This has to follow ScoreCreatureHit, which fills the revenge term. The term accumulates over
    // the shot, so one avenged hit is enough to set the flag.
    if (t.revenge > 0.0f)
        x.flags |= 2;
}

// Scores one creature for both direct hits and the follow-up. It adds to the individual terms
// itself but to no subtotal: the caller must add the returned value to the subtotal it belongs to,
// exactly once.
float AIShotMan::ScoreCreatureHit(AIShot& shot, bool friendly, Skurl* creature, Skurl* bully, float damage)
{
    if (creature == nullptr)
        return 0.0f;
    AIShotTerms& t = shot.terms;
    const AIShotCharacter& c = GetCharacter(shot.cpuLevel);
    const int32_t team = creature->GetTeamIndex();
    AIMan* service = AIMan::GetInstance();
    if (friendly)
    {
        // Harm to a friend weighs by how far the enemies' health outweighs its team's; a team
        // with no health left counts even.
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        const float own = round != nullptr && team >= 0 ? float(round->GetTeamHealth(uint32_t(team))) : 0.0f;
        const float enemies = service != nullptr ? service->GetEnemyHealth(team) : 0.0f;
        // With enemies at 300 health and the friend's team at 100 the ratio is 3, so a damage of
        // 20 under a penalty weight of -1 gives -60. The test on own health avoids a division by
        // zero.
        const float ratio = own > 0.0f && std::isfinite(enemies) ? enemies / own : 1.0f;
        // Only this creature's share reaches the caller's subtotal: the earlier friends' shares
        // are in it already.
        const float share = c.Get(kAIShotChar_FriendlySkurlPenalty) * damage * ratio;
        t.friendlySkurls += share;
        // StoreShot reads this count together with friendlySkurls to decide whether a shot belongs
        // in the friendly-fire slot.
        shot.friendlyHits += 1;
        return share;
    }
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* node = search != nullptr ? search->GetNode(shot.launchNode) : nullptr;
    Skurl* shooter = GetScoringShooter();
    float result = damage;
    // Each bonus is taken from the original damage, not from the running result, so bonuses do not
    // compound and their order does not matter: 40 with weights 0.5 and 0.25 gives 40 + 20 + 10 =
    // 70.
    auto bonus = [&](float* term, AIShotCharacterKey key) {
        const float value = c.Get(key) * damage;
        *term += value;
        result += value;
    };
    if (team >= 0 && !MatchSpec::IsTeamComputer(uint32_t(team)))
        bonus(&t.human, kAIShotChar_HumanSkurlBonus);
    // The team test is needed because FindStrongestTeam can answer -1, which would match a
    // creature without a team.
    if (team >= 0 && team == FindStrongestTeam())
        bonus(&t.strongestTeam, kAIShotChar_StrongestTeamBonus);
    if (shooter != nullptr && shooter->GetRevengeTarget() >= 0 && shooter->GetRevengeTarget() == creature->GetSkurlIndex())
        bonus(&t.revenge, kAIShotChar_RevengeBonus);
    if (bully != nullptr && bully == creature)
        bonus(&t.bully, kAIShotChar_BullyBonus);
    const uint32_t e = shot.equip;
    // The distance runs from the shooter to the aimed point, not to this creature, so every enemy
    // hit by the shot gets the same answer.
    if (shooter != nullptr && !IsPlacedBlast(e) && e != kEquip_TankMine &&
        Length(shooter->GetWorldPosition(), shot.targetPosition) < c.Get(kAIShotChar_CloseSkurlDist))
        bonus(&t.closeSkurl, kAIShotChar_CloseSkurlBonus);
    // These bonuses depend on how the launch node was reached, not on the creature. Without the
    // movement search, or with no such node, they are all left out.
    if (node != nullptr)
    {
        if (node->building != 0)
            bonus(&t.shotFromBuilding, kAIShotChar_ShotFromBuildingBonus);
        if (node->jetPacksUsed > 0)
            bonus(&t.usedJetPack, kAIShotChar_UsedJetPackPenalty);
        if (node->parachutesUsed > 0)
            bonus(&t.usedParachute, kAIShotChar_UsedParachutePenalty);
        const BaseVehicle* vehicle = AIShot::FindNodeVehicle(node->vehicle);
        // Having used a jet pack or a parachute on the way rules out both vehicle bonuses.
        if (node->jetPacksUsed == 0 && node->parachutesUsed == 0 && vehicle != nullptr)
        {
            if (IsDriveable(vehicle->GetVehicleType()))
                bonus(&t.closeVehicle, kAIShotChar_UsedCloseVehicleBonus);
            else
                bonus(&t.closeStaticGun, kAIShotChar_UsedCloseStaticGunBonus);
        }
    }
    if (IsNextToPlay(*creature))
        bonus(&t.nextSkurl, kAIShotChar_NextSkurlBonus);
    TeamLogic* teams = TeamLogic::Get();
    if (teams != nullptr && team >= 0 && teams->CountLivingMembers(uint32_t(team)) == 1)
        bonus(&t.lastSkurl, kAIShotChar_LastSkurlBonus);
    return result;
}

// Step 13: where the creature the blast threw ended: in the water, lower down, in a minefield.
void AIShotMan::ScoreFollowUp(AIShotScoringContext& x, AIShotSimData& data, AIShot& shot)
{
    // The slot's body is handed out only while it is still in a creature group, so a null here
    // also covers a shot without a follow-up.
    DestructibleEntity* body = data.GetFollowUpEntity();
    Skurl* creature = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
    TeamLogic* teams = TeamLogic::Get();
    const int32_t team = creature != nullptr ? creature->GetTeamIndex() : -1;
    if (creature == nullptr || team < 0 || (teams != nullptr && teams->IsTeamGone(uint32_t(team))))
        return;
    AIShotTerms& t = shot.terms;
    const XVector2f end = data.followUpLast;
    float f = 0.0f;
    // World y points up, so below the water level means a smaller y. Drowning excludes the drop
    // and flood bonuses.
    if (end.y < BaseTurnStats::GetWaterLevel(false))
    {
        t.drowned += x.Weight(kAIShotChar_SkurlDrownedScore);
        x.flags |= 0x10;
        f = x.Weight(kAIShotChar_SkurlDrownedScore);
    }
    else if (x.friendsHurt == 0 && data.followUpStart.y - end.y > 0.0f)
    {
        // The drop is worth its weight per 100 units: falling 250 units with a weight of 2 gives
        // 5. It needs friendsHurt to be final, so the recorded hits must be scored before this
        // step.
        const float drop = x.Weight(kAIShotChar_DropEnemyDownBonus) * 0.01f * (data.followUpStart.y - end.y);
        const float risk = x.Weight(kAIShotChar_EnemySuddenDeathRiskBonus) * AIMoveScoring::GetFloodRisk(end.y);
        t.dropEnemy += drop;
        t.enemySuddenDeathRisk += risk;
        f = drop + risk;
    }
    // The minefield adds to whichever branch ran above, so a creature can score for a drop and a
    // mine together.
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    if (search != nullptr && (search->SenseHazards(false, -1, end.x, end.y, 0.0f, nullptr) & kMineHazard) != 0)
    {
        t.minefield += x.Weight(kAIShotChar_MinefieldScore);
        x.flags |= 0x20;
        f += x.Weight(kAIShotChar_MinefieldScore);
    }
    const bool self = x.shooter != nullptr && creature->GetSkurlIndex() == x.shooter->GetSkurlIndex();
    const bool friendly = self || x.service == nullptr || !x.service->AreEnemies(x.shooter, creature);
    // The follow-up value stands in for damage, so the same bonuses, or the friend's penalty,
    // scale it. It goes to a subtotal of its own.
    t.followUpSubtotal += ScoreCreatureHit(shot, friendly, creature, x.bully, f);
}
