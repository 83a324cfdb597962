/*
 * Runs a button through three states that choose the style entry drawn, the scale eased to and,
 * unless data set one, the title's colour. Focus changes and clicks set m_State and aim m_look;
 * Render fetches a dirty style, then eases and draws. A release either sends the data at once
 * through SendData or opens a keyboard, whose text PollKeyboard, called from Update, sends later.
 * Sending runs callbacks that may delete the button, so what follows it must first check that the
 * button is still there.
 */
#include "ui/Widgets/cIP2_2DButton.h"

#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleState.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_KeyboardLink.h"

namespace
{
// In the order of the State enum: the index of a name is the state number m_look is asked for.
constexpr const char* kStateNames[] = {"NotFocused", "Focused", "Pressed"};
constexpr float kDefaultColour[4] = {44.0f / 255.0f, 89.0f / 255.0f, 126.0f / 255.0f, 1.0f};

// Mode 0 does the whole click. Mode 1 changes only the look and plays the sound, mode 2 only sends
// and activates, and a higher mode does nothing. Without a 2D system the mode is 0.
int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

// Rounds to the nearest byte, so 44/255 comes back as 44. Channels are expected within 0 to 1,
// since the mask wraps and does not clamp.
uint32_t Byte(float channel)
{
    return static_cast<uint32_t>(std::lround(channel * 255.0f)) & 0xFFu;
}

std::string Translated(cIP2_KeyboardLink& link, const std::string& textId)
{
    return textId.empty() ? std::string() : link.Translate(textId.c_str());
}
} // namespace

cIP2_2DButton::cIP2_2DButton()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// Nobody would poll the request once the button is gone, so it is closed here.
cIP2_2DButton::~cIP2_2DButton()
{
    CloseKeyboard();
}

// Shared by the constructor and Reset. The keyboard is closed first, while its request number is
// still held, and the default title is set after m_title.Clear, which would wipe it.
void cIP2_2DButton::ResetFields()
{
    CloseKeyboard();
    m_title.Clear();
    m_look.Clear();
    for (int i = 0; i < 4; ++i)
        m_TextColour[i] = kDefaultColour[i];
    m_bTextColourFromData = false;
    m_DataValue = 1;
    m_State = kState_NotFocused;
    m_bKeyboardAllowed = true;
    m_KeyboardText.clear();
    m_KeyboardDefaultText.clear();
    m_KeyboardResult = 0;
    m_bKeepLoadedSize = false;
    m_FocusSound.Set(nullptr);
    SetTitle("Button", false);
}

