#include "Skurls/Render/RenderCallbacks.h"

HRESULT SetUpNoRenderDescriptor(IXBaseResourceDescriptor*)
{
    return S_OK;
}

HRESULT CreateNoRenderGeometry(IXResourceInstance*)
{
    return S_OK;
}
