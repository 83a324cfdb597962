#include "Skurls/Render/DeferredRenderer.h"

DeferredRenderer* DeferredRenderer::GetInstance()
{
    return nullptr;
}
