#include "WorldSystem/Resources/WSRM_Resource.h"

bool WSRM_Resource::Reload(XFile&)
{
    ++m_reloads;
    return true;
}
