// RewardGroup: a named set of toggleable rewards that exclude each other on a team (hats of one
// group, say). The reward service owns the groups; a group's id carries its position.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class RewardGroup
{
public:
    RewardGroup(uint32_t id, const char* name, const char* guiName);

    uint32_t m_Id;
    XString m_Name;
    XString m_GUIName;
};
