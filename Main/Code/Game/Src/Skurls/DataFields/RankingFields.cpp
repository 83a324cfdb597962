#include "Skurls/DataFields/RankingFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t RankingField668(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField669(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField670(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField671(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField672(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField673(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField674(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField678(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField679(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField682(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField683(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t RankingField686(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {668, &RankingField668},
    {669, &RankingField669},
    {670, &RankingField670},
    {671, &RankingField671},
    {672, &RankingField672},
    {673, &RankingField673},
    {674, &RankingField674},
    {678, &RankingField678},
    {679, &RankingField679},
    {682, &RankingField682},
    {683, &RankingField683},
    {686, &RankingField686},
};
} // namespace

bool RegisterRankingFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
