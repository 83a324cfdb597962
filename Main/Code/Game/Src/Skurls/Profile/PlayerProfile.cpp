/*
 * Keeps one player's progress in memory, merges it with the "Profile" section of the save and
 * derives completion, single-player XP and level from it. A load first moves the crafted counts to
 * the present equipment layout, then merges the section, and only then recomputes, because the
 * level rests on the merged XP. Saving runs the other way and rewrites the whole section from
 * memory. Both happen between SaveData's lock and unlock. Setters share one dirty mark, set when a
 * stored value really changes, and a separate mark reports a changed level once.
 */
#include "Skurls/Profile/PlayerProfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/MissionCatalogue.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Online/NetServerTime.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Profile/ProfileDatum.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxClock.h"
#include "XBase/HuxStringHelpers.h"

using HuxScript::Datum;

namespace
{
constexpr const char* kSection = "Profile";
constexpr const char* kCrafted = "CraftedWeaponCount";
constexpr const char* kEquipNothingKey = "EquipNothing";
constexpr const char* kCraftedStartKey = "EquipCraftedWeaponsStart";
// The layout a save without the two keys was written in.
constexpr uint32_t kOldCraftedStart = 59;

// The save keys of the ten counters, in the counters' order.
constexpr const char* kCounterKeys[PlayerProfile::CounterCount] = {
    "ranked_won_games",   "ranked_lost_games",   "ranked_draws",   "ranked_kills",   "ranked_deaths",
    "unranked_won_games", "unranked_lost_games", "unranked_draws", "unranked_kills", "unranked_deaths"};

// A missing key returns false before out is touched, so a caller may preset a default, as
// MigrateCraftedCounts does. Where a failed conversion matters too, callers test the result
// instead.
bool ReadUint(const Datum* parent, const char* key, uint32_t* out)
{
    const Datum* child = parent->FindNext(key, nullptr);
    return child != nullptr && SUCCEEDED(HuxScript::ToNumber(child, out));
}

// Missing and unreadable values both give 0, whatever the failed conversion may have left in the
// local.
float ReadFloatOrZero(const Datum* parent, const char* key)
{
    const Datum* child = parent->FindNext(key, nullptr);
    float value = 0.0f;
    if (child == nullptr || FAILED(HuxScript::ToNumber(child, &value)))
        return 0.0f;
    return value;
}

using ProfileDatum::AddFloat;
using ProfileDatum::AddUint;

// The equipment index a crafted-count child names: "e" and a decimal below the limit; false
// for any other name, which a hand-edited or foreign save may hold.
bool CraftedIndexOf(const char* name, uint32_t* index, uint32_t limit = PlayerProfile::kCraftedIndexEnd)
{
    // The digit test comes before strtoul, which would itself accept blanks or a sign: "e-1" and
    // "e 5" are refused here, as is a bare "e".
    if (name == nullptr || name[0] != 'e' || name[1] < '0' || name[1] > '9')
        return false;
    char* end = nullptr;
    // A number too large for the type comes back as the largest unsigned long and so fails the
    // limit test below. Leading zeros pass: "e07" and "e7" both give 7, so two children can name
    // the same index.
    const unsigned long value = std::strtoul(name + 1, &end, 10);
    if (*end != '\0' || value >= limit)
        return false;
    *index = uint32_t(value);
    return true;
}

// Setting an existing child in place avoids a second child of the same name, which a lookup by
// name could miss.
void AddOrSetUint(Datum* parent, const char* key, uint32_t value)
{
    if (parent->FindNext(key, nullptr) != nullptr)
        HuxScript::SetNumber(parent, key, value);
    else
        AddUint(parent, key, value);
}

// The counterpart of CraftedIndexOf: index 12 gives "e12". The longest text, "e4294967295", takes
// 12 bytes with its end mark, so 16 are enough.
void CraftedKey(uint32_t index, char (&key)[16])
{
    std::snprintf(key, sizeof(key), "e%u", index);
}

// Whether the server's local date is known, and today's date then.
bool LocalDate(uint32_t* year, uint32_t* month, uint32_t* day)
{
    const NetServerTime* time = NetServerTime::GetInstance();
    return time != nullptr && time->GetLocalDate(year, month, day);
}
} // namespace

PlayerProfile::PlayerProfile()
{
    Reset();
}

