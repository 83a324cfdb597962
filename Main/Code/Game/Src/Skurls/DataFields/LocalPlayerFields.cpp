#include "Skurls/DataFields/LocalPlayerFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LocalPlayerField239(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalPlayerField240(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalPlayerField243(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LocalPlayerField296(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {239, &LocalPlayerField239},
    {240, &LocalPlayerField240},
    {243, &LocalPlayerField243},
    {296, &LocalPlayerField296},
};
} // namespace

bool RegisterLocalPlayerFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
