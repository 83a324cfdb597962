#include "Skurls/DataFields/MissionResultsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t MissionResultsField2(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField3(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField4(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField5(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField48(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField50(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField57(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField141(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField188(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField49(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField51(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField52(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField53(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField54(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField55(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField56(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField58(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField59(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField184(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField185(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField186(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField187(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField189(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField190(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField197(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField198(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField199(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField200(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField365(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField429(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField478(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MissionResultsField658(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {2, &MissionResultsField2},
    {3, &MissionResultsField3},
    {4, &MissionResultsField4},
    {5, &MissionResultsField5},
    {48, &MissionResultsField48},
    {50, &MissionResultsField50},
    {57, &MissionResultsField57},
    {141, &MissionResultsField141},
    {188, &MissionResultsField188},
    {49, &MissionResultsField49},
    {51, &MissionResultsField51},
    {52, &MissionResultsField52},
    {53, &MissionResultsField53},
    {54, &MissionResultsField54},
    {55, &MissionResultsField55},
    {56, &MissionResultsField56},
    {58, &MissionResultsField58},
    {59, &MissionResultsField59},
    {184, &MissionResultsField184},
    {185, &MissionResultsField185},
    {186, &MissionResultsField186},
    {187, &MissionResultsField187},
    {189, &MissionResultsField189},
    {190, &MissionResultsField190},
    {197, &MissionResultsField197},
    {198, &MissionResultsField198},
    {199, &MissionResultsField199},
    {200, &MissionResultsField200},
    {365, &MissionResultsField365},
    {429, &MissionResultsField429},
    {478, &MissionResultsField478},
    {658, &MissionResultsField658},
};
} // namespace

bool RegisterMissionResultsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
