/*
 * Shows one chosen value on a line and, when open, a scrolling window of choices below it.
 * BuildFrames clones the templates into two generated menus, one for the line and one for the
 * rows; Open builds the rows and CloseList destroys them. Moving the highlight passes its entry to
 * the send-to item, and Choose or Click ends with TakeValue, which stores the entry here and in
 * the line's clone. m_OpenRow and m_OpenTop remember the window for UpdateData. While folded, the
 * geometry methods answer for the line alone. Callbacks may delete the drop-down, hence the
 * watches.
 */
#include "ui/Widgets/cIP2_2DDropDown.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Widgets/cIP2_2DMenu.h"

namespace
{
// An ID carries the item's type in its upper 16 bits and its index in the lower 16, and both must
// be set: 0x00050000 has no index and is refused.
bool IsValidXID(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

bool Running()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->GetClock().IsRunning();
}

bool DisplayCurrent()
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    return displays != nullptr && displays->GetCurrent() != nullptr;
}

int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

// The lowest index the pool has free: 0 when it is full, -1 while it is locked.
int32_t LowestFreeIndex(const XUID& pool)
{
    if (pool.IsLocked())
        return -1;
    // Starts at 1 because index 0 is never a valid ID. The pool's capacity is itself a usable
    // index: with room for 3, the loop tries 1, 2 and 3.
    for (uint32_t i = 1; i < cIP2_2DScene::kIDCapacity && i < pool.GetCapacity() + 1; ++i)
        if (!pool.IsIDUsed(i))
            return static_cast<int32_t>(i);
    return 0;
}

cRM_Texture* ArrowTexture()
{
    cRM_System* system = cRM_System::PeekInstance();
    auto* texture = system != nullptr ? static_cast<cRM_Texture*>(system->GetResourceByName(
                                            cIP2_2DDropDown::kArrowTexture, cRM_System::kType_Texture))
                                      : nullptr;
    // A texture whose asset is not there counts as none, so DrawArrows skips drawing instead of
    // using its size.
    return texture != nullptr && texture->GetAsset() != nullptr ? texture : nullptr;
}
} // namespace

cIP2_2DDropDown::cIP2_2DDropDown()
{
    ResetFields();
}

cIP2_2DDropDown::~cIP2_2DDropDown()
{
    DeleteRowItems();
    DeleteFrames();
    // The bar is a member of the drop-down, not an item the scene owns, so it lets go of the scene
    // before it is destroyed.
    m_Bar.SetScene(nullptr);
}

void cIP2_2DDropDown::ResetFields()
{
    m_bIsOpen = false;
    m_bFramesBuilt = false;
    m_bCanPreview = false;
    m_bPadMoved = false;
    m_CurrentFrame.Clear();
    m_ListFrame.Clear();
    m_CurrentFocusClone.Clear();
    m_CurrentFocusTemplateID = 0;
    m_CurrentTemplateID = 0;
    m_CurrentTemplate.Clear();
    m_CurrentClone.Clear();
    // The arrows' opacity is 1 minus this fade, so they start invisible and fade in first.
    m_ArrowFade = 1.0f;
    m_ArrowFadeTarget = 0.0f;
    m_OpenRow = 0;
    m_OpenTop = 0;
}

void cIP2_2DDropDown::Reset()
{
    // Rows and frames are deleted while their references still lead to them; ResetFields only
    // forgets the references and would leave the generated items in the scene.
    DeleteRowItems();
    DeleteFrames();
    ResetFields();
    cIP2_2DList::Reset();
}

void cIP2_2DDropDown::Show(cIP2_2DP* item, bool shown)
{
    if (item != nullptr)
        ShowItem(*item, shown);
}

cIP2_2DP* cIP2_2DDropDown::Clone() const
{
    auto* copy = new cIP2_2DDropDown();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    copy->SetTemplateID(GetTemplateID());
    copy->SetFocusTemplateID(GetFocusTemplateID());
    copy->SetSelectTemplateID(GetSelectTemplateID());
    for (StateColour c : {kDefault, kSelected, kFocused})
        copy->SetStateColour(c, GetStateColour(c));
    copy->SetNDSLocalFieldID(GetNDSLocalFieldID());
    copy->SetContextMenuID(GetContextMenuID());
    copy->SetMoveSound(GetMoveSound().GetString());
    // The frames, the rows and the open state are not copied. The copy starts folded and makes its
    // own frames at its first running Update.
    copy->m_Bar.SetRect(m_Bar.GetRect());
    copy->m_Bar.SetControlledItem(m_Bar.GetControlledItemID());
    copy->m_CurrentTemplateID = m_CurrentTemplateID;
    copy->m_CurrentFocusTemplateID = m_CurrentFocusTemplateID;
    copy->m_bCanPreview = m_bCanPreview;
    return copy;
}

bool cIP2_2DDropDown::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DList::SerialiseOut(record))
        return false;
    Json::Value& drop = record["DropDown"];
    drop["m_CurrentTemplateID"] = static_cast<Json::UInt>(m_CurrentTemplateID);
    drop["m_CurrentFocusTemplateID"] = static_cast<Json::UInt>(m_CurrentFocusTemplateID);
    drop["m_bCanPreview"] = m_bCanPreview;
    return true;
}

