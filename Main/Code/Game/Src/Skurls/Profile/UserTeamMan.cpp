#include "Skurls/Profile/UserTeamMan.h"

#include <cstring>

#include "Skurls/Profile/SaveGameMan.h"

UserTeamMan* UserTeamMan::GetInstance()
{
    static UserTeamMan s_instance;
    return &s_instance;
}

int32_t UserTeamMan::AddTeam(uint32_t user, const UserTeam& team)
{
    if (user >= kUserCount)
        return -1;
    m_users[user].teams.push_back(team);
    m_changed.Raise();
    return static_cast<int32_t>(m_users[user].teams.size() - 1);
}

void UserTeamMan::SelectTeam(uint32_t user, int32_t index)
{
    if (user >= kUserCount)
        return;
    UserTeams& teams = m_users[user];
    teams.selected = index >= 0 && static_cast<size_t>(index) < teams.teams.size() ? index : -1;
    m_changed.Raise();
}

void UserTeamMan::RemoveTeams(uint32_t user)
{
    if (user >= kUserCount)
        return;
    m_users[user] = UserTeams();
    m_changed.Raise();
}

const UserTeam* UserTeamMan::GetSelectedTeam(uint32_t user) const
{
    const UserTeams* teams = Find(user);
    return teams != nullptr && teams->selected >= 0 ? &teams->teams[static_cast<size_t>(teams->selected)]
                                                    : nullptr;
}

int32_t UserTeamMan::FindTeamIndex(uint32_t user, const char* name) const
{
    const UserTeams* teams = Find(user);
    if (teams == nullptr || name == nullptr)
        return -1;
    for (size_t i = 0; i < teams->teams.size(); ++i)
        if (std::strcmp(teams->teams[i].GetTeamName(), name) == 0)
            return static_cast<int32_t>(i);
    return -1;
}

const UserTeam& UserTeamMan::GetTeam(uint32_t user, int32_t index) const
{
    static const UserTeam s_default;
    const UserTeams* teams = Find(user);
    if (teams == nullptr || index < 0 || static_cast<size_t>(index) >= teams->teams.size())
        return s_default;
    return teams->teams[static_cast<size_t>(index)];
}

void UserTeamMan::SetTeam(uint32_t user, int32_t index, const UserTeam& team)
{
    if (user >= kUserCount || index < 0 || static_cast<size_t>(index) >= m_users[user].teams.size())
        return;
    m_users[user].teams[static_cast<size_t>(index)] = team;
    m_changed.Raise();
}

void UserTeamMan::SetRewardSelected(uint32_t user, const char* rewardName, bool selected)
{
    if (user >= kUserCount)
        return;
    for (UserTeam& team : m_users[user].teams)
    {
        if (selected)
            team.GetRewards().Equip(rewardName);
        else
            team.GetRewards().Remove(rewardName);
    }
}

void UserTeamMan::Save(uint32_t user, int32_t lastEdited, bool requestSave)
{
    if (user >= kUserCount)
        return;
    m_users[user].lastEdited = lastEdited;
    if (requestSave)
        SaveGameMan::RequestSave();
}
