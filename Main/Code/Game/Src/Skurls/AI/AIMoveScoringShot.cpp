// The movement scoring of a candidate shot: the place the shot leaves the creature in, its
// dangers and rewards, and the terms of the shots that move the creature or the team.
#include "Skurls/AI/AIMoveScoring.h"

#include <cmath>

#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShot.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Physics/Collision/CollisionMask.h"

namespace
{
constexpr uint32_t kEquip_Devezoruva = 24;
constexpr uint32_t kEquip_BlowTorch = 26;
constexpr uint32_t kEquip_Teleport = 27;
constexpr uint32_t kEquip_FullBlowTorch = 40;
constexpr uint32_t kDarksideChannel = 9;
// Only whether land is found within this distance matters here, not how near it is, unlike in
// GetOverheadCover.
constexpr float kShelterReach = 100.0f;
} // namespace

// Grows with how far the enemies' health exceeds our own and with the sheltered share of our side.
// Enemy health 300, own 150, two of four sheltered and a weight of 10 give 2 * 0.5 * 10 = 10.
// Without a valid team or any health of our own it is 0, which also guards the division.
float AIMoveScoring::GetArmageddonTerm(const AIMoveCharacter& c) const
{
    Skurl* self = GetCreature();
    AIMan* service = AIMan::GetInstance();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = self != nullptr ? self->GetTeamIndex() : -1;
    if (service == nullptr || round == nullptr || team < 0 || uint32_t(team) >= AIMan::kTeams)
        return 0.0f;
    const float own = float(round->GetTeamHealth(uint32_t(team)));
    if (!(own > 0.0f))
        return 0.0f;
    // The share of our side that land overhead shelters from the falling rocks.
    SkurlMan* skurls = SkurlMan::GetInstance();
    LandscapeMan* land = LandscapeMan::Get();
    const uint32_t count = skurls != nullptr ? skurls->GetCount() : 0;
    uint32_t friends = 0;
    uint32_t sheltered = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        BaseEntity* body = skurls->GetSkurl(i);
        Skurl* other = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
        if (other == nullptr || other->IsDead() || other->GetHealth() <= 0 || service->AreEnemies(self, other))
            continue;
        ++friends;
        if (land != nullptr && land->GetHeadroom(other->GetWorldPosition(), kShelterReach) >= 0.0f)
            ++sheltered;
    }
    float share = friends > 0 ? float(sheltered) / float(friends) : 0.0f;
    // With nobody sheltered the base score stands in for the share, so the term does not vanish: a
    // base of 0.2 in the example above would give 4.
    if (share == 0.0f)
        share = c.Get(kAIChar_ArmageddonBaseScore);
    return service->GetEnemyHealth(team) / own * share * c.Get(kAIChar_ArmageddonScore);
}

// Reads its channel as GetBlastTerm does, scaled by a hundredth. ScoreShot decides how much of the
// result reaches the total.
float AIMoveScoring::GetDarksideTerm(const AIMoveCharacter& c, const XVector2f& point) const
{
    AIInfluenceMap* map = AIInfluenceMap::GetInstance();
    const float channel = map != nullptr ? float(map->GetChannelAt(point, kDarksideChannel)) : 0.0f;
    return channel * 0.01f * c.Get(kAIChar_DarksidingScore);
}

