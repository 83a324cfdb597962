/*
 * Checks the application's switch table and the engine switches read from a command line.
 * SetSwitch and its typed forms store a cleaned name with its value as text, while
 * ParseCommandLine acts on the engine's switches directly and stores nothing. The applications
 * here are constructed but not started, so every setting begins at its constructor default. The
 * debug output flags lie outside the application and have to be reset by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestApp.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxLogRouting.h"

namespace
{
std::string NameOf(const TestApp& app, uint32_t index)
{
    return static_cast<const char*>(app.GetSwitch(index).Name);
}
} // namespace

// A stored name has one leading slash; a second slash in the passed name becomes the Disabled mark
// and is not kept.
TEST(SwitchTableTest, TwoSlashesStoreOneAndDisable)
{
    TestApp app;
    EXPECT_EQ(app.SetSwitch("//FOO", "1"), S_OK);
    ASSERT_EQ(app.GetSwitchCount(), 1u);
    EXPECT_EQ(NameOf(app, 0), "/FOO");
    EXPECT_EQ(app.GetSwitch(0).Disabled, 1);

    // The one-slash name finds the entry, clears the mark and takes the value.
    app.SetSwitch("/FOO", "2");
    ASSERT_EQ(app.GetSwitchCount(), 1u);
    EXPECT_EQ(app.GetSwitch(0).Disabled, 0);
    EXPECT_EQ(app.GetSwitch(0).Value, "2");

    // The two-slash name is compared as passed: it finds nothing and appends.
    app.SetSwitch("//FOO", "3");
    ASSERT_EQ(app.GetSwitchCount(), 2u);
    EXPECT_EQ(NameOf(app, 1), "/FOO");
    EXPECT_EQ(app.GetSwitch(1).Disabled, 1);
}

TEST(SwitchTableTest, NamesAreCleanedOnFirstStore)
{
    struct Case
    {
        const char* name;
        const char* stored;
        uint8_t disabled;
    };
    // Quotes are dropped, a missing slash is added, and the name ends at its first colon. The text
    // after the colon is not used as the value: "/W:800" stored with "v" holds "v".
    const Case cases[] = {
        {"NAME", "/NAME", 0},      {"/W:800", "/W", 0}, {"\"/QUOTED\"", "/QUOTED", 0},
        {"///THREE", "/THREE", 1}, {"/A:B:C", "/A", 0},
    };
    for (const Case& c : cases)
    {
        TestApp app;
        app.SetSwitch(c.name, "v");
        ASSERT_EQ(app.GetSwitchCount(), 1u) << c.name;
        EXPECT_EQ(NameOf(app, 0), c.stored) << c.name;
        EXPECT_EQ(app.GetSwitch(0).Disabled, c.disabled) << c.name;
        EXPECT_EQ(app.GetSwitch(0).Value, "v") << c.name;
    }
}

TEST(SwitchTableTest, AtMostNineteenAreKept)
{
    TestApp app;
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(app.SetSwitchInt(("/S" + std::to_string(i)).c_str(), i), S_OK);
    EXPECT_EQ(app.GetSwitchCount(), 19u);
    EXPECT_EQ(app.FindSwitch("/S19"), nullptr);
    ASSERT_NE(app.FindSwitch("/S18"), nullptr);
    EXPECT_EQ(app.FindSwitch("/S18")->Value, "18");
}

TEST(SwitchTableTest, FormattedValuesAndDisable)
{
    TestApp app;
    // This value is above the signed range; formatted as signed it would read -294967296.
    app.SetSwitchUnsigned("/U", 4000000000u);
    app.SetSwitchFloat("/F", 0.5f);
    app.EnableSwitch("/E");
    EXPECT_EQ(app.FindSwitch("/U")->Value, "4000000000");
    EXPECT_EQ(app.FindSwitch("/F")->Value, "0.500000");
    // Enabling an unknown name adds it with an empty value.
    EXPECT_EQ(app.FindSwitch("/E")->Value, "");
    EXPECT_EQ(app.DisableSwitch("/E"), S_OK);
    EXPECT_EQ(app.FindSwitch("/E")->Disabled, 1);
    // S_FALSE means that nothing changed, for a disabled switch and an unknown one alike. It is a
    // success code, so SUCCEEDED cannot tell it from S_OK.
    EXPECT_EQ(app.DisableSwitch("/E"), S_FALSE) << "already disabled";
    EXPECT_EQ(app.DisableSwitch("/NONE"), S_FALSE);
}

TEST(SwitchTableTest, EngineSwitches)
{
    struct Case
    {
        const char* argument;
        uint32_t width, height, windowMode, vsync;
        uint8_t refresh;
        uint32_t logFlags;
    };
    // Each row starts from the defaults: 1920 x 1080, mode 2, vsync 1, refresh 30, log 0x3F.
    const Case cases[] = {
        {"/WIN", 1920, 1080, 0, 1, 30, 0x3F},
        {"/FS", 1920, 1080, 1, 1, 30, 0x3F},
        {"/FS_BORDERLESS", 1920, 1080, 1, 1, 30, 0x3F},
        {"/FS_EXCLUSIVE", 1920, 1080, 2, 1, 30, 0x3F},
        {"/W:1280", 1280, 1080, 2, 1, 30, 0x3F},
        {"/W:-12", static_cast<uint32_t>(-12), 1080, 2, 1, 30, 0x3F},
        {"/W:wide", 0, 1080, 2, 1, 30, 0x3F},
        {"/H:720", 1920, 720, 2, 1, 30, 0x3F},
        {"/VSYNC:0", 1920, 1080, 2, 0, 30, 0x3F},
        {"/REFRESH:60", 1920, 1080, 2, 1, 60, 0x3F},
        {"/LOG:ALL", 1920, 1080, 2, 1, 30, 63},
        {"/LOG:WARN", 1920, 1080, 2, 1, 30, 54},
        {"/LOG:ERROR", 1920, 1080, 2, 1, 30, 20},
        {"/LOG:all", 1920, 1080, 2, 1, 30, 0},
        {"/win", 1920, 1080, 2, 1, 30, 0x3F}, // names are case-sensitive
        {"/UNKNOWN:1", 1920, 1080, 2, 1, 30, 0x3F},
    };
    for (const Case& c : cases)
    {
        // The flags outlive each application, so without this a /LOG row would change what the
        // next row starts from.
        HuxSetDebugOutputFlags(kHuxLogDefaultFlags);
        TestApp app;
        XStringVector arguments;
        SplitCommandLine(arguments, c.argument);
        app.ParseCommandLine(arguments);
        EXPECT_EQ(app.GetWidth(), c.width) << c.argument;
        EXPECT_EQ(app.GetHeight(), c.height) << c.argument;
        EXPECT_EQ(app.GetWindowMode(), c.windowMode) << c.argument;
        EXPECT_EQ(app.GetVSync(), c.vsync) << c.argument;
        EXPECT_EQ(app.GetRefreshA(), c.refresh) << c.argument;
        EXPECT_EQ(HuxGetDebugOutputFlags(), c.logFlags) << c.argument;
        EXPECT_EQ(app.GetSwitchCount(), 0u) << "parsing handles switches, it does not store them";
    }
    // Leaves the default flags for the tests that run afterwards in this process.
    HuxSetDebugOutputFlags(kHuxLogDefaultFlags);
}