bool cIP2_2DDropDown::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DList::SerialiseIn(record))
        return false;
    const rapidjson::Value* drop = cIPB_JsonMember(&record, "DropDown");
    m_CurrentTemplateID = IP2_JsonU32(drop, "m_CurrentTemplateID");
    m_CurrentFocusTemplateID = IP2_JsonU32(drop, "m_CurrentFocusTemplateID");
    m_bCanPreview = IP2_JsonTrue(drop, "m_bCanPreview");
    // The cached template belongs to the old ID; the next ResolveCurrentTemplate searches again.
    m_CurrentTemplate.Clear();
    // Templates serve only as patterns for clones, so the originals are hidden.
    for (uint32_t id : {GetFocusTemplateID(), GetSelectTemplateID(), GetTemplateID()})
        if (cIP2_2DP* item = IsValidXID(id) ? cIP2_2DScene::FindItem(GetScene(), id) : nullptr)
            item->SetActive(false);
    return true;
}

void cIP2_2DDropDown::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    cIP2_2DList::ReplaceID(oldId, newId, noRecursion);
    // The cached template needs no clearing here: ResolveCurrentTemplate compares its full ID with
    // the stored one before using it.
    if (m_CurrentTemplateID == oldId)
        m_CurrentTemplateID = newId;
    if (m_CurrentFocusTemplateID == oldId)
        m_CurrentFocusTemplateID = newId;
}

bool cIP2_2DDropDown::AnalyseIDs()
{
    bool problem = cIP2_2DList::AnalyseIDs();
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return problem;
    const std::pair<const char*, uint32_t> links[] = {{"CurrentFocusTemplateID", m_CurrentFocusTemplateID},
                                                      {"CurrentTemplateID", m_CurrentTemplateID}};
    for (const auto& [label, id] : links)
    {
        if (!IsValidXID(id))
            continue;
        // The search uses the index alone and then compares the whole ID. A link to 0x00030007
        // thus finds an item 0x00040007 sitting at index 7, and the report can name it as the
        // wrong one.
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, id & 0xFFFFu);
        if (found == nullptr || found->GetFullID() != id)
        {
            ReportBadID(label, this, found, id);
            problem = true;
        }
    }
    return problem;
}

void cIP2_2DDropDown::SetScene(cIP2_2DScene* scene)
{
    cIP2_2DList::SetScene(scene);
    m_Bar.SetScene(scene);
}

void cIP2_2DDropDown::SetNDSDataIndex(int32_t index)
{
    cIP2_2DP::SetNDSDataIndex(index);
    // The cursor row follows the data index on every change, so callers need only set the index.
    SetCursorRow(index);
}

void cIP2_2DDropDown::MarkTemplates(bool mark)
{
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return;
    cIP2_2DList::MarkTemplates(mark);
    // The list marks its own templates; these two are known only to the drop-down and are marked
    // with their whole trees.
    for (uint32_t id : {m_CurrentTemplateID, m_CurrentFocusTemplateID})
        if (cIP2_2DP* item = IsValidXID(id) ? cIP2_2DScene::FindItem(scene, id) : nullptr)
            item->SetNoDataUpdateTree(mark);
}

// ---- frames ----

cIP2_2DP* cIP2_2DDropDown::ResolveCurrentTemplate()
{
    cIP2_2DP* cached = m_CurrentTemplate.Get(GetScene());
    if (cached != nullptr && cached->GetFullID() == m_CurrentTemplateID)
        return cached;
    cIP2_2DP* found =
        IsValidXID(m_CurrentTemplateID) ? cIP2_2DScene::FindItem(GetScene(), m_CurrentTemplateID) : nullptr;
    // Only a menu can serve as the template of the line. An item of another kind is stored as
    // null, so the search runs again at the next call.
    m_CurrentTemplate.Set(found != nullptr && found->IsMenu() ? found : nullptr);
    return m_CurrentTemplate.item;
}

// Makes a menu that is a child of the drop-down, placed around its centre with y pointing up. The
// format must take exactly one integer, the index, and a name longer than 47 characters is cut.
cIP2_2DP* cIP2_2DDropDown::MakeFrame(const char* format, float w, float h, float y)
{
    cIP2_2DScene* scene = GetScene();
    const int32_t index = scene != nullptr ? LowestFreeIndex(scene->GetIDPool()) : 0;
    // A full pool answers 0 and a locked one -1: no frame.
    if (index <= 0)
        return nullptr;
    cIP2_2DP* frame = scene->CreateItem(cIP2_2DMenu::kType, static_cast<uint32_t>(index), GetFullID());
    if (frame == nullptr)
        return nullptr;
    char name[48];
    std::snprintf(name, sizeof(name), format, index);
    frame->SetName(name);
    frame->SetActive(true);
    frame->SetRectXYWH(0.0f, y, w, h);
    frame->SetFlagBits(kFlag_Scissorable, true);
    frame->SetGeneratedTree(true);
    if (auto* menu = dynamic_cast<cIP2_2DMenu*>(frame))
        menu->SetIgnoreDirtyFocusSystem(true);
    return frame;
}

