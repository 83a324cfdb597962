// The shipped options files as data: no top-level key is given twice (the game variables keep
// only the last of a name, so an earlier one is dead text that reads as if it counted), and the
// landscape objects' keys are there to read back at the values the round starts from.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/SkurlHUDModel.h"
#include "Skurls/Vehicle/VehicleTypes.h"

using HuxScript::Datum;

namespace
{
// Brings the datum system up and down around each test. The error list starts empty every time, so
// a later check for zero errors speaks for that test's own parse and reads.
class GameOptionsDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxScript::InitialiseDatums();
        HuxScript::ClearErrors();
    }
    void TearDown() override
    {
        // The game variables drop their root while the datum system is still up; the shutdown
        // comes after the last use of the parsed tree.
        GameVars::Set(nullptr);
        HuxScript::ShutdownDatums();
    }

    // Hands the whole text to the loader as a begin and end pointer, with the relative path as its
    // name. An empty file records a failure but does not stop the test, since a fatal assertion
    // cannot leave a function that returns a value.
    static HuxPtr<Datum> Parse(const std::string& relative)
    {
        const std::string text = BootData::ReadShipped(relative);
        EXPECT_FALSE(text.empty()) << relative;
        return Datum::Load(relative.c_str(), text.data(), text.data() + text.size());
    }
};

// Every options file of the data tree, relative to its top.
std::vector<std::string> OptionsFiles()
{
    namespace fs = std::filesystem;
    const fs::path top = BootData::ShippedPath("");
    std::vector<std::string> files;
    // The walk's order is unspecified, so callers must not rely on the order of the list.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top))
    {
        const std::string name = entry.path().filename().string();
        // The match is case-sensitive: "GameOptions.txt" is taken, "gameoptions.txt" would be
        // passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".txt" && name.find("Options") != std::string::npos)
            files.push_back(fs::relative(entry.path(), top).string());
    }
    return files;
}

// Folds ASCII letters alone, whatever the locale: 'Q' becomes 'q', and any other byte stays as it
// is.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}
} // namespace

TEST_F(GameOptionsDataTest, NoTopLevelKeyOfAnOptionsFileIsGivenTwice)
{
    const std::vector<std::string> files = OptionsFiles();
    // Without this an empty walk would run the loop zero times and pass.
    ASSERT_GE(files.size(), 2u) << "the game options and the scheme options";
    for (const std::string& file : files)
    {
        HuxPtr<Datum> root = Parse(file);
        ASSERT_TRUE(root) << file;
        ASSERT_GT(root->GetChildCount(), 0u) << file;
        // Names compare as the game variables compare them: without regard to case.
        std::map<std::string, int32_t> lines;
        // Looks at the root's direct children; the same name inside two different blocks is no
        // clash.
        for (uint32_t i = 0; i < root->GetChildCount(); ++i)
        {
            const Datum* key = root->GetChild(i);
            const auto [at, first] = lines.emplace(Lower(key->GetNameText()), key->GetLine());
            EXPECT_TRUE(first) << file << ": \"" << key->GetNameText() << "\" on line " << key->GetLine()
                               << " and on line " << at->second;
        }
    }
}

TEST_F(GameOptionsDataTest, TheRopeAimKeepsTheLimitsThatWon)
{
    GameVars::Set(Parse("CommonData/Scripts/GameOptions.txt"));
    // Starting values outside the expected results, so a read that reports success but writes
    // nothing still fails below.
    float least = -1.0f, most = -1.0f;
    ASSERT_EQ(GameVars::ToFloat("NinjaRopeAimAngleMin", &least), S_OK);
    ASSERT_EQ(GameVars::ToFloat("NinjaRopeAimAngleMax", &most), S_OK);
    EXPECT_EQ(least, 0.05f);
    EXPECT_EQ(most, 0.95f);
}

