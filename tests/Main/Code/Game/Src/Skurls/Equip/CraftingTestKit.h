// What the crafting tests share: a round of the harness with the turn statistics and the team
// logic made by class id, a tally manager and a sound listener that keep what they hear,
// recipes put into the definition table for the rows a test names, and a stand-in for the
// match session and event stream of a network match.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "../Sound/SoundRecord.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/CraftingMan.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Rewards/TallyMan.h"

namespace CraftingTestKit
{
inline HuxPtr<HuxScript::Datum> Parse(const std::string& text)
{
    return HuxScript::Datum::Load("definition", text.c_str(), text.c_str() + text.size());
}

// A definition whose "Ingredients" section is the text.
inline HuxPtr<HuxScript::Datum> Definition(const std::string& ingredients)
{
    return Parse("Row = { Ingredients = { " + ingredients + " } }");
}

// The four costs, the turns and the base of a recipe as definition text.
inline std::string Recipe(const CraftingIngredients& cost, uint32_t turns, const char* base = "")
{
    std::string text;
    for (uint32_t i = 0; i < CraftingIngredients::kCount; ++i)
        text += std::string(CraftingIngredients::kKeys[i]) + " = " + std::to_string(cost.counts[i]) + "; ";
    return text + "TurnsToCraft = " + std::to_string(turns) + "; Description = \"Text.Key\"; IsAVariationOf = \"" +
           base + "\";";
}

inline bool Same(const CraftingIngredients& a, const CraftingIngredients& b)
{
    return std::memcmp(a.counts, b.counts, sizeof(a.counts)) == 0;
}

inline std::string Show(const CraftingIngredients& c)
{
    return "{" + std::to_string(c.counts[0]) + ", " + std::to_string(c.counts[1]) + ", " +
           std::to_string(c.counts[2]) + ", " + std::to_string(c.counts[3]) + "}";
}

// A tally manager that keeps the crafting events, as {action, equipment, team, team in turn}.
class CraftTally : public TallyMan
{
public:
    void OnCraftEvent(const TallyCraftEvent& event) override
    {
        events.push_back({event.m_Kind, event.m_EquipIndex, event.m_TeamIndex, event.m_CurrentTeamIndex});
    }
    std::vector<std::vector<int32_t>> events;
};

// The one-shot sounds played while it lives, as "name x y", from the sound kit's record.
class Sounds
{
public:
    Sounds() { Current() = &m_record; }
    ~Sounds() { Current() = nullptr; }
    Sounds(const Sounds&) = delete;
    Sounds& operator=(const Sounds&) = delete;
    static std::vector<std::string> Heard()
    {
        std::vector<std::string> heard;
        if (Current() != nullptr)
            for (const SoundKit::PlayedSound& play : Current()->plays)
                heard.push_back(play.name + " " + std::to_string(int(play.position.x)) + " " +
                                std::to_string(int(play.position.y)));
        return heard;
    }

private:
    static SoundKit::SoundRecord*& Current()
    {
        static SoundKit::SoundRecord* current = nullptr;
        return current;
    }
    SoundKit::SoundRecord m_record;
};

// Rows given definitions for the test's life.
class Rows
{
public:
    Rows() { DefinitionRegistry::Reset(); }
    ~Rows()
    {
        for (const auto& row : m_rows)
            SetEquipDefinition(row.first, nullptr);
        DefinitionRegistry::Reset();
    }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    // The row's definition: the "Ingredients" section's text, and what else its root holds.
    void Put(uint32_t row, const std::string& ingredients, const std::string& root = "")
    {
        m_rows[row] = Parse("Row = { " + root + " Ingredients = { " + ingredients + " } }");
        SetEquipDefinition(row, m_rows[row].Get());
    }

private:
    std::map<uint32_t, HuxPtr<HuxScript::Datum>> m_rows;
};

// A match session and event stream as this machine sees them: every page sent comes back to
// every player, the sender included; the events this machine sends go to the others (kept in
// sent), and the events from the others are applied at the frame stamped on them.
class Channel : public NetGame::MatchChannel
{
public:
    Channel() { NetGame::SetMatchChannel(this); }
    ~Channel() override { NetGame::SetMatchChannel(nullptr); }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool IsLocalTurn() override { return localTurn; }
    void SendMatchBuffer(const char* form, const uint8_t* bytes, uint32_t length) override
    {
        pages.push_back({form, std::vector<uint8_t>(bytes, bytes + length)});
        inbox.push_back(pages.back());
    }
    bool TakeMatchBuffer(const char* form, std::vector<uint8_t>* bytes) override
    {
        for (auto it = inbox.begin(); it != inbox.end(); ++it)
            if (it->first == form)
            {
                *bytes = it->second;
                inbox.erase(it);
                return true;
            }
        return false;
    }
    void SendEventData(uint32_t kind, const uint8_t* bytes, uint32_t length) override
    {
        sent.push_back({kind, std::vector<uint8_t>(bytes, bytes + length)});
    }
    bool TakeDueEvent(uint32_t* kind, std::vector<uint8_t>* bytes) override
    {
        auto due = received.find(frame);
        if (due == received.end() || due->second.empty())
            return false;
        *kind = NetGame::kEvent_Crafting;
        *bytes = due->second.front();
        due->second.erase(due->second.begin());
        return true;
    }
    // An event of the crafting kind from another player, stamped for the frame.
    void Receive(uint32_t atFrame, const std::vector<uint8_t>& bytes) { received[atFrame].push_back(bytes); }

