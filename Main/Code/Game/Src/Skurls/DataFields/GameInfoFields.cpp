#include "Skurls/DataFields/GameInfoFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t GameInfoField96(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField97(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField98(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField99(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField100(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField101(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField102(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField191(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField192(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField193(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField194(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField195(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField196(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField489(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField514(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t GameInfoField523(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {96, &GameInfoField96},
    {97, &GameInfoField97},
    {98, &GameInfoField98},
    {99, &GameInfoField99},
    {100, &GameInfoField100},
    {101, &GameInfoField101},
    {102, &GameInfoField102},
    {191, &GameInfoField191},
    {192, &GameInfoField192},
    {193, &GameInfoField193},
    {194, &GameInfoField194},
    {195, &GameInfoField195},
    {196, &GameInfoField196},
    {489, &GameInfoField489},
    {514, &GameInfoField514},
    {523, &GameInfoField523},
};
} // namespace

bool RegisterGameInfoFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
