/*
 * Hands RegisterFieldRows the indices 208 and 209, each tied to a callback that answers 0 without
 * reading its request.
 */
#include "Skurls/DataFields/ReservedFieldsB.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t Reserved208(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved209(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {208, &Reserved208},
    {209, &Reserved209},
};
} // namespace

bool RegisterReservedFieldsB(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
