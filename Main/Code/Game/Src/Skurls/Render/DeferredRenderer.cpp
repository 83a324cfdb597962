#include "Skurls/Render/DeferredRenderer.h"

DeferredRenderer* DeferredRenderer::GetInstance()
{
    return nullptr;
}

void DeferredRenderer::Resize(uint32_t, uint32_t) {}

void DeferredRenderer::Shutdown() {}
