// The flow item: its markup scanner, the document it builds from the markup and the blob's
// styles and items, the pages it shows (one text object per font, the page's items and the
// corner items as its children) and the texts that could build without end.
#include <cmath>
#include <limits>

#include "FlowTestKit.h"

namespace
{
using namespace FlowTestKit;
using DrawableRecorder::DrawnCentre;

std::string Tokens(const char* text)
{
    std::string out;
    const char* cursor = text;
    for (;;)
    {
        const Gui::Flow::Token t = Gui::Flow::NextToken(&cursor);
        if (!out.empty())
            out += " ";
        static const char* const kKinds[] = {"E", "B", "W", "Para", "Page", "Font", "Item", "Icon"};
        out += kKinds[t.kind];
        if (t.kind == Gui::Flow::kToken_Word)
            out += "(" + std::string(t.begin, t.end) + ")";
        if (t.kind == Gui::Flow::kToken_Icon)
        {
            static const char* const kCorners[] = {"bl", "br", "tl", "tr"};
            out += std::string(":") + kCorners[t.corner];
        }
        if (t.HasName())
            out += ":" + std::string(t.name, t.nameEnd);
        if (t.kind == Gui::Flow::kToken_End)
            return out;
    }
}

TEST(GuiFlowMarkupTest, TokensAsATable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "E"},
        {"a \t\n b", "W(a) B W(b) E"},
        {"{Paragraph", "W({Para) W(graph) E"},
        {"{x", "W({) W(x) E"},
        {"abc{Para}", "W(abc) Para E"},
        {"{Para}{Para Ab1}", "Para Para:Ab1 E"},
        {"{Page}{Page P2}", "Page Page:P2 E"},
        {"{Font Big}", "Font:Big E"},
        {"{Item Box}", "Item:Box E"},
        {"{Icon tr Pic}{Icon bl Pic}{Icon tl P}{Icon br P}", "Icon:tr:Pic Icon:bl:Pic Icon:tl:P Icon:br:P E"},
        {"{Font}", "W({Font) W(}) E"},
        {"{font Big}", "W({) W(font) B W(Big}) E"},
        {"{Para  A}", "W({Para ) B W(A}) E"},
        {"{Icon xx N}", "W({Icon ) W(xx) B W(N}) E"},
        {"{Icon tr  N}", "W({Icon tr ) B W(N}) E"},
        {"{Item A-B}", "W({Item A) W(-B}) E"},
        {"{Item }", "W({Item ) W(}) E"},
        {"{Font Big", "W({Font Big) E"},
        {"{", "W({) E"},
        {"\xC3\xA9t\xC3\xA9", "W(\xC3\xA9t\xC3\xA9) E"},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(Tokens(text), tokens) << text;
}

using GuiFlowItemTest = Flows;

TEST_F(GuiFlowItemTest, AnEmptyTextHasNoPageNoChildrenAndDrawsNothing)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)}});
    auto flow = Flow(100, 100, "");
    EXPECT_EQ(flow->Render(3, Gui::Affine2D::Identity()), 3);
    EXPECT_EQ(flow->GetPageCount(), 0);
    EXPECT_EQ(flow->GetItemCount(), 0);
    EXPECT_TRUE(rec.Of("text").empty());
}

TEST_F(GuiFlowItemTest, BlanksGiveOneSpaceAndNoneAfterAParagraphTag)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a  b", "sprfwsws"},
        {"{Para}  b", "sprfws"},
        {"a {Page}  b", "sprfwspws"},
        {"a {Font Nope} b", "sprfwswsws"},
    };
    for (const auto& [text, kinds] : cases)
    {
        auto flow = Flow(2000, 100, text);
        flow->Render(0, Gui::Affine2D::Identity());
        EXPECT_EQ(Kinds(flow.Get()), kinds) << text;
    }
}

