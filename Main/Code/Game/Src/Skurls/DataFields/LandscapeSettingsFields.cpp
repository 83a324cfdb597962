#include "Skurls/DataFields/LandscapeSettingsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LandscapeSettingsField350(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField351(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField352(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField353(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField354(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField355(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField356(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField357(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField358(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField359(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField430(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField473(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField552(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField627(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField636(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField626(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LandscapeSettingsField635(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {350, &LandscapeSettingsField350},
    {351, &LandscapeSettingsField351},
    {352, &LandscapeSettingsField352},
    {353, &LandscapeSettingsField353},
    {354, &LandscapeSettingsField354},
    {355, &LandscapeSettingsField355},
    {356, &LandscapeSettingsField356},
    {357, &LandscapeSettingsField357},
    {358, &LandscapeSettingsField358},
    {359, &LandscapeSettingsField359},
    {430, &LandscapeSettingsField430},
    {473, &LandscapeSettingsField473},
    {552, &LandscapeSettingsField552},
    {627, &LandscapeSettingsField627},
    {636, &LandscapeSettingsField636},
    {626, &LandscapeSettingsField626},
    {635, &LandscapeSettingsField635},
};
} // namespace

bool RegisterLandscapeSettingsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
