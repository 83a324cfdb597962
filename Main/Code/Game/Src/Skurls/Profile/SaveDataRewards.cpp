// What a gamer has earned and keeps in its MainData: reward marks, unlocked achievements, and
// stored lists such as the user's schemes and teams.
#include <cstring>
#include <string>
#include <strings.h>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"
#include "Skurls/Rewards/RewardSlots.h"
#include "Skurls/Rewards/RewardsMan.h"

using HuxScript::Datum;

namespace
{
// Appended to the reward's name by MarkKey: "Rank1" has its seen mark under "Rank1_seen" and its
// unlocked mark under the bare "Rank1". Changing a suffix would orphan the marks already stored.
constexpr const char* kSeen = "_seen";
constexpr const char* kSelected = "_selected";
constexpr const char* kSchemeList = "SchemeList";
constexpr const char* kSchemeItem = "Scheme";
// What SetListCount puts in a new item until SetListItem fills it.
constexpr const char* kListPlaceholder = "asdf";

// A reward's mark key: its whole name and the mark's suffix, however long the name.
std::string MarkKey(const char* name, const char* suffix)
{
    return std::string(name) + suffix;
}

// The boolean child of that name; false, with read false, when absent or not a boolean.
bool ReadMark(const Datum* parent, const char* key, bool* read)
{
    const Datum* child = parent != nullptr ? parent->FindNext(key, nullptr) : nullptr;
    bool value = false;
    *read = child != nullptr && SUCCEEDED(HuxScript::ToBool(child, &value));
    // The value counts only after a successful read. Callers need both results, since a stored
    // "false" and an absent mark return the same value and differ in read alone.
    return *read && value;
}

// Marks are stored as the words "true" and "false", which ReadMark turns back into booleans.
HRESULT SetMark(Datum* rewards, const char* key, bool flag)
{
    return SaveDataSetOrAdd(rewards, key, flag ? "true" : "false");
}
} // namespace

// Takes the complete key, suffix included, and makes the "Rewards" group when it is absent. The
// unlocked and seen setters both end here.
HRESULT SaveData::SetRewardFlag(uint64_t gamerCode, const char* key, bool flag)
{
    if (key == nullptr)
        return E_FAIL;
    return SaveDataEditMadeGroup(gamerCode, "Rewards", [&](Datum* rewards) { return SetMark(rewards, key, flag); });
}

HRESULT SaveData::SetRewardUnlocked(uint64_t gamerCode, const char* name, bool flag)
{
    return SetRewardFlag(gamerCode, name, flag);
}

HRESULT SaveData::SetRewardSeen(uint64_t gamerCode, const char* name, bool flag)
{
    // Tested here and not left to SetRewardFlag, because MarkKey builds a std::string from the
    // name, which is undefined for a null pointer.
    if (name == nullptr)
        return E_FAIL;
    return SetRewardFlag(gamerCode, MarkKey(name, kSeen).c_str(), flag);
}

// Writes a mark for each reward the service returns, true or false, so a reward that has left the
// slots gets "false" instead of keeping its old "true". One edit covers the whole set.
HRESULT SaveData::SetSelectedRewards(uint64_t gamerCode, const RewardSlots& slots)
{
    const RewardsMan* service = RewardsMan::GetInstance();
    if (service == nullptr)
        return E_FAIL;
    return SaveDataEditMadeGroup(gamerCode, "Rewards",
                                 [&](Datum* rewards)
                                 {
                                     for (uint32_t index = 0; index < service->GetIndexCount(); ++index)
                                         if (const Reward* reward = service->GetReward(index))
                                             SetMark(rewards, MarkKey(reward->m_Name, kSelected).c_str(),
                                                     slots.Contains(reward->m_Name));
                                     return S_OK;
                                 });
}