TEST_F(GuiFlowItemTest, HelloAndWorldAreDrawnInTheirOwnFontsOrTheTagIsShown)
{
    rec.fonts.insert("BigFont");
    for (bool found : {true, false})
    {
        std::map<std::string, std::string> records = {{"StdFont", FontStyle("Font", 10, 0, 10, 10)},
                                                      {"StdPara", ParaStyle(4, 0)},
                                                      {"StdPage", PageStyle(1, 0)}};
        if (found)
            records["Big"] = FontStyle("BigFont", 20, 0, 10, 10, ArgbBytes(128, 1, 2, 3));
        Load(records);
        rec.made.clear();
        auto flow = Flow(300, 100, "Hello {Font Big}World");
        EXPECT_EQ(flow->Render(0, Gui::Affine2D::Identity()), found ? 2 : 1) << "one draw per font";
        const auto texts = rec.Of("text");
        ASSERT_EQ(texts.size(), found ? 2u : 1u);
        EXPECT_EQ(texts[0]->name, "Font");
        if (!found)
        {
            EXPECT_EQ(Runs(), "Hello@0,90 {Font Big}@60,90 World@160,90") << "the tag's bytes are a word";
            continue;
        }
        ASSERT_EQ(texts[0]->appended.size(), 1u);
        EXPECT_EQ(texts[0]->appended[0].text, "Hello");
        EXPECT_EQ(texts[0]->appended[0].scale, 10.0f);
        EXPECT_EQ(texts[1]->name, "BigFont");
        ASSERT_EQ(texts[1]->appended.size(), 1u);
        EXPECT_EQ(texts[1]->appended[0].text, "World");
        EXPECT_EQ(texts[1]->appended[0].x, 60.0f) << "Hello and one Space";
        EXPECT_EQ(texts[1]->appended[0].scale, 20.0f);
        EXPECT_TRUE(Same(texts[1]->appended[0].colour, Rgba(1, 2, 3, 128)));
        // Drawn newest first, with the page's origin at the item's bottom-left corner.
        ASSERT_EQ(texts[1]->draws.size(), 1u);
        EXPECT_EQ(texts[1]->draws[0].order, 0);
        EXPECT_EQ(texts[0]->draws[0].order, 1);
        EXPECT_EQ(DrawnCentre(texts[0]->draws[0].transform).x, -150.0f);
        EXPECT_EQ(DrawnCentre(texts[0]->draws[0].transform).y, -50.0f);
    }
}

// A missing or broken "StdFont" and fonts or sizes that cannot measure take the defaults: no
// NaN reaches the layout.
TEST_F(GuiFlowItemTest, FontsThatCannotMeasureTakeTheDefaults)
{
    rec.fonts.insert("NanFont");
    rec.widthOf["NanFont"] = std::numeric_limits<float>::quiet_NaN();
    rec.fonts.insert("Negative");
    rec.widthOf["Negative"] = -1.0f;
    Record huge(Order::kLittle);
    huge.Hash("FlowFontStyle").U32(1000).Bytes("Font");
    struct Case
    {
        const char* what;
        std::string style;
        float scale;
    };
    const Case cases[] = {
        {"no StdFont", "", 30.0f},
        {"a name longer than its record", huge.Build(), 30.0f},
        {"a font measuring NaN", FontStyle("NanFont", 10, 0, 0, 0), 10.0f},
        {"a font measuring less than nothing", FontStyle("Negative", 10, 0, 0, 0), 10.0f},
        {"a font no resource has", FontStyle("Missing", 10, 0, 0, 0), 10.0f},
        {"size 0", FontStyle("Font", 0, 0, 0, 0), 30.0f},
        {"size -5", FontStyle("Font", -5, 0, 0, 0), 30.0f},
        {"size NaN", FontStyle("Font", std::numeric_limits<float>::quiet_NaN(), 0, 0, 0), 30.0f},
    };
    for (const Case& c : cases)
    {
        std::map<std::string, std::string> records;
        if (!c.style.empty())
            records["StdFont"] = c.style;
        Load(records);
        rec.made.clear();
        auto flow = Flow(100, 100, "Hi");
        flow->Render(0, Gui::Affine2D::Identity());
        ASSERT_EQ(rec.Of("text").size(), 1u) << c.what;
        const auto text = rec.Last("text");
        EXPECT_EQ(text->name, "Font") << c.what;
        ASSERT_EQ(text->appended.size(), 1u) << c.what;
        EXPECT_EQ(text->appended[0].scale, c.scale) << c.what;
        EXPECT_TRUE(Same(text->appended[0].colour, Gui::Colour::White())) << c.what;
        EXPECT_EQ(text->appended[0].x, (100.0f - 2.0f * c.scale) / 2.0f) << c.what << ": centred, 2 bytes wide";
    }
}