void cIP2_2DDropDown::BuildFrames()
{
    // Frames the scene deleted are made again.
    if (m_bFramesBuilt && GetCurrentClone() != nullptr && GetListFrame() != nullptr)
        return;
    cIP2_2DScene* scene = GetScene();
    cIP2_2DP* rowTemplate = ResolveRowTemplate();
    cIP2_2DP* current = ResolveCurrentTemplate();
    // Until the scene and both templates are there nothing is built, and the next running Update
    // tries again.
    if (scene == nullptr || rowTemplate == nullptr || current == nullptr)
        return;
    SetRowStep(static_cast<int32_t>(rowTemplate->GetHeight()));
    current->SetActive(false);
    const float b = current->GetHeight(), H = GetHeight(), W = GetWidth();
    DeleteFrames();
    // For a height of 200 and a line of 30, the line's frame is centred at 85 and covers 70 to
    // 100. The list frame below has height 170 and centre -15, so it covers -100 to 70 and the two
    // meet without a gap.
    cIP2_2DP* frame = MakeFrame("DD_FrameCurrent[%d]", W, b, H / 2.0f - b / 2.0f);
    m_CurrentFrame.Set(frame);
    cIP2_2DP* clone = frame != nullptr ? MakeClone(*current, frame, false) : nullptr;
    m_CurrentClone.Set(clone);
    if (clone == nullptr)
    {
        // A half-made set is taken down again, so that the frames are either complete or absent.
        DeleteFrames();
        return;
    }
    clone->SetActive(true);
    clone->SetPosition(0.0f, 0.0f);
    // Marked dirty and sent so that the clone takes up its data, and cut from any data parent its
    // template had, since its value comes from TakeValue.
    clone->SetFlag(kDirty_Data);
    clone->SetDataSent(true);
    clone->GetBinding().m_DataParentID = 0;
    // Without a current-focus template the drop-down works without its clone.
    if (cIP2_2DP* focusTemplate = IsValidXID(m_CurrentFocusTemplateID)
                                      ? cIP2_2DScene::FindItem(scene, m_CurrentFocusTemplateID)
                                      : nullptr)
    {
        cIP2_2DP* focusClone = MakeClone(*focusTemplate, frame, false);
        if (focusClone == nullptr)
        {
            DeleteFrames();
            return;
        }
        focusClone->SetPosition(0.0f, 0.0f);
        focusClone->SetFlag(kDirty_Data);
        focusClone->SetDataSent(true);
        focusTemplate->SetActive(false);
        // Lies in the same place as the normal clone and stays hidden until the line has the
        // focus.
        focusClone->SetActive(false);
        m_CurrentFocusClone.Set(focusClone);
    }
    cIP2_2DP* listFrame = MakeFrame("DD_FrameList[%d]", W, H - b, -b / 2.0f);
    if (listFrame == nullptr)
    {
        DeleteFrames();
        return;
    }
    m_ListFrame.Set(listFrame);
    m_Bar.SetScene(scene);
    m_Bar.SetControlledItem(GetFullID());
    m_Bar.SetRectXYWH(0.0f, 0.0f, W, H);
    for (uint32_t id : {GetFocusTemplateID(), GetSelectTemplateID(), GetTemplateID()})
        if (cIP2_2DP* item = IsValidXID(id) ? cIP2_2DScene::FindItem(scene, id) : nullptr)
            item->SetActive(false);
    m_bFramesBuilt = true;
    // Open while its frames were made again: the rows come back in the new list frame.
    if (m_bIsOpen)
        ShowRows();
}

void cIP2_2DDropDown::DeleteFrames()
{
    // The rows hang from the list frame: they go first, through the list. Those the scene
    // deleted with a deleted frame are only forgotten, so that the rows can be made again.
    DeleteRowItems();
    // The two clones go before the frame they hang from, so that each reference is used while its
    // item can still be there.
    for (IP2_ItemRef* ref : {&m_ListFrame, &m_CurrentClone, &m_CurrentFocusClone, &m_CurrentFrame})
        DeleteItemOf(*ref);
    m_bFramesBuilt = false;
}

void cIP2_2DDropDown::BuildRows(float)
{
    if (AreRowsBuilt())
        return;
    cIP2_2DP* current = ResolveCurrentTemplate();
    if (current == nullptr || GetScene() == nullptr)
        return;
    // The base places the rows below the header, so the line's height must be known before the
    // rows are built. The float argument is ignored.
    SetHeaderHeight(current->GetHeight());
    cIP2_2DList::BuildRows(0.0f);
}

void cIP2_2DDropDown::DestroyRows()
{
    if (!AreRowsBuilt() || GetScene() == nullptr)
        return;
    cIP2_2DList::DestroyRows();
    for (uint32_t id : {GetFocusTemplateID(), GetSelectTemplateID(), GetTemplateID()})
        if (cIP2_2DP* item = IsValidXID(id) ? cIP2_2DScene::FindItem(GetScene(), id) : nullptr)
            item->SetActive(false);
}

bool cIP2_2DDropDown::DrawEditorFrame()
{
    // Generated frames exist only while the clock runs; when it stops they are removed before the
    // list draws its editor view.
    if (!Running() && m_bFramesBuilt)
        DeleteFrames();
    return cIP2_2DList::DrawEditorFrame();
}

// ---- opening, closing, choosing ----

