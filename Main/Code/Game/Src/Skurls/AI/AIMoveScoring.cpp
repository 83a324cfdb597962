/*
 * Turns what the movement search has gathered about its nodes (hazard bits, dangers, vehicle,
 * parent) into one total per node. Each scoring pass resets a node's total and details, then calls
 * term helpers that weigh measured amounts with the character's weights and record them through
 * AddTerm. The retreat and shot passes also look at the planned shot, so SetPlannedShot has to
 * come before them for its blast to count. The crate walk adds up the crates along each node's
 * parent chain and may cancel the jet-pack nodes. ChooseSkurl stands apart: it scores team members
 * against targets and returns an index.
 */
#include "Skurls/AI/AIMoveScoring.h"

#include <cmath>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShot.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XMath/XMathFunctions.h"

namespace
{
// The weapons whose blast the retreat keeps away from.
constexpr uint32_t kBlastWeapons[] = {0, 1, 2, 3, 4, 15, 16, 20, 22, 31, 32, 37, 38, 41, 47};
constexpr uint32_t kBlastChannel = 4;

// The collision mask's height or width, or 0 without an entity or a mask, so reaches and offsets
// built on it lose that part instead of failing.
float MaskExtent(const PhysicsEntity* entity, bool height)
{
    const CollisionMask* mask = entity != nullptr ? entity->GetCollisionMask() : nullptr;
    return mask == nullptr ? 0.0f : float(height ? mask->GetHeight() : mask->GetWidth());
}

// A missing manager and a NaN, infinite or negative radius all read as 0, so no bad number gets
// into the reaches computed from it.
float PayloadRadius(uint32_t equip)
{
    PayloadMan* payloads = PayloadMan::GetInstance();
    const float r = payloads != nullptr ? payloads->GetEquipExplosionRadius(equip) : 0.0f;
    return std::isfinite(r) && r > 0.0f ? r : 0.0f;
}

// The cast comes before the division, so 50 of 200 gives 0.25 and not an integer 0. Without an
// entity or a positive maximum the result is 0, which falls below any positive health threshold.
float HealthFraction(DestructibleEntity* entity)
{
    const int32_t most = entity != nullptr ? entity->GetMaxHealth() : 0;
    return most > 0 ? float(entity->GetHealth()) / float(most) : 0.0f;
}
} // namespace

AIMoveScoring::AIMoveScoring(AIMoveSearch& search, Skurl* creature) : m_search(search), m_pCreature(creature)
{
}

// The creature given to the constructor wins; otherwise the current one is looked up again on each
// call. The result can be null, so callers have to check it.
Skurl* AIMoveScoring::GetCreature() const
{
    if (m_pCreature != nullptr)
        return m_pCreature;
    SkurlMan* skurls = SkurlMan::GetInstance();
    return skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
}

// ---- terms ----

float AIMoveScoring::GetFloodRisk(float y)
{
    BaseRoundStats* round = BaseRoundStats::GetInstance();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (round == nullptr || turn == nullptr)
        return 0.0f;
    const float t = round->GetRoundTimeLeft();
    // A time left of exactly -1 means no risk at any height. The test has to come before the sum
    // below, which would take -1 for a real number of seconds.
    if (t == -1.0f)
        return 0.0f;
    const float rise = turn->GetWaterRiseAmount(MatchSpec::GetWaterRiseSetting());
    // Written as a negated comparison so that a NaN rise is refused too; the division below then
    // sees only a positive rise.
    if (!(rise >= 1e-9f))
        return 0.0f;
    const float above = y - BaseTurnStats::GetWaterLevel(false);
    // Time left plus 15 seconds for each rise needed to climb to y. With 60 seconds left, a rise
    // of 10 and a point 40 above the water this is 60 + 15 * 40 / 10 = 120, and the risk is 1 -
    // 120 / 480 = 0.75. A point under water counts as 0 above it.
    const float reached = t + kFloodSecsPerRise * (above > 0.0f ? above : 0.0f) / rise;
    return reached < kFloodHorizonSecs ? 1.0f - reached / kFloodHorizonSecs : 0.0f;
}

