#include "Skurls/DataFields/NewsFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t NewsField452(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField453(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField454(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField455(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField456(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField457(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField458(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField459(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField460(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField461(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t NewsField651(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {452, &NewsField452},
    {453, &NewsField453},
    {454, &NewsField454},
    {455, &NewsField455},
    {456, &NewsField456},
    {457, &NewsField457},
    {458, &NewsField458},
    {459, &NewsField459},
    {460, &NewsField460},
    {461, &NewsField461},
    {651, &NewsField651},
};
} // namespace

bool RegisterNewsFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
