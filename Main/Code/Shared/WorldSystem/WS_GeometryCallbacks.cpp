#include "WorldSystem/WS_GeometryCallbacks.h"

HRESULT WS_CreateNoGeometry(IXResourceInstance*)
{
    return S_OK;
}
