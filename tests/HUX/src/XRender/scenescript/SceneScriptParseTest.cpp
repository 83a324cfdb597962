// Reading scene-script text: what each statement and option puts into the script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SceneScriptTestKit.h"
#include "XRender/scenescript/SceneDisplays.h"

namespace
{
using namespace SceneScriptTest;

// A 1024 x 512 canvas "K" of a colour surface "C" and a depth surface "D".
const std::string kCanvas = "Define Surface 'C' Format 'ARGB8' Width 1024 Height 512\n"
                            "Define Surface 'D' Format 'DEPTH24' Width 1024 Height 512\n"
                            "Define Canvas 'K' Colour 'C' Depth 'D'\n";

// Gives the bit pattern of a float, so that colours are compared exactly: 1.0f is 0x3F800000, and
// 0.0f and -0.0f differ here although == calls them equal. memcpy avoids the aliasing trouble of a
// pointer cast.
uint32_t Bits(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

// The first pass of a script that parsed.
class SceneScriptParse : public ::testing::Test
{
protected:
    // Parses the text, expects success and keeps the script in the fixture. The answer is null if
    // the script has no pass at that index, as with the tests that define surfaces alone. Another
    // call replaces the script, so pointers from an earlier one must not be used after it.
    ScenePass* Pass(const std::string& text, uint32_t index = 0)
    {
        HRESULT hr = E_FAIL;
        script = ParseScript(text, &hr);
        // EXPECT and not ASSERT, because the fatal gtest macros need a function that returns void.
        EXPECT_EQ(hr, S_OK) << text;
        return script->GetPassCount() > index ? script->GetPass(index) : nullptr;
    }
    // k counts within the pass and is not the layer's index in the script. It reads the script of
    // the latest parse.
    SceneLayer* Layer(uint32_t pass, uint32_t k) { return script->GetPassLayer(pass, k); }

    // Keeps the last parsed script alive, and with it the passes, layers and surfaces that the
    // tests point into.
    HuxPtr<SceneScript> script;
};

TEST_F(SceneScriptParse, TheEmptyTextSucceedsAndBlanksAloneDoNot)
{
    HRESULT hr = E_FAIL;
    ParseScript("", &hr);
    EXPECT_EQ(hr, S_OK);
    // Holds both kinds of comment and several kinds of blank but no statement. hr is still S_OK
    // from the empty text, so the E_FAIL below must come from this parse.
    ParseScript("  // nothing\n /* at all */ \r\n\t", &hr);
    EXPECT_EQ(hr, E_FAIL);
}

TEST_F(SceneScriptParse, ASurfaceTakesItsDefaultsAndRelativeSize)
{
    // No option is given, so apart from name, format and size the checks below see the defaults.
    // The sizes are taken from a display of 1136x640: half is 568 by 320.
    Pass("Define Surface 'A' Format 'RGB8' Width 1/2 Height 1/2");
    ASSERT_EQ(script->GetSurfaceCount(), 1u);
    const SceneSurface& a = *script->GetSurface(0);
    EXPECT_STREQ(a.Name, "A");
    EXPECT_EQ(a.Format, uint32_t(kImageFormat_R8G8B8));
    EXPECT_EQ(a.Width, 568);
    EXPECT_EQ(a.Height, 320);
    EXPECT_EQ(a.RelativeSize, 1);
    // The text is kept beside the computed number; Resize needs it to work the size out again.
    EXPECT_STREQ(a.WidthText, "1/2");
    EXPECT_STREQ(a.HeightText, "1/2");
    EXPECT_EQ(a.MinFilter, 2u);
    EXPECT_EQ(a.MagFilter, 2u);
    EXPECT_EQ(a.Clamp, 1);
    EXPECT_EQ(a.ColourSpace, 1u);
    EXPECT_EQ(a.CPUAlloc, 0u);
    EXPECT_EQ(a.ESRamOffset, -1);
    EXPECT_EQ(a.ShadowMap, 0);
}

TEST_F(SceneScriptParse, SurfaceOptions)
{
    // Each row gives all six fields, not just the one its option sets, so an option that disturbs
    // another field shows up. An unknown filter or clamp value keeps the default without failing
    // the parse. The word Linear has two roles: quoted after a filter name it is filter 2, and
    // bare it sets the colour space to 0.
    const struct
    {
        const char* options;
        uint32_t minFilter, magFilter;
        uint8_t clamp;
        int32_t esram;
        uint32_t colourSpace, cpu;
    } kCases[] = {
        {"", 2, 2, 1, -1, 1, 0},
        {"MinFilter 'Point'", 2, 2, 1, -1, 1, 0}, // an unknown filter leaves it
        {"MinFilter 'Nearest' MagFilter 'Linear'", 1, 2, 1, -1, 1, 0},
        {"MagFilter \"Nearest\"", 2, 1, 1, -1, 1, 0},
        {"Clamp 'False'", 2, 2, 0, -1, 1, 0},
        {"Clamp 'Maybe'", 2, 2, 1, -1, 1, 0},
        {"ESRamOffset 4 CPUAlloc", 2, 2, 1, 4, 1, 1},
        {"ESRamOffset -16 Linear", 2, 2, 1, -16, 0, 0},
        {"MinFilter 'Nearest' MagFilter 'Nearest' Clamp 'False' ESRamOffset 8 Linear CPUAlloc", 1, 1, 0, 8, 0, 1},
        {"/* all */ MinFilter // options\n 'Nearest'", 1, 2, 1, -1, 1, 0},
    };
    for (const auto& c : kCases)
    {
        // The options follow the complete size, with a blank between, so the empty row leaves a
        // plain surface with a trailing blank.
        Pass(std::string("Define Surface 'S' Format 'A8' Width 256 Height 256 ") + c.options);
        // Fatal, because the next line takes surface 0 by reference.
        ASSERT_EQ(script->GetSurfaceCount(), 1u) << c.options;
        const SceneSurface& s = *script->GetSurface(0);
        EXPECT_EQ(s.MinFilter, c.minFilter) << c.options;
        EXPECT_EQ(s.MagFilter, c.magFilter) << c.options;
        EXPECT_EQ(s.Clamp, c.clamp) << c.options;
        EXPECT_EQ(s.ESRamOffset, c.esram) << c.options;
        EXPECT_EQ(s.ColourSpace, c.colourSpace) << c.options;
        EXPECT_EQ(s.CPUAlloc, c.cpu) << c.options;
        // Both sizes are plain numbers, so no option may turn the surface into a relative one.
        EXPECT_EQ(s.RelativeSize, 0) << c.options;
    }
}

TEST_F(SceneScriptParse, TheRelativeFlagFollowsTheHeight)
{
    // The width is still evaluated as a fraction, 1136 / 2 = 568, but the absolute height decides
    // the flag. Resize therefore leaves such a surface alone.
    Pass("Define Surface 'A' Format 'RGB8' Width 1/2 Height 256");
    EXPECT_EQ(script->GetSurface(0)->Width, 568);
    EXPECT_EQ(script->GetSurface(0)->RelativeSize, 0);
    // The reverse case: an absolute width with %50 of 640 = 320 as height makes the whole surface
    // relative.
    Pass("Define Surface 'A' Format 'RGB8' Width 256 Height %50");
    EXPECT_EQ(script->GetSurface(0)->Height, 320);
    EXPECT_EQ(script->GetSurface(0)->RelativeSize, 1);
}

TEST_F(SceneScriptParse, CanvasReferencesAndResolveFlags)
{
    // NoResolve belongs to the reference just before it: after Depth it clears ResolveDepth, after
    // Colour it clears ResolveColour, and the other flag stays 1. Canvas 'E' also shows that a
    // surface with a depth format is accepted as colour.
    Pass("Define Surface 'D' Format 'DEPTH32' Width 64 Height 64\n"
         "Define Canvas 'C' Colour None Depth 'D' NoResolve\n"
         "Define Canvas 'E' Colour 'D' NoResolve Depth None");
    ASSERT_EQ(script->GetCanvasCount(), 2u);
    const SceneCanvas& c = *script->GetCanvas(0);
    EXPECT_EQ(c.ColourSurface, -1);
    // References are stored as indices into the script's surfaces; 'D' is the first, hence 0.
    EXPECT_EQ(c.DepthSurface, 0);
    EXPECT_EQ(c.ResolveColour, 1);
    EXPECT_EQ(c.ResolveDepth, 0);
    EXPECT_EQ(c.Deferred, 0);
    const SceneCanvas& e = *script->GetCanvas(1);
    EXPECT_EQ(e.ColourSurface, 0);
    EXPECT_EQ(e.ResolveColour, 0);
    EXPECT_EQ(e.ResolveDepth, 1);
}

TEST_F(SceneScriptParse, DeferredCanvas)
{
    // The quote follows the Deferred_Canvas keyword directly; no blank is needed between them.
    Pass("Define Surface 'A' Format 'RGBAF' Width 64 Height 64\n"
         "Define Surface 'D' Format 'DEPTH24STENCIL8' Width 64 Height 64\n"
         "Define Deferred_Canvas'G' Diffuse 'A' Normal None Emissive None Depth 'D'");
    ASSERT_EQ(script->GetCanvasCount(), 1u);
    const SceneCanvas& g = *script->GetCanvas(0);
    EXPECT_STREQ(g.Name, "G");
    EXPECT_EQ(g.Deferred, 1);
    // Diffuse goes into the same field as the Colour of a plain canvas.
    EXPECT_EQ(g.ColourSurface, 0);
    EXPECT_EQ(g.NormalSurface, -1);
    EXPECT_EQ(g.EmissiveSurface, -1);
    // 'D' is the second surface defined, hence index 1.
    EXPECT_EQ(g.DepthSurface, 1);
}

TEST_F(SceneScriptParse, APassStartsFromItsCanvasSize)
{
    // No viewport is given, so the pass covers the 1024x512 of its canvas from the origin.
    ScenePass* pass = Pass(kCanvas + "Define Pass 'P' Using Canvas 'K' { }");
    ASSERT_NE(pass, nullptr);
    EXPECT_STREQ(pass->GetName(), "P");
    EXPECT_EQ(pass->GetCanvasIndex(), 0);
    const SceneViewport v = pass->GetViewport();
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.width, 1024.0f);
    EXPECT_EQ(v.height, 512.0f);
    EXPECT_EQ(pass->GetClearColourFlag(), 0) << "the parser starts the flags at 0";
    EXPECT_EQ(pass->GetClearDepthFlag(), 0);
    EXPECT_TRUE(pass->IsEnabled());
    // Mode 0 means that neither Transparent nor Opaque was written; those give 1 and 2.
    EXPECT_EQ(pass->GetTransparencyMode(), 0u);
    EXPECT_STREQ(pass->GetShadowFrom(), "");

    // This parse releases the previous script, so the pass pointer is assigned anew here before it
    // is used again.
    pass = Pass("Define Pass 'P' Using Canvas None {}");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetCanvasIndex(), -1);
    EXPECT_EQ(pass->GetViewport().width, 1136.0f) << "the display's size";
    EXPECT_EQ(pass->GetViewport().height, 640.0f);

