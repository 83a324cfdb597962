// A gamer's progress in its MainData: progress locks, mission, training, campaign and bonus
// completion, medal times, movies watched, milestone progress and the criteria's saved state.
#include <cstdio>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"

using HuxScript::Datum;

namespace
{
// Campaign entries and medal times the reset reaches.
constexpr uint32_t kResetEntries = 50;
constexpr uint32_t kResetMedalTimes = 10;

// A key of a number in a group: room for the longest format and ten digits.
struct Key
{
    // The longest text built here is "+Training-2147483648.Completed", 30 characters and the
    // terminator. A longer format would be cut by snprintf without an error and name another key.
    char text[48];
};

// The number is not padded and a dot precedes the field: 7 with "Completed" gives
// "+Training7.Completed", where the campaign key for 7 is "+Campaign07Completed".
Key TrainingKey(uint32_t number, const char* field)
{
    Key key;
    std::snprintf(key.text, sizeof(key.text), "+Training%d.%s", static_cast<int32_t>(number), field);
    return key;
}

// Returned by value, and callers pass its text straight into another call. The temporary lives
// until that full expression ends, so the pointer must not be kept beyond the call.
Key NumberedKey(const char* format, uint32_t number)
{
    Key key;
    // With %02u, 7 becomes "07" and 123 stays "123": two digits are a minimum width, not a limit.
    std::snprintf(key.text, sizeof(key.text), format, number);
    return key;
}

// Set, never added: an absent '+' key is logged and the copy installed unchanged.
template <class T> HRESULT SetInGroup(uint64_t gamerCode, const char* group, const char* key, T value)
{
    // Tested before the edit is opened, so a refused value fails without touching the gamer's
    // data.
    if (!SaveDataStorable(value))
        return E_FAIL;
    return SaveDataEditGroup(gamerCode, group, [&](Datum* found) { return HuxScript::SetNumber(found, key, value); });
}

// The read's result; a refused value never reaches the output.
template <class T> HRESULT GetInGroup(uint64_t gamerCode, const char* group, const char* key, T* out)
{
    // The group found below points into this tree, so mainData has to stay in scope until the
    // number has been read.
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* found = SaveDataChild(mainData.Get(), group);
    T read{};
    if (found == nullptr || out == nullptr)
        return E_FAIL;
    const HRESULT result = HuxScript::ToNumber(found, key, &read);
    if (SUCCEEDED(result))
        *out = read;
    return result;
}
} // namespace

// Adds the lock when the group has no entry of that name, unlike the '+' setters below, which need
// an existing key.
HRESULT SaveData::SetProgressLock(const HuxPlatform::Gamer& gamer, const char* name, uint32_t state)
{
    if (name == nullptr)
        return E_FAIL;
    return SaveDataEditGroup(gamer.GetGamerCode(), "ProgressLocks", [&](Datum* locks)
                             { return SaveDataSetOrAdd(locks, name, HuxScript::MakeNumberToken(state)); });
}

// A lock that was never stored succeeds with state 0; E_FAIL means that no main data could be
// locked. The state is written first, so the pointer must not be null.
HRESULT SaveData::GetProgressLock(const HuxPlatform::Gamer& gamer, const char* name, uint32_t* state)
{
    *state = 0;
    HuxPtr<Datum> copy = LockMainData(gamer.GetGamerCode());
    if (!copy)
        return E_FAIL;
    if (const Datum* stored = SaveDataChild(SaveDataChild(copy.Get(), "ProgressLocks"), name))
    {
        // The reader narrows a larger number into 32 bits (2^32 + 3 reads as 3): a value the
        // number itself does not equal is one above the known states and sets nothing.
        float written = 0.0f;
        // The number is read twice, as an integer and as a float, and the two must agree. For 2^32
        // + 3 the state reads 3 while the float is 4294967296, so they differ and the state goes
        // back to 0.
        if (FAILED(HuxScript::ToNumber(stored, state)) || FAILED(HuxScript::ToNumber(stored, &written)) ||
            written != float(*state))
            *state = 0;
    }
    // Pairs with LockMainData, which was left without an Unlock only where it gave no copy. An
    // early return added in the block above would leave the data locked.
    Unlock();
    return S_OK;
}

HRESULT SaveData::SetMissionCompleteStatus(uint64_t gamerCode, uint32_t status)
{
    return SetInGroup(gamerCode, "MissionInfo", "+MissionCompleteStatus", status);
}

