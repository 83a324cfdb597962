// The random-landscape rules: the seed code both ways over the bundle's china theme (the world's
// theme list holding china, fort and jungle, the last two without entries of their own, so
// they answer with the group's first theme), the weighted choice of a template type on a
// scripted second sequence, the debug text, and the replay's seed text giving the rules back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "LandscapeKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "XApp/HuxAppCreate.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Resources/WSRM_System.h"

namespace
{
constexpr const char* kHills = "RLGTemplates:/china_hills.wld";
constexpr const char* kCavern = "RLGTemplates:/china_cavern.wld";

std::vector<std::string> g_diagnostics;
void Collect(const char* text, bool)
{
    g_diagnostics.push_back(text);
}

class RLGRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_diagnostics.clear();
        m_previous = WSRM_SetDiagnosticHandler(&Collect);
        GameVars::Create();
        RLGRules::GetCurrent() = RLGRules();
    }
    void TearDown() override
    {
        RLGRules::GetCurrent() = RLGRules();
        GameVars::Destroy();
        WSRM_SetDiagnosticHandler(m_previous);
    }
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    WSRM_DiagnosticFunc m_previous = nullptr;
};

struct Fields
{
    uint32_t seed;
    const char* theme;
    uint32_t themeIndex;
    const char* templ;
    uint32_t type;
    uint32_t variant;
    uint32_t size;
    bool buildings;
    uint64_t code;
};

void ExpectFields(const RLGRules& rules, const Fields& want, const std::string& label)
{
    EXPECT_EQ(rules.GetWorldSeed(), want.seed) << label;
    EXPECT_EQ(std::string(rules.GetWorldTheme()), want.theme) << label;
    EXPECT_EQ(rules.GetThemeIndex(), want.themeIndex) << label;
    EXPECT_EQ(std::string(rules.GetWorldThemeTemplate()), want.templ) << label;
    EXPECT_EQ(rules.GetLandscapeType(), want.type) << label;
    EXPECT_EQ(rules.GetVariant(), want.variant) << label;
    EXPECT_EQ(rules.GetWorldSize(), want.size) << label;
    EXPECT_EQ(rules.GetWorldBuildings(), want.buildings) << label;
    EXPECT_EQ(rules.GetSeedCode(), want.code) << label;
}

// A second sequence that answers from a script and notes what it was asked.
class ScriptedSequence final : public RLGRules::SecondarySequence
{
public:
    explicit ScriptedSequence(std::vector<uint32_t> answers) : m_answers(std::move(answers)) {}
    uint32_t GetInt(uint32_t n) override
    {
        asked.push_back("int " + std::to_string(n));
        return Take();
    }
    uint32_t Next() override
    {
        asked.push_back("next");
        return Take();
    }
    std::vector<std::string> asked;

private:
    uint32_t Take()
    {
        const uint32_t value = m_next < m_answers.size() ? m_answers[m_next] : 0;
        ++m_next;
        return value;
    }
    std::vector<uint32_t> m_answers;
    size_t m_next = 0;
};
} // namespace

TEST_F(RLGRulesTest, EveryConstructorWritesTheFieldOffsets)
{
    const RLGRules rules;
    const RLGRules copy(rules);
    const uint8_t* offsets = RLGRules::GetFieldOffsets();
    EXPECT_EQ(std::vector<uint32_t>(offsets, offsets + RLGRules::kFieldCount),
              (std::vector<uint32_t>{0, 32, 36, 38, 43, 45, 46}));
    EXPECT_FALSE(copy.IsSeedTextCurrent());
    EXPECT_TRUE(copy.GetWorldBuildings());
    EXPECT_EQ(copy.GetWorldSize(), 2u);
}

