// ES_DifferentThan: the "Different Than" comparison of a condition: a != b.
#pragma once

#include "WorldSystem/Events/ES_QueriestOperator.h"

class ES_DifferentThan final : public ES_QueriestOperator
{
public:
    const char* GetName() const override;
    bool Compare(float value, float compareValue) const override;
};