// The delegated constructor runs Reset first, so the identity set here is not wiped by it. Later
// resets keep the gamer code and the read-only mark, but not the player code or the prefix.
PlayerProfile::PlayerProfile(uint64_t gamerCode, uint64_t playerCode, uint32_t accountKind) : PlayerProfile()
{
    m_gamerCode = gamerCode;
    m_playerCode = playerCode;
    m_accountPrefix = accountKind == 2 ? "GOG" : "";
    m_readOnly = true;
}

PlayerProfile::~PlayerProfile()
{
    ReleaseRequest();
}

// Assigns a freshly made record over this one and puts back the few members that survive.
// Everything else returns to its initial value in the class: the player code becomes all ones, the
// own mark is cleared, and the migration mark too, so MigrateCraftedCounts may run again.
void PlayerProfile::Reset()
{
    // Must come before the assignment below, which overwrites the request handle.
    ReleaseRequest();
    // The identity the record was made with and both milestone lists outlive a reset.
    std::vector<XString> milestones = std::move(m_milestoneNames);
    std::vector<XString> pending = std::move(m_pendingMilestones);
    const uint64_t gamer = m_gamerCode;
    const bool readOnly = m_readOnly;
    *this = PlayerProfile(NoReset{});
    m_milestoneNames = std::move(milestones);
    m_pendingMilestones = std::move(pending);
    m_gamerCode = gamer;
    m_readOnly = readOnly;
    // The class starts this array at 0, but 0 is a valid equipment index; an empty place is
    // written as kEquipNothing.
    std::fill(std::begin(m_topCrafted), std::end(m_topCrafted), kEquipNothing);
    m_uploadBody = Datum::Create();
    m_lastUsed = HuxGetTimeSeconds();
}

// Reset has to come first, since it would otherwise undo the player code and prefix set here. The
// fetch is scheduled last, for the new player.
void PlayerProfile::Open(uint64_t playerCode, uint32_t accountKind)
{
    Reset();
    m_playerCode = playerCode;
    m_accountPrefix = accountKind == 2 ? "GOG" : "";
    ScheduleFetch();
}

bool PlayerProfile::TakeLevelChanged()
{
    return std::exchange(m_levelChanged, false);
}

void PlayerProfile::AddXP(uint32_t amount)
{
    if (amount == 0)
        return;
    // At the largest count the player keeps it rather than starting again from nothing.
    m_xp = m_xp > UINT32_MAX - amount ? UINT32_MAX : m_xp + amount;
    m_dirty = true;
}

// An unchanged value returns early, so repeating a call does not mark the record dirty.
// RaiseCounter and LowerCounter both go through here.
void PlayerProfile::SetCounter(Counter counter, uint32_t value)
{
    if (m_counters[counter] == value)
        return;
    m_counters[counter] = value;
    m_dirty = true;
}

void PlayerProfile::LowerCounter(Counter counter)
{
    if (m_counters[counter] > 0)
        SetCounter(counter, m_counters[counter] - 1);
}

void PlayerProfile::SetWinStreak(uint32_t streak)
{
    if (m_winStreak == streak)
        return;
    m_winStreak = streak;
    m_dirty = true;
}

// Null is treated as the empty name, which stands for no tier reached. The name is replaced
// without comparing ranks; only KeepHigherTier does that, when loading.
void PlayerProfile::SetHighestTierName(const char* name)
{
    if (m_highestTier == (name != nullptr ? name : ""))
        return;
    m_highestTier = name != nullptr ? name : "";
    m_dirty = true;
}

XID PlayerProfile::GetHighestTierId() const
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (ranks == nullptr)
        return XID();
    return !m_highestTier.IsEmpty() ? ranks->GetTierIdByName(m_highestTier) : ranks->GetTierIdForRating(0);
}

// Takes any differing date, even an earlier one, unlike the merge in ReadSection, which keeps the
// later. The won-today mark is derived from these three fields and has to be refreshed after they
// change.
void PlayerProfile::SetLastWinDate(uint32_t year, uint32_t month, uint32_t day)
{
    if (year == m_lastWinYear && month == m_lastWinMonth && day == m_lastWinDay)
        return;
    m_lastWinYear = year;
    m_lastWinMonth = month;
    m_lastWinDay = day;
    m_dirty = true;
    RefreshWonToday();
}

void PlayerProfile::GetLastWinDate(uint32_t* year, uint32_t* month, uint32_t* day, bool* wonToday) const
{
    *year = m_lastWinYear;
    *month = m_lastWinMonth;
    *day = m_lastWinDay;
    *wonToday = m_wonToday;
}

