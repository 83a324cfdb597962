/*
 * Prepares a resource's asset on demand and lends it out.
 */
#include "ui/cRM_Resource.h"

#include "ui/cIPB_Log.h"

cRM_Resource::cRM_Resource(const char* name, uint32_t type, PrepareFunc prepare)
    : m_name(name != nullptr ? name : ""), m_type(type), m_prepare(prepare)
{
}

cRM_Asset* cRM_Resource::GetAsset(cRM_Resource* resource)
{
    if (resource->m_asset)
        return resource->m_asset.get();
    if (resource->m_prepare == nullptr)
        return nullptr;
    resource->m_asset = resource->m_prepare(*resource);
    if (!resource->m_asset)
        cIPB_LogWarning("Cannot Prepare Asset [%s]", static_cast<const char*>(resource->m_name));
    // The pointer is borrowed and lasts as long as the resource, since an asset once kept is not
    // replaced.
    return resource->m_asset.get();
}