    // A canvas of only a depth surface gives its size.
    pass = Pass("Define Surface 'D' Format 'DEPTH24' Width 300 Height 200 Define Canvas 'K' Colour None Depth 'D' "
                "Define Pass 'P' Using Canvas 'K' {}");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetViewport().width, 300.0f);
}

TEST_F(SceneScriptParse, PassOptions)
{
    // Relative viewport values are measured against the canvas, not the display: %50 of 1024 puts
    // x at 512, 1/2 of 1024 gives the width 512, and %100 of 512 gives the height 512.
    ScenePass* pass = Pass(kCanvas + "Define Pass 'P' Using Canvas 'K' Viewport(%50,0,1/2,%100) "
                                     "Clear Colour(255,128,0,255) Clear Depth Compositable Opaque Disabled {}");
    ASSERT_NE(pass, nullptr);
    const SceneViewport v = pass->GetViewport();
    EXPECT_EQ(v.x, 512.0f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_EQ(v.width, 512.0f);
    EXPECT_EQ(v.height, 512.0f);
    const SceneColour& c = *pass->GetClearColour();
    EXPECT_EQ(Bits(c.r), Bits(1.0f));
    // The expected value divides in double and then narrows to float. With the bits compared, a
    // parser that rounded differently by a single bit would fail.
    EXPECT_EQ(Bits(c.g), Bits(static_cast<float>(128 / 255.0)));
    EXPECT_EQ(Bits(c.b), Bits(0.0f));
    EXPECT_EQ(Bits(c.a), Bits(1.0f));
    EXPECT_EQ(pass->GetClearColourFlag(), 1);
    EXPECT_EQ(pass->GetClearDepthFlag(), 1);
    EXPECT_TRUE(pass->IsCompositable());
    EXPECT_EQ(pass->GetTransparencyMode(), 2u);
    EXPECT_FALSE(pass->IsEnabled());
    // Formatting brings the floats back to the written bytes; 128 survives the trip through 128 /
    // 255.
    EXPECT_STREQ(pass->FormatClearColour(), "255,128,0,255");

    // Clear Emissive and Clear Normal are accepted, with blanks around their numbers, but they do
    // not raise the colour flag.
    pass = Pass(kCanvas + "Define Pass 'P' Using Canvas 'K' Transparent Clear Emissive(1,2,3,4) "
                          "Clear Normal ( 5 , 6 , 7 ,8 ) {}");
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->GetTransparencyMode(), 1u);
    EXPECT_EQ(pass->GetClearColourFlag(), 0);
    EXPECT_EQ(pass->GetViewport().width, 1024.0f);
}