// Callers pass raw amounts and the weights are applied here. The flood term is added even when
// risk is zero or negative, because the retreat and shot scorings pass a signed change in risk.
void AIMoveScoring::AddHazardTerms(float* total, AIMoveScoreDetails& d, const AIMoveCharacter& c, uint32_t hazards,
                                   int32_t nearestSkurl, float risk, float drowning, float falling,
                                   float closeness) const
{
    // 1.
    AddTerm(total, d, kAIChar_SuddenDeathRiskScore, c.Get(kAIChar_SuddenDeathRiskScore) * risk);
    // 2.
    if (drowning > 1e-9f)
        AddTerm(total, d, kAIChar_DangerOfDrowningScore, c.Get(kAIChar_DangerOfDrowningScore) * drowning);
    if (falling > 1e-9f)
        AddTerm(total, d, kAIChar_DangerOfFallingScore, c.Get(kAIChar_DangerOfFallingScore) * falling);
    if (hazards & 0x10)
        AddTerm(total, d, kAIChar_CloseToBarrelScore, c.Get(kAIChar_CloseToBarrelScore));
    if (closeness > 0.0f)
        AddTerm(total, d, kAIChar_CloseToPayloadExplosionPoint, c.Get(kAIChar_CloseToPayloadExplosionPoint) * closeness);
    if (hazards & 0x408)
        AddTerm(total, d, kAIChar_CloseToMineScore, c.Get(kAIChar_CloseToMineScore));
    if (hazards & 0x100)
        AddTerm(total, d, kAIChar_CloseToFlameScore, c.Get(kAIChar_CloseToFlameScore));
    // The two magnet bits share one weight with opposite signs. If both are set they cancel in the
    // total, and the detail keeps the value of the second.
    if (hazards & 0x40)
        AddTerm(total, d, kAIChar_CloseToMagnetScore, -c.Get(kAIChar_CloseToMagnetScore));
    if (hazards & 0x80)
        AddTerm(total, d, kAIChar_CloseToMagnetScore, c.Get(kAIChar_CloseToMagnetScore));
    // 3. A creature close by: a teammate is good company, unless it is about to blow up.
    if ((hazards & 0x20) == 0 || nearestSkurl < 0)
        return;
    SkurlMan* skurls = SkurlMan::GetInstance();
    BaseEntity* body = skurls != nullptr ? skurls->GetSkurl(uint32_t(nearestSkurl)) : nullptr;
    DestructibleEntity* other = body != nullptr ? dynamic_cast<DestructibleEntity*>(body) : nullptr;
    if (other == nullptr || other->IsDead() || other->GetHealth() <= 0)
        return;
    AIMan* service = AIMan::GetInstance();
    Skurl* self = GetCreature();
    if (service != nullptr && self != nullptr && service->AreEnemies(self, other))
        return;
    AddTerm(total, d, kAIChar_CloseToTeammateScore, c.Get(kAIChar_CloseToTeammateScore));
    // Pending damage equal to the health already counts: 40 pending against 40 health adds the
    // term, 39 does not. It comes on top of the teammate term.
    if (other->GetPendingDamage() >= other->GetHealth())
        AddTerm(total, d, kAIChar_ExplosionRiskScore, c.Get(kAIChar_ExplosionRiskScore));
}

