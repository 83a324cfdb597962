// A round set up over the shipped game options and scripts: the match pair made as the game flow makes it,
// the round's managers made by class id and started, its first turn begun. Every tuning key a
// round reads without '?' is in the file, so the datum readers log no missing key.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "BootDataKit.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "Main/Code/Game/Src/Skurls/Match/Flow/MatchFlowTestKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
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
    for (int frame = 0; frame < 2000; ++frame)
    {
        rig.Frame();
        TurnLogic* turns = rig.Turns();
        if (turns != nullptr && turns->GetMainState() == TurnLogic::kMainState_InTurn)
            break;
    }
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
