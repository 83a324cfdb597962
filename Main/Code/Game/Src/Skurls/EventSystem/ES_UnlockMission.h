// ES_UnlockMission: the "Unlock Mission" script action. It opens the progress lock of a campaign
// mission, a training mission or a challenge for the primary user's gamer. The lock's name is
// made from the type and the number; a type with no lock names nothing and unlocks nothing.
#pragma once

#include <string>

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_UnlockMission : public ES_Actor
{
public:
    static constexpr int32_t kMission_Campaign = 0;
    static constexpr int32_t kMission_Training = 1;
    static constexpr int32_t kMission_Challenge = 2;

    ES_UnlockMission();
    bool Run() override;

    // The lock's name, "" for a type that has none.
    static std::string LockName(int32_t missionType, int32_t missionId);

    static ES_BaseFunction* Make() { return new ES_UnlockMission; }

private:
    int32_t m_missionType = 3;
    int32_t m_missionId = 0;
};
