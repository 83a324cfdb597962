// The customisation fields that work on the selected team's worn rewards held by the front-end
// cache: toggling a reward, committing the slots to the teams and saving, and the health-bar look
// they give. Main thread.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

class Reward;
class RewardsMan;

namespace CustomisationSlotFields
{
// The reward a "GAME_REWARD" context names (its index is the reward's number); null for another
// type, index 0, an empty entry or a number past the service's rewards.
const Reward* ContextReward(const cNDS_FieldRequest& request, const RewardsMan& rewards);
// The reward's number of such a context; only meaningful when ContextReward found one.
int32_t ContextRewardIndex(const cNDS_FieldRequest& request);

uint32_t Toggle(cNDS_FieldRequest* request);
uint32_t Commit(cNDS_FieldRequest* request);
uint32_t HealthBarBackground(cNDS_FieldRequest* request);
uint32_t HealthBarEffect(cNDS_FieldRequest* request);
} // namespace CustomisationSlotFields
