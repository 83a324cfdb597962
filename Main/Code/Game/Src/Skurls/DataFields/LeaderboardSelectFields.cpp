#include "Skurls/DataFields/LeaderboardSelectFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LeaderboardBoardList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardBoardName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardFilterList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardFilterName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LeaderboardNoEntries(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {231, &LeaderboardBoardList},
    {232, &LeaderboardBoardName},
    {244, &LeaderboardFilterList},
    {245, &LeaderboardFilterName},
    {310, &LeaderboardReserved},
    {443, &LeaderboardReserved},
    {712, &LeaderboardNoEntries},
};
} // namespace

bool RegisterLeaderboardSelectFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
