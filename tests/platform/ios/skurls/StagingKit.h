// What the program's tests that stage a bundle of their own share: a file read and written
// whole, and a folder of the shipped tree linked entry by entry beside the test's own files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
} // namespace StagingKit
