/*
 * Keeps the resource list's path and answers load requests without opening a file.
 */
#include "ui/cRM_Manager.h"

cRM_Manager* cRM_Manager::GetInstance()
{
    return GetOrMake();
}

void cRM_Manager::RegisterCallbacks(uint32_t type)
{
    if (type == kType_Texture)
        m_textureCallbacks = true;
}

bool cRM_Manager::LoadResourceList(const char* path)
{
    // Null is stored as empty, replacing the earlier path, and returns false.
    m_resourceList = path != nullptr ? path : "";
    return !m_resourceList.IsEmpty();
}

bool cRM_Manager::LoadAssetGroup(uint32_t group)
{
    return group < kAssetGroupCount;
}

bool cRM_Manager::DecodeTexture(IXStream*, cRM_Texture*)
{
    return false;
}
