#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace
{
host::HostOptions Parse(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    return host::ParseHostOptions(static_cast<int>(argv.size()), argv.data());
}
} // namespace

TEST(HostOptionsTest, Table)
{
    struct Case
    {
        std::vector<std::string> arguments;
        int64_t frames;
        bool paced;
        bool metal;
        bool valid;
        std::vector<std::string> program;
    };
    const Case cases[] = {
        {{"skurls"}, -1, true, true, true, {}},
        {{"skurls", "--frames", "120"}, 120, true, true, true, {}},
        {{"skurls", "--frames=7", "--no-pacing"}, 7, false, true, true, {}},
        {{"skurls", "--frames", "0"}, 0, true, true, true, {}},
        {{"skurls", "--frames"}, -1, true, true, false, {}},
        {{"skurls", "--frames", "-3"}, -1, true, true, false, {}},
        {{"skurls", "--frames", "12x"}, -1, true, true, false, {}},
        {{"skurls", "--no-metal", "/LOG:ALL", "/W:800"}, -1, true, false, true, {"/LOG:ALL", "/W:800"}},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
        EXPECT_EQ(options.frameLimit, c.frames) << label;
        EXPECT_EQ(options.paced, c.paced) << label;
        EXPECT_EQ(options.metalAvailable, c.metal) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.programArguments, c.program) << label;
    }
}

TEST(HostOptionsTest, MetalBackEndAndScreenFolder)
{
    struct Case
    {
        std::vector<std::string> arguments;
        host::HostMetalChoice metal;
        std::string screen;
        bool valid;
        std::string error;
    };
    using C = host::HostMetalChoice;
    const Case cases[] = {
        {{"skurls"}, C::Automatic, "", true, ""},
        {{"skurls", "--metal=vulkan"}, C::Vulkan, "", true, ""},
        {{"skurls", "--metal=recording"}, C::Recording, "", true, ""},
        {{"skurls", "--metal=none"}, C::None, "", true, ""},
        {{"skurls", "--no-metal"}, C::None, "", true, ""},
        {{"skurls", "--metal=opengl"}, C::Automatic, "", false, "--metal takes vulkan, recording or none"},
        {{"skurls", "--screen-png", "out/frames"}, C::Automatic, "out/frames", true, ""},
        {{"skurls", "--screen-png=shots", "--metal=vulkan"}, C::Vulkan, "shots", true, ""},
        {{"skurls", "--screen-png"}, C::Automatic, "", false, "--screen-png takes a folder"},
        {{"skurls", "--frames", "x"}, C::Automatic, "", false, "--frames takes a whole number of frames"},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments.size() > 1 ? c.arguments[1] : "(none)";
        EXPECT_EQ(options.metal, c.metal) << label;
        EXPECT_EQ(options.metalAvailable, c.metal != C::None) << label;
        EXPECT_EQ(options.screenPngDirectory, c.screen) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.error, c.error) << label;
        EXPECT_TRUE(options.programArguments.empty()) << label;
    }
}

// "--help" asks for the usage; any other "--" the host does not know is refused rather than
// handed to the game, whose switches start with "/" and pass as before.
TEST(HostOptionsTest, HelpAndUnknownDoubleDashOptions)
{
    struct Case
    {
        std::vector<std::string> arguments;
        bool help;
        bool valid;
        std::string error;
        std::vector<std::string> program;
    };
    const Case cases[] = {
        {{"skurls", "--help"}, true, true, "", {}},
        {{"skurls", "/LOG:ALL", "--help", "--frames", "3"}, true, true, "", {"/LOG:ALL"}},
        {{"skurls", "--verbose"}, false, false, "unknown option --verbose (--help lists the options)", {}},
        {{"skurls", "--"}, false, false, "unknown option -- (--help lists the options)", {}},
        {{"skurls", "--frame", "3"}, false, false, "unknown option --frame (--help lists the options)", {"3"}},
        {{"skurls", "--no-pacing=yes"}, false, false, "unknown option --no-pacing=yes (--help lists the options)", {}},
        {{"skurls", "--bad", "--worse"}, false, false, "unknown option --bad (--help lists the options)", {}},
        {{"skurls", "--frames", "x", "--bad"}, false, false, "--frames takes a whole number of frames", {}},
        {{"skurls", "/CONFIG:root:/Default.cfg", "-x"}, false, true, "", {"/CONFIG:root:/Default.cfg", "-x"}},
    };
    for (const Case& c : cases)
    {
        const host::HostOptions options = Parse(c.arguments);
        const std::string label = c.arguments[1];
        EXPECT_EQ(options.help, c.help) << label;
        EXPECT_EQ(options.valid, c.valid) << label;
        EXPECT_EQ(options.error, c.error) << label;
        EXPECT_EQ(options.programArguments, c.program) << label;
    }
}

TEST(HostOptionsTest, TheUsageNamesTheProgramAndEveryOption)
{
    const std::string usage = host::HostUsage("/opt/build/platform/ios/skurls/skurls");
    EXPECT_EQ(usage.rfind("usage: skurls ", 0), 0u) << usage;
    for (const char* option : {"--frames N", "--no-pacing", "--metal=", "--no-metal", "--screen-png DIR", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(host::HostUsage(nullptr).rfind("usage: skurls ", 0), 0u);
}
