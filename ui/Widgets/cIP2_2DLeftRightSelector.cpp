/*
 * Draws a bar with an arrow at either end and a text across it, and steps the index of a bound
 * data field left or right. Input lights one arrow, and a release or click steps towards the lit
 * one. Step() moves the index and ApplyData() fetches that element, copies its text, picture and
 * colour into the item and publishes its ID. Dirty flags tie the halves together: Prepare() must
 * have resolved style and touch areas before anything is drawn, and a change to the picture shows
 * only once kDirty_Redraw makes Render() record it again.
 */
#include "ui/Widgets/cIP2_2DLeftRightSelector.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID.h"
#include "XRender/primitives/XPrimitive.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleState.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

namespace
{
// Prepare() passes the count 2 along with these names, so a state added here needs that number
// changed too.
constexpr const char* kStateNames[] = {"Unfocused", "Focused"};
// The text sits this far above the bar's centre line, inside a box that leaves this share of
// the width free on each side.
constexpr float kTextLift = 5.0f;
constexpr float kTextMargin = 0.05f;

// With no 2D system there is no clock to ask, and the answer is false.
bool Editing()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && !system->GetClock().IsRunning();
}
} // namespace

cIP2_2DLeftRightSelector::cIP2_2DLeftRightSelector()
{
    ResetFields();
}

cIP2_2DLeftRightSelector::~cIP2_2DLeftRightSelector()
{
    DropCapture();
}

// The handle is forgotten even when there is no primitive system left to free it, so a second call
// does nothing.
void cIP2_2DLeftRightSelector::DropCapture()
{
    if (m_pCaptured == nullptr)
        return;
    if (XPrimitiveSystem* primitives = GetPrimitiveSystem())
        primitives->FreeHandle(m_pCaptured);
    m_pCaptured = nullptr;
}

// Shared by the constructor and Reset(), so a reset item starts from the same values as a new one.
void cIP2_2DLeftRightSelector::ResetFields()
{
    m_bDataWrap = 1;
    m_Text = "SelectorText";
    m_look.Clear();
    m_OriginalTexWidth = 0.0f;
    m_LitArrow = kArrow_Left;
    std::fill(std::begin(m_LeftTouch), std::end(m_LeftTouch), 0.0f);
    std::fill(std::begin(m_RightTouch), std::end(m_RightTouch), 0.0f);
    // Touch rectangles are centre x, centre y, width and height. The size of 1 only stands until
    // Prepare() works out the real areas.
    m_LeftTouch[2] = m_LeftTouch[3] = m_RightTouch[2] = m_RightTouch[3] = 1.0f;
    m_bFocusJustArrived = 0;
    m_TouchDimensionsWidth = m_TouchDimensionsHeight = 0.0f;
    m_bDataDirty = 0;
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
    SetFlag(kDirty_Size | kDirty_Style);
}

void cIP2_2DLeftRightSelector::Reset()
{
    // The base goes first, so that the values set in ResetFields() are the ones that remain.
    cIP2_PCSelector::Reset();
    ResetFields();
}

// The caller owns the copy. When Assign() refuses, the half-made copy is deleted and null is
// returned.
cIP2_2DP* cIP2_2DLeftRightSelector::Clone() const
{
    auto* copy = new cIP2_2DLeftRightSelector();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopySharedInto(*copy);
    std::copy(std::begin(m_Tint), std::end(m_Tint), copy->m_Tint);
    copy->m_OriginalTexWidth = m_OriginalTexWidth;
    copy->m_TouchDimensionsWidth = m_TouchDimensionsWidth;
    copy->m_TouchDimensionsHeight = m_TouchDimensionsHeight;
    // The copy resolves its own style and records its own picture.
    return copy;
}

