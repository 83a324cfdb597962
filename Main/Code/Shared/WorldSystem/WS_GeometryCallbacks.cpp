/*
 * Forwards a new resource instance to the manager that builds its geometry, reached through the
 * world singleton. The result is S_OK in every case, so it does not tell the caller whether
 * geometry was built.
 */
#include "WorldSystem/WS_GeometryCallbacks.h"

#include "WorldSystem/Driver/WS_System.h"

HRESULT WS_CreateNoGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateDamageGeometry(IXResourceInstance* instance)
{
    WS_System::GetInstance()->GetDestructionManager().CreateDamageGeometry(instance);
    return S_OK;
}

HRESULT WS_CreateGirderGeometry(IXResourceInstance* instance)
{
    WS_System::GetInstance()->GetDestructionManager().CreateGirderGeometry(instance);
    return S_OK;
}

HRESULT WS_CreateCollisionGeometry(IXResourceInstance* instance)
{
    WS_System::GetInstance()->GetCollisionManager()->CreateGeometry(instance);
    return S_OK;
}
