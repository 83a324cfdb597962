/*
 * Builds a lock name from the mission's type and number, looks up the id of that lock and unlocks
 * it for the primary user.
 */
#include "Skurls/EventSystem/ES_UnlockMission.h"

#include <cstdio>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Rewards/Progress/ProgressTracking.h"

ES_UnlockMission::ES_UnlockMission()
{
    SetFunctionName("Unlock Mission");
    // The type starts as 3, which has no lock name, so an action whose type is never filled in
    // unlocks nothing.
    AddArgument("MissionType", "MissionTypes", &m_missionType, 4, true);
    AddArgument("MissionID", "int32", &m_missionId, 4);
}

std::string ES_UnlockMission::LockName(int32_t missionType, int32_t missionId)
{
    const char* format = nullptr;
    switch (missionType)
    {
    case kMission_Campaign: format = "CampaignMission%02i"; break;
    case kMission_Training: format = "TrainingMission%02i"; break;
    case kMission_Challenge: format = "Challenge%02iUnlocked"; break;
    default: return std::string();
    }
    char name[48];
    // Numbers are padded to two digits: campaign mission 7 gives CampaignMission07, challenge 12
    // gives Challenge12Unlocked. The longest 32-bit number still fits the buffer.
    std::snprintf(name, sizeof(name), format, missionId);
    return name;
}

bool ES_UnlockMission::Run()
{
    const std::string name = LockName(m_missionType, m_missionId);
    // An empty name would take a fresh lock id that no mission uses and leave it in the save.
    if (name.empty())
        return true;
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    ProgressTracking::Unlock(gamer, ProgressTracking::GetLockId(XString(name.c_str())));
    return true;
}
