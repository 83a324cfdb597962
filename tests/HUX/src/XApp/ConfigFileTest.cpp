#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestApp.h"
#include "XApp/HuxConfigText.h"
#include "XBase/HuxLogRouting.h"

TEST(ConfigTextTest, Normalisation)
{
    struct Case
    {
        const char* text;
        const char* normalised;
    };
    const Case cases[] = {
        {"/W:800 // word", "/W:800  word"},
        {"/W:800\t\t/H:600", "/W:800 /H:600"},
        {"\r\n/W:800\r\n", "/W:800 "},
        {"/W:800 \t/H:600", "/W:800 /H:600"}, // a tab after a blank adds none
        {"a  b", "a  b"},                     // blanks are copied as they are
        {"//gone /kept", " /kept"},
        {"//gone\tnext", "next"},     // no blank leads the text
        {"//a\"b c\"d e", " e"},      // quoted blanks do not end a comment
        {"\"x // y\" z", "\"x \" z"}, // inside quotes: up to the closing quote
        {"\"x //y", "\"x "},          // ... or the end
        {"/a/b", "/a/b"},             // single slashes stay
        {"http:/host", "http:/host"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HuxNormaliseConfigText(c.text), c.normalised) << c.text;
}

namespace
{
class ConfigFileTest : public StartedAppTest
{
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        char pattern[] = "/tmp/hux_cfg_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The game reaches its configuration through a mount, as "root:/Default.cfg".
        app->GetMultiStorage()->SetMount("test", (dir + "/").c_str(), nullptr);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
        HuxSetDebugOutputFlags(kHuxLogDefaultFlags);
        StartedAppTest::TearDown();
    }
    // Writes the file and answers its mounted path.
    std::string Write(const std::string& name, const std::string& text)
    {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        return "test:/" + name;
    }
    std::string dir;
};
} // namespace

TEST_F(ConfigFileTest, SwitchesCommentsQuotesAndTabs)
{
    const std::string path = Write(
        "Default.cfg", "/W:800\t// a comment\r\n\"/H:600\"\n//VSYNC:0\n\t/REFRESH:50 /WIN\n/LOG:ERROR\n");
    EXPECT_EQ(app->LoadConfigFile(path.c_str()), S_OK);
    EXPECT_EQ(app->GetConfigPath(), path.c_str());
    EXPECT_EQ(app->GetWidth(), 800u);
    EXPECT_EQ(app->GetHeight(), 600u) << "the quotes group the argument and are not kept";
    EXPECT_EQ(app->GetVSync(), 1u) << "the commented switch is dropped";
    EXPECT_EQ(app->GetRefreshA(), 50);
    EXPECT_EQ(app->GetRefreshB(), 50);
    EXPECT_EQ(app->GetWindowMode(), 0u);
    EXPECT_EQ(HuxGetDebugOutputFlags(), 20u);
}

TEST_F(ConfigFileTest, AMissingFileOnlyChangesThePath)
{
    const std::string path = "test:/Missing.cfg";
    EXPECT_EQ(app->LoadConfigFile(path.c_str()), S_OK);
    EXPECT_EQ(app->GetConfigPath(), path.c_str());
    EXPECT_EQ(app->GetWidth(), 640u);
}

TEST_F(ConfigFileTest, AHugeFileIsRefused)
{
    const std::string path = Write("Huge.cfg", "/W:800 " + std::string(2u << 20, ' '));
    EXPECT_EQ(app->LoadConfigFile(path.c_str()), S_OK);
    EXPECT_EQ(app->GetWidth(), 640u);
}