// Style is handled before size because a fetched style sets kDirty_Size, which the second block
// then settles in the same call. A false return leaves kDirty_Style set, so the next Render()
// tries the fetch again and nothing is drawn until both states have an entry.
bool cIP2_2DLeftRightSelector::Prepare()
{
    if ((GetDirty() & kDirty_Style) != 0)
    {
        cIPB_String& clickSound = const_cast<cIPB_String&>(GetClickSound());
        m_look.Fetch(*this, kStateNames, 2, clickSound, m_FocusSound, true);
        // With an unfocused texture the touch width becomes twice the arrow's width, so an arrow
        // 32 wide gets an area of 64. Without one, the width that was loaded or copied stays.
        if (m_look.Texture(kState_Unfocused) != nullptr)
            m_TouchDimensionsWidth = 2.0f * m_OriginalTexWidth;
        if (m_look.Entry(kState_Unfocused) == nullptr || m_look.Entry(kState_Focused) == nullptr)
            return false;
        SetFlag(kDirty_Size);
        ClearDirty(kDirty_Style);
    }
    if ((GetDirty() & kDirty_Size) != 0)
    {
        const cIP2_Rect& rect = GetRect();
        const float t = m_TouchDimensionsWidth;
        // Puts each area flush with the item's end. With an item 400 wide and t = 64, edge is 200
        // - 32 = 168: the left area spans -200 to -136 and the right one 136 to 200.
        const float edge = rect.w / 2.0f - t / 2.0f;
        const float left[4] = {-edge, 0.0f, t, rect.h};
        const float right[4] = {edge, 0.0f, t, rect.h};
        std::copy(left, left + 4, m_LeftTouch);
        std::copy(right, right + 4, m_RightTouch);
        ClearDirty(kDirty_Size);
    }
    return true;
}

void cIP2_2DLeftRightSelector::DrawArrow(int32_t arrow)
{
    // Without focus neither arrow is lit, though m_LitArrow still remembers a side.
    const bool lit = IsFocused() && m_LitArrow == arrow;
    const int32_t state = lit ? kState_Focused : kState_Unfocused;
    cRM_Texture* texture = m_look.Texture(state);
    const cIP2_Rect& rect = GetRect();
    const float t = m_OriginalTexWidth;
    // The arrow's centre lies half its width in from the item's end: with t = 32 and a width of
    // 400, at -184 on the left and 184 on the right.
    const float x = arrow == kArrow_Left ? t / 2.0f - rect.w / 2.0f : rect.w / 2.0f - t / 2.0f;
    const float h = texture != nullptr ? static_cast<float>(texture->GetHeight()) : rect.h;
    // The rectangle's x places nothing: the arrow's offset goes into the matrix, along the
    // item's own x axis.
    XMatrix4f matrix = GetWorldMatrix();
    // Row 0 holds the item's x axis and row 3 its position, so the offset follows the item's
    // rotation and scale. At a scale of 2, an offset of -184 moves the arrow by -368.
    for (int c = 0; c < 3; ++c)
        matrix.m[3][c] += x * matrix.m[0][c];
    XPrimitive* p = DrawTexturedQuad(texture, cIP2_Rect{0.0f, 0.0f, t, h}, matrix, GetLayer());
    if (p == nullptr)
        return;
    // Both arrows use the same texture for a given state; swapping the u coordinates mirrors it
    // for the left one.
    if (arrow == kArrow_Left)
        std::swap(p->uLeft, p->uRight);
    for (XPrimitiveColour& corner : p->colours)
        corner = XPrimitiveColour{m_Tint[0], m_Tint[1], m_Tint[2], m_Tint[3]};
    if (const cIP2_StyleState* entry = m_look.Entry(state))
    {
        p->effect[0] = entry->saturation;
        p->effect[1] = entry->lightness;
    }
}

