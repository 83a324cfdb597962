// TeamLogic: the teams of a round, their creatures and which of them are still alive. The round
// statistics ask it which alliances live as teams are lost; the replays ask whose team a
// creature is; the round ender asks which teams can still play and makes teams surrender. Until
// the team logic is built the round installs none and every query answers as for no match; one
// installed (a test's, for now) answers in its place.
#pragma once

#include <cstdint>

class TeamLogic
{
public:
    virtual ~TeamLogic() = default;

    // The installed team logic, or null.
    static TeamLogic* Get();
    // Installs it (null: none); the caller keeps it alive while installed.
    static void Install(TeamLogic* logic);

    // The team of a creature; -1 while no team logic exists.
    static int32_t GetTeamOfSkurl(uint32_t creature);

    // Whether an alliance (0 to 3) has a live team.
    virtual bool IsAllianceAlive(uint32_t alliance);
    // The alliances with a live team.
    virtual uint32_t GetNumAlliancesAlive();
    // The team of a creature (0 to 15), -1 for none.
    virtual int32_t FindTeamOfSkurl(uint32_t creature);
    // Whether the team (0 to 3) has surrendered or left.
    virtual bool IsTeamOut(uint32_t team);
    // The team is out; the reason names why ("NetRivalDropped", "RoundTimedOut", ...).
    virtual void SurrenderTeam(uint32_t team, const char* reason);
    // The team's alive creatures, and those of them that may still take turns (out or not).
    virtual uint32_t GetNumSkurlsAlive(uint32_t team);
    virtual uint32_t GetNumPlayableSkurls(uint32_t team);
    // Whether the creature in the team's slot (0 to 15) is alive.
    virtual bool IsSkurlAlive(uint32_t team, uint32_t slot);
};
