// The text item: a line in a font, shrunk when a little too wide, scrolled by the ticker a step
// each frame when much too wide, aligned by the record's hash, rebuilt by its setters, and never
// drawn (nor ticked) at a size or width of 0.
#include <string>

#include "ItemTestKit.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"

namespace
{
using namespace ItemTestKit;
using DrawableRecorder::DrawnCentre;
using DrawableRecorder::DrawnSize;

// 105 wide at size 10 with one unit a character: c is a tenth of the character count.
struct GuiTextItemTest : Items
{
    // With one unit a character, a text's width at size 10 is ten times its length.
    GuiTextItemTest() { rec.unitWidthPerChar = 1.0f; }
    Gui::TypedHandle<Gui::TextItemImpl> Text(const char* align, uint8_t size = 10, uint32_t flags = 0x1,
                                             float width = 105.0f)
    {
        // The fields in the record's order: counted font name, text hash, one size byte, then the
        // text, blend and shadow colours with alpha first, and last the alignment hash.
        return Build<Gui::TextItemImpl>("TextItemImpl", flags, width, 20.0f, [&](Record& r) {
            r.Bytes(Counted("Font")).Hash("").Bytes(std::string(1, char(size)));
            r.Bytes(ArgbBytes(255, 200, 100, 50)).Bytes(ArgbBytes(128, 1, 2, 3)).Bytes(ArgbBytes(64, 9, 8, 7));
            r.Hash(align);
        });
    }
    // Held in a list, as a tree holds it: the ticker steps only for an item with a parent.
    Gui::TypedHandle<Gui::TextItemImpl> InList(const Gui::TypedHandle<Gui::TextItemImpl>& text)
    {
        // The list is kept in the fixture because the text needs its parent to stay alive after
        // this returns. A second call replaces the list, and the earlier one is let go.
        list = Gui::TypedHandle<Gui::ListItemImpl>(new Gui::ListItemImpl());
        list->SetFlags(0x1, 0);
        list->AddItem(text.Get());
        return text;
    }
    Gui::TypedHandle<Gui::ListItemImpl> list;
};

TEST_F(GuiTextItemTest, WidthsAsATable)
{
    struct Case
    {
        const char* text;
        float fit;
        float firstPhase;
    };
    // The second text has 12 characters, so c = 1.2 and it is shrunk by 1 / 1.2 to fit. The third
    // has 16, c = 1.6, which is too much to shrink, so it keeps its full size and scrolls. A phase
    // of -1 means that no ticker runs.
    const Case cases[] = {
        {"12345", 1.0f, -1.0f},
        {"1.2 times ..", 1.0f / 1.2f, -1.0f},
        {"sixteen characte", 1.0f, 1.0f},
        {"twice as wide as it", 1.0f, 1.0f},
        {"twice as wide as it!", 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        auto text = Text("Left");
        text->SetText(c.text);
        // Render takes the next free draw order and returns the one after what it used: one draw
        // at 2 gives 3.
        EXPECT_EQ(text->Render(2, Gui::Affine2D::Identity()), 3) << c.text;
        EXPECT_FLOAT_EQ(text->GetFit(), c.fit) << c.text;
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), c.firstPhase) << c.text;
        // Measured in characters at the drawn size: 105 / 10 = 10.5 at full size, and 12.6 for the
        // shrunk text, enough for its 12.
        EXPECT_FLOAT_EQ(text->GetVisibleWidth(), 105.0f / (10.0f * c.fit)) << c.text;
        const auto& draw = rec.Last("text")->draws.at(0);
        EXPECT_EQ(draw.order, 2);
        EXPECT_FLOAT_EQ(DrawnSize(draw.transform).x, 10.0f * c.fit) << c.text;
        EXPECT_EQ(rec.Last("text")->text, c.text);
        EXPECT_EQ(text->HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick), c.firstPhase != -1.0f) << c.text;
    }
}

