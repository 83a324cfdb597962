// Every camera interest our data names is one of the levels' short names or "Max": any other
// text would read as the highest level, which no row means.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Skurls/Camera/CameraMan.h"

namespace
{
namespace fs = std::filesystem;

bool IsLevelName(const std::string& text)
{
    for (int32_t level = 0; level < kInterestLevelCount; ++level)
        if (text == GetInterestShortName(level))
            return true;
    return false;
}

// The text values of an "Interest = { ... }" section, or of a key whose name ends in "Interest".
TEST(InterestNamesDataTest, EveryInterestTextOfTheDataIsALevelsShortName)
{
    const std::regex keyed(R"re((\w*Interest)\s*=\s*"([^"]*)")re");
    const std::regex section(R"re(\bInterest\s*=\s*\{([^}]*)\})re");
    const std::regex entry(R"re((\w+)\s*=\s*"([^"]*)")re");
    uint32_t seen = 0;
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(fs::path(HUX_BUNDLE_SOURCE_DIR) / "CommonData"))
    {
        if (!file.is_regular_file() || file.path().extension() != ".txt")
            continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        const std::string name = file.path().filename().string();
        for (std::sregex_iterator it(all.begin(), all.end(), keyed), end; it != end; ++it, ++seen)
            EXPECT_TRUE(IsLevelName((*it)[2])) << name << ": " << (*it)[1] << " = \"" << (*it)[2] << "\"";
        for (std::sregex_iterator it(all.begin(), all.end(), section), end; it != end; ++it)
        {
            const std::string body = (*it)[1];
            for (std::sregex_iterator e(body.begin(), body.end(), entry), stop; e != stop; ++e, ++seen)
                EXPECT_TRUE(IsLevelName((*e)[2])) << name << ": Interest." << (*e)[1] << " = \"" << (*e)[2] << "\"";
        }
    }
    EXPECT_GT(seen, 100u) << "the data's interest texts were found";
}
} // namespace
