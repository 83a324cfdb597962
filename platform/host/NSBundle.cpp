/*
 * Answers the folder bundle data is looked up in: the path set by SetBundlePath, else the folder
 * part of the /proc/self/exe link.
 */
#include "host/NSBundle.h"

#include <unistd.h>

#include <climits>

namespace host
{
NSBundle& NSBundle::mainBundle()
{
    static NSBundle bundle;
    return bundle;
}

std::string NSBundle::bundlePath() const
{
    if (!m_override.empty())
        return m_override;
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return ".";
    // readlink writes no terminating null, so the length bounds the copy.
    const std::string program(path, static_cast<size_t>(length));
    const size_t slash = program.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : program.substr(0, slash);
}
} // namespace host
