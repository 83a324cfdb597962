/*
 * Swaps control markers in a text for glyphs or phrases chosen by the last input method used. That
 * method picks one column of a fixed table, and every row is then tried twice, first as the normal
 * marker and then as its "BIG" form. A glyph's translation is not shown as it stands: it is a list
 * of numbers, each parsed into a UTF-16 code unit and the whole then encoded as UTF-8. A phrase's
 * translation goes in directly.
 */
#include "Skurls/Input/ControlPrompts.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/RawInputTranslator.h"

namespace
{
// What one marker becomes for one input method. With glyph set, the key's translation is a
// space-separated list of code units; without it, the translation is the phrase itself.
struct PromptEntry
{
    const char* key; // empty glyph key: the marker stays
    bool glyph;
};

// The values index PromptRow::entries, so their order must match the order of the three entries in
// every row of kRows.
enum PromptColumn : uint32_t
{
    kColumn_GamePad,
    kColumn_Default,
    kColumn_Touch,
    kColumnCount
};

struct PromptRow
{
    const char* token; // without its closing '%', so the large form can add "BIG"
    PromptEntry entries[kColumnCount];
};

constexpr PromptEntry G(const char* key) { return {key, true}; }
constexpr PromptEntry T(const char* key) { return {key, false}; }
// Has to be marked as a glyph: ReplaceRow tests for an empty key only after its phrase branch.
constexpr PromptEntry kNone = {"", true};

// Some tokens begin with another one, such as "%Ctrl_WeaponPanel" and "%Ctrl_WeaponPanelAccept".
// The closing '%' added before the search keeps them apart, so the order of the rows does not
// matter to them.
const PromptRow kRows[] = {
    {"%Ctrl_Start", {G("Control.Glyph.Menu"), kNone, kNone}},
    {"%Ctrl_Accept", {G("Control.Glyph.A"), kNone, kNone}},
    {"%Ctrl_Cancel", {G("Control.Glyph.B"), kNone, kNone}},
    {"%Ctrl_Fire", {G("Control.Glyph.X"), G("Control.Glyph.VFire"), G("Control.Glyph.VFire")}},
    {"%Ctrl_Jump", {G("Control.Glyph.A"), G("Control.Glyph.VJump"), T("Gui.MobControl1")}},
    {"%Ctrl_Fuse", {G("Control.Glyph.RightBumper"), G("Control.Glyph.VFuse"), G("Control.Glyph.VFuse")}},
    {"%Ctrl_Toggle", {G("Control.Glyph.RightBumper"), G("Control.Glyph.VToggle"), G("Control.Glyph.VToggle")}},
    {"%Ctrl_WeaponPanel",
     {G("Control.Glyph.B"), G("Control.Glyph.VWeaponPanel"), G("Control.Glyph.VWeaponPanel")}},
    {"%Ctrl_SkurlMove", {G("Control.Glyph.LeftStick"), G("Control.Glyph.VDpadH"), T("Gui.MobControl2")}},
    {"%Ctrl_Aim", {G("Control.Glyph.LeftStick"), G("Control.Glyph.VDpadV"), T("Gui.MobControl3")}},
    {"%Ctrl_CameraMove", {G("Control.Glyph.RightStick"), T("Gui.MobControl4"), T("Gui.MobControl4")}},
    {"%Ctrl_CameraZoomIn", {G("Control.Glyph.RightTrigger"), T("Gui.MobControl5"), T("Gui.MobControl5")}},
    {"%Ctrl_CameraZoomOut", {G("Control.Glyph.LeftTrigger"), T("Gui.MobControl6"), T("Gui.MobControl6")}},
    {"%Ctrl_Undo", {G("Control.Glyph.LeftStickButton"), kNone, kNone}},
    {"%Ctrl_CameraCentre", {G("Control.Glyph.RightStickButton"), T("Gui.MobControl7"), T("Gui.MobControl7")}},
    {"%Ctrl_TabNext", {G("Control.Glyph.RightBumper"), kNone, kNone}},
    {"%Ctrl_TabPrevious", {G("Control.Glyph.LeftBumper"), kNone, kNone}},
    {"%Ctrl_Pause", {G("Control.Glyph.Menu"), T("Gui.MobControl10"), T("Gui.MobControl10")}},
    {"%Ctrl_ToggleNames", {G("Control.Glyph.LeftBumper"), kNone, kNone}},
    {"%Ctrl_AltFire", {G("Control.Glyph.X"), G("Control.Glyph.VAlt"), G("Control.Glyph.VAlt")}},
    {"%Ctrl_Enter", {G("Control.Glyph.Y"), G("Control.Glyph.VEnter"), G("Control.Glyph.VEnter")}},
    {"%Ctrl_Context1", {G("Control.Glyph.X"), kNone, kNone}},
    {"%Ctrl_SkurlJetpack", {G("Control.Glyph.LeftStick"), G("Control.Glyph.VDpad"), T("Gui.MobControl8")}},
    {"%Ctrl_Target", {G("Control.Glyph.LeftStick"), T("Gui.MobControl9"), T("Gui.MobControl9")}},
    // The key is spelt as the language tables carry it.
    {"%Ctrl_WeaponPanelAccept", {G("Control.Glyph.A"), T("Gui.MobContro20"), T("Gui.MobContro20")}},
};
constexpr uint32_t kBaseRows = sizeof(kRows) / sizeof(kRows[0]);

PromptColumn ColumnFor(uint32_t method)
{
    if (method == RawInputTranslator::kInputMethod_GamePad)
        return kColumn_GamePad;
    if (method == RawInputTranslator::kInputMethod_TouchControls)
        return kColumn_Touch;
    // Any method other than pad or touch controls lands here.
    return kColumn_Default;
}

// One piece of a glyph text as a code unit; false (logged) when it gives none, since a unit of
// 0 would end the text where it is inserted.
bool ParseGlyphPiece(const std::string& piece, const char* key, uint16_t* unit)
{
    // "0xE001" is read as hexadecimal from its third character. A bare "0x" is too short for that,
    // is read as decimal, and is refused below because parsing stops at the 'x'.
    const bool hex = piece.size() > 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X');
    const char* digits = piece.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would otherwise be
    // taken for this piece's.
    errno = 0;
    const unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
    // The whole piece must be digits. Signs are refused by hand because strtoull accepts them and
    // would turn "-1" into a huge value.
    if (end == digits || *end != '\0' || digits[0] == '-' || digits[0] == '+')
    {
        GameLogError("control prompt \"%s\": glyph piece \"%s\" is no number; skipped", key, piece.c_str());
        return false;
    }
    // An oversized value is logged but not refused here. Only the low 16 bits count: 0x1E001
    // becomes 0xE001, while 0x10000 becomes 0 and is dropped by the next test.
    if (errno == ERANGE || value > 0xFFFFFFFEull)
        GameLog("Invalid unsigned value...");
    *unit = static_cast<uint16_t>(value & 0xFFFFu);
    if (*unit == 0)
    {
        GameLogError("control prompt \"%s\": glyph piece \"%s\" gives no character; skipped", key, piece.c_str());
        return false;
    }
    return true;
}

// The glyph text of key as UTF-8; false when the tables lack the key.
bool GlyphText(const char* key, XString* out)
{
    const char* found = Gui::FindText(Gui::Hash(key));
    if (found == nullptr)
        return false;
    const XString listed(found);
    std::vector<std::string> pieces;
    listed.Split(' ', &pieces);
    std::vector<uint16_t> units;
    // Two spaces in a row give an empty piece, which is passed over without a log entry. A bad
    // piece costs only its own character, and the others still appear.
    for (const std::string& piece : pieces)
    {
        uint16_t unit = 0;
        if (!piece.empty() && ParseGlyphPiece(piece, key, &unit))
            units.push_back(unit);
    }
    return ConvertUtf16ToUtf8(units.data(), static_cast<uint32_t>(units.size()), out);
}

// Replaces one row's marker; false when an encoding failed and the rest must not be done.
bool ReplaceRow(XString* text, const char* token, const PromptEntry& entry, bool big)
{
    // Tested first, so a text without this marker costs no translation lookup.
    if (text->Find(token) < 0)
        return true;
    if (!entry.glyph)
    {
        XString with = Gui::Translate(entry.key);
        // A phrase with an empty translation leaves one space where the marker stood.
        if (with.IsEmpty())
            with = " ";
        text->Replace(token, with);
        return true;
    }
    if (entry.key[0] == '\0')
        return true;
    std::string key = entry.key;
    // The large form has glyph lists of its own, for example "Control.Glyph.A.BIG". Phrases have
    // none, so a large marker gets the same phrase as a normal one.
    if (big)
        key += ".BIG";
    XString with;
    // A glyph the language tables lack leaves its marker visible and lets the remaining rows go
    // on; returning false would end the whole replacement.
    if (!Gui::HasTranslation(key.c_str()))
        return true;
    if (!GlyphText(key.c_str(), &with))
        return false;
    text->Replace(token, with);
    return true;
}
} // namespace

