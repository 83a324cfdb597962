#include "WorldSystem/Resources/WSRM_Manager.h"

WSRM_Manager* WSRM_Manager::GetInstance()
{
    return GetOrMake();
}

bool WSRM_Manager::Start(const char* root)
{
    m_root = root != nullptr ? root : "";
    return true;
}

void WSRM_Manager::SetTextureCallbacks(uint32_t type, LoadCallback load, ReleaseCallback release)
{
    if (type >= kTypeCount)
        return;
    m_kinds[type].load = load;
    m_kinds[type].release = release;
}

void WSRM_Manager::SetReloadCallback(uint32_t type, ReloadCallback reload)
{
    if (type < kTypeCount)
        m_kinds[type].reload = reload;
}

void WSRM_Manager::SetAlwaysLoaded(uint32_t type)
{
    if (type < kTypeCount)
        m_kinds[type].alwaysLoaded = true;
}

bool WSRM_Manager::LoadType(uint32_t type)
{
    return type < kTypeCount;
}
