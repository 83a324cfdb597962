#include "Skurls/DataFields/PlayerInfoFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t PlayerInfoField103(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField104(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField105(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField106(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField107(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField137(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField138(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField201(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField404(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField405(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField406(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField407(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField428(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField438(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField451(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField558(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField565(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField711(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t PlayerInfoField747(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {103, &PlayerInfoField103},
    {104, &PlayerInfoField104},
    {105, &PlayerInfoField105},
    {106, &PlayerInfoField106},
    {107, &PlayerInfoField107},
    {137, &PlayerInfoField137},
    {138, &PlayerInfoField138},
    {201, &PlayerInfoField201},
    {404, &PlayerInfoField404},
    {405, &PlayerInfoField405},
    {406, &PlayerInfoField406},
    {407, &PlayerInfoField407},
    {428, &PlayerInfoField428},
    {438, &PlayerInfoField438},
    {451, &PlayerInfoField451},
    {558, &PlayerInfoField558},
    {565, &PlayerInfoField565},
    {711, &PlayerInfoField711},
    {747, &PlayerInfoField747},
};
} // namespace

bool RegisterPlayerInfoFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
