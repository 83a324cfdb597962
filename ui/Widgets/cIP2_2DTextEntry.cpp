/*
 * Runs a single-line text field whose typing arrives through an on-screen keyboard request rather
 * than key by key. A click opens the request, Update polls it, and new text is cut to the
 * character limit, moves the caret and is committed through the item's data binding. That commit
 * can run a callback which deletes the entry, so a false result travels up through the helpers and
 * callers must then leave the members alone. Drawing fetches the look lazily when the style is
 * dirty, and text and caret share one inset and scroll offset. The typing flag and a limit
 * override are shared by all entries.
 */
#include "ui/Widgets/cIP2_2DTextEntry.h"

#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Items/cIP2_StyleState.h"
#include "ui/Widgets/IP2_Fonts.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_KeyboardLink.h"

bool cIP2_2DTextEntry::s_bTyping = false;
// Zero means no override. Any other value is copied into an entry's own limit at its next Update
// and stays there after this returns to zero.
uint32_t cIP2_2DTextEntry::s_uCharacterLimit = 0;

namespace
{
// ResolveStyle passes the count of these names as a literal 2, so a new state needs both places
// changed.
constexpr const char* kStateNames[] = {"NotFocused", "Focused"};
constexpr float kCaretColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The entry whose editing set the typing flag (compared only, never reached through).
const cIP2_2DTextEntry* s_pTypingEntry = nullptr;

int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}
} // namespace

cIP2_2DTextEntry::cIP2_2DTextEntry()
{
    ResetFields();
    SetWidth(200.0f);
    SetHeight(30.0f);
}

// Resetting here also takes this entry out of s_pTypingEntry if it was the one typing, so the
// typing flag doesn't outlive it.
cIP2_2DTextEntry::~cIP2_2DTextEntry()
{
    ResetFields();
}

void cIP2_2DTextEntry::ResetFields()
{
    // A request left open would keep the keyboard up with nobody to answer it; its text is
    // not wanted any more, so it is not committed.
    DropKeyboard();
    SetEditing(false);
    m_bSetGet = false;
    m_bCaretVisible = false;
    m_bChatBoxStyle = false;
    m_bCustomisationDialogStyle = false;
    m_Text = "";
    // Only the pointer goes; m_FontID is kept, so ResolveResources can find the font again after a
    // reset.
    m_pFont = nullptr;
    m_nCaretIndex = 0;
    m_uCharacterLimit = kDefaultCharacterLimit;
    m_nVisualState = kVisual_NotFocused;
    m_look.Clear();
    m_fTextOffset = 0.0f;
    m_fNextBlinkTime = 0.0f;
    m_fScrollOffset = 0.0f;
    m_FocusSound.Clear();
}

void cIP2_2DTextEntry::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
    // Set after the base reset, so that the default size is what remains whatever the base does to
    // it.
    SetWidth(200.0f);
    SetHeight(30.0f);
}

// The caller owns the copy, or gets null when the base fields can't be assigned. The keyboard
// request is left out, so destroying the copy can't close the keyboard the original is waiting on.
cIP2_2DP* cIP2_2DTextEntry::Clone() const
{
    auto* copy = new cIP2_2DTextEntry();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_bSetGet = m_bSetGet;
    // The copy shows the state it was made in; the typing stays the original's.
    copy->m_bEditing = m_bEditing;
    copy->m_bCaretVisible = m_bCaretVisible;
    copy->m_bChatBoxStyle = m_bChatBoxStyle;
    copy->m_bCustomisationDialogStyle = m_bCustomisationDialogStyle;
    copy->m_Text = m_Text;
    copy->m_pFont = m_pFont;
    copy->m_FontID = m_FontID;
    copy->m_nCaretIndex = m_nCaretIndex;
    copy->m_uCharacterLimit = m_uCharacterLimit;
    copy->m_nVisualState = m_nVisualState;
    copy->m_look = m_look;
    copy->m_fTextOffset = m_fTextOffset;
    copy->m_fNextBlinkTime = m_fNextBlinkTime;
    copy->m_fScrollOffset = m_fScrollOffset;
    copy->m_FocusSound = m_FocusSound;
    return copy;
}

