#include "Skurls/Render/PostProcessor.h"

PostProcessor* PostProcessor::GetInstance()
{
    return nullptr;
}
