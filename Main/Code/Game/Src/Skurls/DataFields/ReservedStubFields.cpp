/*
 * Registers index 95 alone, with a callback that answers 0 without reading its request, even a
 * null one.
 */
#include "Skurls/DataFields/ReservedStubFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t ReservedStubField95(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {95, &ReservedStubField95},
};
} // namespace

bool RegisterReservedStubFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