void cIP2_2DTextEntry::ResolveResources()
{
    m_pFont = IP2_FontOf(m_FontID);
}

void cIP2_2DTextEntry::SetFontID(uint32_t fontId)
{
    m_FontID = fontId;
    m_pFont = IP2_FontOf(fontId);
}

// Example: A is being edited, then B starts, so B becomes the typing entry. When A stops, its own
// flag clears but the function returns early and s_bTyping stays true until B stops.
void cIP2_2DTextEntry::SetEditing(bool on)
{
    if (on == m_bEditing)
        return;
    m_bEditing = on;
    // Only the entry that set the flag clears it: a copy made while the user typed, or an entry
    // that some other way stopped being edited, would otherwise let the directions move the
    // focus off the entry typed in.
    if (on)
        s_pTypingEntry = this;
    else if (s_pTypingEntry != this)
        return;
    else
        s_pTypingEntry = nullptr;
    s_bTyping = on;
}

// Null counts as empty. The caret goes behind the last character, and nothing is committed: the
// bound data hears only of text that passes through Commit.
void cIP2_2DTextEntry::SetText(const char* text, uint8_t flags)
{
    (void)flags;
    m_Text = text != nullptr ? text : "";
    m_nCaretIndex = m_Text.GetCharCount();
    m_fScrollOffset = 0.0f;
}

// ---- the frame ----

void cIP2_2DTextEntry::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                              const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    if (s_uCharacterLimit != 0)
        m_uCharacterLimit = s_uCharacterLimit;
    {
        // The item base's update pulls the bound field, whose callback may delete the entry.
        const cIP2_2DScene::ItemWalk walk(GetScene());
        cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
        if (walk.Gone(this))
            return;
    }
    // Catches focus that went away without KillFocus being called on this entry, which would
    // otherwise keep the focused look.
    if (!IsFocused() && m_nVisualState == kVisual_Focused)
    {
        m_nVisualState = kVisual_NotFocused;
        SetFlag(kDirty_Redraw);
    }
    if (!m_bEditing)
        return;
    const float now = cIP2_InputSystem::Now();
    // After a reset the next blink time is 0 and the caret hidden, so the first update while
    // editing shows it at once.
    if (now >= m_fNextBlinkTime)
    {
        m_bCaretVisible = !m_bCaretVisible;
        m_fNextBlinkTime = now + kBlinkSeconds;
    }
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    if (m_KeyboardRequest == 0 || link == nullptr)
        return;
    if (link->IsClosed(m_KeyboardRequest))
    {
        // The keyboard's last text may come with its close: it is what the user finished with,
        // and closing commits it.
        if (link->HasNewText(m_KeyboardRequest))
            ReadKeyboardText(*link);
        // Editing state is settled before CloseKeyboard because its commit may delete the entry.
        // The last text was read without committing for the same reason, and so that the close
        // commits just once.
        SetEditing(false);
        m_bCaretVisible = false;
        CloseKeyboard();
    }
    else if (link->HasNewText(m_KeyboardRequest))
    {
        // Holds the caret lit for a full blink period after new text. It has to precede
        // TakeKeyboardText, after which the entry may be gone.
        m_bCaretVisible = true;
        m_fNextBlinkTime = now + kBlinkSeconds;
        // Taking the text clears the keyboard's new-text mark.
        TakeKeyboardText();
    }
}

// Returns true when the look is current. A failed fetch leaves the dirty bit set, so the next
// Render tries again and DrawText meanwhile uses the item's own colours.
bool cIP2_2DTextEntry::ResolveStyle()
{
    if ((GetDirty() & kDirty_Style) == 0)
        return true;
    cIPB_String& clickSound = const_cast<cIPB_String&>(GetClickSound());
    if (!m_look.Fetch(*this, kStateNames, 2, clickSound, m_FocusSound, true))
        return false;
    ClearDirty(kDirty_Style);
    return true;
}

