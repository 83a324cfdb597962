#include "Skurls/DataFields/RewardGroupFields.h"

#include <cstdio>

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Rewards/RewardsMan.h"

namespace
{
uint16_t GroupType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_REWARD_TYPE;
}

// A set request marks the group's unlocked rewards seen. The unseen mark is worked out but the
// field answers 0, so the tab applies nothing of it: the tab's own activator shows the mark.
uint32_t GroupUnseenMark(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    RewardsMan* rewards = RewardsMan::GetInstance();
    const int32_t group = ContextRow(*request, GroupType());
    if (rewards == nullptr || group < 0)
        return 0;
    if (request->m_bSet)
        rewards->MarkTypeSeen(uint32_t(group));
    request->m_Value = rewards->HasUnseenRewardsOfType(uint32_t(group)) ? 1 : 0;
    return 0;
}

uint32_t GroupName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t group = ContextRow(*request, GroupType());
    if (RewardsMan::GetInstance() != nullptr && group >= 0)
    {
        // Past the last group: nothing written, the tab keeps its text.
        if (uint32_t(group) >= RewardsMan::kTypeCount)
            return 0;
        char textId[64];
        std::snprintf(textId, sizeof(textId), "reward.name.%s", RewardsMan::GetTypeName(uint32_t(group)));
        request->m_TextID.Set(textId);
        return 1;
    }
    request->m_TextID.Set("");
    BlankText(*request);
    return 0;
}

uint32_t GroupList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    return FillIdList(*request, GroupType(), RewardsMan::kTypeCount, RewardsMan::kTypeCount + 1);
}

constexpr DataFieldRow kFields[] = {
    {409, &GroupUnseenMark},
    {410, &GroupName},
    {411, &GroupList},
};
} // namespace

bool RegisterRewardGroupFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
