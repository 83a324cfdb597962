/*
 * Keeps the teams of all local users in one vector and moves them between that list and the save.
 * Owner and display name together pick out a team; an index or pointer holds only until the next
 * append or removal, since appending can move the storage and removing puts the last team into the
 * gap. Each team carries a changed mark, which Append clears on the way in and Save reads to find
 * the team to report. A separate flag for the whole list is raised when teams are added, loaded,
 * deleted, cleared or saved, and drops when it is read.
 */
#include "Skurls/Profile/UserTeamMan.h"

#include <cstring>

#include "HuxScript/Datum.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Rewards/TallyRecords.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/HuxStringHelpers.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_UserTeamMan = {0x5B0C41E2, 0x7D3A, 0x4C88, {0xA1, 0x6E, 0x2F, 0x94, 0x0B, 0xD7, 0x53, 0x1C}};

HUX_GAME_CLASS_RECORD(UserTeamMan, XEntityClass, BaseManager)

namespace
{
// The progress event of a saved team.
constexpr int32_t kTeamSavedProgress = 3;

// A null name matches no team; handing it to strcmp would be undefined. Case counts, so "Reds" and
// "reds" are two names.
bool IsNamed(const UserTeam& team, const char* name)
{
    return name != nullptr && std::strcmp(team.GetDisplayTeamName(), name) == 0;
}
} // namespace

UserTeamMan* UserTeamMan::GetInstance()
{
    if (UserTeamMan* published = PublishedInstance::GetInstance())
        return published;
    // The one made here lives for the run; one the factory made in its place and let go
    // leaves it to answer again.
    static UserTeamMan* s_made = nullptr;
    // Reached only while nothing is published. The pointer is kept apart from the published one,
    // so a later gap gets the same manager with its teams back, not a new and empty one.
    if (s_made == nullptr)
    {
        s_made = new UserTeamMan;
        s_made->AddRef();
    }
    return s_made;
}

IXUnknown* UserTeamMan::Create()
{
    return static_cast<IXSerializable*>(new UserTeamMan);
}

UserTeamMan::UserTeamMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

UserTeamMan::~UserTeamMan()
{
    Withdraw();
}

// Never null: an index past the end, kNotFound included, gives the default or the blank team. A
// pointer into the list goes stale once a team is appended or removed.
const UserTeam* UserTeamMan::GetTeam(uint32_t index) const
{
    return index < m_teams.size() ? &m_teams[index] : GetDefaultTeam();
}

UserTeam UserTeamMan::GetTeamCopy(uint32_t index) const
{
    return *GetTeam(index);
}

const UserTeam* UserTeamMan::GetDefaultTeam() const
{
    if (m_defaultTeam)
        return m_defaultTeam.get();
    HuxScript::Datum* defaults = SaveData::GetDefaultMainData();
    // Asked before the save defaults are read, the answer is a blank team, not kept: kept, it
    // would stand for the shipped team for the rest of the run.
    if (defaults == nullptr)
    {
        static const UserTeam s_blank;
        return &s_blank;
    }
    // A missing or empty list passes null to FromDatum, and the team that comes back is kept like
    // a real one. Only absent defaults leave the cache unset, so that a later call tries again.
    HuxScript::Datum* list = defaults->Find("UserTeamList");
    const HuxScript::Datum* first = list != nullptr && list->GetChildCount() > 0 ? list->GetChild(0) : nullptr;
    m_defaultTeam = std::make_unique<UserTeam>(UserTeam::FromDatum(first));
    return m_defaultTeam.get();
}

const UserTeam* UserTeamMan::GetSelectedTeam(uint32_t user) const
{
    for (const UserTeam& team : m_teams)
        if (team.GetOwner() == user && team.IsSelected())
            return &team;
    return nullptr;
}

// Casting const away is allowed here because the method is not const and the vector's teams are
// not const objects. The result can be null, as with GetSelectedTeam.
UserTeam* UserTeamMan::GetSelectedTeamForEdit(uint32_t user)
{
    return const_cast<UserTeam*>(GetSelectedTeam(user));
}

