/*
 * Keeps three process-wide lists (packs, mounts and loaded shader libraries) and answers two
 * separate path questions from them. IsContentPackPath judges a "mount:/..." path by its text
 * alone against the mounts, while IsInsidePackFolder judges a resolved path against the pack
 * folders, first by text and then on disk. Recording a pack does not add its mounts, so both lists
 * have to be filled. No lock is taken here, so callers must keep changes from overlapping with
 * reads.
 */
#include "Skurls/Profile/ResourceGroups.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace
{
std::vector<XString> s_mounts;
std::vector<ResourceGroups::MountedPack> s_packs;
std::vector<XString> s_shaderLibraries;

bool Contains(const std::vector<XString>& list, const char* text)
{
    for (const XString& item : list)
        if (item == text)
            return true;
    return false;
}

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Whether the path, its links followed, still lies below the folder, its links followed: a link
// in a pack may not lead out of it.
bool StaysInsideOnDisk(const char* path, const char* folder)
{
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so a
    // file not yet there can still be judged. A file-system error counts as outside.
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path rest = real.lexically_relative(root);
    // Relative to /packs/a, the path /packs/a/x gives "x" and passes, /packs/b gives "../b" and
    // fails, and the folder itself gives "." and fails. An empty result means no relative path
    // exists.
    return !rest.empty() && *rest.begin() != ".." && rest != ".";
}
} // namespace

void ResourceGroups::ResetContentPacks()
{
    s_mounts.clear();
    s_packs.clear();
    s_shaderLibraries.clear();
}

bool ResourceGroups::RecordPack(const char* folder, const char* displayName)
{
    if (folder == nullptr || folder[0] == '\0')
        return false;
    XString root(folder);
    // The closing separator makes the prefix test in IsInsidePackFolder end at a whole folder
    // name: with packs/a/ recorded, packs/ab/x does not match.
    if (!IsSeparator(folder[root.GetLength() - 1]))
        root += "/";
    for (const MountedPack& pack : s_packs)
        if (pack.folder == root)
            return false;
    s_packs.push_back({root, XString(displayName != nullptr ? displayName : "")});
    return true;
}

const std::vector<ResourceGroups::MountedPack>& ResourceGroups::GetPacks()
{
    return s_packs;
}

bool ResourceGroups::IsInsidePackFolder(const char* resolvedPath)
{
    if (resolvedPath == nullptr || HasParentPart(resolvedPath))
        return false;
    const size_t length = std::strlen(resolvedPath);
    for (const MountedPack& pack : s_packs)
    {
        const size_t root = pack.folder.GetLength();
        // The text tests run first, so the disk is only consulted for a path that already has the
        // pack's prefix.
        if (length > root && std::strncmp(resolvedPath, pack.folder, root) == 0 &&
            StaysInsideOnDisk(resolvedPath, pack.folder))
            return true;
    }
    return false;
}

void ResourceGroups::AddContentPackMount(const char* mount)
{
    if (mount != nullptr && mount[0] != '\0' && !Contains(s_mounts, mount))
        s_mounts.emplace_back(mount);
}

bool ResourceGroups::MarkShaderLibraryLoaded(const char* resolvedPath)
{
    if (resolvedPath == nullptr || Contains(s_shaderLibraries, resolvedPath))
        return false;
    s_shaderLibraries.emplace_back(resolvedPath);
    return true;
}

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
    // A path without a colon, or with nothing before it, names no mount.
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
        // The terminator closes a part just as a separator does, so the last part is checked too.
        // A trailing slash leaves an empty last part: "pack1:/a/" is refused.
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

bool ResourceGroups::HasParentPart(const char* path)
{
    if (path == nullptr)
        return false;
    const char* part = path;
    for (const char* c = path;; ++c)
    {
        if (*c == '\0' || IsSeparator(*c))
        {
            // Only a part of exactly two dots counts, so "a/../b" is caught while "a/..b" and
            // "a/.../b" are not.
            if (c - part == 2 && part[0] == '.' && part[1] == '.')
                return true;
            if (*c == '\0')
                return false;
            part = c + 1;
        }
    }
}
