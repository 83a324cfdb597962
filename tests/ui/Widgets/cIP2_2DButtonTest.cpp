// The button: its defaults and keys, its title and font, the press that shrinks it and the
// release that restores and clicks it by click mode, the scale easing, its drawing from the
// style and the on-screen keyboard it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
using ButtonTestKit::World;

constexpr uint16_t kButton = cIP2_2DButton::kType;

// The fatal assertions return from this helper only, not from the test that calls it. After a
// failed parse the test goes on with the button as it was, and its own expectations then fail as
// well.
void Read(cIP2_2DButton& button, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(button.SerialiseIn(document));
}

// The recorder is one static pointer into this object's vector, so two live Sounds would take it
// from each other. The destructor has to clear it before the vector goes, or a later draw would
// write to freed memory.
struct Sounds
{
    Sounds() { cIP2_2DP::SetRecorder(&drawn); }
    ~Sounds() { cIP2_2DP::SetRecorder(nullptr); }
    // Order and repeats are kept, so comparing with an exact list also catches a sound played
    // twice: a press and its release together must give one "Click", not two.
    std::vector<std::string> Played() const
    {
        std::vector<std::string> out;
        for (const cIP2_Drawn& d : drawn)
            if (d.kind == cIP2_Drawn::kSound)
                out.push_back(d.text);
        return out;
    }
    std::vector<cIP2_Drawn> drawn;
};

// A styled button, drawn once so that its style is fetched.
void Styled(cIP2_2DButton& button, const char* style)
{
    button.SetStyle(style);
    // Raised by hand so that the single Render below already fetches the style. The flag stays
    // raised when the fetch fails, as it does for a style without a Pressed texture.
    button.SetFlag(cIP2_2DP::kDirty_Style);
    World::Place(button);
    button.Render();
}
} // namespace

TEST(cIP2_2DButtonTest, DefaultsKeysAndTheFileFontBelowAThousand)
{
    // Declared before the widgets, here and in the other tests, so that it is destroyed after them
    // and the fonts and styles they use are still there when they go.
    World w;
    cIP2_2DButton button;
    EXPECT_EQ(button.GetTitle(), "Button");
    EXPECT_EQ(button.GetTitleColour(), cIP2_PackColour(44, 89, 126, 255));
    EXPECT_EQ(button.GetDataValue(), 1);
    EXPECT_EQ(button.GetLockedState(), 1);
    EXPECT_TRUE(button.HasFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable));
    EXPECT_GT(button.GetTitleWidth(), 0.0f) << "measured with the default font";

    // In the raw string the JSON holds an escaped backslash, so the title read is four characters:
    // a, a backslash, n and b. Only the red of the text colour is given, so the other three
    // components come out as 0 instead of keeping their defaults.
    Read(button,
         R"({"button": {"m_FontID": 5, "m_Title": "a\\nb", "m_TextColourR": 0.5, "m_TitleWidth": 7}})");
    EXPECT_EQ(button.GetFontID(), w.font.GetFull()) << "an index below 1000 is the default font";
    EXPECT_EQ(button.GetTitle(), "a\\nb") << "as typed";
    EXPECT_EQ(button.GetTitleWidth(), 7.0f);
    EXPECT_EQ(button.GetTextColour()[0], 0.5f);
    EXPECT_EQ(button.GetTextColour()[3], 0.0f) << "a missing number reads 0";
    Json::Value record;
    ASSERT_TRUE(button.SerialiseOut(record));
    // The font written is the one the index was resolved to, not the 5 that was read. Saving a
    // loaded button therefore changes this number in the file.
    EXPECT_EQ(record["button"]["m_FontID"].asUInt(), w.font.GetFull());
    EXPECT_EQ(record["button"]["m_Title"].asString(), "a\\nb");
    EXPECT_FALSE(record["button"].isMember("m_LocaliseTitleToken")) << "written only when set";
    EXPECT_TRUE(record.isMember("PCListFrame"));

    // The same two characters, backslash and n, that reading a file leaves alone are turned into
    // one line break here. The title ends up two characters long.
    button.SetTitle("a\\n", false);
    EXPECT_EQ(button.GetTitle(), "a\n") << "set, the escape is a line break";
    button.SetText("-x", 0);
    EXPECT_EQ(button.GetTitle(), "a\n") << "a leading minus is ignored";
    button.SetText("y", 1);
    EXPECT_EQ(button.GetTitle(), "y");
    EXPECT_TRUE(button.IsTitleTranslated());

    // A value of the wrong kind is not an error: SerialiseIn still returns true. The fields don't
    // all react alike, though: the title is kept while the red read earlier as 0.5 falls back to
    // 0.
    Read(button, R"({"button": 3})");
    EXPECT_EQ(button.GetTitle(), "y") << "no object: the title stays";
    EXPECT_EQ(button.GetTextColour()[0], 0.0f);
}