// Casts upward from 15 points around the place and averages how near the land above them is. The
// sum is divided by the sample count and not by the sum of the weights, so a roof over every
// sample gives at most about 0.52.
float AIMoveScoring::GetOverheadCover(float x, float y) const
{
    LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return 0.0f;
    const float m = MaskExtent(GetCreature(), true);
    float sum = 0.0f;
    for (uint32_t i = 0; i < kCoverSamples; ++i)
    {
        // Steps of 3 from -21 to 21. The step, kCoverSamples and kCoverHalfWidth belong together;
        // changing one alone shifts the samples off centre.
        const float dx = -kCoverHalfWidth + 3.0f * float(i);
        const float h = land->GetHeadroom({x + dx, y + m}, kCoverReach);
        // Near land counts more than far, and the middle more than the edges. A headroom of 25
        // gives 0.75 at the centre, where the weight is 1, and 0.075 at either end, where it is
        // 0.1. A headroom no greater than the creature's height adds nothing.
        if (h > m)
            sum += (1.0f - h / kCoverReach) * (0.1f + 0.9f * (1.0f - std::fabs(dx) / kCoverHalfWidth));
    }
    return sum / float(kCoverSamples);
}

// Both pointers may be null: without details the terms go to a scratch record, and without a total
// only the sum is returned. ScoreCrateWalk uses that to value a parent's crates without touching
// any node.
float AIMoveScoring::AddCrateTerms(float* total, AIMoveScoreDetails* details, const AIMoveCharacter& c,
                                   uint32_t bits) const
{
    AIMoveScoreDetails scratch;
    AIMoveScoreDetails& d = details != nullptr ? *details : scratch;
    float sum = 0.0f;
    if (bits & 1)
    {
        Skurl* self = GetCreature();
        const int32_t health = self != nullptr ? self->GetHealth() : 100;
        // Missing health is added to the weight, so a creature at 35 values the crate 65 higher.
        // At 100 or more, or without a creature, the plain weight stands.
        AddTerm(&sum, d, kAIChar_HealthCrateScore,
            c.Get(kAIChar_HealthCrateScore) + (health < 100 ? float(100 - health) : 0.0f));
    }
    if (bits & 2)
        AddTerm(&sum, d, kAIChar_WeaponCrateScore, c.Get(kAIChar_WeaponCrateScore));
    if (bits & 4)
        AddTerm(&sum, d, kAIChar_UtilityCrateScore, c.Get(kAIChar_UtilityCrateScore));
    if (bits & 0x800)
        AddTerm(&sum, d, kAIChar_CogCrateScore, c.Get(kAIChar_CogCrateScore));
    if (total != nullptr)
        *total += sum;
    return sum;
}

// Judges the node's vehicle if there is one, otherwise the creature itself, as the thing that
// neighbouring explosions would hurt at the point.
void AIMoveScoring::AddVehicleRiskTerms(float* total, AIMoveScoreDetails& d, const AIMoveCharacter& c,
                                        int32_t vehicle, const XVector2f& point) const
{
    BaseVehicle* found = AIShot::FindNodeVehicle(vehicle);
    DestructibleEntity* entity = found;
    if (entity == nullptr)
        entity = GetCreature();
    const float unsafe = c.Get(kAIChar_VehicleUnsafeHealth);
    // What the badly damaged vehicles would do to it there if they went up (blasts are
    // measured in landscape coordinates).
    VehicleMan* vehicles = VehicleMan::Get();
    const XVector2f landscape{point.x, -point.y};
    const float danger =
        vehicles != nullptr && entity != nullptr ? vehicles->PredictExplosionDamage(entity, landscape, unsafe) : 0.0f;
    // Predicted damage below one point is ignored; from there on the penalty grows with the
    // damage.
    if (danger >= 1.0f)
        AddTerm(total, d, kAIChar_VehicleUnsafeRiskPenalty, danger * c.Get(kAIChar_VehicleUnsafeRiskPenalty));
    if (found != nullptr && HealthFraction(found) < unsafe)
        AddTerm(total, d, kAIChar_VehicleUnsafeOccupantPenalty, c.Get(kAIChar_VehicleUnsafeOccupantPenalty));
}

