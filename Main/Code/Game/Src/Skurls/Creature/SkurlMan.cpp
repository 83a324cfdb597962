/*
 * Builds the match's creatures from the match description and keeps them in one table of at most
 * 16, whose index is the creature's number for the rest of the class. Each update passes healths
 * and survival on to the team logic and round statistics, and marks the creature damaged last. The
 * turn hooks work on a single current creature, which BeginTurn takes from the turn statistics
 * before anything else. The queries over the whole table tell whether damage, deaths or surrenders
 * are still going on. Look-ups that take a world use the table for world -1 and the AI
 * simulation's phantoms for other worlds.
 */
#include "Skurls/Creature/SkurlMan.h"

#include <algorithm>
#include <climits>

#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "WorldSystem/ES_EntityManager.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlMan = {0x8B6A7DD9, 0xF4D3, 0x450E, {0x90, 0xDA, 0x23, 0xD7, 0x04, 0xED, 0xC7, 0x6A}};

HUX_GAME_CLASS_RECORD(SkurlMan, XEntityClass, BaseManager)
HUX_SNAPSHOT_BLOCK_DEFINE(SkurlMan, BaseManager, &m_block)

namespace
{
constexpr int32_t kStartMaxHealth = 999;
constexpr int32_t kInterestNone = 2;
constexpr uint32_t kEquipEntries = 78;
constexpr uint8_t kNeverAvailable = 255;
constexpr uint32_t kTeams = 4;

// Teams and members as the team logic and the round statistics index them.
bool TeamMember(Skurl* creature, uint32_t* team, uint32_t* member)
{
    // Only teams 0 to 3 pass, so the result can index arrays of kTeams. On false the two outputs
    // are not written, and callers must not use them.
    const int32_t t = creature->GetTeamIndex();
    const int32_t m = creature->GetTeamMemberIndex();
    if (t < 0 || uint32_t(t) >= kTeams || m < 0)
        return false;
    *team = uint32_t(t);
    *member = uint32_t(m);
    return true;
}
} // namespace

IXUnknown* SkurlMan::Create()
{
    // Going through one named base settles which IXUnknown is returned, which matters for a class
    // that inherits it along several paths.
    return static_cast<IXSerializable*>(new SkurlMan);
}

// A null record stands for the class's own static one.
SkurlMan::SkurlMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

// ---- initialise and update ----