// The outputs are cleared before anything else, so they must not be null, and a failed call leaves
// them false. Without main data or a "Rewards" group the call fails; an unknown reward succeeds
// with nothing set.
HRESULT SaveData::GetRewardState(uint64_t gamerCode, const char* name, bool* unlocked, bool* seen, bool* selected)
{
    *unlocked = *seen = *selected = false;
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* rewards = SaveDataChild(mainData.Get(), "Rewards");
    if (rewards == nullptr || name == nullptr)
        return E_FAIL;
    // Each ReadMark call overwrites this. By the Rank1 and Rank5 tests it speaks for the
    // "_selected" mark, so the two older "UsesReward" flags are consulted only if that mark could
    // not be read.
    bool read = false;
    *unlocked = ReadMark(rewards, name, &read);
    // Asks whether the mark exists, not whether it is true: a reward stored as "false" still has
    // its seen and selected marks read.
    if (!read)
        return S_OK;
    *seen = ReadMark(rewards, MarkKey(name, kSeen).c_str(), &read);
    *selected = ReadMark(rewards, MarkKey(name, kSelected).c_str(), &read);
    // Reward names match ignoring case, as their keys do.
    if (!read && strcasecmp(name, "Rank1") == 0)
        *selected = ReadMark(mainData.Get(), "UsesRewardBazooka", &read);
    else if (!read && strcasecmp(name, "Rank5") == 0)
        *selected = ReadMark(mainData.Get(), "UsesRewardGrenade", &read);
    return S_OK;
}

// IsAchievementUnlocked tests whether the child exists and does not look at its text, so adding a
// child for any other state would also count as unlocked.
void SaveData::UnlockAchievement(uint64_t gamerCode, const char* name)
{
    if (name == nullptr)
        return;
    SaveDataEditMadeGroup(gamerCode, "Achievements",
                          [&](Datum* achievements)
                          {
                              SaveDataChildMade(achievements, name, "Unlocked");
                              return S_OK;
                          });
}

bool SaveData::IsAchievementUnlocked(uint64_t gamerCode, const char* name)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    return SaveDataChild(SaveDataChild(mainData.Get(), "Achievements"), name) != nullptr;
}

// A missing list and an empty one both give 0.
uint32_t SaveData::GetListCount(uint64_t gamerCode, const char* list)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* found = SaveDataChild(mainData.Get(), list);
    return found != nullptr ? found->GetChildCount() : 0;
}

void SaveData::SetListCount(uint64_t gamerCode, const char* list, const char* item, uint32_t count)
{
    if (item == nullptr)
        return;
    SaveDataEditGroup(gamerCode, list,
                      [&](Datum* found)
                      {
                          // Trims from the end by removing at the same position: with 5 items and
                          // a count of 3, position 3 is removed twice and items 0 to 2 keep their
                          // places.
                          while (found->GetChildCount() > count)
                              found->RemoveChild(count);
                          while (found->GetChildCount() < count)
                              if (found->AddChild(item, kListPlaceholder) == nullptr)
                                  return E_FAIL;
                          return S_OK;
                      });
}

HuxPtr<Datum> SaveData::GetListItem(uint64_t gamerCode, uint32_t index, const char* list)
{
    HuxPtr<Datum> mainData = SaveDataRead(gamerCode);
    const Datum* found = SaveDataChild(mainData.Get(), list);
    if (found == nullptr || index >= found->GetChildCount())
        return HuxPtr<Datum>();
    // A clone, so the caller can change it without touching the stored list; SetListItem puts a
    // changed item back.
    return found->GetChild(index)->Clone(false);
}

void SaveData::SetListItem(uint64_t gamerCode, uint32_t index, const Datum* datum, const char* list, const char* item)
{
    if (datum == nullptr || item == nullptr)
        return;
    // Cloned before the edit begins, so a failed clone leaves the list alone and the stored item
    // is separate from the caller's datum.
    HuxPtr<Datum> copy = datum->Clone(false);
    if (!copy)
        return;
    SaveDataEditGroup(gamerCode, list,
                      [&](Datum* found)
                      {
                          // FindNext takes its position through a signed pointer, hence the copy
                          // of index. The unsigned test comes first, so an index past the end
                          // changes nothing.
                          int32_t at = static_cast<int32_t>(index);
                          if (index < found->GetChildCount())
                              if (const Datum* old = found->FindNext(item, &at))
                                  found->ReplaceChild(old, copy.Get());
                          return S_OK;
                      });
}

uint32_t SaveData::GetSchemeCount(uint64_t gamerCode)
{
    return GetListCount(gamerCode, kSchemeList);
}

HuxPtr<Datum> SaveData::GetScheme(uint64_t gamerCode, uint32_t index)
{
    return GetListItem(gamerCode, index, kSchemeList);
}

void SaveData::SetScheme(uint64_t gamerCode, uint32_t index, const Datum* scheme)
{
    SetListItem(gamerCode, index, scheme, kSchemeList, kSchemeItem);
}

// Growing the list has to come before SetScheme for the new positions, because SetListItem ignores
// an index past the end.
void SaveData::SetSchemeCount(uint64_t gamerCode, uint32_t count)
{
    SetListCount(gamerCode, kSchemeList, kSchemeItem, count);
}
