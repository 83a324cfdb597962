// Random resource definitions: specified by a name, equal by name and mirroring, ordered by the
// name's bytes (as unsigned values) and then unflipped before flipped; the probability takes no
// part in either.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WorldSystem/Random/RandomResourceDef.h"

namespace
{
RandomResourceDef Def(const char* name, bool flipped, float probability = 1.0f)
{
    RandomResourceDef def;
    def.m_Filename = name;
    def.m_bFlipped = flipped;
    def.m_SpawnProbability = probability;
    return def;
}
} // namespace

TEST(RandomResourceDefinition, AFreshOneIsUnspecifiedCertainAndUnflipped)
{
    const RandomResourceDef def;
    EXPECT_FALSE(def.IsSpecified());
    EXPECT_EQ(def.m_SpawnProbability, 1.0f);
    EXPECT_FALSE(def.m_bFlipped);
    EXPECT_TRUE(Def("NoName", false).IsSpecified());
}

TEST(RandomResourceDefinition, EqualityAndOrderGoByNameBytesThenMirroring)
{
    EXPECT_TRUE(Def("hill", false, 0.2f).isEqual(Def("hill", false, 0.9f)));
    EXPECT_FALSE(Def("hill", false).isEqual(Def("hill", true)));
    EXPECT_FALSE(Def("hill", false).isEqual(Def("Hill", false)));

    // Upper case before lower case, and a byte above 127 after both.
    std::vector<RandomResourceDef> defs = {Def("\xC3\xA9t\xC3\xA9", false), Def("hill", true), Def("Hill", false),
                                           Def("hill", false, 0.1f), Def("", false), Def("hills", false)};
    std::sort(defs.begin(), defs.end());
    const char* names[] = {"", "Hill", "hill", "hill", "hills", "\xC3\xA9t\xC3\xA9"};
    for (size_t i = 0; i < defs.size(); ++i)
        EXPECT_STREQ(defs[i].m_Filename, names[i]) << i;
    EXPECT_FALSE(defs[2].m_bFlipped) << "unflipped first";
    EXPECT_TRUE(defs[3].m_bFlipped);
    EXPECT_FALSE(Def("a", false, 0.1f) < Def("a", false, 0.9f));
    EXPECT_FALSE(Def("a", false, 0.9f) < Def("a", false, 0.1f));
}
