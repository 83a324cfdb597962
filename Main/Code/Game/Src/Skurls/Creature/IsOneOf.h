// IsOneOf: whether a value (a state, a subtype) is among a short list written at the call, the
// test the creature's state rules make at every step.
#pragma once

#include <initializer_list>

template <class T, class U> bool IsOneOf(T value, std::initializer_list<U> values)
{
    for (const U& v : values)
    {
        if (v == value)
            return true;
    }
    return false;
}
