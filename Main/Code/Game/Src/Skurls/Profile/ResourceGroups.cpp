#include "Skurls/Profile/ResourceGroups.h"

#include <cstring>
#include <string>

namespace
{
std::vector<XString> s_mounts;
} // namespace

const std::vector<XString>& ResourceGroups::GetContentPackMounts()
{
    return s_mounts;
}

void ResourceGroups::SetContentPackMounts(const std::vector<XString>& mounts)
{
    s_mounts = mounts;
}

bool ResourceGroups::IsContentPackPath(const char* path)
{
    if (path == nullptr)
        return false;
    const char* colon = std::strchr(path, ':');
    if (colon == nullptr || colon == path)
        return false;
    const std::string mount(path, size_t(colon - path));
    bool known = false;
    for (const XString& defined : s_mounts)
        known = known || mount == static_cast<const char*>(defined);
    if (!known)
        return false;
    // After "mount:/" every part must name something below the mount.
    const char* rest = colon + 1;
    if (*rest == '/')
        ++rest;
    if (*rest == '\0' || *rest == '/' || *rest == '\\')
        return false;
    std::string part;
    for (const char* c = rest;; ++c)
    {
        if (*c == '/' || *c == '\\' || *c == '\0')
        {
            if (part.empty() || part == "..")
                return false;
            part.clear();
            if (*c == '\0')
                break;
            continue;
        }
        if (*c == ':')
            return false;
        part.push_back(*c);
    }
    return true;
}