void cIP2_2DButton::Reset()
{
    ResetFields();
    cIP2_PCListFrame::Reset();
    // Set again after the base's Reset, so the button ends up clickable and focusable whatever
    // that did to the flags.
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// An open keyboard request is not copied: it belongs to one button, and the copy's destructor
// would otherwise close the original's. The look's entries and textures are copied as pointers, so
// both buttons share them.
cIP2_2DP* cIP2_2DButton::Clone() const
{
    auto* copy = new cIP2_2DButton();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    copy->m_title = m_title;
    copy->m_look = m_look;
    for (int i = 0; i < 4; ++i)
        copy->m_TextColour[i] = m_TextColour[i];
    copy->m_DataValue = m_DataValue;
    copy->m_State = m_State;
    copy->m_KeyboardText = m_KeyboardText;
    copy->m_KeyboardDefaultText = m_KeyboardDefaultText;
    copy->m_KeyboardResult = m_KeyboardResult;
    copy->m_FocusSound.Set(m_FocusSound.GetString());
    return copy;
}

void cIP2_2DButton::ResolveResources()
{
    m_title.ResolveFont();
    // Clearing the flag makes the next draw localise the token again.
    SetFlagBits(kFlag_TextDone, false);
}

void cIP2_2DButton::SetTitle(const char* text, bool translated)
{
    m_title.Set(*this, text, translated, true);
}

void cIP2_2DButton::SetFontID(uint32_t fontId)
{
    m_title.SetFontID(*this, fontId, true);
}

void cIP2_2DButton::SetTitleFont(const char* name, uint32_t size)
{
    const FM_Font* font = FM_FontManager::GetInstance()->FindFont(name, size);
    // ID 0 stands for no font found, which makes the title take the default font and keep that
    // font's ID.
    SetFontID(font != nullptr ? font->GetId().GetFull() : 0u);
}

void cIP2_2DButton::SetDataText(const char* text)
{
    m_title.m_LocaliseTitleToken.Set(text);
    SetFlagBits(kFlag_TextDone, false);
}

void cIP2_2DButton::SetText(const char* text, uint8_t flags)
{
    // Only the first character counts, so "-5" is ignored as well as "-".
    if (text != nullptr && text[0] == '-')
        return;
    SetTitle(text, flags != 0);
}

// Red is in bits 8 to 15, green in 16 to 23 and blue in 24 to 31: 0x7E592CFF gives 44, 89, 126 and
// alpha 255, the default colour.
void cIP2_2DButton::SetDataColour(uint32_t packed)
{
    m_TextColour[0] = static_cast<float>((packed >> 8) & 0xFFu) / 255.0f;
    m_TextColour[1] = static_cast<float>((packed >> 16) & 0xFFu) / 255.0f;
    m_TextColour[2] = static_cast<float>((packed >> 24) & 0xFFu) / 255.0f;
    m_TextColour[3] = static_cast<float>(packed & 0xFFu) / 255.0f;
    m_bTextColourFromData = true;
}

// Answers with the button's own colour, even while the title is drawn in the style's.
uint32_t cIP2_2DButton::GetTitleColour() const
{
    return cIP2_PackColour(Byte(m_TextColour[0]), Byte(m_TextColour[1]), Byte(m_TextColour[2]), Byte(m_TextColour[3]));
}

void cIP2_2DButton::SetIconImage(uint32_t id, const char* name)
{
    SetResID(id);
    if (id == 0)
        cIPB_LogError("ERROR ----> Missing Texture %s\n", name != nullptr ? name : "");
}

// On failure the dirty flag stays set, so the next draw tries again.
bool cIP2_2DButton::ApplyStyle()
{
    if ((GetDirty() & kDirty_Style) == 0)
        return true;
    cIPB_String& clickSound = const_cast<cIPB_String&>(GetClickSound());
    if (!m_look.Fetch(*this, kStateNames, 3, clickSound, m_FocusSound, m_bKeepLoadedSize))
        return false;
    ClearDirty(kDirty_Style);
    // The size read from a file is kept for one successful fetch only; a later style change sizes
    // the item from its texture again.
    m_bKeepLoadedSize = false;
    // A state taken before the style was read (a screen's first focus comes before its first
    // draw) aimed at no entry: its scale is the style's from now on.
    m_look.Aim(m_State, m_look.m_TargetScale);
    return true;
}

void cIP2_2DButton::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                           const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    cIP2_PCListFrame::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
    // Catches a focus that went away without KillFocus. A pressed button is left alone, as its
    // release sets the state.
    if (!IsFocused() && m_State == kState_Focused)
    {
        m_State = kState_NotFocused;
        SetFlag(kDirty_Redraw);
    }
    // Polled for as long as the request lives, whatever the state or focus: a keyboard the
    // button stopped asking about would hold the request open for ever.
    if (m_KeyboardRequest != 0)
        PollKeyboard();
}

// An early return leaves the redraw flag set, so a button whose style is not ready still counts as
// needing a draw.
void cIP2_2DButton::Render()
{
    if (!ApplyStyle() || m_look.Entry(m_State) == nullptr)
        return;
    m_look.Ease(*this);
    m_look.Draw(*this, m_State);
    if (m_look.Entry(m_State)->showTitle != 0)
        DrawTitle();
    ClearRedraw();
}

