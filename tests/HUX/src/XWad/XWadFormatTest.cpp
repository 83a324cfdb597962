#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "XWad/XWadFormat.h"
#include "XWad/XWadPath.h"

namespace
{
// The hash by its definition, in 64-bit arithmetic with the 32-bit wrap done by hand.
int32_t ReferenceHash(const std::string& name)
{
    if (name.empty())
        return 0;
    int64_t h = static_cast<int8_t>(name[0]);
    for (size_t i = 1; i < name.size(); ++i)
    {
        int64_t next = h * 128 + static_cast<int8_t>(name[i]);
        next &= 0xFFFFFFFFll;
        if (next >= 0x80000000ll)
            next -= 0x100000000ll;
        h = next % 937908721ll; // C++ truncates: the remainder keeps the sign
    }
    return static_cast<int32_t>(h);
}
} // namespace

TEST(XWadFormat, NameHash)
{
    const struct
    {
        std::string name;
        int32_t expected;
    } cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", 12514},
        {"\xff", -1},
        {"\xff\x01", -127},
        {"abcd", (97 * 128 * 128 * 128 + 98 * 128 * 128 + 99 * 128 + 100) % 937908721},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XWadFormat::NameHash(c.name.c_str()), c.expected) << c.name;

    // Long names wrap and reduce at every step; high bytes drive the value negative.
    for (const std::string name :
         {"ui_frontend_button_highlight_large.png", "\x80\x90\xa0\xb0\xc0zz", "zzzzzzzzzzzzzzzz"})
        EXPECT_EQ(XWadFormat::NameHash(name.c_str()), ReferenceHash(name)) << name;
}

TEST(XWadPath, DirectoryAndFileParts)
{
    const struct
    {
        const char* text;
        const char* directory; // null: nothing
        const char* file;
    } cases[] = {
        {"ui/icons/a.png", "ui/icons", "a.png"},
        {"a.png", nullptr, "a.png"},
        {"/a.png", nullptr, "a.png"},       // an empty directory counts as none
        {"ui\\icons/a.png", "ui", "a.png"}, // a backslash anywhere decides the directory
        {"ui/icons\\a.png", "ui/icons", "a.png"},
        {"ui/", "ui", "ui/"}, // a trailing separator keeps the whole text
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        const auto directory = XWadPath::DirectoryPart(c.text);
        const auto file = XWadPath::FilePart(c.text);
        EXPECT_EQ(directory.has_value(), c.directory != nullptr) << c.text;
        if (directory && c.directory != nullptr)
        {
            EXPECT_EQ(*directory, c.directory) << c.text;
        }
        EXPECT_EQ(file.has_value(), c.file != nullptr) << c.text;
        if (file && c.file != nullptr)
        {
            EXPECT_EQ(*file, c.file) << c.text;
        }
    }
}

TEST(XWadPath, NormalisingAndPrefixes)
{
    const struct
    {
        const char* text;
        const char* expected;
    } normalised[] = {
        {"a\\\\b\\c", "a/b/c"}, {"a//b", "a/b"},
        {"a///b", "a//b"}, // one pass of non-overlapping replacement
        {"\\\\\\", "//"},       {"plain", "plain"},
    };
    for (const auto& c : normalised)
    {
        std::string text = c.text;
        XWadPath::NormaliseSeparators(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }

    EXPECT_EQ(XWadPath::CleanMountPrefix(" UI\\Data \r\n").value_or("<none>"), "ui/data");
    EXPECT_FALSE(XWadPath::CleanMountPrefix(" \t ").has_value());
    EXPECT_FALSE(XWadPath::CleanMountPrefix(nullptr).has_value());

    std::string text = "wad/ui/wad/x";
    XWadPath::ReplaceAll(text, "wad/", "");
    EXPECT_EQ(text, "ui/x");
}
