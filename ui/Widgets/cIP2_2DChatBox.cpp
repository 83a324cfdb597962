/*
 * Keeps a font's text box in step with an item's rectangle, and passes taps and scroll input on to
 * other items. Update looks up the linked entry, runs the item base's update, then PrepareLayout
 * writes the rectangle and alignments into the font object; Render writes them again, but only
 * after a first Update has set m_bLayoutReady. Scroll and page input goes to the list frame's
 * scroll bar, and presses and clicks go through TapTarget to the text entry. The settings are
 * saved and loaded under the "chat_box" key.
 */
#include "ui/Widgets/cIP2_2DChatBox.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_Fonts.h"
#include "ui/Widgets/IP2_LinkCheck.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

cIP2_2DChatBox::cIP2_2DChatBox()
{
    ResetFields();
    SetWidth(200.0f);
    SetHeight(30.0f);
}

// Shared by the constructor and Reset. m_FontID is not among the fields, so after a Reset the font
// pointer is null while the ID stays, and ResolveResources can find the font again from it.
void cIP2_2DChatBox::ResetFields()
{
    m_shadow = false;
    m_bSetGet = false;
    m_bVerticalAlignment = false;
    m_bLayoutReady = false;
    m_bGlobalChat = false;
    m_pFont = nullptr;
    m_Align = 0;
    m_shadow_colour_r = m_shadow_colour_g = m_shadow_colour_b = 0.0f;
    m_shadow_colour_a = 1.0f;
    m_shadow_offsetx = m_shadow_offsety = 3.0f;
    m_nLineSpace = 0;
    m_bFocusOnEntryWhenClicked = false;
    m_LinkedTextEntryID = 0;
    m_LinkedTextEntry.Clear();
}

void cIP2_2DChatBox::Reset()
{
    ResetFields();
    // The item base's reset, not the list frame's: the frame's fields stay as they are.
    cIP2_2DP::Reset();
    // The size is set after the base's reset, so that 200 x 30 is what remains whatever the base
    // leaves.
    SetWidth(200.0f);
    SetHeight(30.0f);
}

cIP2_2DP* cIP2_2DChatBox::Clone() const
{
    auto* copy = new cIP2_2DChatBox();
    // A failed Assign gives null and leaves nothing behind; otherwise the caller receives a new
    // item.
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    copy->m_shadow = m_shadow;
    copy->m_bSetGet = m_bSetGet;
    copy->m_bVerticalAlignment = m_bVerticalAlignment;
    copy->m_bLayoutReady = m_bLayoutReady;
    copy->m_bGlobalChat = m_bGlobalChat;
    copy->m_pFont = m_pFont;
    copy->m_Align = m_Align;
    copy->m_shadow_colour_r = m_shadow_colour_r;
    copy->m_shadow_colour_g = m_shadow_colour_g;
    copy->m_shadow_colour_b = m_shadow_colour_b;
    copy->m_shadow_colour_a = m_shadow_colour_a;
    copy->m_shadow_offsetx = m_shadow_offsetx;
    copy->m_shadow_offsety = m_shadow_offsety;
    copy->m_nLineSpace = m_nLineSpace;
    copy->m_bFocusOnEntryWhenClicked = m_bFocusOnEntryWhenClicked;
    copy->m_LinkedTextEntryID = m_LinkedTextEntryID;
    // The held reference is copied along with its ID. When it leads to nothing in the copy's own
    // scene, ResolveLinkedEntry searches that scene by the ID.
    copy->m_LinkedTextEntry = m_LinkedTextEntry;
    copy->m_FontID = m_FontID;
    return copy;
}

void cIP2_2DChatBox::ResolveResources()
{
    m_pFont = IP2_FontOf(m_FontID);
}

void cIP2_2DChatBox::SetFontID(uint32_t fontId)
{
    m_FontID = fontId;
    m_pFont = IP2_FontOf(fontId);
}

// ---- the linked entry ----

void cIP2_2DChatBox::ResolveLinkedEntry()
{
    // An entry already held wins: the ID is read only while the reference leads to nothing in the
    // scene, so a changed ID does not replace an entry that is still there.
    if (m_LinkedTextEntry.Get(GetScene()) != nullptr || !IP2_IsRealID(m_LinkedTextEntryID))
        return;
    // Only a text entry takes the taps: an ID of another kind of item links nothing.
    if ((m_LinkedTextEntryID >> 16) != cIP2_2DTextEntry::kType)
        return;
    cIP2_2DP* found = GetScene() != nullptr ? GetScene()->GetItemByXID(m_LinkedTextEntryID) : nullptr;
    if (dynamic_cast<cIP2_2DTextEntry*>(found) != nullptr)
        m_LinkedTextEntry.Set(found);
}