void cIP2_2DButton::DrawTitle()
{
    FM_Font* font = m_title.ResolveFont();
    if (font == nullptr)
        return;
    // Localised before the length test, because a token may be what fills an empty title.
    m_title.Localise(*this, true);
    if (m_title.m_Title.GetLength() == 0)
        return;
    const cIP2_StyleState* entry = m_look.Entry(m_State);
    float colour[4] = {m_TextColour[0], m_TextColour[1], m_TextColour[2], m_TextColour[3]};
    if (!m_bTextColourFromData && entry != nullptr)
    {
        colour[0] = entry->Red() / 255.0f;
        colour[1] = entry->Green() / 255.0f;
        colour[2] = entry->Blue() / 255.0f;
        colour[3] = entry->Alpha() / 255.0f;
    }
    // Alignment and box are fields of the font object, not of the button, so they are written
    // before each draw.
    font->horizontalAlignment = entry != nullptr ? entry->alignment : 1;
    const cIP2_Rect& rect = GetRect();
    // Leaves 5% of the width free on each side: for a width of 200 the box runs from -90 to 90.
    font->boxLeft = -rect.w / 2.0f + 0.05f * rect.w;
    font->boxRight = font->boxLeft + 0.9f * rect.w;
    font->boxTop = -rect.h / 2.0f;
    font->boxBottom = rect.h / 2.0f;
    if (HasFlagBits(kFlag_Clipping))
    {
        const cIP2_Rect& clip = GetClipRect();
        font->clip = true;
        font->clipRect[0] = clip.x;
        font->clipRect[1] = clip.y;
        font->clipRect[2] = clip.w;
        font->clipRect[3] = clip.h;
    }
    // The matrix is a copy, so raising the text by 5 units does not move the button.
    XMatrix4f matrix = GetWorldMatrix();
    matrix.m[3][1] += 5.0f;
    font->DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer(), &matrix, m_title.m_Title.GetBuffer(), colour,
                   HasFlagBits(kFlag_Localised));
}

bool cIP2_2DButton::SetFocus(uint32_t flags)
{
    if (!cIP2_PCListFrame::SetFocus(flags))
        return false;
    // Focus that arrives during a press must not end the press, so Pressed stays.
    if (m_State != kState_Pressed)
        m_State = kState_Focused;
    m_look.Aim(m_State, m_look.m_TargetScale);
    SetFlag(kDirty_Redraw);
    if (!m_FocusSound.IsEmpty())
        PlaySound(m_FocusSound.GetString());
    return true;
}

bool cIP2_2DButton::KillFocus()
{
    cIP2_PCListFrame::KillFocus();
    m_State = kState_NotFocused;
    // The fallback of 1 undoes the shrink of a press when the style has no entry for the state.
    m_look.Aim(m_State, 1.0f);
    SetFlag(kDirty_Redraw);
    return true;
}

bool cIP2_2DButton::SendData()
{
    // The watch must exist before the first call that can run callbacks, since it is what tells at
    // the end whether the button survived.
    const cIP2_FocusSystem::Watch watch(this);
    PlayEvent(kClickEvent, 0, 0, GetFullID(), -1.0f);
    MarkDirtyActionGroup();
    // The data is marked dirty before UpdateData, which is the call that passes it on.
    m_bDataDirty = 1;
    SetFlag(kDirty_Data);
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
    if (!UpdateData())
        return false; // the field's callback deleted the button
    SetDataSent(true);
    // An owner that is not a cIP2_2DDialog fails the cast and is not told the action.
    if (GetDialogAction() != 0)
        if (auto* dialog = dynamic_cast<cIP2_2DDialog*>(GetOwnerDialog()))
            dialog->OnDialogAction(this, GetDialogAction());
    // The dialog's callback may have deleted the button (with its dialog, or alone).
    return watch.Get() != nullptr;
}