// An unknown server date gives false before any comparison. Without that test, the zeros in the
// locals would equal a last-win date that was never set, and the player would count as having won
// today.
void PlayerProfile::RefreshWonToday()
{
    uint32_t year = 0, month = 0, day = 0;
    m_wonToday = LocalDate(&year, &month, &day) && year == m_lastWinYear && month == m_lastWinMonth &&
                 day == m_lastWinDay;
}

void PlayerProfile::SetRatingBackup(uint32_t rating)
{
    // Values from 2147483648 up are negative when read as signed, such as a -1 passed through the
    // unsigned parameter, and are ignored.
    if (int32_t(rating) < 0 || rating == m_ratingBackup)
        return;
    m_ratingBackup = rating;
    m_dirty = true;
}

// The count only grows. An equal or smaller one returns before the rewards are asked to unlock
// anything.
void PlayerProfile::SetOnlineFortsWon(uint32_t won)
{
    if (won <= m_onlineFortsWon)
        return;
    m_onlineFortsWon = won;
    if (RewardsMan* rewards = RewardsMan::GetInstance())
        rewards->UnlockFortRewards(won);
}

void PlayerProfile::AddVehicleTime(uint32_t type, float seconds)
{
    if (type < kVehicleTypes)
        m_vehicleTime[type] += seconds;
}

void PlayerProfile::AddVehicleKill(uint32_t type)
{
    if (type < kVehicleTypes)
        m_vehicleKills[type] += 1;
}

// Exact comparison is meant: the same tallies give the same float, so a Recompute without progress
// leaves the record as it was.
void PlayerProfile::SetFraction(float* field, float value)
{
    if (*field == value)
        return;
    *field = value;
    m_dirty = true;
}

// ---- the save section ----

void PlayerProfile::LoadFromSave()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    const ProfileMan* profiles = ProfileMan::GetInstance();
    // Leaving here keeps m_loadRequested set, so the load can be tried again once the save manager
    // is idle and the XP milestones are there.
    if (saves == nullptr || !saves->IsIdle() || profiles == nullptr || profiles->GetXPMilestones().empty())
        return;
    // Runs before the lock below because it takes and releases the lock itself, and because
    // RefreshTopCrafted reads indices as positions of the present layout.
    MigrateCraftedCounts();
    m_loadRequested = false;
    HuxPtr<Datum> copy = SaveData::LockMainData(m_gamerCode);
    if (!copy)
    {
        // With no save data the local load still counts as done, but m_loaded stays as it was. The
        // same holds when the data has no "Profile" section.
        m_localLoadDone = true;
        return;
    }
    if (const Datum* section = copy->FindNext(kSection, nullptr))
    {
        ReadSection(section);
        // Needs the XP that ReadSection has just merged; run earlier, it would work out the level
        // from the old count.
        Recompute();
        RefreshTopCrafted();
        m_loaded = true;
    }
    SaveData::Unlock();
    m_localLoadDone = true;
}

void PlayerProfile::ReadSection(const Datum* section)
{
    // What the save holds outright.
    m_trainingCompletion = ReadFloatOrZero(section, "training_completition");
    // Key texts are part of the save format and must match those in WriteValues letter for letter,
    // or the value reads back as 0.
    m_campaignCompletion = ReadFloatOrZero(section, "campaign_completition");
    m_bonusCompletion = ReadFloatOrZero(section, "bonus_completion");
    m_challengeCompletion = ReadFloatOrZero(section, "challenge_completition");
    uint32_t value = 0;
    m_winStreak = ReadUint(section, "ranked_win_streak", &value) ? value : 0;
    m_ratingBackup = ReadUint(section, "hrs_backup", &value) ? value : 0;
    // Losses are left out of the merge by larger value because a loss counted in advance can be
    // taken back. The larger of the two would bring such a loss back, so the save's number stands
    // even when it is smaller.
    m_counters[RankedLost] = ReadUint(section, kCounterKeys[RankedLost], &value) ? value : 0;

    // What only grows: the larger of memory and the save.
    auto raise = [&](const char* key, uint32_t* field)
    {
        // A missing key leaves the field alone. With 500 XP in memory, a saved 300 changes nothing
        // and a saved 800 raises it to 800.
        if (ReadUint(section, key, &value) && value > *field)
            *field = value;
    };
    raise("current_xp", &m_xp);
    for (uint32_t counter = 0; counter < CounterCount; ++counter)
        if (counter != RankedLost)
            raise(kCounterKeys[counter], &m_counters[counter]);
    raise("online_forts_won", &m_onlineFortsWon);

    XString stored;
    if (const Datum* tier = section->FindNext("highest_tier_achieved_name", nullptr))
        HuxScript::ToString(tier, &stored);
    KeepHigherTier(stored);

    // The later of the two last-win dates.
    uint32_t year = 0, month = 0, day = 0;
    ReadUint(section, "ranked_last_win_year", &year);
    ReadUint(section, "ranked_last_win_month", &month);
    ReadUint(section, "ranked_last_win_day", &day);
    // The tuples compare year first, then month, then day, so (5, 1, 3) is later than (4, 12, 31).
    // Keys missing from the save read as 0 and cannot displace a date already held.
    if (std::tie(year, month, day) >= std::tie(m_lastWinYear, m_lastWinMonth, m_lastWinDay))
    {
        m_lastWinYear = year;
        m_lastWinMonth = month;
        m_lastWinDay = day;
    }
    RefreshWonToday();
    RefreshTopCrafted();
    if (const Datum* stats = section->FindNext("VehicleStats", nullptr))
        ReadVehicleStats(stats);
}

