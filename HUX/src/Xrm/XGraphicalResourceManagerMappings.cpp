// The graphical resource manager's content mappings: a counted table from resource names to
// the paths user-made content serves them from, and the slot of the load callback.
#include <cstring>

#include "Xrm/XGraphicalResourceManager.h"

HRESULT XGraphicalResourceManager::AddMapping(const char* contentPath, const char* resourceName)
{
    if (contentPath == nullptr || contentPath[0] == '\0' || resourceName == nullptr || resourceName[0] == '\0')
        return E_INVALIDARG;
    // Indexing makes a missing entry, and its count of 0 marks it as new. The path is taken just
    // then: adding a resource twice gives count 2 and keeps the first path, even when the second
    // call names another.
    ContentMapping& mapping = m_contentMappings[resourceName];
    if (mapping.count == 0)
        mapping.path = contentPath;
    ++mapping.count;
    return S_OK;
}

HRESULT XGraphicalResourceManager::RemoveMapping(const char* resourceName)
{
    if (resourceName == nullptr)
        return S_FALSE;
    auto found = m_contentMappings.find(resourceName);
    if (found == m_contentMappings.end())
        return S_FALSE;
    // An entry lasts until it has been removed as often as it was added. With count 2, the first
    // call leaves 1 and the path is still served; the second erases it.
    if (--found->second.count == 0)
        m_contentMappings.erase(found);
    return S_OK;
}

const char* XGraphicalResourceManager::FindMapping(const char* resourceName) const
{
    if (resourceName == nullptr)
        return nullptr;
    auto found = m_contentMappings.find(resourceName);
    // The pointer is borrowed from the entry's path and must not be used after the entry is
    // erased.
    return found != m_contentMappings.end() ? static_cast<const char*>(found->second.path) : nullptr;
}

uint32_t XGraphicalResourceManager::GetMappingCount(const char* resourceName) const
{
    if (resourceName == nullptr)
        return 0;
    auto found = m_contentMappings.find(resourceName);
    return found != m_contentMappings.end() ? found->second.count : 0;
}

// Answers the callback it replaces, so a caller can put that one back later.
XGrmLoadCallback XGraphicalResourceManager::SetLoadCallback(XGrmLoadCallback callback)
{
    XGrmLoadCallback previous = m_loadCallback;
    m_loadCallback = callback;
    return previous;
}
