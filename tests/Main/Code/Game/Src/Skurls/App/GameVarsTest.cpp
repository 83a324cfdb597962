/*
 * Checks GameVars, a tree of named variables, by filling it from text and setters and reading it
 * back through dotted paths. The tree belongs to GameVars itself and not to an object a test
 * holds, so the fixture creates it before its tests and destroys it after them, and a test that
 * needs an empty tree again calls Create once more. Merge writes statements to a scratch file and
 * loads them, while TopLevelNames and Text turn the tree into plain strings to compare. The
 * start-up test stands outside the fixture, because there the tree comes from StartedGame and its
 * switches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/App/GameVars.h"
#include "XApp/LogicalRandom.h"

using GameTestKit::ScratchFolder;
using GameTestKit::StartedGame;
using HuxScript::Datum;

namespace
{
// The variables of their own for one test, the datum system started meanwhile.
class GameVarsTest : public ::testing::Test
{
protected:
    // The tree is created last, once the log and the storage are in place. A failed ASSERT here
    // makes the framework skip the test body, so no test runs without its tree.
    void SetUp() override
    {
        GameTestKit::Log();
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        ASSERT_EQ(GameVars::Create(), S_OK);
    }
    void TearDown() override
    {
        GameVars::Destroy();
        SetDefaultStorage(nullptr);
    }
    // A file of the given statements under one top-level name, merged.
    HRESULT Merge(const std::string& statements)
    {
        // The wrapper name does not become part of any path: Merge("Other = 1;") writes a
        // GameOptions block, yet the key is then read as "Other". The string Write returns lives
        // until the end of this statement, so the pointer from c_str() holds for the whole load.
        return GameVars::LoadFile(
            folder.Write("Options.txt", "GameOptions = {\n" + statements + "\n}\n").c_str());
    }

    ScratchFolder folder;
};

// Keeps the order of the children, which the merge tests compare as well as the names. Without a
// root the list is empty.
std::vector<std::string> TopLevelNames()
{
    std::vector<std::string> names;
    const Datum* root = GameVars::Get();
    for (uint32_t i = 0; root != nullptr && i < root->GetChildCount(); ++i)
        names.emplace_back(root->GetChild(i)->GetNameText());
    return names;
}

// A failed read or a null text becomes "<missing>", so a comparison reports a missing key as a
// plain difference between strings instead of building a string from null.
std::string Text(const char* path)
{
    const char* text = nullptr;
    return SUCCEEDED(GameVars::AsText(path, &text)) && text != nullptr ? text : "<missing>";
}

// Default and Near stand at several levels with different values, so the number found tells which
// level answered: Default is 1 under Camera, 100 under Zoom and 300 under Replay, while Near is 2
// under Camera and 5 under Replay but absent directly under Zoom.
const char* const kCameraBlock = R"(
    Camera = {
        Zoom = {
            Default = 100;
            LevelEditorCloseDistance = 800;
            Replay = { Default = 300; Near = 5; }
        }
        Default = 1;
        Near = 2;
    }
)";
} // namespace

// The start-up reads the switches first and merges the options file after them: a key the
// file names takes the file's value and moves behind the keys the switches made.
TEST(GameVarsStartUpTest, TheFileMergedAfterTheSwitchesWinsAndItsKeysMoveLast)
{
    // Declared before the game so that it is destroyed after it, as the game is given this
    // folder's path.
    ScratchFolder bundle;
    bundle.Write("GameOptions.txt",
                 "GameOptions = { NoSound = false; Camera = { Zoom = 5; } NoSound = \"twice\"; }");
    StartedGame game("/NOSOUND /NOMUSIC", bundle.path);
    ASSERT_TRUE(game.Started());
    // Only the start-up has run so far: the keys are in the tree, but nothing of the options file
    // is, as there is no Camera yet.
    EXPECT_EQ(TopLevelNames(), (std::vector<std::string>{"NoTitleScreen", "NoSound", "NoMusic"}));
    const std::string file = "root:/GameOptions.txt";
    const uint32_t changes = GameVars::GetChangeCount();
    // From NoTitleScreen, NoSound, NoMusic the first NoSound of the file goes behind NoMusic,
    // Camera is added after it, and the second NoSound goes behind Camera. The three statements
    // still count as one change, since the count moves once for the load.
    ASSERT_EQ(GameVars::LoadFile(file.c_str()), S_OK);
    EXPECT_EQ(GameVars::GetChangeCount(), changes + 1);
    // The file's second NoSound replaces its first, as any later key of a name does.
    EXPECT_EQ(TopLevelNames(), (std::vector<std::string>{"NoTitleScreen", "NoMusic", "Camera", "NoSound"}));
    EXPECT_EQ(Text("NoSound"), "twice");
    EXPECT_EQ(Text("NoMusic"), "true");
    EXPECT_EQ(Text("Camera.Zoom"), "5");
}

TEST_F(GameVarsTest, AFileThatDoesNotLoadMergesNothingButCountsAsALoad)
{
    // A key set beforehand shows that a failed load leaves the existing tree alone. The count is
    // taken after this call, because a setter moves it too.
    ASSERT_EQ(GameVars::SetBool("Kept", true), S_OK);
    const uint32_t changes = GameVars::GetChangeCount();
    EXPECT_EQ(GameVars::LoadFile((folder.path + "/Missing.txt").c_str()), E_FAIL);
    EXPECT_EQ(GameVars::LoadFile(folder.Write("Broken.txt", "Options = { A = ; }").c_str()), E_FAIL);
    // One for the missing file and one for the text that does not parse.
    EXPECT_EQ(GameVars::GetChangeCount(), changes + 2);
    EXPECT_EQ(TopLevelNames(), std::vector<std::string>{"Kept"});
}

TEST_F(GameVarsTest, SettersMakeTheirPathWithTheTokenKindOfTheirValue)
{
    struct Case
    {
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        HRESULT (*set)();
        const char* path;
        const char* text;
        int32_t kind;
    };
    // The kind follows the setter and not the value: 7 is written by SetInt and stays signed
    // although it is positive. 4000000000 lies above 2147483647, the largest signed 32-bit value,
    // so it would not survive a detour through a signed integer.
    const Case cases[] = {
        {[] { return GameVars::SetBool("Flags.On", true); }, "Flags.On", "true",
         HuxScript::kToken_Identifier},
        {[] { return GameVars::SetBool("Flags.Off", false); }, "Flags.Off", "false",
         HuxScript::kToken_Identifier},
        {[] { return GameVars::SetUint("Count", 4000000000u); }, "Count", "4000000000",
         HuxScript::kToken_Unsigned},
        {[] { return GameVars::SetInt("Offset", -5); }, "Offset", "-5", HuxScript::kToken_Signed},
        {[] { return GameVars::SetInt("Positive", 7); }, "Positive", "7", HuxScript::kToken_Signed},
        {[] { return GameVars::SetText("Level.Name", "Pier 3"); }, "Level.Name", "Pier 3",
         HuxScript::kToken_String},
    };
    for (const Case& c : cases)
    {
        // Taken anew for each row, so that every setter is shown to move the count by exactly one,
        // even when it has to make a parent section on the way, as "Level.Name" does.
        const uint32_t changes = GameVars::GetChangeCount();
        ASSERT_EQ(c.set(), S_OK) << c.path;
        EXPECT_EQ(GameVars::GetChangeCount(), changes + 1) << c.path;
        Datum* found = nullptr;
        ASSERT_EQ(GameVars::FindSection(c.path, &found), S_OK) << c.path;
        EXPECT_STREQ(found->GetValueText(), c.text) << c.path;
        EXPECT_EQ(found->GetValue().GetKind(), c.kind) << c.path;
    }
    // Each reader takes the kind its setter wrote.
    bool on = false;
    uint32_t count = 0;
    int32_t offset = 0;
    float positive = 0.0f;
    EXPECT_EQ(GameVars::ToBool("Flags.On", &on), S_OK);
    EXPECT_TRUE(on);
    EXPECT_EQ(GameVars::ToUint("Count", &count), S_OK);
    EXPECT_EQ(count, 4000000000u);
    // ToInt answers 1 here where the other readers answer S_OK. SUCCEEDED accepts both, but a
    // caller comparing with S_OK would take this success for a failure.
    EXPECT_EQ(GameVars::ToInt("Offset", &offset), 1);
    EXPECT_EQ(offset, -5);
    // A signed token can also be read as a float: the 7 written by SetInt comes back as 7.0f.
    EXPECT_EQ(GameVars::ToFloat("Positive", &positive), S_OK);
    EXPECT_EQ(positive, 7.0f);
    // Flags is listed once, because the path "Flags.Off" goes into the section that "Flags.On"
    // made.
    EXPECT_EQ(TopLevelNames(), (std::vector<std::string>{"Flags", "Count", "Offset", "Positive", "Level"}));
}

TEST_F(GameVarsTest, WithoutATreeSettersFailAndToBoolAnswersOneLeavingItsOutput)
{
    GameVars::Destroy();
    EXPECT_EQ(GameVars::SetBool("A", true), E_FAIL);
    // Tried with true and then with false: a reader that wrote either value into its output would
    // fail one of the two.
    bool flag = true;
    EXPECT_EQ(GameVars::ToBool("A", &flag), S_FALSE);
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(GameVars::ToBool("A", &flag), S_FALSE);
    EXPECT_FALSE(flag);
    // Starts as a non-null pointer, never followed, so that the null afterwards must have been
    // written by FindSection.
    Datum* found = reinterpret_cast<Datum*>(&flag);
    EXPECT_EQ(GameVars::FindSection("A", &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(GameVars::ShouldAutoBakeWorld());
    EXPECT_EQ(GameVars::GetDebugWeapon(), GameVars::kNoDebugWeapon);
    EXPECT_EQ(GameVars::FindCameraValue("Zoom"), nullptr);
    // Puts a tree back, so that TearDown destroys one here as after the other tests.
    ASSERT_EQ(GameVars::Create(), S_OK);
}

TEST_F(GameVarsTest, FindSectionAnswersTheDatumOrFailsWithNull)
{
    ASSERT_EQ(Merge(kCameraBlock), S_OK);
    Datum* found = nullptr;
    // Paths match without regard to case, while the name of the datum keeps the spelling of the
    // text it was loaded from.
    EXPECT_EQ(GameVars::FindSection("camera.zoom.REPLAY", &found), S_OK);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->GetNameText(), "Replay");
    // The number is the value of E_FAIL, written out; the cast is needed because the literal is
    // unsigned and HRESULT is signed. The pointer still holds Replay from the call before, so the
    // null shows that a failure clears it.
    EXPECT_EQ(GameVars::FindSection("Camera.Far", &found), static_cast<HRESULT>(0x80004005));
    EXPECT_EQ(found, nullptr);
}

TEST_F(GameVarsTest, TheRandomSeedIsTheVariableEvenZeroElseTheGeneratorsNextValue)
{
    // Seeding twice with the same number makes the draw taken here and the one inside
    // GetRandomSeed the same draw. The modulus keeps a drawn seed between 0 and 2147483646.
    LogicalRandom::Seed(1234);
    const uint32_t expected = LogicalRandom::GetUint() % 2147483647u;
    LogicalRandom::Seed(1234);
    EXPECT_EQ(GameVars::GetRandomSeed(true), expected);
    for (int i = 0; i < 32; ++i)
        EXPECT_LT(GameVars::GetRandomSeed(false), 2147483647u);

    // Zero counts as a set seed and not as "none given", so the presence of the key decides and
    // not its value.
    ASSERT_EQ(GameVars::SetUint("RandomSeed", 0), S_OK);
    LogicalRandom::Seed(1234);
    EXPECT_EQ(GameVars::GetRandomSeed(true), 0u);
    EXPECT_EQ(LogicalRandom::GetUint() % 2147483647u, expected) << "a set seed draws nothing";
    // The largest 32-bit value would become 1 if it went through the modulus used for drawn seeds,
    // so getting it back whole shows that the variable bypasses it.
    ASSERT_EQ(GameVars::SetUint("RandomSeed", 4294967295u), S_OK);
    EXPECT_EQ(GameVars::GetRandomSeed(false), 4294967295u) << "the variable is not reduced";
}

TEST_F(GameVarsTest, AutoBakingFollowsTheOverrideThenTheKey)
{
    struct Case
    {
        const char* statements;
        bool bake;
    };
    // A missing key means baking, and a named landscape turns baking off even where AutoBakeWorld
    // is true.
    const Case cases[] = {
        {"Other = 1;", true},
        {"AutoBakeWorld = false;", false},
        {"AutoBakeWorld = true;", true},
        {"AutoBakeWorld = true; LoadLandscapeOverride = \"Docks\";", false},
        {"AutoBakeWorld = true; LoadLandscapeOverride = \"\";", true},
    };
    for (const Case& c : cases)
    {
        // A new tree for each row, or keys merged by earlier rows would still be there for this
        // one.
        ASSERT_EQ(GameVars::Create(), S_OK);
        ASSERT_EQ(Merge(c.statements), S_OK) << c.statements;
        EXPECT_EQ(GameVars::ShouldAutoBakeWorld(), c.bake) << c.statements;
    }
}

// Names 1 to 4 over one "Camera" block: name 1 exactly, names 3 and 4 falling back to the more
// general values, name 2 only when present.
TEST_F(GameVarsTest, CameraLookupsFallBackFromTheMostParticularName)
{
    ASSERT_EQ(Merge(kCameraBlock), S_OK);
    struct Case
    {
        const char* names[4];
        const char* found; // name and value of the datum reached; null for none
    };
    // Zoom, Missing, Default finds no Missing, looks under Zoom first and stops at 100 without
    // reaching the 1 under Camera. With Near in its place Zoom has nothing, so the search goes on
    // to Camera and gives 2. Missing as name 1 ends the lookup with null, although Camera has a
    // Default of its own.
    const Case cases[] = {
        {{"Zoom", "LevelEditorCloseDistance", nullptr, nullptr}, "LevelEditorCloseDistance=800"},
        {{"Zoom", "Replay", "Near", nullptr}, "Near=5"},
        {{"Zoom", "Replay", "Default", nullptr}, "Default=300"},
        // Name 3 under neither the current datum nor the fall-back: the fall-back itself.
        {{"Zoom", "Replay", "Far", nullptr}, "Zoom="},
        // Name 2 missing: names 3 and 4 search under name 1's datum and the section.
        {{"Zoom", "Missing", "Default", nullptr}, "Default=100"},
        {{"Zoom", "Missing", "Near", nullptr}, "Near=2"},
        {{"Zoom", "Missing", nullptr, "Default"}, "Default=100"},
        // Name 4 missing: the current datum.
        {{"Zoom", "Replay", "Near", "Missing"}, "Near=5"},
        {{"Zoom", "Replay", nullptr, "Default"}, "Default=300"},
        {{"Zoom", "Replay", nullptr, "Missing"}, "Replay="},
        // Name 1 has no fall-back.
        {{"Missing", nullptr, "Default", nullptr}, nullptr},
        {{nullptr, nullptr, "Near", nullptr}, "Near=2"},
        {{nullptr, nullptr, nullptr, nullptr}, "Camera="},
    };
    for (const Case& c : cases)
    {
        const Datum* found = GameVars::FindCameraValue(c.names[0], c.names[1], c.names[2], c.names[3]);
        // A null name is shown as "-", since neither a std::string nor a stream may be given a
        // null text.
        const std::string label = std::string(c.names[0] ? c.names[0] : "-") + "." +
                                  (c.names[1] ? c.names[1] : "-") + "." + (c.names[2] ? c.names[2] : "-") +
                                  "." + (c.names[3] ? c.names[3] : "-");
        if (c.found == nullptr)
        {
            EXPECT_EQ(found, nullptr) << label;
            continue;
        }
        ASSERT_NE(found, nullptr) << label;
        // A section has no value text of its own, which is why reaching Zoom itself reads as
        // "Zoom=".
        EXPECT_EQ(std::string(found->GetNameText()) + "=" + found->GetValueText(), c.found) << label;
    }
    EXPECT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 800.0f);
    EXPECT_EQ(GameVars::GetCameraFloat("Zoom", "Missing", "Near"), 2.0f);
    // A lookup that finds nothing reads as 0, which a caller cannot tell from a stored 0.
    EXPECT_EQ(GameVars::GetCameraFloat("Missing"), 0.0f);
}

// The section is cached with the change count; a new root, or none, makes the cache point at
// nodes the old tree gave back.
TEST_F(GameVarsTest, TheCameraSectionIsLookedUpAgainAfterARootChanges)
{
    ASSERT_EQ(Merge(kCameraBlock), S_OK);
    // This read fills the cache with a node of the present tree. Without it the check after Create
    // would pass even if the cache were never looked at again.
    ASSERT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 800.0f);
    ASSERT_EQ(GameVars::Create(), S_OK);
    EXPECT_EQ(GameVars::FindCameraValue("Zoom"), nullptr) << "a read after a second Create";
    EXPECT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 0.0f);

    ASSERT_EQ(Merge(kCameraBlock), S_OK);
    ASSERT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 800.0f);
    const char* const kOther = "Vars = { Camera = { Zoom = { LevelEditorCloseDistance = 900; } } }";
    // Load takes the begin and the end of the text, so the terminating zero is left out.
    HuxPtr<Datum> other = Datum::Load("other", kOther, kOther + std::strlen(kOther));
    ASSERT_TRUE(other);
    // The loaded datum becomes the root itself: its children are the top-level names, so Camera is
    // found without "Vars" in the path.
    GameVars::Set(other);
    EXPECT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 900.0f) << "a read after Set";
    GameVars::Set(nullptr);
    EXPECT_EQ(GameVars::FindCameraValue("Zoom"), nullptr);

    // A merge that replaces the section is seen through the change count.
    ASSERT_EQ(GameVars::Create(), S_OK);
    ASSERT_EQ(Merge(kCameraBlock), S_OK);
    ASSERT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 800.0f);
    // The root stays the same here, unlike in the steps above, so only the change count can tell
    // that the cached section is out of date.
    ASSERT_EQ(Merge("Camera = { Zoom = { LevelEditorCloseDistance = 650; } }"), S_OK);
    EXPECT_EQ(GameVars::GetCameraFloat("Zoom", "LevelEditorCloseDistance"), 650.0f);
}

TEST_F(GameVarsTest, InterestLookupsHaveNoFallBack)
{
    ASSERT_EQ(Merge("Interest = { Aim = { Weapon = \"High\"; } Default = \"Low\"; }"), S_OK);
    const Datum* found = GameVars::FindInterestValue("Aim", "Weapon");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->GetValueText(), "High");
    // Default stands beside Aim and not under it. A lookup with the camera's fall-back would
    // answer "Low"; this one answers null, and the last check shows that the key can be reached by
    // its own name.
    EXPECT_EQ(GameVars::FindInterestValue("Aim", "Default"), nullptr);
    EXPECT_EQ(GameVars::FindInterestValue("Missing", "Weapon"), nullptr);
    ASSERT_NE(GameVars::FindInterestValue("Default"), nullptr);
}

TEST_F(GameVarsTest, TheDebugWeaponIsTheEquipmentTheKeyNames)
{
    struct Case
    {
        const char* statements;
        uint32_t weapon;
    };
    // The name may be quoted or bare. 50 is the answer without the key and also for names that
    // give no weapon; 0 is a real answer, the one for Bazooka, so it must not be tested for as
    // "none".
    const Case cases[] = {
        {"Other = 1;", 50},
        {"AIDebugWeapon = \"Bazooka\";", 0},
        {"AIDebugWeapon = Sheep;", 17},
        {"AIDebugWeapon = \"StaticMachineGun\";", 77},
        {"AIDebugWeapon = \"Nothing\";", 50},
        {"AIDebugWeapon = \"Catapult\";", 50},
        {"AIDebugWeapon = \"[unknown equip]\";", 50},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(GameVars::Create(), S_OK);
        ASSERT_EQ(Merge(c.statements), S_OK) << c.statements;
        EXPECT_EQ(GameVars::GetDebugWeapon(), c.weapon) << c.statements;
    }
}
