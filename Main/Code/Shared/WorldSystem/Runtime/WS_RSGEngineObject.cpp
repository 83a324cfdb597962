#include "WorldSystem/Runtime/WS_RSGEngineObject.h"

#include "XBase/IXUnknown.h"

void WS_RSGEngineObject::Set(IXUnknown* object)
{
    if (object == m_pObject)
        return;
    Release();
    m_pObject = object;
}

void WS_RSGEngineObject::Release()
{
    if (m_pObject == nullptr)
        return;
    IXUnknown* object = m_pObject;
    m_pObject = nullptr;
    object->Release();
}

void WS_RSGEngineObject::Rebind(uint32_t layer)
{
    if (m_pObject != nullptr)
        m_layer = layer;
}