TEST_F(RLGRulesTest, ASeedTextNamesTheSameRulesEveryTime)
{
    const uint64_t doubled123 = (uint64_t(123) << 32) | 123;
    const uint64_t abc = (uint64_t(193409669) << 32) | 193409669;
    const struct
    {
        const char* text;
        Fields want;
    } rows[] = {
        // Zero doubled is zero; theme index 0 becomes 1.
        {"0", {0, "china", 1, kHills, 0, 0, 0, false, 0}},
        {"", {0, "china", 1, kHills, 0, 0, 0, false, 0}},
        // Below 2^32: doubled; theme 11 of 3 becomes 11 mod 3 + 1; type 3 of 2 the cavern, so size 2.
        {"123", {123, "jungle", 3, kCavern, 1, 0, 2, false, doubled123}},
        // Hashed, case kept: theme 5 becomes 3, variant 10 of 1 becomes 0, size 2, buildings.
        {"abc", {193409669, "jungle", 3, kHills, 0, 0, 2, true, abc}},
        // Every field in range above 2^32: seed 0xDEADBEEF, fort, hills, size 1, buildings.
        {"43992790974191", {0xDEADBEEFu, "fort", 2, kHills, 0, 0, 1, true, 43992790974191ull}},
        // Type 1 with size bits 0: the cavern's size is 2 whatever the seed says.
        {"73319863928", {0x12345678u, "china", 1, kCavern, 1, 0, 2, false, 73319863928ull}},
        // Bytes above 127 hash unsigned ("\xC3\xA9"; signed they would give 5859471): theme 15
        // becomes 1, hills, size 0, buildings.
        {"\xC3\xA9", {5857935, "china", 1, kHills, 0, 0, 0, true, 25159639252951695ull}},
        // Decimal arithmetic wraps at 2^64 (2^64 + 5 reads as 5, doubled).
        {"18446744073709551621", {5, "jungle", 3, kHills, 0, 0, 0, false, (uint64_t(5) << 32) | 5}},
    };
    for (const auto& row : rows)
    {
        RLGRules rules;
        rules.SetSeedText(row.text);
        ExpectFields(rules, row.want, row.text);
        EXPECT_TRUE(rules.IsSeedTextCurrent()) << row.text;
        EXPECT_EQ(rules.GetSeedText(), row.text);
    }
}

TEST_F(RLGRulesTest, TheFieldsGiveBackTheSeedTheyCameFrom)
{
    RLGRules rules;
    rules.SetSeedText("43992790974191");
    rules.SetWorldSeed(rules.GetWorldSeed()); // no longer current
    ASSERT_FALSE(rules.IsSeedTextCurrent());
    rules.UpdateSeedText();
    EXPECT_EQ(rules.GetSeedText(), "43992790974191");
    EXPECT_TRUE(rules.IsSeedTextCurrent());

    // A hashed text turns decimal, and that decimal names the same rules.
    RLGRules hashed;
    hashed.SetSeedText("Skurls!");
    const RLGRules before(hashed);
    hashed.UpdateSeedText();
    const std::string decimal = static_cast<const char*>(hashed.GetSeedText());
    ASSERT_NE(decimal, "Skurls!");
    EXPECT_EQ(decimal.find_first_not_of("0123456789"), std::string::npos) << decimal;
    RLGRules again;
    again.SetSeedText(decimal.c_str());
    EXPECT_EQ(again.GetWorldSeed(), before.GetWorldSeed());
    EXPECT_EQ(again.GetWorldTheme(), before.GetWorldTheme());
    EXPECT_EQ(again.Describe(2), before.Describe(2));
    EXPECT_EQ(again.GetWorldSize(), before.GetWorldSize());
    EXPECT_EQ(again.GetWorldBuildings(), before.GetWorldBuildings());
}

TEST_F(RLGRulesTest, ValuesWiderThanTheirFieldsSpillIntoTheNext)
{
    RLGRules rules;
    rules.SetThemeName("nowhere"); // index 255: bits 32 to 39
    rules.SetTemplate("none");      // type and variant 255
    rules.SetWorldSeed(7);
    rules.SetWorldSize(0);
    rules.SetWorldBuildings(false);
    rules.UpdateSeedText();
    // Theme 255 at 32, type 255 at 36 over it, variant 255 at 38 over that: bits 32 to 45 set;
    // size 0 then clears 43-44 and buildings 45; bits 46 on are cleared.
    const uint64_t want = 7 | (((uint64_t(1) << 11) - 1) << 32);
    EXPECT_EQ(rules.GetSeedCode(), want);
    EXPECT_EQ(rules.GetSeedText(), RLGRules::FormatSeedCode(want));
    EXPECT_EQ(RLGRules::FormatSeedCode(0), "0");
    EXPECT_EQ(RLGRules::FormatSeedCode(~uint64_t(0)), "18446744073709551615");
}

TEST_F(RLGRulesTest, TheDebugTextHasTwoParts)
{
    RLGRules rules;
    rules.SetSeedText("123");
    EXPECT_EQ(rules.Describe(1), "SEEDS: U='123' W=123 THEME:'jungle'[3] ");
    EXPECT_EQ(rules.Describe(2), "TEMPLATE: 'RLGTemplates:/china_cavern.wld' LType[1][Var#0]");
    EXPECT_EQ(rules.Describe(0),
              "SEEDS: U='123' W=123 THEME:'jungle'[3] TEMPLATE: 'RLGTemplates:/china_cavern.wld' LType[1][Var#0]");
    EXPECT_EQ(rules.Describe(3), "");
}