HRESULT SaveData::GetMissionCompleteStatus(uint64_t gamerCode, uint32_t* status)
{
    return GetInGroup(gamerCode, "MissionInfo", "+MissionCompleteStatus", status);
}

HRESULT SaveData::SetTrainingCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed)
{
    return SetInGroup(gamerCode, "TrainingInfo", TrainingKey(number, "Completed").text, completed);
}

HRESULT SaveData::GetTrainingCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed)
{
    return GetInGroup(gamerCode, "TrainingInfo", TrainingKey(number, "Completed").text, completed);
}

HRESULT SaveData::SetTrainingMedalTime(uint64_t gamerCode, uint32_t number, float time)
{
    return SetInGroup(gamerCode, "TrainingInfo", TrainingKey(number, "MedalTime").text, time);
}

HRESULT SaveData::GetTrainingMedalTime(uint64_t gamerCode, uint32_t number, float* time)
{
    return GetInGroup(gamerCode, "TrainingInfo", TrainingKey(number, "MedalTime").text, time);
}

HRESULT SaveData::SetCampaignCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed)
{
    return SetInGroup(gamerCode, "CampaignInfo", NumberedKey("+Campaign%02uCompleted", number).text, completed);
}

HRESULT SaveData::GetCampaignCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed)
{
    return GetInGroup(gamerCode, "CampaignInfo", NumberedKey("+Campaign%02uCompleted", number).text, completed);
}

// The index is a position in the campaign catalogue, not a mission number. The record's type picks
// the group and its Index field goes into the key: a training record with Index 3 reads
// "+Training3.Completed". Other mission types fail.
HRESULT SaveData::GetMissionCompleted(uint64_t gamerCode, uint32_t index, uint32_t* completed)
{
    const RGCampaign* missions = ResourceGroupMan::GetCampaigns();
    if (missions == nullptr || index >= missions->GetCount())
        return E_FAIL;
    const CampaignStruct& mission = missions->GetRecord(index);
    if (mission.MissionType == CampaignMission_Campaign)
        return GetCampaignCompleted(gamerCode, mission.Index, completed);
    if (mission.MissionType == CampaignMission_Training)
        return GetTrainingCompleted(gamerCode, mission.Index, completed);
    return E_FAIL;
}

// Makes the "BonusInfo" group and the entry when they are absent, so data without bonuses can take
// its first one.
HRESULT SaveData::SetBonusCompleted(uint64_t gamerCode, uint32_t number, uint32_t completed)
{
    const Key key = NumberedKey("Bonus%02uCompleted", number);
    return SaveDataEditMadeGroup(gamerCode, "BonusInfo", [&](Datum* bonuses)
                                 { return SaveDataSetOrAdd(bonuses, key.text, HuxScript::MakeNumberToken(completed)); });
}

// A missing group fails, while a missing entry in an existing group succeeds as not completed. The
// output is 0 in both cases, and also when the stored value is refused.
HRESULT SaveData::GetBonusCompleted(uint64_t gamerCode, uint32_t number, uint32_t* completed)
{
    *completed = 0;
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    Datum* bonuses = SaveDataChild(mainData.Get(), "BonusInfo");
    if (bonuses == nullptr)
        return E_FAIL;
    // One buffer serves two lookups: the reader takes "?Bonus03Completed" with its prefix, and
    // text + 1 steps over the '?' to give the child's plain name.
    const Key key = NumberedKey("?Bonus%02uCompleted", number);
    if (SaveDataChild(bonuses, key.text + 1) == nullptr)
        return S_OK;
    uint32_t read = 0;
    const HRESULT result = HuxScript::ToNumber(bonuses, key.text, &read);
    if (SUCCEEDED(result))
        *completed = read;
    return result;
}

HRESULT SaveData::SetMovieWatched(uint64_t gamerCode, uint32_t number)
{
    // The '+' key is set and not added, so the movie's entry must already exist; IsMovieWatched
    // reads the same entry through a '?' key.
    const Key key = NumberedKey("+WatchedFMV%02u", number);
    return SaveDataEditGroup(gamerCode, "Movies", [&](Datum* movies) { return HuxScript::SetBool(movies, key.text, true); });
}

