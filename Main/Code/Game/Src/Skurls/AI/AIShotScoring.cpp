// The scoring of one tested shot: what the test recorded turned into one score, term by term,
// with the level's weights. Damage, kills and drownings on the enemy side count for the shot,
// harm to the shooter's side against it, and the situation (long, bendy or illegal arcs, blasts
// near the shooter, the flood, ammunition left) weighs it. The scored shot is then filed.
#include <cmath>
#include <cstdio>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotLaunchMath.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotScoringContext.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "XMath/XMathFunctions.h"

namespace
{
// A gadget key and its quiet prefix.
constexpr size_t kQuietKeySize = 96;
// Indices of the equipment with a rule of its own below. The bare numbers in the sets further down
// are the same kind of index, so 21 and 45 there are the two bunker busters and 37 is the pie.
constexpr uint32_t kEquip_Uzi = 6;
constexpr uint32_t kEquip_SentryGun = 9;
constexpr uint32_t kEquip_Prod = 12;
constexpr uint32_t kEquip_Electromagnet = 13;
constexpr uint32_t kEquip_BunkerBuster = 21;
constexpr uint32_t kEquip_Minigun = 36;
constexpr uint32_t kEquip_BazookaPie = 37;
constexpr uint32_t kEquip_MegaBunkerBuster = 45;
constexpr uint32_t kEquip_HelicopterGun = 69;

// A homing payload resting nearer its launch point than this went nowhere.
constexpr float kHomingMinTravelSquared = 350.0f * 350.0f;
// Kept squared so that ScoreEquipmentTerms can compare it with a squared offset and needs no root.
constexpr float kSentryReachSquared = 750.0f * 750.0f;
constexpr float kMagnetReach = 200.0f;
constexpr float kMagnetHazardRadius = 120.0f;
// Hazard bits that spoil a magnet's place.
constexpr uint32_t kMagnetSpoilingHazards = 0xC0;
// Terms no larger than this in size count as zero when deciding whether to raise a flag or apply
// an optional term.
constexpr float kTiny = 1e-9f;

bool InSet(uint32_t equip, std::initializer_list<uint32_t> set)
{
    for (uint32_t e : set)
        if (e == equip)
            return true;
    return false;
}

bool IsLandVolumeEquip(uint32_t e)
{
    return InSet(e, {0, 5, 20, 21, 37, 44, 45, 68, 73, 76, 77});
}
bool IsArcEquip(uint32_t e)
{
    return InSet(e, {0, 1, 2, 3, 4, 32, 37, 38});
}
// Both members are also in the strike set, so such a shot meets the travel test of step 3, the
// long flight penalty and the target test of step 18.
bool IsHomingEquip(uint32_t e)
{
    return InSet(e, {22, 41});
}
// The arc set without 0 and 37 but with 33. A shot from this set is dropped in step 3 when it came
// to rest inside land.
bool IsFusedThrowEquip(uint32_t e)
{
    return InSet(e, {1, 2, 3, 4, 32, 33, 38});
}
// Step 18 uses this to drop a strike that scored hits while its target is in no entity slot. It
// does so only if a slot from 1 up is empty: with all of those taken, the target's absence from
// the table proves nothing and the shot is still scored.
bool IsStrikeEquip(uint32_t e)
{
    return InSet(e, {20, 21, 22, 31, 34, 41, 45});
}
bool IsVehicleOrGun(uint32_t e)
{
    return IsVehicleWeaponEquip(e) || IsStaticGunEquip(e);
}

float Distance(const XVector2f& a, const XVector2f& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return XMath::Sqrt(dx * dx + dy * dy);
}

// The cosine of the angle between two directions; 1 when either has no length.
float Cosine(const XVector2f& a, const XVector2f& b)
{
    const float la = XMath::Sqrt(a.x * a.x + a.y * a.y);
    const float lb = XMath::Sqrt(b.x * b.x + b.y * b.y);
    // Written as a negated comparison so that a NaN length also ends here. The 1 returned means
    // fully aligned, so a degenerate direction brings no bend penalty and does not shrink the land
    // bonus.
    if (!(la > 0.0f) || !(lb > 0.0f))
        return 1.0f;
    return (a.x * b.x + a.y * b.y) / (la * lb);
}

XVector2f Minus(const XVector2f& a, const XVector2f& b)
{
    return {a.x - b.x, a.y - b.y};
}

// World points (y up) as the land's mask reads them (y down).
XVector2f ToLandscape(const XVector2f& p)
{
    return {p.x, -p.y};
}

bool IsInsideLand(const XVector2f& world)
{
    const LandscapeMan* land = LandscapeMan::Get();
    const XVector2f p = ToLandscape(world);
    // The casts drop the fraction toward zero, so the test reads one whole cell of the mask. With
    // no landscape loaded, nothing is inside land.
    return land != nullptr && land->IsLandAt(int32_t(p.x), int32_t(p.y));
}

bool IsClearLine(const XVector2f& from, const XVector2f& to)
{
    const LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return true;
    const XVector2f a = ToLandscape(from), b = ToLandscape(to);
    const float length = Distance(a, b);
    // Coinciding points count as a clear line; going on would divide by zero when the unit step is
    // built.
    if (!(length > 0.0f))
        return true;
    const XVector2f step{(b.x - a.x) / length, (b.y - a.y) / length};
    // The trace takes a unit step and the squared length as its limit, and a negative result is
    // read as no land met on the way.
    return land->TraceLand(a, step, length * length) < 0.0f;
}

// How near its launch point a shot may end before it counts as going nowhere: its payload's
// blast radius when it fires one, else the half-width of its gadget's target box.
float TargetSize(uint32_t equip, const HuxScript::Datum* gadget)
{
    const uint32_t kind = GetEquipPayloadKind(equip);
    if (kind != kPayload_None && kind != kPayload_Max)
    {
        // Equipment with a payload never falls back on the target box: a missing manager or an
        // unusable radius gives 0, which leaves only the shooter's width in the reach
        // ScoreLandVolume tests.
        PayloadMan* payloads = PayloadMan::Get();
        const float radius = payloads != nullptr ? payloads->GetEquipExplosionRadius(equip) : 0.0f;
        return std::isfinite(radius) && radius > 0.0f ? radius : 0.0f;
    }
    const HuxScript::Datum* box = gadget != nullptr ? gadget->Find("TargetSize") : nullptr;
    const float half = ReadGadgetValue(box, "x", 0.0f);
    return std::isfinite(half) && half > 0.0f ? half : 0.0f;
}

float ShooterExtent(Skurl* shooter)
{
    const CollisionMask* mask = shooter != nullptr ? shooter->GetCollisionMask() : nullptr;
    return mask != nullptr ? float(mask->GetWidth()) : 0.0f;
}

bool ShooterCanWalk(Skurl* shooter)
{
    if (shooter == nullptr)
        return false;
    // Either index may be negative, so both are tested before the casts, which would turn -1 into
    // a huge unsigned index.
    const int32_t team = shooter->GetTeamIndex();
    const int32_t member = shooter->GetTeamMemberIndex();
    return team >= 0 && member >= 0 && MatchSpec::GetSkurlCanWalk(uint32_t(team), uint32_t(member));
}

// The first living enemy of the shooter in creature-list order.
Skurl* FindBully(AIMan* service, Skurl* shooter)
{
    SkurlMan* skurls = SkurlMan::GetInstance();
    if (skurls == nullptr || service == nullptr || shooter == nullptr)
        return nullptr;
    for (uint32_t i = 0; i < skurls->GetCount(); ++i)
    {
        BaseEntity* body = skurls->GetSkurl(i);
        // The list hands out base entities. One that is not a Skurl becomes null here, and
        // IsInPlay turns null away, so no separate test is needed.
        Skurl* other = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
        if (IsInPlay(other) && service->AreEnemies(shooter, other))
            return other;
    }
    return nullptr;
}

// Step 2: a vehicle or gun weapon needs the vehicle carrying it; nothing else fires from one
// but the tools that pick or skip.
bool IsConsistentWithNodeVehicle(const AIShot& shot, const AIMoveNode* node)
{
    // A missing node is looked up as vehicle -1. The vehicle found must carry exactly the weapon
    // the shot names; being in some other vehicle is not enough.
    const BaseVehicle* vehicle = AIShot::FindNodeVehicle(node != nullptr ? node->vehicle : -1);
    if (IsVehicleOrGun(shot.equip))
        return vehicle != nullptr && vehicle->GetVehicleWeapon() == shot.equip;
    return vehicle == nullptr || IsSelectOrSkipEquip(shot.equip);
}
} // namespace

