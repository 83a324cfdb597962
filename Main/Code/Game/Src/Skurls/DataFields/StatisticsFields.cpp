#include "Skurls/DataFields/StatisticsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t StatisticsField327(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField328(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField329(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField330(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField331(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField332(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField333(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField334(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField335(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField336(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField337(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField338(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField339(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField340(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField341(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField342(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField370(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField464(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField465(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField466(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField467(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField468(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField469(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField479(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField490(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField491(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField492(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t StatisticsField706(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {327, &StatisticsField327},
    {328, &StatisticsField328},
    {329, &StatisticsField329},
    {330, &StatisticsField330},
    {331, &StatisticsField331},
    {332, &StatisticsField332},
    {333, &StatisticsField333},
    {334, &StatisticsField334},
    {335, &StatisticsField335},
    {336, &StatisticsField336},
    {337, &StatisticsField337},
    {338, &StatisticsField338},
    {339, &StatisticsField339},
    {340, &StatisticsField340},
    {341, &StatisticsField341},
    {342, &StatisticsField342},
    {370, &StatisticsField370},
    {464, &StatisticsField464},
    {465, &StatisticsField465},
    {466, &StatisticsField466},
    {467, &StatisticsField467},
    {468, &StatisticsField468},
    {469, &StatisticsField469},
    {479, &StatisticsField479},
    {490, &StatisticsField490},
    {491, &StatisticsField491},
    {492, &StatisticsField492},
    {706, &StatisticsField706},
};
} // namespace

bool RegisterStatisticsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
