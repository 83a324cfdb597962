// UserTeamMan: the user teams of each local user (slots 0 to 11) and the one each has selected
// to play with. The profile fills the lists when it loads a user's save data; until then every
// list is empty. Made on first use through GetInstance and kept for the run.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include <cstdint>
#include <vector>

#include "Skurls/Profile/UserTeam.h"

class UserTeamMan
{
public:
    static constexpr uint32_t kUserCount = 12;
    static constexpr uint32_t kMaxTeamsPerUser = 20;

    static UserTeamMan* GetInstance();

    // Adds a team to the user's list and answers its index (-1 for a user slot above 11).
    int32_t AddTeam(uint32_t user, const UserTeam& team);
    // Selects the user's team at the index; -1 (or an index past the list) selects none.
    void SelectTeam(uint32_t user, int32_t index);
    // Empties the user's list and its selection.
    void RemoveTeams(uint32_t user);

    // Raised whenever a user's list or selection changes; the screens take it when they read.
    ChangeMark& GetChangedMark() { return m_changed; }
    // The user may add a team: a user slot below 12 holding fewer than 20.
    bool CanAddTeam(uint32_t user) const
    {
        const UserTeams* teams = Find(user);
        return teams != nullptr && teams->teams.size() < kMaxTeamsPerUser;
    }
    // The user's selected team, or null.
    const UserTeam* GetSelectedTeam(uint32_t user) const;
    // The index of the user's team whose name is the text byte for byte, or -1.
    int32_t FindTeamIndex(uint32_t user, const char* name) const;
    // The user's team at the index; a default team when out of range.
    const UserTeam& GetTeam(uint32_t user, int32_t index) const;
    // Copies the team into that place of the user's list; nothing when out of range.
    void SetTeam(uint32_t user, int32_t index, const UserTeam& team);
    // Wears (selected) or takes off the reward on every team of the user.
    void SetRewardSelected(uint32_t user, const char* rewardName, bool selected);
    // The user's teams are to be written with the save; keeps the last edited team's index.
    // With requestSave a save is asked for at once (after an edit); without it (the options) the
    // teams go out with the next save.
    void Save(uint32_t user, int32_t lastEdited, bool requestSave = false);
    // The index the last Save kept; -1 before any.
    int32_t GetLastEdited(uint32_t user) const { return user < kUserCount ? m_users[user].lastEdited : -1; }

private:
    struct UserTeams
    {
        std::vector<UserTeam> teams;
        int32_t selected = -1;
        int32_t lastEdited = -1;
    };
    const UserTeams* Find(uint32_t user) const { return user < kUserCount ? &m_users[user] : nullptr; }

    UserTeams m_users[kUserCount];
    ChangeMark m_changed;
};
