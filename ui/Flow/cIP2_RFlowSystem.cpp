#include "ui/Flow/cIP2_RFlowSystem.h"

#include <cstring>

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

void cIP2_RFlowSystem::GetSoundGroupBanks(const char* group, std::vector<XString>& banks)
{
    if (group != nullptr && group[0] != '\0')
        banks.push_back(XString(group) + ".bank");
}

void cIP2_RFlowSystem::GetSoundEventPath(const char* name, XString& path)
{
    const char* text = name != nullptr ? name : "";
    const char* slash = std::strchr(text, '/');
    path = XString("event:/") + (slash != nullptr ? slash + 1 : text);
}