TEST(cIP2_2DButtonTest, ADataColourIsNotReplacedByTheStyles)
{
    World w;
    // The third value of the NotFocused entry turns the title on; without it only the panel is
    // drawn and there would be no glyph to look at. The font colour is added before the style is
    // fetched by Styled.
    cIP2_Style* style =
        w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f, true}, {"Focused", 1.1f}, {"Pressed", 0.9f}});
    style->GetOrAddState("NotFocused").fontColour = cIP2_PackColour(0, 255, 0, 255);
    // Expects the panel as the first primitive and reads the first corner of the second, the first
    // glyph. The check is an EXPECT because a fatal assertion can't return from a lambda that
    // yields a value; with fewer than two primitives a default colour comes back instead of an
    // index past the end.
    const auto firstGlyphColour = [&](cIP2_2DButton& button)
    {
        w.ClearDrawn();
        button.Render();
        const std::vector<const XPrimitive*> drawn = w.Drawn();
        EXPECT_GE(drawn.size(), 2u) << "the panel, then the title's glyphs";
        return drawn.size() >= 2 ? drawn[1]->colours[0] : XPrimitiveColour{};
    };
    cIP2_2DButton button;
    Styled(button, "Std");
    EXPECT_EQ(firstGlyphColour(button).g, 1.0f) << "the style's colour";
    button.SetDataColour(cIP2_PackColour(196, 39, 39, 255));
    // The packed 196 comes back as 196 / 255, about 0.769, hence the tolerance for rounding. The
    // style's green has no red in it, so the two colours can't be mistaken for each other.
    EXPECT_NEAR(firstGlyphColour(button).r, 196.0f / 255.0f, 1e-6f);
    EXPECT_EQ(button.GetTitleColour(), cIP2_PackColour(196, 39, 39, 255));
}

TEST(cIP2_2DButtonTest, AClippedTitleLeavesItsSharedFontUnclippedForTheNextText)
{
    constexpr uint32_t kScissor = 0x200;
    World w;
    w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f, true}, {"Focused", 1.0f}, {"Pressed", 0.9f}});
    w.AddStyle(cIP2_2DTabButton::kType, "Tab",
               {{"NotSelected", 1.0f, true}, {"Selected", 1.0f}, {"FocusedNotSelected", 1.0f}, {"FocusedSelected", 1.0f}});
    cIP2_2DButton button;
    cIP2_2DTabButton tab;
    // Both widgets are driven through their common base, so the same steps check the button and
    // the tab, each of which draws its own title with the font they share.
    const struct
    {
        const char* name;
        cIP2_2DP* item;
        const char* style;
    } cases[] = {{"button", &button, "Std"}, {"tab", &tab, "Tab"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.item->SetStyle(c.style);
        c.item->SetFlag(cIP2_2DP::kDirty_Style);
        c.item->SetFlagBits(cIP2_2DP::kFlag_Clipping, true);
        // The last two numbers are a width and a height, not a right and a bottom edge. The
        // scissor is expected to be 30 wide; read as edges, -20 to 30 would give 50.
        c.item->SetClipRect(cIP2_Rect{-20.0f, 5.0f, 30.0f, 10.0f});
        World::Place(*c.item);
        w.ClearDrawn();
        c.item->Render();
        const std::vector<const XPrimitive*> title = w.Drawn();
        ASSERT_GE(title.size(), 2u) << "the panel, then the title";
        EXPECT_NE(title.back()->flags & kScissor, 0u) << "the title is clipped";
        EXPECT_EQ(title.back()->scissorWidth, 30.0f);

        // This is the very font object the title was drawn with. A clip rectangle left set on it
        // by the widget would show up as the scissor bit on this unrelated text, which asks for no
        // clipping itself.
        FM_Font* font = FM_FontManager::GetInstance()->GetDefaultFont();
        ASSERT_NE(font, nullptr);
        w.ClearDrawn();
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        font->DrawText(0, 0, "B", white, false, 0.0f, 0.0f);
        ASSERT_EQ(w.Drawn().size(), 1u);
        EXPECT_EQ(w.Drawn()[0]->flags & kScissor, 0u) << "a later text of the font is not clipped";
    }
}

