// Saved counts that do not read as counts, of every criterion family that reads a count back from
// its saved progress: a number past 32 bits (the reader has written its low bits when it refuses
// it), a negative one, a fraction and a text each load as if the criterion had never saved; a
// count above the target loads as the target. Each row is judged by what play makes of it after.
#include <gtest/gtest.h>

#include <string>

#include "CatalogueTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveData.h"

using namespace CatalogueTestKit;

namespace
{
#define KILL(victim, vteam, kteam, equip) "7: i" #victim " i" #vteam " i" #kteam " i0 i1 i" #equip " i0|"
#define WON "5: i1 i0 i1 i0 b0 f10 b0|"

class Lobby : public NetSetup
{
public:
    bool IsConfabConnected() const override { return true; }
};

struct Family
{
    const char* definition;
    const char* saveName;
    const char* key;
    uint32_t target;
    // One step of play after the load, so that the count shows in the outcome.
    const char* script;
};

const Family kFamilies[] = {
    {"MissionComplete = { MissionID = 1; Count = 2; }", "MissionComplete1", "Count", 2, ""},
    {"GetKillsWithWeapon = { Count = 3; Weapon = \"Shotgun\"; Persist = 1; }", "GetKillsWithWeapon1", "Count", 3,
     KILL(3, 1, 0, 5)},
    {"CraftWeapons = { Count = 3; AnyLevel = 1; }", "CraftWeapons1", "Count", 3, "2: i1|20: i5 i0 i0|"},
    {"PlayGameType = { Type = \"Ranked\"; Count = 2; }", "PlayGameType1", "Count", 2, "2: i1|" WON},
    {"KillTotalNumSkurls = { NumKills = 5; }", "KillTotalNumSkurls1", "NumKills", 5, KILL(3, 1, 0, 5)},
    {"CompleteObjective = { Count = 1; Objectives = { O = \"Mission1\"; } }", "CompleteObjective1", "Count", 1,
     "25: i-1|"},
};

// Values the reader refuses, the first two after writing their low 32 bits (1 and 1215752191).
const char* const kHostile[] = {"4294967297", "99999999999", "18446744073709551617", "-1", "2.5", "\"seven\""};

class CatalogueHostileSaveTest : public CatalogueTest
{
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        HuxRegisterClasses();
        lobby = HuxPtr<Lobby>(new Lobby);
        lobby->SetGameType(1);
    }

    // The outcome of the family's criterion loaded over a saved key of that value (none: never
    // saved) and played one step on.
    std::string Loaded(const Family& family, const char* value)
    {
        SaveDataKit::Reset();
        CriteriaTestKit::GiveSaveData(kGamer);
        if (value != nullptr)
        {
            const std::string text =
                std::string(family.saveName) + " = { Completed = false; " + family.key + " = " + value + "; }";
            HuxPtr<HuxScript::Datum> saved = CriteriaTestKit::Definition(text);
            EXPECT_TRUE(saved) << text;
            if (!saved)
                return {};
            EXPECT_EQ(SaveData::SetProgressDatum(kGamer, "Milestones", "M", saved.Get()), S_OK);
        }
        criteria = CriteriaTestKit::MakeCriteriaMan();
        std::unique_ptr<Criterion> criterion = Make(*criteria, family.definition);
        EXPECT_NE(criterion, nullptr) << family.definition;
        if (!criterion)
            return {};
        EXPECT_STREQ(static_cast<const char*>(criterion->GetSaveName()), family.saveName);
        Play(*criterion, family.script);
        return Outcome(*criterion);
    }

    HuxPtr<Lobby> lobby;
};
} // namespace

TEST_F(CatalogueHostileSaveTest, ACountThatDoesNotReadLoadsAsNeverSaved)
{
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.definition);
        const std::string never = Loaded(family, nullptr);
        for (const char* value : kHostile)
            EXPECT_EQ(Loaded(family, value), never) << family.key << " = " << value;
        // A count that reads is progress: it is no test of the above unless it shows.
        EXPECT_NE(Loaded(family, std::to_string(family.target).c_str()), never);
    }
}

TEST_F(CatalogueHostileSaveTest, ACountAboveTheTargetLoadsAsTheTarget)
{
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.definition);
        const std::string atTarget = Loaded(family, std::to_string(family.target).c_str());
        for (const uint64_t above : {uint64_t(family.target) + 1, uint64_t(4294967295u)})
            EXPECT_EQ(Loaded(family, std::to_string(above).c_str()), atTarget) << family.key << " = " << above;
    }
}
