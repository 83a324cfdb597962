// The catalogue tests' kit: a three-team match (team 0 played by gamer 1000, team 2 by another
// gamer in the same alliance, team 1 a computer team of the other alliance, three creatures
// each), a criterion made by the service's factory from definition text and loaded, and an
// event script of rows "event: cells" ("i5", "b1", "f2.5", "-" for an empty cell) played into
// it. The outcome reads back completion, confirmation, dirtiness, the state cells and the
// progress pair as one line.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../Match/MatchSpecFixture.h"
#include "../CriteriaTestKit.h"
#include "../../Match/Harness/SeatedUsersKit.h"
#include "Skurls/Input/UserMan.h"

namespace CatalogueTestKit
{
constexpr uint64_t kGamer = 1000;

// Players 0 and 2 are local users 0 and 1 (gamers 1000 and 1001); player 1 is nobody's.
struct Users
{
    Users()
    {
        MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(kGamer, 0, "Player"), 0), 0);
        MatchHarness::SeatedUsers::Seat(1, GamerSibling(HuxPlatform::Gamer(kGamer + 1, 0, "Player"), 0), 2);
        UserMan::SetPrimaryUser(0);
    }
    MatchHarness::SeatedUsers seated;
};

// Teams 0 and 2 in alliance 0, team 1 ("Bot") in alliance 1; creature health 100, 90, 80;
// vehicles as listed by type (a drill boat and a tank unless told).
inline void BuildMatch(const std::vector<uint32_t>& vehicleTypes = {8, 1}, uint32_t matchType = 0)
{
    MatchSpecTesting::Build(
        [&]
        {
            MatchSpec::SetNumTeams(3);
            MatchSpec::SetTeamAICharacter(1, XString("Bot"));
            for (uint32_t t = 0; t < 3; ++t)
            {
                MatchSpec::SetTeamSkurlCount(t, 3);
                for (uint32_t c = 0; c < 3; ++c)
                    MatchSpec::SetSkurlHealth(t, c, 100 - 10 * c);
            }
            MatchSpec::SetNumAlliances(2);
            MatchSpec::SetAllianceTeamCount(0, 2);
            MatchSpec::SetAllianceTeam(0, 0, 0);
            MatchSpec::SetAllianceTeam(0, 1, 2);
            MatchSpec::SetAllianceTeamCount(1, 1);
            MatchSpec::SetAllianceTeam(1, 0, 1);
            MatchSpec::SetNumVehicles(uint32_t(vehicleTypes.size()));
            for (uint32_t v = 0; v < vehicleTypes.size(); ++v)
                MatchSpec::SetVehicleType(v, vehicleTypes[v]);
            MatchSpec::SetMatchType(matchType);
        });
}

// One row's cells, kept alive while the criterion reads them.
class Cells
{
public:
    explicit Cells(const std::string& text)
    {
        std::istringstream in(text);
        std::string cell;
        while (in >> cell && m_list.size() < m_ints.size())
        {
            const size_t i = m_list.size();
            const char* value = cell.c_str() + 1;
            if (cell[0] == 'i')
            {
                m_ints[i] = int32_t(std::strtol(value, nullptr, 10));
                m_list.emplace_back(&m_ints[i], kCriteriaArg_Int);
            }
            else if (cell[0] == 'b')
            {
                m_bools[i] = cell[1] == '1';
                m_list.emplace_back(&m_bools[i], kCriteriaArg_Bool);
            }
            else if (cell[0] == 'f')
            {
                m_floats[i] = std::strtof(value, nullptr);
                m_list.emplace_back(&m_floats[i], kCriteriaArg_Float);
            }
            else
                m_list.emplace_back();
        }
    }
    const CriteriaArgList& List() const { return m_list; }

private:
    std::array<int32_t, 8> m_ints{};
    std::array<bool, 8> m_bools{};
    std::array<float, 8> m_floats{};
    CriteriaArgList m_list;
};

// Plays "event: cells" rows, one a line or separated by '|'.
inline void Play(Criterion& criterion, const std::string& script)
{
    std::string rows = script;
    for (char& c : rows)
        if (c == '|')
            c = '\n';
    std::istringstream in(rows);
    std::string row;
    while (std::getline(in, row))
    {
        const size_t colon = row.find(':');
        if (colon == std::string::npos)
            continue;
        const Cells cells(row.substr(colon + 1));
        criterion.OnEvent(int32_t(std::strtol(row.c_str(), nullptr, 10)), cells.List());
    }
}

// "done confirmed dirty i3/i3 0/0"
inline std::string Outcome(const Criterion& criterion)
{
    CriteriaArg current, target;
    criterion.GetStateCells(&current, &target);
    uint32_t count = 0, goal = 0;
    criterion.GetProgress(&count, &goal);
    return std::string(criterion.IsComplete(false) ? "done" : "open") +
           (criterion.IsConfirmed() ? " confirmed" : " unconfirmed") + (criterion.IsDirty() ? " dirty " : " clean ") +
           CriteriaTestKit::CellText(current) + "/" + CriteriaTestKit::CellText(target) + " " + std::to_string(count) +
           "/" + std::to_string(goal);
}

// The definition's criterion as the service's factory makes it, loaded under Milestones/M
// and with its dirty flag cleared.
inline std::unique_ptr<Criterion> Make(CriteriaMan& criteria, const std::string& definitionText, uint32_t id = 1)
{
    HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(definitionText);
    if (!definition)
        return nullptr;
    const int32_t type = CriterionTypeFromName(definition->GetNameText());
    std::unique_ptr<Criterion> made(criteria.CreateCriterion(CriteriaTestKit::Gamer(kGamer), id, type, -1));
    if (made)
    {
        made->Load("Milestones", "M", definition.Get());
        made->ClearDirty();
    }
    return made;
}

struct Row
{
    const char* what;
    const char* definition;
    const char* script;
    const char* outcome;
};

// The fixture every catalogue table runs in.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        BuildMatch();
        criteria = CriteriaTestKit::MakeCriteriaMan();
        ASSERT_TRUE(criteria);
    }
    void TearDown() override
    {
        MatchSpecTesting::BuildDefaults();
    }

    void RunTable(const std::vector<Row>& rows)
    {
        for (const Row& row : rows)
        {
            std::unique_ptr<Criterion> criterion = Make(*criteria, row.definition);
            ASSERT_NE(criterion, nullptr) << row.what;
            Play(*criterion, row.script);
            EXPECT_EQ(Outcome(*criterion), row.outcome) << row.what;
        }
    }

    CriteriaTestKit::SaveDataScope saveData;
    Users users;
    HuxPtr<CriteriaMan> criteria;
};
} // namespace CatalogueTestKit