TEST(cIP2_2DButtonTest, PressAndReleaseByClickMode)
{
    // Mode 0 shrinks on the press and sends on the release, using kPressedScale when the style has
    // no Pressed entry. Mode 1 shrinks and sounds the same, but its release only restores the
    // button and sends nothing. Mode 2 ignores the press altogether, with no state change and no
    // sound, yet its release sends the data.
    const struct
    {
        const char* name;
        bool pressedEntry;
        int32_t mode;
        int32_t statePressed;
        float targetPressed;
        bool sound;
        bool sent;
    } cases[] = {
        {"ordinary", true, 0, cIP2_2DButton::kState_Pressed, 0.9f, true, true},
        {"no Pressed state", false, 0, cIP2_2DButton::kState_Pressed, cIP2_2DButton::kPressedScale, true,
         true},
        {"released away", true, 1, cIP2_2DButton::kState_Pressed, 0.9f, true, false},
        {"deferred activation", true, 2, cIP2_2DButton::kState_NotFocused, 1.0f, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new World for each case, because "Std" is registered again with other states: the
        // second case must not find the Pressed entry of the first.
        World w;
        std::vector<ButtonTestKit::StateLook> states = {{"NotFocused", 1.0f}, {"Focused", 1.1f}};
        if (c.pressedEntry)
            states.push_back({"Pressed", 0.9f});
        w.AddStyle(kButton, "Std", states);
        cIP2_2DButton button;
        Styled(button, "Std");
        w.ui.m_ClickMode = c.mode;
        // Started after the first draw, so that only the press and the release are recorded. Being
        // declared last, it is also the first to go, and unhooks the recorder while the button
        // still exists.
        Sounds sounds;
        EXPECT_FALSE(button.OnClick(cIP2_2DP::kClick_Press));
        EXPECT_EQ(button.GetState(), c.statePressed);
        EXPECT_EQ(button.GetTargetScale(), c.targetPressed);
        EXPECT_FALSE(button.OnClick(0)) << "no flow exit to follow";
        EXPECT_EQ(button.GetState(), cIP2_2DButton::kState_NotFocused);
        EXPECT_EQ(button.GetTargetScale(), 1.0f);
        EXPECT_EQ(sounds.Played(), c.sound ? std::vector<std::string>{"Click"} : std::vector<std::string>{});
        EXPECT_EQ(button.IsDataSent(), c.sent);
        EXPECT_EQ(button.IsDataDirty(), c.sent);
        EXPECT_FALSE(button.Click(0)) << "no simulated clicks";
    }
}

TEST(cIP2_2DButtonTest, ASimulatedClickThroughTheItemBaseIsRefusedAsWell)
{
    World w;
    w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f}, {"Focused", 1.1f}, {"Pressed", 0.9f}});
    cIP2_2DButton button;
    Styled(button, "Std");
    Sounds sounds;
    // Called through the base, the refusal is reached only if the button truly overrides the
    // virtual Click. A function that merely hid the base's would pass a direct call on the button
    // and fail here.
    cIP2_2DP& item = button;
    // The casts give both list elements one type; a braced list of an enumerator and an unsigned
    // number would not compile in a range-based for.
    for (const uint32_t flags : {uint32_t(cIP2_2DP::kClick_Press), 0u})
        EXPECT_FALSE(item.Click(flags));
    EXPECT_EQ(button.GetState(), cIP2_2DButton::kState_NotFocused) << "no press";
    EXPECT_FALSE(button.IsDataSent());
    EXPECT_TRUE(sounds.Played().empty());
}

