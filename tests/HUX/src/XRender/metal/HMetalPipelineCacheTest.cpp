/*
 * Checks which entry of the pipeline cache answers a query key, and which differences between two
 * keys count. CachedKeys fills a cache in a fixed order, Cases lists queries with the index they
 * must find or -1, and one test runs each query through both the linear and the normal look-up.
 * Most keys are a base UI key with a small change applied, so a case shows only what matters to
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "MetalDeviceTestKit.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalPipelineCache.h"
#include "XRender/metal/HMetalRenderPass.h"

namespace
{
// Stand-ins: a key names functions and passes only by their addresses.
HMetalFunction g_functions[6];
HMetalRenderPass g_passes[2];

// Builds a fresh key on each call, so one case's changes cannot leak into another. It uses
// functions 0 and 1, which entries 0, 1, 2 and 4 share.
PipelineKey Base()
{
    return MetalDeviceTest::UiKey(&g_functions[0], &g_functions[1]);
}

// The last value, 1, is what switches blending on; the blending-off case repeats the other six
// with a 0 there.
void AlphaBlend(PipelineKey& key)
{
    key.colourAttachments[0] = {0, 0, 4, 4, 5, 5, 1};
}

// The change works on a local copy of the base key and may overwrite any field, the functions
// included.
PipelineKey With(std::function<void(PipelineKey&)> change)
{
    PipelineKey key = Base();
    change(key);
    return key;
}

// The cache every case looks up, in this order.
std::vector<PipelineKey> CachedKeys()
{
    return {
        Base(),           // 0
        With(AlphaBlend), // 1
        With(
            [](PipelineKey& k) { // 2: formats from pass 0
                k.formatsFromPass = 1;
                k.renderPass = &g_passes[0];
                k.colourFormats[0] = 34;
            }),
        With(
            [](PipelineKey& k) { // 3: reads one attribute
                k.vertexFunction = &g_functions[2];
                k.fragmentFunction = &g_functions[3];
                k.attributeCount = 1;
            }),
        Base(), // 4: equal to 0, never reached
        With(
            [](PipelineKey& k) { // 5: blends, alone in its functions
                k.vertexFunction = &g_functions[4];
                k.fragmentFunction = &g_functions[5];
                AlphaBlend(k);
            }),
    };
}

// Expected is an index into CachedKeys, or -1 when no entry may answer.
struct Case
{
    const char* what;
    PipelineKey query;
    int32_t expected;
    // What the query's pipeline is built for; every entry was built for none.
    HMetalPipelineFormats formats = {};
};

// Only colour slot 0 is set; the other formats keep their defaults.
HMetalPipelineFormats Colour(uint32_t format)
{
    HMetalPipelineFormats formats;
    formats.colour[0] = format;
    return formats;
}

std::vector<Case> Cases()
{
    return {
        {"equal keys: the first entry wins", Base(), 0},
        {"attributes beyond the cached count are not compared",
         With(
             [](PipelineKey& k)
             {
                 // Index 2 lies past the count of the cached key, and the differing count does not
                 // spoil the match either.
                 k.attributeCount = 3;
                 k.attributes[2] = {2, 20, 0, 31};
             }),
         0},
        {"blending on: blend values compared", With(AlphaBlend), 1},
        {"blending on with another factor",
         With(
             [](PipelineKey& k)
             {
                 // Entry 1 blends too, so its factors are compared and this one change is enough
                 // to miss.
                 AlphaBlend(k);
                 k.colourAttachments[0].destinationRGBFactor = 1;
             }),
         -1},
        {"formats from the cached key's pass: the query's formats do not count",
         With(
             [](PipelineKey& k)
             {
                 // Entry 2 has formatsFromPass set, and the cached key's flag decides: formats 80
                 // and 103 here are ignored because the pass is the same.
                 k.renderPass = &g_passes[0];
                 k.colourFormats[0] = 80;
                 k.depthFormat = 103;
             }),
         2},
        {"formats from the cached key's pass, which has other formats now",
         With(
             [](PipelineKey& k)
             {
                 // The pass matches entry 2, but that entry was added with empty pipeline formats
                 // and this query asks for colour format 80.
                 k.formatsFromPass = 1;
                 k.renderPass = &g_passes[0];
             }),
         -1, Colour(80)},
        {"another pass",
         With(
             [](PipelineKey& k)
             {
                 k.renderPass = &g_passes[1];
                 k.colourFormats[0] = 80;
             }),
         -1},
        {"another write mask", With([](PipelineKey& k) { k.writeMasks[0] = 0x07; }), -1},
        {"another colour-attachment count", With([](PipelineKey& k) { k.colourAttachmentCount = 2; }), -1},
        {"another depth format", With([](PipelineKey& k) { k.depthFormat = 103; }), -1},
        {"a second attribute the cached key does not read",
         With(
             [](PipelineKey& k)
             {
                 // Entry 3 has these functions and a count of 1, so only attribute 0 is compared
                 // and the change at index 1 goes unseen.
                 k.vertexFunction = &g_functions[2];
                 k.fragmentFunction = &g_functions[3];
                 k.attributes[1] = {1, 16, 0, 31};
             }),
         3},
        {"another first attribute", With([](PipelineKey& k) { k.attributes[0].offset = 4; }), -1},
        {"another layout stride", With([](PipelineKey& k) { k.layouts[0].stride = 24; }), -1},
        // The blend values alone do not make a blending pipeline answer for one that does not.
        {"blending off, with a blending entry's values",
         With(
             [](PipelineKey& k)
             {
                 // Entry 5 is the only one with these functions, so no other entry can hide a
                 // wrong answer.
                 k.vertexFunction = &g_functions[4];
                 k.fragmentFunction = &g_functions[5];
                 k.colourAttachments[0] = {0, 0, 4, 4, 5, 5, 0};
             }),
         -1},
        {"only the first byte of the blending word counts",
         With(
             [](PipelineKey& k)
             {
                 AlphaBlend(k);
                 // On a little-endian machine the first byte of 0x101 is 1, the same as in entry
                 // 1.
                 k.colourAttachments[0].blendingEnabled = 0x101;
             }),
         1},
    };
}
} // namespace

TEST(HMetalPipelineCache, BothLookUpsAnswerTheFirstMatchOfTheTable)
{
    HMetalPipelineCache cache;
    // The index is the order of adding, and the null pipeline does not matter because the look-ups
    // answer with an index.
    for (const PipelineKey& key : CachedKeys())
        cache.Add(key, HMetalPipelineFormats{}, nullptr);
    for (const Case& c : Cases())
    {
        EXPECT_EQ(cache.FindLinear(c.query, c.formats), c.expected) << c.what;
        EXPECT_EQ(cache.Find(c.query, c.formats), c.expected) << c.what;
    }
}

TEST(HMetalPipelineCache, ClearForgetsEveryEntry)
{
    HMetalPipelineCache cache;
    cache.Add(Base(), Colour(70), nullptr);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0u);
    EXPECT_EQ(cache.Find(Base(), Colour(70)), -1);
    // Numbering starts again at 0 after Clear, so indices kept from before it no longer mean
    // anything.
    EXPECT_EQ(cache.Add(Base(), Colour(70), nullptr), 0u);
    EXPECT_EQ(cache.Find(Base(), Colour(70)), 0);
}
