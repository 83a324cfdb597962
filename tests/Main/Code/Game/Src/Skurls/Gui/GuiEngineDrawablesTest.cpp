// The program's drawables: what the boot installs, the instances it makes of the shipped
// resources and gives back, and the matrix it hands the engine.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Skurls/Gui/GuiEngineDrawables.h"
#include "Skurls/Gui/Items/GuiFlowItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Gui/Items/GuiVideoItem.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/descriptors/IXBaseResourceDescriptor.h"

using GameFlowTestKit::FlowDriver;

namespace
{
// The shipped outline font: six pixels of an eight-pixel cell a character.
constexpr const char* kFont = "OutlineFont";
constexpr float kAdvance = 6.0f / 8.0f;

uint32_t FreeInstances(uint32_t kind)
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    resources->ShutdownQueuedInstances();
    return resources->GetInstancesFree(kind);
}
} // namespace

TEST(GuiEngineDrawablesTest, TheBootInstallsTheEnginesDrawablesAndTheGamesEndTakesThemBack)
{
    {
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
        EXPECT_EQ(Gui::GetDrawableProvider(), Gui::GetEngineDrawables());
    }
    EXPECT_NE(Gui::GetDrawableProvider(), Gui::GetEngineDrawables());
}

TEST(GuiEngineDrawablesTest, ATextOfTheShippedFontMeasuresItsStringAndGoesBackToItsPool)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    Gui::IDrawableProvider* engine = Gui::GetEngineDrawables();
    const uint32_t free = FreeInstances(kResourceType_Text);
    {
        std::unique_ptr<Gui::IText> text = engine->CreateText(kFont, Gui::kBaseLayerPass);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(FreeInstances(kResourceType_Text), free - 1);
        text->SetText("Skurls 42!");
        EXPECT_FLOAT_EQ(text->GetUnitWidth(), 10 * kAdvance);
        text->SetText("");
        EXPECT_FLOAT_EQ(text->GetUnitWidth(), 0.0f);
        // Drawn and hidden without a fault.
        text->Draw(Gui::kBaseLayerPass, 1, Gui::Transform3D{});
        text->SetEnabled(false);
    }
    EXPECT_EQ(FreeInstances(kResourceType_Text), free);
}

// The start-up bundle's "Font": a text item of it measures its line in the font and fits a line
// a little too wide to its width (15 units a letter cell, 1.05 for the margin).
TEST(GuiEngineDrawablesTest, ATextItemOfTheStartupFontMeasuresItsLine)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    const uint32_t free = FreeInstances(kResourceType_Text);
    {
        Gui::TypedHandle<Gui::TextItemImpl> text(new Gui::TextItemImpl());
        text->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        text->SetSize({100.0f, 20.0f});
        text->SetFont("Font");
        text->SetText("Skurls 42!");
        text->Render(1, Gui::Affine2D::Identity());
        const float wide = 10 * kAdvance * Gui::TextItemImpl::kDefaultSize * 1.05f;
        EXPECT_FLOAT_EQ(text->GetFit(), 100.0f / wide);
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), -1.0f) << "a line a little too wide is shrunk, not scrolled";
        EXPECT_EQ(FreeInstances(kResourceType_Text), free - 1);
        text->Release();
    }
    EXPECT_EQ(FreeInstances(kResourceType_Text), free);
}

// A flow measures its words in the start-up bundle's "Font" through the engine and draws its
// page with one text instance, given back when the flow is hidden.
TEST(GuiEngineDrawablesTest, AFlowOfTheStartupFontMeasuresItsWordsAndGivesItsTextBack)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    Gui::IDrawableProvider* engine = Gui::GetEngineDrawables();
    const char word[] = "Skurls";
    EXPECT_FLOAT_EQ(engine->MeasureText("Font", word, word + 6), 6 * kAdvance);
    EXPECT_FLOAT_EQ(engine->MeasureText("Font", word, word), 0.0f);
    EXPECT_LT(engine->MeasureText("NoSuchFont", word, word + 6), 0.0f);
    const uint32_t free = FreeInstances(kResourceType_Text);
    {
        Gui::TypedHandle<Gui::FlowItemImpl> flow(new Gui::FlowItemImpl());
        flow->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        flow->SetSize({400.0f, 100.0f});
        flow->SetText(Gui::Text("Skurls 42!"));
        EXPECT_EQ(flow->Render(1, Gui::Affine2D::Identity()), 2);
        EXPECT_EQ(flow->GetPageCount(), 1);
        EXPECT_EQ(FreeInstances(kResourceType_Text), free - 1);
        flow->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
        flow->Render(1, Gui::Affine2D::Identity());
        EXPECT_EQ(FreeInstances(kResourceType_Text), free);
    }
}