TEST(cIP2_2DButtonTest, TheScaleSettlesOnItsTargetWhateverTheFrameLength)
{
    // The larger the time scale, the larger the step of one frame, and the easier it is to jump
    // past the target. The smallest one checks instead that ten frames are enough to arrive.
    for (const double timeScale : {1.0, 2.5, 5.0})
    {
        SCOPED_TRACE(timeScale);
        World w;
        w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f}, {"Focused", 1.0f}, {"Pressed", 0.8f}});
        cIP2_2DButton button;
        Styled(button, "Std");
        w.ui.GetClock().m_TimeScale = timeScale;
        button.OnClick(cIP2_2DP::kClick_Press);
        // Taken after the press and before any draw, so the first frame is compared too. The
        // comparisons allow equality because the scale stands still once it has arrived.
        float previous = button.GetCurrentScale();
        for (int frame = 0; frame < 10; ++frame)
        {
            button.Render();
            EXPECT_LE(button.GetCurrentScale(), previous) << "never back up: frame " << frame;
            EXPECT_GE(button.GetCurrentScale(), 0.8f) << "never past the target: frame " << frame;
            previous = button.GetCurrentScale();
        }
        // Compared exactly, so the easing has to land on the target itself. One that only crept
        // closer, to 0.8001 for instance, would fail. The eased value must also have reached the
        // item's own scale, which is what it is drawn with.
        EXPECT_EQ(button.GetCurrentScale(), 0.8f);
        EXPECT_EQ(button.GetScale()[0], 0.8f);
    }
}

// A screen's first focus comes before its first draw, and so before the style is read: the state
// taken then has the style's scale from the first draw on, as one taken after it would.
TEST(cIP2_2DButtonTest, AStateTakenBeforeTheFirstDrawHasItsStylesScaleFromThatDrawOn)
{
    using Tab = cIP2_2DTabButton;
    const struct
    {
        const char* name;
        bool tab;
        bool press;
        int32_t state;
        float target;
    } cases[] = {
        {"focused button", false, false, cIP2_2DButton::kState_Focused, 1.1f},
        {"pressed button", false, true, cIP2_2DButton::kState_Pressed, 0.9f},
        {"focused tab", true, false, Tab::kState_FocusedNotSelected, 1.2f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        World w;
        w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f}, {"Focused", 1.1f}, {"Pressed", 0.9f}});
        w.AddStyle(Tab::kType, "Std",
                   {{"NotSelected", 1.0f}, {"Selected", 1.0f}, {"FocusedNotSelected", 1.2f}, {"FocusedSelected", 1.3f}});
        cIP2_2DButton button;
        Tab tab;
        // The cast gives the two branches a common type, so the reference binds to the chosen
        // widget itself and not to a temporary copy. The other widget is never styled or drawn.
        cIP2_2DP& item = c.tab ? static_cast<cIP2_2DP&>(tab) : button;
        item.SetStyle("Std");
        item.SetFlag(cIP2_2DP::kDirty_Style);
        World::Place(item);
        // The state has to change before Render, while the style is still unread and its scales
        // unknown. The expected target, such as 1.1 for the focused button, can therefore only
        // have been filled in by the draw that follows.
        if (c.press)
            button.OnClick(cIP2_2DP::kClick_Press);
        else
            ASSERT_TRUE(item.SetFocus(cIP2_FocusSystem::kFlags_Default));
        item.Render();
        EXPECT_EQ(c.tab ? tab.GetState() : button.GetState(), c.state);
        // The target is checked and not the current scale, which may still be on its way after a
        // single frame.
        EXPECT_EQ(c.tab ? tab.GetTargetScale() : button.GetTargetScale(), c.target);
    }
}

