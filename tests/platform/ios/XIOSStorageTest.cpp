/*
 * Checks, from a table of cases, how XIOSStorage::JoinPath makes one path from a base, a name and
 * a full-path flag.
 */
#include <gtest/gtest.h>

#include "ios/XIOSStorage.h"

namespace
{
struct JoinCase
{
    const char* base;
    const char* name;
    bool fullPath;
    const char* expected;
};

TEST(XIOSStorageTest, JoinPathPlacesOneSeparatorAndUnifiesBackslashes)
{
    // A base ending in a colon gets no separator. Two backslashes become one slash, while two
    // forward slashes stay two.
    const JoinCase cases[] = {
        {"", "Data/a.txt", false, "Data/a.txt"},
        {"Saves/", "a.bin", false, "Saves/a.bin"},
        {"Saves", "a.bin", false, "Saves/a.bin"},
        {"base\\", "a.bin", false, "base/a.bin"},
        {"root:", "a.bin", false, "root:a.bin"},
        {"", "a\\\\b", false, "a/b"},
        {"", "a//b", false, "a//b"},
        {"Saves/", "/tmp/x.bin", true, "/tmp/x.bin"},
    };
    for (const JoinCase& c : cases)
        EXPECT_STREQ(static_cast<const char*>(XIOSStorage::JoinPath(c.base, c.name, c.fullPath)), c.expected)
            << c.base << " + " << c.name;
}
} // namespace
