#include "ui/cIP2_RFlowSystem.h"

cIP2_RFlowSystem* cIP2_RFlowSystem::GetInstance()
{
    return nullptr;
}

bool cIP2_RFlowSystem::Initialise(const char*)
{
    return false;
}

void cIP2_RFlowSystem::OnScreenResized(float, float) {}
