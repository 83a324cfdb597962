/*
 * Turns left and right input into an index among the elements of a data list, then has a field's
 * callback supply the text, value and picture for that index. A press sets the index, remembers
 * the row and marks the data as sent; UpdateData later sees that mark and calls FetchElement,
 * whose callback may delete the selector. PushNDSContext reads the remembered row, not the index,
 * so the row must be remembered before a push. The dirty-data flag is not the sent mark: in an
 * ordinary selector it takes the index back to 0. As a page controller the selector keeps its
 * index, and UpdateData fetches nothing for it.
 */
#include "ui/Widgets/cIP2_PCSelector.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

namespace
{
// The order must match m_TextColour, index 0 being red and 3 alpha, because writer and reader pair
// the two arrays by index.
constexpr const char* kChannels[] = {"m_TextColourR", "m_TextColourG", "m_TextColourB", "m_TextColourA"};
// Fonts the scene files number below this are the engine's own, never a selector's.
constexpr uint32_t kFirstFileFont = 1000;

FM_Font* FontOf(uint32_t fontId)
{
    FM_FontManager* manager = FM_FontManager::GetInstance();
    if (manager == nullptr || (fontId >> 16) == 0 || (fontId & 0xFFFFu) < kFirstFileFont)
        return nullptr;
    XID id;
    id.SetFull(fontId);
    return manager->GetFont(id);
}

// Editing is taken to be the state in which the UI system exists but its clock is stopped; without
// a system the answer is false.
bool Editing()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && !system->GetClock().IsRunning();
}
} // namespace

FM_Font* cIP2_PCSelector::ShownFont(uint32_t fontId)
{
    if (FM_Font* font = FontOf(fontId))
        return font;
    FM_FontManager* manager = FM_FontManager::GetInstance();
    return manager != nullptr ? manager->GetDefaultFont() : nullptr;
}

// With 5 elements, left from 0 gives 4 when wrapping and 0 when not; right from 4 gives 0 when
// wrapping and 4 when not. With no elements a wrapping left step works out as -1, which the outer
// max raises to 0, so a step from a valid index cannot turn negative.
int32_t cIP2_PCSelector::StepIndex(bool left, int32_t index, int32_t count, bool wrap)
{
    if (left)
        return std::max(index < 1 ? (wrap ? count - 1 : index) : index - 1, 0);
    if (index < count - 1)
        return index + 1;
    return wrap ? 0 : index;
}

cIP2_PCSelector::cIP2_PCSelector()
{
    ResetFields();
}

void cIP2_PCSelector::ResetFields()
{
    m_bForceUppercase = m_bDataWrap = m_bSSPageController = 0;
    m_Justifcation = 1;
    m_Text.clear();
    m_TextToken.clear();
    m_TextWidth = 0.0f;
    m_Value = 0;
    m_FontID = 0;
    m_pFont = nullptr;
    m_FontYAdjust = 0.0f;
    std::fill(std::begin(m_TextColour), std::end(m_TextColour), 1.0f);
    m_LastStep = kStep_None;
    m_LocalFieldID = 0;
}

void cIP2_PCSelector::Reset()
{
    ResetFields();
    cIP2_PCListFrame::Reset();
}

cIP2_2DP* cIP2_PCSelector::Clone() const
{
    auto* copy = new cIP2_PCSelector();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopySharedInto(*copy);
    // These three are copied here and not in CopySharedInto, which carries just what both kinds of
    // selector keep.
    copy->m_bDataWrap = m_bDataWrap;
    copy->m_bSSPageController = m_bSSPageController;
    copy->m_LastStep = m_LastStep;
    return copy;
}

void cIP2_PCSelector::CopySharedInto(cIP2_PCSelector& copy) const
{
    CopyFrameInto(copy);
    copy.m_bForceUppercase = m_bForceUppercase;
    copy.m_Justifcation = m_Justifcation;
    copy.m_Text = m_Text;
    copy.m_TextToken = m_TextToken;
    copy.m_TextWidth = m_TextWidth;
    copy.m_Value = m_Value;
    copy.m_FontID = m_FontID;
    // The clone points at the same font object; the selector does not own its font and does not
    // delete it.
    copy.m_pFont = m_pFont;
    copy.m_FontYAdjust = m_FontYAdjust;
    std::copy(std::begin(m_TextColour), std::end(m_TextColour), copy.m_TextColour);
    copy.m_LocalFieldID = m_LocalFieldID;
    // The list data is the field's to fill again; it is never copied.
}

