/*
 * Fills the customisation screens' UI requests from RewardsMan and puts a chosen reward on the
 * user's team. List handlers turn a reward query into rows of ids; the preview, name and equip
 * handlers resolve the reward in their request's context with ContextReward. Equip and the two
 * marking handlers change something only when m_bSet is set. Equip writes to the selected team,
 * brings NUI_Cache's copies into step and then asks UserTeamMan to save. Toggling, committing and
 * the health-bar fields are handled by CustomisationSlotFields and merely listed in kFields.
 */
#include "Skurls/DataFields/CustomisationFields.h"

#include <cstdio>
#include <vector>

#include "Skurls/DataFields/CustomisationSlotFields.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeam.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/Reward.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
using CustomisationSlotFields::ContextReward;
using CustomisationSlotFields::ContextRewardIndex;

// The XID of the UI resource of the type and name: the loaded resources first, then the images
// the front end added by name; 0 when neither has it.
uint32_t FindNamedResource(const char* name, uint16_t type)
{
    cRM_System* resources = cRM_System::GetInstance();
    if (resources != nullptr)
        if (const cRM_Resource* found = resources->GetResourceByName(name, type); found != nullptr && found->GetID())
            return found->GetID()->GetFull();
    return 0;
}

uint32_t FindCachedResource(const char* name, uint16_t type)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr || !cache->HasNamedImage(name))
        return 0;
    const uint32_t xid = cache->GetNamedImage(name);
    cRM_System* resources = cRM_System::GetInstance();
    // The upper 16 bits of an XID are its type: an image kept as a texture is refused when a scene
    // is wanted. The id must also still lead to a resource, or the answer is 0.
    if ((xid >> 16) != type || resources == nullptr)
        return 0;
    const cRM_Resource* found = resources->GetResource(xid);
    return found != nullptr && found->GetID() ? found->GetID()->GetFull() : 0u;
}

// The rows of the rewards listed, with room for one more; 1, or 0 when the store cannot hold ids.
uint32_t ShowRewardRows(cNDS_FieldRequest& request, const std::vector<uint32_t>& ids)
{
    // Because of the spare row an empty list still asks for room for one instead of none. The
    // answer below is 1 however many rows were added, not a count.
    cNDS_ID_Store* store = BeginIdList(request, uint32_t(ids.size()) + 1);
    if (store == nullptr)
        return 0;
    for (uint32_t id : ids)
        AppendId(*store, id);
    return 1;
}

template <uint32_t Group> uint32_t GroupRewards(cNDS_FieldRequest* request)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (request == nullptr || rewards == nullptr)
        return 0;
    std::vector<uint32_t> ids;
    rewards->ListTypeRewards(&ids, Group);
    return ShowRewardRows(*request, ids);
}

template <bool Grouped> uint32_t ToggleableRewards(cNDS_FieldRequest* request)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (request == nullptr || rewards == nullptr)
        return 0;
    std::vector<uint32_t> ids;
    rewards->ListToggleableRewards(&ids, Grouped);
    return ShowRewardRows(*request, ids);
}

void ShowPicture(cNDS_FieldRequest& request, const char* name)
{
    uint32_t texture = FindNamedResource(name, cRM_System::kType_Texture);
    if (texture == 0)
        texture = FindCachedResource(name, cRM_System::kType_Texture);
    // With no match the request keeps the default texture that Preview set beforehand.
    if (texture != 0)
        request.SetTexture(texture);
}

// A victory dance plays on the menus' creature; mouths and eyes are models of their own.
void ShowModel(cNDS_FieldRequest& request, const Reward& reward)
{
    const bool dance = reward.m_Type == RewardsMan::kVictoryDance;
    const char* model = dance ? "SkurlUI" : static_cast<const char*>(reward.m_FrontendAsset);
    // A catalogue name longer than the buffer is cut, never written past it.
    char descName[256];
    std::snprintf(descName, sizeof(descName), "%s.xDesc", model);
    // The two lookups use different names: an asset called "Cap" is sought as "Cap.xDesc" among
    // the loaded resources, then as plain "Cap" in the cache.
    uint32_t found = FindNamedResource(descName, cRM_System::kType_Scene);
    if (found == 0)
        found = FindCachedResource(model, cRM_System::kType_Scene);
    // Written even when 0, so a model id already in the request does not linger.
    request.m_ModelID = found;
    // For a dance the reward's asset names the animation, not the model, so it is set only once
    // the creature itself was found.
    if (found != 0 && dance && !reward.m_FrontendAsset.IsEmpty())
    {
        request.m_ModelAnimation.Set(reward.m_FrontendAsset);
        request.m_ModelFlag = 1;
    }
}

uint32_t Preview(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    // Set before the reward is looked up, so a missing reward leaves the default picture in the
    // request although the answer is 0.
    request->SetDefaultTexture();
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const Reward* reward = rewards != nullptr ? ContextReward(*request, *rewards) : nullptr;
    if (reward == nullptr)
        return 0;
    if (rewards->IsImageAsset(ContextRewardIndex(*request)))
        ShowPicture(*request, reward->m_FrontendAsset);
    else
        ShowModel(*request, *reward);
    return 1;
}

uint32_t GUIName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const RewardsMan* rewards = RewardsMan::GetInstance();
    const Reward* reward = rewards != nullptr ? ContextReward(*request, *rewards) : nullptr;
    if (reward == nullptr)
        return 0;
    request->m_TextID.Set(reward->m_GUIName);
    return 1;
}

