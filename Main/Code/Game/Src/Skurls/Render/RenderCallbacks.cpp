#include "Skurls/Render/RenderCallbacks.h"

HRESULT CustomDrawCreate(IXBaseResourceDescriptor*)
{
    return S_OK;
}

HRESULT CustomDrawInstance(IXResourceInstance*)
{
    return S_OK;
}

HRESULT CreatePostProcessGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT CreatePPSepiaGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT NinjaRopeCreate(IXBaseResourceDescriptor*)
{
    return S_OK;
}