void cIP2_PCSelector::SetSelectorText(const char* text, bool translated)
{
    if (text == nullptr || text[0] == '\0')
    {
        m_Text.clear();
        SetFlag(kDirty_Redraw);
        return;
    }
    // Capitals are applied before the comparison, so "abc" counts as unchanged when "ABC" is
    // already held. The cast to unsigned char is needed because toupper is undefined for negative
    // values other than EOF. The conversion works byte by byte.
    std::string shown = text;
    if (m_bForceUppercase != 0)
        for (char& c : shown)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Unchanged text leaves at once: the width is not measured again, no redraw is asked for, and
    // the localised flag stays as it was even if translated differs.
    if (shown == m_Text)
        return;
    m_Text = shown;
    SetFlagBits(kFlag_Localised, translated);
    FM_Font* font = ShownFont(m_FontID);
    // The ID follows the font really used: if the default font stands in for the one asked for,
    // the default's ID is kept from here on and is what SerialiseOut writes.
    if (font != nullptr)
        m_FontID = font->GetId().GetFull();
    m_pFont = font;
    // No font: the width measured last stays.
    if (font != nullptr)
        m_TextWidth = std::round(static_cast<float>(font->GetTextWidth(m_Text.c_str(), translated)));
    SetFlag(kDirty_Redraw);
}

bool cIP2_PCSelector::CanTakeFocus() const
{
    return HasFlagBits(kFlag_Focusable) && (IsAlwaysFocusable() || IsShown());
}

int32_t cIP2_PCSelector::GetElementCount() const
{
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    // An empty list counts the same as no list, so the count then comes from the binding's data.
    if (typed != nullptr && typed->GetRowCount() > 0)
        return typed->GetRowCount();
    return GetNDSDataMaxElements();
}

uint32_t cIP2_PCSelector::GetElementID(int32_t index) const
{
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    return typed != nullptr && typed->IsValidRow(index) ? typed->GetID(index) : 0u;
}

bool cIP2_PCSelector::IsCustomField()
{
    const cNDS_Field* field = GetBinding().GetField();
    return field != nullptr && field->m_bCustom;
}

bool cIP2_PCSelector::PushNDSContext(uint32_t id)
{
    if (!IP2_IsRealID(id))
        return false;
    cIP2_2DP* target = cIP2_2DScene::FindItem(GetScene(), id);
    if (target == nullptr)
        return false;
    // Without list data the target is still sent a context, with element 0. With a list, the
    // element is the one at the remembered row, so callers that have just moved the index must
    // call SetRemembered first.
    const uint32_t element = m_DataList.GetTyped() != nullptr ? GetElementID(m_DataList.GetRemembered(0)) : 0u;
    target->SetNDSGlobalContext(element);
    target->GetBinding().m_ID = element;
    target->GetBinding().m_SentToID = element;
    target->SetDataSent(true);
    target->SetFlag(kDirty_Data);
    return true;
}

