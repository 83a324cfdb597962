/*
 * Holds the single type-number record, resets it and converts legacy numbers by range.
 */
#include "WorldSystem/Ids/XID_TypeNumbers.h"

constinit XID_TypeNumbers g_XIDTypeNumbers = {};

uint16_t XID_TypeNumbers::FromLegacyNumber(uint32_t number)
{
    if (number >= 1 && number <= 4)
        return static_cast<uint16_t>(1000 + number);
    // Legacy 5..22 are 2001..2018; the entity node 2019 came later, so 23..28 are 2020..2025.
    if (number >= 5 && number <= 22)
        return static_cast<uint16_t>(1996 + number);
    if (number >= 23 && number <= 28)
        return static_cast<uint16_t>(1997 + number);
    // Reached by 0, by 29 and by current numbers such as 2001.
    return 0;
}

void XID_TypeNumbers::Clear()
{
    *this = XID_TypeNumbers{};
}