TEST_F(GuiTextItemTest, ATextTwiceAsWideScrollsAStepEachFrame)
{
    auto text = InList(Text("Left"));
    text->SetText("twice as wide as it!");
    std::vector<float> phases;
    for (int frame = 0; frame < 4; ++frame)
    {
        list->Render(0, Gui::Affine2D::Identity());
        // The draw comes first, since the ticker is started by the first render (phase 1) and
        // stepped by the Gui's tick. That is why the first phase noted is 2 and not 1.
        Gui::Render();
        phases.push_back(text->GetTickerPhase());
    }
    EXPECT_EQ(phases, (std::vector<float>{2.0f, 3.0f, 4.0f, 5.0f}));
    const auto& calls = rec.Last("text")->tickerCalls;
    // Five calls for four frames: the layout places the glyphs once at phase 0, then the four
    // ticks pass 1 to 4. Each call uses the phase from before its step, so the item's own phase is
    // one ahead.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_FLOAT_EQ(calls[0].first, 0.0f);
    EXPECT_FLOAT_EQ(calls[1].first, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].second, 10.5f);
    EXPECT_TRUE(text->HasAnyFlag(Gui::BaseItemImpl::kFlag_Pinned));
    // The kind the item was first written for steps it too.
    Gui::BaseEventImpl step(0);
    EXPECT_TRUE(text->HandleEvent(&step));
    // One event by hand moves the phase from 5 to 6, as a tick does.
    EXPECT_FLOAT_EQ(text->GetTickerPhase(), 6.0f);
}

// A text changed while it scrolls: the tick already asked for reaches the old line only, and
// the new line starts afresh, still when it fits (no ticker) and from phase 0 when it does not.
TEST_F(GuiTextItemTest, ATextSetWhileItsTickerRunsStartsAfresh)
{
    struct Case
    {
        const char* next;
        float phase;
        bool ticks;
    };
    const Case cases[] = {{"short", -1.0f, false}, {"another text too wide!", 1.0f, true}};
    for (const Case& c : cases)
    {
        auto text = InList(Text("Left"));
        text->SetText("twice as wide as it!");
        for (int frame = 0; frame < 2; ++frame)
        {
            list->Render(0, Gui::Affine2D::Identity());
            Gui::Render();
        }
        // The recorder's instance is shared, so it can still be looked at after the item has let
        // go of it.
        const auto old = rec.Last("text");
        text->SetText(c.next);
        // Run before the item is drawn again, on purpose: the tick left over from the old text
        // comes while the rebuild is still waiting.
        Gui::Render();
        list->Render(0, Gui::Affine2D::Identity());
        const auto shown = rec.Last("text");
        ASSERT_NE(shown, old) << c.next;
        EXPECT_FALSE(old->alive) << c.next;
        EXPECT_EQ(shown->text, c.next);
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), c.phase) << c.next;
        // A text that fits also gets the one call at phase 0 from its layout, so the list is not
        // empty even for "short".
        ASSERT_FALSE(shown->tickerCalls.empty());
        EXPECT_FLOAT_EQ(shown->tickerCalls[0].first, 0.0f) << c.next;
        EXPECT_EQ(text->HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick), c.ticks) << c.next;
        // Only the text that still scrolls gets a second call from this tick.
        Gui::Render();
        EXPECT_EQ(shown->tickerCalls.size(), c.ticks ? 2u : 1u) << c.next;
    }
}