void PlayerProfile::ReadVehicleStats(const Datum* stats)
{
    // At most nine children are looked at. The record is chosen by the child's "id", not its
    // position, so order does not matter and unknown ids are skipped.
    const uint32_t count = std::min(stats->GetChildCount(), kVehicleTypes);
    for (uint32_t i = 0; i < count; ++i)
    {
        const Datum* vehicle = stats->GetChild(i);
        uint32_t id = 0;
        if (!ReadUint(vehicle, "id", &id) || id >= kVehicleTypes)
            continue;
        float time = 0.0f;
        if (const Datum* child = vehicle->FindNext("time", nullptr); child && SUCCEEDED(HuxScript::ToNumber(child, &time)))
            m_vehicleTime[id] = time;
        uint32_t kills = 0;
        if (ReadUint(vehicle, "kills", &kills))
            m_vehicleKills[id] = kills;
    }
}

// Replaces the held name only when the stored one ranks strictly higher. A name that does not
// resolve to a ranking id with a nonzero index is ignored, and so is every name while the rank
// service is absent. With no tier held, the comparison is against the null id.
void PlayerProfile::KeepHigherTier(const char* stored)
{
    const RankInfoMan* ranks = RankInfoMan::GetInstance();
    if (ranks == nullptr || stored == nullptr || stored[0] == '\0')
        return;
    const XID storedId = ranks->GetTierIdByName(stored);
    if (storedId.GetType() != g_XIDTypeNumbers.GAME_RANKING || storedId.GetIndex() == 0)
        return;
    const XID current = m_highestTier.IsEmpty() ? XID() : ranks->GetTierIdByName(m_highestTier);
    if (ranks->CompareTiers(storedId, current) > 0)
        m_highestTier = stored;
}

void PlayerProfile::SaveToSave()
{
    HuxPtr<Datum> copy = SaveData::LockMainData(m_gamerCode);
    if (!copy)
        return;
    // Only an existing section is rewritten; without one, nothing is stored and the lock is simply
    // released.
    if (Datum* section = copy->FindNext(kSection, nullptr))
    {
        // WriteSection only adds children, so the old ones have to go first or each key would
        // appear twice.
        section->RemoveAllChildren();
        WriteSection(section);
        SaveData::ReplaceMainData(m_gamerCode, copy.Get());
    }
    SaveData::Unlock();
}

void PlayerProfile::WriteSection(Datum* section)
{
    WriteValues(section);
    // Has to precede TopCraftedText, which only formats what m_topCrafted holds.
    RefreshTopCrafted();
    section->AddChild("top_5_most_crafted_weapons", TopCraftedText().c_str());
    Datum* stats = section->AddChild("VehicleStats", "");
    for (uint32_t type = 0; type < kVehicleTypes; ++type)
    {
        Datum* vehicle = stats->AddChild("vehicle", "");
        AddUint(vehicle, "id", type);
        AddUint(vehicle, "kills", m_vehicleKills[type]);
        AddFloat(vehicle, "time", m_vehicleTime[type]);
    }
}