TEST_F(RLGRulesTest, ThemeNamesAreLowerCasedAndLookedUp)
{
    RLGRules rules;
    rules.SetThemeName("FORT");
    EXPECT_EQ(rules.GetWorldTheme(), "fort");
    EXPECT_EQ(rules.GetThemeIndex(), 2u);
    EXPECT_TRUE(g_diagnostics.empty());
    rules.SetThemeName("Shared");
    EXPECT_EQ(rules.GetThemeIndex(), RLGRules::kNotFound);
    EXPECT_TRUE(g_diagnostics.empty());
    rules.SetThemeName("Atlantis");
    EXPECT_EQ(rules.GetWorldTheme(), "atlantis");
    EXPECT_EQ(rules.GetThemeIndex(), RLGRules::kNotFound);
    EXPECT_EQ(g_diagnostics, std::vector<std::string>{"Could not find theme with provided name [atlantis]"});

    rules.SetWorldSize(3);
    EXPECT_EQ(rules.GetWorldSize(), 2u);
    rules.SetWorldSize(1);
    EXPECT_EQ(rules.GetWorldSize(), 1u);
    rules.SetTemplate(kCavern);
    EXPECT_EQ(rules.GetLandscapeType(), 1u);
    rules.SetTemplate("RLGTemplates:/elsewhere.wld");
    EXPECT_EQ(rules.GetLandscapeType(), RLGRules::kNotFound);
    EXPECT_EQ(rules.GetVariant(), RLGRules::kNotFound);
    const RLGGenerationOptions options = rules.GetGenerationOptions();
    EXPECT_EQ(options.buildings, 1u);
    EXPECT_EQ(options.worldSize, 1);
}

TEST_F(RLGRulesTest, SetThemeDrawsTheTypeByItsWeights)
{
    // Three types of weights 45, 10 and 45: ranges [0, 45], [45, 55], [55, 100], the first that
    // holds the draw wins.
    themes.AddEntry("terrace = { Type = \"Theme\"; RandomTemplates = {"
                    " Type = { FETitle = \"A\"; Template = \"t/a0\"; Template = \"t/a1\"; }"
                    " Type = { FETitle = \"B\"; Template = \"t/cavern\"; }"
                    " Type = { FETitle = \"C\"; Template = \"t/c0\"; Template = \"t/c1\"; Template = \"t/c2\"; } } }");
    GameVars::SetUint("RandomSeed", 4242);
    const struct
    {
        uint32_t draw;
        uint32_t type;
        const char* templ;
        std::vector<std::string> asked;
        uint32_t size;
    } rows[] = {
        {0, 0, "t/a1", {"int 100", "int 2", "next"}, 2},
        {45, 0, "t/a1", {"int 100", "int 2", "next"}, 2},
        {46, 1, "t/cavern", {"int 100", "int 1"}, 2},
        {55, 1, "t/cavern", {"int 100", "int 1"}, 2},
        {56, 2, "t/c1", {"int 100", "int 3", "next"}, 2},
        {99, 2, "t/c1", {"int 100", "int 3", "next"}, 2},
    };
    for (const auto& row : rows)
    {
        // The draw, the variant (the second template, or the cavern type's only one), the size
        // word (5: 5 mod 3).
        const uint32_t variant = row.type == 1 ? 0 : 1;
        ScriptedSequence script({row.draw, variant, 5});
        RLGRules rules;
        rules.SetTheme("Terrace");
        const std::string label = std::to_string(row.draw);
        EXPECT_EQ(script.asked, row.asked) << label;
        EXPECT_EQ(rules.GetWorldTheme(), "terrace") << label;
        EXPECT_EQ(rules.GetLandscapeType(), row.type) << label;
        EXPECT_EQ(rules.GetWorldThemeTemplate(), row.templ) << label;
        EXPECT_EQ(rules.GetVariant(), variant) << label;
        EXPECT_EQ(rules.GetWorldSize(), row.size) << label;
        EXPECT_EQ(rules.GetWorldSeed(), 4242u) << label;
        EXPECT_TRUE(rules.GetWorldBuildings()) << label;
        EXPECT_FALSE(rules.IsSeedTextCurrent()) << label;
    }
    // The china theme's two types weigh 55: the draw is asked of 55.
    ScriptedSequence script({50, 0, 4});
    RLGRules rules;
    rules.SetTheme("china");
    EXPECT_EQ(script.asked, (std::vector<std::string>{"int 55", "int 1"}));
    EXPECT_EQ(rules.GetLandscapeType(), 1u);
    EXPECT_EQ(rules.GetWorldThemeTemplate(), kCavern);
    EXPECT_EQ(rules.GetWorldSize(), 2u);
}