TEST_F(GuiFlowItemTest, AWordWiderThanThePageShowsTheExclamationMark)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)}, {"StdPage", PageStyle(1, 0)}});
    auto flow = Flow(30, 100, "aaaa");
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_STREQ(flow->GetText().CStr(), "!");
    EXPECT_EQ(flow->GetPageCount(), 1);
    EXPECT_EQ(Runs(), "!@10,90");
    // Not even "!" fits a page 5 wide: no pages, nothing drawn.
    auto narrow = Flow(5, 100, "aaaa");
    narrow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(narrow->GetPageCount(), 0);
}

// An item tag whose record is a flow naming itself again, or flows nested past four, would be
// built without end: such a tag is a word.
TEST_F(GuiFlowItemTest, ItemTagsThatWouldBuildWithoutEndAreWords)
{
    GuiTableWriter::LoadedTexts texts(GuiTableWriter::Texts{{"T.Self", "{Item Self}"},
                                                            {"T.A", "{Item B}"},
                                                            {"T.B", "{Item C}"},
                                                            {"T.C", "{Item D}"},
                                                            {"T.D", "{Item E}"},
                                                            {"T.E", "e"}});
    Load({{"Self", FlowRecord("Self", "T.Self")},
          {"A", FlowRecord("A", "T.A")},
          {"B", FlowRecord("B", "T.B")},
          {"C", FlowRecord("C", "T.C")},
          {"D", FlowRecord("D", "T.D")},
          {"E", FlowRecord("E", "T.E")},
          {"StdFont", FontStyle("Font", 1, 0, 1, 1)}});
    auto self = Flow(100, 100, "{Item Self}");
    self->Render(0, Gui::Affine2D::Identity());
    ASSERT_EQ(self->GetItemCount(), 1);
    auto* inner = static_cast<Gui::FlowItemImpl*>(self->GetItem(0));
    ASSERT_TRUE(inner->IsKindOf(Gui::Hash("FlowItemImpl")));
    inner->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(Kinds(inner), "sprfws") << "its own name is a word inside it";

    // The outer flow and A, B, C make four; D would be the fifth.
    auto chain = Flow(100, 100, "{Item A}");
    chain->Render(0, Gui::Affine2D::Identity());
    Gui::FlowItemImpl* at = chain.Get();
    int depth = 1;
    while (at->GetItemCount() == 1)
    {
        at = static_cast<Gui::FlowItemImpl*>(at->GetItem(0));
        at->Render(0, Gui::Affine2D::Identity());
        ++depth;
    }
    EXPECT_EQ(depth, 4);
    EXPECT_EQ(Kinds(at), "sprfws");
    EXPECT_EQ(at->GetName(), Gui::Hash("C"));
}

// A flow read from its record (through the factory the Gui starts with) takes its markup from
// the text id.
TEST_F(GuiFlowItemTest, ARecordsTextIdIsItsMarkup)
{
    GuiTableWriter::LoadedTexts texts(GuiTableWriter::Texts{{"T.Hi", "Hi there"}});
    Load({{"Page1", FlowRecord("Page1", "T.Hi", 200, 50)}, {"StdFont", FontStyle("Font", 10, 0, 10, 10)}});
    Gui::TypedHandle<Gui::FlowItemImpl> flow;
    flow.CreateFromBlob(Gui::Hash("Page1"), nullptr, nullptr);
    ASSERT_TRUE(flow.IsValid());
    EXPECT_TRUE(flow->IsKindOf(Gui::Hash("ListItemImpl")));
    EXPECT_EQ(flow->GetTypeHash(), Gui::Hash("FlowItemImpl"));
    EXPECT_STREQ(flow->GetText().CStr(), "Hi there");
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(Runs(), "Hi@60,20 there@90,20");
}