// The ticker writes the glyphs' places and clips them itself; only a new layout undoes that.
// A scrolling text whose item grows until it fits is laid out afresh, not left clipped.
TEST_F(GuiTextItemTest, AScrollingTextThatFitsAgainIsLaidOutAfresh)
{
    auto text = InList(Text("Left"));
    text->SetText("twice as wide as it!");
    list->Render(0, Gui::Affine2D::Identity());
    Gui::Render();
    const auto scrolled = rec.Last("text");
    ASSERT_NE(text->GetTickerPhase(), -1.0f);
    // At 400 wide the 20 characters need only 200, so there is nothing left to scroll.
    text->SetSize({400.0f, 20.0f});
    list->Render(0, Gui::Affine2D::Identity());
    Gui::Render();
    // The ticker is given up within this first frame at the new size, and the render that follows
    // shows the new instance.
    EXPECT_FLOAT_EQ(text->GetTickerPhase(), -1.0f);
    list->Render(0, Gui::Affine2D::Identity());
    const auto shown = rec.Last("text");
    EXPECT_NE(shown, scrolled);
    EXPECT_FALSE(scrolled->alive);
    EXPECT_EQ(shown->text, "twice as wide as it!");
    EXPECT_EQ(shown->draws.size(), 1u);
    // Half the new width to the left, -400 / 2. An anchor kept from the old width would give
    // -52.5.
    EXPECT_FLOAT_EQ(DrawnCentre(shown->draws[0].transform).x, -200.0f) << "anchored on the wider item's edge";
    list->Render(0, Gui::Affine2D::Identity());
    // Guards against a layout repeated every frame, which would throw away an instance each time.
    EXPECT_EQ(rec.Last("text"), shown) << "laid out once";
}

TEST_F(GuiTextItemTest, ASizeOrWidthOfZeroDrawsNothingAndAsksNoTickerUntilBothArePositive)
{
    struct Case
    {
        const char* what;
        uint8_t size;
        float width;
    };
    const Case cases[] = {{"size byte 0", 0, 105.0f}, {"width 0", 10, 0.0f}};
    for (const Case& c : cases)
    {
        auto text = InList(Text("Centre", c.size, 0x1, c.width));
        text->SetText("twice as wide as it!");
        // The order comes back unchanged because nothing was drawn.
        EXPECT_EQ(text->Render(1, Gui::Affine2D::Identity()), 1) << c.what;
        Gui::Render();
        EXPECT_FALSE(text->HasAnyFlag(Gui::BaseItemImpl::kFlag_Tick)) << c.what;
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), -1.0f) << c.what;
        Gui::BaseEventImpl step(0);
        // Even a step sent by hand must not start the ticker of a text that isn't shown.
        text->HandleEvent(&step);
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), -1.0f) << c.what;
        // An instance is still made at a zero size or width. It is switched off and gets no draw
        // and no ticker call.
        const auto instance = rec.Last("text");
        ASSERT_NE(instance, nullptr);
        EXPECT_TRUE(instance->draws.empty()) << c.what;
        EXPECT_TRUE(instance->tickerCalls.empty()) << c.what;
        EXPECT_FALSE(instance->enabled) << c.what << ": a kept instance shows nothing";
        text->SetFontSize(10);
        text->SetSize({105.0f, 20.0f});
        // The rebuild is asked for openly here. The test of a width given after the first render
        // covers the case where nobody asks.
        text->SetFlags(Gui::TextItemImpl::kFlag_Rebuild, 0);
        EXPECT_EQ(text->Render(1, Gui::Affine2D::Identity()), 2) << c.what;
        // With both values positive the 20 characters are too wide for 105, so the ticker starts
        // as for any new text.
        EXPECT_FLOAT_EQ(text->GetTickerPhase(), 1.0f) << c.what;
        EXPECT_TRUE(rec.Last("text")->enabled) << c.what;
    }
    auto shown = Text("Centre");
    shown->SetText("abc");
    shown->Render(0, Gui::Affine2D::Identity());
    const auto first = rec.Last("text");
    // The other direction: a text already on screen loses its size. The old instance keeps its
    // single draw, and the one that replaces it never gets any.
    shown->SetFontSize(0);
    EXPECT_TRUE(shown->HasAnyFlag(Gui::TextItemImpl::kFlag_Rebuild));
    EXPECT_EQ(shown->Render(0, Gui::Affine2D::Identity()), 0);
    EXPECT_EQ(first->draws.size(), 1u);
    EXPECT_NE(rec.Last("text"), first);
    EXPECT_TRUE(rec.Last("text")->draws.empty());
    EXPECT_FALSE(rec.Last("text")->enabled);
}

