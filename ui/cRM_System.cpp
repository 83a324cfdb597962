/*
 * Keeps UI resources in one list in the order they were added and finds them by name and type or
 * by a packed id. Both look-ups walk the list from the front.
 */
#include "ui/cRM_System.h"

#include <cstring>
#include <strings.h>

#include "ui/cIPB_String.h"

namespace
{
XString Plain(const char* name)
{
    cIPB_String path(name);
    path.NormalisePath();
    return XString(path.IsEmpty() ? "" : path.GetString());
}
} // namespace

uint32_t cRM_System::GetTypeFromName(const char* name)
{
    // The last dot counts, so "a.png.txt" has no type.
    const char* dot = name != nullptr ? std::strrchr(name, '.') : nullptr;
    if (dot == nullptr)
        return 0;
    for (const char* extension : {"png", "dds", "tga"})
        if (strcasecmp(dot + 1, extension) == 0)
            return kType_Texture;
    return 0;
}

cRM_Resource* cRM_System::AddResource(const char* name, uint32_t type, cRM_Resource::PrepareFunc prepare)
{
    if (type == 0)
        type = GetTypeFromName(name);
    if (type == 0)
        return nullptr;
    // Stored in the form GetResourceByName compares, or its exact match would miss.
    const XString plain = Plain(name);
    m_resources.push_back(std::make_unique<cRM_Resource>(plain, type, prepare));
    // Growing the list moves only the owning pointers, so resources handed out earlier stay put.
    return m_resources.back().get();
}

cRM_Resource* cRM_System::GetResourceByName(cRM_System* system, const char* name, uint32_t type)
{
    if (system == nullptr || name == nullptr)
        return nullptr;
    ++system->m_lookups;
    if (type == 0)
        type = GetTypeFromName(name);
    if (type == 0)
        return nullptr;
    const XString plain = Plain(name);
    // Names may repeat; the one added first wins.
    for (const std::unique_ptr<cRM_Resource>& resource : system->m_resources)
        if (resource->GetType() == type && std::strcmp(resource->GetName(), plain) == 0)
            return resource.get();
    return nullptr;
}

cRM_Resource* cRM_System::GetResource(cRM_System* system, uint32_t id)
{
    if (system == nullptr)
        return nullptr;
    ++system->m_lookups;
    // For example, 0x23280002 splits into type 0x2328 (9000) and place 2, the third texture added.
    const uint32_t type = id >> 16;
    uint32_t place = id & 0xFFFFu;
    // The place counts down only on a type match, so other kinds in between do not shift it.
    for (const std::unique_ptr<cRM_Resource>& resource : system->m_resources)
        if (resource->GetType() == type && place-- == 0)
            return resource.get();
    return nullptr;
}