void cIP2_2DTextEntry::Render()
{
    if (!IsShown())
        return;
    const bool styled = ResolveStyle();
    DrawCaret();
    if (styled)
        if (cRM_Texture* texture = m_look.Texture(m_nVisualState))
        {
            const cIP2_Rect& rect = GetRect();
            DrawTexturedQuadWorld(texture, cIP2_Rect{0.0f, 0.0f, rect.w, rect.h}, GetLayer());
        }
    // Caret and background are already submitted here, so an empty field still shows both.
    if (m_Text.IsEmpty())
        return;
    DrawText();
    ClearRedraw();
}

void cIP2_2DTextEntry::DrawCaret()
{
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (!m_bEditing || !m_bCaretVisible || m_pFont == nullptr || primitives == nullptr)
        return;
    const float lineHeight = static_cast<float>(m_pFont->GetPixelSize());
    // Truncated to a whole pixel. With the left edge at 200, text 45.6 wide, an inset of 5 and no
    // scroll, 200 + 45.6 + 5 - 1 = 249.6 gives 249.
    const float x = std::trunc(CaretX() + m_fTextOffset + m_fScrollOffset - 1.0f);
    const float y = GetFinalPos()[1] + lineHeight / 2.0f;
    primitives->AddQuad(GetDrawLayer() + 1, kCaretColour, 0, x, y, 1.0f, 2.0f, lineHeight, 0.0f);
}

void cIP2_2DTextEntry::DrawText()
{
    if (m_pFont == nullptr)
        return;
    FM_Font& font = *m_pFont;
    const cIP2_Rect& rect = GetRect();
    // The rectangle's x and y are its centre: x 300 and width 200 give a box from 200 to 400.
    font.boxLeft = rect.x - rect.w / 2.0f;
    font.boxTop = rect.y - rect.h / 2.0f;
    font.boxRight = font.boxLeft + rect.w;
    font.boxBottom = font.boxTop + rect.h;
    font.horizontalAlignment = 0;
    font.verticalAlignment = 1;
    if (HasFlagBits(kFlag_Clipping))
    {
        // The inset keeps the text off the background's left border.
        const cIP2_Rect& clip = GetClipRect();
        font.clip = true;
        font.clipRect[0] = clip.x + m_fTextOffset;
        font.clipRect[1] = clip.y;
        font.clipRect[2] = clip.w - m_fTextOffset;
        font.clipRect[3] = clip.h;
    }
    float colour[4];
    // The style entry is used only while the style is clean; its byte channels are scaled to 0..1,
    // so 128 becomes about 0.502.
    const cIP2_StyleState* entry = (GetDirty() & kDirty_Style) == 0 ? m_look.Entry(m_nVisualState) : nullptr;
    if (entry != nullptr)
    {
        colour[0] = entry->Red() / 255.0f;
        colour[1] = entry->Green() / 255.0f;
        colour[2] = entry->Blue() / 255.0f;
        colour[3] = entry->Alpha() / 255.0f;
    }
    else
        for (int c = 0; c < 4; ++c)
            colour[c] = GetFinalColours().c[0][c];
    XMatrix4f matrix = GetWorldMatrix();
    // The same inset and scroll sum as in DrawCaret and AdvanceCaret; changing it in one place
    // alone would part the caret from the text.
    matrix.m[3][0] += m_fTextOffset + m_fScrollOffset;
    matrix.m[3][1] += 1.0f;
    font.DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer(), &matrix, m_Text, colour, true);
}

// ---- focus and input ----