// Laid out while the item had no width, a text takes its anchor and fit from the width it is
// given later, without a rebuild asked for: not drawn from the centre at full size, scrolling.
TEST_F(GuiTextItemTest, ATextGivenItsWidthAfterItsFirstRenderIsLaidOutForIt)
{
    auto text = InList(Text("Left", 10, 0x1, 0.0f));
    text->SetText("1.2 times ..");
    // Without a width there is nothing to anchor to or fit into, and the order is returned as it
    // came.
    EXPECT_EQ(text->Render(0, Gui::Affine2D::Identity()), 0);
    text->SetSize({105.0f, 20.0f});
    EXPECT_EQ(text->Render(0, Gui::Affine2D::Identity()), 1);
    const auto instance = rec.Last("text");
    // Only the second render drew, so the one draw already has the left anchor at -105 / 2 and the
    // shrunk size, 10 / 1.2.
    ASSERT_EQ(instance->draws.size(), 1u);
    EXPECT_TRUE(instance->enabled);
    EXPECT_FLOAT_EQ(DrawnCentre(instance->draws[0].transform).x, -52.5f);
    EXPECT_FLOAT_EQ(text->GetFit(), 1.0f / 1.2f);
    EXPECT_FLOAT_EQ(DrawnSize(instance->draws[0].transform).x, 10.0f / 1.2f);
    EXPECT_FLOAT_EQ(text->GetTickerPhase(), -1.0f);
    text->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Last("text"), instance) << "laid out once";
}

TEST_F(GuiTextItemTest, TheRecordsAlignmentHashGivesTheAnchor)
{
    struct Case
    {
        const char* hash;
        int32_t alignment;
        uint32_t code;
        float x;
    };
    // The anchor is half of 105 towards the named edge. An empty name gives the centre, as
    // "Centre" and "Middle" do.
    const Case cases[] = {
        {"Left", 0, 4, -52.5f}, {"Right", 2, 8, 52.5f}, {"Centre", 1, 0, 0.0f}, {"Middle", 1, 0, 0.0f}, {"", 1, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        auto text = Text(c.hash);
        EXPECT_EQ(text->GetAlignment(), c.alignment) << c.hash;
        text->Render(0, Gui::Affine2D::Identity());
        EXPECT_EQ(rec.Last("text")->alignment, c.code) << c.hash;
        EXPECT_FLOAT_EQ(DrawnCentre(rec.Last("text")->draws.at(0).transform).x, c.x) << c.hash;
    }
}

TEST_F(GuiTextItemTest, SetAlignLeftRebuildsACentredTextOnceAndNotAgain)
{
    auto text = Text("Centre");
    text->Render(0, Gui::Affine2D::Identity());
    text->SetAlignLeft();
    EXPECT_TRUE(text->HasAnyFlag(Gui::TextItemImpl::kFlag_Rebuild));
    text->Render(0, Gui::Affine2D::Identity());
    // The recorder keeps every instance made, dropped ones too, so two means exactly one rebuild.
    ASSERT_EQ(rec.Of("text").size(), 2u);
    EXPECT_FALSE(rec.Of("text")[0]->alive);
    EXPECT_EQ(rec.Last("text")->alignment, 4u);
    EXPECT_FLOAT_EQ(DrawnCentre(rec.Last("text")->draws.at(0).transform).x, -52.5f);
    text->SetAlignLeft();
    // The text is already aligned left, so asking again sets no flag and costs no new instance.
    EXPECT_FALSE(text->HasAnyFlag(Gui::TextItemImpl::kFlag_Rebuild));
    text->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Of("text").size(), 2u);
}

TEST_F(GuiTextItemTest, SetFontAloneWaitsForARebuild)
{
    // The recorder has to know the font before an instance can be made with it.
    rec.fonts.insert("Other");
    auto text = Text("Centre");
    text->SetText("abc");
    text->Render(0, Gui::Affine2D::Identity());
    text->SetFont("Other");
    text->Render(0, Gui::Affine2D::Identity());
    // The new font is stored but the old instance stays on screen, since SetFont sets no rebuild
    // flag. Setting the same text doesn't either. Only the changed text builds a new instance,
    // which then picks up both the font and the text.
    EXPECT_EQ(rec.Of("text").size(), 1u);
    EXPECT_EQ(rec.Last("text")->name, "Font");
    text->SetText("abc");
    EXPECT_FALSE(text->HasAnyFlag(Gui::TextItemImpl::kFlag_Rebuild)) << "the same text";
    text->SetText("abcd");
    text->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Last("text")->name, "Other");
    EXPECT_EQ(rec.Last("text")->text, "abcd");
}

