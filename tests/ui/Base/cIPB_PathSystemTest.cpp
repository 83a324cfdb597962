// The UI path roots: the built-in roots under a base path, the lookups by root and entry name,
// and the registry's limits. Each test makes a path system of its own, which is the current one
// while it lives.
#include <gtest/gtest.h>

#include <string>

#include "WorldSystem/Resources/WSRM_PathTable.h"
#include "ui/Base/cIPB_PathSystem.h"

namespace
{
// A null name here makes Initialise register no roots, so tests that need the built-in roots must
// pass one.
constexpr const char* kPathsFile = "root:/WorldSystemPathsIOS.txt";

// Shows a null string as a visible word, so the tables can tell null from empty text; building a
// std::string from a null pointer would be undefined.
std::string Text(const cIPB_String& s)
{
    return s.GetString() != nullptr ? s.GetString() : "<null>";
}
} // namespace

TEST(cIPB_PathSystemTest, TheBuiltInRootsResolveUnderTheBasePath)
{
    cIPB_PathSystem paths;
    ASSERT_EQ(cIPB_PathSystem::GetInstance(), &paths);
    ASSERT_TRUE(paths.Initialise(kPathsFile, "uidata:"));
    // Root names match in any case, entry names only as written: [system] finds <SYSTEM>, but
    // [SYSTEM] does not find <system>. The answer and the text are separate results: [ROOT] with
    // <WAD> answers true and still leaves the output null, while [root] with the same entry gives
    // the base path. [VIDEO] and the <ROOT> entry come out under root:/uidata/ whatever the base
    // path is.
    const struct
    {
        const char* root;
        const char* entry;
        bool answer;
        const char* out;
    } cases[] = {
        {"[SYSTEM]", "<SYSTEM>", true, "uidata:system/"},
        {"[WORLDS]", "<WORLDS>", true, "uidata:worlds/"},
        {"[FONT]", "<FONT>", true, "uidata:ui_fonts/"},
        {"[ANIMATIONS]", "<ANIMATION>", true, "uidata:ui_hux/"},
        {"[ANIMATIONS]", "<ANIMATIONS>", false, "<null>"},
        {"[VIDEO]", "<VIDEO>", true, "root:/uidata/video/"},
        {"[ROOT]", "<ROOT>", true, "root:/uidata/"},
        {"[ROOT]", "<WAD>", true, "<null>"},
        {"[root]", "<WAD>", true, "uidata:"},
        {"[system]", "<SYSTEM>", true, "uidata:system/"},
        {"[SYSTEM]", "<system>", false, "<null>"},
        {"[NOWHERE]", "<SYSTEM>", false, "<null>"},
        {nullptr, "<SYSTEM>", false, "<null>"},
    };
    for (const auto& c : cases)
    {
        // Starts with old text so that a failed lookup has to clear the output, not just leave it
        // alone.
        cIPB_String out("stale");
        EXPECT_EQ(paths.GetPath(c.root, c.entry, &out), c.answer) << (c.root ? c.root : "null") << c.entry;
        EXPECT_EQ(Text(out), c.out) << (c.root ? c.root : "null") << c.entry;
    }
}

TEST(cIPB_PathSystemTest, EveryEntryOfTheWorldSystemsFixedTableResolves)
{
    cIPB_PathSystem paths;
    paths.Initialise(kPathsFile, "uidata:");
    uint32_t count = 0;
    const WSRM_PathTable::FixedEntry* table = WSRM_PathTable::GetFixedTable(&count);
    // Pins the table's size: adding or removing an entry there means changing this number too.
    ASSERT_EQ(count, 17u);
    for (uint32_t i = 0; i < count; ++i)
    {
        cIPB_String out;
        ASSERT_TRUE(paths.GetPath(table[i].section, table[i].tag, &out)) << table[i].section << table[i].tag;
        const std::string folder = table[i].folder;
        // Entries with an empty folder are only required to resolve, since a search for empty text
        // succeeds on any path and would prove nothing.
        if (!folder.empty())
        {
            EXPECT_NE(Text(out).find(folder), std::string::npos) << table[i].section << table[i].tag;
        }
    }
}

TEST(cIPB_PathSystemTest, TheBuiltInRootsTakeIdsOneToSixteen)
{
    cIPB_PathSystem paths;
    paths.Initialise(kPathsFile, "uidata:");
    const char* roots[] = {"[ROOT]",    "[SYSTEM]", "[DATA]",    "[MEGAMAP]",    "[SHADERS]", "[MATERIAL]",
                           "[SOUND]",   "[MENU]",   "[TEXTURE]", "[MESH]",       "[ANIMATIONS]", "[FONT]",
                           "[LIBRARY]", "[VIDEO]",  "[WORLDS]",  "[THEMES]"};
    // Sixteen roots: 83 more fit below the hundred, the next is refused.
    for (int i = 0; i < 83; ++i)
        EXPECT_TRUE(paths.AddPath(("[EXTRA" + std::to_string(i) + "]").c_str(), "<E>", "e/")) << i;
    // With 16 built-in roots and 83 extra ones, 99 are held, and this would be the hundredth. The
    // refusal leaves nothing behind, as the failed FindRoot shows. The limit counts roots, not
    // entries.
    EXPECT_FALSE(paths.AddPath("[ONE TOO MANY]", "<E>", "e/"));
    EXPECT_EQ(paths.FindRoot("[ONE TOO MANY]"), nullptr);
    for (const char* root : roots)
        EXPECT_NE(paths.FindRoot(root), nullptr) << root;
    EXPECT_TRUE(paths.AddPath("[SYSTEM]", "<MORE>", "more/")) << "an existing root takes entries still";
}

