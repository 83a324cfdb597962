/*
 * Builds a reward group; a null guiName becomes an empty label.
 */
#include "Skurls/Rewards/RewardGroup.h"

RewardGroup::RewardGroup(uint32_t id, const char* name, const char* guiName)
    : m_Id(id), m_Name(name), m_GUIName(guiName != nullptr ? guiName : "")
{
}