void cIP2_2DLeftRightSelector::DrawText()
{
    // A token is translated on the first draw after SetDataText() cleared kFlag_TextDone, not on
    // each draw. An empty token leaves m_Text as it is.
    if (!HasFlagBits(kFlag_TextDone) && !m_TextToken.empty())
    {
        std::string text;
        bool translated = false;
        TranslateText(m_TextToken.c_str(), nullptr, text, translated);
        SetSelectorText(text.c_str(), translated);
        SetFlagBits(kFlag_TextDone, true);
    }
    FM_Font* font = ShownFont(m_FontID);
    if (font == nullptr || m_Text.empty())
        return;
    // The text takes its colour and alignment from the unfocused entry even while the item has
    // focus; only the arrows change with the state. Without an entry, m_TextColour and alignment 1
    // are used.
    const cIP2_StyleState* look = m_look.Entry(kState_Unfocused);
    float colour[4] = {m_TextColour[0], m_TextColour[1], m_TextColour[2], m_TextColour[3]};
    int32_t alignment = 1;
    if (look != nullptr)
    {
        colour[0] = look->Red() / 255.0f;
        colour[1] = look->Green() / 255.0f;
        colour[2] = look->Blue() / 255.0f;
        colour[3] = look->Alpha() / 255.0f;
        alignment = look->alignment;
    }
    const cIP2_Rect& rect = GetRect();
    font->horizontalAlignment = alignment;
    // For a width of 400 the box runs from -200 + 20 = -180 to -180 + 360 = 180.
    font->boxLeft = -rect.w / 2.0f + kTextMargin * rect.w;
    font->boxRight = font->boxLeft + (1.0f - 2.0f * kTextMargin) * rect.w;
    // The font's box runs down the screen (its top the smaller number), and the text is
    // centred in it vertically.
    font->boxTop = -rect.h / 2.0f;
    font->boxBottom = rect.h / 2.0f;
    font->verticalAlignment = 1;
    XMatrix4f matrix = GetWorldMatrix();
    // Added straight to the position, so unlike the arrows' offset the lift is not turned or
    // scaled with the item.
    matrix.m[3][1] += kTextLift;
    font->DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer(), &matrix, m_Text.c_str(), colour,
                   HasFlagBits(kFlag_Localised));
}

// Runs either between BeginCapture() and EndCapture() or directly in a frame, so it must draw the
// whole picture by itself. The text comes last, after the bar it stands on.
void cIP2_2DLeftRightSelector::Record()
{
    DrawArrow(kArrow_Left);
    DrawArrow(kArrow_Right);
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    const cIP2_Rect& rect = GetRect();
    // The bar fills what the arrows leave: 400 - 2 * 32 = 336. When the arrows take up the whole
    // width, no bar is drawn.
    const float barWidth = rect.w - 2.0f * m_OriginalTexWidth;
    if (primitives != nullptr && barWidth > 0.0f)
        if (XPrimitive* p = primitives->NewPrimitive(GetDrawLayer(), 0))
            FillQuad(p, cIP2_Rect{0.0f, 0.0f, barWidth, rect.h}, GetWorldMatrix(), GetLayer());
    DrawText();
}

void cIP2_2DLeftRightSelector::Render()
{
    if (!IsShown() || !Prepare())
        return;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (primitives == nullptr)
        return;
    // Where the primitive system can capture, the picture is recorded when it changed and the
    // frames draw the capture; where it cannot, each frame draws the picture itself.
    if (primitives->GetCapture().IsSetUp())
    {
        const XMatrix4f& m = GetWorldMatrix();
        if (m_pCaptured == nullptr || (GetDirty() & kDirty_Redraw) != 0)
        {
            // The old handle is handed over here and the member cleared, so it does not name the
            // old picture while the new one is recorded. If EndCapture() gives back null, nothing
            // is drawn this frame and the next one records again.
            primitives->BeginCapture(m_pCaptured, 0);
            m_pCaptured = nullptr;
            Record();
            m_pCaptured = primitives->EndCapture();
            // Remembering the position lets a moved item reuse its capture. Recorded at x = 100
            // with centreX 103, and now at 130, it is drawn at 103 + 130 - 100 = 133.
            m_CapturedAt[0] = m.m[3][0];
            m_CapturedAt[1] = m.m[3][1];
        }
        // The capture is centred on what it holds, which need not be centred on the item (the
        // text stands above the bar's middle): it goes back where it was recorded, moved as
        // far as the item has moved since.
        if (m_pCaptured != nullptr)
            primitives->DrawCaptured(GetDrawLayer(), GetLayer(), m_pCaptured,
                                     m_pCaptured->centreX + m.m[3][0] - m_CapturedAt[0],
                                     m_pCaptured->centreY + m.m[3][1] - m_CapturedAt[1]);
    }
    else
        Record();
    // The touch areas are drawn outside the capture, so they never become part of the recorded
    // picture.
    if (Editing())
    {
        static const float kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        for (const float* touch : {m_LeftTouch, m_RightTouch})
        {
            const XMatrix4f& m = GetWorldMatrix();
            primitives->AddQuad(GetDrawLayer(), kBlue, 0, m.m[3][0] + touch[0] - touch[2] / 2.0f,
                                m.m[3][1] + touch[1] + touch[3] / 2.0f, 0.0f, touch[2], touch[3], 0.0f);
        }
    }
    ClearRedraw();
}

