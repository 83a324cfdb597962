/*
 * Carries a two-state value between its data binding, the user's clicks and the screen. A draw
 * first makes sure the style's pictures are in hand, then layers the box picture chosen by focus,
 * the mark chosen by the value or lock, and the title. Releasing a click asks for the lock again,
 * flips the value if it may and passes it on through UpdateData. The lock's callback can destroy
 * the box, so Update and OnClick both check a guard after it before they write a member.
 */
#include "ui/Widgets/cIP2_2DTickBox.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleState.h"

namespace
{
// The order must match the State enum, because Render picks textures and entries from m_look by
// those enum values.
constexpr const char* kStateNames[] = {"Unticked", "Ticked", "Focused"};
constexpr const char* kChannels[] = {"m_TextColourR", "m_TextColourG", "m_TextColourB", "m_TextColourA"};
// The title keeps this far from the box's edge.
constexpr float kTitleGap = 10.0f;
// A title beside the box sits this much below its centre line.
constexpr float kTitleDrop = 5.0f;

} // namespace

// The vertical axis grows upwards. For a box 40 by 30 centred at (100, 50) with a line height of
// 20, right gives (130, 45), above (100, 75), below (100, 5) and left (70, 45). Below also
// subtracts the line height, so that the whole line clears the box and not just its anchor.
cIP2_2DTickBox::TitlePlace cIP2_2DTickBox::PlaceTitle(int32_t titlePos, float x, float y, float w, float h,
                                                      float lineHeight)
{
    switch (titlePos)
    {
    case kTitle_Right:
        return {x + w / 2.0f + kTitleGap, y - kTitleDrop, 0};
    case kTitle_Above:
        return {x, y + h / 2.0f + kTitleGap, 1};
    case kTitle_Below:
        return {x, y - (h / 2.0f + kTitleGap + lineHeight), 1};
    // Alignment 2 makes the text end at the anchor, so a longer title grows away from the box.
    default:
        return {x - (w / 2.0f + kTitleGap), y - kTitleDrop, 2};
    }
}

cIP2_2DTickBox::cIP2_2DTickBox()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

void cIP2_2DTickBox::ResetFields()
{
    // The resolved states and textures stay: a reset box need not ask the style guide again.
    m_title.Clear();
    for (float& channel : m_TextColour)
        channel = 1.0f;
    m_Value = 1;
    m_TitlePos = kTitle_Right;
    m_bLocked = 0;
    m_bDataDirty = 0;
    SetTitle("Tick Box", false);
}

// The two flags and the focus setting come after the base's reset, so the box ends clickable and
// focusable whatever the base leaves there.
void cIP2_2DTickBox::Reset()
{
    ResetFields();
    cIP2_PCListFrame::Reset();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// The caller owns the copy, and gets null when the base part cannot be assigned. The style lookup
// count is not carried over.
cIP2_2DP* cIP2_2DTickBox::Clone() const
{
    auto* copy = new cIP2_2DTickBox();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    copy->m_title = m_title;
    copy->m_look = m_look;
    copy->m_pLockedTexture = m_pLockedTexture;
    for (int i = 0; i < 4; ++i)
        copy->m_TextColour[i] = m_TextColour[i];
    copy->m_Value = m_Value;
    copy->m_TitlePos = m_TitlePos;
    copy->m_bLocked = m_bLocked;
    copy->m_bDataDirty = m_bDataDirty;
    copy->m_FocusSound.Set(m_FocusSound.GetString());
    return copy;
}

void cIP2_2DTickBox::SetTitle(const char* text, bool translated)
{
    m_title.Set(*this, text, translated, false);
}

void cIP2_2DTickBox::SetFont(uint32_t fontId)
{
    m_title.SetFontID(*this, fontId, false);
}

void cIP2_2DTickBox::ResolveResources()
{
    m_title.ResolveFont();
    // The text is copied out first because clearing the title empties the buffer it sits in.
    const std::string title = m_title.m_Title.GetBuffer();
    m_title.m_Title.Clear();
    SetTitle(title.c_str(), true);
}

// Stores only the text id and marks the translation as outstanding; DrawTitle calls Localise
// before it draws.
void cIP2_2DTickBox::SetDataText(const char* text)
{
    m_title.m_LocaliseTitleToken.Set(text);
    SetFlagBits(kFlag_TextDone, false);
}

void cIP2_2DTickBox::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                            const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    // The lock's callback may end the box's page while the scene walks it: the box is not
    // written once it is gone.
    const cIP2_2DScene::ItemWalk walk(GetScene());
    cIP2_PCListFrame::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
    if (walk.Gone(this))
        return;
    // The answer waits in a local, since writing m_bLocked straight from the call would touch a
    // destroyed box if the callback ended its page.
    const bool locked = IsLocked(GetNDSGlobalContext());
    if (!walk.Gone(this))
        m_bLocked = locked ? 1 : 0;
}

