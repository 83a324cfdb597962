/*
 * Runs a tab as a machine of four states: focus and selection changes look up the next state in a
 * table indexed by the current one, and that state picks the style entry that is drawn. Select
 * first drops the other tabs of the group, then shows this tab's page and either takes the focus
 * or gives it up. The style is fetched at a draw, while its dirty flag is up. m_bSelected and
 * m_State are stored separately, so code that changes the selection has to update both.
 */
#include "ui/Widgets/cIP2_2DTabButton.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleState.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

namespace
{
// In the order of the State enum: Fetch takes the names in this order and Entry is asked by state
// number, so the two must change together.
constexpr const char* kStateNames[] = {"NotSelected", "Selected", "FocusedNotSelected", "FocusedSelected"};
using Tab = cIP2_2DTabButton;

// The state each move leads to from each state, in state order.
constexpr int32_t kOnFocus[] = {Tab::kState_FocusedNotSelected, Tab::kState_FocusedSelected,
                                Tab::kState_FocusedNotSelected, Tab::kState_FocusedSelected};
// Indexed by the current state: kState_FocusedSelected is 3, and entry 3 is kState_Selected, so a
// tab that loses the focus stays selected.
constexpr int32_t kOnKillFocus[] = {Tab::kState_NotSelected, Tab::kState_Selected, Tab::kState_NotSelected,
                                    Tab::kState_Selected};
constexpr int32_t kOnSelect[] = {Tab::kState_Selected, Tab::kState_Selected, Tab::kState_FocusedSelected,
                                 Tab::kState_FocusedSelected};
constexpr int32_t kOnDeselect[] = {Tab::kState_NotSelected, Tab::kState_NotSelected, Tab::kState_FocusedNotSelected,
                                   Tab::kState_FocusedNotSelected};

// OnClick splits on this: 1 gives only the click sound and look, 2 only the selection and data
// update, 0 both. Without a system the tab acts as in mode 0.
int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

constexpr const char* kChannels[] = {"m_TextColourR", "m_TextColourG", "m_TextColourB", "m_TextColourA"};
} // namespace

cIP2_2DTabButton::cIP2_2DTabButton()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

void cIP2_2DTabButton::ResetFields()
{
    m_title.Clear();
    m_look.Clear();
    for (float& channel : m_TextColour)
        channel = 1.0f;
    m_DataValue = 1;
    m_bUsesShoulderButtons = false;
    m_bLoseFocusWhenClicked = false;
    m_bKeepLoadedSize = false;
    m_TabButtonGroup = 0;
    m_TabMenuID = 0;
    m_bFirstTab = false;
    m_State = kState_NotSelected;
    m_bSelected = false;
    m_bPressed = false;
    m_FocusSound.Set(nullptr);
    // Comes after m_title.Clear, which would otherwise wipe the default title.
    SetTitle("Button", false);
}

void cIP2_2DTabButton::Reset()
{
    ResetFields();
    cIP2_PCListFrame::Reset();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// m_bPressed is left at false in the copy, so a click that the original has not yet reported
// through TakePressed is not reported twice.
cIP2_2DP* cIP2_2DTabButton::Clone() const
{
    auto* copy = new cIP2_2DTabButton();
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
    copy->m_bUsesShoulderButtons = m_bUsesShoulderButtons;
    copy->m_bLoseFocusWhenClicked = m_bLoseFocusWhenClicked;
    copy->m_bKeepLoadedSize = m_bKeepLoadedSize;
    copy->m_TabButtonGroup = m_TabButtonGroup;
    copy->m_TabMenuID = m_TabMenuID;
    copy->m_bFirstTab = m_bFirstTab;
    copy->m_State = m_State;
    copy->m_bSelected = m_bSelected;
    copy->m_FocusSound.Set(m_FocusSound.GetString());
    return copy;
}

void cIP2_2DTabButton::ResolveResources()
{
    m_title.SetFontID(*this, m_title.m_FontID, false);
}

void cIP2_2DTabButton::SetDataText(const char* text)
{
    m_title.m_LocaliseTitleToken.Set(text);
    SetFlagBits(kFlag_TextDone, false);
}

void cIP2_2DTabButton::SetText(const char* text, uint8_t flags)
{
    // A text that starts with '-' leaves the title as it is: both "-" and "-5" change nothing.
    // Null passes this test and goes on to SetTitle.
    if (text != nullptr && text[0] == '-')
        return;
    SetTitle(text, flags != 0);
}

// False means the style could not be fetched. The dirty flag then stays up, so the next Render
// tries again and draws nothing until it succeeds.
bool cIP2_2DTabButton::ApplyStyle()
{
    if ((GetDirty() & kDirty_Style) == 0)
        return true;
    cIPB_String& clickSound = const_cast<cIPB_String&>(GetClickSound());
    if (!m_look.Fetch(*this, kStateNames, 4, clickSound, m_FocusSound, m_bKeepLoadedSize))
        return false;
    ClearDirty(kDirty_Style);
    // Holds for one fetch only: SerialiseIn raises it, and a later style change is fetched without
    // it.
    m_bKeepLoadedSize = false;
    // A state taken before the style was read (a screen's first focus comes before its first
    // draw) aimed at no entry: its scale is the style's from now on.
    m_look.Aim(m_State, m_look.m_TargetScale);
    return true;
}

void cIP2_2DTabButton::Render()
{
    if (!ApplyStyle() || m_look.Entry(m_State) == nullptr)
        return;
    m_look.Ease(*this);
    m_look.Draw(*this, m_State);
    if (m_look.Entry(m_State)->showTitle != 0)
        DrawTitle();
    ClearRedraw();
}

void cIP2_2DTabButton::DrawTitle()
{
    FM_Font* font = m_title.ResolveFont();
    if (font == nullptr)
        return;
    m_title.Localise(*this, false);
    if (m_title.m_Title.GetLength() == 0)
        return;
    float colour[4] = {m_TextColour[0], m_TextColour[1], m_TextColour[2], m_TextColour[3]};
    if (const cIP2_StyleState* entry = m_look.Entry(m_State))
    {
        colour[0] = entry->Red() / 255.0f;
        colour[1] = entry->Green() / 255.0f;
        colour[2] = entry->Blue() / 255.0f;
        colour[3] = entry->Alpha() / 255.0f;
    }
    // No box: the title is centred on the tab.
    font->boxLeft = font->boxTop = font->boxRight = font->boxBottom = 0.0f;
    font->horizontalAlignment = 1;
    if (HasFlagBits(kFlag_Clipping))
    {
        const cIP2_Rect& clip = GetClipRect();
        font->clip = true;
        font->clipRect[0] = clip.x;
        font->clipRect[1] = clip.y;
        font->clipRect[2] = clip.w;
        font->clipRect[3] = clip.h;
    }
    XMatrix4f matrix = GetWorldMatrix();
    // Shifts a copy of the matrix, so the item itself stays put. A line height of 30 lowers the y
    // translation by 30 / 2 - 5 = 10.
    matrix.m[3][1] -= font->lineHeight / 2.0f - 5.0f;
    font->DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer(), &matrix, m_title.m_Title.GetBuffer(), colour,
                   HasFlagBits(kFlag_Localised));
}

