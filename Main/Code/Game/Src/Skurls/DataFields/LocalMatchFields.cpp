#include "Skurls/DataFields/LocalMatchFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LocalMatchField238(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField241(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField242(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField297(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField298(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField299(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField300(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField301(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField302(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField303(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField304(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField305(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField306(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField308(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField316(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField317(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField319(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField320(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField321(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField322(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField323(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField324(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField325(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField326(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField396(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField397(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField431(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField432(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalMatchField515(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {238, &LocalMatchField238},
    {241, &LocalMatchField241},
    {242, &LocalMatchField242},
    {297, &LocalMatchField297},
    {298, &LocalMatchField298},
    {299, &LocalMatchField299},
    {300, &LocalMatchField300},
    {301, &LocalMatchField301},
    {302, &LocalMatchField302},
    {303, &LocalMatchField303},
    {304, &LocalMatchField304},
    {305, &LocalMatchField305},
    {306, &LocalMatchField306},
    {308, &LocalMatchField308},
    {316, &LocalMatchField316},
    {317, &LocalMatchField317},
    {319, &LocalMatchField319},
    {320, &LocalMatchField320},
    {321, &LocalMatchField321},
    {322, &LocalMatchField322},
    {323, &LocalMatchField323},
    {324, &LocalMatchField324},
    {325, &LocalMatchField325},
    {326, &LocalMatchField326},
    {396, &LocalMatchField396},
    {397, &LocalMatchField397},
    {431, &LocalMatchField431},
    {432, &LocalMatchField432},
    {515, &LocalMatchField515},
};
} // namespace

bool RegisterLocalMatchFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