// Does nothing unless the node's vehicle is a MobileVehicle. With bonusOnly set, the search for
// enemies and the height gain are skipped and only the healthy-vehicle bonus can be added.
void AIMoveScoring::AddVehicleSafetyTerms(float* total, AIMoveScoreDetails& d, const AIMoveCharacter& c,
                                          int32_t vehicle, const XVector2f& point, bool bonusOnly) const
{
    BaseVehicle* found = AIShot::FindNodeVehicle(vehicle);
    MobileVehicle* mobile = found != nullptr ? dynamic_cast<MobileVehicle*>(found) : nullptr;
    if (mobile == nullptr)
        return;
    Skurl* self = GetCreature();
    AIMan* service = AIMan::GetInstance();
    if (!bonusOnly)
    {
        // An enemy close enough to take the vehicle ends the safety.
        const float radius = c.Get(kAIChar_VehicleSafeTheftRadius);
        PhysicsMan* physics = mobile->GetPhysicsMan();
        if (physics != nullptr && radius > 0.0f && service != nullptr && self != nullptr)
        {
            // Both find calls take the address of this pair, so the same two variables have to
            // serve the whole loop.
            uint32_t group = 0, slot = 0;
            const uint32_t skurls = (1u << kGroup_Skurl) | (1u << kGroup_SkurlMoving) | (1u << kGroup_SkurlJumping) |
                                    (1u << kGroup_SkurlRoping);
            for (PhysicsEntity* e = physics->FindEntityInRadius(point, skurls, &group, &slot, radius); e != nullptr;
                 e = physics->FindNextEntityInRadius(point, skurls, &group, &slot, radius))
            {
                if (service->AreEnemies(self, e))
                    return;
            }
        }
        const float most = c.GetDivisor(kAIChar_FlyingVehicleHeightGainMax);
        const float bonus = c.Get(kAIChar_FlyingVehicleHeightGainBonus);
        const float gain = point.y - mobile->GetWorldPosition().y;
        // The gain is capped at the maximum and paid in proportion: with a maximum of 200 and a
        // bonus of 8, climbing 50 earns 2, and climbing 300 earns the full 8.
        if (mobile->GetVehicleType() == kVehicle_Helicopter && most > 0.0f && bonus > 1e-9f && gain > 0.0f)
            AddTerm(total, d, kAIChar_FlyingVehicleHeightGainBonus, (gain < most ? gain : most) / most * bonus);
    }
    const float health = HealthFraction(mobile);
    // The bonus shrinks with lost health and with the share of damage that reaches the occupant. A
    // weight of 10, health 0.8 and a damage fraction of 0.25 give 10 * 0.8 * 0.75 = 6.
    if (health >= c.Get(kAIChar_VehicleSafeHealth))
        AddTerm(total, d, kAIChar_VehicleSafeOccupantBonus,
            c.Get(kAIChar_VehicleSafeOccupantBonus) * health * (1.0f - mobile->GetOccupantDamageFraction()));
}

void AIMoveScoring::GetUsedEquipScores(int32_t node, float* parachute, float* jetPack) const
{
    m_search.GetUsedEquipScores(node, parachute, jetPack);
}

// The search's two scores are added as they come, with no weight applied here, so the character is
// not needed.
void AIMoveScoring::AddUsedEquipTerms(int32_t node, AIMoveNode& n, const AIMoveCharacter& c) const
{
    (void)c;
    float parachute = 0.0f, jetPack = 0.0f;
    GetUsedEquipScores(node, &parachute, &jetPack);
    AddTerm(&n.totalScore, n.details, kAIChar_ParachutesUsedScore, parachute);
    AddTerm(&n.totalScore, n.details, kAIChar_JetPacksUsedScore, jetPack);
}