void SkurlMan::Initialise()
{
    BaseManager::Initialise();
    // The tracker doubles as the mark that set-up has run: a second call must not create the
    // creatures again.
    if (m_tracker != nullptr)
        return;
    // First among the children, so it follows the creatures in the tree's order of updates.
    m_tracker = static_cast<SkurlTracker*>(
        AttachTaskOfKind(this, CLSID_SkurlTracker, SkurlTracker::GetStaticClass(), "SkurlMan", "creature tracker"));
    // Needs the tracker in place, since each new creature is added to it.
    CreateSkurls();
    // Panels go by table index, whereas the match description knows a creature by team and member.
    if (SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
        for (uint32_t i = 0; i < Filled(); ++i)
        {
            uint32_t team = 0;
            uint32_t member = 0;
            if (TeamMember(m_table[i], &team, &member))
                hud->ShowPanel(int32_t(i), MatchSpec::IsSkurlVital(team, member));
        }
    // Gives the team logic and the statistics their healths before the first update.
    UpdateTeamHealth();
}

void SkurlMan::CreateSkurls()
{
    // Indices run on from team to team: with three creatures in team 0 and two in team 1, member 1
    // of team 1 gets index 4.
    m_block.count = 0;
    const uint32_t teams = MatchSpec::GetNumTeams();
    for (uint32_t t = 0; t < teams && t < kTeams; ++t)
    {
        const uint32_t members = MatchSpec::GetTeamSkurlCount(t);
        for (uint32_t m = 0; m < members; ++m)
        {
            // The table, the tracker and every per-creature record end at 16.
            if (m_block.count >= kSlots)
            {
                // The loop carries on instead of stopping, so each creature left out is logged: a
                // description with 18 gives two messages.
                GameLogError("SkurlMan: team %u member %u is left out: a match holds at most %u creatures", t, m,
                             kSlots);
                continue;
            }
            auto* creature = static_cast<Skurl*>(
                AttachTaskOfKind(this, CLSID_Skurl, Skurl::GetStaticClass(), "SkurlMan", "creature"));
            // Ends the whole creation, not just this team; the creatures already in the table stay
            // usable.
            if (creature == nullptr)
                return;
            // The set-up turns the landscape point into the world's itself: a point already
            // turned would put the creature at its mirror image above the land.
            XVector2f at = MatchSpec::GetSkurlPosition(t, m);
            creature->SetUp(int32_t(m_block.count), int32_t(t), int32_t(m), &at);
            // It waits where the description puts it until the round's placement puts it on the
            // land; a lobby's creatures wait far below the world, under the drowning line, and
            // would drown before their placement.
            creature->SetNoDrown(true);
            creature->SetMaxHealth(kStartMaxHealth);
            creature->SetHealth(int32_t(MatchSpec::GetSkurlHealth(t, m)));
            const uint32_t id = uint32_t(MatchSpec::GetSkurlID(t, m));
            // Only the low 16 bits of the id go into the XID: 0x10005 is registered as 0x0005. Ids
            // therefore have to differ in those bits.
            ES_EntityManager::Register(XID(g_XIDTypeNumbers.GAME_SKURL, uint16_t(id & 0xFFFFu)), creature);
            creature->RegisterInputHandler();
            m_table[m_block.count++] = creature;
            // Kept outside m_block, the block that is handed to the snapshot macro.
            m_made = m_block.count;
            if (m_tracker != nullptr)
                m_tracker->Add(creature);
        }
    }
}

float SkurlMan::Update(float gameTime)
{
    UpdateTeamHealth();
    // The first update has no earlier time, so it takes its own: starting at 120 gives a step of
    // 0, not 120 units of vehicle time.
    if (!m_timeSet)
    {
        m_lastTime = gameTime;
        m_timeSet = true;
    }
    // Simulated driving must not count towards a player's profile.
    if (!IsInSimulation())
        UpdateVehicleTime(gameTime);
    // Stored only after UpdateVehicleTime, which needs the previous update's time for its
    // difference.
    m_lastTime = gameTime;
    UpdateLastDamaged();
    return BaseManager::Update(gameTime);
}

// Credits driving time to the profile only when the current creature is in a vehicle, its team is
// not a computer's, and its player belongs to this machine's server code.
void SkurlMan::UpdateVehicleTime(float gameTime)
{
    Skurl* current = GetCurrentCreature();
    ProfileMan* profiles = ProfileMan::GetInstance();
    NetServer* server = NetServer::GetInstance();
    if (current == nullptr || profiles == nullptr || server == nullptr)
        return;
    const int32_t team = current->GetTeamIndex();
    if (team < 0 || MatchSpec::IsTeamComputer(uint32_t(team)) || !current->IsInVehicle())
        return;
    BaseVehicle* vehicle = current->GetVehicle();
    const GamerSibling gamer = UserMan::GetPlayerGamerSibling(uint32_t(team));
    // An empty handle has no server: its code 0 must not pass for the server's own.
    if (vehicle == nullptr || !gamer.GetGamerHandle().IsValid() ||
        gamer.GetGamerHandle().GetServerCode() != server->GetServerCode())
        return;
    // Adds just the time since the last update: 12.5 after 12.0 counts 0.5.
    profiles->OnVehicleTime(vehicle->GetVehicleType(), gameTime - m_lastTime);
}

void SkurlMan::UpdateLastDamaged()
{
    // Finds the creature with the latest damage time among those with damage pending, leaving out
    // the drowning. A time of -1 means none was recorded. The comparison is strict, so on a tie
    // the lower index wins: times 3, 5 and 5 choose index 1.
    int32_t latest = -1;
    float latestTime = -1.0f;
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        if (creature->GetPendingDamage() == 0 || creature->GetState() == kSkurlState_Drowning)
            continue;
        const float time = creature->GetDamageTime();
        if (time != -1.0f && (latest == -1 || time > latestTime))
        {
            latest = int32_t(i);
            latestTime = time;
        }
    }
    // Every creature is written, not just the one found, so the previous holder loses the mark.
    // With none found, latest is -1 and all are cleared.
    for (uint32_t i = 0; i < Filled(); ++i)
        m_table[i]->SetLatestDamaged(int32_t(i) == latest);
}

