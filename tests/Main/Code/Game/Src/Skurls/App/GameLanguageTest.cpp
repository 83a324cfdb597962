/*
 * Checks how a locale name becomes a language index, and how that index and the region together
 * give the path of a text table. The index comes from the locale alone; the region matters just
 * for the English indices. In a running game the locale is set on the shell first, and
 * ChooseLanguage then turns it into the index that the path is asked for.
 */
#include <gtest/gtest.h>

#include <string>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameLanguage.h"

using GameTestKit::StartedGame;

TEST(GameLanguageTest, TheLocalesLanguageChoosesTheIndexWithCase)
{
    struct Case
    {
        const char* locale;
        uint32_t index;
    };
    // The language part must match exactly: "zh-Hans" gives 11 but "ZH-Hans" gives 0, and "fra-FR"
    // is not taken for "fr". The region part may be missing, as in "de". Japanese gives 0 here,
    // although index 6 has a Japanese table. Null and empty names fall back to 0.
    const Case cases[] = {
        {"fr-CA", 3},  {"ja-JP", 0},  {"ZH-Hans", 0}, {"zh-Hans", 11}, {"en-GB", 0},  {"de", 4},
        {"pt-BR", 10}, {"es-419", 9}, {"", 0},        {"-fr", 0},      {"fra-FR", 0}, {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLanguageIndexFromLocale(c.locale), c.index) << (c.locale != nullptr ? c.locale : "null");
}

// The language is the locale the start-up record holds; the US region reads the American
// English table for the English indices.
TEST(GameLanguageTest, TheChosenLanguagesTableIsTheRegionsForEnglish)
{
    struct Case
    {
        const char* commandLine;
        const char* locale;
        uint32_t index;
        const char* path; // of the chosen index
    };
    const Case cases[] = {
        {"/NOSOUND", "fr-CA", 3, "bootData:/Language/AllTextFra64.bin"},
        {"/NOSOUND", "ja-JP", 0, "bootData:/Language/AllTextEng64.bin"},
        {"/LOCALE:US", "ja-JP", 0, "bootData:/Language/AllTextUsa64.bin"},
        {"/LOCALE:US", "ZH-Hans", 0, "bootData:/Language/AllTextUsa64.bin"},
        {"/LOCALE:US", nullptr, 0, "bootData:/Language/AllTextUsa64.bin"},
        {"/LOCALE:JAPAN", "it-IT", 5, "bootData:/Language/AllTextIta64.bin"},
    };
    for (const Case& c : cases)
    {
        StartedGame game(c.commandLine);
        ASSERT_TRUE(game.Started());
        // Must come before ChooseLanguage, which reads it; setting it does not choose a language
        // by itself. A null leaves the shell's earlier language in place.
        game.shell->SetLanguage(c.locale);
        EXPECT_FALSE(game.app->IsLanguageChosen());
        game.app->ChooseLanguage();
        EXPECT_TRUE(game.app->IsLanguageChosen());
        EXPECT_EQ(game.app->GetLanguageIndex(), c.index) << c.locale;
        XString path;
        game.app->GetLanguageFilePath(game.app->GetLanguageIndex(), &path);
        EXPECT_EQ(path, c.path) << c.locale;
    }
}

TEST(GameLanguageTest, EveryIndexHasATableAndTheEnglishOnesFollowTheRegion)
{
    StartedGame europe("/LOCALE:EUROPE");
    ASSERT_TRUE(europe.Started());
    // One entry for each index from 0 to 12, for a European region. Index 1 is American even here,
    // while 0, 2 and 12 follow the region.
    const char* const tables[] = {"Eng", "Usa", "Eng", "Fra", "Ger", "Ita", "Jpn",
                                  "Pol", "Rus", "Spa", "Bra", "Chs", "Eng"};
    for (uint32_t index = 0; index < sizeof(tables) / sizeof(tables[0]); ++index)
    {
        XString path;
        europe.app->GetLanguageFilePath(index, &path);
        EXPECT_EQ(path, ("bootData:/Language/AllText" + std::string(tables[index]) + "64.bin").c_str())
            << index;
    }
    // The region is changed in a running game, so the path has to be worked out at each call and
    // not kept from the start.
    europe.app->GetSettings().LocaleRegion = kLocaleRegion_US;
    // 4000000000 lies far past the last table and must still give the English one.
    for (uint32_t index : {0u, 1u, 2u, 12u, 4000000000u})
    {
        XString path;
        europe.app->GetLanguageFilePath(index, &path);
        EXPECT_EQ(path, "bootData:/Language/AllTextUsa64.bin") << index;
    }
}
