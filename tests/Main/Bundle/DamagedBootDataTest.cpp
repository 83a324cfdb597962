// The boot's files when one is missing, empty, cut short or not in its format: the game starts
// on a copy of the shipped tree with that one file damaged, and the log names the file on an
// error line (or the storage's missing-file line), rather than the start going on as though the
// file had read. A shipped archive cut anywhere short does not read as an archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BootDataKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Flow/GameFlow.h"
#include "XBase/HuxReadObject.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kMissing = nullptr;

// A copy of the shipped tree in a scratch folder: every entry a link to the shipped one, except
// the folders on the way to the damaged file, which are real, and the file itself, written with
// the bytes given or left out.
class DamagedTree
{
public:
    DamagedTree(const std::string& relative, const char* bytes, size_t size)
    {
        Mirror(fs::path(BootData::ShippedPath("")), fs::path(folder.path), fs::path(relative));
        if (bytes != nullptr)
            folder.Write(relative, std::string(bytes, size));
    }
    const std::string& Path() const { return folder.path; }

private:
    static void Mirror(const fs::path& from, const fs::path& to, const fs::path& damaged)
    {
        const fs::path first = *damaged.begin();
        for (const fs::directory_entry& entry : fs::directory_iterator(from))
        {
            const fs::path name = entry.path().filename();
            if (name != first)
                fs::create_directory_symlink(entry.path(), to / name);
            else if (entry.is_directory())
            {
                fs::create_directory(to / name);
                Mirror(entry.path(), to / name, damaged.lexically_relative(first));
            }
        }
    }

    GameTestKit::ScratchFolder folder;
};

// The lines of the log from position on that name the path and are an error or a missing file.
std::vector<std::string> ReportsOf(const std::string& path, size_t from)
{
    std::vector<std::string> found;
    const std::string log = GameTestKit::Log().text.substr(from);
    size_t start = 0;
    while (start < log.size())
    {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(start, end - start);
        if (line.find(path) != std::string::npos &&
            (line.find("***Error") != std::string::npos || line.find("Missing file: ") != std::string::npos))
            found.push_back(line);
        start = end + 1;
    }
    return found;
}

// One damage: the file in the tree, the path the game reads it by, and what it holds instead
// (kMissing: nothing there), or, when swapped is set, the bytes of that other shipped file: an
// archive of another kind of object.
struct Damage
{
    const char* label;
    const char* file;
    const char* mounted;
    const char* bytes;
    const char* swapped = nullptr;
};

std::string Half(const char* file)
{
    const std::string bytes = BootData::ReadShipped(file);
    return bytes.substr(0, bytes.size() / 2);
}

// The files the start-up reads, each missing and each broken.
const Damage kStartUpDamages[] = {
    {"MissingOptions", "CommonData/Scripts/GameOptions.txt", "bootScripts:/Scripts/GameOptions.txt", kMissing},
    {"UnclosedOptions", "CommonData/Scripts/GameOptions.txt", "bootScripts:/Scripts/GameOptions.txt",
     "GameOptions = {\n    LegendFontSize = 18;\n"},
    {"EmptyOptions", "CommonData/Scripts/GameOptions.txt", "bootScripts:/Scripts/GameOptions.txt", ""},
    {"MissingAnalytics", "CommonData/AnalyticsConfig.txt", "bootScripts:/AnalyticsConfig.txt", kMissing},
    {"EmptyAnalytics", "CommonData/AnalyticsConfig.txt", "bootScripts:/AnalyticsConfig.txt", ""},
    {"MissingHttp", "CommonData/HttpConfig.txt", "bootScripts:/HttpConfig.txt", kMissing},
    {"BrokenHttp", "CommonData/HttpConfig.txt", "bootScripts:/HttpConfig.txt", "HttpConfig = { ClientId = ; }"},
    {"MissingStrings", "DataIOS/Bundles/BundleStrings.hux", "bootBundles:/BundleStrings.hux", kMissing},
    {"JunkStrings", "DataIOS/Bundles/BundleStrings.hux", "bootBundles:/BundleStrings.hux", "not an archive"},
    {"MissingShaders", "DataIOS/Bundles/ShaderProgLibrary.hux", "bootBundles:/ShaderProgLibrary.hux", kMissing},
    {"JunkShaders", "DataIOS/Bundles/ShaderProgLibrary.hux", "bootBundles:/ShaderProgLibrary.hux", "not an archive"},
    {"MissingWorld", "DataIOS/Bundles/WorldSystem.bdl", "bootBundles:/WorldSystem.bdl", kMissing},
    {"JunkWorld", "DataIOS/Bundles/WorldSystem.bdl", "bootBundles:/WorldSystem.bdl", "not an archive"},
    {"EmptyWorld", "DataIOS/Bundles/WorldSystem.bdl", "bootBundles:/WorldSystem.bdl", ""},
    {"ShadersAsStrings", "DataIOS/Bundles/BundleStrings.hux", "bootBundles:/BundleStrings.hux", "",
     "DataIOS/Bundles/ShaderProgLibrary.hux"},
    {"StringsAsShaders", "DataIOS/Bundles/ShaderProgLibrary.hux", "bootBundles:/ShaderProgLibrary.hux", "",
     "DataIOS/Bundles/BundleStrings.hux"},
    {"ShadersAsWorld", "DataIOS/Bundles/WorldSystem.bdl", "bootBundles:/WorldSystem.bdl", "",
     "DataIOS/Bundles/ShaderProgLibrary.hux"},
};