TEST(cIPB_PathSystemTest, TheFirstRegistrationWins)
{
    cIPB_PathSystem paths;
    paths.Initialise(kPathsFile, "base/");
    // Adding an entry that exists already answers true, yet the lookup below still gives the first
    // path. The answer therefore does not tell a caller that its path is the one in use.
    EXPECT_TRUE(paths.AddPath("[MENU]", "<MENU>", "elsewhere/"));
    cIPB_String out;
    ASSERT_TRUE(paths.GetPath("[MENU]", "<MENU>", &out));
    EXPECT_EQ(Text(out), "base/menus/");
}

TEST(cIPB_PathSystemTest, RegisteredPathsAreNormalisedAndMarkedAbsolute)
{
    cIPB_PathSystem paths;
    paths.Initialise(kPathsFile, "base:");
    // A relative path gets the base path put in front, after doubled separators are folded:
    // one\\two//three becomes base:one/two/three. A leading slash marks a path as absolute, and so
    // does root:/ anywhere inside it, as in pack/root:/y; these are stored without the base. An
    // empty path resolves to the base alone.
    const struct
    {
        const char* entry;
        const char* path;
        const char* out;
    } cases[] = {
        {"<A>", "one\\\\two//three", "base:one/two/three"},
        {"<B>", "/top/x", "/top/x"},
        {"<C>", "pack/root:/y", "pack/root:/y"},
        {"<D>", "", "base:"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(paths.AddPath("[MINE]", c.entry, c.path));
        cIPB_String out;
        ASSERT_TRUE(paths.GetPath("[MINE]", c.entry, &out)) << c.entry;
        EXPECT_EQ(Text(out), c.out) << c.entry;
    }
    // A root registered in lower case is stored so, and the upper-cased lookup misses it.
    EXPECT_TRUE(paths.AddPath("[lower]", "<L>", "l/"));
    EXPECT_EQ(paths.FindRoot("[lower]"), nullptr);
}

TEST(cIPB_PathSystemTest, NothingResolvesBeforeInitialise)
{
    cIPB_PathSystem paths;
    cIPB_String out("stale");
    for (const char* root : {"[ROOT]", "[SYSTEM]", "[WORLDS]", "[VIDEO]"})
    {
        // Even with no roots registered the lookup clears the output, so the old text is gone
        // after a false answer.
        EXPECT_FALSE(paths.GetPath(root, "<SYSTEM>", &out)) << root;
        EXPECT_EQ(out.GetString(), nullptr);
    }
    EXPECT_FALSE(paths.AddPath("[SYSTEM]", "<SYSTEM>", "x/"));
    // Without a paths file, nothing is registered either.
    EXPECT_TRUE(paths.Initialise(nullptr, "uidata:"));
    // Initialise answered true just above although it registered nothing, so its result does not
    // show that the built-in roots exist.
    EXPECT_FALSE(paths.GetPath("[SYSTEM]", "<SYSTEM>", &out));
}

TEST(cIPB_PathSystemTest, TheBasePathDefaultsToTheCurrentFolder)
{
    // Null and empty both become a single dot. Base and folder are joined with no separator added,
    // which is why the dot gives .system/ and not ./system/; a base path has to bring its own
    // colon or slash.
    const struct
    {
        const char* base;
        const char* out;
    } cases[] = {{nullptr, ".system/"}, {"", ".system/"}, {"uidata:", "uidata:system/"}};
    for (const auto& c : cases)
    {
        // A new path system for each case, so no case can see roots registered by the one before.
        cIPB_PathSystem paths;
        paths.InitialiseRoots(cIPB_PathSystem::kMaxRoots, kPathsFile, c.base);
        cIPB_String out;
        ASSERT_TRUE(paths.GetPath("[SYSTEM]", "<SYSTEM>", &out));
        EXPECT_EQ(Text(out), c.out) << (c.base ? c.base : "null");
    }
}

TEST(cIPB_PathSystemTest, ASecondInitialiseStartsAfresh)
{
    cIPB_PathSystem paths;
    paths.Initialise(kPathsFile, "a:");
    paths.AddPath("[MINE]", "<X>", "x/");
    // The old entries have to go before the new ones are added. Because the first registration
    // wins, a surviving [SYSTEM] entry would still answer a:system/ below.
    paths.Initialise(kPathsFile, "b:");
    cIPB_String out;
    EXPECT_FALSE(paths.GetPath("[MINE]", "<X>", &out));
    ASSERT_TRUE(paths.GetPath("[SYSTEM]", "<SYSTEM>", &out));
    EXPECT_EQ(Text(out), "b:system/");
}
