// Screen-effect descriptions read from data: the type and style names, the durations turned
// into rates by the intensity read first, the keys that belong to one type only, and the
// numbered lists gadgets and explosions load.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Render/PostProcessor.h"

namespace
{
// The statement of a text.
HuxPtr<HuxScript::Datum> Section(const std::string& text)
{
    // The text is handed over as a begin and an end pointer. A failed check here does not stop the
    // test, so the callers assert the root before they use it.
    HuxPtr<HuxScript::Datum> root = HuxScript::Datum::Load("effects", text.data(), text.data() + text.size());
    EXPECT_TRUE(root && root->GetChildCount() > 0) << text;
    return root;
}

struct LoadCase
{
    const char* name;
    // The text between the braces of "E = { }".
    const char* keys;
    // Given as plain numbers; a name that does not match exactly is expected to give type 7 and
    // style 2.
    int32_t type, style;
    // Intensity per frame at 60 frames a second: the intensity divided by the duration times 60.
    // For example 0.5 over 0.25 s is 0.5 / 15, or 2/60.
    float inRate, outRate, sustainRate;
    float colour[4];
};

class PostProcessEffectDescLoad : public ::testing::TestWithParam<LoadCase>
{
};

TEST_P(PostProcessEffectDescLoad, ReadsTheKeys)
{
    const LoadCase& c = GetParam();
    HuxPtr<HuxScript::Datum> root = Section(std::string("E = { ") + c.keys + " }");
    ASSERT_TRUE(root);
    PostProcessEffectDesc desc;
    // Rates from before: a zero duration keeps them.
    desc.inRate = 0.3f;
    // The sustain rate gets no earlier value, so cases without a positive SustainDuration expect 0
    // for it, while the in and out rates stay at 0.3.
    desc.outRate = 0.3f;
    desc.Load(root.Get());
    EXPECT_TRUE(desc.loaded);
    EXPECT_EQ(desc.type, c.type);
    EXPECT_EQ(desc.style, c.style);
    EXPECT_FLOAT_EQ(desc.inRate, c.inRate);
    EXPECT_FLOAT_EQ(desc.outRate, c.outRate);
    EXPECT_FLOAT_EQ(desc.sustainRate, c.sustainRate);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(desc.colour[i], c.colour[i]) << i;
}

// In the clamping case the intensity 3 becomes 1, and 1 / (0.001 * 60) is about 16.7, which is cut
// to 1. Keys that are left out act like a zero duration: the rate set before the load stays. The
// case's name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostProcessEffectDescLoad,
    ::testing::Values(
        // 0.5 over half a second: 1/60 a frame; the intensity, read first, scales every rate.
        LoadCase{"SepiaFlash",
                 "InDuration = 0.5; OutDuration = 1; SustainDuration = 0.25; Type = Sepia; Style = Flash; "
                 "EffectIntensity = 0.5; Colour = { r = 0.2; g = 0.3; b = 0.4; a = 1; }",
                 0, 1, 1.0f / 60.0f, 0.5f / 60.0f, 2.0f / 60.0f, {0.2f, 0.3f, 0.4f, 1.0f}},
        LoadCase{"NamesAreCaseSensitive", "Type = sepia; Style = flash; EffectIntensity = 1; InDuration = 1;", 7, 2,
                 1.0f / 60.0f, 0.3f, 0.0f, {0, 0, 0, 0}},
        LoadCase{"ZeroDurationKeepsTheRate", "Type = Tint; Style = Manual; EffectIntensity = 1; InDuration = 0; "
                                             "SustainDuration = 0; Colour = { r = 1; }",
                 2, 0, 0.3f, 0.3f, 0.0f, {1, 0, 0, 0}},
        // A rate is at most the whole intensity in a frame; the intensity at most 1.
        LoadCase{"RatesAndIntensityAreClamped", "Type = Invert; Style = Flash; EffectIntensity = 3; "
                                                "InDuration = 0.001; Colour = { r = 1; }",
                 3, 1, 1.0f, 0.3f, 0.0f, {0, 0, 0, 0}},
        LoadCase{"ColourBelongsToSepiaAndTintOnly", "Type = Vignette; Colour = { r = 1; g = 1; }", 6, 2, 0.3f, 0.3f,
                 0.0f, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(PostProcessEffectDesc, ANewDescriptionIsNoEffectAndALockedOneKeepsItsValues)
{
    PostProcessEffectDesc desc;
    EXPECT_EQ(desc.type, kPPEffect_None);
    EXPECT_EQ(desc.style, kPPStyle_None);
    EXPECT_FALSE(desc.loaded);
    HuxPtr<HuxScript::Datum> root = Section("E = { Type = Bloom; BlurSize = 4; Intensity = 2; Threshold = 0.5; }");
    ASSERT_TRUE(root);
    // With the lock set, Load leaves the type as it was although the section is valid.
    desc.locked = true;
    desc.Load(root.Get());
    EXPECT_EQ(desc.type, kPPEffect_None);
    // Reset also takes the lock off; without it the second Load would change nothing.
    desc.Reset();
    desc.Load(root.Get());
    EXPECT_EQ(desc.type, kPPEffect_Bloom);
    EXPECT_FLOAT_EQ(desc.blurSize, 4.0f);
    // Bloom's strength comes from the key Intensity, apart from EffectIntensity, and is not cut to
    // 1.
    EXPECT_FLOAT_EQ(desc.bloomIntensity, 2.0f);
    EXPECT_FLOAT_EQ(desc.threshold, 0.5f);
}

struct ListCase
{
    const char* name;
    const char* section;
    const char* prefix;
    // How many entries should load, counted from the first slot.
    uint32_t loaded;
};

class PostProcessEffectList : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(PostProcessEffectList, LoadsToTheFirstMissingEntryAndAtMostFive)
{
    const ListCase& c = GetParam();
    HuxPtr<HuxScript::Datum> root = Section(std::string("PostProcess = { ") + c.section + " }");
    ASSERT_TRUE(root);
    PostProcessEffectDesc out[PostProcessor::kQueueSize];
    // The last slot starts with an old effect in it. A list that does not reach this slot must
    // clear it, or the old tint would play after the new effects.
    out[4].type = kPPEffect_Tint;
    out[4].loaded = true;
    EXPECT_EQ(PostProcessor::LoadEffectList(root.Get(), c.prefix, out), c.loaded);
    // The loaded entries fill the slots from 0 without a gap, and each slot after them is back to
    // no effect.
    for (uint32_t i = 0; i < PostProcessor::kQueueSize; ++i)
    {
        EXPECT_EQ(out[i].loaded, i < c.loaded) << i;
        EXPECT_EQ(out[i].type, i < c.loaded ? kPPEffect_Sepia : kPPEffect_None) << i;
    }
}

// Six entries, one more than the queue holds. A macro, because the cases join it to other string
// literals at compile time.
#define SIX_SEPIA                                                                                               \
    "ExplosionEffect1 = { Type = Sepia; } ExplosionEffect2 = { Type = Sepia; } ExplosionEffect3 = { Type = Sepia; } " \
    "ExplosionEffect4 = { Type = Sepia; } ExplosionEffect5 = { Type = Sepia; } ExplosionEffect6 = { Type = Sepia; }"

// NumOfEffects = 9 is cut to the queue's 5. The prefix ExplosionEffect needs the count and loads
// nothing without it; another prefix, such as Fire, is read without one until an entry is missing.
// With entries 1 and 3 and a count of 3, the gap at 2 ends the list after one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostProcessEffectList,
    ::testing::Values(ListCase{"NineEffectsLoadFive", "NumOfEffects = 9; " SIX_SEPIA, "ExplosionEffect", 5},
                      ListCase{"TheCountLimitsTheList", "NumOfEffects = 2; " SIX_SEPIA, "ExplosionEffect", 2},
                      ListCase{"NoCountNoExplosionEffects", SIX_SEPIA, "ExplosionEffect", 0},
                      ListCase{"AMissingSecondEntryEndsTheList",
                               "NumOfEffects = 3; ExplosionEffect1 = { Type = Sepia; } ExplosionEffect3 = { Type = Sepia; }",
                               "ExplosionEffect", 1},
                      ListCase{"OtherNamesReadFive", "Fire1 = { Type = Sepia; } Fire2 = { Type = Sepia; }", "Fire", 2}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });
} // namespace
