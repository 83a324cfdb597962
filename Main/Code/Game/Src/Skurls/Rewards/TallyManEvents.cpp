// The tally posters of play: creature events, crates, turns, crafting, vehicles and progress.
// Each builds the event's argument cells over its record's fields and posts them; the
// criteria service copies the values before the post returns.
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/Criteria/CriteriaEvents.h"
#include "Skurls/Rewards/FormatBuffer.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Vehicle/VehicleTypes.h"

namespace
{
// Instant replays show play again; what they show was tallied when it happened.
bool IsReplaying()
{
    // Without a replay manager nothing counts as a replay, so tallying goes on.
    const ReplayMan* replays = ReplayMan::GetInstance();
    return replays != nullptr && replays->IsPlaying();
}

// The cell takes the address of the value, so whatever is passed must stay alive until Post
// returns. Record fields, by-value parameters and statics do.
CriteriaArg Int(const int32_t& value)
{
    return CriteriaArg(&value, kCriteriaArg_Int);
}

// A negative team, or a team whose alliance is negative, matches nobody: two teams that both
// answer -1 are not allies. A team in an alliance matches itself, so harm a team does to its own
// creatures counts as friendly.
bool SameAlliance(int32_t a, int32_t b)
{
    if (a < 0 || b < 0)
        return false;
    const int32_t alliance = MatchSpec::GetTeamAlliance(uint32_t(a));
    return alliance >= 0 && alliance == MatchSpec::GetTeamAlliance(uint32_t(b));
}

// Gives an empty text instead of null for a negative index or an equipment without a name, so the
// result can go straight into the analytics calls.
const char* EquipName(int32_t equip)
{
    const char* name = equip >= 0 ? GetEquipName(uint32_t(equip)) : nullptr;
    return name != nullptr ? name : "";
}

// Never null, because the result is formatted through %s; a vehicle without a name leaves just the
// prefix, such as "Entered_".
const char* VehicleName(int32_t type)
{
    const char* name = type >= 0 ? GetVehicleTypeName(uint32_t(type)) : nullptr;
    return name != nullptr ? name : "";
}

// The section held for the poster's whole work.
class Held
{
public:
    // Enters on construction and leaves on destruction, so the early returns in the posters
    // release the section too. Copying is deleted because a second object would leave it twice.
    explicit Held(XTCriticalSection& lock) : m_lock(lock) { m_lock.Enter(); }
    ~Held() { m_lock.Leave(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    XTCriticalSection& m_lock;
};
} // namespace

// Shared by the kill, drowning and damage events, which have the same seven cells in the same
// order. The amount is a parameter of its own because kills and drownings post 0 whatever the
// record holds.
void TallyMan::PostCreatureEvent(int32_t eventType, const TallyGameEvent& event, int32_t amount)
{
    Post(eventType, {Int(event.m_SkurlID), Int(event.m_TeamIndex), Int(event.m_OtherTeamIndex), Int(amount),
                     Int(event.m_TurnNumber), Int(event.m_EquipIndex), Int(event.m_HitSource)});
}

// Dispatches on the record's kind to the profile, the statistics, the criteria post and the
// analytics. The replay and CanPost checks come first because they guard all of these, not only
// the post: a call that fails them must not raise a counter either.
void TallyMan::OnGameEvent(const TallyGameEvent& event)
{
    Held held(m_Lock);
    if (IsReplaying() || !CanPost())
        return;
    StatsMan* stats = StatsMan::GetInstance();
    char text[32];
    switch (event.m_Kind)
    {
    case 1:
        // The profile and the statistics are each optional; the post below goes out even when both
        // are absent.
        if (ProfileMan* profile = ProfileMan::GetInstance())
            profile->OnSkurlKilled(event.m_SkurlID, event.m_OtherSkurlID, event.m_EquipIndex);
        if (stats != nullptr)
        {
            stats->AddKill(1);
            // A friendly kill is counted twice on purpose of the totals: once among all kills and
            // once among the friendly ones.
            if (SameAlliance(event.m_OtherTeamIndex, event.m_TeamIndex))
                stats->AddFriendlyKill(1);
        }
        PostCreatureEvent(kCriteriaEvent_SkurlKilled, event, 0);
        break;
    case 2:
        PostCreatureEvent(kCriteriaEvent_SkurlDrowned, event, 0);
        break;
    case 3:
        if (stats != nullptr)
        {
            // Friendly damage is part of the total too: 30 points dealt to an ally add 30 to both
            // counters.
            stats->AddDamage(uint32_t(event.m_Amount));
            if (SameAlliance(event.m_OtherTeamIndex, event.m_TeamIndex))
                stats->AddFriendlyDamage(uint32_t(event.m_Amount));
        }
        PostCreatureEvent(kCriteriaEvent_SkurlDamaged, event, event.m_Amount);
        break;
    case 4:
        Post(kCriteriaEvent_SkurlHealed, {Int(event.m_SkurlID), Int(event.m_Amount)});
        break;
    case 5:
        Post(kCriteriaEvent_WeaponFired, {Int(event.m_SkurlID), Int(event.m_EquipIndex), Int(event.m_TeamIndex)});
        LogGameAnalytics(event.m_TeamIndex, EquipName(event.m_EquipIndex), "WeaponFired");
        break;
    case 6:
        Post(kCriteriaEvent_VehicleEntered,
             {Int(event.m_SkurlID), Int(event.m_VehicleID), Int(event.m_TeamIndex), Int(event.m_VehicleType)});
        LogGameAnalytics(event.m_TeamIndex, FormatBuffer32(text, "Entered_%s", VehicleName(event.m_VehicleType)),
                         "Vehicles");
        break;
    case 7:
        // The cells are not those of entering: the team comes before the vehicle and the type is
        // left out. The type reaches only the analytics.
        Post(kCriteriaEvent_VehicleExited, {Int(event.m_SkurlID), Int(event.m_TeamIndex), Int(event.m_VehicleID)});
        LogGameAnalytics(event.m_TeamIndex, FormatBuffer32(text, "Exited_%s", VehicleName(event.m_VehicleType)),
                         "Vehicles");
        break;
    case 8:
        Post(kCriteriaEvent_SkurlPoisoned,
             {Int(event.m_SkurlID), Int(event.m_TeamIndex), Int(event.m_OtherTeamIndex), Int(event.m_Amount)});
        break;
    case 9:
    case 10:
        // Both kinds carry the same cells; only the event number tells taking from leaving.
        Post(event.m_Kind == 9 ? kCriteriaEvent_BuildingTaken : kCriteriaEvent_BuildingLeft,
             {Int(event.m_SkurlID), Int(event.m_TeamIndex), Int(event.m_BuildingID), Int(event.m_BuildingCount)});
        break;
    // A record whose kind was never set holds 11 and ends here, with nothing posted.
    default:
        break;
    }
}

void TallyMan::OnCrateEvent(const TallyCrateEvent& event)
{
    Held held(m_Lock);
    if (IsReplaying() || !CanPost())
        return;
    // Stands in the equipment cell of a destroyed crate and equals the record's own default. It is
    // a named object because Int needs something with an address.
    static const int32_t kNoEquip = 50;
    if (event.m_Kind == 0)
    {
        if (StatsMan* stats = StatsMan::GetInstance())
        {
            stats->AddCrateCollected(1);
            // Type 3 raises the health counter on top of the general one, so health crates are
            // included in the crates collected.
            if (event.m_CrateType == 3)
                stats->AddHealthCrate(1);
        }
        Post(kCriteriaEvent_CrateCollected, {Int(event.m_CrateType), Int(event.m_TeamIndex), Int(event.m_EquipIndex)});
    }
    else if (event.m_Kind == 1)
        Post(kCriteriaEvent_CrateDestroyed, {Int(event.m_CrateType), Int(event.m_TeamIndex), Int(kNoEquip)});
}

void TallyMan::OnTurnEvent(const TallyTurnEvent& event)
{
    // The range check protects the sum below. The default kind 3 would otherwise post whichever
    // event follows the three turn events.
    if (IsReplaying() || event.m_Kind < 0 || event.m_Kind > 2)
        return;
    // The kind is an offset, so the three turn events must stay consecutive and in the order of
    // the kinds: kind 2 posts kCriteriaEvent_TurnStarted + 2.
    Post(kCriteriaEvent_TurnStarted + event.m_Kind, {Int(event.m_TurnNumber), Int(event.m_TeamIndex)});
}

void TallyMan::OnCraftEvent(const TallyCraftEvent& event)
{
    // CanPost is asked here because this poster also feeds the statistics and the analytics; the
    // turn, vehicle and progress posters have no such side work and go straight to Post.
    if (IsReplaying() || !CanPost())
        return;
    // One list serves all four kinds; its cells point into the event, which outlives the call.
    const CriteriaArgList arguments = {Int(event.m_EquipIndex), Int(event.m_TeamIndex), Int(event.m_CurrentTeamIndex)};
    switch (event.m_Kind)
    {
    case 0:
        // Only a finished craft is counted; starting one or dismantling leaves the statistics
        // alone.
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->AddCraftCompleted(1);
        Post(kCriteriaEvent_WeaponCrafted, arguments);
        LogGameAnalytics(event.m_TeamIndex, EquipName(event.m_EquipIndex), "WeaponCrafted");
        break;
    case 1:
        LogGameAnalytics(event.m_TeamIndex, EquipName(event.m_EquipIndex), "WeaponDismantled");
        Post(kCriteriaEvent_WeaponDismantled, arguments);
        break;
    case 2:
        Post(kCriteriaEvent_CraftStarted, arguments);
        break;
    case 3:
        Post(kCriteriaEvent_DismantleStarted, arguments);
        break;
    default:
        break;
    }
}

void TallyMan::OnVehicleEvent(const TallyVehicleEvent& event)
{
    if (IsReplaying() || event.m_Kind < 0 || event.m_Kind > 1)
        return;
    // Kind 0 posts the damaged event and kind 1 the one numbered right after it, so the two must
    // stay adjacent. The default kind 3 has been turned away above.
    Post(kCriteriaEvent_VehicleDamaged + event.m_Kind,
         {Int(event.m_VehicleType), Int(event.m_VehicleID), Int(event.m_Damage), Int(event.m_AttackerTeamIndex)});
}

// Translates the damage handler's report into a vehicle event, with the vehicle's index travelling
// as its ID. One report gives at most one event: a destroying hit of 40 posts kind 1 with damage
// 40 and no separate damaged event.
void TallyMan::OnVehicleDamaged(const TallyVehicleDamage& damage)
{
    TallyVehicleEvent event;
    event.m_Kind = damage.m_bDestroyed ? 1 : 0;
    event.m_VehicleType = damage.m_VehicleType;
    event.m_VehicleID = damage.m_VehicleIndex;
    event.m_AttackerTeamIndex = damage.m_AttackerTeamIndex;
    event.m_Damage = damage.m_Amount;
    OnVehicleEvent(event);
}

void TallyMan::OnProgressEvent(const TallyProgressEvent& event)
{
    if (IsReplaying() || event.m_Kind < 0 || event.m_Kind > 5)
        return;
    // Six consecutive event numbers are needed from kCriteriaEvent_RankTierReached on, in the
    // order of the kinds: kind 4 posts the base plus 4. The default kind 6 fails the check above.
    Post(kCriteriaEvent_RankTierReached + event.m_Kind, {Int(event.m_Value)});
}