cIP2_2DTextEntry* cIP2_2DChatBox::GetLinkedTextEntry()
{
    // The static cast holds because ResolveLinkedEntry stores an item only after a dynamic cast
    // has shown it to be a text entry. Keep that check if the reference is ever set elsewhere.
    return static_cast<cIP2_2DTextEntry*>(m_LinkedTextEntry.Get(GetScene()));
}

cIP2_2DTextEntry* cIP2_2DChatBox::TapTarget()
{
    // With the focus option off this is null even when an entry is linked, so OnPress and OnClick
    // treat both cases alike.
    return m_bFocusOnEntryWhenClicked ? GetLinkedTextEntry() : nullptr;
}

// ---- the frame ----

void cIP2_2DChatBox::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                            const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    // Looked up every frame, so an entry that joins the scene after the box, or replaces a deleted
    // one, is still found.
    ResolveLinkedEntry();
    {
        // The item base's update pulls the bound field, whose callback may delete the box.
        const cIP2_2DScene::ItemWalk walk(GetScene());
        cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
        if (walk.Gone(this))
            return;
    }
    SetFlagBits(kFlag_Localised, true);
    PrepareLayout();
    m_bLayoutReady = true;
}

void cIP2_2DChatBox::PrepareLayout()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (m_pFont == nullptr || system == nullptr)
        return;
    // The rectangle is given by its centre. A box of 200 x 30 centred on (300, 200) has its left
    // at 200 and its top at 185; only that corner is converted, and right and bottom are then the
    // converted corner plus 200 and 30.
    const cIP2_Rect& rect = GetRect();
    float left = rect.x - rect.w / 2.0f;
    float top = rect.y - rect.h / 2.0f;
    system->ScreenToCentredPixel(&left, &top);
    // The box lives in the font object, not in this item. A clone holds the same font pointer, so
    // whichever of them wrote last decides where the text goes.
    m_pFont->boxLeft = left;
    m_pFont->boxTop = top;
    m_pFont->boxRight = left + rect.w;
    m_pFont->boxBottom = top + rect.h;
    m_pFont->horizontalAlignment = m_Align;
    m_pFont->verticalAlignment = m_bVerticalAlignment ? 1 : 0;
}

void cIP2_2DChatBox::Render()
{
    if (!IsShown() || !m_bLayoutReady)
        return;
    // Written again just before drawing, since another user of the same font may have changed its
    // box since Update. A hidden box returns earlier and keeps its redraw mark.
    PrepareLayout();
    ClearRedraw();
}

// ---- input ----

void cIP2_2DChatBox::OnPress()
{
    if (cIP2_2DTextEntry* entry = TapTarget())
        entry->BeginEditing();
}

// Answers false on every path, with or without a linked entry. Without one the click is left to
// the list frame.
bool cIP2_2DChatBox::OnClick(uint32_t flags)
{
    cIP2_2DTextEntry* entry = TapTarget();
    if (entry == nullptr)
    {
        cIP2_PCListFrame::OnClick(flags);
        return false;
    }
    // The focus move runs the old focus's reactions (a text entry commits its text to its field,
    // whose callback may delete items): the box and the entry are only reached through watches.
    const cIP2_FocusSystem::Watch target(entry);
    if (cIP2_2DScene* scene = GetScene())
        scene->GetFocusSystem().FocusItem(entry, 2);
    // Editing starts only after the old focus has finished its reactions, and only if the entry
    // outlived them. The watch gives null for a deleted entry, and this box's own fields are not
    // used after the focus move.
    if (auto* still = static_cast<cIP2_2DTextEntry*>(target.Get()))
        still->BeginEditing();
    return false;
}

bool cIP2_2DChatBox::OnInputTop(bool pressed)
{
    cIP2_2DP* bar = GetScrollBar();
    // Without a scroll bar the input counts as not handled, as in OnInputBottom and OnScroll.
    return bar != nullptr && bar->OnInputTop(pressed);
}

bool cIP2_2DChatBox::OnInputBottom(bool pressed)
{
    cIP2_2DP* bar = GetScrollBar();
    return bar != nullptr && bar->OnInputBottom(pressed);
}

bool cIP2_2DChatBox::OnInputPageUp(bool pressed)
{
    // The page turns on release. The press is taken too, and true is answered even without a
    // scroll bar, so page input does not travel past the chat box.
    if (!pressed)
        if (auto* bar = dynamic_cast<cIP2_2DScrollBar*>(GetScrollBar()))
            bar->PageListUp();
    return true;
}