void cIP2_2DDropDown::Open()
{
    m_bIsOpen = true;
    // With this set, the first up or down press moves the highlight at once. After Click opens the
    // list it is false, and the first press only brings the highlight out.
    m_bPadMoved = true;
    ShowRows();
}

void cIP2_2DDropDown::ShowRows()
{
    BuildRows(0.0f);
    Show(GetCurrentFocusClone(), false);
    Show(GetFocusHighlight(), true);
}

void cIP2_2DDropDown::CloseList()
{
    DestroyRows();
    if (cIP2_2DP* highlight = GetFocusHighlight())
        highlight->SetActive(false);
    m_bIsOpen = false;
    ApplyRowColours();
    const uint32_t sendTo = GetBinding().m_SendToID;
    cIP2_2DP* target = IsValidXID(sendTo) ? cIP2_2DScene::FindItem(GetScene(), sendTo) : nullptr;
    cIP2_2DP* clone = GetCurrentClone();
    if (target == nullptr || clone == nullptr)
        return;
    SetCursor(GetTopIndex() + GetHighlightRow());
    // The target receives the value the line holds, not the highlighted entry. Moving through the
    // list may have sent it other entries, and this puts the current value back when the list
    // closes without a choice.
    const uint32_t value = clone->GetNDSGlobalContext();
    target->SetNDSGlobalContext(value);
    target->GetBinding().m_ID = value;
    target->GetBinding().m_SentToID = value;
    target->SetDataSent(true);
    target->SetFlag(kDirty_Data);
}

void cIP2_2DDropDown::TakeValue(uint32_t v)
{
    // The value is kept in the drop-down and in the line's clone, which is marked dirty so that
    // the line shows it.
    SetNDSGlobalContext(v);
    GetBinding().m_ID = v;
    if (cIP2_2DP* clone = GetCurrentClone())
    {
        clone->SetNDSGlobalContext(v);
        clone->GetBinding().m_ID = v;
        clone->SetDataSent(true);
        clone->SetFlag(kDirty_Data);
    }
}

void cIP2_2DDropDown::Choose()
{
    CloseList();
    Show(GetCurrentFocusClone(), true);
    Show(GetFocusHighlight(), false);
    // The window is remembered before the list's click, whose callback may bring new data:
    // UpdateData returns to this row and this top.
    m_OpenRow = GetHighlightRow();
    m_OpenTop = GetTopIndex();
    const cIP2_FocusSystem::Watch alive(this);
    cIP2_2DList::OnClick(0);
    if (alive.Get() == nullptr)
        return;
    // The chosen entry is the top of the window plus the highlighted row: top 4 and row 2 give
    // entry 6. It is worked out after the click, from the window as the click left it.
    SetCursor(GetTopIndex() + GetHighlightRow());
    TakeValue(GetEntry(GetCursor()));
    if (cIP2_2DP* clone = GetCurrentClone())
        clone->MarkDataDirty(true, true);
}

bool cIP2_2DDropDown::OnClick(uint32_t flags)
{
    if (!DisplayCurrent() || GetCurrentClone() == nullptr)
        return false;
    const int32_t mode = ClickMode();
    if ((flags & kClick_Press) != 0)
    {
        // A press makes only the sound, and only in modes 0 and 1; opening and choosing wait for
        // the release.
        if (mode < 2)
            PlayClickSound();
        return false;
    }
    // A release away from the item (or an input held for replay) does not toggle.
    if (mode != 0 && mode != 2)
        return false;
    if (m_bIsOpen)
        Choose();
    else
        Open();
    return false;
}

float cIP2_2DDropDown::PointerY() const
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr ? flow->GetTracker().m_current.y : 0.0f;
}