// With crafted weapons 70 and 12 leading and no others, the text is "70,12,50,50,50,50,67": five
// places, then the two layout positions.
std::string PlayerProfile::TopCraftedText() const
{
    char top[128];
    int used = 0;
    // Each number takes at most 11 characters and a comma, so five take at most 60 and the offset
    // stays well inside the buffer.
    for (uint32_t k = 0; k < kTopCrafted; ++k)
        used += std::snprintf(top + used, sizeof(top) - size_t(used), "%d,", int32_t(m_topCrafted[k]));
    std::snprintf(top + used, sizeof(top) - size_t(used), "%d,%d", int32_t(kEquipNothing), int32_t(kEquipCraftedStart));
    return top;
}

void PlayerProfile::WriteValues(Datum* section) const
{
    // The level and the single-player XP are written but not read back by ReadSection; Recompute
    // derives them anew after a load.
    AddUint(section, "current_level", m_level);
    AddUint(section, "current_xp", m_xp);
    AddUint(section, "single_player_xp", m_singlePlayerXP);
    AddFloat(section, "training_completition", m_trainingCompletion);
    AddFloat(section, "campaign_completition", m_campaignCompletion);
    AddFloat(section, "bonus_completion", m_bonusCompletion);
    AddFloat(section, "challenge_completition", m_challengeCompletion);
    for (uint32_t counter = 0; counter < CounterCount; ++counter)
        AddUint(section, kCounterKeys[counter], m_counters[counter]);
    section->AddChild("highest_tier_achieved_name", static_cast<const char*>(m_highestTier));
    AddUint(section, "ranked_win_streak", m_winStreak);
    AddUint(section, "ranked_last_win_year", m_lastWinYear);
    AddUint(section, "ranked_last_win_month", m_lastWinMonth);
    AddUint(section, "ranked_last_win_day", m_lastWinDay);
    AddUint(section, "hrs_backup", m_ratingBackup);
    AddUint(section, "online_forts_won", m_onlineFortsWon);
}

// ---- derived values ----

