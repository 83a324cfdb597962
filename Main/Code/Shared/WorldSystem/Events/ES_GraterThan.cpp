/*
 * Tests strictly: 5 against 5 fails, 5.5 against 5 holds.
 */
#include "WorldSystem/Events/ES_GraterThan.h"

const char* ES_GraterThan::GetName() const
{
    return "Greater Than";
}

bool ES_GraterThan::Compare(float value, float compareValue) const
{
    return value > compareValue;
}
