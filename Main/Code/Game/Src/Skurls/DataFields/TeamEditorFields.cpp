#include "Skurls/DataFields/TeamEditorFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t TeamEditorField80(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField81(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField82(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField83(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField84(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField85(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField86(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField87(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField88(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField89(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField90(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField91(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField92(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField93(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField94(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField291(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField312(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField313(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField314(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField318(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField363(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField390(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField439(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField446(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField448(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField450(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField495(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField522(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField641(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField642(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField643(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField648(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField689(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField690(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField691(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField692(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField698(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField724(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t TeamEditorField729(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {80, &TeamEditorField80},
    {81, &TeamEditorField81},
    {82, &TeamEditorField82},
    {83, &TeamEditorField83},
    {84, &TeamEditorField84},
    {85, &TeamEditorField85},
    {86, &TeamEditorField86},
    {87, &TeamEditorField87},
    {88, &TeamEditorField88},
    {89, &TeamEditorField89},
    {90, &TeamEditorField90},
    {91, &TeamEditorField91},
    {92, &TeamEditorField92},
    {93, &TeamEditorField93},
    {94, &TeamEditorField94},
    {291, &TeamEditorField291},
    {312, &TeamEditorField312},
    {313, &TeamEditorField313},
    {314, &TeamEditorField314},
    {318, &TeamEditorField318},
    {363, &TeamEditorField363},
    {390, &TeamEditorField390},
    {439, &TeamEditorField439},
    {446, &TeamEditorField446},
    {448, &TeamEditorField448},
    {450, &TeamEditorField450},
    {495, &TeamEditorField495},
    {522, &TeamEditorField522},
    {641, &TeamEditorField641},
    {642, &TeamEditorField642},
    {643, &TeamEditorField643},
    {648, &TeamEditorField648},
    {689, &TeamEditorField689},
    {690, &TeamEditorField690},
    {691, &TeamEditorField691},
    {692, &TeamEditorField692},
    {698, &TeamEditorField698},
    {724, &TeamEditorField724},
    {729, &TeamEditorField729},
};
} // namespace

bool RegisterTeamEditorFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