float cIP2_2DDropDown::ScreenTop() const
{
    float x = GetFinalPos()[0], y = GetFinalPos()[1];
    if (const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
        system->ScreenToCentred(&x, &y);
    // In these coordinates y grows downwards, unlike the item positions in BuildFrames, so the top
    // is the centre minus half the height.
    return y - GetHeight() / 2.0f;
}

bool cIP2_2DDropDown::Click(uint32_t flags)
{
    cIP2_2DP* clone = GetCurrentClone();
    if (clone == nullptr || flags != 0)
        return false;
    const float y = PointerY();
    const float top = ScreenTop();
    const float c = top + clone->GetHeight();
    // Turned over first, then handled by the new state. For a top at 100, a line of 30 and a list
    // frame of 170, a closing click chooses only between 130 and 300; elsewhere it just closes.
    m_bIsOpen = !m_bIsOpen;
    if (!m_bIsOpen)
    {
        CloseList();
        cIP2_2DP* listFrame = GetListFrame();
        if (listFrame == nullptr || !(c < y && y < c + listFrame->GetHeight()))
            return false;
        const cIP2_FocusSystem::Watch alive(this);
        cIP2_2DList::OnClick(0);
        if (alive.Get() == nullptr)
            return false;
        TakeValue(GetEntry(GetCursor()));
        PlayClickSound();
        return false;
    }
    m_bPadMoved = false;
    if (y < top || y > c)
    {
        // A click that misses the line must not open the list, so the state set above is taken
        // back.
        m_bIsOpen = false;
        return false;
    }
    if (ResolveRowTemplate() != nullptr && GetScene() != nullptr)
    {
        PlayClickSound();
        BuildRows(0.0f);
    }
    return false;
}

bool cIP2_2DDropDown::OnBack(bool pressed)
{
    if (!m_bIsOpen)
        return cIP2_2DList::OnBack(pressed);
    // The press is taken without effect and the release closes, so neither half of the input
    // reaches the list's own back handling while the drop-down is open.
    if (pressed)
        return true;
    KillFocus();
    CloseList();
    if (cIP2_2DScene* scene = GetScene())
    {
        // The focus goes to the root and then back here. m_bIsOpen is already false, so if
        // SetFocus runs it lights the line and not a row.
        scene->FocusItemOrHand(scene->GetRoot(), 2);
        scene->FocusItemOrHand(this, 2);
    }
    return true;
}

bool cIP2_2DDropDown::OnInputLeft(bool pressed, float x)
{
    // Moving sideways closes the list without choosing; the input then goes on to the list as
    // usual.
    if (m_bIsOpen)
        CloseList();
    return cIP2_2DList::OnInputLeft(pressed, x);
}

bool cIP2_2DDropDown::OnInputRight(bool pressed, float x)
{
    if (m_bIsOpen)
        CloseList();
    return cIP2_2DList::OnInputRight(pressed, x);
}

bool cIP2_2DDropDown::OnInputUp(bool pressed, float)
{
    // Folded, the input is left to others. Open, a release is taken and does nothing, so the focus
    // cannot wander off the list.
    if (!m_bIsOpen || !pressed)
        return m_bIsOpen;
    if (m_bPadMoved)
        return NavigateUp(true, 1);
    Show(GetCurrentFocusClone(), false);
    Show(GetFocusHighlight(), true);
    m_bPadMoved = true;
    return true;
}

bool cIP2_2DDropDown::OnInputDown(bool pressed, float)
{
    if (!m_bIsOpen || !pressed)
        return m_bIsOpen;
    if (m_bPadMoved)
        return NavigateDown(true, 1);
    Show(GetCurrentFocusClone(), false);
    Show(GetFocusHighlight(), true);
    m_bPadMoved = true;
    return true;
}

// ---- navigation ----

bool cIP2_2DDropDown::NavigateUp(bool, int32_t rows)
{
    int32_t row = GetHighlightRow() - rows;
    if (row < 0)
    {
        // Above the first visible row the window moves instead: from row 0 with top 3, one step
        // gives top 2 and row 0. At top 0 the index would be -1 and is put back to 0.
        const int32_t top = GetTopIndex() - rows;
        SetNDSDataIndex(top);
        if (top < 1)
            SetNDSDataIndex(0);
        row = 0;
    }
    SetHighlightRow(row);
    SetDataSent(true);
    m_Bar.SyncSliderFromList();
    m_OpenRow = GetHighlightRow();
    m_OpenTop = GetTopIndex();
    // False means that a preview callback deleted the drop-down, so nothing of it, not even the
    // sound, may be used afterwards.
    if (!PushHighlightedEntry(true))
        return true;
    PlayMoveSound();
    return true;
}

bool cIP2_2DDropDown::NavigateDown(bool, int32_t rows)
{
    const int32_t entries = GetEntryCount();
    const int32_t top = GetTopIndex();
    // The target is a row within the window. With 10 entries, top 7 and row 2, one step gives 3,
    // but only 2 entries follow the top, so the highlight is at the end.
    const int32_t target = GetHighlightRow() + rows;
    // At the end the step is taken here: the focus stays.
    if (std::abs(entries - 1 - top) < target)
        return true;
    const int32_t row = StepWindowDown(target);
    SetHighlightRow(row);
    SetDataSent(true);
    m_Bar.SyncSliderFromList();
    m_OpenRow = GetHighlightRow();
    m_OpenTop = GetTopIndex();
    if (!PushHighlightedEntry(false))
        return true;
    PlayMoveSound();
    return true;
}

void cIP2_2DDropDown::SetHighlightRow(int32_t row)
{
    if (GetEntryCount() <= 0)
        return;
    // The highlight is kept from 0 up to the row count less 2, and one further while the window
    // stands between two rows. With 7 rows of height 30, row 9 becomes 5, but 6 at scroll position
    // 45. An empty list leaves the highlight as it was.
    int32_t limit = std::max(GetRowCount() - 2, 0);
    const int32_t h = GetRowHeight();
    if (h >= 1 && static_cast<int32_t>(GetScrollPosition()) % h >= 1)
        ++limit;
    cIP2_PCListFrame::SetHighlightRow(std::max(std::min(row, limit), 0));
}

bool cIP2_2DDropDown::PushHighlightedEntry(bool always)
{
    const uint32_t sendTo = GetBinding().m_SendToID;
    cIP2_2DP* target = IsValidXID(sendTo) ? cIP2_2DScene::FindItem(GetScene(), sendTo) : nullptr;
    // Nothing to send is still a success: false is kept for a deleted drop-down. NavigateUp sends
    // even while folded; the other callers send only while open.
    if (target == nullptr || (!always && !m_bIsOpen))
        return true;
    SetCursor(GetTopIndex() + GetHighlightRow());
    const uint32_t entry = GetEntry(GetCursor());
    target->SetNDSGlobalContext(entry);
    target->GetBinding().m_ID = entry;
    target->GetBinding().m_SentToID = entry;
    target->SetDataSent(true);
    target->SetFlag(kDirty_Data);
    if (!m_bCanPreview)
        return true;
    const cIP2_FocusSystem::Watch alive(this);
    Preview(entry);
    return alive.Get() != nullptr;
}

void cIP2_2DDropDown::Preview(uint32_t entry)
{
    if (!IsValidXID(GetNDSLocalFieldID()))
        return;
    cNDS_ID binding;
    binding.m_FieldID = GetNDSLocalFieldID();
    binding.m_ID = entry;
    // The callback sees a stand-in: the drop-down's own choice stays as it is.
    cIP2_2DP standIn;
    cNDS_CallbackData record;
    record.m_pItem = &standIn;
    record.m_bSet = false;
    record.m_bPreview = true;
    record.m_OutID = entry;
    record.m_InID = entry;
    binding.CallCallback(&record);
}

void cIP2_2DDropDown::OnRelease()
{
    // Open, a tap on a row chooses that row, as on a list (a tap never reaches OnDrag, which
    // skips the press's frame); a release on the current-value line lies over no row, and opens
    // or folds as the click has it.
    if (m_bIsOpen && ClickMode() != 1)
        HighlightRowUnderFinger();
    // The highlight is placed before this call, so that a click arising from the release chooses
    // the row under the finger.
    cIP2_2DP::OnRelease();
}

void cIP2_2DDropDown::OnDrag(float x, float y)
{
    cIP2_2DList::OnDrag(x, y);
    if (cIP2_2DP* clone = GetCurrentClone())
    {
        const float py = PointerY();
        const float top = ScreenTop();
        // Over the line and focused, the line is lit and the row highlight hidden; elsewhere it is
        // the other way round, with the highlight shown only while open.
        if (top <= py && py <= top + clone->GetHeight() && IsFocused())
        {
            Show(GetCurrentFocusClone(), true);
            Show(GetFocusHighlight(), false);
        }
        else
        {
            Show(GetCurrentFocusClone(), false);
            if (m_bIsOpen)
                Show(GetFocusHighlight(), true);
        }
    }
    // Compared with the row of the previous drag, so the sound marks a change of row and not every
    // movement.
    if (GetHighlightRow() != m_OpenRow)
        PlayMoveSound();
    m_OpenRow = GetHighlightRow();
    if (PushHighlightedEntry(false))
        ApplyRowColours();
}

bool cIP2_2DDropDown::OnScroll(float amount)
{
    // Written as a negated comparison so that a value that is not a number is refused too. The
    // bound keeps the conversion to a whole number below within range.
    if (!(std::fabs(amount) < 1.0e9f))
        return false;
    // Fractions are dropped: 2.7 scrolls by 2 entries and 0.5 by none. Scrolling down stops at
    // entries less row count plus 2: for 20 entries and 7 rows, top 14 moved by 3 stops at 15. A
    // short list stays at 0.
    const int32_t steps = static_cast<int32_t>(std::fabs(amount));
    const int32_t top = GetTopIndex();
    int32_t next = top;
    if (amount > 0.0f)
        next = std::max(std::min(top - steps, GetEntryCount()), 0);
    else if (amount < 0.0f)
        next = std::max(std::min(top + steps, GetEntryCount() - GetRowCount() + 2), 0);
    SetNDSDataIndex(next);
    SetDataSent(true);
    m_OpenTop = GetTopIndex();
    PushHighlightedEntry(false);
    return false;
}

// ---- colours and focus ----

void cIP2_2DDropDown::ApplyRowColours()
{
    cIP2_2DP* clone = GetCurrentClone();
    cIP2_2DP* focusClone = GetCurrentFocusClone();
    const bool focusCloneShown = focusClone != nullptr && focusClone->IsShown();
    cIP2_2DP* highlight = GetFocusHighlight();
    if (highlight == nullptr)
    {
        if (clone != nullptr && ResolveCurrentTemplate() != nullptr)
            clone->SetColour(GetStateColour(kDefault));
        return;
    }
    for (int32_t i = 0; i < GetRowItemCount(); ++i)
    {
        cIP2_2DP* row = GetRowItem(i);
        if (row == nullptr)
            continue;
        // At most one thing carries the focus colour: while the line's focus clone is shown no row
        // gets it, and the line takes it below.
        const bool focused = i == GetHighlightRow() && highlight->IsShown() && !focusCloneShown;
        row->SetColour(GetStateColour(focused ? kFocused : kDefault));
        row->SetFlag(kDirty_Colour | kDirty_Redraw);
    }
    if (clone != nullptr && ResolveCurrentTemplate() != nullptr)
        clone->SetColour(GetStateColour(focusCloneShown ? kFocused : kDefault));
}

bool cIP2_2DDropDown::SetFocus(uint32_t flags)
{
    cIP2_PCListFrame::SetFocus(flags);
    // Exactly one of the two marks is shown: the line's while folded, the row's while open. The
    // call above goes to the list frame, passing over the list's own handling.
    Show(GetCurrentFocusClone(), !m_bIsOpen);
    Show(GetFocusHighlight(), m_bIsOpen);
    PlayMoveSound();
    SetFlag(kDirty_Redraw);
    return true;
}

bool cIP2_2DDropDown::KillFocus()
{
    // Hidden before the colours are applied, so that ApplyRowColours gives the line its default
    // colour.
    Show(GetCurrentFocusClone(), false);
    const bool answer = cIP2_2DList::KillFocus();
    ApplyRowColours();
    return answer;
}

// ---- geometry ----

float cIP2_2DDropDown::CloneHeight() const
{
    const cIP2_2DP* clone = const_cast<cIP2_2DDropDown*>(this)->GetCurrentClone();
    return clone != nullptr ? clone->GetHeight() : 0.0f;
}

bool cIP2_2DDropDown::Folded() const
{
    // All three must hold. With the clock stopped or no clone made, the geometry methods keep the
    // full height of the item.
    return Running() && !m_bIsOpen && const_cast<cIP2_2DDropDown*>(this)->GetCurrentClone() != nullptr;
}

cIP2_Rect cIP2_2DDropDown::GetPickRect() const
{
    cIP2_Rect rect = GetWorldRect();
    if (Folded() && GetHeight() > 0.0f)
        rect.h *= CloneHeight() / GetHeight();
    return rect;
}

void cIP2_2DDropDown::GetScreenRect(float* left, float* top, float* w, float* h) const
{
    cIP2_2DList::GetScreenRect(left, top, w, h);
    if (!Folded())
        return;
    const float e = CloneHeight();
    *top -= e / 2.0f;
    *h = e;
}

void cIP2_2DDropDown::CopyWorldMatrix(XMatrix4f* out) const
{
    cIP2_2DList::CopyWorldMatrix(out);
    // Moves the origin from the item's centre to the line's: 100 - 15 = 85 for a height of 200 and
    // a line of 30, the same place BuildFrames gives the line's frame.
    if (Folded())
        out->m[3][1] += GetHeight() / 2.0f - CloneHeight() / 2.0f;
}

void cIP2_2DDropDown::GetFocusAnchor(float out[3]) const
{
    cIP2_2DList::GetFocusAnchor(out);
    if (Folded())
        out[1] += GetScale()[1] * GetHeight() / 2.0f - CloneHeight() / 2.0f;
}

float cIP2_2DDropDown::GetBottomEdge() const
{
    if (!Folded())
        return cIP2_2DList::GetBottomEdge();
    // The lower edge of the line: at position 0, scale 1, height 200 and a line of 30 this is 70,
    // where the list frame would begin.
    return GetFinalPos()[1] + GetScale()[1] * GetHeight() / 2.0f - CloneHeight();
}

// ---- the frame ----

void cIP2_2DDropDown::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                             const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    if (Running())
        BuildFrames();
    if (m_bIsOpen)
    {
        PlaceFocusHighlight();
        ApplyRowColours();
    }
    // Two rows fewer than the row count are shown, and no more than there are entries; the rest
    // are hidden.
    const int32_t visible = std::max(std::min(GetRowCount() - 2, GetEntryCount()), 0);
    const int32_t h = GetRowHeight();
    // The part of a row by which the window is scrolled: position 45 with rows of 30 gives 15. A
    // row height of 0 would make the remainder meaningless, so the shift is then 0.
    const float shift = h != 0 ? std::fmod(GetScrollPosition(), static_cast<float>(h)) : 0.0f;
    for (int32_t i = 0; i < GetRowItemCount(); ++i)
    {
        cIP2_2DP* row = GetRowItem(i);
        if (row == nullptr)
            continue;
        const bool shown = row->IsShown();
        if ((i < visible) != shown)
        {
            ShowItem(*row, i < visible);
            const cIP2_2DP* up = row->GetParent() != nullptr ? row->GetParent() : this;
            // A row that has just changed state is updated at once from its parent's matrix and
            // colours, so that it does not wait a frame with old ones.
            row->Update(kDirty_Position, up->IsShown(), up->GetWorldMatrix(), up->GetFinalColours(), true, time,
                        step);
        }
        // Rows go downwards from the header: with height 200, header 30, rows of 30 and a shift of
        // 10, row 2 lies at 100 + 10 - 30 - 60 = 20.
        row->SetPosition(0.0f, GetHeight() / 2.0f + shift - GetHeaderHeight() - static_cast<float>(i * h));
    }
    // Comes last, so that the row positions set above count in this frame, and nothing of the
    // drop-down is touched after it.
    cIP2_2DList::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
}