class DamagedStartUpFile : public ::testing::TestWithParam<Damage>
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};

// The boot chain's bundles, each cut to half its bytes, and each missing.
const uint32_t kBootBundles[] = {GameFlow::kBundle_Startup, GameFlow::kBundle_Core, GameFlow::kBundle_Font,
                                 GameFlow::kBundle_SuperBundle, GameFlow::kBundle_InGame};

// The file in the tree a "bootBundles:/" path names.
std::string TreeFile(const std::string& mounted)
{
    const std::string mount = "bootBundles:/";
    return mounted.rfind(mount, 0) == 0 ? "DataIOS/Bundles/" + mounted.substr(mount.size()) : mounted;
}

class DamagedBootBundle : public ::testing::TestWithParam<uint32_t>
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};

// Every shipped archive, the boot's and the start-up's.
const char* const kArchives[] = {
    "DataIOS/Bundles/BundleStrings.hux", "DataIOS/Bundles/ShaderProgLibrary.hux", "DataIOS/Bundles/WorldSystem.bdl",
    "DataIOS/Bundles/SuperBundle.bdl",   "DataIOS/Bundles/Startup.bdl",           "DataIOS/Bundles/Core.bdl",
    "DataIOS/Bundles/Font.bdl",          "DataIOS/Bundles/In-Game.bdl",
};

class ShortArchive : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { BootData::StartClasses(); }
};
} // namespace

TEST_P(DamagedStartUpFile, IsReportedByName)
{
    const Damage& damage = GetParam();
    const std::string bytes = damage.swapped != nullptr  ? BootData::ReadShipped(damage.swapped)
                              : damage.bytes != nullptr ? damage.bytes
                                                        : "";
    DamagedTree tree(damage.file, damage.bytes != nullptr ? bytes.data() : nullptr, bytes.size());
    const size_t from = GameTestKit::Log().text.size();
    {
        GameTestKit::StartedGame game("", tree.Path());
        // The start-up goes on past a damaged boot file: the game is made all the same.
        EXPECT_TRUE(game.Started());
    }
    EXPECT_FALSE(ReportsOf(damage.mounted, from).empty())
        << "nothing names " << damage.mounted << " as an error:\n"
        << GameTestKit::Log().text.substr(from);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStartUpFile, ::testing::ValuesIn(kStartUpDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.label); });

// The shipped tree itself starts with no error line and no missing file.
TEST(DamagedStartUpFile, TheShippedTreeStartsWithNoReport)
{
    BootData::StartClasses();
    const size_t from = GameTestKit::Log().text.size();
    {
        GameTestKit::StartedGame game;
        ASSERT_TRUE(game.Started());
    }
    const std::string log = GameTestKit::Log().text.substr(from);
    EXPECT_EQ(log.find("***Error"), std::string::npos) << log;
    EXPECT_EQ(log.find("Missing file: "), std::string::npos) << log;
}

TEST_P(DamagedBootBundle, CutShortOrMissingIsAnErrorLineAndLeavesNoResource)
{
    const uint32_t flag = GetParam();
    const char* mounted = GameFlow::GetBundleFile(flag);
    ASSERT_NE(mounted, nullptr);
    const std::string file = TreeFile(mounted);
    for (const bool missing : {false, true})
    {
        const std::string half = Half(file.c_str());
        ASSERT_FALSE(half.empty()) << file;
        DamagedTree tree(file, missing ? nullptr : half.data(), half.size());
        GameTestKit::StartedGame game("", tree.Path());
        ASSERT_TRUE(game.Started());
        GameFlow* flow = GameFlow::GetInstance();
        ASSERT_NE(flow, nullptr);
        const size_t from = GameTestKit::Log().text.size();
        flow->LoadBundle(flag);
        EXPECT_FALSE(ReportsOf(mounted, from).empty())
            << mounted << (missing ? " missing" : " cut short") << ":\n"
            << GameTestKit::Log().text.substr(from);
        flow->UnloadBundle(flag);
        EXPECT_EQ(XGraphicalResourceManager::GetInstance()->FindBundle(mounted), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Bundles, DamagedBootBundle, ::testing::ValuesIn(kBootBundles),
                         [](const ::testing::TestParamInfo<uint32_t>& info)
                         {
                             std::string name = fs::path(GameFlow::GetBundleFile(info.param)).stem().string();
                             std::erase(name, '-');
                             return name;
                         });

// Cut at any length short of the whole, an archive is refused: no object comes of a part of one.
TEST_P(ShortArchive, DoesNotReadAtAnyLengthShortOfTheWhole)
{
    const std::string bytes = BootData::ReadShipped(GetParam());
    ASSERT_FALSE(bytes.empty());
    // Every length of a small archive; some three hundred spread over a large one.
    const size_t step = bytes.size() <= 10000 ? 1 : bytes.size() / 300;
    for (size_t length = 0; length < bytes.size(); length += step)
    {
        HuxPtr<IXSerializable> root;
        const HRESULT hr = HuxReadObjectFromMemory(bytes.data(), static_cast<uint32_t>(length), root.Receive());
        EXPECT_TRUE(FAILED(hr) && !root) << GetParam() << " cut to " << length << " of " << bytes.size() << " bytes";
        if (SUCCEEDED(hr))
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, ShortArchive, ::testing::ValuesIn(kArchives));
