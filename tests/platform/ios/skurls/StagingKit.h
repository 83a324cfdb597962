// What the program's tests that stage a bundle of their own share: a file read and written
// whole, a folder of the shipped tree linked entry by entry beside the test's own files, and a
// flow whose boot leads to one scene of the test's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace StagingKit
{
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of from not yet in to, linked there (a file or a folder alike).
inline void LinkEntries(const std::filesystem::path& from, const std::filesystem::path& to)
{
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from))
        if (!fs::exists(to / entry.path().filename()))
            fs::create_symlink(fs::canonical(entry.path()), to / entry.path().filename());
}

// The shipped bundle's entries the staged one lacks, linked in: those of the uidata folders
// named, the rest of uidata, the top-level folders named and the configuration file.
inline void LinkShippedRest(const std::filesystem::path& shipped, const std::filesystem::path& bundle,
                            std::initializer_list<const char*> uiFolders, std::initializer_list<const char*> entries)
{
    namespace fs = std::filesystem;
    for (const char* folder : uiFolders)
        LinkEntries(shipped / "uidata" / folder, bundle / "uidata" / folder);
    LinkEntries(shipped / "uidata", bundle / "uidata");
    for (const char* entry : entries)
        fs::create_directory_symlink(fs::canonical(shipped / entry), bundle / entry);
    fs::create_symlink(fs::canonical(shipped / "Default.cfg"), bundle / "Default.cfg");
}

// The shipped bundle in bundle, linked entry by entry but for the game options, which are the
// shipped ones with the lines added at their end (a run's own game variables, read at the boot as
// the shipped ones are); an entry of the shipped bundle that is except (the folder bundle lies in,
// when that is inside it) is left out. A bundle staged before keeps its other files; false when
// the shipped options hold no block to add to.
inline bool LinkBundleWithOptions(const std::filesystem::path& shipped, const std::filesystem::path& bundle,
                                  const std::string& lines, const std::filesystem::path& except = {})
{
    namespace fs = std::filesystem;
    const fs::path scripts = bundle / "CommonData" / "Scripts";
    std::string options = ReadText(shipped / "CommonData" / "Scripts" / "GameOptions.txt");
    const size_t close = options.rfind('}');
    if (close == std::string::npos)
        return false;
    options.insert(close, "    " + lines + "\n");
    fs::create_directories(scripts);
    fs::remove(scripts / "GameOptions.txt");
    Write(scripts / "GameOptions.txt", options);
    LinkEntries(shipped / "CommonData" / "Scripts", scripts);
    LinkEntries(shipped / "CommonData", bundle / "CommonData");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
    {
        const fs::path to = bundle / entry.path().filename();
        std::error_code unlike;
        if (!fs::exists(to) && (except.empty() || !fs::equivalent(entry.path(), except, unlike)))
            fs::create_symlink(fs::canonical(entry.path()), to);
    }
    return true;
}

// Four white corner colours, as a scene file's "m_Colours" holds them.
inline std::string WhiteCorners()
{
    const std::string white = "{\"r\": 1, \"g\": 1, \"b\": 1, \"a\": 1}";
    return "{\"0\": " + white + ", \"1\": " + white + ", \"2\": " + white + ", \"3\": " + white + "}";
}

// A scene file named file whose items hang from a root of the ID, as the shipped scenes' do;
// the items are numbered after the root in the order given.
inline std::string SceneWithRoot(const std::string& file, uint32_t rootId, const std::vector<std::string>& items)
{
    std::string list = "\"1\": {\"general\": {\"m_id\": " + std::to_string(rootId) +
                       ", \"m_Name\": \"Root\", \"m_ParentID\": 0, \"m_Rect\": {\"x\": 0, \"y\": 0, \"w\": 1, \"h\": 1}, "
                       "\"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
                       WhiteCorners() +
                       "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bIsRoot\": true, "
                       "\"m_bInheritPos\": true, \"m_bInheritColour\": true, \"m_bInheritScale\": true}}";
    for (size_t i = 0; i < items.size(); ++i)
        list += ", \"" + std::to_string(i + 2) + "\": " + items[i];
    return "{\"system\": {\"version\": 1.0}, \"scene\": {\"m_filename\": \"" + file +
           "\", \"loopMax\": " + std::to_string(items.size() + 2) + ", \"list\": {" + list + "}}}";
}

// The scene callback of the game's title (type 11006, global index 63), which a staged scene
// takes when its run needs somebody signed in: the scene is then where the player presses start.
constexpr uint32_t kTitleCallbackId = 11006u << 16 | 63u;

// A UI flow whose start's "Boot" link leads to one scene, named name and read from menuFile
// (a path under uidata/), loaded before it shows; with signsIn the scene runs the title's sign-in.

inline std::string OneSceneFlow(const std::string& name, const std::string& menuFile, bool signsIn = false)
{
    const std::string callback =
        signsIn ? "\"m_GlobalCallbackID\": " + std::to_string(kTitleCallbackId) + ", " : std::string();
    return R"({
    "system": {"version": 1.0, "loopMax": 2},
    "list": {
        "0": {"m_id": 655556609, "m_Name": "Start", "linkLoopMax": 1,
              "links": {"0": {"m_id": 655622145, "m_LinkID": 655622145, "m_LinkName": "Boot", "m_LinkIndex": 0,
                              "m_Plug": {"m_ConnectedToID": 655425538}}}},
        "1": {"m_id": 655425538, "m_Name": ")" + name + R"(", "m_MenuFilename": ")" + menuFile + R"(", )" + callback + R"(
              "m_bReturnable": false, "m_bAllowReentry": true, "m_bNeedsLoading": true,
              "m_bImmediatePreload": true, "m_MusicName": "None", "m_MusicSlot": 0, "linkLoopMax": 0}
    }
})";
}
} // namespace StagingKit
