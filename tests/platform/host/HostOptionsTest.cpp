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