// A clean style costs no lookup. When the fetch fails the style mark stays set, so the next Render
// tries again, and each try raises m_StyleLookups.
bool cIP2_2DTickBox::ApplyStyle()
{
    if ((GetDirty() & kDirty_Style) == 0)
        return true;
    ++m_StyleLookups;
    // The cast hands Fetch the frame's own click sound rather than a copy; OnClick plays that same
    // string.
    cIPB_String& clickSound = const_cast<cIPB_String&>(GetClickSound());
    if (!m_look.Fetch(*this, kStateNames, 3, clickSound, m_FocusSound, true))
        return false;
    ClearDirty(kDirty_Style);
    return true;
}

void cIP2_2DTickBox::Render()
{
    if (!ApplyStyle())
        return;
    // Ticked is never a box picture: it is drawn as a separate mark on top, so a box can look
    // focused and ticked at once.
    const int32_t boxState = IsFocused() ? kState_Focused : kState_Unticked;
    if (m_look.Texture(boxState) == nullptr)
    {
        // Marking the style again makes the next draw repeat the lookup. Nothing is drawn and the
        // redraw mark is not cleared.
        SetFlag(kDirty_Style);
        return;
    }
    m_look.Draw(*this, boxState);
    // A locked box shows its locked picture when the style gave one, else the mark of its
    // value: a ticked box must not look unticked only because it is locked.
    cRM_Texture* mark = nullptr;
    if (m_bLocked != 0 && m_pLockedTexture != nullptr)
        mark = m_pLockedTexture;
    else if (m_Value == 1)
        mark = m_look.Texture(kState_Ticked);
    if (mark != nullptr)
    {
        const cIP2_Rect& rect = GetRect();
        // One layer above the item's own, so the mark covers the box picture.
        DrawTexturedQuadWorld(mark, cIP2_Rect{0.0f, 0.0f, rect.w, rect.h}, GetLayer() + 1);
    }
    // The value decides whether the title shows, not the focus: a focused box with value 1 follows
    // the Ticked entry's showTitle.
    const cIP2_StyleState* valueState = m_look.Entry(m_Value == 1 ? kState_Ticked : kState_Unticked);
    if (valueState != nullptr && valueState->showTitle != 0)
        DrawTitle();
    ClearRedraw();
}

void cIP2_2DTickBox::DrawTitle()
{
    FM_Font* font = m_title.ResolveFont();
    if (font == nullptr)
        return;
    m_title.Localise(*this, false);
    if (m_title.m_Title.GetLength() == 0)
        return;
    // This is a copy, so moving its translation row to the title's anchor leaves the item's own
    // transform alone while keeping its rotation and scale.
    XMatrix4f matrix = GetWorldMatrix();
    const cIP2_Rect& rect = GetRect();
    const TitlePlace place = PlaceTitle(m_TitlePos, matrix.m[3][0], matrix.m[3][1], rect.w, rect.h, font->lineHeight);
    matrix.m[3][0] = place.x;
    matrix.m[3][1] = place.y;
    // These settings belong to the font object, not to this box, so they are written before each
    // draw. The clip switch is set both ways, so that a value left by an earlier user of the font
    // does not apply here.
    font->boxLeft = font->boxTop = font->boxRight = font->boxBottom = 0.0f;
    font->horizontalAlignment = place.alignment;
    font->clip = HasFlagBits(kFlag_Clipping);
    if (font->clip)
    {
        const cIP2_Rect& clip = GetClipRect();
        font->clipRect[0] = clip.x;
        font->clipRect[1] = clip.y;
        font->clipRect[2] = clip.w;
        font->clipRect[3] = clip.h;
    }
    font->DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer(), &matrix, m_title.m_Title.GetBuffer(),
                   m_TextColour, HasFlagBits(kFlag_Localised));
}

