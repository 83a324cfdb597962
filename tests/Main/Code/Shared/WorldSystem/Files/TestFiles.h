// Files the file tests make in their temporary folder: small ones with given bytes, and sparse
// ones of sizes past what 32 bits hold, which take no room on the disk.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ios/TempDir.h"

// Writes bytes to the named file of the folder and answers its path.
inline std::string Put(const TempDir& folder, const std::string& name, const std::string& bytes)
{
    folder.Write(name, bytes);
    return folder.File(name);
}

// Runs check on a sparse file of each size in turn, removing it afterwards.
inline void ForEachSparseFile(const TempDir& folder, std::initializer_list<uintmax_t> sizes,
                              const std::function<void(const std::string& path, uintmax_t size)>& check)
{
    for (uintmax_t size : sizes)
    {
        SCOPED_TRACE(size);
        const std::string path = Put(folder, "huge.bin", "");
        std::filesystem::resize_file(path, size);
        check(path, size);
        std::filesystem::remove(path);
    }
}