// Page 0 holds A and B, page 1 C; the corners are on both, top-right first.
TEST_F(GuiFlowItemTest, ShowingAnotherPageReleasesAndAddsItsItemsAndTheCorners)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)},
          {"StdPage", PageStyle(1, 0)},
          {"StdPara", ParaStyle(4, 0)},
          {"A", ItemRecord("BaseItemImpl", "A", 20, 10)},
          {"B", ItemRecord("BaseItemImpl", "B", 20, 20)},
          {"C", ItemRecord("BaseItemImpl", "C", 10, 10)},
          {"TR", ItemRecord("BaseItemImpl", "TR", 10, 10)},
          {"BL", ItemRecord("BaseItemImpl", "BL", 30, 10)}});
    auto flow = Flow(200, 100, "{Icon tr TR}{Icon bl BL}x {Item A} {Item B} {Page}{Item C}");
    flow->Render(0, Gui::Affine2D::Identity());
    ASSERT_EQ(flow->GetPageCount(), 2);
    auto names = [&] {
        std::string out;
        for (Gui::BaseItemImpl* child : *flow.Get())
            for (const char* n : {"A", "B", "C", "TR", "BL"})
                if (child->GetName() == Gui::Hash(n))
                    out += std::string(out.empty() ? "" : " ") + n;
        return out;
    };
    EXPECT_EQ(names(), "B A TR BL") << "the page's items in reverse text order, then the corners";
    // x at 0, A after "x " at 20, B after A and a space at 50; the line's bottom is 80 (B's 20).
    const Gui::Affine2D& a = flow->GetItemTransform(1);
    EXPECT_EQ(a.tx, 20.0f + 10.0f - 100.0f);
    EXPECT_EQ(a.ty, 80.0f + 5.0f - 50.0f);
    EXPECT_EQ(flow->GetItemTransform(0).tx, 50.0f + 10.0f - 100.0f);
    EXPECT_EQ(flow->GetItemTransform(2).tx, 95.0f);
    EXPECT_EQ(flow->GetItemTransform(2).ty, 45.0f);
    EXPECT_EQ(flow->GetItemTransform(3).tx, -85.0f);
    EXPECT_EQ(flow->GetItemTransform(3).ty, -45.0f);
    const auto first = rec.Last("text");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(flow->IsAcquired());

    flow->RequestPage(1);
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_FALSE(first->alive) << "the first page's text object went with it";
    EXPECT_EQ(flow->GetShownPageIndex(), 1);
    EXPECT_EQ(names(), "C TR BL");
    EXPECT_EQ(flow->GetItemTransform(1).tx, 95.0f);
    flow->ShowPage(7);
    EXPECT_EQ(names(), "TR BL") << "past the pages: the corners alone";
    EXPECT_EQ(flow->GetShownPageIndex(), -1);
}

// The words that open a page are drawn in the font the page before ended in, even when a font
// tag follows on their line.
TEST_F(GuiFlowItemTest, APageStartsInTheFontThePageBeforeEndedIn)
{
    rec.fonts.insert("BigFont");
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)},
          {"StdPage", PageStyle(1, 0)},
          {"StdPara", ParaStyle(4, 0)},
          {"Big", FontStyle("BigFont", 10, 0, 10, 10)},
          {"Std", FontStyle("Font", 10, 0, 10, 10)}});
    auto flow = Flow(200, 100, "{Font Big}aa {Page}bb {Font Std}cc");
    flow->Render(0, Gui::Affine2D::Identity());
    ASSERT_EQ(flow->GetPageCount(), 2);
    flow->RequestPage(1);
    rec.made.clear();
    flow->Render(0, Gui::Affine2D::Identity());
    for (const auto& text : rec.Of("text"))
        for (const auto& run : text->appended)
            EXPECT_EQ(text->name, run.text == "bb" ? "BigFont" : "Font") << run.text;
    EXPECT_EQ(rec.Of("text").size(), 2u);
}

TEST_F(GuiFlowItemTest, HiddenItReleasesItsTextsAndShownAgainMakesThem)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)}});
    auto flow = Flow(100, 100, "Hi");
    flow->Render(0, Gui::Affine2D::Identity());
    const auto made = rec.Last("text");
    flow->SetFlags(0, 0x1);
    EXPECT_EQ(flow->Render(0, Gui::Affine2D::Identity()), 0);
    EXPECT_FALSE(made->alive);
    EXPECT_FALSE(flow->IsAcquired());
    flow->SetFlags(0x1, 0);
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Of("text").size(), 2u);
    EXPECT_TRUE(rec.Last("text")->alive);
}

