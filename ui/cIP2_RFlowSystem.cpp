/*
 * Keeps a non-empty flow path on the published flow, which Initialise makes if there is none;
 * GetInstance only looks it up.
 */
#include "ui/cIP2_RFlowSystem.h"

cIP2_RFlowSystem* cIP2_RFlowSystem::GetInstance()
{
    return GetPublished();
}

bool cIP2_RFlowSystem::Initialise(const char* flowPath)
{
    return GetOrMake()->Load(flowPath);
}

bool cIP2_RFlowSystem::Load(const char* flowPath)
{
    if (flowPath == nullptr || flowPath[0] == '\0')
        return false;
    m_flowPath = flowPath;
    return true;
}

void cIP2_RFlowSystem::OnScreenResized(float, float) {}