// Leaves m_bSelected alone; Select and DropSelection set it beside their call.
void cIP2_2DTabButton::MoveTo(int32_t state)
{
    m_State = state;
    m_look.Aim(m_State, m_look.m_TargetScale);
    SetFlag(kDirty_Redraw);
}

bool cIP2_2DTabButton::SetFocus(uint32_t flags)
{
    if (!cIP2_PCListFrame::SetFocus(flags))
        return false;
    MoveTo(kOnFocus[m_State]);
    if (!m_FocusSound.IsEmpty())
        PlaySound(m_FocusSound.GetString());
    return true;
}

bool cIP2_2DTabButton::KillFocus()
{
    // The base's answer is not used: the state moves on and the result is true either way.
    cIP2_PCListFrame::KillFocus();
    MoveTo(kOnKillFocus[m_State]);
    return true;
}

void cIP2_2DTabButton::ShowMenu(bool shown)
{
    cIP2_2DP* menu = cIP2_2DScene::FindItem(GetScene(), m_TabMenuID);
    if (menu == nullptr)
        return;
    // Hiding works on whatever item the ID finds, showing only on a menu. An ID that finds nothing
    // is ignored.
    if (!shown)
        menu->SetActive(false);
    else if (menu->IsMenu())
        menu->SetActive(true);
}

// Ends in kState_NotSelected from any state. From kState_FocusedSelected (3), KillFocus moves to
// kState_Selected (1) and the deselect table then gives 0.
void cIP2_2DTabButton::DropSelection()
{
    ShowMenu(false);
    m_bSelected = false;
    KillFocus();
    MoveTo(kOnDeselect[m_State]);
}

void cIP2_2DTabButton::Deselect()
{
    DropSelection();
}

void cIP2_2DTabButton::Select()
{
    cIP2_2DScene* scene = GetScene();
    if (scene != nullptr)
    {
        // A copy: a tab's deselection may have the focus system rebuild its groups.
        const std::vector<cIP2_2DTabButton*> tabs = scene->GetFocusSystem().GetTabGroup(m_TabButtonGroup);
        // The others go first because dropping a tab hides its page: if two tabs name the same
        // menu, it would be hidden again after this tab had shown it.
        for (cIP2_2DTabButton* tab : tabs)
            if (tab != nullptr && tab != this)
                tab->DropSelection();
    }
    m_bSelected = true;
    ShowMenu(true);
    MoveTo(kOnSelect[m_State]);
    // The selection is kept: KillFocus takes kState_FocusedSelected to kState_Selected. The return
    // matters, as the lines below would give the focus straight back.
    if (m_bLoseFocusWhenClicked)
    {
        KillFocus();
        if (scene != nullptr)
            scene->GetFocusSystem().Rebuild(scene->GetRoot());
        return;
    }
    SetFocus(4);
    if (scene != nullptr)
        scene->GetFocusSystem().FocusItem(this, 4);
}

