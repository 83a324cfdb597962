/*
 * Exercises the upgrade of stored main files from older versions, the lock around a gamer's
 * MainData and the defaults a new gamer starts with. The upgrade tests build a file's text with
 * FileAt, load it through ReadFile and look at the installed tree through Value and ChildNames, so
 * they see what a game would see after a load. SaveData is reached through static functions and
 * keeps its state between calls, which is why a FreshSaveTree is declared before a test or table
 * row touches it. The tests of chain rules replace the real version steps with NoteStep, after
 * CreateRoot has named "now" as the current version.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../Physics/Collision/MaskTestKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"
#include "SaveDataKitScope.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/XMemoryStream.h"

using HuxScript::Datum;

namespace
{
// The end pointer bounds the text, so no terminator is needed. Callers that write Parse(...).Get()
// inside a call rely on the temporary HuxPtr living until that whole statement ends.
HuxPtr<Datum> Parse(const std::string& text)
{
    return Datum::Load("test", text.data(), text.data() + text.size());
}

// Loads text the way a stored file is loaded, version steps included, and hands back the result
// unchanged so that a test can expect a failure.
HRESULT ReadFile(uint64_t code, const std::string& text)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(text.data(), static_cast<uint32_t>(text.size())));
    return SaveData::ReadMainFile(code, stream.Get());
}

// The pieces are pasted in as they are, so the caller supplies the semicolons: FileAt("old", "A =
// 1;") gives MainFile = { VersionName = "old"; MainData = { A = 1; } SlotList = { } }, apart from
// spacing.
std::string FileAt(const char* version, const std::string& mainData, const std::string& slots = "")
{
    return std::string("MainFile = { VersionName = \"") + version + "\"; MainData = { " + mainData +
           " } SlotList = { " + slots + " } }";
}

// Keeps the order and any duplicates, since the tests compare whole lists. A null datum gives an
// empty list, so a missing entry shows up as a failed comparison and not as a crash.
std::vector<std::string> ChildNames(const Datum* datum)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; datum != nullptr && i < datum->GetChildCount(); ++i)
        names.push_back(datum->GetChild(i)->GetNameText());
    return names;
}

// Null means that the entry is absent; an entry that is there but empty gives "", and the tests
// rely on that difference. The text is not copied here, so read it before the gamer's data is
// replaced.
const char* Value(uint64_t code, const char* path)
{
    const Datum* found = SaveData::FindMainDataEntry(code, path);
    return found != nullptr ? found->GetValueText() : nullptr;
}

// Milstones stands here twice so that a step removing just the first one is noticed. Mission1 and
// Mission13 are both present because one of the added keys belongs to mission 13 alone, and
// MissionInfo is the second entry, which fixes where BonusMissionsInfo must appear.
const std::string kOldData = "TwitchUserData = { Name = \"n\"; } "
                             "MissionInfo = { Mission1 = { Done = 1; } Mission13 = { Done = 1; } } "
                             "Milstones = 1; Milstones = 2; Other = 1;";

// A file enters the chain at its own version and passes through the later steps only, so the
// additions shrink from row to row: "tubulidentata" gets everything, "seppuku" misses the first
// streaming group, and "dystopia" is left as it was.
TEST(SaveDataVersionsTest, EachVersionLoadsThroughTheStepsThatFollowIt)
{
    struct Case
    {
        const char* version;
        HRESULT result;
        std::vector<std::string> streaming; // TwitchUserData's children after the load
        // Three of these flags cover a second effect as well: mouseScroll also stands for
        // BonusMissionsInfo, sheepSaved for mission 13's BestScore, and played for the removal of
        // Milstones.
        bool mouseScroll, bonusKey, sheepSaved, played;
    };
    const std::vector<std::string> none = {"Name"};
    const std::vector<std::string> first = {"Name", "Framerate", "Quality", "Compression", "Bandwidth"};
    std::vector<std::string> both = first;
    // The order matters, because the lists are compared position by position: the earlier step's
    // children come first, then those of the later step.
    both.insert(both.end(), {"FlipWebcam", "WebcamDeviceId", "Capability"});
    const std::vector<std::string> second = {"Name", "FlipWebcam", "WebcamDeviceId", "Capability"};
    // The upper-case row shows that version names match without regard to case. An empty or
    // unknown name must fail and not pass for the current version.
    const Case cases[] = {
        {"tubulidentata", S_OK, both, true, true, true, true},
        {"seppuku", S_OK, second, false, false, true, true},
        {"chelonioidea", S_OK, none, false, false, false, true},
        {"chickaboom", S_OK, none, false, false, false, false},
        {"dystopia", S_OK, none, false, false, false, false},
        {"DYSTOPIA", S_OK, none, false, false, false, false},
        {"", E_FAIL, none, false, false, false, false},
        {"marmoset", E_FAIL, none, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        FreshSaveTree tree;
        SaveData::AddGamer(1);
        // Before is a marker in the old data: it must survive a load that fails.
        SaveData::ReplaceMainData(1, Parse("MainData = { Before = 1; }").Get());
        ASSERT_EQ(ReadFile(1, FileAt(c.version, kOldData)), c.result) << c.version;
        if (FAILED(c.result))
        {
            EXPECT_NE(Value(1, "Before"), nullptr) << c.version << ": nothing installed";
            // After a failure the old tree is still installed, so the checks below would be
            // looking at the wrong data.
            continue;
        }
        EXPECT_EQ(ChildNames(SaveData::FindMainDataEntry(1, "TwitchUserData")), c.streaming) << c.version;
        EXPECT_EQ(Value(1, "MouseCameraScroll") != nullptr, c.mouseScroll) << c.version;
        EXPECT_EQ(Value(1, "MissionInfo.Mission1.BonusKey") != nullptr, c.bonusKey) << c.version;
        EXPECT_EQ(Value(1, "MissionInfo.Mission1.SheepSaved") != nullptr, c.sheepSaved) << c.version;
        EXPECT_EQ(Value(1, "MissionInfo.Mission13.BestScore") != nullptr, c.sheepSaved) << c.version;
        EXPECT_EQ(Value(1, "MissionInfo.Mission1.BestScore"), nullptr) << c.version << ": mission 13 only";
        EXPECT_EQ(Value(1, "MissionInfo.Mission1.Played") != nullptr, c.played) << c.version;
        EXPECT_EQ(Value(1, "Milstones") == nullptr, c.played) << c.version << ": every misspelt key goes";
        const std::vector<std::string> top = ChildNames(SaveData::FindMainData(1));
        // The size is tested first so that top[2] exists. With kOldData the expected order is
        // TwitchUserData, MissionInfo, BonusMissionsInfo.
        const bool bonusInfo = top.size() > 2 && top[1] == "MissionInfo" && top[2] == "BonusMissionsInfo";
        EXPECT_EQ(bonusInfo, c.mouseScroll) << c.version << ": right after MissionInfo";
        if (c.streaming == both)
        {
            EXPECT_STREQ(Value(1, "TwitchUserData.Capability"), "4294967295");
            // EXPECT_STREQ tells "" from null, so this also proves that the entry was added.
            EXPECT_STREQ(Value(1, "TwitchUserData.WebcamDeviceId"), "");
            EXPECT_STREQ(Value(1, "TwitchUserData.Framerate"), "1");
        }
        // Changes made by the version steps during a load do not count as changes that still have
        // to be saved.
        EXPECT_FALSE(SaveData::IsDirty(1)) << c.version;
    }
}

// kCriteria_KillSheep becomes the count under KillSheep, and kCriteria_CompleteEveryLevel the one
// under CrushSheep. A value that is no number still gives a Milestones block, just without its
// count, while a file without Rewards gets no Milestones at all.
TEST(SaveDataVersionsTest, OldRewardsBecomeMilestonesWithRenamedCounts)
{
    struct Case
    {
        const char* name;
        const char* rewards;
        const char* killSheep;  // Milestones.KillSheep.SheepKilled1.Count, null when absent
        const char* crushSheep; // Milestones.CrushSheep.SheepKilled1.Count
        bool milestones;
    };
    const Case cases[] = {
        {"both counts", "Rewards = { kCriteria_KillSheep = 4; kCriteria_CompleteEveryLevel = 2; }", "4", "2",
         true},
        {"crush only", "Rewards = { kCriteria_CompleteEveryLevel = 7; }", nullptr, "7", true},
        {"unreadable", "Rewards = { kCriteria_KillSheep = \"many\"; }", nullptr, nullptr, true},
        {"no rewards", "Other = 1;", nullptr, nullptr, false},
    };
    for (const Case& c : cases)
    {
        FreshSaveTree tree;
        SaveData::AddGamer(1);
        ASSERT_EQ(ReadFile(1, FileAt("tubulidentata", c.rewards)), S_OK) << c.name;
        EXPECT_EQ(Value(1, "Rewards"), nullptr) << c.name;
        EXPECT_EQ(Value(1, "Milestones") != nullptr, c.milestones) << c.name;
        const char* kill = Value(1, "Milestones.KillSheep.SheepKilled1.Count");
        const char* crush = Value(1, "Milestones.CrushSheep.SheepKilled1.Count");
        // EXPECT_STREQ takes two nulls as equal and null against text as different, so the rows
        // with an absent count need no branch of their own.
        EXPECT_STREQ(kill, c.killSheep) << c.name;
        EXPECT_STREQ(crush, c.crushSheep) << c.name;
    }
}

// Under Milestones.M, SheepKilled and Done gain a "1" while Progress keeps its name. Count lies
// one level deeper and must stay as it is.
TEST(SaveDataVersionsTest, TheRenameStepSparesProgressAndAppendsOneElsewhere)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    ASSERT_EQ(ReadFile(1, FileAt("chelonioidea",
                                 "Milestones = { M = { Progress = 0.5; SheepKilled = { Count = 1; } "
                                 "Done = 1; } } Milstones = { }")),
              S_OK);
    EXPECT_EQ(ChildNames(SaveData::FindMainDataEntry(1, "Milestones.M")),
              std::vector<std::string>({"Progress", "SheepKilled1", "Done1"}));
    EXPECT_EQ(ChildNames(SaveData::FindMainDataEntry(1, "Milestones.M.SheepKilled1")),
              std::vector<std::string>({"Count"}))
        << "only the grandchildren are renamed";
    EXPECT_EQ(Value(1, "Milstones"), nullptr);
}

// A key name longer than any fixed buffer keeps all of its text and gains the "1" after it.
TEST(SaveDataVersionsTest, TheRenameStepKeepsALongNameWhole)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    // The lengths lie on both sides of a 256-byte buffer: 254 characters, the added "1" and a
    // terminator fill it exactly, and 255 is the first length that would not fit.
    for (size_t length : {254u, 255u, 256u, 300u, 1000u})
    {
        const std::string name(length, 'K');
        ASSERT_EQ(ReadFile(1, FileAt("chelonioidea", "Milestones = { M = { " + name + " = 1; } }")), S_OK)
            << length;
        EXPECT_EQ(ChildNames(SaveData::FindMainDataEntry(1, "Milestones.M")),
                  std::vector<std::string>({name + "1"}))
            << length;
    }
}

// Test chains: each step notes what it saw; "fail" fails at stage 3 on a slot whose value is "bad".
std::vector<std::string>* g_seen = nullptr;
// Stage 2 is the call for the MainData block, whose own value is empty, and stage 3 comes once for
// each slot; a load with the slots "good" and "bad" is noted as "2:", "3:good", "3:bad".
HRESULT NoteStep(uint32_t stage, Datum* datum)
{
    if (g_seen != nullptr)
        g_seen->push_back(std::to_string(stage) + ":" + datum->GetValueText());
    // Leaves a visible trace in MainData before any slot is reached, so a later failure would show
    // if the half-upgraded tree had been installed.
    if (stage == 2)
        HuxScript::AddNumber(datum, "Upgraded", 1u);
    return stage == 3 && std::strcmp(datum->GetValueText(), "bad") == 0 ? E_FAIL : S_OK;
}

TEST(SaveDataVersionsTest, AStepFailingOnALateSlotLeavesDataAndHashAsTheyWere)
{
    FreshSaveTree tree;
    SaveData::CreateRoot("now");
    SaveData::AddVersionStep("old", "now", NoteStep);
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse("MainData = { Mine = 1; }").Get());
    SaveData::AddSlot(1, "mine");
    // Sets the dirty mark on purpose, so that the test can see whether a failed load clears it.
    SaveData::MarkSynced(1, false);
    const XString hash = SaveData::GetContentHash(1);
    std::vector<uint8_t> before;
    // The saved bytes take in the slot list as well as MainData, so one comparison covers
    // everything the gamer had.
    ASSERT_EQ(SaveData::SaveMainFile(1, &before), S_OK);
    std::vector<std::string> seen;
    g_seen = &seen;
    // The failure comes on the second of three slots, when MainData and the first slot have
    // already been through the step.
    EXPECT_EQ(ReadFile(1, FileAt("old", "Theirs = 1;", "Slot = \"good\"; Slot = \"bad\"; Slot = \"late\";")),
              E_FAIL);
    // g_seen points at a local vector, and the load further down runs NoteStep again, so the
    // pointer is cleared first.
    g_seen = nullptr;
    EXPECT_EQ(seen, std::vector<std::string>({"2:", "3:good", "3:bad"})) << "stopped at the failing slot";
    std::vector<uint8_t> after;
    ASSERT_EQ(SaveData::SaveMainFile(1, &after), S_OK);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(SaveData::GetContentHash(1) == hash);
    EXPECT_TRUE(SaveData::IsDirty(1)) << "the dirty mark stays";
    // The same file without the bad slot now replaces everything, which shows that the failure
    // before it left nothing blocked.
    ASSERT_EQ(ReadFile(1, FileAt("OLD", "Theirs = 1;", "Slot = \"good\";")), S_OK);
    EXPECT_NE(Value(1, "Upgraded"), nullptr);
    EXPECT_EQ(Value(1, "Mine"), nullptr);
}

TEST(SaveDataVersionsTest, ChainsThatLeadNowhereOrRoundInACycleFail)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links;
        const char* version;
        HRESULT result;
    };
    // A version equal to the current one needs no link, and links may be recorded in any order. In
    // the last row the first record for "a" leads to "x", where the chain ends, and the second
    // record that would reach "now" is not tried.
    const Case cases[] = {
        {"no table", {}, "a", E_FAIL},
        {"no table, current", {}, "now", S_OK},
        {"cycle", {{"a", "b"}, {"b", "a"}}, "a", E_FAIL},
        {"own cycle", {{"a", "a"}}, "a", E_FAIL},
        {"ends elsewhere", {{"a", "b"}}, "a", E_FAIL},
        {"two links", {{"b", "now"}, {"a", "b"}}, "a", S_OK},
        {"first record wins", {{"a", "x"}, {"a", "now"}}, "a", E_FAIL},
    };
    for (const Case& c : cases)
    {
        FreshSaveTree tree;
        SaveData::CreateRoot("now");
        for (const auto& link : c.links)
            SaveData::AddVersionStep(link.first, link.second, NoteStep);
        HuxPtr<Datum> datum = Parse("MainData = { }");
        EXPECT_EQ(SaveData::UpgradeData(c.version, 2, datum.Get()), c.result) << c.name;
        if (FAILED(c.result))
        {
            // NoteStep adds Upgraded at stage 2, so a single step run on this datum would leave a
            // child. The whole chain must therefore be known to reach "now" before its first step
            // runs.
            EXPECT_EQ(datum->GetChildCount(), 0u) << c.name << ": nothing changed";
        }
    }
}

TEST(SaveDataVersionsTest, LockMainDataHoldsTheLockAgainstASecondThread)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse("MainData = { A = 1; }").Get());
    // A non-null answer means that the lock is now held, and each such answer needs its own
    // Unlock.
    HuxPtr<Datum> copy = SaveData::LockMainData(1);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Get(), SaveData::FindMainData(1)) << "a copy";
    HuxPtr<Datum> again = SaveData::LockMainData(1);
    ASSERT_TRUE(again) << "recursive on one thread";
    // Gives back the second of the two locks only; the first is still held while the other thread
    // tries.
    SaveData::Unlock();
    std::atomic<bool> entered{false};
    std::thread second(
        [&]
        {
            HuxPtr<Datum> theirs = SaveData::LockMainData(1);
            entered = true;
            if (theirs)
                SaveData::Unlock();
        });
    // Gives the second thread time to reach the lock. If it starts late, entered is still false,
    // so a slow machine cannot make the check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered.load()) << "waits while the first thread holds it";
    HuxScript::SetNumber(copy.Get(), "A", 2u);
    // The change was made in the private copy and becomes visible here in one go, before the lock
    // is released.
    SaveData::SetMainData(1, copy.Get());
    SaveData::Unlock();
    second.join();
    EXPECT_TRUE(entered.load());
    EXPECT_STREQ(Value(1, "A"), "2");
}

// Neither gamer was ever added, so both calls answer null, and the caller must not call Unlock.
// Had the first call kept the lock, the second thread would block and the join would never return.
TEST(SaveDataVersionsTest, ANullLockAnswerLeavesTheLockFree)
{
    FreshSaveTree tree;
    EXPECT_FALSE(SaveData::LockMainData(77));
    std::atomic<bool> entered{false};
    std::thread second(
        [&]
        {
            EXPECT_FALSE(SaveData::LockMainData(78));
            SaveData::SetMainData(78, nullptr);
            entered = true;
        });
    second.join();
    EXPECT_TRUE(entered.load());
}

TEST(SaveDataVersionsTest, ANewGamerStartsFromTheShippedDefaults)
{
    MaskTestKit::MountedBundle bundle;
    FreshSaveTree tree;
    EXPECT_EQ(SaveData::GetDefaultMainData(), nullptr) << "not loaded before the first gamer";
    // Empties the error list so that the count below covers only the loading of the defaults.
    HuxScript::ClearErrors();
    SaveData::AddDefaultGamer(9);
    // The streamed message is evaluated only when the check fails, so GetError(0) is asked for
    // only when there is an error to show.
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << std::string(HuxScript::GetError(0));
    ASSERT_NE(SaveData::GetDefaultMainData(), nullptr);
    EXPECT_EQ(SaveData::GetDefaultSibling(HuxPlatform::Gamer(9, 0)).GetSiblingIndex(), 0u);
    struct Key
    {
        const char* path;
        const char* value;
    };
    // A null value means that the key must exist whatever it holds. The paths have to match the
    // data letter for letter, PadCameraSensitvity included.
    const Key keys[] = {{"MusicVolume", nullptr},
                        {"SoundVolume", nullptr},
                        {"NarrationVolume", nullptr},
                        {"GraphicsLevel", nullptr},
                        {"ControlScheme", nullptr},
                        {"MicMode", "0"},
                        {"RumbleOnOff", nullptr},
                        {"PadCameraSensitvity", "4"},
                        {"MissionInfo.MissionCompleteStatus", "0"},
                        {"TrainingInfo.Training1.Completed", "0"},
                        {"TrainingInfo.Training10.MedalTime", nullptr},
                        {"CampaignInfo", nullptr},
                        {"Movies", nullptr},
                        {"ProgressLocks", nullptr},
                        {"SchemeList", nullptr},
                        {"UserTeamList.Team.TeamName", nullptr},
                        {"LastActiveTeam", nullptr},
                        {"Profile.current_level", "1"},
                        {"Profile.VehicleStats", nullptr},
                        {"EquipNothing", "50"},
                        {"EquipCraftedWeaponsStart", "67"},
                        {"SiblingList.Sibling.SiblingCode", "0"},
                        {"DefaultSibling", "0"},
                        {"GameLanguage", nullptr}};
    for (const Key& key : keys)
    {
        const char* value = Value(9, key.path);
        ASSERT_NE(value, nullptr) << key.path;
        if (key.value != nullptr)
        {
            EXPECT_STREQ(value, key.value) << key.path;
        }
    }
    EXPECT_EQ(SaveData::FindMainDataEntry(9, "UserTeamList")->GetChildCount(), 1u) << "one default team";
    EXPECT_TRUE(SaveData::IsDirty(9)) << "written at the first save";
    SaveData::AddDefaultGamer(10);
    ASSERT_NE(SaveData::FindMainData(10), nullptr);
    EXPECT_NE(SaveData::FindMainData(10), SaveData::FindMainData(9)) << "each gamer its own copy";
}

TEST(SaveDataVersionsTest, WithoutUsableDefaultsTheGamerIsAddedEmptyAndTheNextGamerTriesAgain)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::string folder = ::testing::TempDir() + "savedefaults_" + std::to_string(getpid());
    std::filesystem::create_directories(folder + "/CommonData");
    MaskTestKit::MountedBundle bundle(folder);
    FreshSaveTree tree;
    struct Case
    {
        const char* name;
        const char* file; // null: no file
    };
    // Both blocks are required: a file with MainData but no ClipData is refused as a whole, and
    // its A must not reach the gamer.
    const Case cases[] = {{"missing", nullptr},
                          {"no MainData", "InitSave = { ClipData = { } }"},
                          {"no ClipData", "InitSave = { MainData = { A = 1; } }"}};
    uint64_t code = 20;
    for (const Case& c : cases)
    {
        // Removing a file that is not there is no error, so the first pass needs no check.
        std::filesystem::remove(folder + "/CommonData/InitSave.txt");
        if (c.file != nullptr)
        {
            FILE* out = fopen((folder + "/CommonData/InitSave.txt").c_str(), "wb");
            ASSERT_NE(out, nullptr);
            fputs(c.file, out);
            fclose(out);
        }
        HuxScript::ClearErrors();
        // Each row takes a new code, from 21 on, because it is the adding of a new gamer that sets
        // off the load of the defaults.
        SaveData::AddDefaultGamer(++code);
        ASSERT_EQ(HuxScript::GetErrorCount(), 1u) << c.name;
        EXPECT_NE(std::string(HuxScript::GetError(0)).find("InitSave.txt"), std::string::npos) << c.name;
        ASSERT_NE(SaveData::FindMainData(code), nullptr) << c.name;
        EXPECT_EQ(SaveData::FindMainData(code)->GetChildCount(), 0u) << c.name;
        // A failed load leaves no defaults behind, and that is what lets the next gamer try again.
        EXPECT_EQ(SaveData::GetDefaultMainData(), nullptr) << c.name;
    }
    FILE* out = fopen((folder + "/CommonData/InitSave.txt").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    fputs("InitSave = { ClipData = { } MainData = { DefaultSibling = 0; } }", out);
    fclose(out);
    SaveData::AddDefaultGamer(++code);
    EXPECT_NE(Value(code, "DefaultSibling"), nullptr) << "the load is tried again";
    std::filesystem::remove_all(folder);
}
} // namespace
