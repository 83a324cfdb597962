#include "Skurls/Render/PostProcessor.h"

PostProcessor* PostProcessor::GetInstance()
{
    return nullptr;
}

void PostProcessor::Resize(uint32_t, uint32_t) {}

void PostProcessor::Shutdown() {}