// The index counts the teams of all users: with owners 0, 1, 0, the second team of user 0 has
// index 2.
uint32_t UserTeamMan::FindTeamIndex(uint32_t user, const char* name) const
{
    for (size_t i = 0; i < m_teams.size(); ++i)
        if (m_teams[i].GetOwner() == user && IsNamed(m_teams[i], name))
            return static_cast<uint32_t>(i);
    return kNotFound;
}

const UserTeam* UserTeamMan::FindTeam(uint32_t user, const char* name) const
{
    const uint32_t index = FindTeamIndex(user, name);
    return index != kNotFound ? &m_teams[index] : nullptr;
}

uint32_t UserTeamMan::CountUserTeams(uint32_t user) const
{
    uint32_t count = 0;
    for (const UserTeam& team : m_teams)
        count += team.GetOwner() == user ? 1u : 0u;
    return count;
}

bool UserTeamMan::IsValidTeamName(const char* name)
{
    return SchemeList::IsValidSchemeName(name);
}

// Reading clears the flag, so a change is reported to one caller; a second reader would get false.
bool UserTeamMan::ConsumeListChanged()
{
    const bool changed = m_listChanged;
    m_listChanged = false;
    return changed;
}

void UserTeamMan::Append(const UserTeam& team)
{
    // One more place at a time: the list stays at most a few dozen teams.
    if (m_teams.size() == m_teams.capacity())
        m_teams.reserve(m_teams.size() + 1);
    m_teams.push_back(team);
    // The mark is cleared on the listed copy, not on the caller's team. Without this a team that
    // was only loaded could count as edited at the next Save.
    m_teams.back().SetChanged(false);
}

// The index must lie inside the list. Order is not kept: removing index 1 from A, B, C, D gives A,
// D, C. For the last index the assignment is skipped, since it would copy a team onto itself.
void UserTeamMan::RemoveAt(size_t index)
{
    if (index + 1 < m_teams.size())
        m_teams[index] = m_teams.back();
    m_teams.pop_back();
}

bool UserTeamMan::AddTeam(const UserTeam& team)
{
    for (const UserTeam& listed : m_teams)
        if (listed == team)
            return false;
    Append(team);
    m_listChanged = true;
    return true;
}

void UserTeamMan::SetTeam(uint32_t index, const UserTeam& team)
{
    if (index < m_teams.size())
        m_teams[index] = team;
}

// One pass both sets and clears, so no earlier selection of this user survives, and other users'
// teams are not touched. A null name clears the user's selection.
void UserTeamMan::SelectTeam(uint32_t user, const char* name)
{
    for (UserTeam& team : m_teams)
        if (team.GetOwner() == user)
            team.SetSelected(IsNamed(team, name));
}

void UserTeamMan::DeleteTeam(uint32_t user, const char* name)
{
    const uint32_t index = FindTeamIndex(user, name);
    if (index == kNotFound)
        return;
    // The name outlives the slot it came from: the slot takes the last team.
    const XString removed = name;
    // Read before RemoveAt, which overwrites or destroys this slot.
    const bool wasSelected = m_teams[index].IsSelected();
    RemoveAt(index);
    SaveData::DeleteUserTeam(UserMan::GetUserGamerSibling(user), removed);
    if (wasSelected && !m_teams.empty())
    {
        const XString first = m_teams.front().GetDisplayTeamName();
        SelectTeam(user, first);
    }
    m_listChanged = true;
}

void UserTeamMan::RemoveUserTeams(uint32_t user)
{
    // The index stays put after a removal because the last team has moved into the slot and must
    // be tested too. With owners 0, 1, 0 and user 0, slot 0 is removed twice, then holds user 1's
    // team and the loop moves on.
    for (size_t i = 0; i < m_teams.size();)
        if (m_teams[i].GetOwner() == user)
            RemoveAt(i);
        else
            ++i;
    m_listChanged = true;
}

void UserTeamMan::ClearTeams()
{
    m_teams.clear();
    m_listChanged = true;
}

// Applies to all of the user's teams, selected or not.
void UserTeamMan::SetRewardEquipped(uint32_t user, const char* reward, bool on)
{
    for (UserTeam& team : m_teams)
    {
        if (team.GetOwner() != user)
            continue;
        if (on)
            team.GetRewards().Equip(reward);
        else
            team.GetRewards().Remove(reward);
    }
}