void SkurlMan::UpdateTeamHealth()
{
    TeamLogic* teams = TeamLogic::Get();
    BaseRoundStats* stats = BaseRoundStats::GetInstance();
    // Wide enough for 16 of the largest healths; the statistics hold the sum at INT32_MAX.
    int64_t sums[kTeams] = {0, 0, 0, 0};
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        uint32_t t = 0;
        uint32_t m = 0;
        if (!TeamMember(creature, &t, &m))
            continue;
        // Members of a team that is gone count as dead with health 0, whatever health they still
        // have. Without team logic no team counts as gone.
        const bool gone = teams != nullptr && teams->IsTeamGone(t);
        const bool alive = !gone && creature->GetHealth() > 0;
        if (teams != nullptr)
            teams->SetMemberAlive(t, m, alive);
        if (alive)
            sums[t] += creature->GetHealth();
        if (stats != nullptr)
            stats->SetSkurlHealth(t, m, alive ? creature->GetHealth() : 0);
        // The surrender test keeps the message and the call from being repeated at each update.
        if (gone && !creature->IsSurrendered())
        {
            GameLog("SkurlMan: creature %u (team %u member %u) surrenders with its team", i, t, m);
            creature->SetSurrendered(true);
        }
        if (stats != nullptr)
            stats->SetSkurlPoisoned(t, m, creature->IsPoisoned());
    }
    if (stats == nullptr)
        return;
    for (uint32_t t = 0; t < MatchSpec::GetNumTeams() && t < kTeams; ++t)
    {
        // Sixteen healths of INT32_MAX come to about 34 billion, which fits the 64-bit sum but not
        // the statistics, so it is cut before it is narrowed.
        const int32_t sum = int32_t(std::min<int64_t>(sums[t], INT32_MAX));
        stats->SetTeamHealth(t, sum);
        // The maximum only rises: after sums of 300 and 250 it is still 300, and a later 320 lifts
        // it to 320.
        if (stats->GetTeamMaxHealth(t) < sum)
            stats->SetTeamMaxHealth(t, sum);
    }
}

void SkurlMan::PostSnapshotLoad()
{
    // The AI's turn is reset after a load because what it had worked out need not match the world
    // just restored.
    BaseManager::PostSnapshotLoad();
    if (AIMan* ai = AIMan::GetInstance())
        ai->ResetTurn();
}

// ---- look-ups ----

Skurl* SkurlMan::GetCreature(int32_t index) const
{
    // The sign is tested before the cast, so -1, used here for no creature, gives null and not a
    // huge index.
    return index >= 0 && uint32_t(index) < Filled() ? m_table[index] : nullptr;
}

BaseEntity* SkurlMan::GetCurrentSkurl(int32_t world)
{
    // A simulation world keeps no creature table: its phantoms stand for the creatures.
    if (world != -1)
        return AISimulationManager::FindCurrentSkurl(world);
    return GetCurrentCreature();
}

