#include "Skurls/DataFields/MatchmakingFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t MatchmakingField534(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField535(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField536(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField537(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField538(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField539(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField540(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField541(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField542(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchmakingField569(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {534, &MatchmakingField534},
    {535, &MatchmakingField535},
    {536, &MatchmakingField536},
    {537, &MatchmakingField537},
    {538, &MatchmakingField538},
    {539, &MatchmakingField539},
    {540, &MatchmakingField540},
    {541, &MatchmakingField541},
    {542, &MatchmakingField542},
    {569, &MatchmakingField569},
};
} // namespace

bool RegisterMatchmakingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
