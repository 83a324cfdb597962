/*
 * Tests exact float equality with no tolerance: 2.0 against 2.0001 fails.
 */
#include "WorldSystem/Events/ES_EqualTo.h"

const char* ES_EqualTo::GetName() const
{
    return "Equal To";
}

bool ES_EqualTo::Compare(float value, float compareValue) const
{
    return value == compareValue;
}
