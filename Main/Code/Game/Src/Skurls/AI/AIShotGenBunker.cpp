// The strikes that need no flight to test: a bunker buster bursts under its target unless the
// land above is more than it can bore, and a Donkey's bounces are taken as a hit on every
// creature in the column it falls down. Each candidate is one target of the list; both are
// tested entirely as they start.
#include "Skurls/AI/AIShotMan.h"

#include <cmath>

#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"

namespace
{
// The blast of the equipment's payload, from its pooled prototype, else from its definition.
float PayloadReach(uint32_t equip)
{
    PayloadMan* payloads = PayloadMan::Get();
    float radius = payloads != nullptr ? payloads->GetEquipExplosionRadius(equip) : 0.0f;
    if (!(std::isfinite(radius) && radius > 0.0f))
    {
        const float shock = AIShotGen::DefinitionValue(equip, "?ShockRangeMax", 0.0f);
        const float push = AIShotGen::DefinitionValue(equip, "?PushRangeMax", 0.0f);
        radius = shock > push ? shock : push;
    }
    return std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
}

float PayloadDamage(uint32_t equip)
{
    PayloadMan* payloads = PayloadMan::Get();
    const float most = payloads != nullptr ? payloads->GetEquipMaxDamage(equip) : 0.0f;
    if (std::isfinite(most) && most > 0.0f)
        return most;
    const float shock = AIShotGen::DefinitionValue(equip, "?ShockDamageMax", 0.0f);
    return std::isfinite(shock) && shock > 0.0f ? shock : 0.0f;
}

// How wide a strike's target is on either side: its gadget's target box when it has one, else
// its payload's blast.
float StrikeHalfWidth(uint32_t equip)
{
    const float box = AIShotGen::DefinitionValue(equip, "?Gadget.TargetSize.x", 0.0f);
    return std::isfinite(box) && box > 0.0f ? box : PayloadReach(equip);
}

// The land in the column above the point, 0 without a landscape.
float LandAbove(const XVector2f& at)
{
    const LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return 0.0f;
    float top = at.y;
    const float amount = land->GetLandThicknessAbove(at, &top, -1.0f);
    return std::isfinite(amount) && amount > 0.0f ? amount : 0.0f;
}

// How far the equipment's payload bores; a value that is absent, not finite or not positive
// bores nothing.
float BoreDistance(uint32_t equip)
{
    float bore = AIShotGen::DefinitionValue(equip, "?Gadget.BoreDist", 0.0f);
    if (!(std::isfinite(bore) && bore > 0.0f))
        bore = AIShotGen::DefinitionValue(equip, "?BoreDist", 0.0f);
    return std::isfinite(bore) && bore > 0.0f ? bore : 0.0f;
}

bool ExplodeInWorld(int32_t world, uint32_t equip, const XVector2f& at)
{
    AIPayloadMan* payloads = AISimulationManager::GetPayloadMan(world);
    if (payloads == nullptr)
        return false;
    AIShotGen::WorldDraws draws(world);
    return payloads->ExplodeAt(equip, at);
}
} // namespace

bool AIShotMan::IsOwnSideUnderStrike(const XVector2f& target, float halfWidth) const
{
    Skurl* self = AIShotGen::CurrentCreature();
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (self == nullptr || skurls == nullptr)
        return false;
    const float reach = 1.2f * halfWidth;
    for (uint32_t i = 0; i < skurls->GetCount(); ++i)
    {
        Skurl* creature = dynamic_cast<Skurl*>(skurls->GetSkurl(i));
        if (creature == nullptr || creature->IsDead())
            continue;
        if (creature != self && AIShotGen::AreEnemies(self, creature))
            continue;
        const XVector2f at = creature->GetWorldPosition();
        if (std::fabs(at.x - target.x) <= reach && at.y > target.y)
            return true;
    }
    return false;
}

