#include "WorldSystem/WS_GeometryCallbacks.h"

HRESULT WS_CreateLayerBG(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateLayerMID(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateLayerFG(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateDamageGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateGirderGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateWaterGeometryBack(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateWaterGeometryFront(IXResourceInstance*)
{
    return S_OK;
}

HRESULT WS_CreateCollisionGeometry(IXResourceInstance*)
{
    return S_OK;
}