BaseEntity* SkurlMan::GetSkurl(uint32_t index, int32_t world)
{
    // The limit holds for both kinds of world. In the real one GetCreature also refuses slots
    // below 16 that were never filled.
    if (index >= kSlots)
        return nullptr;
    if (world != -1)
        return AISimulationManager::FindPhantom(world, index);
    return GetCreature(int32_t(index));
}

BaseEntity* SkurlMan::GetCurrentActor(int32_t world)
{
    // A gadget manager whose simulation index differs from the world asked for is refused, so the
    // actor of one world is not handed out as that of another.
    GadgetMan* gadgets = world == -1 ? GadgetMan::GetInstance() : AISimulationManager::GetGadgetMan(world);
    if (gadgets == nullptr || gadgets->GetSimulationIndex() != world)
        return nullptr;
    // While its creature selection chooses, the creature it marks acts.
    if (gadgets->IsSelectingSkurl())
        return gadgets->GetSelectHelper()->GetSelectedSkurl();
    return GetCurrentSkurl(world);
}

// -1 is the answer for an index without a creature.
int32_t SkurlMan::GetRevengeTarget(int32_t index) const
{
    const Skurl* creature = GetCreature(index);
    return creature != nullptr ? creature->GetRevengeTarget() : -1;
}

void SkurlMan::ClearRevengeTarget(int32_t index)
{
    if (Skurl* creature = GetCreature(index))
        creature->ClearRevengeTarget();
}

// Index -1 asks about the current creature. Outside match types 2, 3 and 4 and network games
// nothing is hidden, and a creature already shown is not hidden either.
bool SkurlMan::IsHiddenFromLocalUser(int32_t index)
{
    const uint32_t type = MatchSpec::GetMatchType();
    if (type != 2 && type != 3 && type != 4 && !MatchSpec::IsNetworkGame())
        return false;
    Skurl* creature = index == -1 ? GetCurrentCreature() : GetCreature(index);
    if (creature == nullptr || creature->IsShown())
        return false;
    const int32_t team = creature->GetTeamIndex();
    if (team < 0)
        return false;
    const uint32_t user = UserMan::GetPlayerUser(uint32_t(team));
    if (!UserMan::IsUserActive(user))
        return false;
    // A team played by a user other than the primary one is hidden. When the user is the same,
    // only a computer's team is.
    if (UserMan::UserIdsDiffer(user, UserMan::GetPrimaryUser()))
        return true;
    return MatchSpec::IsTeamComputer(uint32_t(team));
}

// ---- turn hooks ----

void SkurlMan::SetCurrent(int32_t index)
{
    // The old creature has to be looked up before the index changes. Choosing the same creature
    // again switches its mark off and then on.
    if (Skurl* old = GetCurrentCreature())
        old->SetIsCurrent(false);
    m_block.current = index;
    if (Skurl* now = GetCurrentCreature())
        now->SetIsCurrent(true);
}

void SkurlMan::SyncCurrentSkurl()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // With no turn statistics, or a choice outside the table, the current creature stays as it
    // was.
    const int32_t chosen = turn != nullptr ? turn->GetCurrentSkurl() : -1;
    if (chosen >= 0 && uint32_t(chosen) < Filled())
        SetCurrent(chosen);
}

// The order matters: the current creature is settled first, so that the hooks reach the right one,
// and all interests are reset before OnTurnStart, so that an interest it sets is not wiped.
void SkurlMan::BeginTurn()
{
    SyncCurrentSkurl();
    ResetActivityInterest();
    Skurl* current = GetCurrentCreature();
    if (current != nullptr)
        current->OnTurnStart();
    for (uint32_t i = 0; i < Filled(); ++i)
        m_table[i]->ResetPushFriction();
    if (!IsInSimulation())
        if (CameraMan* camera = CameraMan::GetInstance())
            camera->HoldPosition();
    if (current != nullptr)
        AnnounceNewWeapon(current->GetTeamIndex());
    // The kills are counted per turn; FindNextToDie adds to them.
    m_block.enemyKills = 0;
}