    bool localTurn = false;
    // The frame being run, as the test counts it.
    uint32_t frame = 0;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> pages;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> inbox;
    std::vector<std::pair<uint32_t, std::vector<uint8_t>>> sent;
    std::map<uint32_t, std::vector<std::vector<uint8_t>>> received;
};

inline std::vector<uint8_t> Record(uint32_t team, uint32_t id, uint32_t equipment, uint8_t action)
{
    uint8_t bytes[CraftingMan::kRequestBytes];
    CraftingMan::Encode(CraftingMan::Request{team, id, equipment, action, {0, 0, 0}}, bytes);
    return std::vector<uint8_t>(bytes, bytes + sizeof(bytes));
}

// Teams 0 to teams - 1, each its own alliance with two creatures, of the match type; the turn
// statistics, the team logic and a tally made for it, then the crafting manager by class id.
struct Round
{
    explicit Round(uint32_t matchType = 3, bool network = false, uint32_t teamCount = 4)
    {
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(teamCount);
        MatchSpec::SetNumAlliances(teamCount);
        for (uint32_t t = 0; t < teamCount; ++t)
        {
            MatchSpec::SetAllianceTeamCount(t, 1);
            MatchSpec::SetAllianceTeam(t, 0, t);
            MatchSpec::SetTeamSkurlCount(t, 2);
        }
        MatchSpec::SetMatchType(matchType);
        MatchSpec::SetNetworkGame(network);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        teams = harness.Attach<TeamLogic>(CLSID_TeamLogic);
    }
    ~Round()
    {
        crafting.Reset();
        MatchSpec::Invalidate();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::Validate();
        MatchSpec::EndEdit();
    }
    // The manager, made and initialised once the rows it reads are in.
    CraftingMan* Make()
    {
        crafting = harness.Attach<CraftingMan>(CLSID_CraftingMan);
        return crafting.Get();
    }
    void Stock(uint32_t team, const CraftingIngredients& stock)
    {
        teams->GetBlockForTest().teams[team].ingredients = stock;
    }
    CraftingIngredients StockOf(uint32_t team) const { return teams->GetIngredients(team); }

    Rows rows;
    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<TeamLogic> teams;
    HuxPtr<CraftTally> tally{new CraftTally};
    HuxPtr<CraftingMan> crafting;
};

// A round whose gun costs {2, 0, 0, 0} and takes two hand-overs and whose bat takes one and
// yields seeds, with the crafting manager made over them.
struct ManRound : Round
{
    static constexpr uint32_t kGunRow = 5;
    static constexpr uint32_t kBatRow = 11;
    explicit ManRound(uint32_t matchType = 3, bool network = false, const std::string& gunRoot = "")
        : Round(matchType, network)
    {
        rows.Put(kGunRow, Recipe({{2, 0, 0, 0}}, 2), gunRoot);
        rows.Put(kBatRow, Recipe({{1, 1, 0, 0}}, 1) + " Dismantle = { BananaBombSeeds = 3; }");
        man = Make();
    }
    // One frame of the program's, its number the channel's.
    void Step(Channel& channel)
    {
        ++channel.frame;
        harness.Frame();
    }
    CraftingMan* man = nullptr;
};
} // namespace CraftingTestKit
