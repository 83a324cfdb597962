/*
 * Decides which creature comments on a game event and with which line. Event methods pick a
 * speaker and a kind, then go through Say, which refuses unsuitable speakers and hands the event
 * name to Play, where the speaker's team supplies the speech bank. Update adds remarks when the
 * creature on turn comes near others. Flags in the snapshot block keep lines from repeating;
 * BeginTurn clears those that last one turn, while the first blood flag, the cooldowns and the
 * weapon lines carry over. Many methods pass -1 on as "nobody" and rely on Say to drop it.
 */
#include "Skurls/Creature/SkurlSpeechMan.h"

#include <cstddef>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Creature/SpeechEvents.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlSpeechMan = {
    0x5E0A61D2, 0x93B4, 0x4C1F, {0x8A, 0x27, 0x3D, 0x90, 0xC1, 0x5B, 0x6E, 0x42}};

HUX_GAME_CLASS_RECORD(SkurlSpeechMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(SkurlSpeechMan, BaseManager, &m_block)

static_assert(sizeof(SkurlSpeechMan::Block) == 108, "the snapshot carries 108 bytes");
static_assert(offsetof(SkurlSpeechMan::Block, fireLine) == 64 &&
                  offsetof(SkurlSpeechMan::Block, weaponSwaps) == 76 &&
                  offsetof(SkurlSpeechMan::Block, enabled) == 80 &&
                  offsetof(SkurlSpeechMan::Block, lastEnemySpoken) == 84 &&
                  offsetof(SkurlSpeechMan::Block, thrownIntoAirSaid) == 92,
              "the block's offsets");

namespace
{
constexpr float kLogicStep = 1.0f / 60.0f;

// Also the guard for indexing the per-creature arrays cooldown and thrownIntoAirSaid, so it has to
// pass before either is read.
bool IsSpeaker(int32_t creature)
{
    return creature >= 0 && creature < int32_t(SkurlSpeechMan::kSpeakers);
}

// Left squared to spare the root, so limits compared with it must be squared too.
float DistanceSquared(const XVector2f& a, const XVector2f& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

IXUnknown* SkurlSpeechMan::Create()
{
    return static_cast<IXSerializable*>(new SkurlSpeechMan);
}

SkurlSpeechMan::SkurlSpeechMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
}

void SkurlSpeechMan::Initialise()
{
    // Clears everything, including the cooldowns and the first blood flag that BeginTurn leaves
    // alone. The four fields below then need -1, since 0 is a valid creature.
    m_block = Block{};
    m_block.fireLine = -1;
    m_block.missLine = -1;
    m_block.lastEnemySpoken = -1;
    m_block.lastMateSpoken = -1;
    m_gameTime = 0.0f;
    BaseManager::Initialise();
}

// ---- helpers ----

int32_t SkurlSpeechMan::Current()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? turn->GetCurrentSkurl() : -1;
}

SkurlTracker* SkurlSpeechMan::Tracker()
{
    return SkurlTracker::Get();
}

// Answers false when the creature cannot be found, so a missing tracker or entity does not silence
// a speaker here.
bool SkurlSpeechMan::IsDrowning(int32_t speaker) const
{
    SkurlTracker* tracker = Tracker();
    Skurl* creature =
        tracker != nullptr ? dynamic_cast<Skurl*>(tracker->GetEntity(uint32_t(speaker))) : nullptr;
    return creature != nullptr && creature->GetState() == kSkurlState_Drowning;
}

// Looks only at the single nearest enemy or team mate and answers -1 when that one is out of
// range. A result of 0 or more also proves that the tracker exists, which Update relies on.
int32_t SkurlSpeechMan::Near(int32_t creature, bool enemy)
{
    SkurlTracker* tracker = Tracker();
    if (tracker == nullptr || !IsSpeaker(creature))
        return -1;
    const uint32_t slot = uint32_t(creature);
    const int32_t other = enemy ? tracker->FindNearestEnemy(slot) : tracker->FindNearestTeamMate(slot);
    if (other < 0)
        return -1;
    const float distance = DistanceSquared(tracker->GetPosition(uint32_t(other)), tracker->GetPosition(slot));
    return distance <= kProximityRangeSquared ? other : -1;
}

void SkurlSpeechMan::RequestActing(int32_t creature, int32_t group)
{
    SkurlTracker* tracker = Tracker();
    SkurlPoser* poser =
        tracker != nullptr && IsSpeaker(creature) ? tracker->GetPoser(uint32_t(creature)) : nullptr;
    if (poser != nullptr)
        poser->RequestActing(group);
}

// ---- saying ----

void SkurlSpeechMan::Say(int32_t speaker, int32_t kind, int32_t flag)
{
    // A speaker outside the table (no enemy left, an attacker of no creature) says nothing.
    if (IsSimulated() != 0 || kind < 0 || kind > kLastKind || !IsSpeaker(speaker))
        return;
    // Relies on the proximity kinds lying next to each other in the enum. They share one cooldown
    // per speaker, so a friendly remark also holds back a call for help. The cooldown starts
    // before the drowning test, so a drowning speaker uses it up in silence.
    if (kind >= kEnemyProximity && kind <= kNeedHelp)
    {
        if (m_gameTime < m_block.cooldown[speaker])
            return;
        m_block.cooldown[speaker] = m_gameTime + kProximityCooldown;
    }
    // The water death line is the one kind a drowning creature may still say.
    if (kind != kWaterDeath && IsDrowning(speaker))
        return;
    Play(speaker, SpeechEvents::GetSpeechEventName(kind), flag);
}

void SkurlSpeechMan::Play(int32_t speaker, const char* name, int32_t flag)
{
    if (IsSimulated() != 0 || name == nullptr || name[0] == '\0')
        return;
    SkurlTracker* tracker = Tracker();
    const int32_t team = tracker != nullptr ? tracker->GetTeam(uint32_t(speaker)) : -1;
    // Without a team there is no speech bank to choose, so nothing is played.
    if (team < 0)
        return;
    const XString bank = MatchSpec::GetTeamSpeechBank(uint32_t(team));
    SoundMan::Say(speaker, static_cast<const char*>(bank), name, flag != 0);
}

void SkurlSpeechMan::SayIfNotAttackers(int32_t creature, int32_t kind)
{
    SkurlTracker* tracker = Tracker();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (tracker == nullptr || !IsSpeaker(creature))
        return;
    // With no turn statistics the attackers count as -1, and a creature of any other alliance may
    // speak.
    const int32_t attackers = turn != nullptr ? turn->GetAttackerAlliance() : -1;
    if (tracker->GetAlliance(uint32_t(creature)) != attackers)
        Say(creature, kind, 1);
}

// ---- the turn ----

void SkurlSpeechMan::BeginTurn()
{
    m_block.weaponSwaps = 0;
    m_block.damageThisTurn = 0;
    m_block.missLineDone = 0;
    m_block.damageCommentDone = 0;
    // Initialise leaves this at 0, so Update makes no proximity remarks before the first turn has
    // begun.
    m_block.enabled = 1;
    const int32_t current = Current();
    if (IsSpeaker(current))
    {
        // Creatures already close at the turn's start stay silent.
        m_block.lastEnemySpoken = Near(current, true);
        m_block.lastMateSpoken = Near(current, false);
    }
    for (uint8_t& said : m_block.thrownIntoAirSaid)
        said = 0;
}

float SkurlSpeechMan::Update(float gameTime)
{
    BaseManager::Update(gameTime);
    // Stored ahead of the early return because Say measures cooldowns against it, also when it is
    // called from events outside Update.
    m_gameTime = gameTime;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const int32_t current = Current();
    // Proximity remarks also end for the turn statistics' damage flag, so nobody chats about
    // closeness once damage has been dealt.
    if (m_block.enabled == 0 || SkurlMan::GetInstance() == nullptr || !IsSpeaker(current) ||
        (turn != nullptr && turn->WasDamageDealt()))
        return kLogicStep;
    SkurlTracker* tracker = Tracker();
    const int32_t enemy = Near(current, true);
    // Only a change of the nearest enemy counts. Going out of range does not clear the remembered
    // one, so the same enemy coming back stays silent unless another was noticed in between.
    if (enemy >= 0 && enemy != m_block.lastEnemySpoken)
    {
        // Remembered before speaking, so a remark held back by the cooldown is not tried again
        // each frame.
        m_block.lastEnemySpoken = enemy;
        // Health 9 gives the plea for mercy, 10 the ordinary remark.
        Say(enemy, tracker->GetHealth(uint32_t(enemy)) <= 9 ? kMercy : kEnemyProximity, 1);
    }
    const int32_t mate = Near(current, false);
    if (mate >= 0 && mate != m_block.lastMateSpoken)
    {
        m_block.lastMateSpoken = mate;
        Say(mate, tracker->GetHealth(uint32_t(mate)) <= 9 ? kNeedHelp : kFriendly, 1);
    }
    return kLogicStep;
}

void SkurlSpeechMan::OnAttackResolved()
{
    const int32_t current = Current();
    if (m_block.damageThisTurn != 0)
    {
        // Nothing in BeginTurn clears this flag, so the line comes once until Initialise runs
        // again. A simulated copy leaves the flag alone, as it could not speak the line.
        if (m_block.firstBloodSaid == 0 && IsSimulated() == 0)
        {
            Say(current, kFirstBlood, 1);
            m_block.firstBloodSaid = 1;
        }
        return;
    }
    if (m_block.missLineDone != 0)
        return;
    // Set before the checks below, so a second call in the same turn makes no miss comment even if
    // this one found no speaker.
    m_block.missLineDone = 1;
    SkurlTracker* tracker = Tracker();
    if (tracker == nullptr || !IsSpeaker(current))
        return;
    const int32_t enemy = tracker->FindNearestEnemy(uint32_t(current));
    if (m_block.missLine != -1)
    {
        // A bazooka miss is commented by the nearest team mate, other misses by the nearest enemy.
        const int32_t speaker =
            m_block.missLine == kBazookaMiss ? tracker->FindNearestTeamMate(uint32_t(current)) : enemy;
        Say(speaker, m_block.missLine, 1);
    }
    // The nearest enemy gloats even when no miss line is set; -1 is dropped by RequestActing.
    RequestActing(enemy, kActing_Gloat);
}

void SkurlSpeechMan::OnTurnStart(int32_t health)
{
    SkurlTracker* tracker = Tracker();
    const int32_t current = Current();
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    const uint32_t teams = MatchSpec::GetNumTeams();
    // A single team has no rival to lead, so it cannot dominate.
    bool dominates = tracker != nullptr && teams > 1 && team >= 0;
    if (dominates)
    {
        const int32_t own = tracker->CountLivingOfTeam(uint32_t(team));
        // The lead over each other team must be at least three living creatures: 5 against 2
        // counts, 5 against 3 does not, and one close team is enough to end it.
        for (uint32_t t = 0; t < teams && dominates; ++t)
            if (int32_t(t) != team && own - tracker->CountLivingOfTeam(t) <= 2)
                dominates = false;
    }
    // Domination goes before low health, so a weak creature of a leading team still says the
    // domination line. Otherwise 9 is low and 10 is not.
    Say(current, dominates ? kDomination : (health > 9 ? kTurnStart : kLowHealth), 1);
}

void SkurlSpeechMan::OnVictory(int32_t alliance)
{
    SkurlTracker* tracker = Tracker();
    if (tracker == nullptr || alliance < 0 || uint32_t(alliance) >= MatchSpec::GetNumAlliances())
        return;
    const int32_t current = Current();
    if (!IsSpeaker(current))
        return;
    int32_t speaker = -1;
    // If the creature on turn belongs to the winners, it speaks itself. Otherwise the winners'
    // creature nearest to it does, searched over every team of that alliance.
    if (tracker->GetAlliance(uint32_t(current)) == alliance)
        speaker = current;
    else
    {
        const XVector2f at = tracker->GetPosition(uint32_t(current));
        // The largest float, so the first creature found is normally taken and later ones must be
        // nearer.
        float best = 3.4028235e38f;
        for (uint32_t t = 0; t < MatchSpec::GetNumTeams(); ++t)
        {
            if (MatchSpec::GetTeamAlliance(t) != alliance)
                continue;
            const int32_t nearest = tracker->FindNearestOfTeam(uint32_t(current), int32_t(t));
            if (nearest < 0)
                continue;
            const float distance = DistanceSquared(tracker->GetPosition(uint32_t(nearest)), at);
            if (distance < best)
            {
                best = distance;
                speaker = nearest;
            }
        }
    }
    // The speaker is still -1 when no winner was found, and Say then does nothing.
    Say(speaker, kVictory, 1);
}

void SkurlSpeechMan::OnTeamRemoved(uint32_t team)
{
    SkurlTracker* tracker = Tracker();
    if (tracker == nullptr || team >= MatchSpec::GetNumTeams())
        return;
    const int32_t current = Current();
    if (!IsSpeaker(current))
        return;
    // The creature on turn speaks for its own team; for another team the nearest of that team
    // does.
    const int32_t speaker = tracker->GetTeam(uint32_t(current)) == int32_t(team)
                                ? current
                                : tracker->FindNearestOfTeam(uint32_t(current), int32_t(team));
    Say(speaker, kSkurlDeath, 1);
}

// ---- the creature's triggers ----

void SkurlSpeechMan::OnThrownIntoAir(int32_t creature)
{
    if (!IsSpeaker(creature) || m_block.thrownIntoAirSaid[creature] != 0)
        return;
    // Marked before Say, so each creature gets one try per turn, whether or not the line is heard.
    m_block.thrownIntoAirSaid[creature] = 1;
    Say(creature, kThrownIntoAir, 1);
}

void SkurlSpeechMan::OnWeaponSwap()
{
    // The first two swaps are silent, and the third and each later one asks for the line. The
    // count starts again when a gadget is fired or a turn begins.
    if (++m_block.weaponSwaps >= 3)
        Say(Current(), kWeaponSwap, 1);
}

void SkurlSpeechMan::OnDamage(int32_t creature, int32_t amount)
{
    // Once a comment was made, later damage needs no record, because damageThisTurn was already
    // set on the way to that comment.
    if (amount < 1 || m_block.damageCommentDone != 0)
        return;
    // Set before the checks for a tracker and a speaker, so OnAttackResolved does not treat the
    // attack as a miss just because nobody commented.
    m_block.damageThisTurn = 1;
    SkurlTracker* tracker = Tracker();
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (tracker == nullptr || !IsSpeaker(creature))
        return;
    const int32_t attacker = turn != nullptr ? turn->GetAttackerSkurl() : -1;
    const int32_t attackers = turn != nullptr ? turn->GetAttackerAlliance() : -1;
    // Tested before the alliance, as the attacker would normally count as its own ally and get the
    // traitor line.
    if (creature == attacker)
    {
        // Self-inflicted: the comment stays open for the next victim.
        Say(Current(), kMistake, 1);
        return;
    }
    if (tracker->GetAlliance(uint32_t(creature)) == attackers)
    {
        // Up to 50 points give the traitor line, 51 and more the friendly fire line.
        Say(creature, amount < 51 ? kTraitor : kFriendlyFire, 0);
        m_block.damageCommentDone = 1;
        RequestActing(creature, kActing_Hurt);
        return;
    }
    // From 76 points on, the enemy nearest to the victim speaks; at 75 the victim still does.
    if (amount >= 76)
        Say(tracker->FindNearestEnemy(uint32_t(creature)), kBigDamage, 0);
    else
        Say(creature, kDamageInflicted, 0);
    m_block.damageCommentDone = 1;
}

void SkurlSpeechMan::OnBeHit(int32_t creature)
{
    // Counts as damage for OnAttackResolved but leaves the comment open, so a later OnDamage can
    // still speak.
    m_block.damageThisTurn = 1;
    Say(creature, kFireDamage, 0);
}

void SkurlSpeechMan::OnDrowned(int32_t creature)
{
    if (creature < 0)
        return;
    // The creature on turn comments, not the drowned one, and only if the victim belongs to
    // another team.
    if (TeamLogic::GetTeamOfSkurl(uint32_t(creature)) != BaseTurnStats::GetCurrentTeam())
        Say(Current(), kWaterDeath, 1);
}

void SkurlSpeechMan::OnCrate(int32_t creature, int32_t crateKind)
{
    if (crateKind == 1 || crateKind == 2 || crateKind == 4 || crateKind == 5)
        Say(creature, kCrate, 1);
    else if (crateKind == 3)
        Say(creature, kHealthCrate, 1);
}

void SkurlSpeechMan::OnEnterVehicle(int32_t creature, bool hadOccupant)
{
    Say(creature, hadOccupant ? kOwnershipChangedOnVehicle : kEnterVehicle, 1);
}

void SkurlSpeechMan::OnEnterStaticGun(int32_t creature, bool hadOccupant)
{
    Say(creature, hadOccupant ? kOwnershipChangedOnStaticGun : kEnterStaticGun, 1);
}

// ---- gadgets, payloads, crates, buildings, crafting ----

void SkurlSpeechMan::SetWeaponLines(const char* fireName, const char* missName)
{
    // A null name leaves that line as it was, so one can be changed without the other.
    if (fireName != nullptr)
        m_block.fireLine = SpeechEvents::FindSpeechEvent(fireName);
    if (missName != nullptr)
        m_block.missLine = SpeechEvents::FindSpeechEvent(missName);
}

void SkurlSpeechMan::OnGadgetFired()
{
    if (m_block.fireLine != -1)
        Say(Current(), m_block.fireLine, 1);
    // Reset even when no fire line is set, so swaps are counted from the last shot.
    m_block.weaponSwaps = 0;
}

void SkurlSpeechMan::OnPayloadDeployed()
{
    // Uses the same line as OnGadgetFired but leaves the swap count as it is.
    if (m_block.fireLine != -1)
        Say(Current(), m_block.fireLine, 1);
}

void SkurlSpeechMan::OnCrateSpawned(int32_t type)
{
    if (type >= 1 && type <= 3)
        Say(Current(), kWeaponDrop, 1);
    else if (type == 4)
        Say(Current(), kCraftCrateSpawns, 1);
    else if (type == 5)
        Say(Current(), kVehicleCrateSpawns, 1);
}

void SkurlSpeechMan::OnSkip(int32_t creature)
{
    SkurlTracker* tracker = Tracker();
    // The nearest enemy makes the remark, and with no enemy left the -1 is dropped by Say.
    if (tracker != nullptr && IsSpeaker(creature))
        Say(tracker->FindNearestEnemy(uint32_t(creature)), kSkip, 1);
}

void SkurlSpeechMan::OnHomingWeapon(int32_t creature)
{
    SkurlTracker* tracker = Tracker();
    if (tracker != nullptr && IsSpeaker(creature))
        Say(tracker->FindNearestEnemy(uint32_t(creature)), kHomingWeapon, 1);
}

void SkurlSpeechMan::SayNear(const XVector2f& point, const char* name, float radius)
{
    SkurlTracker* tracker = Tracker();
    const int32_t kind = name != nullptr ? SpeechEvents::FindSpeechEvent(name) : -1;
    if (tracker == nullptr || kind < 0)
        return;
    const int32_t nearest = tracker->FindNearest(point);
    // Only the creature nearest to the point is considered. If it belongs to the current team
    // nobody speaks, even with an enemy also inside the radius.
    if (nearest < 0 || tracker->GetTeam(uint32_t(nearest)) == BaseTurnStats::GetCurrentTeam())
        return;
    // With radius 3, a creature 2 away on both axes gives 8 against 9 and speaks.
    if (DistanceSquared(tracker->GetPosition(uint32_t(nearest)), point) <= radius * radius)
        Say(nearest, kind, 1);
}

void SkurlSpeechMan::OnEnterBuilding(int32_t creature, int32_t building)
{
    SkurlTracker* tracker = Tracker();
    const BuildingMan* buildings = BuildingMan::Get();
    if (tracker == nullptr || !IsSpeaker(creature))
        return;
    // An enemy already inside speaks in place of the one entering. Without a building manager the
    // building counts as empty.
    const int32_t enemy =
        buildings != nullptr
            ? buildings->FindEnemyInBuilding(tracker->GetAlliance(uint32_t(creature)), building)
            : -1;
    if (enemy == -1)
        Say(creature, kEntersBuilding, 1);
    else
        Say(enemy, kEntersOccupiedBuilding, 1);
}

void SkurlSpeechMan::OnCraftingInitiated(uint32_t team)
{
    SkurlTracker* tracker = Tracker();
    // Crafting lines are left out in network games, here and in OnCraftedWeaponFired.
    if (MatchSpec::IsNetworkGame() || tracker == nullptr)
        return;
    const int32_t current = Current();
    const bool currentsTeam = IsSpeaker(current) && tracker->GetTeam(uint32_t(current)) == int32_t(team);
    // If another team is crafting, its first living creature speaks for it.
    Say(currentsTeam ? current : tracker->FindFirstLivingOfTeam(team), kCraftingInitiated, 1);
}

void SkurlSpeechMan::OnCraftedWeaponFired()
{
    if (!MatchSpec::IsNetworkGame())
        Say(Current(), kCraftedWeaponFired, 1);
}
