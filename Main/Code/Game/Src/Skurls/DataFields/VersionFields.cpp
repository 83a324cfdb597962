#include "Skurls/DataFields/VersionFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t VersionField146(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {146, &VersionField146},
};
} // namespace

bool RegisterVersionFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
