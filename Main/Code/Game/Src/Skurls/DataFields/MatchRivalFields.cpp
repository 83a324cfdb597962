#include "Skurls/DataFields/MatchRivalFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t MatchRivalField548(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchRivalField549(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchRivalField550(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {548, &MatchRivalField548},
    {549, &MatchRivalField549},
    {550, &MatchRivalField550},
};
} // namespace

bool RegisterMatchRivalFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}

uint32_t MatchPlayerListScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