bool cIP2_2DChatBox::OnInputPageDown(bool pressed)
{
    if (!pressed)
        if (auto* bar = dynamic_cast<cIP2_2DScrollBar*>(GetScrollBar()))
            bar->PageListDown();
    return true;
}

bool cIP2_2DChatBox::OnScroll(float amount)
{
    cIP2_2DP* bar = GetScrollBar();
    return bar != nullptr && bar->OnScroll(amount);
}

// ---- the scene file and the editor check ----

bool cIP2_2DChatBox::SerialiseOut(Json::Value& record) const
{
    // The list frame's own keys are not part of a chat box's record.
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& box = record["chat_box"];
    // The font in use gives the ID where there is one: SetFont changes the pointer and not
    // m_FontID, so the stored number may belong to an earlier font.
    box["m_FontID"] = static_cast<Json::UInt>(m_pFont != nullptr ? m_pFont->GetId().GetFull() : m_FontID);
    box["m_shadow"] = m_shadow;
    box["m_bSetGet"] = m_bSetGet;
    box["m_Align"] = static_cast<Json::Int>(m_Align);
    box["m_shadow_colour_a"] = static_cast<double>(m_shadow_colour_a);
    box["m_shadow_colour_r"] = static_cast<double>(m_shadow_colour_r);
    box["m_shadow_colour_g"] = static_cast<double>(m_shadow_colour_g);
    box["m_shadow_colour_b"] = static_cast<double>(m_shadow_colour_b);
    box["m_shadow_offsetx"] = static_cast<double>(m_shadow_offsetx);
    box["m_shadow_offsety"] = static_cast<double>(m_shadow_offsety);
    box["m_bVerticalAlignment"] = m_bVerticalAlignment;
    box["m_nLineSpace"] = static_cast<Json::Int>(m_nLineSpace);
    box["m_bGlobalChat"] = m_bGlobalChat;
    box["m_bFocusOnEntryWhenClicked"] = m_bFocusOnEntryWhenClicked;
    box["m_LinkedTextEntryID"] = static_cast<Json::UInt>(m_LinkedTextEntryID);
    return true;
}

bool cIP2_2DChatBox::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* box = cIPB_JsonMember(&record, "chat_box");
    // Goes through SetFontID so that the pointer is looked up together with the ID.
    SetFontID(IP2_JsonU32(box, "m_FontID"));
    m_bSetGet = IP2_JsonTrue(box, "m_bSetGet");
    m_Align = static_cast<int32_t>(IP2_JsonU32(box, "m_Align"));
    m_shadow_colour_a = cIPB_JsonFloat(box, "m_shadow_colour_a");
    m_shadow_colour_r = cIPB_JsonFloat(box, "m_shadow_colour_r");
    m_shadow_colour_g = cIPB_JsonFloat(box, "m_shadow_colour_g");
    m_shadow_colour_b = cIPB_JsonFloat(box, "m_shadow_colour_b");
    m_shadow_offsetx = cIPB_JsonFloat(box, "m_shadow_offsetx");
    m_shadow_offsety = cIPB_JsonFloat(box, "m_shadow_offsety");
    m_nLineSpace = static_cast<int32_t>(IP2_JsonU32(box, "m_nLineSpace"));
    m_bGlobalChat = IP2_JsonTrue(box, "m_bGlobalChat");
    // For this member and the two after it, an absent or null value keeps what the box already
    // has. The members above are assigned whatever the record holds.
    if (const rapidjson::Value* value = cIPB_JsonMember(box, "m_bVerticalAlignment"); value && !value->IsNull())
        m_bVerticalAlignment = value->IsTrue();
    if (const rapidjson::Value* value = cIPB_JsonMember(box, "m_bFocusOnEntryWhenClicked"); value && !value->IsNull())
        m_bFocusOnEntryWhenClicked = value->IsTrue();
    if (const rapidjson::Value* value = cIPB_JsonMember(box, "m_LinkedTextEntryID"); value && !value->IsNull())
        m_LinkedTextEntryID = IP2_JsonU32(box, "m_LinkedTextEntryID");
    return true;
}

bool cIP2_2DChatBox::AnalyseIDs()
{
    if (GetScene() == nullptr)
        return true;
    const bool problem = cIP2_2DP::AnalyseIDs();
    // The link check stands left of the "or", so a bad link is reported even when the base has
    // already found a problem.
    return IP2_ReportBadLink(*this, "LinkedTextEntryID", m_LinkedTextEntryID) || problem;
}
