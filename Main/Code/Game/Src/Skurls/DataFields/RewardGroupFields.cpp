#include "Skurls/DataFields/RewardGroupFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t RewardGroupField409(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RewardGroupField410(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RewardGroupField411(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {409, &RewardGroupField409},
    {410, &RewardGroupField410},
    {411, &RewardGroupField411},
};
} // namespace

bool RegisterRewardGroupFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
