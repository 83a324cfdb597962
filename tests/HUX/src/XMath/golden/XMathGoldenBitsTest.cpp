// The maths functions give the same bits as the table shipped with this test: the matrix and
// quaternion functions, the fast approximations and the deterministic sine, cosine, arc cosine,
// arc tangent and square root, over a few thousand fixed inputs. The program builds in the test
// tree and in the optimised release tree alike, so a compiler flag that contracts into fused
// multiply-add or reorders float arithmetic in either build fails here.
//
// After an intended change of results, write a new table and review its difference:
//   HUX_GOLDEN_TABLE=$PWD/tests/HUX/src/XMath/golden/XMathGoldenBits.inc XMath_golden_tests
//       --gtest_also_run_disabled_tests --gtest_filter='*WriteTable'   (one command line)
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "GoldenFamilies.h"

namespace
{
struct GoldenTable
{
    const char* family;
    const uint32_t* bits;
    size_t count;
};

#include "XMathGoldenBits.inc"

using GoldenBits::Families;
using GoldenBits::Family;

const GoldenTable* FindTable(const std::string& family)
{
    for (const GoldenTable& table : kGoldenTables)
        if (family == table.family)
            return &table;
    return nullptr;
}

std::string Hex(uint32_t word)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", word);
    return text;
}

class XMathGoldenBits : public ::testing::TestWithParam<size_t>
{
};

TEST_P(XMathGoldenBits, MatchTheShippedTable)
{
    const Family& family = Families()[GetParam()];
    GoldenBits::Results results;
    family.run(results);
    const std::vector<uint32_t>& words = results.Words();
    const GoldenTable* table = FindTable(family.name);
    ASSERT_NE(table, nullptr) << family.name << " has no table";
    ASSERT_EQ(words.size(), table->count) << family.name;
    size_t mismatches = 0;
    for (size_t i = 0; i < words.size(); ++i)
    {
        if (words[i] == table->bits[i])
            continue;
        if (++mismatches <= 8)
            ADD_FAILURE() << family.name << " word " << i << ": " << Hex(words[i]) << ", the table holds "
                          << Hex(table->bits[i]);
    }
    EXPECT_EQ(mismatches, 0u) << family.name << " differs in " << mismatches << " of " << words.size()
                              << " words";
}

std::string TestName(const ::testing::TestParamInfo<size_t>& info)
{
    std::string name;
    for (const char* c = Families()[info.param].name; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Families, XMathGoldenBits, ::testing::Range<size_t>(0, Families().size()), TestName);

TEST(XMathGoldenBitsTable, HoldsOneTablePerFamilyAndNoOther)
{
    EXPECT_EQ(std::size(kGoldenTables), Families().size());
    size_t words = 0;
    for (const GoldenTable& table : kGoldenTables)
        words += table.count;
    EXPECT_GT(words, 4000u);
}

// Writes the table from the results of this build to the file $HUX_GOLDEN_TABLE.
TEST(XMathGoldenBitsTable, DISABLED_WriteTable)
{
    const char* path = std::getenv("HUX_GOLDEN_TABLE");
    ASSERT_NE(path, nullptr) << "set HUX_GOLDEN_TABLE to the file to write";
    FILE* file = std::fopen(path, "w");
    ASSERT_NE(file, nullptr) << path;
    std::fprintf(
        file, "// Expected result bits of the maths golden-bits test, one table per family, written by its\n"
              "// WriteTable test; see XMathGoldenBitsTest.cpp.\n");
    for (size_t f = 0; f < Families().size(); ++f)
    {
        GoldenBits::Results results;
        Families()[f].run(results);
        std::fprintf(file, "\n// %s\nconstexpr uint32_t kTable%zu[] = {", Families()[f].name, f);
        const std::vector<uint32_t>& words = results.Words();
        for (size_t i = 0; i < words.size(); ++i)
            std::fprintf(file, "%s0x%08x,", i % 8 == 0 ? "\n    " : " ", words[i]);
        std::fprintf(file, "\n};\n");
    }
    std::fprintf(file, "\nconstexpr GoldenTable kGoldenTables[] = {\n");
    for (size_t f = 0; f < Families().size(); ++f)
        std::fprintf(file, "    {\"%s\", kTable%zu, std::size(kTable%zu)},\n", Families()[f].name, f, f);
    std::fprintf(file, "};\n");
    std::fclose(file);
}
} // namespace