TEST_F(GameOptionsDataTest, TheLandscapeObjectsKeysReadBack)
{
    GameVars::Set(Parse("CommonData/Scripts/GameOptions.txt"));
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
    {
        // The dot steps into a block: each vehicle type's name is a key inside
        // VehicleSpawnWeightings, so a type added to the code needs its key in the file.
        const std::string key = std::string("VehicleSpawnWeightings.") + GetVehicleTypeName(type);
        // The expected weight is 0, so the start must be something else.
        uint32_t weight = 12345;
        EXPECT_EQ(GameVars::ToUint(key.c_str(), &weight), S_OK) << key;
        EXPECT_EQ(weight, 0u) << key;
    }
    uint32_t dud = 12345;
    EXPECT_EQ(GameVars::ToUint("ChanceOfDudMine", &dud), S_OK);
    EXPECT_EQ(dud, 0u);
    // Zero can serve as the start here because none of the four expected values is 0; -1 could
    // not, being the expected spacing.
    float avoid = 0.0f, spacing = 0.0f, ray = 0.0f;
    uint32_t attempts = 0;
    EXPECT_EQ(GameVars::ToFloat("LandscapeObjects.StaticGuns.AvoidRadius", &avoid), S_OK);
    EXPECT_EQ(GameVars::ToFloat("LandscapeObjects.StaticGuns.DistributionMinRadius", &spacing), S_OK);
    EXPECT_EQ(GameVars::ToUint("LandscapeObjects.StaticGuns.AttemptsPerRadius", &attempts), S_OK);
    EXPECT_EQ(GameVars::ToFloat("LandscapeObjects.StaticGuns.RayCastLength", &ray), S_OK);
    EXPECT_EQ(avoid, 10.0f);
    EXPECT_EQ(spacing, -1.0f);
    EXPECT_EQ(attempts, 100u);
    EXPECT_EQ(ray, 10.0f);
    // Comes after the reads, so it covers errors from the lookups as well as the parse. The first
    // error's text is fetched just when the check fails.
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
}

TEST_F(GameOptionsDataTest, TheExplosionKeysReadBackAsTheirDefaults)
{
    GameVars::Set(Parse("CommonData/Scripts/GameOptions.txt"));
    float soil = -1.0f;
    // Both flags start as the opposite of the expected false.
    bool indestructible = true, legacy = true;
    EXPECT_EQ(GameVars::ToFloat("SoilCutOutDamage", &soil), S_OK);
    EXPECT_EQ(GameVars::ToBool("AllIndestructableLand", &indestructible), S_OK);
    EXPECT_EQ(GameVars::ToBool("UseLegacyExplosionYOffsetMode", &legacy), S_OK);
    EXPECT_EQ(soil, 0.0f);
    EXPECT_FALSE(indestructible);
    EXPECT_FALSE(legacy);
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
}

// The markers' selected tint is a vector of three bytes; the HUD reads it through the same
// reader and divides by 255.
TEST_F(GameOptionsDataTest, TheReticleSelectedTintReadsBackAsAVectorOfBytes)
{
    GameVars::Set(Parse("CommonData/Scripts/GameOptions.txt"));
    float tint[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    SkurlHUDModel::ReadSelectedTint(tint);
    EXPECT_EQ(tint[0], 255.0f / 255.0f);
    EXPECT_EQ(tint[1], 220.0f / 255.0f);
    EXPECT_EQ(tint[2], 0.0f);
    // The key holds three bytes, so the fourth component is the reader's own; the -1 start shows
    // that it is written.
    EXPECT_EQ(tint[3], 1.0f);
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
}

TEST_F(GameOptionsDataTest, TheOverlayKeysReadBackAsTheirDefaults)
{
    GameVars::Set(Parse("CommonData/Scripts/GameOptions.txt"));
    // Starts false because the shipped value is true; the two times likewise start at 0, away from
    // 500 and 3000.
    bool enabled = false;
    uint32_t slide = 0, shown = 0;
    EXPECT_EQ(GameVars::ToBool("OverlaysEnabled", &enabled), S_OK);
    EXPECT_EQ(GameVars::ToUint("OverlayAnimationTime", &slide), S_OK);
    EXPECT_EQ(GameVars::ToUint("OverlayVisibleTime", &shown), S_OK);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(slide, 500u);
    EXPECT_EQ(shown, 3000u);
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
}