// Gives a weight meant to be divided by. A zero, negative or non-finite weight comes back as 0, so
// a caller must test for more than 0 before dividing, as ScoreLandVolume does.
float AIShotScoringContext::Divisor(AIShotCharacterKey key) const
{
    const float value = Weight(key);
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

bool IsInPlay(Skurl* creature)
{
    return creature != nullptr && !creature->IsDead() && creature->GetHealth() > 0;
}

float ReadGadgetValue(const HuxScript::Datum* gadget, const char* key, float fallback)
{
    float value = fallback;
    if (gadget == nullptr || key == nullptr)
        return value;
    // Most gadgets lack most of these keys: the read is quiet, not a failure logged per shot.
    char quiet[kQuietKeySize];
    // A key that does not fit with its prefix is not looked up, since a cut key could name another
    // value. The buffer takes keys of up to 94 characters besides the question mark and the
    // terminator.
    if (std::snprintf(quiet, sizeof(quiet), "?%s", key) < int(sizeof(quiet)))
        HuxScript::ToNumber(gadget, quiet, &value);
    return value;
}

Skurl* GetScoringShooter()
{
    AIMan* service = AIMan::GetInstance();
    return service != nullptr ? service->GetProcessor().GetCurrentSkurl() : nullptr;
}

// Scores a shot once and files it. The helpers share the context x for counts and flags and add to
// the subtotals in shot.terms, so the terms must be cleared before the first helper runs and the
// hit counts must be in before step 12 reads them. The early returns leave without filing the shot
// or setting its total.
void AIShotMan::ScoreShot(AIShotSimData& data, AIShot& shot)
{
    // Step 1.
    if (shot.scored)
        return;
    // Set before any test, so a shot that is turned down below is not scored again on a later
    // call.
    shot.scored = 1;
    if (shot.launchNode == -1 || !IsValidEquip(shot.equip))
        return;
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const AIMoveNode* node = search != nullptr ? search->GetNode(shot.launchNode) : nullptr;
    if (!IsConsistentWithNodeVehicle(shot, node))
    {
        // The same -1 that the test above reads as no launch place, so the shot is marked as
        // having nowhere to be fired from.
        shot.launchNode = -1;
        return;
    }
    // Step 3: outcomes that say the test did not run as the shot meant.
    const float travelled = (shot.restPosition.x - shot.launchPosition.x) * (shot.restPosition.x - shot.launchPosition.x) +
                            (shot.restPosition.y - shot.launchPosition.y) * (shot.restPosition.y - shot.launchPosition.y);
    // Travel is compared squared: a homing payload resting 300 units away gives 90000, below
    // 122500, and is dropped. A Prod is dropped when the first entity slot is empty. Unlike the
    // vehicle mismatch above, these cases keep the launch node.
    if ((IsFusedThrowEquip(shot.equip) && IsInsideLand(shot.restPosition)) ||
        (shot.equip == kEquip_Prod && data.entities[0] == nullptr) ||
        (IsHomingEquip(shot.equip) && travelled < kHomingMinTravelSquared))
        return;

    // Step 4.
    AIMan* service = AIMan::GetInstance();
    // The level is kept in the shot as well as used here, because ScoreMovement reads it again to
    // pick the movement character.
    shot.cpuLevel = service != nullptr ? service->GetCpuLevel() : AIShotCharacter::kFallbackLevel;
    AIShotScoringContext x;
    x.c = &GetCharacter(shot.cpuLevel);
    x.service = service;
    x.shooter = GetScoringShooter();
    x.node = node;
    x.equip = shot.equip;
    x.gadget = GetGadgetSection(shot.equip);
    x.bully = FindBully(service, x.shooter);
    if (x.shooter != nullptr)
    {
        BaseVehicle* seat = x.shooter->GetVehicle();
        // A seated creature is placed by its vehicle. ScoreMovement later takes the flood risk of
        // staying put from this height.
        x.shooterPosition = seat != nullptr ? seat->GetWorldPosition() : x.shooter->GetWorldPosition();
    }
    // The subtotals are built with += from here on, so anything left from earlier use of the shot
    // would be counted twice.
    shot.terms = AIShotTerms{};
    shot.friendlyHits = 0;
    AIShotTerms& t = shot.terms;
    const XVector2f launch = shot.launchPosition;

    ScoreLandVolume(x, data, shot);
    ScoreArcs(x, shot);
    // Step 7.
    x.overhead = x.Weight(kAIShotChar_OverheadPassPenalty) * float(data.overheadPasses);
    if (std::fabs(x.overhead) > kTiny)
    {
        // Sent at once, whether or not the shot is filed in the end. The bits gathered in x.flags
        // go out only after StoreShot accepts the shot.
        ReportShotFlags(4);
        x.flags |= 4;
    }
    // Step 9: blasts near the shooter and its friends.
    const float closeDanger = ReadGadgetValue(x.gadget, "AICloseRangeDanger", 1.0f);
    // A gadget without this key counts as 1. A value of zero or less switches both closeness
    // penalties off, and other values scale them.
    if (closeDanger > kTiny)
    {
        // The recorded closest distances are squared, hence d * d: with a weight of 100, a blast
        // recorded at 8100, 90 units away, is penalised and one at 10000 is not.
        const float d = x.Weight(kAIShotChar_CloseExplosionDist);
        if (data.closestToShooter < d * d)
            t.closeToCurrent = closeDanger * x.Weight(kAIShotChar_CloseToCurrentPenalty);
        if (data.closestToFriend < d * d)
            t.closeToFriend = closeDanger * x.Weight(kAIShotChar_CloseToFriendPenalty);
    }
    if (data.magnetAffected)
        t.magnet = x.Weight(kAIShotChar_AffectedByMagnetPenalty);
    if (std::fabs(t.magnet) > kTiny)
        x.flags |= 4;

    ScoreEquipmentTerms(x, data, shot);
    ScoreRecordedHits(x, data, shot);
    // Step 12.
    if (x.kills == 1)
        x.flags |= 8;
    else if (x.kills >= 2)
        x.flags |= 1;
    // Drums and crates are worth the net harm done. With 3 enemies and 1 friend hurt, 2 drums earn
    // 4 times the weight; with 1 enemy and 2 friends hurt the same drums cost 2 times the weight;
    // with equal harm they count for nothing.
    const float balance = float(x.enemiesHurt) - float(x.friendsHurt);
    t.oilDrums = x.Weight(kAIShotChar_BarrelHitBonus) * float(x.drumsHit) * balance;
    t.crates = x.Weight(kAIShotChar_CrateHitBonus) * float(x.cratesHit) * balance;
    t.sentryGuns = x.Weight(kAIShotChar_SentryGunHitBonus) * (float(x.enemySentries) - float(x.ownSentries));
    t.vehicleHits = x.Weight(kAIShotChar_VehicleHitBonus) * (float(x.enemyVehicles) - float(x.friendlyVehicles));
    t.hitsSubtotal += t.oilDrums + t.crates + t.sentryGuns + t.vehicleHits;
    if (x.drumsHit > 0)
        x.flags |= 0x40;
    ScoreFollowUp(x, data, shot);
    ScoreMovement(x, shot);

    // Step 17.
    const AIWeaponTuning* tuning = AIWeaponTuning::GetInstance();
    const TeamLogic* teams = TeamLogic::Get();
    const BaseRoundStats* round = BaseRoundStats::GetInstance();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // Team and equipment are range-checked before they index the ammunition and health. If any
    // part is missing, lowAmmo stays 0 and the rest of the score still stands.
    if (tuning != nullptr && teams != nullptr && round != nullptr && service != nullptr && team >= 0 &&
        uint32_t(team) < TeamLogic::kMaxTeams && shot.equip < kEquipCount)
    {
        const float risk = AIMoveScoring::GetFloodRisk(node != nullptr ? node->y : launch.y);
        const float factor = tuning->GetSaveAmmoFactor(teams->GetAmmo(uint32_t(team), shot.equip), risk,
                                                       float(round->GetTeamHealth(uint32_t(team))),
                                                       service->GetEnemyHealth(team));
        t.lowAmmo = x.Weight(kAIShotChar_LowAmmoPenaltyShot) * factor;
    }
    // These join the land, Electromagnet placement and bore terms that the helpers have already
    // added. t.magnet is the cost of a flight disturbed by a magnet, not the worth of placing one.
    t.situationSubtotal += t.lowAmmo + t.closeToCurrent + t.closeToFriend + t.magnet;

    // Step 18: a strike that missed its target but hit something else is no shot at it.
    if (IsStrikeEquip(shot.equip) && t.hitsSubtotal > 0.0f && shot.targetEntity != nullptr &&
        data.FindSlot(shot.targetEntity) < 0)
        for (uint32_t i = 1; i < AIShotSimData::kEntitySlots; ++i)
            if (data.entities[i] == nullptr)
                return;

    // Step 19.
    shot.totalScore = CombineScore(shot.equip, t.situationSubtotal + t.hitsSubtotal + t.followUpSubtotal,
                                   t.movementSubtotal);

    // Step 20.
    if (x.enemiesHurt > 0)
        ReportShotFlags(0x80);
    // Flags describe filed shots only, so they wait for StoreShot to accept this one.
    if (StoreShot(shot) && x.flags != 0)
        ReportShotFlags(x.flags);
}

// Decides whether movement joins the score. A score of 6 with movement 3 gives 9, a score of 5
// with movement 3 stays 5 because the limit is strict, and a score of 5 with movement -3 gives 2.
// For a skip the movement is added whatever the score.
float AIShotMan::CombineScore(uint32_t equip, float score, float movement)
{
    // Where the creature goes counts for a worthwhile shot, always against a poor one, and is
    // all a skip is.
    if (equip == kEquip_SkipGo || score > 5.0f || movement < 0.0f)
        return score + movement;
    return score;
}

// Null when the equipment has no definition. ReadGadgetValue and TargetSize both accept a null
// section and use their fallbacks.
const HuxScript::Datum* AIShotMan::GetGadgetSection(uint32_t equip) const
{
    const HuxScript::Datum* definition = GetEquipDatum(equip);
    return definition != nullptr ? definition->Find("Gadget") : nullptr;
}

void AIShotMan::ReportShotFlags(uint32_t flags)
{
    // Without a service or a simulation the flags are dropped silently; scoring does not depend on
    // them.
    if (AIMan* service = AIMan::GetInstance())
        if (AISimulationManager* simulation = service->GetProcessor().GetSimulation())
            simulation->AddEvents(flags);
}

// Step 5: land carved counts when the payload ended away from the shooter, toward the target.
void AIShotMan::ScoreLandVolume(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot)
{
    if (!IsLandVolumeEquip(shot.equip) || !(data.landVolume > 0.0f))
        return;
    AIShotTerms& t = shot.terms;
    const bool mounted = IsVehicleOrGun(shot.equip);
    // Carved land counts up to this cap: with a cap of 2000, a volume of 500 gives a ratio of 0.25
    // and 3000 gives 1. An unusable cap gives 0. Mounted weapons skip this and keep a ratio of 1.
    const float most = x.Divisor(kAIShotChar_LandVolumeMaxConsidered);
    float ratio = 1.0f;
    if (!mounted)
        ratio = most > 0.0f ? std::fmin(data.landVolume, most) / most : 0.0f;
    const float reach = TargetSize(shot.equip, x.gadget) + ShooterExtent(x.shooter);
    // A payload that ended within its own reach of the launch point gets a flat -1 instead of a
    // bonus, however much land it carved. The subtotal can be assigned rather than added to
    // because this helper runs first.
    if (Distance(shot.restPosition, shot.launchPosition) < reach)
    {
        t.landVolume = -1.0f;
        t.situationSubtotal = -1.0f;
        return;
    }
    float u = ratio * x.Weight(kAIShotChar_LandVolumeBonus);
    // The cosine scales the bonus by direction: land carved straight toward the target earns all
    // of it, at a right angle nothing, and behind the shooter the bonus turns into a cost.
    if (!mounted)
        u *= Cosine(Minus(shot.restPosition, shot.launchPosition), Minus(shot.targetPosition, shot.launchPosition));
    const float d = Distance(shot.targetPosition, shot.restPosition);
    // Ending near the target raises the value by up to its own size: at a distance of 40 it grows
    // by 0.75 of itself, at 0 it doubles. A negative value grows the same way.
    if (d < 160.0f)
        u += u * (160.0f - d) / 160.0f;
    t.landVolume = u;
    t.situationSubtotal += u;
    if (ratio > 0.75f)
        x.flags |= 0x100;
}

// Steps 6 and 8: long flights, and arcs that bend away from the target or cannot be thrown.
void AIShotMan::ScoreArcs(AIShotScoringContext& x, const AIShot& shot)
{
    if (IsArcEquip(shot.equip) || IsHomingEquip(shot.equip))
    {
        const WS_Rect bounds = LandscapeMan::GetWorldBounds();
        const float w = bounds.right - bounds.left;
        const float f = shot.flightLength;
        // The penalty rises from nothing at half the world's width to its full weight at the whole
        // width. In a world 2000 wide, a flight of 1500 gets half of it. The width test also keeps
        // the division valid.
        if (w > 0.0f && f > w / 2.0f)
            x.longshot = x.Weight(kAIShotChar_LongshotPenalty) * (f > w ? 1.0f : (f - w / 2.0f) / (w - w / 2.0f));
    }
    if (!IsArcEquip(shot.equip))
        return;
    // The aim as the launch fired it: its angle is above the horizontal, mirrored by the facing.
    const XVector2f aim = AIShotLaunchMath::Direction(shot.aimAngle, shot.facing);
    // 1 when the launch points straight at the target, 0 at a right angle, -1 when it points
    // directly away.
    const float c = Cosine(aim, Minus(shot.targetPosition, shot.launchPosition));
    if (shot.equip == kEquip_Bazooka || shot.equip == kEquip_BazookaPie)
    {
        // Maps the cosine to a bend from 0 to 1: a cosine of 1 gives 0, 0 gives 0.5 and -1 gives
        // 1. The penalty grows along the whole range, but the flag is raised only once the aim is
        // more than a right angle off the target.
        const float m = 1.0f - (c + 1.0f) / 2.0f;
        x.bendy = m * x.Weight(kAIShotChar_BendyPenalty);
        if (x.bendy > 0.0f && m > 0.5f)
            x.flags |= 4;
    }
    const float power = shot.power;
    // Needs an aim more than 60 degrees off the target and more than half power. The distance
    // allowed grows with the square of the power: 360 at a power of 1, about 230 at 0.8.
    if (shot.arcFlag != 0 && c < 0.5f && power > 0.5f &&
        Distance(shot.launchPosition, shot.recordedPoint) < power * power * 360.0f)
        x.illegalArc = x.Weight(kAIShotChar_IllegalArcPenalty);
}

// Step 10.
void AIShotMan::ScoreEquipmentTerms(AIShotScoringContext& x, const AIShotSimData& data, AIShot& shot)
{
    AIShotTerms& t = shot.terms;
    switch (shot.equip)
    {
    case kEquip_Uzi:
    case kEquip_Minigun:
    {
        const float most = ReadGadgetValue(x.gadget, "DirectFireMaxRange", 0.0f);
        // A gadget without a usable range gets no range term. Otherwise the penalty is
        // proportional to distance, reaching its full weight at the maximum range and going on
        // rising beyond it.
        if (std::isfinite(most) && most > 0.0f)
            x.range = x.Weight(kAIShotChar_RangePenalty) * Distance(shot.targetPosition, shot.launchPosition) / most;
        break;
    }
    case kEquip_SentryGun:
    {
        const float score = x.Weight(kAIShotChar_SentryGunScore);
        // Half the score is earned just by placing the gun; each enemy in reach with a clear line
        // adds a whole one, so two such enemies give 2.5 times the score. The term and the
        // subtotal must be raised together.
        t.sentryPlacement += 0.5f * score;
        t.hitsSubtotal += 0.5f * score;
        SkurlMan* skurls = SkurlMan::GetInstance();
        for (uint32_t i = 0; skurls != nullptr && x.service != nullptr && i < skurls->GetCount(); ++i)
        {
            BaseEntity* body = skurls->GetSkurl(i);
            Skurl* other = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
            if (!IsInPlay(other) || !x.service->AreEnemies(x.shooter, other))
                continue;
            const XVector2f at = other->GetWorldPosition();
            const XVector2f to = Minus(at, shot.restPosition);
            // The cheap distance test comes first, so land is traced only for enemies already in
            // reach.
            if (to.x * to.x + to.y * to.y >= kSentryReachSquared || !IsClearLine(shot.restPosition, at))
                continue;
            t.sentryPlacement += score;
            t.hitsSubtotal += score;
            // Turns the gun toward the enemy, 0 being left and 1 right. Each enemy that counts
            // overwrites it, so the last one in list order decides.
            shot.facing = to.x < 0.0f ? 0 : 1;
        }
        break;
    }
    case kEquip_Electromagnet:
        ScoreMagnet(x, shot);
        break;
    case kEquip_BunkerBuster:
    case kEquip_MegaBunkerBuster:
    {
        // The bore length sits with the payload's values when the gadget section has none.
        float bore = ReadGadgetValue(x.gadget, "BoreDist", 0.0f);
        if (!(bore > 0.0f))
            bore = ReadGadgetValue(GetEquipDatum(shot.equip), "BoreDist", 0.0f);
        // The share of the bore that went through land, times the bonus: 60 of a bore of 200 earns
        // 0.3 of it.
        if (std::isfinite(bore) && bore > 0.0f)
            t.bunkerCarve = data.bunkerLand / bore * x.Weight(kAIShotChar_BunkerBusterLandCarveBonus);
        t.situationSubtotal += t.bunkerCarve;
        break;
    }
    default:
        break;
    }
}

// An Electromagnet is worth placing where it pulls one side only, away from spoiling hazards.
void AIShotMan::ScoreMagnet(AIShotScoringContext& x, AIShot& shot)
{
    AIShotTerms& t = shot.terms;
    float enemies = 0.0f, others = 0.0f;
    SkurlMan* skurls = SkurlMan::GetInstance();
    for (uint32_t i = 0; skurls != nullptr && x.service != nullptr && i < skurls->GetCount(); ++i)
    {
        BaseEntity* body = skurls->GetSkurl(i);
        Skurl* other = body != nullptr ? dynamic_cast<Skurl*>(body) : nullptr;
        if (!IsInPlay(other))
            continue;
        const XVector2f to = Minus(other->GetWorldPosition(), shot.restPosition);
        const float d2 = to.x * to.x + to.y * to.y;
        if (d2 >= kMagnetReach * kMagnetReach)
            continue;
        // The pull fades with the squared distance: 1 at the magnet, 0.75 at 100 units and 0 at
        // the reach of 200.
        const float v = 1.0f - d2 / (kMagnetReach * kMagnetReach);
        // The loop does not skip the shooter, and every creature in play that is not its enemy is
        // counted on the other side.
        if (x.service->AreEnemies(x.shooter, other))
            enemies += x.Weight(kAIShotChar_ElectromagnetScore) * v;
        else
            others += x.Weight(kAIShotChar_ElectromagnetScore) * v;
    }
    // Stays 0 when both sides or neither are in reach, and pullsFriendsOnly then keeps the value
    // it had.
    float u = 0.0f;
    if (enemies > 0.0f && !(others > 0.0f))
    {
        u = enemies;
        shot.pullsFriendsOnly = 0;
    }
    else if (others > 0.0f && !(enemies > 0.0f))
    {
        u = others;
        shot.pullsFriendsOnly = 1;
    }
    const AIMoveSearch* search = AIMoveSearch::GetInstance();
    const uint32_t hazards = search != nullptr ? search->SenseHazards(false, -1, shot.restPosition.x, shot.restPosition.y,
                                                                       kMagnetHazardRadius, nullptr)
                                               : 0;
    // World y points up, so a y below the water level means the magnet lies under water. Only the
    // worth is cleared here; pullsFriendsOnly stays as set above.
    if ((hazards & kMagnetSpoilingHazards) != 0 || shot.restPosition.y < BaseTurnStats::GetWaterLevel(false))
        u = 0.0f;
    t.electromagnet = u;
    t.situationSubtotal += u;
}

// Steps 14 to 16: what the place the shot is fired from costs or earns the creature.
void AIShotMan::ScoreMovement(AIShotScoringContext& x, AIShot& shot)
{
    AIShotTerms& t = shot.terms;
    const uint32_t kind = GetEquipGadgetKind(shot.equip);
    // The danger cost applies only to a shooter that can walk and a node with this danger bit, and
    // not to static guns or the four gadget kinds listed.
    if (kind != 3 && kind != 6 && kind != 16 && kind != 20 && ShooterCanWalk(x.shooter) && x.node != nullptr &&
        (x.node->dangerBits & 0x10) != 0 && !IsStaticGunEquip(shot.equip))
    {
        t.danger += x.Weight(kAIShotChar_DangerPenalty);
        t.movementSubtotal += x.Weight(kAIShotChar_DangerPenalty);
    }
    // Compares the flood risk where the shooter is now, a, with that of the launch place, b. The
    // difference is scaled by the square of the larger, so it matters little while both are low:
    // 0.2 to 0.6 gives 0.4 * 0.36 = 0.144. Moving to a less risky place makes it negative.
    const float a = AIMoveScoring::GetFloodRisk(x.shooterPosition.y);
    const float b = AIMoveScoring::GetFloodRisk(x.node != nullptr ? x.node->y : shot.launchPosition.y);
    const float most = a > b ? a : b;
    const float risk = (b - a) * most * most;
    if (std::fabs(risk) > kTiny)
    {
        t.suddenDeathRisk = risk * x.Weight(kAIShotChar_SuddenDeathRiskScore);
        t.movementSubtotal += t.suddenDeathRisk;
    }
    AIMoveSearch* search = AIMoveSearch::GetInstance();
    // Leaving here keeps the danger and flood terms already added; only the terms that need the
    // node or the search are left out.
    if (search == nullptr || x.node == nullptr)
        return;
    AIMoveScoring moves(*search, x.shooter);
    AIMoveScoreDetails details;
    // Cleared once before use, as the same details object is passed to both movement calls below.
    details.Reset();
    if (shot.equip == kEquip_HelicopterGun)
    {
        float helicopter = 0.0f;
        moves.AddVehicleSafetyTerms(&helicopter, details, search->GetCharacter(shot.cpuLevel), x.node->vehicle,
                                    shot.launchPosition, false);
        t.helicopter = helicopter;
        t.movementSubtotal += helicopter;
    }
    // Saved and put back around the movement scoring, which is handed the whole shot, so the shot
    // is filed with the level it was scored at.
    const uint32_t level = shot.cpuLevel;
    t.nodeMovement[0] = x.node->totalScore;
    t.nodeMovement[1] = moves.ScoreShot(shot, details);
    shot.cpuLevel = level;
    // The node's own score and the movement score of this shot are stored separately but count
    // together, on top of the danger, flood and helicopter terms. CombineScore then decides
    // whether the sum is used.
    t.movementSubtotal += t.nodeMovement[0] + t.nodeMovement[1];
}