// A second text before a Render replaces the first; the shown one stays until the Render.
TEST_F(GuiFlowItemTest, ASecondTextBeforeTheRenderReplacesThePendingOne)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)}, {"StdPage", PageStyle(1, 0)}, {"StdPara", ParaStyle(4, 0)}});
    auto flow = Flow(100, 100, "one");
    flow->Render(0, Gui::Affine2D::Identity());
    flow->SetText(Gui::Text("two"));
    flow->SetText(Gui::Text("three"));
    EXPECT_EQ(Runs(), "one@0,90");
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(Runs(), "three@0,90");
}

// One item set a text, shown, then set another: the second's pages are those a fresh item makes
// of it, and nothing of the first's document or search is read again.
TEST_F(GuiFlowItemTest, ASecondTextAfterTheRenderIsLaidOutAsAFreshItemLaysItOut)
{
    Load({{"StdFont", FontStyle("Font", 10, 0, 10, 10)}, {"StdPage", PageStyle(1, 0)}, {"StdPara", ParaStyle(4, 0)}});
    std::string first, second;
    for (int i = 0; i < 300; ++i)
    {
        first += i % 40 == 39 ? "{Page} " : "aa bbb ";
        second += i % 25 == 24 ? "{Para} " : "c dddd ee ";
    }
    auto fresh = Flow(120, 60, second.c_str());
    fresh->Render(0, Gui::Affine2D::Identity());
    const std::string expected = Runs();
    const int32_t pages = fresh->GetPageCount();
    fresh = Gui::TypedHandle<Gui::FlowItemImpl>();
    rec.made.clear();
    auto flow = Flow(120, 60, first.c_str());
    flow->Render(0, Gui::Affine2D::Identity());
    flow->SetText(Gui::Text(second.c_str()));
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(flow->GetPageCount(), pages);
    EXPECT_EQ(Runs(), expected);
}

// The pages were made for the old size: a new one lays the text out again.
TEST_F(GuiFlowItemTest, ANewSizeLaysTheTextOutAgain)
{
    Load({{"StdFont", FontStyle("Font", 10, 10, 10, 10)}, {"StdPage", PageStyle(1, 0)}, {"StdPara", ParaStyle(4, 0)}});
    auto flow = Flow(100, 100, "aaaa bbbb");
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(Runs(), "aaaa@0,90 bbbb@50,90");
    flow->SetSize({50, 100});
    flow->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(Runs(), "aaaa@0,90 bbbb@0,80");
}

// A text set before the flow had its size, or too wide for the size it had, stood as "!" (or
// as nothing) there: the new size lays out the caller's markup, not the stand-in.
TEST_F(GuiFlowItemTest, ANewSizeLaysOutTheMarkupThatDidNotFitTheOldOne)
{
    Load({{"StdFont", FontStyle("Font", 10, 10, 10, 10)}, {"StdPage", PageStyle(1, 0)}, {"StdPara", ParaStyle(4, 0)}});
    const std::pair<Gui::Vector2, const char*> cases[] = {
        {{0, 0}, "no size yet"},
        {{30, 100}, "a page too narrow for the word"},
    };
    for (const auto& [before, what] : cases)
    {
        rec.made.clear();
        auto flow = Flow(before.x, before.y, "Hello");
        flow->Render(0, Gui::Affine2D::Identity());
        flow->SetSize({200, 100});
        rec.made.clear();
        flow->Render(0, Gui::Affine2D::Identity());
        EXPECT_STREQ(flow->GetText().CStr(), "Hello") << what;
        EXPECT_EQ(flow->GetPageCount(), 1) << what;
        EXPECT_EQ(Runs(), "Hello@0,90") << what;
    }
}

// The flow is a list: its page's items are found by dotted path through it.
TEST_F(GuiFlowItemTest, ItsItemsAreFoundThroughItAsThroughAnyList)
{
    Load({{"StdFont", FontStyle("Font", 10, 10, 10, 10)}, {"A", ItemRecord("BaseItemImpl", "A", 10, 10)}});
    Gui::TypedHandle<Gui::ListItemImpl> panel(new Gui::ListItemImpl());
    auto flow = Flow(100, 100, "x {Item A}");
    flow->SetName(Gui::Hash("Flow"));
    panel->AddItem(flow.Get());
    flow->Render(0, Gui::Affine2D::Identity());
    Gui::BaseItemImpl* a = panel->FindItem("Flow.A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetParent(), flow.Get());
}
} // namespace
