/*
 * Lets a user type a short text with the keyboard, showing a caret and, while the text is empty, a
 * placeholder. Focus or the select action begins editing; from then on each tick polls the
 * keyboard in ProcessKeyboard and asks for the next tick. An edit changes m_editText and sets
 * kFlag_Rebuild, so the next Acquire makes the drawables again from the new text before Render
 * draws them. m_cursor counts bytes and must stay at the start of a UTF-8 character, while glyphs
 * are counted in characters. Begin, submit, cancel and change are each announced through Notify.
 */
#include "Skurls/Gui/Items/GuiTextEditItem.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>

#include "Skurls/Gui/FrontEnd/FrontEndViews.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Input/DebugKeyboard.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "XBase/HuxClock.h"

namespace Gui
{
namespace
{
constexpr Hash kLeftHash("Left");
constexpr Hash kRightHash("Right");
constexpr const char* kFontName = "Font";
constexpr const char* kCursorName = "TextCursor";
constexpr float kCaretScale = 0.6f;
constexpr float kEndSpaceGap = 0.25f;
constexpr float kInnerSpaceGap = 0.15f;
constexpr uint8_t kPlaceholderEditAlpha = 150;

// The editing state's colours, over the text and over the placeholder.
const Colour kActiveText = Colour::Make(255, 252, 48, 211);
const Colour kActiveShadow = Colour::Make(255, 136, 0, 54);
const Colour kNoShadow = Colour::Make(0, 0, 0, 0);

// Null stands for HuxGetTickCount. Relaxed order is enough because only the pointer itself is
// shared.
constinit std::atomic<TextEditItemImpl::Clock> s_clock{nullptr};

bool IsContinuation(char byte)
{
    // Continuation bytes have the form 10xxxxxx: 0xA9 masks to 0x80 and is one, 0xC3 masks to 0xC0
    // and is a lead byte.
    return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// The bytes of the UTF-8 character led by the byte; a stray byte stands alone.
uint32_t SequenceLength(char lead)
{
    // Compared as unsigned, since where char is signed a lead byte such as 0xC3 is negative and
    // would fail every test.
    const uint8_t b = static_cast<uint8_t>(lead);
    if (b >= 0xF0 && b < 0xF8)
        return 4;
    // Bytes from 0xF8 up also arrive here; they lead no UTF-8 character and count as 1.
    if (b >= 0xE0)
        return b < 0xF0 ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}

// The start of the character holding byte i.
uint32_t CharStart(const std::string& text, uint32_t i)
{
    while (i > 0 && IsContinuation(text[i]))
        --i;
    return i;
}

// The bytes of the character starting at i, no further than the text's end.
uint32_t CharLength(const std::string& text, uint32_t i)
{
    uint32_t n = 1;
    while (i + n < text.size() && IsContinuation(text[i + n]))
        ++n;
    return n;
}

// Glyphs before byte i: one for each character start.
uint32_t GlyphIndex(const std::string& text, uint32_t i)
{
    // Turns the byte offset in m_cursor into the glyph number that GetGlyph takes: in "aéb", 4
    // bytes long, byte 3 has 2 glyphs before it.
    uint32_t glyphs = 0;
    for (uint32_t b = 0; b < i && b < text.size(); ++b)
        glyphs += IsContinuation(text[b]) ? 0 : 1;
    return glyphs;
}
} // namespace

TextEditItemImpl::TextEditItemImpl(BlobReader* reader) : BaseItemImpl(reader)
{
    if (reader != nullptr)
    {
        Text id;
        id.SetFromBlob(reader);
        m_placeholder = id;
        reader->ReadBytes(&m_fontSize, 1);
        m_textColours[0] = Colour::Read(reader);
        m_shadowColours[0] = Colour::Read(reader);
        const Hash align = reader->ReadHash();
        // Any hash other than the two known ones centres the text.
        m_alignment = align == kLeftHash ? kAlign_Left : align == kRightHash ? kAlign_Right : kAlign_Centre;
        m_maxLength = reader->Read<uint32_t>();
    }
    m_textColours[1] = m_textColours[2] = m_textColours[3] = kActiveText;
    m_shadowColours[1] = m_shadowColours[2] = kActiveShadow;
    m_shadowColours[3] = m_shadowColours[4] = kNoShadow;
    // Slots 3 and 4 are what GetDisplayIndex picks while the placeholder shows in an armed or an
    // editing field. Slot 4 is the record's own text colour at a lower alpha, so it can be filled
    // only after the read.
    m_textColours[4] = m_textColours[0];
    m_textColours[4].c[0] = kPlaceholderEditAlpha;

    m_keyboard = HuxPtr<DebugKeyboard>(new DebugKeyboard);
    m_keyboard->SetKeyRepeat(true);
    m_keyboard->ClearKeyMaps();
    // The keyboard gets the replacement clock that is set at this moment, while Now() looks it up
    // afresh on each call.
    if (Clock clock = s_clock.load(std::memory_order_relaxed))
        m_keyboard->SetClock(clock);
    FillKeyMaps();
}

TextEditItemImpl::~TextEditItemImpl()
{
    SetFlags(0, kFlag_KeepsFocus);
    // Named with its class because a virtual call from a destructor reaches no class derived from
    // this one.
    TextEditItemImpl::Release();
}

// Our choice: a reader without maps types nothing, so the field would only ever be empty. The
// keyboard device's one-character controls type themselves (letters lower case, upper case
// when shifted), as does its space.
void TextEditItemImpl::FillKeyMaps()
{
    const InputDevice* device = FindInputDevice("Keyboard");
    if (device == nullptr)
        return;
    DebugKeyboard::KeyMap& plain = m_keyboard->GetUnshiftedMap();
    DebugKeyboard::KeyMap& shifted = m_keyboard->GetShiftedMap();
    for (uint32_t key = 0; key < device->GetControlCount(); ++key)
    {
        const char* name = device->GetControlName(key);
        const bool space = std::strcmp(name, "Space") == 0 || std::strcmp(name, " ") == 0;
        // name[0] is tested first, so an empty name is never read past its terminator.
        if (!space && (name[0] == 0 || name[1] != 0))
            continue;
        // The character functions are undefined for negative values, hence the unsigned char.
        const unsigned char c = space ? ' ' : static_cast<unsigned char>(name[0]);
        if (!space && !std::isalnum(c))
            continue;
        // The control's index is the key in both maps. A digit has no upper case, so shift with 7
        // still types 7.
        plain.Insert(key, static_cast<unsigned int>(std::tolower(c)));
        shifted.Insert(key, static_cast<unsigned int>(std::toupper(c)));
    }
}

bool TextEditItemImpl::IsKindOf(Hash type) const
{
    return type == TypeHash(kType_TextEditItemImpl) || BaseItemImpl::IsKindOf(type);
}

Hash TextEditItemImpl::GetTypeHash() const
{
    return TypeHash(kType_TextEditItemImpl);
}

void TextEditItemImpl::SetClock(Clock clock)
{
    s_clock.store(clock, std::memory_order_relaxed);
}

uint32_t TextEditItemImpl::Now() const
{
    const Clock clock = s_clock.load(std::memory_order_relaxed);
    return static_cast<uint32_t>(clock != nullptr ? clock() : HuxGetTickCount());
}

uint32_t TextEditItemImpl::GetDisplayIndex() const
{
    if (m_showingPlaceholder && m_editState == kState_Armed)
        return 3;
    if (m_showingPlaceholder && m_editState == kState_Editing)
        return 4;
    // Cast to unsigned and reduced, so the index stays below kColourCount for any state value.
    return static_cast<uint32_t>(m_editState) % kColourCount;
}

// Keeps the caret solid for kFirstBlinkMs after each edit or move, so it does not blink out while
// the user types. It only sets fields; Render applies them to the sprite through m_cursorDirty.
void TextEditItemImpl::RestartCaret()
{
    if (!m_cursorInstance || m_editState != kState_Editing)
        return;
    m_blinkTime = Now() + kFirstBlinkMs;
    m_cursorVisible = 1;
    m_cursorDirty = 1;
}

void TextEditItemImpl::SetCaretShown(bool shown)
{
    if (m_cursorInstance)
        m_cursorInstance->SetEnabled(shown);
}

// Sends the event through this item's own HandleEvent and returns the answer, which InsertText
// reads as a refusal when it is true.
bool TextEditItemImpl::Notify(int32_t kind, int32_t user)
{
    UserEventImpl event(kind, this, user);
    return HandleEvent(&event);
}

bool TextEditItemImpl::HandleEvent(BaseEventImpl* event)
{
    const int32_t kind = event->GetKind();
    if (kind == kEvent_Tick)
    {
        ProcessKeyboard();
        RequestTick();
        return true;
    }
    if (kind == kEvent_FocusGained && event->IsKindOf(TypeHash(kType_UserEventImpl)))
    {
        // Remembered because the edit events sent later, from ticks that name no user, carry this
        // number.
        m_editUser = static_cast<const UserEventImpl*>(event)->GetUser();
        BeginEditing(true);
        m_focused = 1;
        return BaseItemImpl::HandleEvent(event);
    }
    if (kind == kEvent_FocusLost)
    {
        m_editState = kState_Idle;
        // Must be cleared before Cancel, because EndEditing takes the new edit state from
        // m_focused.
        m_focused = 0;
        Cancel();
        return BaseItemImpl::HandleEvent(event);
    }
    if (kind != kEvent_PressedPositive || !event->IsKindOf(TypeHash(kType_InputEventImpl)))
        return BaseItemImpl::HandleEvent(event);

    const InputEventImpl* press = static_cast<const InputEventImpl*>(event);
    const int32_t input = press->GetInput();
    const int32_t user = press->GetUser();
    // While the field keeps the focus it answers only up and down; other inputs go to the base
    // class.
    if (HasAnyFlag(kFlag_KeepsFocus))
    {
        if (input == GetNavigateUpAction())
            Notify(kEvent_NavigateUp, user);
        else if (input == GetNavigateDownAction())
        {
            // Submitting first clears kFlag_KeepsFocus, so the flag is already gone when the
            // navigate event is handled.
            Submit();
            Notify(kEvent_NavigateDown, user);
        }
        else
            return BaseItemImpl::HandleEvent(event);
        return true;
    }
    if (input == GetSelectAction())
    {
        // Select during editing is consumed without a fresh start, which would move the caret to
        // the end and throw away characters just typed.
        if (m_editState != kState_Editing)
            BeginEditing(true);
    }
    else if (input == GetNavigateUpAction())
        Notify(kEvent_NavigateUp, user);
    else if (input == GetNavigateDownAction())
        Notify(kEvent_NavigateDown, user);
    else if (input == GetNavigateLeftAction())
        Notify(kEvent_NavigateLeft, user);
    else if (input == GetNavigateRightAction())
        Notify(kEvent_NavigateRight, user);
    else
        return BaseItemImpl::HandleEvent(event);
    return true;
}

void TextEditItemImpl::BeginEditing(bool flush)
{
    // Set before RestartCaret, which does nothing in any other state.
    m_editState = kState_Editing;
    Notify(kEvent_TextEditFirst, m_editUser);
    m_cursor = static_cast<uint32_t>(m_editText.size());
    RestartCaret();
    if (flush)
    {
        // Update collects what was typed so far and the take discards it, so keys from before the
        // editing do not land in the field. The armed field passes false, or the character that
        // woke it would be lost.
        m_keyboard->Update();
        m_keyboard->TakeTypedText();
    }
    Pin();
    // Our choice: the first edit asks the tick that starts the keyboard polling (a pin brings
    // none), and each tick asks the next.
    RequestTick();
}

void TextEditItemImpl::EndEditing(bool submitted)
{
    const int32_t before = m_editState;
    SetFlags(0, kFlag_KeepsFocus);
    m_editState = m_focused;
    if (m_editState != before)
    {
        SetFlags(kFlag_Rebuild, 0);
        if (m_editState != kState_Editing)
        {
            m_cursorVisible = 0;
            SetCaretShown(false);
        }
    }
    // A submitted field goes idle even if it still has the focus, and ProcessKeyboard then passes
    // it over until editing begins again. After a cancel the state follows m_focused.
    m_editState = submitted ? int32_t(kState_Idle) : int32_t(m_focused);
    m_cursorVisible = 0;
    m_cursorDirty = 0;
    // Sent last, so a handler finds the field already out of its editing state. The first kind
    // means submitted, the second cancelled.
    Notify(submitted ? kEvent_TextEditFirst + 1 : kEvent_TextEditFirst + 2, m_editUser);
}

void TextEditItemImpl::Submit()
{
    EndEditing(true);
}

void TextEditItemImpl::Cancel()
{
    EndEditing(false);
}

// One tick's worth of input: blink, typed characters, deletions, caret moves, then submit or
// cancel. The commands come after the characters, so a Return in the same tick submits the text
// with them in it.
void TextEditItemImpl::ProcessKeyboard()
{
    if (!m_cursorInstance)
        return;
    if (m_editState == kState_Editing)
    {
        m_keyboard->Update();
        Pin();
    }
    else if (m_editState == kState_Armed)
    {
        // The armed field reads the keyboard too, or no typed character could start the
        // editing it is armed for.
        m_keyboard->Update();
        if (!m_keyboard->WasTypedThisUpdate())
            return;
        BeginEditing(false);
    }
    if (m_editState != kState_Editing)
        return;

    const uint32_t now = Now();
    if (now > m_blinkTime)
    {
        // The first change comes kFirstBlinkMs after an edit, the following ones kBlinkMs apart.
        m_blinkTime = now + kBlinkMs;
        m_cursorVisible = m_cursorVisible ? 0 : 1;
        SetCaretShown(m_cursorVisible != 0);
    }

    // A character's bytes go in together, so a field never holds half of one.
    const std::string typed = m_keyboard->TakeTypedText();
    bool offered = false;
    // All typed text has already been taken from the keyboard, so whatever is left when the field
    // is full is dropped.
    for (size_t at = 0; at < typed.size() && m_editText.size() < m_maxLength;)
    {
        // The lead byte may promise more bytes than were typed; the minimum keeps the read inside
        // the string.
        const uint32_t n = std::min<uint32_t>(SequenceLength(typed[at]), uint32_t(typed.size() - at));
        InsertText(typed.data() + at, n);
        offered = true;
        at += n;
    }
    // Lengths and the caret are read afresh at each step: one tick may delete on both sides.
    if (m_keyboard->WasKeyPressed("Delete") && m_cursor < m_editText.size())
        DeleteChar(m_cursor);
    // m_cursor - 1 may be the last byte of a longer character; DeleteChar steps back to its start.
    if (m_keyboard->WasKeyPressed("Backspace") && m_cursor > 0)
        DeleteChar(m_cursor - 1);
    // Arrows are passed over in a tick that offered characters, even if those were refused.
    if (m_keyboard->WasKeyPressed("Left") && !offered && m_cursor > 0)
    {
        // In "aé" with the caret at byte 3, byte 2 is a continuation, so the caret goes to byte 1.
        m_cursor = CharStart(m_editText, m_cursor - 1);
        RestartCaret();
    }
    if (m_keyboard->WasKeyPressed("Right") && !offered && m_cursor < m_editText.size())
    {
        m_cursor += CharLength(m_editText, m_cursor);
        RestartCaret();
    }
    if (m_keyboard->WasKeyPressed("NumPadEnter") || m_keyboard->WasKeyPressed("Return"))
        Submit();
    if (m_keyboard->WasKeyPressed("Escape"))
        Cancel();
    // Asked again because Submit or Cancel may just have ended the editing.
    if (m_editState == kState_Editing)
        Pin();
}

// Puts the character in on trial and takes it back if a handler answers true or the text would
// reach the field's width. The limit counts bytes: with 9 of 10 used, "e" fits and the two bytes
// of "é" do not. Only a kept character returns true.
bool TextEditItemImpl::InsertText(const char* character, uint32_t bytes)
{
    if (character == nullptr || bytes == 0 || m_editText.size() + bytes > m_maxLength)
        return false;
    const std::string old = m_editText;
    // m_cursor moves only once the character is accepted, so a refusal leaves it right for the old
    // text.
    m_editText.insert(m_cursor, character, bytes);
    if (Notify(kEvent_TextEditFirst + 3, m_editUser))
    {
        m_editText = old;
        return false;
    }
    if (m_textInstance)
    {
        m_textInstance->SetText(m_editText.c_str());
        // Width at size 1 times the font size: 5.5 units at size 20 make 110, which a field 110
        // wide already refuses.
        const float width = m_textInstance->GetUnitWidth() * float(m_fontSize);
        // What it showed goes back: the placeholder while the text was empty.
        m_textInstance->SetText(m_showingPlaceholder ? m_placeholder.CStr() : old.c_str());
        ApplyAlignment();
        if (width >= GetWidth())
        {
            m_editText = old;
            return false;
        }
    }
    m_cursor += bytes;
    RestartCaret();
    SetFlags(kFlag_Rebuild, 0);
    Notify(kEvent_TextEditLast, m_editUser);
    return true;
}

// Removes the whole character that holds byte i, whichever of its bytes i names.
void TextEditItemImpl::DeleteChar(uint32_t i)
{
    if (i >= m_editText.size())
        return;
    const uint32_t start = CharStart(m_editText, i);
    const uint32_t n = CharLength(m_editText, start);
    m_editText.erase(start, n);
    // With "é" erased from bytes 1 and 2 of "aéb", a caret at 4 moves to 2, one at 2 falls back to
    // 1, and one at 1 stays.
    if (start < m_cursor)
        m_cursor = m_cursor >= start + n ? m_cursor - n : start;
    RestartCaret();
    SetFlags(kFlag_Rebuild, 0);
    Notify(kEvent_TextEditLast, m_editUser);
}

// Moves the text's origin to the edge it is aligned to: a left-aligned field 200 wide starts at
// -100. Render composes the offset into the transform, and centred text needs none.
void TextEditItemImpl::ApplyAlignment()
{
    m_textOffset = Affine2D::Identity();
    const float width = GetWidth();
    uint32_t code = IText::kAlignCentre;
    if (m_alignment == kAlign_Left)
    {
        code = IText::kAlignLeft;
        m_textOffset.SetTranslation({-width * 0.5f, 0.0f});
    }
    else if (m_alignment == kAlign_Right)
    {
        code = IText::kAlignRight;
        m_textOffset.SetTranslation({width * 0.5f, 0.0f});
    }
    if (m_textInstance)
        m_textInstance->SetAlignment(code);
}

void TextEditItemImpl::Acquire()
{
    BaseItemImpl::Acquire();
    if (HasAnyFlag(kFlag_Rebuild))
    {
        SetFlags(0, kFlag_Rebuild);
        // The caret goes first because it is attached to the text as a child.
        m_cursorInstance.reset();
        m_textInstance.reset();
    }
    if (!m_textInstance)
    {
        // Without the font nothing is drawn; the next acquire tries again.
        m_textInstance = GetDrawableProvider()->CreateText(kFontName, CurrentPass());
        if (!m_textInstance)
            return;
        ApplyAlignment();
        m_textInstance->SetEnabled(true);
        // Decided only when the text is made, so an edit has to set kFlag_Rebuild for the
        // placeholder to come or go.
        m_showingPlaceholder = m_editText.empty() ? 1 : 0;
        m_textInstance->SetText(m_showingPlaceholder ? m_placeholder.CStr() : m_editText.c_str());
        // Without the picture the field goes on without a caret.
        m_cursorInstance = GetDrawableProvider()->CreateSprite(kCursorName, CurrentPass());
        if (m_cursorInstance)
        {
            // Starts disabled; Render switches it on according to m_cursorVisible.
            m_cursorInstance->SetEnabled(false);
            m_cursorInstance->SetSpriteCount(1);
            m_cursorInstance->SetFrame(0, 0);
            m_cursorInstance->SetColour(0, Colour::White());
            m_textInstance->AttachChild(m_cursorInstance.get());
        }
    }
    m_textInstance->SetShadow(HasAnyFlag(kFlag_Shadow));
    // Chosen on every call, so a change of edit state shows its colours without a rebuild.
    const uint32_t index = GetDisplayIndex();
    m_textInstance->SetColour(m_textColours[index]);
    m_textInstance->SetShadowColour(m_shadowColours[index]);
}

int32_t TextEditItemImpl::Render(int32_t order, const Affine2D& transform)
{
    int32_t r = BaseItemImpl::Render(order, transform);
    if (HasAnyFlag(kFlag_Visible))
    {
        Acquire();
        if (m_textInstance)
        {
            const float size = float(m_fontSize);
            m_textInstance->Draw(CurrentPass(), r, PlaceInLayer(Affine2D::Compose(transform, m_textOffset), size, size));
            if (m_cursorInstance)
            {
                m_cursorInstance->SetScale(kCaretScale, kCaretScale, 0.0f);
                m_cursorInstance->SetEnabled(m_cursorVisible != 0);
            }
            // Placed before its draw, so the caret shows where this frame's text puts it.
            PositionCursor();
            if (m_cursorInstance)
                m_cursorInstance->DrawAttached(CurrentPass(), r + 1);
            // Two order values are used even without a caret, so items drawn later keep their
            // places.
            r += 2;
        }
    }
    else
    {
        Release();
    }
    // If the sprite is gone the dirty mark stays set and is dealt with at a later Render.
    if (m_cursorDirty && m_cursorInstance)
    {
        SetCaretShown(m_cursorVisible != 0);
        PositionCursor();
        m_cursorDirty = 0;
    }
    return r;
}

void TextEditItemImpl::Release()
{
    m_cursorInstance.reset();
    m_textInstance.reset();
    BaseItemImpl::Release();
}

// Finds the caret's x from the glyphs beside it, where a glyph's position is its centre. If a
// glyph cannot be had, the caret stays where it was.
void TextEditItemImpl::PositionCursor()
{
    if (!m_cursorInstance || !m_textInstance || m_editState != kState_Editing)
        return;
    const uint32_t n = GlyphIndex(m_editText, uint32_t(m_editText.size()));
    const uint32_t c = GlyphIndex(m_editText, m_cursor);
    const float s = m_textInstance->GetOwnScaleX();
    float x = 0.0f;
    Vector2 at;
    Vector2 size;
    if (n == 0)
    {
        // With no text the caret stands at the origin, which for a left-aligned field is its left
        // edge.
        x = 0.0f;
    }
    else if (c == 0)
    {
        if (!m_textInstance->GetGlyph(0, &at, &size))
            return;
        // A full width from the centre leaves half a glyph of room beyond the edge: centred at 10
        // and 4 wide, the caret goes to 6, or to 14 in the end case below.
        x = at.x - size.x;
    }
    else if (c >= n)
    {
        if (!m_textInstance->GetGlyph(n - 1, &at, &size))
            return;
        // A space is a single byte, so looking at the last byte is enough.
        x = at.x + size.x + (m_editText.back() == ' ' ? kEndSpaceGap * s : 0.0f);
    }
    else
    {
        Vector2 nextAt;
        Vector2 nextSize;
        if (!m_textInstance->GetGlyph(c - 1, &at, &size) || !m_textInstance->GetGlyph(c, &nextAt, &nextSize))
            return;
        const uint32_t before = CharStart(m_editText, m_cursor - 1);
        const float a = at.x + size.x / 2.0f + (m_editText[before] == ' ' ? kInnerSpaceGap * s : 0.0f);
        const float b = nextAt.x - nextSize.x / 2.0f + (m_editText[m_cursor] == ' ' ? kInnerSpaceGap * s : 0.0f);
        // Midway between the left glyph's right edge and the right glyph's left edge: 12 and 15
        // give 13.5. The minimum and the absolute difference keep this true when the glyphs
        // overlap.
        x = std::min(a, b) + std::fabs(a - b) / 2.0f;
    }
    m_cursorInstance->SetPosition(x, 0.0f, 1.0f);
}

BaseItemImpl* TextEditItemImpl::Create(BlobReader* reader)
{
    return new TextEditItemImpl(reader);
}
} // namespace Gui
