// The fixed folder table: sections without case, tags exactly, the first definition of a tag,
// and the root prefix made from the base folder and published for the file stream.
#include <gtest/gtest.h>

#include <string>

#include "WorldSystem/Files/WSRM_RootPrefix.h"
#include "WorldSystem/Files/WSRM_String.h"
#include "WorldSystem/Resources/WSRM_PathTable.h"

namespace
{
std::string Resolved(const WSRM_PathTable& table, const char* section, const char* tag)
{
    WSRM_String out("stale");
    if (!table.Resolve(section, tag, out))
        return out.IsEmpty() ? "<missing>" : "<missing but not cleared>";
    return out.GetText();
}

TEST(WSRM_PathTableTest, TheFixedTableResolvesBehindTheRootPrefix)
{
    WSRM_PathTable table;
    ASSERT_TRUE(table.Initialise(1000, "uidata:/", "root:/WorldSystemPathsIOS.txt"));
    EXPECT_STREQ(table.GetRootPrefix().GetText(), "uidata:/root:/uidata/");
    EXPECT_STREQ(WSRM_GetRootPrefix().GetText(), "uidata:/root:/uidata/");
    const struct
    {
        const char* section;
        const char* tag;
        std::string folder;
    } cases[] = {
        {"[ROOT]", "<ROOT>", "root:/uidata/"}, // "[ROOT]" alone answers the bare folder
        {"[ROOT]", "<WAD>", ""},
        {"[root]", "<WAD>", "uidata:/root:/uidata/"}, // ... asked in lower case it is another text
        {"[SYSTEM]", "<SYSTEM>", "uidata:/root:/uidata/system/"},
        {"[system]", "<SYSTEM>", "uidata:/root:/uidata/system/"},
        {"[SYSTEM]", "<system>", "<missing>"},
        {"[THEMES]", "<THEMES>", "uidata:/root:/uidata/themes/"},
        {"[ANIMATIONS]", "<ANIMATION>", "uidata:/root:/uidata/ui_hux/"},
        {"[VIDEO]", "<VIDEO>", "uidata:/root:/uidata/root:/uidata/video/"},
        {"[NOWHERE]", "<SYSTEM>", "<missing>"},
        {"[THEMES]", "<SYSTEM>", "<missing>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resolved(table, c.section, c.tag), c.folder) << c.section << " " << c.tag;
    table.Reset();
    EXPECT_TRUE(WSRM_GetRootPrefix().IsEmpty());
}

TEST(WSRM_PathTableTest, TheRootPrefixDropsEveryDotAndNeverEndsEmpty)
{
    const struct
    {
        const char* base;
        const char* prefix;
    } cases[] = {
        {nullptr, "/root:/uidata/"},
        {"", "/root:/uidata/"},
        {"./data.v2\\", "/datav2/root:/uidata/"},
        {"uidata:/", "uidata:/root:/uidata/"},
    };
    for (const auto& c : cases)
    {
        WSRM_PathTable table;
        ASSERT_TRUE(table.Initialise(1000, c.base, "paths"));
        EXPECT_STREQ(table.GetRootPrefix().GetText(), c.prefix) << (c.base != nullptr ? c.base : "null");
    }
    WSRM_PathTable table;
    ASSERT_TRUE(table.Initialise(1000, "base/", nullptr)); // no paths file: no fixed table
    EXPECT_EQ(Resolved(table, "[SYSTEM]", "<SYSTEM>"), "<missing>");
    EXPECT_TRUE(table.AddEntry("[ROOT]", "<ROOT>", "."));
    table.BuildDefaultTable();
    EXPECT_STREQ(table.GetRootPrefix().GetText(), "base/"); // the first "<ROOT>" won, its dot dropped
    table.SetRootPrefix(nullptr);
}

TEST(WSRM_PathTableTest, TheFirstDefinitionOfATagWinsAndSectionsRunOut)
{
    WSRM_PathTable table;
    ASSERT_TRUE(table.Initialise(2, "b/", nullptr));
    EXPECT_TRUE(table.AddEntry("[one]", "<A>", "first/"));
    EXPECT_TRUE(table.AddEntry("[ONE]", "<A>", "second/"));
    EXPECT_TRUE(table.AddEntry("[two]", "<A>", "two/"));
    // The pool holds at least 32 ids; the slots stop at the capacity asked for.
    EXPECT_FALSE(table.AddEntry("[three]", "<A>", "three/"));
    EXPECT_EQ(Resolved(table, "[One]", "<A>"), "first/");
    EXPECT_EQ(Resolved(table, "[TWO]", "<A>"), "two/");
    table.SetRootPrefix(nullptr);
}
} // namespace