void cIP2_2DLeftRightSelector::GetFocusAnchor(float out[3]) const
{
    GetFinalPos3(out);
    out[2] = 0.0f;
}

// The lit arrow is part of the captured picture, so setting m_LitArrow without the redraw flag
// would leave the old arrow showing.
void cIP2_2DLeftRightSelector::Light(int32_t arrow)
{
    m_LitArrow = arrow;
    SetFlag(kDirty_Redraw);
}

// Expects centred coordinates, as OnPress() converts them. The left area is tested first and wins
// where the two overlap; a point outside both leaves the lit arrow alone.
void cIP2_2DLeftRightSelector::PressAt(float x, float y)
{
    for (const int32_t arrow : {kArrow_Left, kArrow_Right})
    {
        const float* touch = GetTouchRect(arrow);
        if (!HitTest(x, y, touch[0], touch[1], touch[2], touch[3]))
            continue;
        if (m_LitArrow != arrow || m_bFocusJustArrived != 0)
            Light(arrow);
        return;
    }
}

// A press only lights the arrow under the pointer. The index moves in OnRelease(), which steps
// towards whichever arrow is lit by then.
void cIP2_2DLeftRightSelector::OnPress()
{
    cIP2_2DP::OnPress();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (flow == nullptr || system == nullptr)
        return;
    float x = flow->GetTracker().m_current.x;
    float y = flow->GetTracker().m_current.y;
    system->ScreenToCentred(&x, &y);
    PressAt(x, y);
}

void cIP2_2DLeftRightSelector::OnRelease()
{
    // Step() passes on the answer of ApplyData(), which is also true when no field is bound or
    // there is no data, so focus is given up in those cases too.
    if (Step(m_LitArrow == kArrow_Left, true))
        KillFocus();
}

bool cIP2_2DLeftRightSelector::OnClick(uint32_t flags)
{
    if ((flags & kClick_Press) != 0)
        Step(m_LitArrow == kArrow_Left, true);
    return true;
}

// A press lights the left arrow, and returns false if it was lit already, which tells the caller
// that the press changed nothing here. A call without a press settles which arrow is lit after
// focus has arrived. The parent is told in either case.
bool cIP2_2DLeftRightSelector::OnInputLeft(bool pressed, float x)
{
    (void)x;
    if (cIP2_2DP* parent = GetParent())
        parent->OnChildInputLeft(this);
    if (pressed)
    {
        if (m_LitArrow == kArrow_Left)
            return false;
        Light(kArrow_Left);
        return true;
    }
    if (m_bFocusJustArrived != 0)
    {
        // Arrived from the right: the side the focus came from is lit.
        Light(kArrow_Right);
        m_bFocusJustArrived = 0;
    }
    return true;
}

bool cIP2_2DLeftRightSelector::OnInputRight(bool pressed, float x)
{
    (void)x;
    if (cIP2_2DP* parent = GetParent())
        parent->OnChildInputRight(this);
    if (pressed)
    {
        if (m_LitArrow == kArrow_Right)
            return false;
        Light(kArrow_Right);
        return true;
    }
    if (m_bFocusJustArrived != 0)
    {
        // The mirror of OnInputLeft(): moving right, the focus came from the left, so the left
        // arrow is lit.
        Light(kArrow_Left);
        m_bFocusJustArrived = 0;
    }
    return true;
}

bool cIP2_2DLeftRightSelector::OnInputUp(bool pressed, float x)
{
    (void)x;
    if (cIP2_2DP* parent = GetParent())
        parent->OnChildInputUp(this);
    return ArriveVertically(pressed);
}