bool AIShotMan::StartNextBunkerBusterTest(AIShotTestJob& job, uint32_t equip)
{
    m_cursors[0] += 1;
    if (m_cursors[0] < 0 || uint32_t(m_cursors[0]) >= m_targetCount)
        return true;
    const int32_t world = int32_t(job.GetWorldIndex());
    const AIShotTarget& target = m_targets[m_cursors[0]];
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    shot.targetPosition = target.position;
    shot.targetEntity = target.creature;
    if (!ChooseLaunchNode(world, shot, -1, 2))
        return true;
    shot.restPosition = target.position;
    if (IsOwnSideUnderStrike(target.position, StrikeHalfWidth(equip)))
    {
        // Nothing to test: the shot stays without a launch place, so nothing files it.
        shot.Reset();
        return false;
    }
    AIShotSimData& data = job.GetSimData();
    data.equip = equip;
    data.bunkerLand = LandAbove(target.position);
    if (data.bunkerLand > 0.0f && data.bunkerLand > BoreDistance(equip))
    {
        data.bunkerLand = 0.0f;
        return false;
    }
    shot.AssignId();
    AIMan::Trace("Shot[%d]: Rejecting Bunker Buster hit at (%.0f/%.0f) because of indestructible land (land amount: "
                 "%.0f).\n",
                 int(shot.id), double(target.position.x), double(target.position.y), double(data.bunkerLand));
    if (MatchSpec::IsLandIndestructible() && data.bunkerLand > 0.0f)
    {
        data.bunkerLand = 0.0f;
        return false;
    }
    ExplodeInWorld(world, equip, target.position);
    return false;
}

void AIShotMan::SetUpDonkeyShot(AIShotTestJob& job, uint32_t equip, uint32_t target)
{
    const int32_t world = int32_t(job.GetWorldIndex());
    AIShot& shot = job.GetShot();
    shot.Reset();
    shot.equip = equip;
    if (target >= m_targetCount || !ChooseLaunchNode(world, shot, -1, 2))
    {
        shot.Reset();
        return;
    }
    shot.AssignId();
    shot.facing = 0;
    shot.aimAngle = 0.0f;
    if (const AIMoveNode* start = AIShotGen::Node(0))
        shot.launchPosition = {start->x, start->y};
    shot.targetPosition = m_targets[target].position;
    shot.targetEntity = m_targets[target].creature;
    AIShotSimData& data = job.GetSimData();
    data.equip = equip;
    if (MatchSpec::IsLandIndestructible())
    {
        data.bunkerLand = LandAbove(shot.targetPosition);
        ExplodeInWorld(world, equip, shot.targetPosition);
        return;
    }
    RecordDonkeyColumn(data, shot.targetPosition, StrikeHalfWidth(equip), PayloadDamage(equip));
}

void AIShotMan::RecordDonkeyColumn(AIShotSimData& data, const XVector2f& target, float halfWidth, float damage)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* self = AIShotGen::CurrentCreature();
    if (skurls == nullptr)
        return;
    uint32_t slot = 0;
    while (slot < AIShotSimData::kEntitySlots && data.entities[slot] != nullptr)
        ++slot;
    for (uint32_t i = 0; i < skurls->GetCount() && slot < AIShotSimData::kEntitySlots; ++i)
    {
        // The world's copy when the creature has one there, else the match's creature.
        BaseEntity* body = skurls->GetSkurl(i, int32_t(data.world));
        Skurl* creature = dynamic_cast<Skurl*>(body != nullptr ? body : skurls->GetSkurl(i));
        if (creature == nullptr)
            continue;
        const XVector2f at = creature->GetWorldPosition();
        if (!(std::fabs(at.x - target.x) < halfWidth))
            continue;
        data.entities[slot] = creature;
        data.damage[slot] = damage;
        data.push[slot] = {0.0f, 0.0f};
        ++slot;
        const float dx = at.x - target.x, dy = at.y - target.y;
        const bool isSelf = self != nullptr && creature->GetSkurlIndex() == self->GetSkurlIndex();
        if (isSelf)
            data.closestToShooter = dx * dx + dy * dy;
        else if (self != nullptr && !AIShotGen::AreEnemies(self, AIShotGen::MatchCreature(creature->GetSkurlIndex())))
            data.closestToFriend = dx * dx + dy * dy < data.closestToFriend ? dx * dx + dy * dy : data.closestToFriend;
    }
}
