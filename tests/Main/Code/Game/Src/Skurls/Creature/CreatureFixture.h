// What the creature manager's neighbours' tests share: creatures that stand where a test puts
// them (team, index, health, life and state set directly), a match description of teams in
// alliances, the speech lines the sound manager is given, and a block's bytes at an offset.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/MatchSpec.h"
#include "../Sound/SoundRecord.h"

namespace CreatureTesting
{
class TestCreature : public Skurl
{
public:
    TestCreature(int32_t slot, int32_t team, XVector2f position) : at(position), m_slot(slot), m_team(team)
    {
        SetAlive();
        SetHealth(100);
    }
    XVector2f GetWorldPosition() override { return at; }
    int32_t GetTeamIndex() override { return m_team; }
    int32_t GetSkurlIndex() override { return m_slot; }
    int32_t GetState() override { return state; }
    XString GetDebugName() override { return XString(name.c_str()); }
    XVector2f at;
    int32_t state = kSkurlState_Standing;
    std::string name;

private:
    int32_t m_slot;
    int32_t m_team;
};

// A harness without the physics and commentary fakes.
inline MatchHarness::HarnessOptions Plain()
{
    MatchHarness::HarnessOptions options;
    options.physics = false;
    options.commentary = false;
    return options;
}

// Teams 0..n-1, team t in alliance allianceOf[t]; match type and network as given.
inline void BuildTeams(const std::vector<uint32_t>& allianceOf, uint32_t matchType = 0, bool network = false)
{
    uint32_t alliances = 0;
    for (uint32_t a : allianceOf)
        alliances = a + 1 > alliances ? a + 1 : alliances;
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(uint32_t(allianceOf.size()));
    MatchSpec::SetNumAlliances(alliances);
    for (uint32_t a = 0; a < alliances; ++a)
    {
        uint32_t k = 0;
        for (uint32_t t = 0; t < allianceOf.size(); ++t)
            if (allianceOf[t] == a)
                MatchSpec::SetAllianceTeam(a, k++, t);
        MatchSpec::SetAllianceTeamCount(a, k);
    }
    for (uint32_t t = 0; t < allianceOf.size(); ++t)
        MatchSpec::SetTeamSpeechBank(t, XString(("Bank" + std::to_string(t)).c_str()));
    MatchSpec::SetMatchType(matchType);
    MatchSpec::SetNetworkGame(network);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The description back to its defaults, for the next test.
inline void ClearTeams()
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The speech lines the sound manager is given while it lives, read from the sound kit's record,
// as "speaker Name flag".
class SpeechLines
{
public:
    SpeechLines() { Current() = &m_record; }
    ~SpeechLines() { Current() = nullptr; }
    SpeechLines(const SpeechLines&) = delete;
    SpeechLines& operator=(const SpeechLines&) = delete;
    // The lines since the last call.
    static std::vector<std::string> Take()
    {
        if (Current() == nullptr)
            return {};
        for (const SoundKit::SpokenLine& spoken : Current()->speech)
            Banks().push_back(spoken.bank);
        return Current()->TakeLines();
    }
    // The banks of the lines taken, oldest first.
    static std::vector<std::string>& Banks()
    {
        static std::vector<std::string> banks;
        return banks;
    }

private:
    static SoundKit::SoundRecord*& Current()
    {
        static SoundKit::SoundRecord* current = nullptr;
        return current;
    }
    SoundKit::SoundRecord m_record;
};

template <class T> T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}
} // namespace CreatureTesting
