/*
 * Tests strictly: 5 against 5 fails, 4 against 5 holds.
 */
#include "WorldSystem/Events/ES_LessThan.h"

const char* ES_LessThan::GetName() const
{
    return "Less Than";
}

bool ES_LessThan::Compare(float value, float compareValue) const
{
    return value < compareValue;
}
