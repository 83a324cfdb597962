#include "Skurls/Render/RenderCallbacks.h"

#include "Skurls/Render/PostProcessor.h"

HRESULT SetUpNoRenderDescriptor(IXBaseResourceDescriptor*)
{
    return S_OK;
}

HRESULT CreateNoRenderGeometry(IXResourceInstance*)
{
    return S_OK;
}

HRESULT CreatePostProcessGeometry(IXResourceInstance* instance)
{
    return PostProcessor::CreateCombineGeometry(instance);
}

HRESULT CreatePPSepiaGeometry(IXResourceInstance* instance)
{
    return PostProcessor::CreateEffectsGeometry(instance);
}