// Falls in a straight line from 1 at the shot's resting place to 0 at the reach. The shot is held
// by pointer and not copied, so it has to outlive the scoring that reads it.
float AIMoveScoring::GetExplosionRisk(const XVector2f& point) const
{
    if (m_pShot == nullptr)
        return 0.0f;
    const uint32_t equip = m_pShot->equip;
    if (!IsWeaponEquip(equip) && !IsVehicleWeaponEquip(equip) && !IsStaticGunEquip(equip))
        return 0.0f;
    const float radius = PayloadRadius(m_pShot->equip);
    if (radius <= 0.0f)
        return 0.0f;
    // Twice the reach that PrepareExplosionCloseness uses. A radius of 50 and a width of 20 give
    // 70 * 1.1 * 2 = 154, so a point 77 away has a risk of 0.5.
    const float reach = (radius + MaskExtent(GetCreature(), false)) * 1.1f * 2.0f;
    const float dx = point.x - m_pShot->restPosition.x;
    const float dy = point.y - m_pShot->restPosition.y;
    const float s = XMath::Sqrt(dx * dx + dy * dy);
    return s < reach ? 1.0f - s / reach : 0.0f;
}

// Has to run before the node loop that reads explosionCloseness. It writes only to nodes inside
// the reach and leaves the field of the others as it was.
void AIMoveScoring::PrepareExplosionCloseness()
{
    // A shot without a positive damage total marks no node; the negated test turns away a NaN
    // total as well.
    if (m_pShot == nullptr || !(m_shotDamage > 0.0f))
        return;
    bool blast = false;
    for (uint32_t equip : kBlastWeapons)
        blast = blast || equip == m_pShot->equip;
    if (!blast)
        return;
    const float reach = (PayloadRadius(m_pShot->equip) + MaskExtent(GetCreature(), false)) * 1.1f;
    if (reach <= 0.0f)
        return;
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        const float dx = n.x - m_pShot->restPosition.x;
        const float dy = n.y - m_pShot->restPosition.y;
        const float s = XMath::Sqrt(dx * dx + dy * dy);
        if (s < reach)
            n.explosionCloseness = 1.0f - s / reach;
    }
}

// The channel value is scaled by a hundredth before weighting, so a value of 40 with a weight of 5
// gives 2. Without an influence map the term is 0.
float AIMoveScoring::GetBlastTerm(const AIMoveCharacter& c, const XVector2f& point) const
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    const float channel = map != nullptr ? float(map->GetChannelAt(point, kBlastChannel)) : 0.0f;
    return channel * 0.01f * c.Get(kAIChar_GrenadeTrapRiskScore);
}

// ---- node scorings ----

void AIMoveScoring::ResetNode(AIMoveNode& node) const
{
    // Clears only the results. The hazard bits, dangers and closeness are the scorings' input and
    // have to survive, so that several scorings can run on the same nodes.
    node.totalScore = 0.0f;
    node.details.Reset();
}

// Uses the flood risk at each node as it is, without comparing it with the creature's present
// place as the retreat does.
void AIMoveScoring::ScoreNodesForSafety()
{
    const AIMoveCharacter& c = m_search.GetCharacter();
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        ResetNode(n);
        AddHazardTerms(&n.totalScore, n.details, c, n.hazardBits, n.nearestSkurl, GetFloodRisk(n.y), n.drowningDanger,
                       n.fallingDanger, n.explosionCloseness);
        AddUsedEquipTerms(int32_t(i), n, c);
    }
}

void AIMoveScoring::ScoreNodesForRetreat()
{
    PrepareExplosionCloseness();
    const AIMoveCharacter& c = m_search.GetCharacter();
    Skurl* self = GetCreature();
    const float here = self != nullptr ? GetFloodRisk(self->GetWorldPosition().y) : 0.0f;
    const float height = MaskExtent(self, true);
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        ResetNode(n);
        const float there = GetFloodRisk(n.y);
        const float most = there > here ? there : here;
        // The change in risk is scaled by the square of the larger risk, so it matters little
        // while the flood is far off. Going from 0.5 to 0.75 gives 0.5625 * 0.25, about 0.14; the
        // opposite move gives the same amount negative.
        AddHazardTerms(&n.totalScore, n.details, c, n.hazardBits, n.nearestSkurl, most * most * (there - here),
                       n.drowningDanger, n.fallingDanger, n.explosionCloseness);
        AddUsedEquipTerms(int32_t(i), n, c);
        AddTerm(&n.totalScore, n.details, kAIChar_OverheadCoverScore,
            GetOverheadCover(n.x, n.y) * c.Get(kAIChar_OverheadCoverScore));
        if (n.building != 0)
            AddTerm(&n.totalScore, n.details, kAIChar_BuildingCoverScore, c.Get(kAIChar_BuildingCoverScore));
        AddBlastAndVehicleTerms(n, c, height, false);
        AddCrateTerms(&n.totalScore, &n.details, c, n.hazardBits);
    }
}