bool cIP2_2DTextEntry::SetFocus(uint32_t flags)
{
    if (!cIP2_2DP::SetFocus(flags))
        return false;
    m_nVisualState = kVisual_Focused;
    SetFlag(kDirty_Redraw);
    if (!m_FocusSound.IsEmpty())
        PlaySound(m_FocusSound.GetString());
    return true;
}

bool cIP2_2DTextEntry::KillFocus()
{
    cIP2_2DP::KillFocus();
    m_nVisualState = kVisual_NotFocused;
    // False means the commit's callback may have deleted the entry, so nothing of it is touched on
    // that path. With no request open the result is true and editing still ends.
    if (!CloseKeyboard())
        return true;
    SetEditing(false);
    SetFlag(kDirty_Redraw);
    return true;
}

// Flagged clicks are consumed without effect and click mode 1 declines the rest. A press only
// plays the sound; the call without the press bit opens the keyboard and starts editing.
bool cIP2_2DTextEntry::OnClick(uint32_t flags)
{
    if ((flags & kClick_Flagged) != 0)
        return true;
    if (ClickMode() == 1)
        return false;
    if ((flags & kClick_Press) != 0)
    {
        if (!GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
        return true;
    }
    OpenKeyboard();
    SetEditing(true);
    return true;
}

bool cIP2_2DTextEntry::OnBack(bool pressed)
{
    if (pressed || !m_bEditing)
        return false;
    SetEditing(false);
    return true;
}

// Unlike OnClick, this starts editing without opening a keyboard request; zero flags only play the
// sound and report false.
bool cIP2_2DTextEntry::Click(uint32_t flags)
{
    if (ClickMode() == 1)
        return false;
    if (flags == 0)
    {
        if (!GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
        return false;
    }
    SetEditing(true);
    return true;
}

// ---- the keyboard ----

void cIP2_2DTextEntry::OpenKeyboard()
{
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    // A request of 0 means none is open, so clicking again during typing keeps the existing one.
    if (m_KeyboardRequest != 0 || link == nullptr)
        return;
    m_KeyboardRequest = link->Open("", static_cast<const char*>(m_Text), "", "",
                                   static_cast<int32_t>(m_uCharacterLimit));
}

void cIP2_2DTextEntry::DropKeyboard()
{
    cIP2_KeyboardLink::Close(m_KeyboardRequest);
}

// True without a commit when no request is open; otherwise the commit's result, where false
// forbids further use of the entry.
bool cIP2_2DTextEntry::CloseKeyboard()
{
    if (m_KeyboardRequest == 0)
        return true;
    DropKeyboard();
    return Commit();
}

bool cIP2_2DTextEntry::TakeKeyboardText()
{
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    if (m_KeyboardRequest == 0 || link == nullptr)
        return true;
    ReadKeyboardText(*link);
    return Commit();
}

void cIP2_2DTextEntry::ReadKeyboardText(cIP2_KeyboardLink& link)
{
    int32_t result = 0;
    const std::string typed = link.TakeText(m_KeyboardRequest, &result);
    XString text(typed.c_str());
    // The limit counts characters, not bytes: with a limit of 10, twelve typed characters keep
    // their first ten.
    if (text.GetCharCount() > m_uCharacterLimit)
        m_Text.AssignLeftChars(text, m_uCharacterLimit);
    else
        m_Text = text;
    const uint32_t count = m_Text.GetCharCount();
    // Stepped one character at a time instead of jumping to the end, because each step may also
    // scroll the text.
    while (m_nCaretIndex < count)
        AdvanceCaret();
}

bool cIP2_2DTextEntry::Commit()
{
    MarkDirtyActionGroup();
    m_bSetGet = true;
    SetFlag(kDirty_Data);
    // A name field's callback may close the page that holds the entry.
    if (!UpdateData())
        return false;
    SetDataSent(true);
    return true;
}

float cIP2_2DTextEntry::Measure(const XString& text) const
{
    return m_pFont != nullptr && !text.IsEmpty() ? static_cast<float>(m_pFont->GetTextWidth(text, true)) : 0.0f;
}

// Unscrolled position: the left edge plus the width of the characters before the caret. Callers
// add inset and scroll themselves.
float cIP2_2DTextEntry::CaretX() const
{
    const float left = GetFinalPos()[0] - GetRect().w / 2.0f;
    return left + Measure(m_Text.MidChars(0, m_nCaretIndex));
}

void cIP2_2DTextEntry::AdvanceCaret()
{
    if (m_nCaretIndex >= m_Text.GetCharCount())
        return;
    // Moves even without a font, which lets the loop in ReadKeyboardText finish.
    ++m_nCaretIndex;
    if (m_pFont == nullptr)
        return;
    const float right = GetFinalPos()[0] + GetRect().w / 2.0f;
    // The inset is kept free on the right too. With the right edge at 400 and an inset of 5, a
    // caret at 397 passes 395; a measured step of 8 takes the scroll from 0 to -8 and the caret to
    // 389.
    if (CaretX() + m_fTextOffset + m_fScrollOffset > right - m_fTextOffset)
        m_fScrollOffset -= Measure(m_Text.MidChars(m_nCaretIndex - 1, kScrollStepCharacters));
}

void cIP2_2DTextEntry::BeginEditing()
{
    SetEditing(true);
}

// Ends editing without committing or running the dialog action, which EndEditing does.
void cIP2_2DTextEntry::StopEditing()
{
    SetEditing(false);
}

void cIP2_2DTextEntry::EndEditing()
{
    if (!m_bEditing)
        return;
    // The commit comes first so the dialog action runs after the data update; on false the entry
    // may no longer exist.
    if (!Commit())
        return;
    if (GetDialogAction() != 0)
        if (auto* dialog = dynamic_cast<cIP2_2DDialog*>(GetOwnerDialog()))
        {
            const cIP2_FocusSystem::Watch watch(this);
            dialog->OnDialogAction(this, GetDialogAction());
            // The dialog's callback may have deleted the entry (with its dialog, or alone).
            if (watch.Get() == nullptr)
                return;
        }
    if (!GetClickSound().IsEmpty())
        PlaySound(GetClickSound().GetString());
    SetEditing(false);
}

// ---- the scene file ----

bool cIP2_2DTextEntry::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& entry = record["text_entry"];
    // Falls back to the stored id when the font isn't resolved, so saving doesn't lose it.
    entry["m_FontID"] = static_cast<Json::UInt>(m_pFont != nullptr ? m_pFont->GetId().GetFull() : m_FontID);
    entry["m_bSetGet"] = m_bSetGet;
    entry["m_uCharacterLimit"] = static_cast<Json::UInt>(m_uCharacterLimit);
    entry["m_fTextOffset"] = static_cast<double>(m_fTextOffset);
    entry["m_bChatBoxStyle"] = m_bChatBoxStyle;
    entry["m_bCustomisationDialogStyle"] = m_bCustomisationDialogStyle;
    return true;
}

bool cIP2_2DTextEntry::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* entry = cIPB_JsonMember(&record, "text_entry");
    SetFontID(IP2_JsonU32(entry, "m_FontID"));
    m_bSetGet = IP2_JsonTrue(entry, "m_bSetGet");
    // A file without a limit (0) keeps the default: a limit of 0 would empty every text typed.
    m_uCharacterLimit = IP2_JsonU32(entry, "m_uCharacterLimit");
    if (m_uCharacterLimit == 0)
        m_uCharacterLimit = kDefaultCharacterLimit;
    m_fTextOffset = cIPB_JsonFloat(entry, "m_fTextOffset");
    m_bChatBoxStyle = IP2_JsonTrue(entry, "m_bChatBoxStyle");
    m_bCustomisationDialogStyle = IP2_JsonTrue(entry, "m_bCustomisationDialogStyle");
    // Makes the next Render fetch the look again for the loaded record.
    SetFlag(kDirty_Style);
    return true;
}
