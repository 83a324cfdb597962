#include "Skurls/DataFields/IgnorePlayerFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t IgnorePlayerField652(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t IgnorePlayerField653(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t IgnorePlayerField659(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t IgnorePlayerField660(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t IgnorePlayerField661(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t IgnorePlayerField662(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {652, &IgnorePlayerField652},
    {653, &IgnorePlayerField653},
    {659, &IgnorePlayerField659},
    {660, &IgnorePlayerField660},
    {661, &IgnorePlayerField661},
    {662, &IgnorePlayerField662},
};
} // namespace

bool RegisterIgnorePlayerFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
