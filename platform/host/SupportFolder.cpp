/*
 * Resolves the save folder on each call, from the override or else the environment, and creates it
 * when needed.
 */
#include "host/SupportFolder.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace host
{
namespace
{
std::mutex s_mutex;
std::string s_override;

std::string DefaultFolder()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only absolute paths are taken; a relative or unset variable falls through to HOME, then to
    // an empty result.
    if (dataHome != nullptr && dataHome[0] == '/')
        return std::string(dataHome) + "/skurls";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.local/share/skurls";
    return {};
}
} // namespace

std::string GetSupportFolder()
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        path = s_override.empty() ? DefaultFolder() : s_override;
    }
    if (path.empty())
        return {};
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The folder's existence decides, since create_directories also returns false when it was
    // already there.
    if (!std::filesystem::is_directory(path, error))
        return {};
    return path;
}

void SetSupportFolder(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_override = path;
}
} // namespace host