TEST_F(RLGRulesTest, TheReplayTextOfChosenRulesGivesTheSameRulesBack)
{
    GameVars::SetUint("RandomSeed", 987654);
    for (const uint32_t draw : {10u, 50u})
    {
        ScriptedSequence script({draw, 0, 1});
        RLGRules::GetCurrent().SetTheme("china");
        const RLGRules chosen(RLGRules::GetCurrent());
        ASSERT_FALSE(chosen.IsSeedTextCurrent());
        const XString text = RandomLandscapeGenerator::GetRulesText();
        EXPECT_TRUE(RLGRules::GetCurrent().IsSeedTextCurrent());

        RLGRules::GetCurrent() = RLGRules();
        RandomLandscapeGenerator::SetRulesText(text);
        const RLGRules& back = RLGRules::GetCurrent();
        const std::string label = std::string(text);
        EXPECT_EQ(back.GetSeedText(), text);
        EXPECT_EQ(back.GetWorldSeed(), chosen.GetWorldSeed()) << label;
        EXPECT_EQ(back.GetWorldTheme(), chosen.GetWorldTheme()) << label;
        EXPECT_EQ(back.GetThemeIndex(), chosen.GetThemeIndex()) << label;
        EXPECT_EQ(back.GetWorldThemeTemplate(), chosen.GetWorldThemeTemplate()) << label;
        EXPECT_EQ(back.GetLandscapeType(), chosen.GetLandscapeType()) << label;
        EXPECT_EQ(back.GetVariant(), chosen.GetVariant()) << label;
        EXPECT_EQ(back.GetWorldSize(), chosen.GetWorldSize()) << label;
        EXPECT_EQ(back.GetWorldBuildings(), chosen.GetWorldBuildings()) << label;
    }
}

// The same through the replay file the program writes: chosen rules recorded, the rules cleared,
// the file played back; what comes back is the rules that were recorded.
TEST_F(RLGRulesTest, ARecordedReplayPlaysBackTheRulesItWasRecordedWith)
{
    GameTestKit::ScratchFolder scratch;
    mounts.vfs->SetMount("root", (scratch.path + "/").c_str(), nullptr);
    GameVars::SetUint("RandomSeed", 4242);
    ScriptedSequence script({70, 0, 2});
    RLGRules::GetCurrent().SetTheme("china");
    const RLGRules chosen(RLGRules::GetCurrent());
    {
        HuxPtr<ReplayFileMan> recorder = HuxCreateObjectOf<ReplayFileMan>();
        ASSERT_EQ(recorder->StartFile(ReplayFileMan::kMode_Recording, "rules"), S_OK);
    }
    RLGRules::GetCurrent() = RLGRules();
    HuxPtr<ReplayFileMan> player = HuxCreateObjectOf<ReplayFileMan>();
    ASSERT_EQ(player->StartFile(ReplayFileMan::kMode_Playing, "rules"), S_OK);
    const RLGRules& back = RLGRules::GetCurrent();
    EXPECT_TRUE(back.IsSeedTextCurrent());
    EXPECT_EQ(back.GetWorldSeed(), chosen.GetWorldSeed());
    EXPECT_EQ(back.GetWorldTheme(), chosen.GetWorldTheme());
    EXPECT_EQ(back.GetThemeIndex(), chosen.GetThemeIndex());
    EXPECT_EQ(back.GetWorldThemeTemplate(), chosen.GetWorldThemeTemplate());
    EXPECT_EQ(back.GetLandscapeType(), chosen.GetLandscapeType());
    EXPECT_EQ(back.GetVariant(), chosen.GetVariant());
    EXPECT_EQ(back.GetWorldSize(), chosen.GetWorldSize());
    EXPECT_EQ(back.GetWorldBuildings(), chosen.GetWorldBuildings());
}

TEST_F(RLGRulesTest, WithNoThemesASeedNamesNoTheme)
{
    WSRM_System::GetInstance()->GetThemeManager().Clear();
    ASSERT_EQ(RLGRules::GetThemeCount(), 0u);
    RLGRules rules;
    rules.SetSeedText("123");
    EXPECT_EQ(rules.GetWorldTheme(), "");
    EXPECT_EQ(rules.GetThemeIndex(), RLGRules::kNotFound);
    // The rest as the code gives it.
    EXPECT_EQ(rules.GetWorldSeed(), 123u);
    EXPECT_EQ(rules.GetSeedCode(), (uint64_t(123) << 32) | 123);
    EXPECT_TRUE(rules.IsSeedTextCurrent());
}

namespace
{
// The kit lays the UI's path roots over the bundle while it lives; left behind, a later UI flow
// on a folder of its own joined that folder to them and found none of its scenes.
TEST(BundleMountsTest, ItsEndLeavesNoPathRootsForALaterReader)
{
    {
        LandscapeKit::BundleMounts mounts;
        EXPECT_NE(cIPB_PathSystem::GetInstance()->FindRoot("[MENU]"), nullptr);
    }
    EXPECT_EQ(cIPB_PathSystem::GetInstance()->FindRoot("[MENU]"), nullptr);
}
} // namespace