bool ConvertUtf16ToUtf8(const uint16_t* units, uint32_t count, XString* out)
{
    std::string bytes;
    // Three bytes is the longest form one 16-bit unit can take, so the string never has to grow.
    bytes.reserve(static_cast<size_t>(count) * 3);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t u = units[i];
        if (u < 0x80)
        {
            bytes += static_cast<char>(u);
        }
        else if (u < 0x800)
        {
            bytes += static_cast<char>(0xC0 | (u >> 6));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        }
        else
        {
            // Three bytes carry 4, 6 and 6 bits: 0xE001 becomes EE 80 81. The two-byte form above
            // carries 5 and 6, so 0xA3 becomes C2 A3.
            bytes += static_cast<char>(0xE0 | (u >> 12));
            bytes += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    *out = bytes.c_str();
    return true;
}

void ReplaceControlPrompts(XString* text)
{
    if (text == nullptr)
        return;
    // Read once, so one text never mixes the prompts of two input methods.
    const PromptColumn column = ColumnFor(RawInputTranslator::GetLastInputMethod());
    for (uint32_t big = 0; big < 2; ++big)
    {
        for (uint32_t row = 0; row < kBaseRows; ++row)
        {
            std::string token = kRows[row].token;
            // Gives "%Ctrl_Fire%" on the first pass and "%Ctrl_FireBIG%" on the second.
            token += big != 0 ? "BIG%" : "%";
            if (!ReplaceRow(text, token.c_str(), kRows[row].entries[column], big != 0))
                return;
        }
    }
}

XString ReplaceControlPrompts(const XString& text)
{
    XString shown = text;
    ReplaceControlPrompts(&shown);
    return shown;
}