// The seven looks a team keeps by content key, in reward-group order.
void SetCosmetic(UserTeam& team, uint32_t kind, const XString& asset)
{
    // A kind outside the seven changes nothing here, yet Equip still goes on to save.
    switch (kind)
    {
    case RewardsMan::kHat: team.SetHeadAttachmentGID(asset); break;
    case RewardsMan::kMouth: team.SetMouthAttachmentGID(asset); break;
    case RewardsMan::kEyes: team.SetEyesAttachmentGID(asset); break;
    case RewardsMan::kGravestone: team.SetGravestonesGID(asset); break;
    case RewardsMan::kVictoryDance: team.SetVictoryDanceGID(asset); break;
    case RewardsMan::kFanfare: team.SetFanFareGID(asset); break;
    case RewardsMan::kSpeechBank: team.SetSpeechBankGID(asset); break;
    default: break;
    }
}

// Badges, health-bar looks and forts items are worn by name in the team's reward slots.
bool IsSlotKind(uint32_t kind)
{
    // Equip relies on this test three times: for which string to store, where to put it and
    // whether to commit the slots. A new slot kind must be added here, or its asset key would go
    // to SetCosmetic, which ignores kinds it does not list.
    return kind == RewardsMan::kRanked || kind == RewardsMan::kHealthBarBG || kind == RewardsMan::kHealthBarEffect ||
           kind == RewardsMan::kForts;
}

uint32_t Equip(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    RewardsMan* rewards = RewardsMan::GetInstance();
    const Reward* reward = rewards != nullptr ? ContextReward(*request, *rewards) : nullptr;
    if (reward == nullptr)
        return 0;
    // A plain read answers 1 for a known reward, locked or not, and changes nothing.
    if (!request->m_bSet)
        return 1;
    // The lists show every reward of a group, locked ones too: a locked look is not worn, and
    // nothing is marked or saved for it.
    if (!reward->m_bUnlocked)
        return 0;
    const int32_t index = ContextRewardIndex(*request);
    const uint32_t kind = rewards->GetEquipType(index);
    const XString value = IsSlotKind(kind) ? reward->m_Name : reward->m_Asset;
    // The new mark is cleared even when no team is found below.
    rewards->ClearRewardNew(index);
    const uint32_t user = UserMan::GetPrimaryUser();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    UserTeam* team = teams != nullptr ? teams->GetSelectedTeamForEdit(user) : nullptr;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (team != nullptr)
    {
        if (IsSlotKind(kind))
        {
            // The name goes into the cache's slots as well as the team's, before CommitRewardSlots
            // runs below.
            if (cache != nullptr)
                cache->EquippedRewards.Equip(value);
            team->GetRewards().Equip(value);
        }
        else
            SetCosmetic(*team, kind, value);
        // The edited team is a separate copy, matched to this one by display name. It is refreshed
        // after the change above so that it carries the new look; copied earlier, it would hold
        // the old one.
        if (cache != nullptr && cache->EditedTeam.GetDisplayTeamName() == team->GetDisplayTeamName())
            cache->EditedTeam = *team;
    }
    if (cache != nullptr && IsSlotKind(kind))
        cache->CommitRewardSlots(true);
    // Comes last, so that the save is asked for after the team and the cache have changed.
    if (teams != nullptr)
        teams->Save(user, true);
    return 1;
}

uint32_t FirstNewReward(cNDS_FieldRequest* request)
{
    const RewardsMan* rewards = RewardsMan::GetInstance();
    if (request == nullptr || rewards == nullptr)
        return 0;
    // Answers 1 whether or not a new reward exists; m_OutID takes whatever id the manager gives
    // for the index found.
    request->m_OutID = rewards->GetRewardId(rewards->FindFirstNewReward());
    return 1;
}

uint32_t ClearNew(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    RewardsMan* rewards = RewardsMan::GetInstance();
    // Stricter than MarkSeen: the context must resolve to a reward even for a plain read.
    if (rewards == nullptr || ContextReward(*request, *rewards) == nullptr)
        return 0;
    if (request->m_bSet)
        rewards->ClearRewardNew(ContextRewardIndex(*request));
    return 1;
}

// Any index of the type: the empty entry and numbers past the rewards mark nothing.
uint32_t MarkSeen(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    RewardsMan* rewards = RewardsMan::GetInstance();
    if (rewards == nullptr || (request->m_InID >> 16) != g_XIDTypeNumbers.GAME_REWARD)
        return 0;
    if (request->m_bSet && ContextReward(*request, *rewards) != nullptr)
        rewards->MarkRewardSeen(ContextRewardIndex(*request));
    return 1;
}

uint32_t Unused(cNDS_FieldRequest*)
{
    // Answers 0 with the request untouched, whereas a handler that succeeds answers non-zero.
    return 0;
}

// Equip also takes mouths and eyes, although this table has no group list for either.
constexpr DataFieldRow kFields[] = {
    {375, &Preview},
    {376, &GUIName},
    {377, &Equip},
    {378, &FirstNewReward},
    {395, &ClearNew},
    {398, &GroupRewards<RewardsMan::kHat>},
    {399, &GroupRewards<RewardsMan::kGravestone>},
    {400, &GroupRewards<RewardsMan::kSpeechBank>},
    {401, &GroupRewards<RewardsMan::kFanfare>},
    {402, &GroupRewards<RewardsMan::kVictoryDance>},
    {403, &GroupRewards<RewardsMan::kRanked>},
    {408, &MarkSeen},
    {680, &ToggleableRewards<true>},
    {681, &ToggleableRewards<false>},
    {684, &CustomisationSlotFields::Toggle},
    {685, &CustomisationSlotFields::Commit},
    {687, &CustomisationSlotFields::HealthBarBackground},
    {688, &CustomisationSlotFields::HealthBarEffect},
    {693, &Unused},
    {703, &GroupRewards<RewardsMan::kForts>},
};
} // namespace

bool RegisterCustomisationFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