void SkurlMan::AnnounceNewWeapon(int32_t team)
{
    const BaseRoundStats* stats = BaseRoundStats::GetInstance();
    SkurlSpeechMan* speech = SkurlSpeechMan::Get();
    if (team < 0 || stats == nullptr || speech == nullptr)
        return;
    const int32_t turns = stats->GetTeamTurnCount(uint32_t(team));
    for (uint32_t e = 0; e < kEquipEntries; ++e)
    {
        const uint8_t delay = MatchSpec::GetTeamEquipDelay(uint32_t(team), e);
        // A weapon is announced on the turn its delay runs out: a delay of 3 matches a turn count
        // of 3 and no other. The value 255 is shut out by itself, or a count of 255 would announce
        // it.
        if (MatchSpec::GetTeamEquipAmmo(uint32_t(team), e) != 0 && delay != kNeverAvailable && delay == turns)
        {
            // One announcement covers the turn, even if several weapons become available together.
            speech->OnNewWeaponAvailable();
            return;
        }
    }
}

void SkurlMan::EndAttack()
{
    // The interest is dropped only for a creature that is still active but whose own turn is over.
    Skurl* current = GetCurrentCreature();
    if (current != nullptr && current->IsActiveSkurl() && !current->IsTurnActive())
        current->SetActivityInterest(kInterestNone);
}

void SkurlMan::BeginRetreat()
{
    if (Skurl* current = GetCurrentCreature())
        current->OnRetreatStart();
}

void SkurlMan::EndRetreat()
{
    if (Skurl* current = GetCurrentCreature())
        current->OnRetreatEnd();
}

void SkurlMan::EndTurn()
{
    if (Skurl* current = GetCurrentCreature())
    {
        // The turn's end is handled while the creature is still marked as current. m_block.current
        // is not changed, so it can still be looked up until the next SetCurrent.
        current->OnTurnEnd();
        current->SetIsCurrent(false);
    }
}

// ---- the whole table ----

void SkurlMan::ResetActivityInterest()
{
    for (uint32_t i = 0; i < Filled(); ++i)
        m_table[i]->SetActivityInterest(kInterestNone);
}

void SkurlMan::ApplyPendingDamage()
{
    for (uint32_t i = 0; i < Filled(); ++i)
        m_table[i]->ApplyPendingDamage();
}

void SkurlMan::ApplyPoison()
{
    for (uint32_t i = 0; i < Filled(); ++i)
        m_table[i]->PoisonTick();
}

// Returns the lowest index whose health is exactly 0 and which is not yet dying, dead, drowning or
// surrendered, or -1. A find may also raise the kill count, so this is no plain query: StartDeath
// should follow before it is called again, or the same creature could be found and counted twice.
int32_t SkurlMan::FindNextToDie()
{
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        const int32_t state = creature->GetState();
        if (creature->GetLifeState() != DestructibleEntity::kLife_Alive || creature->GetHealth() != 0 ||
            state == kSkurlState_LandDieing || state == kSkurlState_LandDieingTeleport || creature->IsDead() ||
            state == kSkurlState_Drowning || creature->IsSurrendered())
            continue;
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        // A death in the attacker's own alliance is not a kill. Without turn statistics there is
        // no attacker to compare with, and the death counts.
        if (turn == nullptr || creature->GetAllianceIndex() != turn->GetAttackerAlliance())
            ++m_block.enemyKills;
        return int32_t(i);
    }
    return -1;
}

void SkurlMan::StartDeath(int32_t index)
{
    // Only schedules the explosion; an index without a creature is ignored.
    if (Skurl* creature = GetCreature(index))
        creature->ScheduleExplosion();
}

bool SkurlMan::AnyPendingDamage()
{
    for (uint32_t i = 0; i < Filled(); ++i)
        if (!m_table[i]->IsDead() && m_table[i]->GetPendingDamage() > 0)
            return true;
    return false;
}