// Clears the details, writes the level into the shot and picks the weights by it. The terms common
// to all shots come first, then those of the equipment; the returned total is not stored in the
// shot.
float AIMoveScoring::ScoreShot(AIShot& shot, AIMoveScoreDetails& d) const
{
    d.Reset();
    float total = 0.0f;
    AIMan* service = AIMan::GetInstance();
    shot.cpuLevel = service != nullptr ? service->GetCpuLevel() : AIMoveCharacter::kFallbackLevel;
    const AIMoveCharacter& c = m_search.GetCharacter(shot.cpuLevel);
    Skurl* self = GetCreature();
    const CollisionMask* mask = self != nullptr ? self->GetCollisionMask() : nullptr;
    const float width = mask != nullptr ? float(mask->GetWidth()) : 0.0f;
    // The target position brought down by the shot's raise; the hazard, flood and shelter terms
    // below are taken at this point.
    const XVector2f p{shot.targetPosition.x, shot.targetPosition.y - shot.targetRaise};
    // The place's hazards, and how the flood's risk there compares with where the creature is.
    const float teammate = c.Get(kAIChar_CloseToTeammateDist);
    // The larger of the teammate distance and 4.5 creature widths: a width of 20 and a distance of
    // 60 give 90.
    const float extra = teammate > 4.5f * width ? teammate : 4.5f * width;
    int32_t nearest = -1;
    const uint32_t hazards = m_search.SenseHazards(false, -1, p.x, p.y, extra, &nearest);
    const float here = self != nullptr ? GetFloodRisk(self->GetWorldPosition().y) : 0.0f;
    const float there = GetFloodRisk(p.y);
    const float most = there > here ? there : here;
    const AIMoveNode* node = m_search.GetNode(shot.launchNode);
    // The hazard bits come from the shot's place but the drowning and falling dangers from its
    // launch node, or 0 without one. Closeness is passed as 0, so the payload term is never added
    // here.
    AddHazardTerms(&total, d, c, hazards, nearest, most * most * (there - here),
                   node != nullptr ? node->drowningDanger : 0.0f, node != nullptr ? node->fallingDanger : 0.0f, 0.0f);
    float parachute = 0.0f, jetPack = 0.0f;
    GetUsedEquipScores(shot.launchNode, &parachute, &jetPack);
    AddTerm(&total, d, kAIChar_ParachutesUsedScore, parachute);
    AddTerm(&total, d, kAIChar_JetPacksUsedScore, jetPack);
    AddCrateTerms(&total, &d, c, hazards);
    // Spending the last rounds of an equipment costs more the fewer are left, unless the flood
    // is about to decide the round anyway.
    const AIWeaponTuning* tuning = AIWeaponTuning::GetInstance();
    const TeamLogic* teams = TeamLogic::Get();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // The team and equipment numbers are range-checked before they are used as indices; if any
    // check fails, no ammunition penalty is added.
    if (tuning != nullptr && teams != nullptr && round != nullptr && service != nullptr && team >= 0 &&
        uint32_t(team) < AIMan::kTeams && shot.equip < kEquipCount)
    {
        const float own = float(round->GetTeamHealth(uint32_t(team)));
        const float factor = tuning->GetSaveAmmoFactor(teams->GetAmmo(uint32_t(team), shot.equip), there, own,
                                                       service->GetEnemyHealth(team));
        AddTerm(&total, d, kAIChar_LowAmmoPenaltyNode, c.Get(kAIChar_LowAmmoPenaltyNode) * factor);
    }
    // A target comes into view from the shot's place that the launch node could not see.
    if (const AIShotMan* tester = AIShotMan::GetInstance(); tester != nullptr && node != nullptr)
    {
        float seen = 0.0f;
        // The order matters: the second call runs only when the first finds nothing from the
        // launch node, so seen then holds what the shot's place yields.
        if (!tester->FindReachableTarget(&seen, node->x, node->y, AIShotMan::kNoDistance) &&
            tester->FindReachableTarget(&seen, p.x, p.y, AIShotMan::kNoDistance))
        {
            const float reach = c.Get(kAIChar_NewVisibleTargetDangerDist);
            float f = 1.0f;
            // Clamped to 0..1, so a target at or beyond reach earns the full weight and a nearer
            // one less: seen 50 against a reach of 200 gives 0.25. A reach of 0 or less keeps the
            // factor at 1.
            if (reach > 0.0f)
                f = seen / reach < 0.0f ? 0.0f : (seen / reach > 1.0f ? 1.0f : seen / reach);
            // Any flood risk at the shot's place switches to the sudden-death weight, and the term
            // is filed under that key.
            const AIMoveCharacterKey key =
                there > 1e-9f ? kAIChar_NewVisibleTargetScore_SuddenDeath : kAIChar_NewVisibleTargetScore;
            AddTerm(&total, d, key, f * c.Get(key));
        }
    }
    // The shots that move someone.
    switch (shot.equip)
    {
    case kEquip_Teleport:
    {
        SkurlMan* skurls = SkurlMan::GetInstance();
        const uint32_t count = skurls != nullptr ? skurls->GetCount() : 0;
        const float reach = c.Get(kAIChar_CloseToTeammateDist);
        for (uint32_t i = 0; i < count && self != nullptr && service != nullptr; ++i)
        {
            BaseEntity* body = skurls->GetSkurl(i);
            Skurl* other = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
            if (other == nullptr || other == self || other->IsDead() || other->GetHealth() <= 0 ||
                service->AreEnemies(self, other))
                continue;
            const XVector2f at = other->GetWorldPosition();
            const float dx = at.x - p.x, dy = at.y - p.y;
            // Squares are compared to spare the root. Every teammate in reach adds the full weight
            // to the total, so three add it three times, while the detail slot holds it once.
            if (dx * dx + dy * dy <= reach * reach)
                AddTerm(&total, d, kAIChar_CloseToTeammateScore, c.Get(kAIChar_CloseToTeammateScore));
        }
        break;
    }
    case kEquip_SkurlSelect:
    {
        Skurl* pick = shot.targetEntity != nullptr ? dynamic_cast<Skurl*>(shot.targetEntity) : nullptr;
        // The member is scored against the shot's own target only. ScoreSkurlChoice returns a bare
        // number, so these points appear in the total and not in the details.
        if (pick != nullptr)
            total += ScoreSkurlChoice(*pick, &shot.targetPosition, 1);
        break;
    }
    case kEquip_SkipGo:
    {
        // The creature's shelter matters here, so this case takes cover, building, blast and
        // vehicle terms much as the retreat does, with the vehicle and building read from the
        // launch node.
        AddTerm(&total, d, kAIChar_OverheadCoverScore, GetOverheadCover(p.x, p.y) * c.Get(kAIChar_OverheadCoverScore));
        if (node != nullptr && node->building != 0)
            AddTerm(&total, d, kAIChar_BuildingCoverScore, c.Get(kAIChar_BuildingCoverScore));
        AddTerm(&total, d, kAIChar_GrenadeTrapRiskScore, GetBlastTerm(c, p));
        const int32_t vehicle = node != nullptr ? node->vehicle : -1;
        AddVehicleRiskTerms(&total, d, c, vehicle, p);
        AddVehicleSafetyTerms(&total, d, c, vehicle, p, false);
        break;
    }
    case kEquip_Devezoruva:
        AddTerm(&total, d, kAIChar_ArmageddonScore, GetArmageddonTerm(c));
        break;
    case kEquip_BlowTorch:
    case kEquip_FullBlowTorch:
    {
        // Only the tunnel shots earn it; the details keep the term either way.
        const float term = GetDarksideTerm(c, p);
        // Stored directly because AddTerm would also add the unscaled term to the total.
        d.values[kAIChar_DarksidingScore] = term;
        total += term * float(shot.blowTorch);
        break;
    }
    default:
        break;
    }
    return total;
}