void cIP2_PCSelector::MarkActionGroup()
{
    // -1 stands for no action group, in which case there is nothing to mark.
    if (GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
}

bool cIP2_PCSelector::Navigate(bool left, bool pressed, bool notify)
{
    // The step is taken on the press; the release just asks for a redraw, so one push of a key
    // moves one element.
    if (!pressed)
    {
        SetFlag(kDirty_Redraw);
        return true;
    }
    m_LastStep = left ? kStep_Left : kStep_Right;
    // The new index is worked out from the data index, not from the remembered row, which is
    // brought into line below.
    const int32_t index = StepIndex(left, GetNDSDataIndex(), GetElementCount(), m_bDataWrap != 0);
    SetNDSDataIndex(index, notify);
    if (m_bSSPageController != 0)
    {
        // A page controller only says which page: the pages fetch their own data.
        SetFlag(kDirty_Data);
        // The dirty-data flag is harmless to the index here because UpdateData returns for a page
        // controller before the line that resets it.
        SetDataSent(true);
        return true;
    }
    if (m_DataList.GetTyped() != nullptr)
        m_DataList.SetRemembered(0, index);
    if (!IsCustomField())
        if (cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
            system->GetNDS().m_SelectedValue = static_cast<int32_t>(GetElementID(index));
    // The sent mark makes UpdateData fetch the new element. Setting kDirty_Data instead would make
    // UpdateData return the index to 0 and lose the step.
    SetDataSent(true);
    PushNDSContext(GetBinding().m_SendToID);
    return true;
}

bool cIP2_PCSelector::NavigateLeft(bool pressed, bool notify)
{
    return Navigate(true, pressed, notify);
}

bool cIP2_PCSelector::NavigateRight(bool pressed, bool notify)
{
    return Navigate(false, pressed, notify);
}

bool cIP2_PCSelector::OnInputLeft(bool pressed, float x)
{
    (void)x;
    MarkActionGroup();
    return NavigateLeft(pressed, true);
}

bool cIP2_PCSelector::OnInputRight(bool pressed, float x)
{
    (void)x;
    MarkActionGroup();
    return NavigateRight(pressed, true);
}

bool cIP2_PCSelector::OnClick(uint32_t flags)
{
    // Nothing happens on the press, which is still reported as handled. The release sends the
    // element to the accept target, marks the action group and then activates.
    if ((flags & kClick_Press) != 0)
        return true;
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
    MarkActionGroup();
    return Activate();
}

bool cIP2_PCSelector::SetFocus(uint32_t flags)
{
    // The base may refuse the focus, and then no context is sent and no redraw is asked for.
    if (!cIP2_PCListFrame::SetFocus(flags))
        return false;
    SetFlag(kDirty_Redraw);
    PushNDSContext(GetBinding().m_SendToID);
    return true;
}

bool cIP2_PCSelector::KillFocus()
{
    cIP2_PCListFrame::KillFocus();
    SetFlag(kDirty_Redraw);
    return true;
}

void cIP2_PCSelector::ResetPosition()
{
    SetNDSDataIndex(0);
    SetStoredRow(0);
    SetHighlightRow(0);
    SetDataSent(true);
}

cIP2_PCSelector::Fetch cIP2_PCSelector::FetchElement(cNDS_CallbackData& record, bool takeChoice)
{
    const int32_t index = GetNDSDataIndex();
    // The binding is a local copy, so the index, ID and field set for this one call do not alter
    // the selector's own binding. The data parent is cleared by ID and by pointer together, so
    // that the two agree.
    cNDS_ID binding(GetBinding());
    binding.m_Index = static_cast<uint32_t>(index);
    binding.m_DataParentID = 0;
    binding.m_pDataParent = nullptr;
    // A custom field has no rows to name, so the index itself is passed as the ID. Otherwise the
    // ID comes from the list row, and m_LocalFieldID replaces the field that the binding named.
    if (IsCustomField())
        binding.m_ID = static_cast<uint32_t>(index);
    else
    {
        if (m_DataList.GetTyped() == nullptr || m_DataList.GetTyped()->GetRowCount() == 0)
            return kFetch_NoData;
        binding.m_FieldID = m_LocalFieldID;
        // The pointer copied from the selector's binding belongs to the former field ID and must
        // not be used with the new one.
        binding.m_pField = nullptr;
        binding.m_ID = GetElementID(index);
    }
    record.m_pItem = this;
    record.m_pStore = &m_DataList;
    record.m_Index = index;
    // The callback learns here whether the element was reached by a left step, a right step or
    // neither.
    record.m_ItemNumber = m_LastStep;
    if (takeChoice)
        record.m_bSet = true;
    // The field is the game's: a choice may rebuild the screen this selector stood on.
    const cIP2_FocusSystem::Watch alive(this);
    binding.CallFieldCallback(&record, false);
    return alive.Get() != nullptr ? kFetch_Done : kFetch_Gone;
}

bool cIP2_PCSelector::UpdateData()
{
    cIP2_2DScene* scene = GetScene();
    const int32_t group = GetDirtyActionGroup();
    if (group != -1 && scene != nullptr)
    {
        cIP2_2DP* sender = scene->GetActionGroupItem(group);
        // Another item of the action group was the one acted on, so this selector starts again
        // from its first element. Its own action must not do so, or each step would be undone.
        if (sender != nullptr && sender != this)
        {
            SetFlag(kDirty_Data);
            ResetPosition();
        }
    }
    if (m_bSSPageController != 0)
    {
        if ((GetDirty() & kDirty_Data) != 0)
        {
            SetFlag(kDirty_Redraw);
            ClearDirty(kDirty_Data);
        }
        return true;
    }
    if ((GetDirty() & kDirty_Data) != 0)
        SetNDSDataIndex(0);
    // Count and index are taken before the base update, which may refill the list, so that the
    // position can be judged against the old length afterwards.
    const int32_t countBefore = GetElementCount();
    const int32_t indexBefore = GetNDSDataIndex();
    if (!cIP2_PCListFrame::UpdateData())
        return false;
    if (!IP2_IsRealID(m_LocalFieldID) && !IsCustomField())
        return true;
    cIP2_2DP* parent = GetBinding().m_pDataParent;
    if (parent != nullptr && parent->IsDataSent())
    {
        SetDataSent(true);
        if (m_DataList.GetTyped() != nullptr && m_DataList.GetTyped()->GetRowCount() > 0)
            m_DataList.SetRemembered(0, 0);
    }
    // A list that shrank, say from 8 rows to 5, starts again at 0, even if the old index would
    // still fit. One that kept its length or grew keeps the index.
    SetNDSDataIndex(GetElementCount() < countBefore ? 0 : indexBefore);
    if (!IsDataSent())
        return true;
    cNDS_CallbackData record;
    const Fetch fetched = FetchElement(record, false);
    // When the selector is gone the answer is true, and it is returned without touching a member.
    // Missing list data answers false.
    if (fetched != kFetch_Done)
        return fetched == kFetch_Gone;
    m_Value = record.m_Value;
    SetNDSGlobalContext(record.m_OutID);
    // An empty text from the callback leaves the former text standing.
    if (record.m_Text.GetLength() > 0)
    {
        SetTextDirtyFlag(record.m_bTextLocalised != 0);
        SetText(record.m_Text.GetBuffer(), record.m_bTextLocalised);
    }
    if (record.m_TextureID != 0)
        SetDataBitmap(record.m_TextureID, record.m_TextureRect, record);
    // The step has now been reported, so a later refresh without input must not look like another
    // one.
    m_LastStep = kStep_None;
    // The row is remembered before the pushes below because they take their element from it.
    if (m_DataList.GetTyped() != nullptr)
        m_DataList.SetRemembered(0, GetNDSDataIndex());
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
    if (GetDirtyOnFocus())
        PushNDSContext(GetBinding().m_SendToID);
    SetFlag(kDirty_Redraw);
    ClearDirty(kDirty_Data);
    return true;
}

void cIP2_PCSelector::Render()
{
    // The running UI shows the selector through the items it drives, never itself.
    if (!Editing())
        return;
    static const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    cIP2_ColourQuad quad;
    // The box is white, or red at all four corners while the selector has the focus.
    for (auto& corner : quad.c)
        std::copy(kWhite, kWhite + 4, corner);
    if (IsFocused())
        for (auto& corner : quad.c)
            std::copy(kRed, kRed + 4, corner);
    SetColours(quad);
    cIP2_PCListFrame::Render();
    if (m_Text.empty() && m_TextToken.empty())
        return;
    if (!IsShown())
        return;
    // The token is translated once, and its text replaces what m_Text held; the flag keeps later
    // frames from translating it again.
    if (!HasFlagBits(kFlag_TextDone) && !m_TextToken.empty())
    {
        std::string text;
        bool translated = false;
        TranslateText(m_TextToken.c_str(), nullptr, text, translated);
        SetSelectorText(text.c_str(), translated);
        SetFlagBits(kFlag_TextDone, true);
    }
    FM_Font* font = m_pFont != nullptr ? m_pFont : ShownFont(m_FontID);
    if (font == nullptr || m_Text.empty())
        return;
    const cIP2_Rect& rect = GetRect();
    // The rectangle is placed by its centre: x 400 and width 200 give a left edge of 300. The edge
    // is converted to centred pixels first, and the width is added afterwards.
    float left = rect.x - rect.w / 2.0f;
    float bottom = rect.y - rect.h / 2.0f;
    if (const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
        system->ScreenToCentredPixel(&left, &bottom);
    // Alignment and box are state of the font object, which other items may use too, so they are
    // set anew before each DrawText.
    font->horizontalAlignment = m_Justifcation;
    font->boxLeft = left;
    font->boxBottom = bottom;
    font->boxRight = left + rect.w;
    font->boxTop = bottom + rect.h;
    static const float kBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    XMatrix4f matrix = GetWorldMatrix();
    font->DrawText(static_cast<int32_t>(GetDrawLayer()), GetLayer() + 1, &matrix, m_Text.c_str(), kBlack,
                   HasFlagBits(kFlag_Localised));
    ClearRedraw();
}

void cIP2_PCSelector::WriteSharedKeys(Json::Value& box) const
{
    box["m_bForceUppercase"] = m_bForceUppercase != 0;
    // The spelling of this key is part of the file format; it has to stay the same here and in
    // ReadSharedKeys.
    box["m_Justifcation"] = static_cast<Json::Int>(m_Justifcation);
    box["m_FontID"] = static_cast<Json::UInt>(m_FontID);
    box["m_FontYAdjust"] = static_cast<double>(m_FontYAdjust);
    for (int i = 0; i < 4; ++i)
        box[kChannels[i]] = static_cast<double>(m_TextColour[i]);
    box["m_LocalFieldID"] = static_cast<Json::UInt>(m_LocalFieldID);
}

const rapidjson::Value* cIP2_PCSelector::ReadSharedKeys(const rapidjson::Value& record)
{
    const rapidjson::Value* box = cIPB_JsonMember(&record, "selbox");
    // A "selbox" of another JSON type is treated as missing, so the readers below get either an
    // object or null.
    if (box != nullptr && !box->IsObject())
        box = nullptr;
    m_FontID = IP2_JsonU32(box, "m_FontID");
    XID id;
    id.SetFull(m_FontID);
    FM_FontManager* manager = FM_FontManager::GetInstance();
    m_pFont = manager != nullptr ? manager->GetFont(id) : nullptr;
    // The default font stands in just for the pointer; m_FontID keeps the ID from the file until
    // text is next set.
    if (m_pFont == nullptr && manager != nullptr)
        m_pFont = manager->GetDefaultFont();
    m_bForceUppercase = IP2_JsonTrue(box, "m_bForceUppercase") ? 1 : 0;
    m_Justifcation = IP2_JsonI32(box, "m_Justifcation");
    m_FontYAdjust = cIPB_JsonFloat(box, "m_FontYAdjust");
    for (int i = 0; i < 4; ++i)
        m_TextColour[i] = cIPB_JsonFloat(box, kChannels[i]);
    m_LocalFieldID = IP2_JsonU32(box, "m_LocalFieldID");
    return box;
}

bool cIP2_PCSelector::SerialiseOut(Json::Value& record) const
{
    // The base writes its keys first, and its failure ends the save before "selbox" is added.
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    Json::Value& box = record["selbox"];
    WriteSharedKeys(box);
    box["m_bDataWrap"] = m_bDataWrap != 0;
    box["m_bSSPageController"] = m_bSSPageController != 0;
    return true;
}

bool cIP2_PCSelector::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* box = ReadSharedKeys(record);
    m_bDataWrap = IP2_JsonTrue(box, "m_bDataWrap") ? 1 : 0;
    m_bSSPageController = IP2_JsonTrue(box, "m_bSSPageController") ? 1 : 0;
    return true;
}