// A focus the base refuses plays no sound and asks for no redraw.
bool cIP2_2DTickBox::SetFocus(uint32_t flags)
{
    if (!cIP2_PCListFrame::SetFocus(flags))
        return false;
    SetFlag(kDirty_Redraw);
    if (!m_FocusSound.IsEmpty())
        PlaySound(m_FocusSound.GetString());
    return true;
}

bool cIP2_2DTickBox::KillFocus()
{
    cIP2_PCListFrame::KillFocus();
    SetFlag(kDirty_Redraw);
    return true;
}

bool cIP2_2DTickBox::OnClick(uint32_t flags)
{
    if ((flags & kClick_Press) != 0)
    {
        if (!GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
        return true;
    }
    // Asked again: the answer may have changed since the frame's update. The lock's callback
    // may end the box's page: the click ends there.
    const cIP2_FocusSystem::Watch alive(this);
    const bool locked = IsLocked(GetNDSGlobalContext());
    if (alive.Get() == nullptr)
        return true;
    m_bLocked = locked ? 1 : 0;
    if (m_bLocked == 0)
    {
        // Any value other than 1 counts as unticked, so a bound value of 5 becomes 1 on the first
        // click and 0 on the second.
        m_Value = m_Value == 1 ? 0 : 1;
        m_bDataDirty = 1;
    }
    // Reached by a locked box too: its value and m_bDataDirty stay as they were, but the group is
    // still marked and UpdateData still runs.
    MarkDirtyActionGroup();
    SetFlag(kDirty_Data | kDirty_Redraw);
    // The value goes to the game's field, which may rebuild the screen the box stood on.
    if (UpdateData())
        SetDataSent(true);
    return true;
}

// The ticked value and the lock are not written here. An empty title or text id is left out of the
// record.
bool cIP2_2DTickBox::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    Json::Value& box = record["tickbox"];
    if (m_title.m_Title.GetLength() > 0)
        box["m_Title"] = m_title.m_Title.GetBuffer();
    if (m_title.m_LocaliseTitleToken.GetLength() > 0)
        box["m_LocaliseTitleToken"] = m_title.m_LocaliseTitleToken.GetBuffer();
    box["m_FontID"] = static_cast<Json::UInt>(m_title.m_FontID);
    box["m_TitleWidth"] = static_cast<double>(m_title.m_TitleWidth);
    for (int i = 0; i < 4; ++i)
        box[kChannels[i]] = static_cast<double>(m_TextColour[i]);
    box["m_TitlePos"] = static_cast<Json::Int>(m_TitlePos);
    return true;
}

bool cIP2_2DTickBox::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* box = cIPB_JsonMember(&record, "tickbox");
    // A "tickbox" member that is not an object is treated as if it were absent.
    if (box != nullptr && !box->IsObject())
        box = nullptr;
    SetFont(IP2_ButtonTitle::FileFontID(IP2_JsonU32(box, "m_FontID")));
    IP2_JsonTextIfPresent(box, "m_Title", m_title.m_Title);
    IP2_JsonTextIfPresent(box, "m_LocaliseTitleToken", m_title.m_LocaliseTitleToken);
    m_title.m_TitleWidth = cIPB_JsonFloat(box, "m_TitleWidth");
    for (int i = 0; i < 4; ++i)
        m_TextColour[i] = cIPB_JsonFloat(box, kChannels[i]);
    m_TitlePos = IP2_JsonI32(box, "m_TitlePos");
    if (GetStyle().IsEmpty())
        SetStyle("Normal");
    // Whatever style the record named is looked up at the next draw: a box read over one that
    // had resolved another style must not keep that style's pictures.
    SetFlag(kDirty_Style);
    return true;
}