void cIP2_2DDropDown::StepArrowFade()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const float frames = system != nullptr ? static_cast<float>(system->GetClock().m_RenderDelta) : 1.0f;
    // A long frame reaches the target, never past it.
    const float factor = std::min(0.4f * frames, 1.0f);
    // Each step covers 40 percent of the remaining way per frame: from 1 towards 0 it goes 0.6,
    // then 0.36. A delta of 3 gives a factor of 1.2, which is cut to 1. Within 0.01 the fade
    // settles and turns round, so the arrows pulse.
    m_ArrowFade += (m_ArrowFadeTarget - m_ArrowFade) * factor;
    if (std::fabs(m_ArrowFade - m_ArrowFadeTarget) < 0.01f)
    {
        m_ArrowFade = m_ArrowFadeTarget;
        m_ArrowFadeTarget = m_ArrowFadeTarget == 0.0f ? 1.0f : 0.0f;
    }
}

void cIP2_2DDropDown::DrawArrows()
{
    cRM_Texture* texture = ArrowTexture();
    // The last top the window can have: 15 for 20 entries and 7 rows. The down arrow shows while
    // the top is below it, and a negative number means the entries do not fill the window.
    const int32_t c = GetEntryCount() - GetRowCount() + 2;
    if (texture == nullptr || c < 0)
        return;
    StepArrowFade();
    const float s = static_cast<float>(texture->GetWidth());
    const float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f - m_ArrowFade};
    const cIP2_Rect rect{0.0f, 0.0f, s, s};
    auto draw = [&](float x, float y, bool flipped) {
        // Only a position and the item's depth are set, so the arrows keep the texture's own size
        // whatever the item's scale. They lie one layer above the drop-down.
        XMatrix4f matrix = XMatrix4::Identity();
        matrix.m[3][0] = x;
        matrix.m[3][1] = y;
        matrix.m[3][2] = GetWorldMatrix().m[3][2];
        XPrimitive* p = DrawTexturedQuad(texture, rect, matrix, GetLayer() + 1);
        if (p == nullptr)
            return;
        for (auto& corner : p->colours)
            corner = XPrimitiveColour{colour[0], colour[1], colour[2], colour[3]};
        // One texture serves both arrows: exchanging its upper and lower edges turns it over.
        if (flipped)
            std::swap(p->vTop, p->vBottom);
    };
    if (GetTopIndex() < c)
        draw(GetRightEdge() - s / 2.0f, cIP2_2DList::GetBottomEdge() + s / 2.0f, true);
    if (GetTopIndex() > 0)
        draw(GetRightEdge() - s / 2.0f, GetTopEdge() - s / 2.0f - static_cast<float>(GetRowHeight()), false);
}