// A creature is dying from the moment its health is gone until it is dead. Surrendered ones are
// left out, since they do not go through a death, and the caller can choose not to wait for the
// drowning.
bool SkurlMan::AnyDying(bool skipDrowning)
{
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        if (creature->GetHealth() <= 0 && !creature->IsDead() && !creature->IsSurrendered() &&
            !(skipDrowning && creature->GetState() == kSkurlState_Drowning))
            return true;
    }
    return false;
}

bool SkurlMan::AnySurrenderPending()
{
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        // A surrendered creature without a poser has no animation to wait for, so it does not hold
        // anything up.
        const SkurlPoser* poser = m_table[i]->GetPoser();
        if (m_table[i]->IsSurrendered() && poser != nullptr && !poser->IsSurrenderFinished())
            return true;
    }
    return false;
}

bool SkurlMan::IsAnySkurlBusy(bool flag)
{
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        // With the flag set, damage not yet applied also counts as busy, though not on a dead
        // creature.
        if (creature->IsActivityBusy() || (flag && !creature->IsDead() && creature->GetPendingDamage() != 0))
            return true;
    }
    return false;
}

// Wider than AnyPendingDamage: a creature also counts when its health is gone or its explosion is
// scheduled, as long as it is alive in its life state and has not surrendered.
bool SkurlMan::IsAnySkurlSettling()
{
    for (uint32_t i = 0; i < Filled(); ++i)
    {
        Skurl* creature = m_table[i];
        if (creature->GetLifeState() == DestructibleEntity::kLife_Alive && !creature->IsDead() &&
            !creature->IsSurrendered() &&
            (creature->GetPendingDamage() != 0 || creature->GetHealth() <= 0 || creature->IsExplosionScheduled()))
            return true;
    }
    return false;
}

void SkurlMan::CelebrateVictory(int32_t alliance)
{
    TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr)
        return;
    bool announced = false;
    for (uint32_t t = 0; t < MatchSpec::GetNumTeams() && t < kTeams; ++t)
    {
        // An alliance of -1 lets each team with a living creature celebrate; otherwise only teams
        // of that alliance do.
        if (!teams->HasLivingSkurl(t) || (alliance != -1 && MatchSpec::GetTeamAlliance(t) != alliance))
            continue;
        const uint32_t living = teams->CountLivingMembers(t);
        // Here j counts living members, not member numbers; NextLivingMember turns it into the
        // table index that GetCreature takes.
        for (uint32_t j = 0; j < living; ++j)
            if (Skurl* creature = GetCreature(teams->NextLivingMember(t, j)))
                creature->SetVictorious(true);
        if (!announced)
        {
            // The victory is spoken once, for the first celebrating team, even if several teams
            // share it.
            announced = true;
            if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
                speech->OnVictory(MatchSpec::GetTeamAlliance(t));
        }
    }
}

void SkurlMan::ReleaseAttachments()
{
    // Two passes, so that all posers have removed their attachments before the first of them
    // forgets its own.
    for (uint32_t i = 0; i < Filled(); ++i)
        if (SkurlPoser* poser = m_table[i]->GetPoser())
            poser->RemoveAllAttachments();
    for (uint32_t i = 0; i < Filled(); ++i)
        if (SkurlPoser* poser = m_table[i]->GetPoser())
            poser->ForgetAllAttachments();
}

void SkurlMan::SetReactPose(bool on, int32_t exceptIndex)
{
    // Walks all 16 slots and skips the empty ones, comparing the creature's own index with the
    // exception. An index that no creature has spares none; switching off puts animation state 0
    // back.
    for (uint32_t i = 0; i < kSlots; ++i)
        if (m_table[i] != nullptr && m_table[i]->GetSkurlIndex() != exceptIndex)
            if (SkurlPoser* poser = m_table[i]->GetPoser())
                poser->SetAnimState(on ? 21 : 0);
}