HRESULT SaveData::IsMovieWatched(uint64_t gamerCode, uint32_t number, bool* watched)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* movies = SaveDataChild(mainData.Get(), "Movies");
    if (movies == nullptr)
        return E_FAIL;
    // Read into a local so that the caller's value survives a failure. The local starts as false,
    // which is what the caller gets if the reader succeeds without writing.
    bool read = false;
    const HRESULT result = HuxScript::ToBool(movies, NumberedKey("?WatchedFMV%02u", number).text, &read);
    if (SUCCEEDED(result))
        *watched = read;
    return result;
}

// Makes the "Milestones" group and the milestone's entry on the way when they are missing, then
// sets or adds the number under "Progress".
HRESULT SaveData::SetMilestoneProgress(uint64_t gamerCode, const char* name, float progress)
{
    if (name == nullptr || !SaveDataStorable(progress))
        return E_FAIL;
    return SaveDataEdit(gamerCode,
                        [&](Datum* mainData) -> SaveDataChange
                        {
                            Datum* milestones = SaveDataChildMade(mainData, "Milestones");
                            Datum* milestone = milestones != nullptr ? SaveDataChildMade(milestones, name) : nullptr;
                            if (milestone == nullptr)
                                return {E_FAIL, true};
                            return {SaveDataSetOrAdd(milestone, "Progress", HuxScript::MakeNumberToken(progress)),
                                    true};
                        });
}

HRESULT SaveData::GetMilestoneProgress(uint64_t gamerCode, const char* name, float* progress)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    // The nested lookups rely on SaveDataChild giving null for a null parent, so one test covers
    // missing main data, a missing group and a missing milestone.
    const Datum* milestone = SaveDataChild(SaveDataChild(mainData.Get(), "Milestones"), name);
    if (milestone == nullptr)
        return E_FAIL;
    // The milestone's entry also holds its criteria's datums, and is there before any progress
    // is: no progress yet is no error. The reader writes what it parsed even when it refuses it
    // (an infinity): keep it out.
    float read = 0.0f;
    const HRESULT result = HuxScript::ToNumber(milestone, "?Progress", &read);
    if (SUCCEEDED(result))
        *progress = read;
    return result;
}

// The datum itself goes into the tree, not a clone, so the caller should not go on changing it
// afterwards. It is filed under its own name, which is the entry name GetProgressDatum looks for.
HRESULT SaveData::SetProgressDatum(uint64_t gamerCode, const char* group, const char* set, Datum* datum)
{
    if (group == nullptr || set == nullptr || datum == nullptr)
        return E_FAIL;
    return SaveDataEdit(gamerCode,
                        [&](Datum* mainData) -> SaveDataChange
                        {
                            Datum* entries = SaveDataChildMade(SaveDataChildMade(mainData, group), set);
                            if (entries == nullptr)
                                return {E_FAIL, false};
                            // An entry of the same name is replaced, so saving the same criterion
                            // again does not pile up duplicates.
                            if (Datum* old = SaveDataChild(entries, datum->GetNameText()))
                                entries->ReplaceChild(old, datum);
                            else
                                entries->AddChild(datum);
                            return {S_OK, true};
                        });
}

// Gives the stored entry itself rather than a clone, in contrast to GetListItem. The result is
// null when a level on the path is missing.
HuxPtr<Datum> SaveData::GetProgressDatum(uint64_t gamerCode, const char* group, const char* set, const char* entry)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    return HuxPtr<Datum>(SaveDataChild(SaveDataChild(SaveDataChild(mainData.Get(), group), set), entry));
}

// Works on the primary user's gamer. The setters' results are ignored, so a key missing from the
// data does not stop the rest of the reset. Bonuses, movies, milestones and progress locks are
// left as they are.
void SaveData::ResetMissionProgress()
{
    const uint64_t gamerCode = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamer();
    if (const RGCampaign* missions = ResourceGroupMan::GetCampaigns())
        for (uint32_t index = 0; index < kResetEntries && index < missions->GetCount(); ++index)
        {
            const CampaignStruct& mission = missions->GetRecord(index);
            if (mission.MissionType == CampaignMission_Campaign)
                SetCampaignCompleted(gamerCode, mission.Index, 0);
            else if (mission.MissionType == CampaignMission_Training)
                SetTrainingCompleted(gamerCode, mission.Index, 0);
        }
    // Medal times are addressed by training number, counted from 1, and not through the catalogue:
    // the keys run from "+Training1.MedalTime" to "+Training10.MedalTime".
    for (uint32_t number = 1; number <= kResetMedalTimes; ++number)
        SetTrainingMedalTime(gamerCode, number, 0.0f);
}