bool cIP2_2DLeftRightSelector::OnInputDown(bool pressed, float x)
{
    (void)x;
    if (cIP2_2DP* parent = GetParent())
        parent->OnChildInputDown(this);
    return ArriveVertically(pressed);
}

// Picks the arrow for focus arriving from above or below. A source whose x is greater lights the
// right arrow, whatever it is. Otherwise a selector less than half this item's width away passes
// on its own lit arrow: with a width of 400, one 50 to the left does, one 300 to the left does
// not. In the remaining cases the left arrow is lit.
bool cIP2_2DLeftRightSelector::ArriveVertically(bool pressed)
{
    if (pressed || m_bFocusJustArrived == 0)
        return false;
    cIP2_2DScene* scene = GetScene();
    const cIP2_2DP* source = scene != nullptr ? scene->GetFocusSystem().GetNavigationSource(true) : nullptr;
    const float ownX = GetWorldMatrix().m[3][0];
    int32_t arrow = kArrow_Left;
    if (source != nullptr)
    {
        const float sourceX = source->GetWorldMatrix().m[3][0];
        const auto* sibling = dynamic_cast<const cIP2_2DLeftRightSelector*>(source);
        if (sourceX > ownX)
            arrow = kArrow_Right;
        else if (sibling != nullptr && std::fabs(sourceX - ownX) < GetRect().w / 2.0f)
            arrow = sibling->m_LitArrow;
    }
    Light(arrow);
    m_bFocusJustArrived = 0;
    return true;
}

bool cIP2_2DLeftRightSelector::SetFocus(uint32_t flags)
{
    if (!cIP2_PCListFrame::SetFocus(flags))
        return false;
    // The lit arrow's focused picture is recorded only when the picture is redrawn.
    SetFlag(kDirty_Redraw);
    // Stays set until an input call without a press picks the arrow, or until focus is lost.
    m_bFocusJustArrived = 1;
    PushNDSContext(GetBinding().m_SendToID);
    return true;
}

bool cIP2_2DLeftRightSelector::KillFocus()
{
    cIP2_PCListFrame::KillFocus();
    SetFlag(kDirty_Redraw);
    m_bFocusJustArrived = 0;
    return true;
}

bool cIP2_2DLeftRightSelector::NavigateLeft(bool pressed, bool notify)
{
    (void)pressed;
    Step(true, notify);
    return true;
}

bool cIP2_2DLeftRightSelector::NavigateRight(bool pressed, bool notify)
{
    (void)pressed;
    Step(false, notify);
    return true;
}

bool cIP2_2DLeftRightSelector::Step(bool left, bool notify)
{
    m_LastStep = left ? kStep_Left : kStep_Right;
    SetNDSDataIndex(StepIndex(left, GetNDSDataIndex(), GetElementCount(), true), notify);
    // Marks the coming fetch as the user's choice. ApplyData() clears it only once an element has
    // been fetched, so after an unfinished fetch the next call still counts as a choice.
    m_bDataDirty = 1;
    return ApplyData();
}

