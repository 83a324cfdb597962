// The instance pools: records built once with their indices, taken highest index first and
// given back onto the same stack, an empty pool refusing, and a rebuild destroying the old
// records; the settings that size the pools, cut to 16 bits.
#include <gtest/gtest.h>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "Xrm/null/XNullInstance.h"
#include "Xrm/pools/XGrmInstancePool.h"
#include "Xrm/pools/XGrmInstanceSettings.h"

namespace
{
// Builds instance pools from records that count how many of their kind are alive, so a test can
// see when a pool creates and destroys them. The pool tests drive Build, Take and GiveBack in
// sequence on one pool and check the indices handed out. The settings tests feed key and value
// tables to XGrmReadInstanceLimits and check a set flag and a 16-bit count for kinds 0 to 5.
struct CountedInstance : XNullInstance
{
    // Shared by every pool of this type, and the rebuild test checks absolute values, so no
    // records may be left over from another test.
    static inline int alive = 0;
    CountedInstance() { ++alive; }
    ~CountedInstance() override { --alive; }
};

const XGrmPoolClass* CountedClass()
{
    return &XGrmPoolClassOf<CountedInstance>::kClass;
}

TEST(XGrmInstancePool, HandsOutTheHighestIndexFirst)
{
    XGrmInstancePool pool;
    ASSERT_EQ(pool.Build(CountedClass(), 3), S_OK);
    EXPECT_EQ(pool.GetCapacity(), 3u);
    EXPECT_EQ(pool.GetFree(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(pool.GetRecord(i)->GetPoolIndex(), i);

    uint16_t index = 0;
    std::vector<uint16_t> taken;
    while (SUCCEEDED(pool.Take(&index)))
        taken.push_back(index);
    EXPECT_EQ(taken, (std::vector<uint16_t>{2, 1, 0}));
    EXPECT_TRUE(pool.IsInUse());

    // An empty pool refuses and changes nothing.
    index = 77;
    // No record in a pool of three has index 77, so finding it unchanged shows that a failed Take
    // does not write to its argument.
    EXPECT_EQ(pool.Take(&index), E_FAIL);
    EXPECT_EQ(index, 77u);
    EXPECT_EQ(pool.GetFree(), 0u);

    // The other two records are still taken, so index 1 is the only one the next Take can return.
    pool.GiveBack(1);
    ASSERT_EQ(pool.Take(&index), S_OK);
    EXPECT_EQ(index, 1u);
}

TEST(XGrmInstancePool, ARebuildDestroysTheOldRecords)
{
    {
        XGrmInstancePool pool;
        ASSERT_EQ(pool.Build(CountedClass(), 4), S_OK);
        EXPECT_EQ(CountedInstance::alive, 4);
        ASSERT_EQ(pool.Build(CountedClass(), 2), S_OK);
        EXPECT_EQ(CountedInstance::alive, 2);
        ASSERT_EQ(pool.Build(CountedClass(), 0), S_OK);
        EXPECT_EQ(CountedInstance::alive, 0);
        EXPECT_EQ(pool.GetCapacity(), 0u);
        uint16_t index = 0;
        EXPECT_EQ(pool.Take(&index), E_FAIL);
        // Leaves one record alive at the end of the scope, so the final count of 0 is the work of
        // the pool's destructor and not of a Build.
        ASSERT_EQ(pool.Build(CountedClass(), 1), S_OK);
    }
    EXPECT_EQ(CountedInstance::alive, 0);
}

TEST(XGrmInstancePools, KnowOnlyTheSixKinds)
{
    for (uint32_t kind = 0; kind < 6; ++kind)
        EXPECT_NE(XGrmInstancePools::Get(kind), nullptr);
    EXPECT_EQ(XGrmInstancePools::Get(6), nullptr);
}

struct SettingsCase
{
    const char* label;
    std::vector<EngineSetting> table;
    // Wider than the 16-bit count, so -1 stays distinct from a real 65535.
    std::vector<int32_t> expected; // per kind; -1: not set
};

class XGrmInstanceSettingsTable : public ::testing::TestWithParam<SettingsCase>
{
};

TEST_P(XGrmInstanceSettingsTable, CutsEachValueTo16Bits)
{
    std::vector<EngineSetting> table = GetParam().table;
    // The reader gets a bare pointer without a length; the null pair marks the end.
    table.push_back({nullptr, nullptr});
    const XGrmInstanceLimits limits = XGrmReadInstanceLimits(table.data());
    for (uint32_t kind = 0; kind < 6; ++kind)
    {
        const int32_t expected = GetParam().expected[kind];
        EXPECT_EQ(limits.set[kind], expected >= 0) << XGrmInstanceSettingKey(kind);
        if (expected >= 0)
        {
            EXPECT_EQ(limits.count[kind], static_cast<uint16_t>(expected)) << XGrmInstanceSettingKey(kind);
        }
    }
}

// Kind 2 comes out as set to 20 when its key is absent. 70000 becomes 70000 - 65536 = 4464, 65536
// becomes 0 but still counts as set, and -1 becomes 65535. Keys match in any letter case, and the
// first of two equal keys wins.
INSTANTIATE_TEST_SUITE_P(
    Tables, XGrmInstanceSettingsTable,
    ::testing::Values(
        SettingsCase{"game",
                     {{"GRM.MaxBitmaps", "50"},
                      {"GRM.MaxMeshes", "1500"},
                      {"GRM.MaxCustom", "1500"},
                      {"GRM.MaxSpriteSets", "120"},
                      {"GRM.MaxParticleSet", "0"},
                      {"GRM.MaxText", "500"},
                      {"GRM.MaxNulls", "10"}},
                     {50, 1500, 1500, 120, 500, 10}},
        SettingsCase{"empty", {}, {-1, -1, 20, -1, -1, -1}},
        SettingsCase{
            "cut", {{"GRM.MaxCustom", "70000"}, {"GRM.MaxNulls", "65536"}}, {-1, -1, 4464, -1, -1, 0}},
        SettingsCase{"case", {{"grm.maxmeshes", "7"}, {"GRM.MAXTEXT", "9"}}, {-1, 7, 20, -1, 9, -1}},
        SettingsCase{"first", {{"GRM.MaxBitmaps", "3"}, {"GRM.MaxBitmaps", "4"}}, {3, -1, 20, -1, -1, -1}},
        SettingsCase{"negative", {{"GRM.MaxSpriteSets", "-1"}}, {-1, -1, 20, 65535, -1, -1}}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.label); });

TEST(XGrmInstanceSettings, TheProgramsTableGivesTheGamesSizes)
{
    const XGrmInstanceLimits limits = XGrmReadInstanceLimits(GetEngineSettings());
    // The same numbers as the "game" row, but read from the table the program itself supplies.
    const uint16_t expected[6] = {50, 1500, 1500, 120, 500, 10};
    for (uint32_t kind = 0; kind < 6; ++kind)
    {
        EXPECT_TRUE(limits.set[kind]);
        EXPECT_EQ(limits.count[kind], expected[kind]);
    }
}
} // namespace