void AIMoveScoring::AddBlastAndVehicleTerms(AIMoveNode& n, const AIMoveCharacter& c, float height, bool forShot)
{
    const XVector2f at{n.x, n.y};
    const float risk = GetExplosionRisk(at);
    if (risk > 0.0f)
        AddTerm(&n.totalScore, n.details, kAIChar_ExplosionRiskScore, risk * c.Get(kAIChar_ExplosionRiskScore));
    // The blast channel is read one creature height below the node's point, while the vehicle
    // terms use the point itself.
    AddTerm(&n.totalScore, n.details, kAIChar_GrenadeTrapRiskScore, GetBlastTerm(c, {n.x, n.y - height}));
    AddVehicleRiskTerms(&n.totalScore, n.details, c, n.vehicle, at);
    AddVehicleSafetyTerms(&n.totalScore, n.details, c, n.vehicle, at, forShot);
}

// Leaves out hazards, shelter, crates and used equipment, which ScoreShot weighs for the shot's
// own place.
void AIMoveScoring::ScoreNodesForShot()
{
    PrepareExplosionCloseness();
    const AIMoveCharacter& c = m_search.GetCharacter();
    const float height = MaskExtent(GetCreature(), true);
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        ResetNode(n);
        AddBlastAndVehicleTerms(n, c, height, true);
    }
}

void AIMoveScoring::ScoreCrateWalk()
{
    const AIMoveCharacter& c = m_search.GetCharacter();
    bool jetPackPath = false;
    bool footPath = false;
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        ResetNode(n);
        AddCrateTerms(&n.totalScore, &n.details, c, n.hazardBits);
        AddUsedEquipTerms(int32_t(i), n, c);
        float path = 0.0f;
        // Adds the crates of every ancestor up to the start, whose parent is -1; the node's own
        // were added above. A node behind a parent with a crate worth 10 gains 10. Only the total
        // takes the sum, not the details, and the chain must not loop or the walk would not end.
        for (int32_t p = n.parent; p != -1; p = m_search.GetParent(p))
            path += AddCrateTerms(nullptr, nullptr, c, m_search.GetNode(p)->hazardBits);
        n.totalScore += path;
        if (path > 0.0f)
        {
            // Only nodes with crates among their ancestors decide whether a jet pack was needed;
            // one that reaches them without a jet pack is enough to rule the others out below.
            jetPackPath = jetPackPath || n.jetPacksUsed > 0;
            footPath = footPath || n.jetPacksUsed == 0;
        }
    }
    if (!jetPackPath)
        return;
    if (footPath)
        AIMan::Trace("[ScoreCrateWalk] NOT allowing jet pack this time. (found a crate without one)\n");
    else
    {
        AIInfluenceMap* map = AIInfluenceMap::GetInstance();
        // Without a map the roll is 0, so any chance above 0 lets the jet pack through.
        const float roll = map != nullptr ? map->RandomUnit() : 0.0f;
        const float chance = c.Get(kAIChar_JetPackToCrateChance);
        if (roll < chance)
        {
            AIMan::Trace("[ScoreCrateWalk] Allowing jet pack this time. (chance: %.3f; roll: %.3f)\n", double(chance),
                         double(roll));
            return;
        }
        AIMan::Trace("[ScoreCrateWalk] NOT allowing jet pack this time. (chance: %.3f; roll: %.3f)\n", double(chance),
                     double(roll));
    }
    for (uint32_t i = 0; i < m_search.GetNodeCount(); ++i)
    {
        AIMoveNode& n = *m_search.GetNode(int32_t(i));
        // Zeroes the total so that the crates no longer count for this node; the details keep
        // their terms.
        if (n.jetPacksUsed > 0)
            n.totalScore = 0.0f;
    }
}

