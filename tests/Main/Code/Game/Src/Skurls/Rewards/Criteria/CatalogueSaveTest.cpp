/*
 * Plays each row's first script into a criterion, saves it, and checks the stored keys by name,
 * value and order. The store then goes through text and back under a replaced service, so what the
 * second criterion knows at that point can come from the text alone. A further script shows that
 * counting resumes from the restored state. Rows share the fixture's match and the lobby, but each
 * begins with its own save data.
 */
#include <gtest/gtest.h>

#include "CatalogueTestKit.h"
#include "../../Profile/SaveDataTestKit.h"
#include "Skurls/Online/NetSetup.h"

using namespace CatalogueTestKit;

namespace
{
// The closing '|' ends the row, so adjacent macros join into one script for Play.
#define KILL(victim, vteam, kteam, equip) "7: i" #victim " i" #vteam " i" #kteam " i0 i1 i" #equip " i0|"
#define WON "5: i1 i0 i1 i0 b0 f10 b0|"

class Lobby : public NetSetup
{
public:
    bool IsConfabConnected() const override { return true; }
};
} // namespace

using CatalogueSaveTest = CatalogueTest;

// Each saving shape is stored, written out as text, read back into save data and a criteria
// service made afresh, and the criterion made again from its definition goes on from there.
TEST_F(CatalogueSaveTest, EachSavedShapeReadsBackIntoAFreshService)
{
    HuxRegisterClasses();
    HuxPtr<Lobby> lobby(new Lobby);
    lobby->SetGameType(1);
    const struct
    {
        const char* definition;
        // Children in stored order, joined by spaces. For CraftSelectedWeapons the flags follow
        // the Wep list: crafting 5 and 7 stores b0 and b2 as true, and crafting 6 after the reload
        // completes the set.
        const char* savedKeys;
        const char* before;
        const char* reloaded;
        const char* after;
        const char* outcome;
    } rows[] = {
        {"MissionComplete = { MissionID = 1; Count = 2; }", "Count=1", WON, "open unconfirmed clean i1/i2 1/2", WON,
         "done confirmed dirty i2/i2 2/2"},
        {"KillAllEnemySkurls = { }", "Completed=true", WON, "done unconfirmed clean b1/b1 0/0", "", "done unconfirmed clean b1/b1 0/0"},
        {"GetKillsWithWeapon = { Count = 3; Weapon = \"Shotgun\"; Persist = 1; }", "Completed=false Count=1",
         KILL(3, 1, 0, 5), "open unconfirmed clean i1/i3 1/3", KILL(4, 1, 0, 5) KILL(5, 1, 0, 5),
         "done confirmed dirty i3/i3 3/3"},
        {"CraftWeapons = { Count = 3; AnyLevel = 1; }", "Count=2 Completed=false", "2: i1|20: i5 i0 i0|20: i6 i0 i0|",
         "open unconfirmed clean i2/i3 0/0", "2: i1|20: i5 i0 i0|" WON, "done confirmed dirty i3/i3 0/0"},
        {"PlayGameType = { Type = \"Ranked\"; Count = 2; }", "Completed=false Count=1", "2: i1|" WON,
         "open unconfirmed clean b0/b1 1/2", "2: i1|" WON, "done confirmed dirty b1/b1 2/2"},
        {"KillTotalNumSkurls = { NumKills = 5; }", "Completed=false NumKills=2", KILL(3, 1, 0, 5) KILL(4, 1, 0, 5),
         "open unconfirmed clean b0/b1 2/5", KILL(5, 1, 0, 5), "open unconfirmed dirty b0/b1 3/5"},
        {"CraftSelectedWeapons = { Wep = \"Shotgun\"; Wep = \"Uzi\"; Wep = \"Jetpack\"; }",
         "Completed=false b0=true b1=false b2=true", "2: i1|20: i5 i0 i0|20: i7 i0 i0|", "open unconfirmed clean b0/b1 0/0",
         "2: i1|20: i6 i0 i0|", "done confirmed dirty b1/b1 0/0"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.definition);
        SaveDataKit::Reset();
        CriteriaTestKit::GiveSaveData(kGamer);
        std::unique_ptr<Criterion> criterion = Make(*criteria, row.definition);
        Play(*criterion, row.before);
        criterion->Save();
        HuxPtr<HuxScript::Datum> saved = SaveData::GetProgressDatum(kGamer, "Milestones", "M", criterion->GetSaveName());
        // A failed ASSERT leaves the whole test, so the remaining rows do not run.
        ASSERT_TRUE(saved);
        std::string keys;
        for (uint32_t i = 0; i < saved->GetChildCount(); ++i)
            keys += std::string(i == 0 ? "" : " ") + saved->GetChild(i)->GetNameText() + "=" + saved->GetChild(i)->GetValueText();
        EXPECT_EQ(keys, row.savedKeys);

        const std::string text(SaveDataKit::WriteText(kGamer));
        // The criterion goes before the service that made it is replaced below.
        criterion.reset();
        SaveDataKit::Reset();
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, text.c_str()), S_OK);
        criteria = CriteriaTestKit::MakeCriteriaMan();
        criterion = Make(*criteria, row.definition);
        // Reads "clean" because Make clears the dirty flag after loading, and "unconfirmed" even
        // for a restored completion.
        EXPECT_EQ(Outcome(*criterion), row.reloaded);
        Play(*criterion, row.after);
        EXPECT_EQ(Outcome(*criterion), row.outcome);
    }
}
