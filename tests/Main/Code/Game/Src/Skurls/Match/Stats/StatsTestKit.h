// What the statistics' tests share: a match description of a few teams in alliances, written in
// the description's editing bracket as the builders write it, and a statistics block's bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchSpec.h"

namespace StatsTestKit
{
// Team t is in alliance alliances[t]; team names "Team0".., wind power and direction as given.
inline void Describe(std::initializer_list<uint32_t> alliances, uint32_t windPower = 0, uint32_t windDirection = 0,
                     bool windEnabled = true)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    const uint32_t teams = static_cast<uint32_t>(alliances.size());
    MatchSpec::SetNumTeams(teams);
    uint32_t allianceCount = 0;
    for (uint32_t a : alliances)
        allianceCount = a + 1 > allianceCount ? a + 1 : allianceCount;
    MatchSpec::SetNumAlliances(allianceCount);
    std::vector<uint32_t> counts(allianceCount, 0);
    uint32_t t = 0;
    for (uint32_t a : alliances)
    {
        MatchSpec::SetAllianceTeamCount(a, counts[a] + 1);
        MatchSpec::SetAllianceTeam(a, counts[a]++, t);
        char name[16];
        std::snprintf(name, sizeof(name), "Team%u", t);
        MatchSpec::SetTeamTitle(t, false, name);
        ++t;
    }
    MatchSpec::SetWindPower(windPower);
    MatchSpec::SetWindDirection(windDirection);
    MatchSpec::SetWindEnabled(windEnabled);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The task's saved snapshot part.
template <class T> std::vector<uint8_t> Saved(T* task)
{
    std::vector<uint8_t> bytes(task->GetSnapshotSize(0));
    task->SaveSnapshot(bytes.data());
    return bytes;
}

template <class V> V At(const std::vector<uint8_t>& bytes, size_t offset)
{
    V value;
    std::memcpy(&value, &bytes[offset], sizeof(V));
    return value;
}
} // namespace StatsTestKit
