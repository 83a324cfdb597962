#include "Skurls/DataFields/CustomisationFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t CustomisationField375(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField376(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField377(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField378(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField395(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField398(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField399(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField400(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField401(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField402(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField403(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField408(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField680(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField681(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField684(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField685(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField687(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField688(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField693(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t CustomisationField703(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {375, &CustomisationField375},
    {376, &CustomisationField376},
    {377, &CustomisationField377},
    {378, &CustomisationField378},
    {395, &CustomisationField395},
    {398, &CustomisationField398},
    {399, &CustomisationField399},
    {400, &CustomisationField400},
    {401, &CustomisationField401},
    {402, &CustomisationField402},
    {403, &CustomisationField403},
    {408, &CustomisationField408},
    {680, &CustomisationField680},
    {681, &CustomisationField681},
    {684, &CustomisationField684},
    {685, &CustomisationField685},
    {687, &CustomisationField687},
    {688, &CustomisationField688},
    {693, &CustomisationField693},
    {703, &CustomisationField703},
};
} // namespace

bool RegisterCustomisationFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
