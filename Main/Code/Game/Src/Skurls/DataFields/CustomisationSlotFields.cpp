#include "Skurls/DataFields/CustomisationSlotFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/Reward.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Resources/cRM_System.h"

namespace CustomisationSlotFields
{
namespace
{
bool IsResourceOfType(uint32_t xid, uint16_t type)
{
    return (xid >> 16) == type && (xid & 0xFFFFu) != 0;
}

// The slots go to the teams and are saved; the lock that kept the focus on the changed rows is
// let go.
void CommitAndRelease(NUI_Cache& cache, const cNDS_FieldRequest& request)
{
    cache.CommitRewardSlots(true);
    cIP2_2DScene* scene = request.m_pItem != nullptr ? request.m_pItem->GetScene() : nullptr;
    if (scene != nullptr)
        ReleaseModifiedLock(*scene);
}
// The health-bar look's start: the request answers with its context; the cache whose worn slots
// give the look, null (the field answers 0) without a request or a cache.
const NUI_Cache* LookRequest(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return nullptr;
    CopyContext(*request);
    return NUI_Cache::GetInstance();
}
} // namespace

const Reward* ContextReward(const cNDS_FieldRequest& request, const RewardsMan& rewards)
{
    XID_TypeIDSystem::GetInstance();
    if ((request.m_InID >> 16) != g_XIDTypeNumbers.GAME_REWARD || (request.m_InID & 0xFFFFu) == 0)
        return nullptr;
    return rewards.GetReward(request.m_InID & 0xFFFFu);
}

int32_t ContextRewardIndex(const cNDS_FieldRequest& request)
{
    return int32_t(request.m_InID & 0xFFFFu);
}

uint32_t Toggle(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (cache == nullptr || rewards == nullptr)
        return 0;
    request->m_Value = 0;
    BlankText(*request);
    const Reward* reward = ContextReward(*request, *rewards);
    if (reward == nullptr || !reward->m_bToggleable)
        return 1;
    RewardSlots& slots = cache->EquippedRewards;
    if (request->m_bSet)
    {
        if (slots.Contains(reward->m_Name))
            slots.Remove(reward->m_Name);
        else
            slots.Equip(reward->m_Name);
        LockModifiedGroup(*request);
    }
    request->m_Value = slots.Contains(reward->m_Name) ? 1 : 0;
    SetText(*request, reward->m_GUIName);
    return 1;
}

// A save service at work defers the commit: the field answers 0 until it is idle, then commits
// at its next update without a second request.
uint32_t Commit(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    if (cache == nullptr || saves == nullptr)
        return 0;
    if (cache->RewardCommitPending)
    {
        if (!saves->IsIdle())
            return 0;
        CommitAndRelease(*cache, *request);
        cache->RewardCommitPending = false;
    }
    if (!request->m_bSet)
        return 1;
    if (!saves->IsIdle())
    {
        cache->RewardCommitPending = true;
        return 0;
    }
    CommitAndRelease(*cache, *request);
    return 1;
}

uint32_t HealthBarBackground(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = LookRequest(request);
    if (cache == nullptr)
        return 0;
    const uint32_t texture = cache->EquippedRewards.GetHealthBarBackground();
    if (IsResourceOfType(texture, cRM_System::kType_Texture))
        request->SetTexture(texture);
    else
        request->SetDefaultTexture();
    return 1;
}

uint32_t HealthBarEffect(cNDS_FieldRequest* request)
{
    const NUI_Cache* cache = LookRequest(request);
    if (cache == nullptr)
        return 0;
    const uint32_t model = cache->EquippedRewards.GetHealthBarEffect();
    if (!IsResourceOfType(model, cRM_System::kType_Scene))
    {
        request->m_ModelID = 0;
        return 1;
    }
    request->m_ModelID = model;
    request->m_ModelAnimation.Set(cache->EquippedRewards.GetEffectName(0));
    request->m_ModelFlag = 1;
    return 1;
}
} // namespace CustomisationSlotFields
