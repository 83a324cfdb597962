#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../../../../../HUX/src/XBase/ErrorLogCapture.h"
#include "Skurls/App/SkurlsModule.h"
#include "../Gui/GuiTableWriter.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/ControlPrompts.h"
#include "Skurls/Input/RawInputTranslator.h"

namespace
{
// A language table of the test's own: the glyph keys list code points, the phrases are text.
class PromptTexts final : public GuiTableWriter::LoadedTexts
{
public:
    PromptTexts() : LoadedTexts(kTexts) {}

private:
    static inline const std::map<std::string, std::string> kTexts = {
        {"Control.Glyph.X", "0xE001"},
        {"Control.Glyph.VFire", "0XE101"},
        {"Control.Glyph.A", "65 66"},
        {"Control.Glyph.Menu", "0xE010"},
        {"Control.Glyph.Menu.BIG", "0xE020"},
        {"Control.Glyph.VJump", "0xE102 0xE103"},
        {"Gui.MobControl1", "Tap to jump"},
        {"Gui.MobControl4", ""},
        {"Gui.MobContro20", "Tap the weapon"},
    };
};

class ControlPromptsTest : public ::testing::Test
{
protected:
    void SetUp() override { m_oldMethod = RawInputTranslator::GetLastInputMethod(); }
    void TearDown() override { RawInputTranslator::SetLastInputMethod(m_oldMethod); }

    static std::string Shown(uint32_t method, const char* text)
    {
        RawInputTranslator::SetLastInputMethod(method);
        return std::string(ReplaceControlPrompts(XString(text)));
    }

    PromptTexts tables;

private:
    uint32_t m_oldMethod = 0;
};

constexpr uint32_t kPad = RawInputTranslator::kInputMethod_GamePad;
constexpr uint32_t kTouch = RawInputTranslator::kInputMethod_TouchControls;
constexpr uint32_t kVirtual = RawInputTranslator::kInputMethod_VirtualPad;
constexpr uint32_t kNone = RawInputTranslator::kInputMethod_None;

const char* const kE001 = "\xEE\x80\x81";
const char* const kE101 = "\xEE\x84\x81";

TEST_F(ControlPromptsTest, EachInputMethodPicksItsColumn)
{
    struct Case
    {
        uint32_t method;
        const char* text;
        std::string shown;
    };
    const Case cases[] = {
        {kPad, "Press %Ctrl_Fire%", std::string("Press ") + kE001},
        {kTouch, "Press %Ctrl_Fire%", std::string("Press ") + kE101},
        {kVirtual, "Press %Ctrl_Fire%", std::string("Press ") + kE101},
        {kNone, "Press %Ctrl_Fire%", std::string("Press ") + kE101},
        // A phrase in the touch column, a glyph in the default one.
        {kTouch, "%Ctrl_Jump%!", "Tap to jump!"},
        {kVirtual, "%Ctrl_Jump%", "\xEE\x84\x82\xEE\x84\x83"},
        {kPad, "%Ctrl_Jump%", "AB"},
        // Empty glyph keys keep the marker.
        {kTouch, "%Ctrl_Accept% now", "%Ctrl_Accept% now"},
        {kVirtual, "%Ctrl_Accept% now", "%Ctrl_Accept% now"},
        {kPad, "%Ctrl_Accept% now", "AB now"},
        // An empty phrase is one space; the misspelt key is the one looked up.
        {kTouch, "[%Ctrl_CameraMove%]", "[ ]"},
        {kTouch, "%Ctrl_WeaponPanelAccept%", "Tap the weapon"},
        // Every occurrence goes; the large form has its own glyph and the base form no part of it.
        {kPad, "%Ctrl_StartBIG% %Ctrl_Start% %Ctrl_Start%", "\xEE\x80\xA0 \xEE\x80\x90 \xEE\x80\x90"},
        // A glyph key the tables lack leaves the marker; a phrase key they lack shows the key.
        {kPad, "%Ctrl_Cancel% %Ctrl_FireBIG%", "%Ctrl_Cancel% %Ctrl_FireBIG%"},
        {kTouch, "%Ctrl_Pause%", "Gui.MobControl10"},
        {kPad, "no markers %Ctrl_Nothing%", "no markers %Ctrl_Nothing%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + " method " + std::to_string(c.method));
        EXPECT_EQ(Shown(c.method, c.text), c.shown);
    }
}

TEST_F(ControlPromptsTest, TheInPlaceFormReplacesTheText)
{
    RawInputTranslator::SetLastInputMethod(kPad);
    XString text = "A %Ctrl_Fire% B";
    ReplaceControlPrompts(&text);
    EXPECT_EQ(std::string(text), std::string("A ") + kE001 + " B");
}

TEST_F(ControlPromptsTest, GlyphPiecesAreHexOrDecimalAndBadOnesAreSkippedLogged)
{
    struct Case
    {
        const char* pieces;
        std::string shown;
        bool logged;
    };
    const Case cases[] = {
        {"65 66", "AB", false},
        {"  65   0x42 ", "AB", false},
        {"0x41 0X42", "AB", false},
        {"", "", false},
        // The low 16 bits of a large value.
        {"0x10041", "A", false},
        // No number, an empty hex, a unit of 0: nothing inserted, the rest kept.
        {"65 abc 66", "AB", true},
        {"65 0x 66", "AB", true},
        {"0 65", "A", true},
        {"0x10000 66", "B", true},
        {"-65 66", "B", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pieces);
        tables.Set("Control.Glyph.A", c.pieces);
        ErrorLogCapture log(g_GameUnitContext, "Skurls");
        EXPECT_EQ(Shown(kPad, "<%Ctrl_Accept%>"), "<" + c.shown + ">");
        EXPECT_EQ(!log.Errors().empty(), c.logged) << log.Errors();
    }
}

TEST_F(ControlPromptsTest, AValueAboveTheUnsignedRangeIsReported)
{
    tables.Set("Control.Glyph.A", "0xFFFFFFFF 66");
    ErrorLogCapture log(g_GameUnitContext, "Skurls");
    const std::string shown = Shown(kPad, "%Ctrl_Accept%");
    EXPECT_NE(log.Logged().find("Invalid unsigned value..."), std::string::npos) << log.Logged();
    EXPECT_EQ(shown, "\xEF\xBF\xBF" "B");
}

TEST(ConvertUtf16ToUtf8, EncodesOneTwoAndThreeByteUnitsAndSurrogatesOneByOne)
{
    const uint16_t units[] = {0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xE001, 0xD83D, 0xFFFF};
    XString out = "old";
    ASSERT_TRUE(ConvertUtf16ToUtf8(units, 8, &out));
    EXPECT_EQ(std::string(out), "A\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEE\x80\x81\xED\xA0\xBD\xEF\xBF\xBF");
    ASSERT_TRUE(ConvertUtf16ToUtf8(units, 0, &out));
    EXPECT_TRUE(out.IsEmpty());
}
} // namespace
