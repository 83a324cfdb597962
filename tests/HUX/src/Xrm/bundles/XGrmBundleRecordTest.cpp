// The name hash of bundle records, description files and callbacks: h = 5381, then
// h = (h x 33) xor byte over the name's bytes taken unsigned, in 32 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "Xrm/bundles/XGrmBundleRecord.h"

namespace
{
struct HashCase
{
    const char* name;
    uint32_t hash;
};

class XGrmNameHashTable : public ::testing::TestWithParam<HashCase>
{
};

TEST_P(XGrmNameHashTable, MultipliesBy33AndXorsEachUnsignedByte)
{
    EXPECT_EQ(XGrmNameHash(GetParam().name), GetParam().hash) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, XGrmNameHashTable,
                         ::testing::Values(HashCase{"", 5381u}, HashCase{nullptr, 5381u},
                                           HashCase{"A", 0x0002B5E4u},
                                           HashCase{"EffectsPass:EffectsLayer", 0xE4A7DD4Du},
                                           HashCase{"\xE9t\xE9\xFF", 0x7C2BDF8Eu}));
} // namespace