// The plain sprite sets an icon and the text cursor draw with: one sprite each, given back.
TEST(GuiEngineDrawablesTest, ThePlainSpriteSetsAreMadeAndGivenBack)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    const uint32_t free = FreeInstances(kResourceType_SpriteSet);
    for (const char* name : {"WhiteSquare", "TextCursor"})
    {
        std::unique_ptr<Gui::ISprite> sprite = Gui::GetEngineDrawables()->CreateSprite(name, Gui::kBaseLayerPass);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(FreeInstances(kResourceType_SpriteSet), free - 1) << name;
        sprite->SetSpriteCount(1);
        sprite->SetFrame(0, 0);
        sprite->SetColour(0, Gui::Colour::Make(255, 0, 0, 255));
        // Past the count: nothing written.
        sprite->SetColour(1, Gui::Colour::White());
        sprite->Draw(Gui::kBaseLayerPass, 1, Gui::Transform3D{});
        sprite.reset();
        EXPECT_EQ(FreeInstances(kResourceType_SpriteSet), free) << name;
    }
}

// The start-up bundle's "MovieInstance": a video item of the program makes its quad of it, draws
// it, and gives the instance back when it goes.
TEST(GuiEngineDrawablesTest, AVideoItemMakesItsQuadOfTheStartupBundlesMovieInstance)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    const uint32_t free = FreeInstances(kResourceType_Null);
    {
        std::unique_ptr<Gui::IMovieQuad> quad =
            Gui::GetEngineDrawables()->CreateMovieQuad("MovieInstance", Gui::kBaseLayerPass);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(FreeInstances(kResourceType_Null), free - 1);
    }
    EXPECT_EQ(FreeInstances(kResourceType_Null), free);
    {
        // No movie named: the item draws its quad and plays nothing.
        Gui::TypedHandle<Gui::VideoItemImpl> video(new Gui::VideoItemImpl());
        video->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
        video->SetSize({160.0f, 90.0f});
        EXPECT_EQ(video->Render(4, Gui::Affine2D::Identity()), 5);
        EXPECT_TRUE(video->HasInstance());
        EXPECT_EQ(FreeInstances(kResourceType_Null), free - 1);
    }
    EXPECT_EQ(FreeInstances(kResourceType_Null), free);
}

// A name that is unknown, empty or of another kind gives nothing, and takes no instance.
TEST(GuiEngineDrawablesTest, ANameOfNoResourceOrOfAnotherKindGivesNothing)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    Gui::IDrawableProvider* engine = Gui::GetEngineDrawables();
    const uint32_t freeText = FreeInstances(kResourceType_Text);
    const char* pass = Gui::kBaseLayerPass;
    struct Case
    {
        const char* what;
        bool made;
    };
    const Case cases[] = {
        {"a sprite set of the font", engine->CreateSprite(kFont, pass) != nullptr},
        {"a mesh of the font", engine->CreateMesh(kFont, pass) != nullptr},
        {"a text of no resource", engine->CreateText("NoSuchFont", pass) != nullptr},
        {"a text of no name", engine->CreateText("", pass) != nullptr},
        {"a text of a null name", engine->CreateText(nullptr, pass) != nullptr},
        {"a movie quad of no resource", engine->CreateMovieQuad("NoSuchQuad", pass) != nullptr},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(c.made) << c.what;
    EXPECT_EQ(FreeInstances(kResourceType_Text), freeText) << "a refused instance goes back";
}

