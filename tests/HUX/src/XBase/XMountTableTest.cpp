/*
 * Checks a table that maps names to targets and turns a path such as root:/a.txt into the target
 * followed by the rest. A mount can also carry a storage and a flag, and asking for the storage
 * changes the form of the returned path to one relative to it. Resolve refuses unknown names and
 * rests that climb out of the mount, and then leaves the output text alone. The last tests cover
 * replacing, chaining and removing records.
 */
#include <gtest/gtest.h>

#include <string>

#include "FakeStorage.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMountTable.h"
#include "XBase/XString.h"

namespace
{
struct ResolveCase
{
    const char* path;
    bool withStorage;
    HRESULT result;
    const char* expected;
};

class XMountTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pack = new FakeStorage("pack", nullptr);
        table.Set("root", "/app/", nullptr, 0);
        table.Set("near", "/app", nullptr, 0);
        table.Set("unc", "\\\\server\\share\\", nullptr, 3);
        table.Set("pack", "\\", pack, 1);
        // When the storage is asked for, both the zips: prefix and the leading ./ are dropped, so
        // dotted:/y.txt gives inner/y.txt.
        table.Set("dotted", "zips:./inner/", pack, 0);
    }

    std::string Resolve(const char* path, bool withStorage, HRESULT* result, IXStorage** storage = nullptr)
    {
        // Stays in place when Resolve fails, which is how the refused cases prove that the output
        // was not written.
        XString out("untouched");
        IXStorage* bound = reinterpret_cast<IXStorage*>(1);
        *result = table.Resolve(path, &out, withStorage ? &bound : nullptr, nullptr);
        if (storage != nullptr)
            *storage = bound;
        // Copies the text into a std::string before the local XString is destroyed.
        return static_cast<const char*>(out);
    }

    // Declared before the table and so destroyed after it, which keeps the storage alive for as
    // long as the mounts that name it.
    HuxPtr<FakeStorage> pack;
    XMountTable table;
};

TEST_F(XMountTableTest, ResolvesTargetsFollowedDirectlyByTheRest)
{
    // The target and the rest are joined as they stand, and doubled separators are then reduced to
    // one slash: /app/ plus /a.txt gives /app/a.txt, while /app plus a.txt gives /appa.txt.
    const ResolveCase cases[] = {
        {"root:/a.txt", false, S_OK, "/app/a.txt"},
        {"Root:/a.txt", false, E_FAIL, "untouched"}, // names are case-sensitive
        {"nocolon/a.txt", false, E_FAIL, "untouched"},
        {"missing:/a.txt", false, E_FAIL, "untouched"},
        {"near:a.txt", false, S_OK, "/appa.txt"}, // no separator is inserted
        {"root:\\dir//sub\\\\x.txt", false, S_OK, "/app/dir/sub/x.txt"},
        {"root:/Mixed/Case.TXT", false, S_OK, "/app/Mixed/Case.TXT"},
        {"unc:a\\b", false, S_OK, "\\\\server/share/a/b"},    // leading separators of a folder mount kept
        {"root:/a/./b/../c", false, S_OK, "/app/a/./b/../c"}, // dots inside the mount stay
        {"pack:/Scripts/x.txt", true, S_OK, "Scripts/x.txt"},
        {"pack:/Scripts/x.txt", false, S_OK, "\\/Scripts/x.txt"}, // no storage output: the full target
        {"dotted:/y.txt", true, S_OK, "inner/y.txt"},
        {"root:", false, S_OK, "/app/"},
    };
    for (const ResolveCase& c : cases)
    {
        HRESULT result = S_OK;
        EXPECT_EQ(Resolve(c.path, c.withStorage, &result), c.expected) << c.path;
        EXPECT_EQ(result, c.result) << c.path;
    }
}

TEST_F(XMountTableTest, RefusesRestsThatClimbAboveTheMountRoot)
{
    // Depth is counted step by step: in /a/../../b it goes 1, 0, -1 and is refused, and a single
    // dot adds no depth. Accepted paths keep their dots, so this checks the path without rewriting
    // it.
    const ResolveCase cases[] = {
        {"root:/../etc/passwd", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},
        {"root:/a/../../b", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},
        {"root:\\..\\x", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},
        {"root:/./..", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},
        {"pack:/../x", true, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},
        {"near:x/../../etc", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"}, // "/appx/../../etc"
        {"near:x/../y", false, E_XSTORAGE_OUTSIDEMOUNT, "untouched"},      // "/y" lies outside "/app"
        {"near:..", false, S_OK, "/app.."},                                // a name, not a step up
        {"root:/..name/x", false, S_OK, "/app/..name/x"},
        {"root:/a/b/../../c", false, S_OK, "/app/a/b/../../c"},
    };
    for (const ResolveCase& c : cases)
    {
        HRESULT result = S_OK;
        EXPECT_EQ(Resolve(c.path, c.withStorage, &result), c.expected) << c.path;
        EXPECT_EQ(result, c.result) << c.path;
    }
}

TEST_F(XMountTableTest, StorageBoundMountsHandOutTheirStorageAndFlag)
{
    XString out;
    IXStorage* storage = nullptr;
    uint8_t flag = 0;
    ASSERT_EQ(table.Resolve("pack:/x", &out, &storage, &flag), S_OK);
    EXPECT_EQ(storage, pack.Get());
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(table.Resolve("unc:x", &out, &storage, &flag), S_OK);
    // The variable still held the pack storage from the call before. A plain folder mount must
    // overwrite it with null, or the caller would open the file in the wrong place.
    EXPECT_EQ(storage, nullptr);
    EXPECT_EQ(flag, 3);
}

TEST_F(XMountTableTest, LaterSetMountReplacesTheTarget)
{
    table.Set("root", "/other/", nullptr, 0);
    // Starts as a failure so that S_OK can only come from the call.
    HRESULT result = E_FAIL;
    EXPECT_EQ(Resolve("root:/a.txt", false, &result), "/other/a.txt");
    EXPECT_EQ(result, S_OK);
    // Still the five mounts from SetUp: the record was replaced, not added.
    EXPECT_EQ(table.GetCount(), 5u);
}

TEST_F(XMountTableTest, TargetsNamingAMountAreStoredResolved)
{
    // The name root is looked up when the mount is set, so the record holds the final path and not
    // the reference to root.
    table.Set("level", "root:/Missions", nullptr, 0);
    EXPECT_EQ(table.GetRecord(table.GetCount() - 1).target, "/app/Missions");
    table.Set("raw", "/abs/path", nullptr, 0);
    EXPECT_EQ(table.GetRecord(table.GetCount() - 1).target, "/abs/path");
}

TEST_F(XMountTableTest, RemoveMovesTheLastRecordIntoTheGap)
{
    XMountTable three;
    three.Set("a", "/a/", nullptr, 0);
    three.Set("b", "/b/", nullptr, 0);
    three.Set("c", "/c/", nullptr, 0);
    EXPECT_EQ(three.Remove("a"), S_OK);
    ASSERT_EQ(three.GetCount(), 2u);
    // The order a, b, c becomes c, b. An index kept from before a removal may therefore name
    // another record or lie past the end.
    EXPECT_EQ(three.GetRecord(0).name, "c");
    EXPECT_EQ(three.GetRecord(1).name, "b");
    // Removing an unknown name succeeds and changes nothing.
    EXPECT_EQ(three.Remove("nothing"), S_OK);
    EXPECT_EQ(three.GetCount(), 2u);
}
} // namespace
