// Test helper: the golden rows of the initial values beside the golden class table: class, field,
// the value a new object of the class holds and, where the class table states it, the default
// the field record carries (both in the canonical text form of XSInitialValuesTest.cpp).
#pragma once

#include <cstddef>

namespace XSTest
{
struct GoldenInitialValue
{
    const char* className;
    const char* field;
    const char* initial;
    const char* recordDefault; // null: the table states none
};

const GoldenInitialValue* GoldenInitialValues(size_t* count);
} // namespace XSTest