// A press only changes the look and returns false; sending and activating wait for the release.
bool cIP2_2DButton::OnClick(uint32_t flags)
{
    const int32_t mode = ClickMode();
    if ((flags & kClick_Press) != 0)
    {
        if (mode >= 2)
            return false;
        m_State = kState_Pressed;
        m_look.Aim(kState_Pressed, kPressedScale);
        return false;
    }
    if (mode == 0 || mode == 1)
    {
        // The state leaves Pressed before the style entry is read below, so in mode 0 the focused
        // or unfocused entry decides about the keyboard. The sound is played before SendData,
        // which may delete the button.
        m_State = HasFocus() ? kState_Focused : kState_NotFocused;
        if (!GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
    }
    if (mode == 0 || mode == 2)
    {
        const cIP2_StyleState* entry = m_look.Entry(m_State);
        // With no keyboard link, or with the keyboard not allowed, the data is sent at once
        // instead. When SendData answers false the button no longer exists, so the click ends
        // without touching a member.
        if (entry != nullptr && entry->showKeyboard != 0 && m_bKeyboardAllowed && cIP2_KeyboardLink::Get() != nullptr)
            OpenKeyboard();
        else if (!SendData())
            return false;
    }
    if (mode == 2)
        return Activate();
    if (mode != 0 && mode != 1)
        return false;
    SetFlag(kDirty_Redraw);
    m_look.Aim(m_State, m_look.m_TargetScale);
    return mode == 0 ? Activate() : false;
}

void cIP2_2DButton::OpenKeyboard()
{
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    // One request at a time: a click while a keyboard is open changes nothing, not even the last
    // result.
    if (link == nullptr || m_KeyboardRequest != 0)
        return;
    // Zeroed before the entry is checked, so an attempt that opens nothing reads as canceled.
    m_KeyboardResult = 0;
    const cIP2_StyleState* entry = m_look.Entry(m_State);
    if (entry == nullptr)
        return;
    // The style's three texts are text IDs and are translated; the default text is passed as it
    // stands.
    m_KeyboardRequest =
        link->Open(Translated(*link, entry->keyboardTitle), m_KeyboardDefaultText, Translated(*link, entry->keyboardInstructions),
                   Translated(*link, entry->keyboardDescription), entry->keyboardLength);
}

void cIP2_2DButton::CloseKeyboard()
{
    cIP2_KeyboardLink::Close(m_KeyboardRequest);
}

void cIP2_2DButton::PollKeyboard()
{
    cIP2_KeyboardLink* link = cIP2_KeyboardLink::Get();
    if (link == nullptr || m_KeyboardRequest == 0)
    {
        // Without a link there is nothing to ask, so the number is dropped and a later click can
        // open a new request.
        m_KeyboardRequest = 0;
        return;
    }
    if (!link->HasNewText(m_KeyboardRequest))
    {
        // Closed without text: the request ends, nothing is sent, and a click opens it again.
        if (link->IsClosed(m_KeyboardRequest))
            CloseKeyboard();
        return;
    }
    std::string text = link->TakeText(m_KeyboardRequest, &m_KeyboardResult);
    // Empty text from a keyboard that is still open is no answer yet: the request stays and is
    // polled again.
    if (text.empty())
    {
        if (link->IsClosed(m_KeyboardRequest))
            CloseKeyboard();
        return;
    }
    // Closed after the text is taken, which needs the request, and before UpdateData, whose
    // callback may delete the button.
    CloseKeyboard();
    m_KeyboardText = std::move(text);
    m_title.m_LocaliseTitleToken.Clear();
    MarkDirtyActionGroup();
    m_bDataDirty = 1;
    SetFlag(kDirty_Data);
    // False means the button was deleted, so the sent mark is set only on true.
    if (UpdateData())
        SetDataSent(true);
}

// Writes the members SerialiseIn reads back under the same names. An empty title or token is left
// out.
bool cIP2_2DButton::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    Json::Value& button = record["button"];
    if (m_title.m_Title.GetLength() > 0)
        button["m_Title"] = m_title.m_Title.GetBuffer();
    if (m_title.m_LocaliseTitleToken.GetLength() > 0)
        button["m_LocaliseTitleToken"] = m_title.m_LocaliseTitleToken.GetBuffer();
    button["m_FontID"] = static_cast<Json::UInt>(m_title.m_FontID);
    button["m_TitleWidth"] = static_cast<double>(m_title.m_TitleWidth);
    const char* channels[] = {"m_TextColourR", "m_TextColourG", "m_TextColourB", "m_TextColourA"};
    for (int i = 0; i < 4; ++i)
        button[channels[i]] = static_cast<double>(m_TextColour[i]);
    return true;
}

bool cIP2_2DButton::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* button = cIPB_JsonMember(&record, "button");
    // A "button" member that is not an object is treated like a missing one.
    if (button != nullptr && !button->IsObject())
        button = nullptr;
    // The font comes first because setting it measures the title again, which would overwrite the
    // width read from the file below.
    SetFontID(IP2_ButtonTitle::FileFontID(IP2_JsonU32(button, "m_FontID")));
    // As typed: the file's title keeps its escapes and its measured width.
    IP2_JsonTextIfPresent(button, "m_Title", m_title.m_Title);
    IP2_JsonTextIfPresent(button, "m_LocaliseTitleToken", m_title.m_LocaliseTitleToken);
    m_title.m_TitleWidth = cIPB_JsonFloat(button, "m_TitleWidth");
    const char* channels[] = {"m_TextColourR", "m_TextColourG", "m_TextColourB", "m_TextColourA"};
    for (int i = 0; i < 4; ++i)
        m_TextColour[i] = cIPB_JsonFloat(button, channels[i]);
    // The dirty style makes the next draw fetch entries and textures; the flag set with it keeps
    // that fetch from replacing the loaded size with the texture's.
    SetFlag(kDirty_Style);
    m_bKeepLoadedSize = true;
    return true;
}