TEST(cIP2_2DButtonTest, DrawsTheStatesTextureAtItsSizeAndTriesAMissingOneAgain)
{
    World w;
    // The Pressed entry is left out on purpose: although the button is not pressed, one missing
    // texture is enough for nothing to be drawn, and the fetch stays pending.
    w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f}, {"Focused", 1.0f}});
    cIP2_2DButton button;
    Styled(button, "Std");
    EXPECT_TRUE(w.Drawn().empty()) << "no Pressed texture";
    EXPECT_NE(button.GetDirty() & cIP2_2DP::kDirty_Style, 0u) << "tried again next frame";

    w.AddStyle(kButton, "Full", {{"NotFocused", 1.0f}, {"Focused", 1.0f}, {"Pressed", 1.0f}}, 120, 30);
    // The dirty flag is not raised here because the failed fetch has left it raised, as just
    // checked. That is why one Render is enough to pick up the new style.
    button.SetStyle("Full");
    button.Render();
    const std::vector<const XPrimitive*> drawn = w.Drawn();
    ASSERT_EQ(drawn.size(), 1u) << "no title without showtitle";
    EXPECT_EQ(drawn[0]->width, 120.0f) << "sized by the NotFocused texture";
    EXPECT_EQ(drawn[0]->height, 30.0f);
    EXPECT_EQ(button.GetFocusSound().GetString(), std::string("Hover")) << "the style's default";
    EXPECT_EQ(button.GetClickSound().GetString(), std::string("Click"));

    // The size from the file, 64 by 16, differs from the texture's 120 by 30, so a fetch that
    // overwrote it would be noticed. The earlier panel is still in the drawn list, so the last
    // entry is the one to look at: had this button drawn nothing, it would be 120 wide.
    cIP2_2DButton loaded;
    Read(loaded, R"({"general": {"m_Rect": {"w": 64, "h": 16}, "m_Style": "Full"}, "button": {}})");
    ASSERT_EQ(loaded.GetWidth(), 64.0f);
    World::Place(loaded);
    loaded.Render();
    EXPECT_EQ(loaded.GetWidth(), 64.0f) << "a loaded size survives the first fetch";
    EXPECT_EQ(w.Drawn().back()->width, 64.0f);
}

TEST(cIP2_2DButtonTest, ATokenIsTranslatedAtTheNextDraw)
{
    World w;
    w.AddStyle(kButton, "Std", {{"NotFocused", 1.0f, true}, {"Focused", 1.0f}, {"Pressed", 1.0f}});
    // Answers "Alpha" for one token and an empty string for any other. Both are literals, so the
    // returned pointer stays valid after the call.
    w.ui.SetTextLookup([](const char* id) -> const char*
                       { return std::string(id) == "tok.a" ? "Alpha" : ""; });
    cIP2_2DButton button;
    // Set before the first draw, and shown as "Alpha" only after it. The second token below goes
    // through the same path without the style being fetched again.
    button.SetDataText("tok.a");
    Styled(button, "Std");
    EXPECT_EQ(button.GetTitle(), "Alpha");
    EXPECT_TRUE(button.IsTitleTranslated());
    button.SetDataText("tok.b");
    button.Render();
    EXPECT_EQ(button.GetTitle(), "tok.b") << "an empty answer shows the token";
}

