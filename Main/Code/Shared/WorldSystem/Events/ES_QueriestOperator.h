// ES_QueriestOperator: one of the four comparisons a condition applies to its value (a) and its
// compare value (b), as IEEE floats compare them: with a NaN on either side only "Different
// Than" holds. The four are tiny and always used together, so they share this file.
#pragma once

class ES_QueriestOperator
{
public:
    virtual const char* GetName() const = 0;
    virtual bool Compare(float value, float compareValue) const = 0;

protected:
    ~ES_QueriestOperator() = default;
};

class ES_GraterThan final : public ES_QueriestOperator
{
public:
    const char* GetName() const override { return "Greater Than"; }
    bool Compare(float value, float compareValue) const override { return value > compareValue; }
};

class ES_EqualTo final : public ES_QueriestOperator
{
public:
    const char* GetName() const override { return "Equal To"; }
    bool Compare(float value, float compareValue) const override { return value == compareValue; }
};

class ES_LessThan final : public ES_QueriestOperator
{
public:
    const char* GetName() const override { return "Less Than"; }
    bool Compare(float value, float compareValue) const override { return value < compareValue; }
};

class ES_DifferentThan final : public ES_QueriestOperator
{
public:
    const char* GetName() const override { return "Different Than"; }
    bool Compare(float value, float compareValue) const override { return value != compareValue; }
};
