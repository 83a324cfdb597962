// The families of the maths golden-bits test: each runs one maths function over a fixed set of
// inputs and collects the bits of every result. Inputs come from a fixed integer stream, so
// they are the same on every machine and in every build; only the functions under test do float
// arithmetic.
#pragma once

#include <cstdint>
#include <vector>

namespace GoldenBits
{
// The bits of a family's results in order: a float is one word, a double two (high word first);
// every NaN is stored as the quiet NaN, whose payload CPUs do not agree on.
class Results
{
public:
    void Add(float value);
    void Add(double value);
    void Add(uint32_t word) { m_words.push_back(word); }
    const std::vector<uint32_t>& Words() const { return m_words; }

private:
    std::vector<uint32_t> m_words;
};

struct Family
{
    const char* name;
    void (*run)(Results& out);
};

// Every family, in table order.
const std::vector<Family>& Families();
} // namespace GoldenBits
