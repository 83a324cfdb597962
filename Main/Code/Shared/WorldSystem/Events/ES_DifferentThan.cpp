/*
 * Tests exact float inequality with no tolerance: 2.0 against 2.0001 holds.
 */
#include "WorldSystem/Events/ES_DifferentThan.h"

const char* ES_DifferentThan::GetName() const
{
    return "Different Than";
}

bool ES_DifferentThan::Compare(float value, float compareValue) const
{
    return value != compareValue;
}
