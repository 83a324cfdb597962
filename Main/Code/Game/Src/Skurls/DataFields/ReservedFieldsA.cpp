/*
 * Ties indices 129 to 136 to eight callbacks that answer 0, and passes the table to
 * RegisterFieldRows in ascending order.
 */
#include "Skurls/DataFields/ReservedFieldsA.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t Reserved129(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved130(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved131(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved132(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved133(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved134(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved135(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t Reserved136(cNDS_FieldRequest*)
{
    return 0;
}

// Each row pairs an index with a function of its own; none of them reads its unnamed parameter, so
// a null request gets the same 0.
constexpr DataFieldRow kFields[] = {
    {129, &Reserved129},
    {130, &Reserved130},
    {131, &Reserved131},
    {132, &Reserved132},
    {133, &Reserved133},
    {134, &Reserved134},
    {135, &Reserved135},
    {136, &Reserved136},
};
} // namespace

bool RegisterReservedFieldsA(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
