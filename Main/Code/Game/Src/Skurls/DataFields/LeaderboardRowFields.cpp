#include "Skurls/DataFields/LeaderboardRowFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LeaderboardRowName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardRowRank(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardRowTime(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardRowScore(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardRows(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {233, &LeaderboardRowName},
    {234, &LeaderboardRowRank},
    {235, &LeaderboardRowTime},
    {236, &LeaderboardRowScore},
    {237, &LeaderboardRows},
};
} // namespace

bool RegisterLeaderboardRowFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