TEST(cIP2_2DButtonTest, AKeyboardStateOpensTheKeyboardAndTheTypedTextIsSent)
{
    World w;
    // The fourth value asks for the keyboard, and only NotFocused has it. So the click in that
    // state opens the keyboard, while the Focused state reached later in the test has none.
    w.AddStyle(kButton, "Osk", {{"NotFocused", 1.0f, false, true}, {"Focused", 1.0f}, {"Pressed", 1.0f}});
    ButtonTestKit::FakeKeyboard keyboard;
    cIP2_2DButton button;
    Styled(button, "Osk");
    button.SetDataString("Worms");
    button.OnClick(0);
    ASSERT_EQ(keyboard.opened.size(), 1u);
    EXPECT_EQ(keyboard.opened[0].title, "T:osk.title");
    EXPECT_EQ(keyboard.opened[0].initial, "Worms") << "untranslated";
    EXPECT_EQ(keyboard.opened[0].length, 12);
    EXPECT_FALSE(button.IsDataSent()) << "the keyboard instead of the data";
    button.OnClick(0);
    EXPECT_EQ(keyboard.opened.size(), 1u) << "one request at a time";

    // Placing the button runs its update, which is where a pending request is polled. Typed text
    // has to be set before this call to be seen by it.
    World::Place(button);
    EXPECT_FALSE(button.IsDataSent()) << "nothing typed yet";
    // The focus moves onto the button, whose Focused state has no keyboard: still polled.
    button.SetFocus(0);
    keyboard.typed = "Boggy";
    World::Place(button);
    EXPECT_TRUE(button.IsDataSent());
    EXPECT_TRUE(button.IsDataDirty());
    EXPECT_EQ(button.GetKeyboardText(), "Boggy");
    EXPECT_STREQ(button.GetDataText(), "Boggy");
    EXPECT_EQ(button.GetKeyboardResult(), 1);
    EXPECT_FALSE(button.HasKeyboardRequest());
    EXPECT_TRUE(keyboard.live.empty()) << "released";
    // Gives up the focus taken above while the button still exists, as it goes out of scope right
    // after.
    button.KillFocus();
}

TEST(cIP2_2DButtonTest, AKeyboardClosedEmptyEndsItsRequestAndTheNextClickOpensAnother)
{
    World w;
    w.AddStyle(kButton, "Osk", {{"NotFocused", 1.0f, false, true}, {"Focused", 1.0f}, {"Pressed", 1.0f}});
    ButtonTestKit::FakeKeyboard keyboard;
    cIP2_2DButton button;
    Styled(button, "Osk");
    button.OnClick(0);
    ASSERT_TRUE(button.HasKeyboardRequest());
    // Closed with no text typed: the next update must end the request without sending anything.
    // The request is killed exactly once, and the fake no longer lists it as live.
    keyboard.closed = true;
    World::Place(button);
    EXPECT_FALSE(button.HasKeyboardRequest());
    EXPECT_EQ(keyboard.killed, std::vector<uint32_t>{1u});
    EXPECT_TRUE(keyboard.live.empty());
    EXPECT_FALSE(button.IsDataSent()) << "nothing typed, nothing sent";

    // Cleared so that the fake doesn't report the second request as closed too. Being able to open
    // it shows that the button has forgotten the first one.
    keyboard.closed = false;
    button.OnClick(0);
    EXPECT_EQ(keyboard.opened.size(), 2u);
    EXPECT_TRUE(button.HasKeyboardRequest());
}

TEST(cIP2_2DButtonTest, WithoutAKeyboardLinkAKeyboardStateSendsItsData)
{
    World w;
    w.AddStyle(kButton, "Osk", {{"NotFocused", 1.0f, false, true}, {"Focused", 1.0f}, {"Pressed", 1.0f}});
    // The style is the one of the keyboard tests; the only thing lacking is a FakeKeyboard. The
    // click must then fall back to sending, or the button would do nothing at all.
    cIP2_2DButton button;
    Styled(button, "Osk");
    button.OnClick(0);
    EXPECT_TRUE(button.IsDataSent());
}
