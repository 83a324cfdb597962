#include "Skurls/Profile/ResourceGroups.h"

#include <cstring>
#include <string>

#include "HuxScript/Token.h"

namespace
{
const std::vector<SkurlAttachmentEntry>* s_attachments = nullptr;
const std::vector<GravestoneEntry>* s_gravestones = nullptr;
std::vector<XString> s_mounts;
} // namespace

const std::vector<SkurlAttachmentEntry>* ResourceGroups::GetSkurlAttachments()
{
    return s_attachments;
}

const std::vector<GravestoneEntry>* ResourceGroups::GetGravestones()
{
    return s_gravestones;
}

void ResourceGroups::SetSkurlAttachments(const std::vector<SkurlAttachmentEntry>* table)
{
    s_attachments = table;
}

void ResourceGroups::SetGravestones(const std::vector<GravestoneEntry>* table)
{
    s_gravestones = table;
}

const SkurlAttachmentEntry* ResourceGroups::FindSkurlAttachment(const char* id)
{
    if (s_attachments == nullptr || id == nullptr || id[0] == '\0')
        return nullptr;
    const uint32_t hash = HuxScript::Hash(id);
    for (const SkurlAttachmentEntry& entry : *s_attachments)
    {
        if (HuxScript::Hash(entry.datumName) == hash)
            return &entry;
    }
    return nullptr;
}

const GravestoneEntry* ResourceGroups::FindGravestoneByHash(uint32_t hash)
{
    if (s_gravestones == nullptr)
        return nullptr;
    for (const GravestoneEntry& entry : *s_gravestones)
    {
        if (HuxScript::Hash(entry.datumName) == hash)
            return &entry;
    }
    return nullptr;
}

bool ResourceGroups::GetDefaultGravestoneName(XString* name)
{
    const GravestoneEntry* entry = FindGravestoneByHash(HuxScript::Hash("Gravestone"));
    if (entry == nullptr)
        return false;
    *name = entry->name;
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