TEST_F(SceneScriptParse, ShadowFromBeforeTheBraceIsEmpty)
{
    // The name after Shadow From is missing. The brace is not taken for it, so the body still
    // opens and layer 'A' is read.
    ScenePass* pass = Pass(kCanvas + "Define Pass 'P' Using Canvas 'K' Shadow From {'A'}");
    ASSERT_NE(pass, nullptr);
    EXPECT_STREQ(pass->GetShadowFrom(), "");
    EXPECT_EQ(pass->GetLayerCount(), 1u);
}

TEST_F(SceneScriptParse, CodesAndDisplays)
{
    ScenePass* pass = Pass("Define Pass 'P' Display(Main) Code 'AB' Using Canvas None {}");
    ASSERT_NE(pass, nullptr);
    // The first character goes into the lowest byte: 'A' is 0x41 and 'B' is 0x42, giving 0x4241.
    EXPECT_EQ(*pass->GetCode(), 0x4241u);
    EXPECT_STREQ(pass->GetDisplayName(), "Main");
    EXPECT_EQ(pass->GetDisplayId(), -1) << "no display of that name";

    // Two different failures are told apart: -1 for a display name that cannot be resolved, and -2
    // for a pass that names none while there is no display to fall back on.
    pass = Pass("Define Pass 'P' Using Canvas None {}");
    EXPECT_EQ(pass->GetDisplayId(), -2) << "no display at all";

    // With a display manager: names and the first display.
    const SceneDisplayLookup previous = GetSceneDisplayLookup();
    // Knows two displays and refuses other names by returning false. Id 1 answers both the empty
    // name and "HuxManualDisplay", so the test does not depend on which of them the parser asks
    // for when a pass names no display.
    SetSceneDisplayLookup([](const char* name, int32_t* id) {
        if (name[0] == '\0' || std::strcmp(name, "HuxManualDisplay") == 0)
            *id = 1;
        else if (std::strcmp(name, "Side View ") == 0)
            *id = 3;
        else
            return false;
        return true;
    });
    EXPECT_EQ(Pass("Define Pass 'P' Using Canvas None {}")->GetDisplayId(), 1);
    // The blanks and the comment before the name are skipped, while the blank before the closing
    // parenthesis is kept. The lookup matches "Side View " with that blank.
    pass = Pass("Define Pass 'P' Display( /* c */ Side View ) Using Canvas None {}");
    EXPECT_STREQ(pass->GetDisplayName(), "Side View ") << "blanks inside and at the end belong to the name";
    EXPECT_EQ(pass->GetDisplayId(), 3);
    // A name the lookup refuses ends at -1, the same as with no lookup; the first display does not
    // take its place.
    EXPECT_EQ(Pass("Define Pass 'P' Display(Other) Using Canvas None {}")->GetDisplayId(), -1);
    // The lookup is global and would otherwise stay in force for the tests that run after this
    // one.
    SetSceneDisplayLookup(previous);

    // Four characters fit into the code and the rest are dropped: D, E, F, R are 0x44, 0x45, 0x46,
    // 0x52, with the first in the lowest byte.
    EXPECT_EQ(*Pass("Define Pass 'P' Code 'DEFRAG' Using Canvas None {}")->GetCode(), 0x52464544u);
    EXPECT_EQ(*Pass("Define Pass 'P' Code Using Canvas None {}")->GetCode(), 0u) << "a missing code is 0";
    // A missing name is no error either; the pass keeps the default that a newly made one has.
    EXPECT_STREQ(Pass("Define Pass Using Canvas None {}")->GetName(), "UNDEFINED");
}