void cIP2_2DDropDown::Render()
{
    if (DrawEditorFrame())
        return;
    TakeStyleSounds();
    if (m_bIsOpen && GetEntryCount() > 0)
        DrawArrows();
    ClearDirty(kDirty_Redraw);
}

// ---- data ----

bool cIP2_2DDropDown::UpdateData()
{
    if (GetNoDataUpdate())
        return true;
    const cNDS_Base_Store* typed = GetDataList()->GetTyped();
    // Counted before the base refreshes the data, so that a shorter list can be noticed
    // afterwards.
    const int32_t oldCount = typed != nullptr ? typed->GetRowCount() : 0;
    cIP2_2DScene* scene = GetScene();
    cNDS_ID& binding = GetBinding();
    const int32_t group = GetDirtyActionGroup();
    const cIP2_2DP* sender = group >= 0 && scene != nullptr ? scene->GetActionGroupItem(group) : nullptr;
    if (sender != nullptr && sender != this)
    {
        SetFlag(kDirty_Data);
        SetDataSent(true);
    }
    if (cNDS_ID::IsSet(binding.m_MonitorID) && binding.CallMonitor(this))
    {
        SetFlag(kDirty_Data);
        SetDataSent(true);
    }
    if (const cIP2_2DP* parent = scene != nullptr ? binding.GetDataParent(scene) : nullptr;
        parent != nullptr && parent->IsDataSent())
    {
        // The mark is set before the test for a holding menu, so a refresh put off by the menu is
        // still due at a later pass.
        SetFlag(kDirty_Data);
        if (parent->IsHeldByMenu())
            return true;
        SetNDSDataIndex(0);
    }
    if (IsHeldByMenu())
        return true;
    if (!cIP2_2DP::UpdateData())
        return false;
    if ((GetDirty() & kDirty_Data) == 0)
        return true;
    // Fetched again, since the update may have put another store behind the list.
    typed = GetDataList()->GetTyped();
    const int32_t newCount = typed != nullptr ? typed->GetRowCount() : 0;
    // Fewer entries than before: the window remembered while open may lie past them, so it is
    // back at the top before the current value is read from it.
    if (newCount < oldCount)
    {
        m_OpenTop = 0;
        m_OpenRow = 0;
        SetNDSDataIndex(0);
    }
    // The remembered row returns first, but the line's value comes from the entry at the top of
    // the window, to which the cursor is set next.
    SetHighlightRow(m_OpenRow);
    SetCursor(GetTopIndex());
    GetDataList()->ClearRemembered(1);
    GetDataList()->ClearRemembered(2);
    // Data may arrive before the first running Update has made the frames, and the line needs its
    // clone to show the value.
    if (GetCurrentClone() == nullptr)
        BuildFrames();
    if (cIP2_2DP* clone = GetCurrentClone())
    {
        TakeValue(GetEntry(GetCursor()));
        clone->MarkDataDirty(true, true);
        PushNDSContext(binding.m_SendToID);
    }
    // The window goes back to where it was last left, or to the top when the list has shrunk.
    SetNDSDataIndex(newCount < oldCount ? 0 : m_OpenTop);
    SetFlag(kDirty_Redraw);
    // Cleared only once the new entries have been taken over; the early returns for a holding menu
    // leave the mark set.
    ClearDirty(kDirty_Data);
    return true;
}