// The engine's matrices map row vectors: a point placed by the Gui's transform, its quad scaled,
// lands where the engine's matrix puts it.
TEST(GuiEngineDrawablesTest, TheWorldMatrixPlacesAPointAsTheGuisTransformDoes)
{
    Gui::Transform3D transform;
    const float m[9] = {0, -2, 0, 3, 0, 0, 0, 0, 1};
    std::memcpy(transform.m, m, sizeof(m));
    transform.t[0] = 10;
    transform.t[1] = 20;
    transform.t[2] = 0.5f;
    const float across = 4, depth = 0.25f;
    const XMatrix43f world = Gui::EngineWorldMatrix(transform, across, depth);
    const float points[][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.5f, 0.5f, 2}};
    for (const auto& p : points)
    {
        const float scaled[3] = {p[0] * across, p[1] * depth, p[2]};
        float expected[3];
        transform.Apply(scaled, expected);
        for (int axis = 0; axis < 3; ++axis)
        {
            const float got = p[0] * world.m[0][axis] + p[1] * world.m[1][axis] + p[2] * world.m[2][axis] +
                              world.m[3][axis];
            EXPECT_FLOAT_EQ(got, expected[axis]) << "axis " << axis << " of (" << p[0] << ", " << p[1] << ", "
                                                 << p[2] << ")";
        }
    }
}

// The Gui keeps a colour as alpha, red, blue, green; the renderer's sprites and glyphs take red,
// green, blue, alpha: an icon read as opaque red is drawn opaque red, not a see-through yellow.
TEST(GuiEngineDrawablesTest, AColourReachesTheRendererAsRedGreenBlueAlpha)
{
    struct Case
    {
        const char* what;
        Gui::Colour colour;
        XColor4ub engine;
    };
    const Case cases[] = {
        {"opaque red", Gui::Colour::Make(255, 255, 0, 0), {255, 0, 0, 255}},
        {"half green", Gui::Colour::Make(128, 0, 0, 255), {0, 255, 0, 128}},
        {"clear blue", Gui::Colour::Make(0, 0, 255, 0), {0, 0, 255, 0}},
        {"the test menu's bar", Gui::Colour::FromPacked(0xFF404080u), {64, 64, 128, 255}},
    };
    for (const Case& c : cases)
    {
        const XColor4ub got = Gui::EngineColour(c.colour);
        EXPECT_EQ(got.r, c.engine.r) << c.what;
        EXPECT_EQ(got.g, c.engine.g) << c.what;
        EXPECT_EQ(got.b, c.engine.b) << c.what;
        EXPECT_EQ(got.a, c.engine.a) << c.what;
    }
}

// The text field's pair: the caret hung below a text of the start-up "Font", the text's glyphs
// queried one by one (none past the last), and both given back caret first, as the field does.
TEST(GuiEngineDrawablesTest, ACaretHangsBelowATextWhoseGlyphsAreQueriedOneByOne)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.RunTo("BootFrontEndGui"));
    const uint32_t freeTexts = FreeInstances(kResourceType_Text);
    const uint32_t freeSprites = FreeInstances(kResourceType_SpriteSet);
    {
        Gui::IDrawableProvider* engine = Gui::GetEngineDrawables();
        std::unique_ptr<Gui::IText> text = engine->CreateText("Font", Gui::kBaseLayerPass);
        std::unique_ptr<Gui::ISprite> caret = engine->CreateSprite("TextCursor", Gui::kBaseLayerPass);
        ASSERT_NE(text, nullptr);
        ASSERT_NE(caret, nullptr);
        text->AttachChild(caret.get());
        text->SetText("ab");
        Gui::Vector2 first, firstSize, second, secondSize;
        ASSERT_TRUE(text->GetGlyph(0, &first, &firstSize));
        ASSERT_TRUE(text->GetGlyph(1, &second, &secondSize));
        EXPECT_GT(second.x, first.x);
        EXPECT_GT(firstSize.x, 0.0f);
        Gui::Vector2 untouched{-7.0f, -7.0f};
        EXPECT_FALSE(text->GetGlyph(2, &untouched, &untouched));
        EXPECT_EQ(untouched.x, -7.0f);
        EXPECT_EQ(text->GetOwnScaleX(), 1.0f);
        caret->SetScale(0.6f, 0.6f, 0.0f);
        caret->SetPosition(second.x + secondSize.x, 0.0f, 1.0f);
        text->Draw(Gui::kBaseLayerPass, 1, Gui::Transform3D{});
        caret->DrawAttached(Gui::kBaseLayerPass, 2);
        caret.reset();
        text.reset();
    }
    EXPECT_EQ(FreeInstances(kResourceType_Text), freeTexts);
    EXPECT_EQ(FreeInstances(kResourceType_SpriteSet), freeSprites);
}