void PlayerProfile::Recompute()
{
    const ProfileMan* profiles = ProfileMan::GetInstance();
    const auto xp = [&](ProfileMan::XPReward key) { return profiles != nullptr ? profiles->GetXPReward(key) : 0u; };
    const MilestoneMan* milestones = MilestoneMan::GetInstance();
    struct Tally
    {
        uint32_t total = 0;
        uint32_t done = 0;
    } campaign, bonus, challenge;
    uint32_t singlePlayer = 0;
    uint32_t trainingCount = 0;
    float trainingScore = 0.0f;
    const auto count = [&](Tally& tally, const char* name, uint32_t amount)
    {
        if (name == nullptr || milestones == nullptr)
            return;
        const int32_t index = milestones->FindMilestone(name);
        // A goal without a known milestone adds nothing to the total either, so it does not hold
        // the fraction below 1.
        if (index < 0)
            return;
        tally.total += 1;
        if (milestones->IsMilestoneComplete(uint32_t(index)))
        {
            tally.done += 1;
            singlePlayer += amount;
        }
    };
    if (const RGCampaign* missions = ResourceGroupMan::GetCampaigns())
        for (uint32_t i = 0; i < missions->GetCount(); ++i)
        {
            const CampaignStruct& mission = missions->GetRecord(i);
            switch (mission.MissionType)
            {
            case CampaignMission_Training:
            {
                ++trainingCount;
                float time = 0.0f;
                if (FAILED(SaveData::GetTrainingMedalTime(m_gamerCode, mission.Index, &time)))
                    time = 0.0f;
                // No recorded time means no medal, though the mission already counts in
                // trainingCount. The negated test also catches a NaN. This break leaves the
                // switch, not the loop over missions.
                if (!(time > 0.0f))
                    break;
                // A time equal to a threshold earns that medal, as the medal the screens show.
                const uint32_t bronze = xp(ProfileMan::TrainingMissionBronze);
                const uint32_t silver = xp(ProfileMan::TrainingMissionSilver);
                const uint32_t gold = xp(ProfileMan::TrainingMissionGold);
                // Medals add up: gold also pays silver and bronze. With thresholds 30, 45 and 60,
                // a time of 45 pays silver plus bronze and scores 2/3; if a second training
                // mission has no time, the completion is (2/3) / 2, or about 0.33.
                if (time <= float(uint32_t(mission.Gold)))
                {
                    singlePlayer += gold + silver + bronze;
                    trainingScore += 1.0f;
                }
                else if (time <= float(uint32_t(mission.Silver)))
                {
                    singlePlayer += silver + bronze;
                    trainingScore += 2.0f / 3.0f;
                }
                else if (time <= float(uint32_t(mission.Bronze)))
                {
                    singlePlayer += bronze;
                    trainingScore += 1.0f / 3.0f;
                }
                break;
            }
            case CampaignMission_Campaign:
            case CampaignMission_Bonus:
            {
                Tally& tally = mission.MissionType == CampaignMission_Campaign ? campaign : bonus;
                count(tally, mission.Goal, xp(ProfileMan::CampaignMissionComplete));
                for (const char* sub : {mission.SubGoal1, mission.SubGoal2, mission.SubGoal3})
                    count(tally, sub, xp(ProfileMan::CampaignMissionSubGoal));
                break;
            }
            case CampaignMission_Challenge:
                count(challenge, mission.Goal, xp(ProfileMan::ChallengeCompleted));
                break;
            default:
                break;
            }
        }
    // Must be stored before GetTotalXP is called below, or the level would rest on the previous
    // sum.
    m_singlePlayerXP = singlePlayer;
    const auto fraction = [](float done, uint32_t total) { return total != 0 ? done / float(total) : 0.0f; };
    SetFraction(&m_trainingCompletion, fraction(trainingScore, trainingCount));
    SetFraction(&m_campaignCompletion, fraction(float(campaign.done), campaign.total));
    SetFraction(&m_bonusCompletion, fraction(float(bonus.done), bonus.total));
    SetFraction(&m_challengeCompletion, fraction(float(challenge.done), challenge.total));

    uint32_t level = 1;
    if (profiles != nullptr)
        level = profiles->GetLevelForXP(GetTotalXP()).level;
    if (level == m_level)
        return;
    // Level 5 owes 4 rewards; with 2 already held, two more are granted. The loop counts in its
    // own variable, so it ends whatever a grant does. A falling level grants nothing and takes
    // nothing back.
    if (level != 1 && level > m_level)
        if (RewardsMan* rewards = RewardsMan::GetInstance())
            // Every level above 1 is worth one random reward; ones missed earlier are made up.
            for (uint32_t owed = level - 1, held = rewards->CountUnlockedRandomRewards(); held < owed; ++held)
                rewards->GrantRandomReward();
    m_levelChanged = true;
    m_dirty = true;
    m_level = level;
}

// ---- crafted weapons ----

void PlayerProfile::MigrateCraftedCounts()
{
    // The mark is set before any work, so a call that finds no save data also uses up the one
    // attempt until Reset clears it.
    if (std::exchange(m_craftedMigrated, true))
        return;
    HuxPtr<Datum> copy = SaveData::LockMainData(m_gamerCode);
    if (!copy)
        return;
    const Datum* old = copy->FindNext(kCrafted, nullptr);
    // These are the defaults for a save without the keys. Since 59 differs from
    // kEquipCraftedStart, such a save is always moved when it has crafted counts.
    uint32_t nothing = kEquipNothing, start = kOldCraftedStart;
    ReadUint(copy.Get(), kEquipNothingKey, &nothing);
    ReadUint(copy.Get(), kCraftedStartKey, &start);
    if (old != nullptr && !(nothing == kEquipNothing && start == kEquipCraftedStart))
    {
        HuxPtr<Datum> moved = Datum::Create();
        moved->SetName(kCrafted);
        bool filled[kCraftedIndexEnd] = {};
        // By each child's own name: a section holds only the weapons crafted so far, so its
        // child count says nothing of the indices it holds.
        for (uint32_t c = 0; c < old->GetChildCount(); ++c)
        {
            const Datum* count = old->GetChild(c);
            uint32_t i = 0;
            // The wide limit lets through old indices beyond the present end; whether they have a
            // place is decided after the shift.
            if (!CraftedIndexOf(count->GetNameText(), &i, 0xFFFFu))
                continue;
            // Indices from the old crafted start move with that start, those below the old
            // "nothing" position stay, and those between move with that position. With 50 and 59
            // as the old values, 49 and 55 stay, 60 becomes 68, and 70 becomes 78 and is dropped.
            // Unsigned wrap-around also gives the right result for a downward shift: from an old
            // start of 70, index 72 becomes 69.
            const uint32_t j = i >= start ? i + (kEquipCraftedStart - start) : i < nothing ? i : i + (kEquipNothing - nothing);
            char key[16];
            if (j >= kCraftedIndexEnd || filled[j])
            {
                HuxDebugPrintf("Crafted count %s of an older layout has no place in this one; dropped\n",
                               count->GetNameText());
                continue;
            }
            CraftedKey(j, key);
            // The clone is renamed instead of the child, so the old section stays intact while the
            // loop is still reading it.
            HuxPtr<Datum> kept = count->Clone(true);
            kept->SetName(key);
            moved->AddChild(kept.Get());
            filled[j] = true;
        }
        // Every index without a moved count gets a 0, so the new section holds all keys from "e0"
        // to "e77". RefreshTopCrafted passes over zeros.
        for (uint32_t j = 0; j < kCraftedIndexEnd; ++j)
            if (!filled[j])
            {
                char key[16];
                CraftedKey(j, key);
                AddUint(moved.Get(), key, 0);
            }
        // Both positions are stored together with the moved counts. If they kept their old values,
        // the next load would shift again and turn 68, once 60, into 76.
        AddOrSetUint(copy.Get(), kEquipNothingKey, kEquipNothing);
        AddOrSetUint(copy.Get(), kCraftedStartKey, kEquipCraftedStart);
        copy->ReplaceChild(copy->FindNext(kCrafted, nullptr), moved.Get());
        SaveData::SetMainData(m_gamerCode, copy.Get());
    }
    SaveData::Unlock();
}