TEST_F(SceneScriptParse, LayersTakeThePendingModifiers)
{
    // A modifier waits for the next layer, which uses it up: 'A' is disabled and 'B' is enabled
    // again, and the sort orders and the marker 7 likewise reach one layer each.
    ASSERT_NE(Pass("Define Pass 'P' Using Canvas None { Disabled 'A' 'B' Sort(FrontToBack,Unsorted) 'C' 'D' "
                   "DRMarker 7 'E' 'F' }"),
              nullptr);
    ASSERT_EQ(script->GetLayerCount(), 6u);
    // The sort words are stored as numbers: FrontToBack is 2 and Unsorted is 3. A layer without a
    // Sort gets 0 and 1, the pair meaning State, then BackToFront.
    const struct
    {
        const char* name;
        bool enabled;
        uint32_t first, second;
        int32_t marker;
    } kLayers[] = {
        {"P:A", false, 0, 1, 0}, {"P:B", true, 0, 1, 0}, {"P:C", true, 2, 3, 0},
        {"P:D", true, 0, 1, 0},  {"P:E", true, 0, 1, 7}, {"P:F", true, 0, 1, 0},
    };
    for (uint32_t k = 0; k < 6; ++k)
    {
        const SceneLayer* layer = Layer(0, k);
        EXPECT_STREQ(layer->GetName(), kLayers[k].name);
        EXPECT_EQ(layer->IsEnabled(), kLayers[k].enabled) << kLayers[k].name;
        // 9 is none of the expected orders, so a value that GetSortOrders failed to write would be
        // noticed.
        uint32_t first = 9, second = 9;
        layer->GetSortOrders(&first, &second);
        EXPECT_EQ(first, kLayers[k].first) << kLayers[k].name;
        EXPECT_EQ(second, kLayers[k].second) << kLayers[k].name;
        EXPECT_EQ(layer->GetDRMarker(), kLayers[k].marker) << kLayers[k].name;
        // The index in the script equals the place in the pass because this script has a single
        // pass and no shared layers.
        EXPECT_EQ(layer->GetIndex(), k);
        EXPECT_EQ(layer->GetPass(), script->GetPass(0));
    }
    // A blank after the comma is allowed.
    ASSERT_NE(Pass("Define Pass 'P' Using Canvas None { Sort( BackToFront, State) 'A' }"), nullptr);
    uint32_t first = 9, second = 9;
    Layer(0, 0)->GetSortOrders(&first, &second);
    // BackToFront is 1 and State is 0, the reverse of the default pair, so this cannot pass by
    // falling back to the default.
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 0u);
}

