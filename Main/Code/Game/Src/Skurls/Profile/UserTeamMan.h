// UserTeamMan: the teams every local user made, in one list where each team names its owner. A
// user's teams come in from the save once the user's save is read (LoadTeams) and through the
// team editor (AddTeam), go out to the save with Save, and leave with DeleteTeam,
// RemoveUserTeams or ClearTeams. Each user has at most one selected team, the one the match
// builders take. Made on first use and kept for the run; main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Skurls/Profile/UserTeam.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_UserTeamMan;

class UserTeamMan : public BaseManager, public PublishedInstance<UserTeamMan>
{
public:
    static constexpr uint32_t kMaxUserTeamsPerUser = 20;
    static constexpr uint32_t kNotFound = 0xFFFFFFFFu;

    // The published manager; one is made (and kept for the run) when none is.
    static UserTeamMan* GetInstance();
    // The class factory: a new manager, published in place of the one before.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

    // ---- queries; names are compared byte for byte with each team's display name ----
    uint32_t GetNumTeams() const { return static_cast<uint32_t>(m_teams.size()); }
    // The team at the index; the default team for any index past the list.
    const UserTeam* GetTeam(uint32_t index) const;
    UserTeam GetTeamCopy(uint32_t index) const;
    // The first team of the save defaults' "UserTeamList", built on first use and kept.
    const UserTeam* GetDefaultTeam() const;
    // The user's first selected team, or null.
    const UserTeam* GetSelectedTeam(uint32_t user) const;
    UserTeam* GetSelectedTeamForEdit(uint32_t user);
    const UserTeam* FindTeam(uint32_t user, const char* name) const;
    // The index in the whole list of the user's team of that name; kNotFound for none.
    uint32_t FindTeamIndex(uint32_t user, const char* name) const;
    bool HasTeam(uint32_t user, const char* name) const { return FindTeam(user, name) != nullptr; }
    uint32_t CountUserTeams(uint32_t user) const;
    // Fewer than 20 teams of the user; the editor asks before it adds.
    bool CanAddTeam(uint32_t user) const { return CountUserTeams(user) < kMaxUserTeamsPerUser; }
    // The one name rule of teams, creatures and schemes (SchemeList's).
    static bool IsValidTeamName(const char* name);
    // Whether the list changed or was saved since the last call.
    bool ConsumeListChanged();

    // ---- changes ----
    // Appends an unchanged copy; false, and nothing done, when an equal team (raw name and
    // owner) is listed.
    bool AddTeam(const UserTeam& team);
    // Assigns into the slot (the changed flag with it); nothing past the list.
    void SetTeam(uint32_t index, const UserTeam& team);
    // The user's team of that name is selected and the user's others are not; an unknown
    // name leaves the user with none.
    void SelectTeam(uint32_t user, const char* name);
    // Takes the user's team of that name out of the list and the save; a selected one hands
    // the selection to the team then first in the list.
    void DeleteTeam(uint32_t user, const char* name);
    // Out of the list only; the save keeps them.
    void RemoveUserTeams(uint32_t user);
    void ClearTeams();
    void SetRewardEquipped(uint32_t user, const char* reward, bool on);
    void ClearVerifiedNames();
    // The user's stored teams join the list (at most 20, names not listed yet), the one the
    // save names last active selected and copied to the editor's working team.
    void LoadTeams(uint32_t user);
    // Writes each of the user's teams into the save (a pending rename then applies) and
    // names the selected one last active; with requestSave posts the last edited team's
    // progress event and asks for a save when none runs.
    void Save(uint32_t user, bool requestSave);

protected:
    explicit UserTeamMan(HuxClass* record = GetStaticClass());
    ~UserTeamMan() override;

private:
    void Append(const UserTeam& team);
    // Moves the last team into the slot and shortens the list.
    void RemoveAt(size_t index);

    std::vector<UserTeam> m_teams;
    // Built on first ask, which may come through a read-only view of the list.
    mutable std::unique_ptr<UserTeam> m_defaultTeam;
    bool m_listChanged = false;
};