// Foreign names, unreadable numbers and zero counts are left out, and unused places hold
// kEquipNothing. Counts of 4 for e5, 9 for e12 and 4 for e3 give 12, 3, 5, 50, 50.
void PlayerProfile::RefreshTopCrafted()
{
    const Datum* counts = SaveData::FindMainDataEntry(m_gamerCode, kCrafted);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    if (counts != nullptr)
        for (uint32_t i = 0; i < counts->GetChildCount(); ++i)
        {
            const Datum* child = counts->GetChild(i);
            uint32_t index = 0, count = 0;
            if (CraftedIndexOf(child->GetNameText(), &index) && SUCCEEDED(HuxScript::ToNumber(child, &count)) && count != 0)
                pairs.emplace_back(count, index);
        }
    // Highest count first; equal counts by index so the order does not hang on the save's.
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    uint32_t top[kTopCrafted];
    for (uint32_t k = 0; k < kTopCrafted; ++k)
        top[k] = k < pairs.size() ? pairs[k].second : kEquipNothing;
    // Marks the record dirty only when the list differs, since this also runs during every load
    // and save.
    if (!std::equal(std::begin(top), std::end(top), std::begin(m_topCrafted)))
    {
        std::copy(std::begin(top), std::end(top), std::begin(m_topCrafted));
        m_dirty = true;
    }
}

void PlayerProfile::MarkCurrentLayout(Datum* mainData)
{
    // A value already present is kept even if it differs, because MigrateCraftedCounts needs the
    // old positions to work out the shift.
    if (mainData->FindNext(kEquipNothingKey, nullptr) == nullptr)
        AddUint(mainData, kEquipNothingKey, kEquipNothing);
    if (mainData->FindNext(kCraftedStartKey, nullptr) == nullptr)
        AddUint(mainData, kCraftedStartKey, kEquipCraftedStart);
}

// ---- milestone names ----

void PlayerProfile::AddPendingMilestone(const char* name)
{
    if (name != nullptr)
        m_pendingMilestones.emplace_back(name);
}

void PlayerProfile::AcceptPendingMilestones()
{
    if (m_pendingMilestones.empty())
        return;
    m_dirty = true;
    const ProfileMan* profiles = ProfileMan::GetInstance();
    // Without the XP milestones no name can be checked, so the pending list is kept for a later
    // call.
    if (profiles == nullptr || profiles->GetXPMilestones().empty())
        return;
    // A name listed twice is accepted once, as the second search finds the one just added. Names
    // that are not XP milestones are dropped when the list is cleared.
    for (const XString& name : m_pendingMilestones)
        if (std::find(m_milestoneNames.begin(), m_milestoneNames.end(), name) == m_milestoneNames.end() &&
            profiles->GetXPMilestones().count(static_cast<const char*>(name)) != 0)
            m_milestoneNames.push_back(name);
    m_pendingMilestones.clear();
}