TEST_F(SceneScriptParse, ASharedLayerIsMadeOnceAndOwnedByTheLastPass)
{
    // The first pass creates 'S' and the second finds it by name and reuses it.
    ASSERT_NE(Pass("Define Pass 'P' Using Canvas None { DRMarker 3 Shared 'S' 'A' }\n"
                   "Define Pass 'Q' Using Canvas None { DRMarker 5 Shared 'S' 'B' }"),
              nullptr);
    // Three and not four: 'S', 'P:A' and 'Q:B'.
    ASSERT_EQ(script->GetLayerCount(), 3u);
    SceneLayer* shared = script->FindLayer("S");
    ASSERT_NE(shared, nullptr);
    EXPECT_STREQ(shared->GetName(), "S");
    EXPECT_EQ(shared->GetDRMarker(), 3) << "made with the first pass's marker, takes none later";
    // Both passes refer to the one layer by the same index, so a change to it is seen through
    // either pass.
    EXPECT_EQ(script->GetPass(0)->GetLayerIndex(0), shared->GetIndex());
    EXPECT_EQ(script->GetPass(1)->GetLayerIndex(0), shared->GetIndex());
    // A layer has room for one owner, and each pass that names a shared layer takes it over.
    // GetPass therefore does not tell which other passes use it.
    EXPECT_EQ(shared->GetPass(), script->GetPass(1));
    EXPECT_EQ(script->FindLayer("P:A")->GetDRMarker(), 0) << "the marker went to the shared layer";
    EXPECT_EQ(script->FindLayer("Q:B")->GetDRMarker(), 5) << "an existing shared layer leaves it pending";
}