// ---- the creature choice ----

float AIMoveScoring::ScoreSkurlChoice(Skurl& member, const XVector2f* targets, uint32_t targetCount) const
{
    const AIMoveCharacter& c = m_search.GetCharacter();
    const XVector2f from = member.GetWorldPosition();
    LandscapeMan* land = LandscapeMan::Get();
    bool visible = false;
    bool close = false;
    for (uint32_t i = 0; i < targetCount; ++i)
    {
        const float dx = targets[i].x - from.x;
        const float dy = targets[i].y - from.y;
        const float s = XMath::Sqrt(dx * dx + dy * dy);
        // The ray cast gets the address of its end point, so it works on a copy and the caller's
        // target stays unchanged.
        XVector2f end = targets[i];
        const bool clear = land == nullptr || !land->RayCast(from, &end);
        // Being visible needs both a clear line and the distance, while being close ignores land
        // in between. Both are flags, so a second target in range adds nothing more.
        visible = visible || (clear && s <= c.Get(kAIChar_SkurlSelectTargetVisibleDist));
        close = close || s <= c.Get(kAIChar_SkurlSelectTargetCloseDist);
    }
    float score = 0.0f;
    if (visible)
        score += c.Get(kAIChar_SkurlSelectTargetVisibleScore);
    if (close)
        score += c.Get(kAIChar_SkurlSelectTargetCloseScore);
    if (m_search.SenseHazards(true, -1, from.x, from.y, 0.0f, nullptr) != 0)
        score += c.Get(kAIChar_SkurlSelectHazardCloseScore);
    return score;
}

// Gives -1 without a creature, and the current index without targets or without another living
// member of the team. Otherwise the best other member is returned, even if its score is zero or
// negative.
int32_t AIMoveScoring::ChooseSkurl(const XVector2f* targets, uint32_t targetCount) const
{
    Skurl* self = GetCreature();
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (self == nullptr)
        return -1;
    const int32_t current = self->GetSkurlIndex();
    if (targets == nullptr || targetCount == 0 || skurls == nullptr)
        return current;
    const int32_t team = self->GetTeamIndex();
    const uint32_t count = skurls->GetCount();
    constexpr uint32_t kMostMembers = 64;
    int32_t tied[kMostMembers];
    uint32_t tiedCount = 0;
    float best = 0.0f;
    // The members after the current one, in order and wrapping.
    for (uint32_t step = 1; step <= count; ++step)
    {
        // With 6 creatures and the current one at 4 the order is 5, 0, 1, 2, 3, 4. The last step
        // lands on the current creature, which the test below skips.
        const int32_t index = int32_t((uint32_t(current) + step) % count);
        BaseEntity* body = skurls->GetSkurl(uint32_t(index));
        Skurl* member = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
        if (member == nullptr || member == self || member->GetTeamIndex() != team || member->IsDead() ||
            member->GetHealth() <= 0)
            continue;
        const float score = ScoreSkurlChoice(*member, targets, targetCount);
        // The first candidate is taken whatever its score, so best needs no special starting
        // value. A clearly better score empties the list of ties.
        if (tiedCount == 0 || score > best + 1e-9f)
        {
            best = score;
            tiedCount = 0;
            tied[tiedCount++] = index;
        }
        else if (std::fabs(score - best) <= 1e-9f && tiedCount < kMostMembers)
            tied[tiedCount++] = index;
    }
    if (tiedCount == 0)
        return current;
    if (tiedCount == 1)
        return tied[0];
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    // Equal members are drawn at random; without a map the first one found wins.
    return tied[map != nullptr ? map->RandomInt() % tiedCount : 0];
}
