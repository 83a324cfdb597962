#include "Skurls/Rewards/RewardSlots.h"

#include <cstring>

void RewardSlots::Clear()
{
    for (XString& name : m_names)
        name = XString();
}

void RewardSlots::SetName(uint32_t slot, const XString& name)
{
    m_names[Slot(slot)] = name;
}

const XString& RewardSlots::GetName(uint32_t slot) const
{
    return m_names[Slot(slot)];
}

bool RewardSlots::Contains(const char* name) const
{
    if (name == nullptr)
        return false;
    for (const XString& slot : m_names)
        if (std::strcmp(slot, name) == 0)
            return true;
    return false;
}