TEST_F(SceneScriptParse, FunctionCallsGoToThePassesLastLayer)
{
    // A call belongs to the layer most recently named in the pass: the first goes to 'A' and the
    // other three to 'B'. Blanks around the parentheses and the argument make no difference.
    ASSERT_NE(Pass("Define Pass 'P' Using Canvas None { 'A' Call Function 'ClearZ' 'B' "
                   "Call Function 'ClearZ'('x') Call Function 'EnableAlphaWrite' ( 'y' ) "
                   "Call Function 'DisableAlphaWrite'('z' }"),
              nullptr);
    const SceneLayer* a = Layer(0, 0);
    ASSERT_EQ(a->GetFunctionCallCount(), 1u);
    EXPECT_STREQ(a->GetFunctionCallName(0), "ClearZ");
    // A call without parentheses has an empty argument, not a null one.
    EXPECT_STREQ(a->GetFunctionCallArgument(0), "");
    const SceneLayer* b = Layer(0, 1);
    ASSERT_EQ(b->GetFunctionCallCount(), 3u);
    EXPECT_STREQ(b->GetFunctionCallArgument(0), "x");
    EXPECT_STREQ(b->GetFunctionCallArgument(1), "y");
    EXPECT_STREQ(b->GetFunctionCallArgument(2), "z") << "a missing ')' is accepted";
    // The name has already been resolved to a function during parsing; nothing looks it up again
    // when the call is made from this binding.
    EXPECT_NE(b->GetFunctionCallBinding(0)->Function, nullptr);

    // The last layer may be a shared one.
    ASSERT_NE(Pass("Define Pass 'P' Using Canvas None { 'A' Shared 'S' Call Function 'ClearZ' }"), nullptr);
    EXPECT_EQ(script->FindLayer("S")->GetFunctionCallCount(), 1u);
    EXPECT_EQ(script->FindLayer("P:A")->GetFunctionCallCount(), 0u);
}

TEST_F(SceneScriptParse, BodyCodesAreIgnoredAndCommentsSkippedEverywhere)
{
    // Comments stand between nearly all the words, and the last one ends with the text instead of
    // a line break.
    ASSERT_NE(Pass("/* a */ Define Pass /* b */ 'P' // c\n Using Canvas None // d\n { Code 'XY' // e\n"
                   " 'A' /* f */ } // the end"),
              nullptr);
    EXPECT_EQ(script->GetLayerCount(), 1u);
    // The Code in the body is read without an error, yet 'A' keeps the code 0.
    EXPECT_EQ(*Layer(0, 0)->GetCode(), 0u);
}

