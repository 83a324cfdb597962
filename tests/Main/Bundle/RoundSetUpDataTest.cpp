// A round set up over the shipped game options and scripts: the match pair made as the game flow makes it,
// the round's managers made by class id and started, its first turn begun. Every tuning key a
// round reads without '?' is in the file, so the datum readers log no missing key.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "BootDataKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "Main/Code/Game/Src/Skurls/AI/AITestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Flow/MatchFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/App/GameVars.h"

namespace
{
// The names of the keys the datum readers found missing, once each.
std::set<std::string> MissingKeys(const std::string& log)
{
    std::set<std::string> keys;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        const std::string marker = "...the datum '";
        const size_t at = line.find(marker);
        if (at == std::string::npos || line.find("' is undefined") == std::string::npos)
            continue;
        const size_t from = at + marker.size();
        keys.insert(line.substr(from, line.find('\'', from) - from));
    }
    return keys;
}
} // namespace

TEST(RoundSetUpData, ARoundOverTheShippedOptionsMissesNoKey)
{
    // The shipped scripts, so that the pooled vehicles read their own definition files.
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    const std::string options = BootData::ReadShipped("CommonData/Scripts/GameOptions.txt");
    ASSERT_FALSE(options.empty());
    TurnKit::Setup setup;
    setup.gameVars = options.c_str();
    MatchKit::Rig rig(setup);
    ASSERT_TRUE(rig.harness.started);

    ErrorLogCapture log;
    ASSERT_TRUE(rig.Start());
    // Through the round's set-up into its first turn.
    rig.FramesToFirstTurn();
    ASSERT_NE(rig.Turns(), nullptr);
    EXPECT_EQ(rig.Turns()->GetMainState(), TurnLogic::kMainState_InTurn);

    // The capture sees what the readers log: a key no file gives is named.
    float probe = 0.0f;
    EXPECT_EQ(GameVars::ToFloat("NoSuchTuningKey", &probe), E_FAIL);
    std::set<std::string> missing = MissingKeys(log.Errors());
    EXPECT_EQ(missing.erase("NoSuchTuningKey"), 1u) << log.Errors();
    std::string names;
    for (const std::string& key : missing)
        names += key + "\n";
    EXPECT_TRUE(missing.empty()) << missing.size() << " keys missing:\n" << names;
}

// A computer team over the shipped options: the round makes the program's computer player by
// class id, which reads its two timings from the shipped file, and the team's first hot seat
// lays the opening plan with the banner, while no key goes missing.
TEST(RoundSetUpData, AComputerTeamsFirstTurnOverTheShippedOptions)
{
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    const std::string options = BootData::ReadShipped("CommonData/Scripts/GameOptions.txt");
    ASSERT_FALSE(options.empty());
    TurnKit::Setup setup;
    setup.gameVars = options.c_str();
    // Both teams the computer's: whichever plays first plays at level 4.
    setup.extra = []
    {
        MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
        MatchSpec::SetTeamAICharacter(1, XString("Graboid"));
    };
    MatchKit::Rig rig(setup);
    ASSERT_TRUE(rig.harness.started);
    MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
    AITestKit::TraceCatch traces;
    // The creature manager here is a stand-in with none: the computer player is given its own.
    HuxPtr<Skurl> creature = MatchHarness::Harness::Make<Skurl>(CLSID_Skurl);
    XVector2f at{100.0f, 100.0f};
    creature->SetUp(5, 0, 0, &at);
    struct LetGo
    {
        ~LetGo()
        {
            if (AIMan* ai = AIMan::GetInstance())
                ai->GetProcessor().UseCurrentSkurl(nullptr);
        }
    } letGo;

    ErrorLogCapture log;
    ASSERT_TRUE(rig.Start());
    bool hotSeatPlan = false;
    for (int frame = 0; frame < 2000; ++frame)
    {
        rig.Frame();
        TurnLogic* turns = rig.Turns();
        AIMan* ai = AIMan::GetInstance();
        if (turns == nullptr || ai == nullptr)
            continue;
        ai->GetProcessor().UseCurrentSkurl(creature.Get());
        // The plan as the hot seat lays it, before the think slice acts on it.
        if (turns->GetMainState() == TurnLogic::kMainState_HotSeat)
            hotSeatPlan = hotSeatPlan || !ai->GetProcessor().GetPlan().IsEmpty();
        ai->UpdateScheduled(0.0f);
        if (turns->GetMainState() == TurnLogic::kMainState_InTurn)
            break;
    }
    AIMan* ai = AIMan::GetInstance();
    ASSERT_NE(ai, nullptr);
    float swap = -1.0f;
    float hotSeat = -1.0f;
    ASSERT_EQ(GameVars::ToFloat("AIEquipSwapDelay", &swap), S_OK);
    ASSERT_EQ(GameVars::ToFloat("AIHotSeatTimeOut", &hotSeat), S_OK);
    EXPECT_GT(hotSeat, 0.0f);
    EXPECT_EQ(ai->GetProcessor().GetEquipSwapDelay(), swap);
    EXPECT_EQ(ai->GetProcessor().GetHotSeatTimeOut(), hotSeat);
    EXPECT_EQ(ai->GetCpuLevel(), 4u) << "team " << BaseTurnStats::GetCurrentTeam();
    EXPECT_TRUE(hotSeatPlan);
    EXPECT_NE(traces.Text().find("My CPU character is level #4, which is called 'Graboid'"), std::string::npos)
        << traces.Text();
    // The movement search the processor makes over its worlds, with the shipped options and
    // character: the creature's search from its place gives one table twice.
    AIMoveSearch& search = ai->GetProcessor().GetMoveSearch();
    EXPECT_EQ(search.GetJobCount(), 4u);
    EXPECT_EQ(search.GetVehicleJobStart(), 3u);
    EXPECT_EQ(search.GetMoveThinkingSecs(), search.GetCharacter(4).Get(kAIChar_MoveThinkingSecs));
    std::vector<uint8_t> tables[2];
    for (std::vector<uint8_t>& table : tables)
    {
        ASSERT_NE(ai->GetProcessor().GetSimulation(), nullptr) << "the round makes the worlds with the service";
        AISimulationManager& worlds = *ai->GetProcessor().GetSimulation();
        worlds.SelectKind(kSimulationKind_Traversal);
        for (uint32_t w = 0; w < worlds.GetWorldCount(kSimulationKind_Traversal); ++w)
            worlds.CopySkurlIntoWorld(creature.Get(), int32_t(w));
        const XVector2f from = creature->GetWorldPosition();
        search.Start(-1, -1, from.x, from.y, 0.0f, search.GetMoveThinkingSecs());
        for (int slice = 0; slice < 4000 && !search.Update(); ++slice)
        {
        }
        worlds.ReleaseKind(false);
        for (uint32_t i = 0; i < search.GetNodeCount(); ++i)
        {
            const uint8_t* bytes = reinterpret_cast<const uint8_t*>(search.GetNode(int32_t(i)));
            table.insert(table.end(), bytes, bytes + sizeof(AIMoveNode));
        }
    }
    EXPECT_GE(tables[0].size(), sizeof(AIMoveNode));
    EXPECT_EQ(tables[1], tables[0]);
    EXPECT_TRUE(MissingKeys(log.Errors()).empty()) << log.Errors();
}
