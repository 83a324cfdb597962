// The host's landscape rules as another machine reads them from the lobby options: rules the
// host made come through whole, and a theme, template, seed text or code that names nothing of
// this machine's lists is refused with the reader's rules left as they were.
#include <gtest/gtest.h>

#include <string>

#include "../Landscape/LandscapeKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/RivalRules.h"
#include "XBase/HuxPtr.h"

namespace
{
constexpr const char* kHills = "RLGTemplates:/china_hills.wld";
constexpr const char* kKept = "43992790974191"; // fort, hills, size 1, buildings

class RivalRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameVars::Create();
        lobby = new NetSetup;
        lobby->SetOptionTable(0);
        kept.SetSeedText(kKept);
    }
    void TearDown() override
    {
        lobby.Reset();
        GameVars::Destroy();
    }
    // Options 4 to 9 as a host writes them; option 4 offers one choice more than the list.
    void PutOptions(int32_t themeChoice, uint32_t type, uint32_t variant)
    {
        LobbyOptionTable& table = lobby->GetCurrentTable();
        LobbyOption& theme = table.Put(LobbyRulesKey::kTheme, {{XString("china"), 0}, {XString("fort"), 0},
                                                               {XString("jungle"), 0}, {XString("extra"), 0}});
        theme.selected = themeChoice;
        table.Put(LobbyRulesKey::kLandscapeType, {{XString(""), type}});
        table.Put(LobbyRulesKey::kVariant, {{XString(""), variant}});
        table.Put(LobbyRulesKey::kSeed, {{XString(""), 0xBEEFu}});
        table.Put(LobbyRulesKey::kWorldSize, {{XString(""), 1}});
        table.Put(LobbyRulesKey::kBuildings, {{XString(""), 1}});
    }

    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    HuxPtr<NetSetup> lobby;
    RLGRules kept;
};

TEST_F(RivalRulesTest, OptionFormThemeAndTemplateMustBeInTheLists)
{
    struct Case
    {
        const char* label;
        int32_t themeChoice;
        uint32_t type;
        uint32_t variant;
        const char* theme; // null: refused
    };
    const Case cases[] = {
        {"theme index 1", 0, 0, 0, "china"},
        {"last theme", 2, 0, 0, "jungle"},
        {"one past the list", 3, 0, 0, nullptr},
        {"no choice selected", -1, 0, 0, nullptr},
        {"unknown variant", 0, 0, 9, nullptr},
        {"unknown type", 0, 7, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        PutOptions(c.themeChoice, c.type, c.variant);
        RLGRules rules(kept);
        const bool read = ReadRivalOptionRules(*lobby, &rules);
        EXPECT_EQ(read, c.theme != nullptr);
        if (c.theme == nullptr)
        {
            EXPECT_EQ(std::string(rules.GetSeedText()), kKept);
            continue;
        }
        EXPECT_EQ(std::string(rules.GetWorldTheme()), c.theme);
        EXPECT_EQ(std::string(rules.GetWorldThemeTemplate()), kHills);
        EXPECT_EQ(rules.GetWorldSeed(), 0xBEEFu);
        EXPECT_EQ(rules.GetWorldSize(), 1u);
        EXPECT_TRUE(rules.GetWorldBuildings());
    }
}

TEST_F(RivalRulesTest, SeedTextFormTakesOnlyACodeTheHostCouldHaveMade)
{
    RLGRules made;
    made.SetThemeName("jungle");
    made.SetTemplate(kHills);
    made.SetWorldSeed(77);
    made.SetWorldSize(2);
    made.SetWorldBuildings(true);
    made.UpdateSeedText();
    const std::string madeText = static_cast<const char*>(made.GetSeedText());
    const std::string pastFields = std::to_string(made.GetSeedCode() | (uint64_t(1) << 50));
    struct Case
    {
        const char* label;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"a host's code", madeText, true},
        {"another host's code", kKept, true},
        {"words", "abc", false},
        {"empty", "", false},
        {"a sign", "-5", false},
        {"past 64 bits", "18446744073709551621", false},
        {"bits past the fields", pastFields, false},
        {"below 2^32 (its doubled copy lies past the fields)", "123", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        RLGRules rules(kept);
        EXPECT_EQ(ReadRivalSeedText(c.text.c_str(), &rules), c.read);
        EXPECT_EQ(std::string(rules.GetSeedText()), c.read ? c.text : std::string(kKept));
    }
    RLGRules rules;
    ASSERT_TRUE(ReadRivalSeedText(madeText.c_str(), &rules));
    EXPECT_EQ(std::string(rules.GetWorldTheme()), "jungle");
    EXPECT_EQ(rules.GetWorldSeed(), 77u);
    EXPECT_EQ(rules.GetWorldSize(), 2u);
}
} // namespace
