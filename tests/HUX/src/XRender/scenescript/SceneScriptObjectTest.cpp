// The scene script object: its count, lookups, function registry, validation and resizing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneScriptTestKit.h"
#include "XBase/HuxObject.h"

namespace
{
using namespace SceneScriptTest;

// A bare render target that carries nothing but a name, which is what the resize callback
// receives; the resize test tells its five targets apart by it.
class NamedTarget final : public HuxObject<IXRenderTarget, HUX::OnHeap>
{
public:
    // The pointer is kept and the text is not copied, so the string must outlive the target. The
    // literals passed here do.
    explicit NamedTarget(const char* name) : m_name(name) {}
    const char* GetName() override { return m_name; }
    HUX_BEGIN_INTERFACE_TABLE(NamedTarget)
    HUX_INTERFACE_ENTRY(IXRenderTarget)
    HUX_END_INTERFACE_TABLE()

private:
    const char* m_name;
};

// The resize callbacks receive a name and no context argument, so what they record has to live at
// namespace scope. It outlasts a single test, which is why a test clears the list it compares
// before calling Resize.
std::vector<std::string> g_resizedSurfaces;
std::vector<std::string> g_resizedTargets;

void SurfaceResized(const char* name)
{
    // The name is copied into a std::string, so the record does not depend on the script keeping
    // its buffer after the callback returns.
    g_resizedSurfaces.emplace_back(name);
}

void TargetResized(const char* name)
{
    g_resizedTargets.emplace_back(name);
}

// Has the signature that RegisterFunction expects. It is never called here; its address alone
// shows which registration was kept.
HRESULT NoOp(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

TEST(SceneScriptObject, CountsItsOwnReferencesAndAnswersNoInterface)
{
    // A raw pointer rather than a HuxPtr, because a smart pointer's own references would disturb
    // the counts. The object starts at zero: the first AddRef answers 1.
    SceneScript* script = new SceneScript(1136, 640);
    EXPECT_EQ(script->AddRef(), 1u);
    EXPECT_EQ(script->AddRef(), 2u);
    // Starts as its own address, a non-null value, so the null found afterwards must have been
    // written by QueryInterface.
    void* out = &out;
    // 0x80004001 is E_NOTIMPL. HRESULT is signed, hence the cast from the unsigned literal.
    EXPECT_EQ(script->QueryInterface(&IID_IXUnknown, &out), static_cast<HRESULT>(0x80004001u));
    EXPECT_EQ(out, nullptr);
    // Going from 2 to 1 also shows that the refused QueryInterface took no reference.
    EXPECT_EQ(script->Release(), 1u);
    EXPECT_EQ(script->Release(), 0u); // deleted: the leak checker would see it otherwise
}

TEST(SceneScriptObject, NewRecordsHoldTheirDefaults)
{
    // These are the values a host sees in a record it creates itself, before filling in any field.
    // The parser begins a surface with the same filter, clamp and colour space values.
    const SceneSurface surface;
    EXPECT_STREQ(surface.Name, "INVALID_SURFACE");
    EXPECT_EQ(surface.Format, uint32_t(kImageFormat_Count));
    EXPECT_EQ(surface.Width, -1);
    EXPECT_EQ(surface.Height, -1);
    EXPECT_EQ(surface.Clamp, 1);
    EXPECT_EQ(surface.MinFilter, 2u);
    EXPECT_EQ(surface.ColourSpace, 1u);
    EXPECT_EQ(surface.ESRamOffset, -1);
    EXPECT_EQ(surface.RelativeSize, 0);
    const SceneCanvas canvas;
    EXPECT_STREQ(canvas.Name, "UNDEFINED");
    // -1 stands for no surface in a canvas. Index 0 could not serve, since it is the first surface
    // of the script.
    EXPECT_EQ(canvas.ColourSurface, -1);
    EXPECT_EQ(canvas.DepthSurface, -1);
    EXPECT_EQ(canvas.NormalSurface, -1);
    EXPECT_EQ(canvas.EmissiveSurface, -1);
    EXPECT_EQ(canvas.ResolveColour, 1);
    EXPECT_EQ(canvas.ResolveDepth, 1);
    EXPECT_EQ(canvas.Deferred, 0);
    HuxPtr<SceneScript> script(new SceneScript(1136, 640));
    // The counts are summed as unsigned numbers, so a total of 0 covers all five lists in one
    // check.
    EXPECT_EQ(script->GetPassCount() + script->GetLayerCount() + script->GetCanvasCount() +
                  script->GetSurfaceCount() + script->GetFunctionCount(),
              0u);
    EXPECT_EQ(script->GetDisplayHeight(), 640);
}

TEST(SceneScriptObject, LookupsOfUnknownNamesFindNothing)
{
    HRESULT hr = E_FAIL;
    HuxPtr<SceneScript> script = ParseScript("Define Surface 'A' Format 'A8' Width 8 Height 8\n"
                                             "Define Canvas 'K' Colour 'A' Depth None\n"
                                             "Define Pass 'P' Using Canvas 'K' { 'L' }",
                                             &hr);
    ASSERT_EQ(hr, S_OK);
    // The index lookups answer -1 for an unknown name, while the Find functions below answer null.
    EXPECT_EQ(script->GetCanvasIndex("X"), -1);
    EXPECT_EQ(script->GetSurfaceIndex("X"), -1);
    EXPECT_EQ(script->GetLayerIndex("L"), -1) << "layers carry their pass's name";
    EXPECT_EQ(script->FindPass("X"), nullptr);
    EXPECT_EQ(script->FindCanvas("X"), nullptr);
    EXPECT_EQ(script->FindSurface("a"), nullptr) << "case-sensitive";
    EXPECT_EQ(script->FindAttachment("P", "L"), nullptr);
    EXPECT_EQ(script->GetSurfaceIndex("A"), 0);
    EXPECT_EQ(script->FindCanvas("K"), script->GetCanvas(0));
    EXPECT_EQ(script->FindPass("P"), script->GetPass(0));
    // Layer 'L' of pass 'P' is stored as "P:L", so the full name finds it where the bare "L" above
    // did not.
    EXPECT_EQ(script->GetPassLayer(0, 0), script->FindLayer("P:L"));
}

TEST(SceneScriptObject, FindLayerGoesByTheNameHash)
{
    HRESULT hr = E_FAIL;
    // A shared layer keeps its name without a pass prefix, so the stored text is exactly "aaB" and
    // its hash can be matched by another short name.
    HuxPtr<SceneScript> script = ParseScript("Define Pass 'P' Using Canvas None { Shared 'aaB' }", &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(script->FindLayer("aba"), script->FindLayer("aaB")) << "\"aba\" has the hash of \"aaB\"";
    // Index 0 proves that a layer was really found; the equality above would also hold for two
    // null pointers.
    EXPECT_EQ(script->GetLayerIndex("aba"), 0);
}

TEST(SceneScriptObject, AFunctionNameIsRegisteredOnce)
{
    HuxPtr<SceneScript> script(new SceneScript(1136, 640));
    EXPECT_EQ(script->RegisterFunction(&NoOp, "ClearZ"), S_OK);
    // The second attempt passes null on purpose: had it replaced the first entry, the lookup below
    // would give null instead of NoOp.
    EXPECT_EQ(script->RegisterFunction(nullptr, "ClearZ"), E_FAIL);
    EXPECT_EQ(script->GetFunctionCount(), 1u);
    SceneFunction found = nullptr;
    ASSERT_TRUE(script->FindFunction("ClearZ", &found));
    EXPECT_EQ(found, &NoOp) << "the first registration is kept";
    // Function names are compared with their case, as surface names are.
    EXPECT_FALSE(script->FindFunction("clearz", &found));
}

TEST(SceneScriptObject, ValidateComparesTheSurfacesOfACanvas)
{
    // The first case fails because a canvas of two surfaces pairs 512x512 with 512x256. The second
    // has the same mismatch but passes, as Normal None leaves a deferred canvas with three
    // surfaces. The third fills all four slots, with 'C' used three times, and the sizes agree.
    // The last has one surface and so nothing to compare it with.
    const struct
    {
        const char* text;
        HRESULT result;
    } kCases[] = {
        {"Define Surface 'C' Format 'RGB8' Width 512 Height 512 Define Surface 'D' Format 'DEPTH24' Width 512 "
         "Height 256 Define Canvas 'K' Colour 'C' Depth 'D'",
         E_FAIL},
        {"Define Surface 'C' Format 'RGB8' Width 512 Height 512 Define Surface 'D' Format 'DEPTH24' Width 512 "
         "Height 256 Define Deferred_Canvas 'G' Diffuse 'C' Normal None Emissive 'C' Depth 'D'",
         S_OK}, // fewer than four surfaces: not compared
        {"Define Surface 'C' Format 'RGB8' Width 512 Height 512 Define Surface 'D' Format 'DEPTH24' Width 512 "
         "Height 512 Define Deferred_Canvas 'G' Diffuse 'C' Normal 'C' Emissive 'C' Depth 'D'",
         S_OK},
        {"Define Surface 'C' Format 'RGB8' Width 256 Height 512 Define Canvas 'K' Colour 'C' Depth None", S_OK},
    };
    for (const auto& c : kCases)
    {
        RenderLogCapture log;
        HRESULT hr = S_OK;
        // The returned script is dropped at once; the result code is all that this test needs.
        ParseScript(c.text, &hr);
        EXPECT_EQ(hr, c.result) << c.text;
    }
}

TEST(SceneScriptObject, ValidateLinksShadowPassesAndMarksTheirSurfaces)
{
    HRESULT hr = E_FAIL;
    // 'World' gives its shadow source by name. Validation turns that name into a pass pointer and
    // marks the source pass, together with the surfaces of that pass's canvas.
    HuxPtr<SceneScript> script =
        ParseScript("Define Surface 'M' Format 'DEPTH32' Width 1024 Height 1024\n"
                    "Define Surface 'C' Format 'R8' Width 1024 Height 1024\n"
                    "Define Canvas 'S' Colour 'C' Depth 'M'\n"
                    "Define Pass 'Sun' Using Canvas 'S' { 'Casters' }\n"
                    "Define Pass 'World' Using Canvas None Shadow From 'Sun' { 'Receivers' }",
                    &hr);
    ASSERT_EQ(hr, S_OK);
    EXPECT_EQ(script->GetPass(1)->GetShadowPass(), script->GetPass(0));
    EXPECT_TRUE(script->GetPass(0)->IsShadowSource());
    EXPECT_FALSE(script->GetPass(1)->IsShadowSource());
    EXPECT_EQ(script->FindSurface("M")->ShadowMap, 1);
    // The colour surface is marked as well as the depth surface: the mark goes by membership in
    // the shadow pass's canvas, not by format.
    EXPECT_EQ(script->FindSurface("C")->ShadowMap, 1);

    // A pass that the host added with a canvas that does not exist.
    ScenePass* stray = new ScenePass;
    // The script has one canvas, at index 0, so 5 is out of range. The pass was given no name,
    // which is why the message below calls it 'UNDEFINED'.
    stray->SetCanvas(5);
    script->AddPass(stray);
    RenderLogCapture log;
    EXPECT_EQ(script->Validate(), E_FAIL);
    EXPECT_NE(log.Errors().find("pass 'UNDEFINED': canvas 5 does not exist"), std::string::npos) << log.Errors();
    // -1 is the index of a pass that uses Canvas None and is valid. A test for "below zero" would
    // wrongly let -7 through.
    stray->SetCanvas(-7);
    EXPECT_EQ(script->Validate(), E_FAIL) << "a negative index other than -1 names no canvas either";
}

TEST(SceneScriptObject, ResizeRecomputesRelativeSurfacesAndTheirPasses)
{
    HRESULT hr = E_FAIL;
    // Each pass covers one case: 'PA' is relative in both directions, 'PB' is absolute, 'PC' is
    // relative in width alone, 'PD' has a relative depth surface beside an absolute colour
    // surface, and 'PN' has no canvas. The parse starts from 1136x640, where %10 of the height is
    // 64, so canvas 'D' is 64x64 throughout and validates at first.
    HuxPtr<SceneScript> script =
        ParseScript("Define Surface 'Half' Format 'ARGB8' Width %50 Height %50\n"
                    "Define Surface 'Fixed' Format 'ARGB8' Width 300 Height 200\n"
                    "Define Surface 'WidthOnly' Format 'ARGB8' Width 1/2 Height 256\n"
                    "Define Surface 'FixedColour' Format 'ARGB8' Width 64 Height 64\n"
                    "Define Surface 'RelativeDepth' Format 'DEPTH24' Width 64 Height %10\n"
                    "Define Canvas 'A' Colour 'Half' Depth None\n"
                    "Define Canvas 'B' Colour 'Fixed' Depth None\n"
                    "Define Canvas 'C' Colour 'WidthOnly' Depth None\n"
                    "Define Canvas 'D' Colour 'FixedColour' Depth 'RelativeDepth'\n"
                    "Define Pass 'PA' Using Canvas 'A' {}\n"
                    "Define Pass 'PB' Using Canvas 'B' {}\n"
                    "Define Pass 'PC' Using Canvas 'C' {}\n"
                    "Define Pass 'PD' Using Canvas 'D' {}\n"
                    "Define Pass 'PN' Using Canvas None {}\n",
                    &hr);
    ASSERT_EQ(hr, S_OK);
    // The array holds the targets itself, so they stay alive for the comparisons below after a
    // pass has dropped its own.
    HuxPtr<NamedTarget> targets[5] = {new NamedTarget("TA"), new NamedTarget("TB"), new NamedTarget("TC"),
                                      new NamedTarget("TD"), new NamedTarget("TN")};
    for (uint32_t i = 0; i < 5; ++i)
        script->GetPass(i)->SetRenderTarget(targets[i]);
    g_resizedSurfaces.clear();
    g_resizedTargets.clear();
    // The target callback comes first and the surface callback second. Both have the same type, so
    // swapping them would compile and merely fill the wrong lists.
    script->SetResizeCallbacks(&TargetResized, &SurfaceResized);

    {
        RenderLogCapture log; // the grown depth surface no longer matches its colour surface
        EXPECT_EQ(script->Resize(2048, 1536), S_OK);
    }

    EXPECT_EQ(script->GetDisplayWidth(), 2048);
    const SceneSurface& half = *script->FindSurface("Half");
    // Half of 2048 is 1024 and half of 1536 is 768.
    EXPECT_EQ(half.Width, 1024);
    EXPECT_EQ(half.Height, 768);
    // The text stays as written and is not replaced by the computed number, so a later resize can
    // evaluate it again.
    EXPECT_STREQ(half.WidthText, "%50");
    const SceneViewport a = script->GetPass(0)->GetViewport();
    EXPECT_EQ(a.x, 0.0f);
    EXPECT_EQ(a.width, 1024.0f);
    EXPECT_EQ(a.height, 768.0f);
    EXPECT_EQ(script->GetPass(0)->GetRenderTarget(), nullptr) << "dropped: the render manager makes a new one";
    // The pass loses its target but keeps its canvas.
    EXPECT_EQ(script->GetPass(0)->GetCanvasIndex(), 0);

    EXPECT_EQ(script->GetPass(1)->GetViewport().width, 300.0f) << "absolute surfaces keep their pass";
    EXPECT_EQ(script->GetPass(1)->GetRenderTarget(), targets[1].Get());
    EXPECT_EQ(script->GetPass(2)->GetRenderTarget(), targets[2].Get()) << "the flag follows the height";
    // 568 is half of the old width, 1136. The surface's relative flag is 0 because its height is
    // absolute, so Resize passes over it; evaluating "1/2" again would have given 1024.
    EXPECT_EQ(script->FindSurface("WidthOnly")->Width, 568);

    // A relative depth surface resizes its pass, which takes the depth surface's size.
    EXPECT_EQ(script->FindSurface("RelativeDepth")->Height, 153);
    // A tenth of 1536 is 153.6, cut to 153. The viewport takes the surface's whole number, not the
    // fraction.
    EXPECT_EQ(script->GetPass(3)->GetViewport().height, 153.0f);
    EXPECT_EQ(script->GetPass(3)->GetRenderTarget(), nullptr);

    // With no canvas the pass has no surface to follow, so it takes the new display size and drops
    // its target too.
    EXPECT_EQ(script->GetPass(4)->GetViewport().width, 2048.0f) << "the display's own size";
    EXPECT_EQ(script->GetPass(4)->GetRenderTarget(), nullptr);

    // Names arrive in the order of definition, once each. 'Fixed', 'WidthOnly' and 'FixedColour'
    // are missing, and so are the targets of the two passes that kept theirs.
    EXPECT_EQ(g_resizedSurfaces, (std::vector<std::string>{"Half", "RelativeDepth"}));
    EXPECT_EQ(g_resizedTargets, (std::vector<std::string>{"TA", "TD", "TN"}));
}

TEST(SceneScriptObject, ADepthSurfaceFollowsAResizedColourSurface)
{
    HRESULT hr = E_FAIL;
    // At the starting size %100 gives 1136x640, exactly the absolute size of 'D', so the canvas
    // validates when it is parsed.
    HuxPtr<SceneScript> script = ParseScript("Define Surface 'C' Format 'ARGB8' Width %100 Height %100\n"
                                             "Define Surface 'D' Format 'DEPTH24' Width 1136 Height 640\n"
                                             "Define Canvas 'K' Colour 'C' Depth 'D'\n"
                                             "Define Pass 'P' Using Canvas 'K' {}\n",
                                             &hr);
    ASSERT_EQ(hr, S_OK);
    g_resizedSurfaces.clear();
    // The target callback may be null; the surfaces are still reported.
    script->SetResizeCallbacks(nullptr, &SurfaceResized);
    RenderLogCapture log;
    EXPECT_EQ(script->Resize(800, 600), S_OK);
    EXPECT_EQ(g_resizedSurfaces, (std::vector<std::string>{"C", "D"}));
    // The absolute depth surface is evaluated again and keeps its size, so the canvas no longer
    // validates; Resize answers 0 all the same.
    EXPECT_EQ(script->FindSurface("D")->Width, 1136);
    EXPECT_EQ(script->GetPass(0)->GetViewport().width, 1136.0f) << "the depth surface's size, taken last";
    // 'C' is now 800x600 and 'D' is still 1136x640, the mismatch that an explicit Validate
    // reports.
    EXPECT_EQ(script->Validate(), E_FAIL);
}
TEST(SceneScriptObject, TheListingWritesEachPieceThatApplies)
{
    HRESULT hr = E_FAIL;
    HuxPtr<SceneScript> script =
        ParseScript("Define Surface 'S' Format 'R8' Width %50 Height 64 MinFilter 'Nearest' Clamp 'False'\n"
                    "Define Canvas 'K' Colour 'S' NoResolve Depth None\n"
                    "Define Pass 'Sun' Code 'SUN' Using Canvas 'K' Viewport(0,0,8,8) {}\n"
                    "Define Pass 'P' Using Canvas None Shadow From 'Sun' Clear Colour(255,128,0,255) Disabled\n"
                    "{ Disabled Sort(FrontToBack,State) 'A' Call Function 'ClearZ'('x') Call Function 'ClearZ'\n"
                    "  Shared 'S2' }",
                    &hr);
    ASSERT_EQ(hr, S_OK);
    // Set through the object because the parser ignores a Code inside a pass body, so script text
    // cannot give a layer its code.
    script->FindLayer("P:A")->SetCode(MakeSceneCode("LC"));
    // Added by hand after parsing, with the size texts filled in but the numeric Width and Height
    // left at -1. The listing writes 7 and 9, so it works from the texts.
    SceneSurface* hosted = new SceneSurface;
    hosted->Name = "H";
    hosted->Format = kImageFormat_DXT1;
    hosted->WidthText = "7";
    hosted->HeightText = "9";
    hosted->MagFilter = SceneSurface::kFilterNearest;
    script->AddSurface(hosted);
    // The comparison is exact, so order and spacing count. The listing leaves out the Clamp
    // 'False' of 'S', the viewport of 'Sun' and the Disabled of pass 'P', while the Disabled of
    // layer 'A' is written. Filters appear where they are 'Nearest', and the DXT1 format comes out
    // as 'Unknown'. A layer starts a new line with a tab, and its function calls follow on that
    // line.
    EXPECT_STREQ(script->ToText(), "Define Surface 'S' Format 'R8' Width %50 Height 64 MinFilter 'Nearest'\n"
                                   "Define Surface 'H' Format 'Unknown' Width 7 Height 9 MagFilter 'Nearest' "
                                   "Clamp 'True'\n"
                                   "\n"
                                   "Define Canvas 'K' Colour 'S' NoResolve Depth None\n"
                                   "\n"
                                   "Define Pass 'Sun' Code 'SUN' Using Canvas 'K' {\n"
                                   "}\n"
                                   "Define Pass 'P' Using Canvas None Shadow From 'Sun' Clear Colour(255,128,0,255) {\n"
                                   "\tDisabled Sort(FrontToBack,State) Code 'LC' 'A' Call Function 'ClearZ'('x') "
                                   "Call Function 'ClearZ'\n"
                                   "\tShared 'S2'\n"
                                   "}\n");
}
} // namespace
