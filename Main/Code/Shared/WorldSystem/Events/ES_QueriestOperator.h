// ES_QueriestOperator: one of the four comparisons a condition applies to its value (a) and its
// compare value (b), as IEEE floats compare them: with a NaN on either side only "Different
// Than" holds. The four live in ES_QueristFunction's table.
#pragma once

class ES_QueriestOperator
{
public:
    virtual const char* GetName() const = 0;
    virtual bool Compare(float value, float compareValue) const = 0;

protected:
    ~ES_QueriestOperator() = default;
};