bool cIP2_2DTabButton::TakePressed()
{
    const bool pressed = m_bPressed;
    m_bPressed = false;
    return pressed;
}

bool cIP2_2DTabButton::OnClick(uint32_t flags)
{
    if ((flags & kClick_Press) != 0)
        return true;
    const int32_t mode = ClickMode();
    if (mode == 0 || mode == 1)
    {
        // Must come before Select, which can itself lead to kState_FocusedSelected and would then
        // silence the first click. A click on a tab already in that state makes no sound.
        if (m_State != kState_FocusedSelected && !GetClickSound().IsEmpty())
            PlaySound(GetClickSound().GetString());
        MoveTo(HasFocus() ? kState_FocusedSelected : kState_NotSelected);
    }
    if (mode == 0 || mode == 2)
    {
        Select();
        // Set before UpdateData, after which the tab may no longer exist. For the same reason a
        // false result must return without touching a member.
        m_bPressed = true;
        MarkDirtyActionGroup();
        // Marked by hand because a click leaves m_DataValue unchanged; a click on an already
        // selected tab is thus marked as well.
        m_bDataDirty = 1;
        SetFlag(kDirty_Data);
        if (!UpdateData())
            return true; // the field's callback deleted the tab
        SetDataSent(true);
    }
    if (mode == 0 || mode == 1)
        SetFlag(kDirty_Redraw);
    return true;
}

void cIP2_2DTabButton::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    cIP2_PCListFrame::ReplaceID(oldId, newId, noRecursion);
    if (m_TabMenuID == oldId)
        m_TabMenuID = newId;
}

bool cIP2_2DTabButton::AnalyseIDs()
{
    cIP2_2DScene* scene = GetScene();
    // True means a problem was found, so a tab outside a scene counts as one.
    if (scene == nullptr)
        return true;
    bool problem = cIP2_PCListFrame::AnalyseIDs();
    if (IP2_IsRealID(m_TabMenuID))
    {
        // The lookup uses only the low 16 bits, so the full ID is compared afterwards. For
        // 0x00050012 it searches index 0x0012, and an item there whose ID is 0x00060012 is
        // reported.
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, m_TabMenuID & 0xFFFFu);
        if (found == nullptr || found->GetFullID() != m_TabMenuID || found->GetType() != kType_Menu)
        {
            ReportBadID("TabMenuID", this, found, m_TabMenuID);
            problem = true;
        }
    }
    return problem;
}

bool cIP2_2DTabButton::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    Json::Value& tab = record["TabButton"];
    if (m_title.m_Title.GetLength() > 0)
        tab["m_Title"] = m_title.m_Title.GetBuffer();
    if (m_title.m_LocaliseTitleToken.GetLength() > 0)
        tab["m_LocaliseTitleToken"] = m_title.m_LocaliseTitleToken.GetBuffer();
    tab["m_FontID"] = static_cast<Json::UInt>(m_title.m_FontID);
    tab["m_TitleWidth"] = static_cast<double>(m_title.m_TitleWidth);
    for (int i = 0; i < 4; ++i)
        tab[kChannels[i]] = static_cast<double>(m_TextColour[i]);
    tab["m_TabButtonGroup"] = static_cast<Json::UInt>(m_TabButtonGroup);
    tab["m_TabMenuID"] = static_cast<Json::UInt>(m_TabMenuID);
    tab["m_bFirstTab"] = m_bFirstTab;
    tab["m_bUsesShoulderButtons"] = m_bUsesShoulderButtons;
    tab["m_bLoseFocusWhenClicked"] = m_bLoseFocusWhenClicked;
    return true;
}

bool cIP2_2DTabButton::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* tab = cIPB_JsonMember(&record, "TabButton");
    // Member lookup in rapidjson requires an object, so a value of another kind is handled as if
    // the key were absent.
    if (tab != nullptr && !tab->IsObject())
        tab = nullptr;
    SetFontID(IP2_ButtonTitle::FileFontID(IP2_JsonU32(tab, "m_FontID")));
    IP2_JsonTextIfPresent(tab, "m_Title", m_title.m_Title);
    IP2_JsonTextIfPresent(tab, "m_LocaliseTitleToken", m_title.m_LocaliseTitleToken);
    m_title.m_TitleWidth = cIPB_JsonFloat(tab, "m_TitleWidth");
    for (int i = 0; i < 4; ++i)
        m_TextColour[i] = cIPB_JsonFloat(tab, kChannels[i]);
    m_TabButtonGroup = IP2_JsonU32(tab, "m_TabButtonGroup");
    m_TabMenuID = IP2_JsonU32(tab, "m_TabMenuID");
    m_bFirstTab = IP2_JsonTrue(tab, "m_bFirstTab");
    m_bUsesShoulderButtons = IP2_JsonTrue(tab, "m_bUsesShoulderButtons");
    m_bLoseFocusWhenClicked = IP2_JsonTrue(tab, "m_bLoseFocusWhenClicked");
    // The style is fetched at the next draw rather than here, and m_bKeepLoadedSize tells that
    // fetch that the size came from the record.
    SetFlag(kDirty_Style);
    m_bKeepLoadedSize = true;
    return true;
}