TEST_F(SceneScriptParse, AFailedPassKeepsItsLayersWithoutAnOwner)
{
    HRESULT hr = S_OK;
    // The first pass makes 'S' with index 0. The second adds 'Q:A', takes 'S' over, adds 'Q:B' and
    // then fails at a function that is not registered. It is never added as a pass, but the layers
    // it made stay in the script.
    script = ParseScript("Define Pass 'P' Using Canvas None { Shared 'S' }\n"
                         "Define Pass 'Q' Using Canvas None { 'A' Shared 'S' 'B' Call Function 'Nope' }",
                         &hr);
    EXPECT_EQ(hr, E_FAIL);
    ASSERT_EQ(script->GetPassCount(), 1u);
    ASSERT_EQ(script->GetLayerCount(), 3u);
    EXPECT_EQ(script->FindLayer("Q:A")->GetPass(), nullptr);
    EXPECT_EQ(script->FindLayer("Q:B")->GetPass(), nullptr);
    // 'P' still lists this layer, so a layer in use by a pass can have no owner. Code that follows
    // GetPass has to allow for null.
    EXPECT_EQ(script->FindLayer("S")->GetPass(), nullptr) << "it last named the failed pass";
    EXPECT_EQ(script->FindLayer("Q:B")->GetIndex(), 2u) << "validated: renumbered";
}

TEST_F(SceneScriptParse, ABrokenStatementLeavesWhatCameBefore)
{
    HRESULT hr = S_OK;
    // The second statement fails at its format name. Statements take effect one by one, so the
    // finished 'A' stays and no half-made 'B' is left behind.
    script = ParseScript("Define Surface 'A' Format 'RGB8' Width 8 Height 8\n"
                         "Define Surface 'B' Format 'XYZ' Width 8 Height 8\n",
                         &hr);
    EXPECT_EQ(hr, E_FAIL);
    ASSERT_EQ(script->GetSurfaceCount(), 1u);
    EXPECT_STREQ(script->GetSurface(0)->Name, "A");
}

TEST_F(SceneScriptParse, ValidationRunsAfterAFailedStatementButNotAfterAnUnrecognisedOne)
{
    // Validation links "Shadow From" to its pass, which shows whether it ran.
    const std::string shadows = "Define Surface 'M' Format 'DEPTH32' Width 256 Height 256\n"
                                "Define Canvas 'Shadow' Colour None Depth 'M'\n"
                                "Define Pass 'Sun' Using Canvas 'Shadow' {}\n"
                                "Define Pass 'P' Using Canvas None Shadow From 'Sun' {}\n";
    HRESULT hr = S_OK;
    // The baseline: the text parses and the link is made, so a missing link further down is due to
    // what was appended.
    script = ParseScript(shadows, &hr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(script->GetPass(1)->GetShadowPass(), script->GetPass(0));

    // The statement is recognised as a surface and fails at its format. The parse reports failure,
    // but the passes read before it are still validated and linked.
    script = ParseScript(shadows + "Define Surface 'X' Format 'Unknown' Width 1 Height 1", &hr);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(script->GetPass(1)->GetShadowPass(), script->GetPass(0)) << "validated";
    EXPECT_TRUE(script->GetPass(0)->IsShadowSource());

    // No statement begins with this word after Define. The parse ends without validating, so both
    // passes exist but their shadow link is not made.
    script = ParseScript(shadows + "Define Something", &hr);
    EXPECT_EQ(hr, E_FAIL);
    ASSERT_EQ(script->GetPassCount(), 2u);
    EXPECT_EQ(script->GetPass(1)->GetShadowPass(), nullptr) << "not validated";
    // The source mark is set by validation as well, so it is missing together with the link.
    EXPECT_FALSE(script->GetPass(0)->IsShadowSource());
}
} // namespace
