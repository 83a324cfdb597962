/*
 * Checks integer and boolean lookups in a table of text pairs ended by a null key. The built-in
 * table is read through GetInt and GetBool, while GetIntFrom runs the same kind of lookup on a
 * table made here, so that odd number texts can be tried. A default is returned when the key is
 * absent, not when its text fails to parse.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/XEngineSettings.h"

namespace
{
struct LookupCase
{
    const char* key;
    int32_t defaultValue;
    int32_t expected;
};

// The program's own table: exact and case-folded keys, a present zero, absent keys.
const LookupCase kProgramCases[] = {
    {"DRM.MaxInstances", -1, 6050},
    {"HUX.FileBuffering", 0, 1},
    {"GRM.MaxParticleSet", 99, 0},
    {"core.maxtasks", 256, 128},
    {"CORE.MAXLOGICTASKS", 64, 64},
    {"Core.MessageBufferSize", 32768, 1024},
    {"MRS.MaxInterests", 4096, 128},
    {"XXml.TaggingEnabled", 0, 0},
    {"Core.MaxTask", 256, 256},
    {"Core.MaxTasksX", 256, 256},
    {"", 5, 5},
};

// Value texts: decimal with white space and sign in front, anything after the number ignored.
const EngineSetting kValueTable[] = {
    {"T.Trailing", "12ab"},   {"T.Spaces", "  \t42"},       {"T.Negative", "-7"},
    {"T.Plus", "+3"},         {"T.Letters", "abc"},         {"T.Empty", ""},
    {"T.Sign", "-"},          {"T.Huge", "99999999999999"}, {"T.Low", "-99999999999999"},
    {"T.Min", "-2147483648"}, {"T.SpaceAfterSign", "- 4"},  {"T.Dup", "1"},
    {"t.dup", "2"},           {nullptr, nullptr},
};

// Text without digits gives 0 rather than the default of -1, values out of range stop at the
// 32-bit limits, and of two keys differing only in case the first wins.
const LookupCase kValueCases[] = {
    {"T.Trailing", -1, 12},
    {"T.Spaces", -1, 42},
    {"T.Negative", -1, -7},
    {"T.Plus", -1, 3},
    {"T.Letters", -1, 0},
    {"T.Empty", -1, 0},
    {"T.Sign", -1, 0},
    {"T.Huge", -1, 2147483647},
    {"T.Low", -1, -2147483647 - 1},
    {"T.Min", -1, -2147483647 - 1},
    {"T.SpaceAfterSign", -1, 0},
    {"T.DUP", -1, 1},
    {"T.Missing", 17, 17},
};
} // namespace

TEST(XEngineSettingsTest, ProgramTableHoldsItsNineteenPairsInOrder)
{
    const EngineSetting* table = GetEngineSettings();
    ASSERT_NE(table, nullptr);
    int count = 0;
    while (table[count].Key != nullptr)
        ++count;
    EXPECT_EQ(count, 19);
    EXPECT_STREQ(table[0].Key, "DRM.MaxInstances");
    EXPECT_STREQ(table[18].Key, "HUX.FileBuffering");
    EXPECT_STREQ(table[18].Value, "1");
    EXPECT_EQ(GetEngineSettings(), table);
}

TEST(XEngineSettingsTest, LookupCases)
{
    // Core.MaxTask and Core.MaxTasksX fall back to 256 although core.maxtasks gives 128, so a key
    // must match in full.
    for (const LookupCase& c : kProgramCases)
        EXPECT_EQ(XEngineSettings::GetInt(c.key, c.defaultValue), c.expected) << c.key;
    for (const LookupCase& c : kValueCases)
        EXPECT_EQ(XEngineSettings::GetIntFrom(kValueTable, c.key, c.defaultValue), c.expected) << c.key;
    // A null table or a null key behaves like an absent key.
    EXPECT_EQ(XEngineSettings::GetIntFrom(nullptr, "Core.MaxTasks", 256), 256);
    EXPECT_EQ(XEngineSettings::GetInt(nullptr, 3), 3);
}

TEST(XEngineSettingsTest, BooleansAreNonZeroValues)
{
    EXPECT_TRUE(XEngineSettings::GetBool("hux.filebuffering", false));
    EXPECT_FALSE(XEngineSettings::GetBool("HUX.HuxClass.StacktraceTag", true));
    // This key follows whichever default is passed, so the table has no entry for it, unlike the
    // key above, whose zero overrides true.
    EXPECT_FALSE(XEngineSettings::GetBool("XXml.TaggingEnabled", false));
    EXPECT_TRUE(XEngineSettings::GetBool("XXml.TaggingEnabled", true));
}