TEST_F(GuiTextItemTest, ColoursShadowAndBlendFollowTheFlagsEveryRender)
{
    auto text = Text("Centre", 10, 0x1 | 0x40 | 0x80);
    text->Render(0, Gui::Affine2D::Identity());
    // The same instance is checked before and after the flags change: colours and switches are
    // written to it at each render, without a rebuild.
    auto instance = rec.Last("text");
    EXPECT_TRUE(instance->enabled);
    EXPECT_TRUE(instance->shadow);
    EXPECT_TRUE(instance->blend);
    EXPECT_TRUE(Same(instance->colour, Rgba(200, 100, 50, 255)));
    // The alpha of 128 stands first in the record's bytes and last in Rgba. The two materials
    // repeat the text colour and the blend colour.
    EXPECT_TRUE(Same(instance->blendColour, Rgba(1, 2, 3, 128)));
    EXPECT_TRUE(Same(instance->shadowColour, Rgba(9, 8, 7, 64)));
    EXPECT_TRUE(Same(instance->materials.at("colour0"), Rgba(200, 100, 50, 255)));
    EXPECT_TRUE(Same(instance->materials.at("colour1"), Rgba(1, 2, 3, 128)));
    text->SetFlags(0, 0x40 | 0x80);
    text->Render(0, Gui::Affine2D::Identity());
    EXPECT_FALSE(instance->shadow);
    EXPECT_FALSE(instance->blend);
}

TEST_F(GuiTextItemTest, BuiltInCodeItIsCentredWhiteAtFifteen)
{
    // Without a record the item has no font, flags or width, so the test gives all three before
    // drawing. The size and the colour are left at the constructor's values.
    Gui::TypedHandle<Gui::TextItemImpl> text(new Gui::TextItemImpl());
    EXPECT_FLOAT_EQ(text->GetFontSize(), 15.0f);
    EXPECT_EQ(text->GetAlignment(), Gui::TextItemImpl::kAlign_Centre);
    text->SetFont("Font");
    text->SetFlags(0x1, 0);
    text->SetSize({300.0f, 20.0f});
    text->Render(0, Gui::Affine2D::Identity());
    ASSERT_NE(rec.Last("text"), nullptr);
    EXPECT_TRUE(Same(rec.Last("text")->colour, Rgba(255, 255, 255, 255)));
    EXPECT_FLOAT_EQ(DrawnSize(rec.Last("text")->draws.at(0).transform).y, 15.0f);
}

TEST_F(GuiTextItemTest, AFontNameLongerThanItsRecordMakesNoItem)
{
    auto text = Build<Gui::TextItemImpl>("TextItemImpl", 0x1, 10.0f, 10.0f, [](Record& r) {
        // The count promises five bytes and only four follow, so reading the name would run past
        // the end of the record.
        r.U32(5).Bytes("Font");
    });
    EXPECT_FALSE(text.IsValid());
}

TEST_F(GuiTextItemTest, ARecordCutShortAtAnyFieldMakesNoItem)
{
    // Written out here and not through Text, because the check needs the raw bytes to cut them
    // short.
    Record r(Order::kLittle);
    r.Bytes(Counted("Font")).Hash("").Bytes(std::string(1, char(12)));
    r.Bytes(ArgbBytes(255, 1, 2, 3)).Bytes(ArgbBytes(255, 4, 5, 6)).Bytes(ArgbBytes(255, 7, 8, 9)).Hash("Right");
    ExpectOnlyTheWholeRecordBuilds<Gui::TextItemImpl>("TextItemImpl", r.Body());
}
} // namespace