// Returns true when the element was applied, and also when no field is bound or there is no data;
// any other fetch result gives false and leaves the item unchanged.
bool cIP2_2DLeftRightSelector::ApplyData()
{
    if (!IP2_IsRealID(m_LocalFieldID) && !IsCustomField())
        return true;
    // Read before the flag is cleared below, because the dirty action group is marked only for a
    // step, not for a plain data refresh.
    const bool chosen = m_bDataDirty != 0;
    cNDS_CallbackData record;
    const Fetch fetched = FetchElement(record, chosen);
    if (fetched != kFetch_Done)
        return fetched == kFetch_NoData;
    m_bDataDirty = 0;
    m_LastStep = kStep_None;
    SetNDSGlobalContext(record.m_OutID);
    // Empty or zero parts of the record are skipped, so the item keeps its earlier text, picture
    // or colour for them.
    if (record.m_TextID.GetLength() > 0)
        SetDataText(record.m_TextID.GetBuffer());
    m_Value = record.m_Value;
    if (record.m_Text.GetLength() > 0)
    {
        SetTextDirtyFlag(record.m_bTextLocalised != 0);
        SetText(record.m_Text.GetBuffer(), record.m_bTextLocalised);
    }
    if (record.m_TextureID != 0)
        SetDataBitmap(record.m_TextureID, record.m_TextureRect, record);
    if (record.GetPackedColour() != 0)
        SetDataColour(record.GetPackedColour());
    const int32_t index = GetNDSDataIndex();
    if (m_DataList.GetTyped() != nullptr)
        m_DataList.SetRemembered(0, index);
    const bool custom = IsCustomField();
    // A custom field publishes the record's own ID; otherwise the ID is looked up from the index,
    // and only then is it stored as the selected value.
    const uint32_t element = custom ? record.m_OutID : GetElementID(index);
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (!custom && system != nullptr)
        system->GetNDS().m_SelectedValue = static_cast<int32_t>(element);
    SetDataSent(true);
    if (chosen && GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
    SetNDSGlobalContext(element);
    GetBinding().m_ID = element;
    const uint8_t hinge = GetBinding().m_HingeSet;
    // The range check guards the array index below; a value of kHingeCount or more sets no hinge.
    if (hinge < cNDS_System::kHingeCount && system != nullptr)
    {
        system->GetNDS().m_Hinges[hinge].m_Value = static_cast<int32_t>(record.m_OutID);
        system->GetNDS().m_Hinges[hinge].m_bChanged = true;
    }
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
    if (GetDirtyOnFocus())
        PushNDSContext(GetBinding().m_SendToID);
    // The capture still shows the previous element until it is recorded again.
    SetFlag(kDirty_Redraw);
    return true;
}

bool cIP2_2DLeftRightSelector::UpdateData()
{
    // Taken before the base's pull, which clears the bit once it has the field's count or
    // record: read after it, the element would never be shown until the user stepped.
    const bool stale = (GetDirty() & kDirty_Data) != 0;
    if (!cIP2_PCListFrame::UpdateData())
        return false;
    if (stale)
    {
        ClearDirty(kDirty_Data);
        ApplyData();
    }
    return true;
}

// Null is taken as an empty token. Only the token is stored here; DrawText() translates it when
// the picture is next drawn.
void cIP2_2DLeftRightSelector::SetDataText(const char* text)
{
    m_TextToken = text != nullptr ? text : "";
    SetFlagBits(kFlag_TextDone, false);
}

// For example 0xFF8000FF gives red 1, green 128 / 255 (about 0.5), blue 0 and alpha 1.
void cIP2_2DLeftRightSelector::SetDataColour(uint32_t packed)
{
    // Packed as the records carry it: alpha in the low byte, then red, green and blue.
    m_Tint[0] = static_cast<float>((packed >> 24) & 0xFFu) / 255.0f;
    m_Tint[1] = static_cast<float>((packed >> 16) & 0xFFu) / 255.0f;
    m_Tint[2] = static_cast<float>((packed >> 8) & 0xFFu) / 255.0f;
    m_Tint[3] = static_cast<float>(packed & 0xFFu) / 255.0f;
    SetFlag(kDirty_Redraw);
}

bool cIP2_2DLeftRightSelector::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    // Indexing creates the "selbox" object if the base has not written it. The keys below must
    // match those read in SerialiseIn().
    Json::Value& box = record["selbox"];
    WriteSharedKeys(box);
    box["m_TouchDimensionsWidth"] = static_cast<double>(m_TouchDimensionsWidth);
    box["m_TouchDimensionsHeight"] = static_cast<double>(m_TouchDimensionsHeight);
    box["m_OriginalTexWidth"] = static_cast<double>(m_OriginalTexWidth);
    return true;
}

bool cIP2_2DLeftRightSelector::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* box = ReadSharedKeys(record);
    m_TouchDimensionsWidth = cIPB_JsonFloat(box, "m_TouchDimensionsWidth");
    m_TouchDimensionsHeight = cIPB_JsonFloat(box, "m_TouchDimensionsHeight");
    m_OriginalTexWidth = cIPB_JsonFloat(box, "m_OriginalTexWidth");
    // Makes the next Prepare() fetch the style and, through kDirty_Size, rebuild the touch areas
    // from the widths just read.
    SetFlag(kDirty_Style);
    return true;
}