// Works across all owners, unlike the methods that take a user.
void UserTeamMan::ClearVerifiedNames()
{
    for (UserTeam& team : m_teams)
    {
        team.SetVerifiedTeamName(XString());
        for (uint32_t i = 0; i < UserTeam::kSkurlNameCount; ++i)
            team.SetVerifiedSkurlName(i, XString());
    }
}

void UserTeamMan::LoadTeams(uint32_t user)
{
    const GamerSibling sibling = UserMan::GetUserGamerSibling(user);
    const XString lastActive = SaveData::GetLastActiveTeam(sibling);
    uint32_t count = 0;
    // The array is freed when this call ends, so the list needs copies of its own, which Append
    // makes.
    std::unique_ptr<UserTeam[]> stored = SaveData::ReadUserTeams(sibling.GetGamer(), &count);
    for (uint32_t i = 0; i < count; ++i)
    {
        UserTeam& team = stored[i];
        bool listed = false;
        // The list grows during the loop, so a name stored twice in the save is listed once, and
        // loading again does not double a listed team.
        for (const UserTeam& other : m_teams)
            listed = listed || std::strcmp(other.GetDisplayTeamName(), team.GetDisplayTeamName()) == 0;
        if (listed)
            continue;
        // A save may hold more teams than the editor lets a user make; the rest stay stored.
        if (CountUserTeams(user) >= kMaxUserTeamsPerUser)
        {
            // The count is taken afresh for each team, since Append raises it. With 18 teams
            // listed and five new ones stored, two join and the third ends the loop here.
            GameLogWarning("UserTeamMan::LoadTeams: user %u keeps %u stored teams; the first %u are listed", user,
                           count, kMaxUserTeamsPerUser);
            break;
        }
        // Owner and selection must be set before Append copies the team; later changes to this
        // element would not reach the list.
        team.SetOwner(user);
        team.SetSelected(std::strcmp(team.GetDisplayTeamName(), lastActive) == 0);
        if (team.IsSelected())
            if (NUI_Cache* cache = NUI_Cache::GetInstance())
                cache->EditedTeam = team;
        Append(team);
    }
    m_listChanged = true;
}

void UserTeamMan::Save(uint32_t user, bool requestSave)
{
    const GamerSibling sibling = UserMan::GetUserGamerSibling(user);
    uint32_t lastEdited = kNotFound;
    for (size_t j = 0; j < m_teams.size(); ++j)
    {
        UserTeam& team = m_teams[j];
        if (team.GetOwner() == user)
        {
            if (team.IsChanged())
            {
                HuxDebugPrintf("*** UserTeamMan::Save: Setting last edited index to: %u\n", static_cast<uint32_t>(j));
                // A later changed team replaces an earlier one: with indices 2 and 5 changed, 5 is
                // reported.
                lastEdited = static_cast<uint32_t>(j);
            }
            // Written before the rename is applied, so SaveData is still given the old name
            // together with the pending one.
            SaveData::WriteUserTeam(sibling, &team);
            if (team.HasPendingRename())
            {
                team.SetTeamName(team.GetPendingName());
                team.SetPendingRename(false);
                team.SetPendingName(XString());
            }
            // Comes after the rename, so the name is read from the renamed team. LoadTeams
            // compares stored names with this one to restore the selection.
            if (team.IsSelected())
                SaveData::SetLastActiveTeam(sibling, team.GetDisplayTeamName());
        }
        team.SetChanged(false);
    }
    if (const UserTeam* selected = GetSelectedTeam(user); selected != nullptr && RewardsMan::GetInstance() != nullptr)
        SaveData::SetSelectedRewards(sibling.GetGamer(), selected->GetRewards());
    if (requestSave)
    {
        // With no changed team of this user the index is still kNotFound and no event goes out.
        if (lastEdited != kNotFound)
            if (TallyMan* tally = TallyMan::GetInstance())
            {
                TallyProgressEvent event;
                event.m_Kind = kTeamSavedProgress;
                event.m_Value = static_cast<int32_t>(lastEdited);
                tally->OnProgressEvent(event);
            }
        // A missing manager does not block the request; one that is not idle does.
        const SaveGameMan* saves = SaveGameMan::GetInstance();
        if (saves == nullptr || saves->IsIdle())
            SaveGameMan::RequestSave();
    }
    m_listChanged = true;
}
