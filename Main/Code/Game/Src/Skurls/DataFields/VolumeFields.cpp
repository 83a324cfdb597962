#include "Skurls/DataFields/VolumeFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t VolumeField371(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t VolumeField372(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t VolumeField373(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t VolumeField488(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {371, &VolumeField371},
    {372, &VolumeField372},
    {373, &VolumeField373},
    {488, &VolumeField488},
};
} // namespace

bool RegisterVolumeFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
