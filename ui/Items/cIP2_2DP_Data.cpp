// What an item takes from its bound data field: a custom field's element count and index, a
// list's rows with the row it stands on, or a value field's record applied through the data
// setters (texts, value, context, transform, font, hinge, colour, bitmap, texture file).
#include <mutex>

#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
bool BothHalves(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

cNDS_Hinge* HingeOf(uint8_t slot)
{
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system == nullptr || slot >= cNDS_System::kHingeCount)
        return nullptr;
    return &system->GetNDS().m_Hinges[slot];
}

// The lists this thread is filling, innermost first. A field callback is game code and may ask
// for its item's data again; the list's lock is not re-entrant, so a second fill of a list
// this thread is already filling is refused instead of waiting on itself.
struct ListFill
{
    const cNDS_Store* list;
    const ListFill* outer;
};
thread_local const ListFill* t_fills = nullptr;

bool FillingHere(const cNDS_Store* list)
{
    for (const ListFill* fill = t_fills; fill != nullptr; fill = fill->outer)
        if (fill->list == list)
            return true;
    return false;
}

class ListFillMark
{
public:
    explicit ListFillMark(const cNDS_Store* list) : m_fill{list, t_fills} { t_fills = &m_fill; }
    ~ListFillMark() { t_fills = m_fill.outer; }
    ListFillMark(const ListFillMark&) = delete;
    ListFillMark& operator=(const ListFillMark&) = delete;

private:
    ListFill m_fill;
};
} // namespace

bool cIP2_2DP::PullBoundData(const cNDS_Field& field)
{
    // The field's callback may end the item's page and delete it: then the pull ends there.
    const cIP2_2DScene::ItemWalk walk(m_pScene);
    if (field.m_bCustom)
    {
        FillCustom();
        return false;
    }
    cNDS_Store* list = GetDataList();
    // A pull asked for from inside the list's own fill stops: the fill under way ends it.
    if (list != nullptr && field.m_bTable && (!FillList(*list) || walk.Gone(this)))
        return false;
    if (GetDataValuePtr() == nullptr && GetDataText() == nullptr && !HasDataOverride() && !NeedsDataRefresh())
        return false;
    if (!field.m_bTable)
        FillValue(field);
    return true;
}

void cIP2_2DP::FillCustom()
{
    cNDS_CallbackData record;
    record.m_pItem = this;
    const cIP2_2DScene::ItemWalk walk(m_pScene);
    const uint32_t count = m_NDSID.CallFieldCallback(&record, true);
    if (walk.Gone(this))
        return;
    m_NDSDataMaxElements = static_cast<int32_t>(count);
    m_Dirty &= ~kDirty_Data;
    m_bDataSent = 1;
    SetNDSDataIndex(record.m_Index);
    SetFlag(kDirty_Redraw);
}

bool cIP2_2DP::FillList(cNDS_Store& list)
{
    if (FillingHere(&list))
        return false;
    std::unique_lock<std::mutex> hold(list.GetLock());
    ListFillMark filling(&list);
    const cIP2_2DScene::ItemWalk walk(m_pScene);
    const uint32_t filled = m_NDSID.FillStore(this, &list);
    if (walk.Gone(this))
    {
        // The lock went with the list it guards: nothing of either is touched again.
        hold.release();
        return true;
    }
    if (filled == 0)
    {
        SetNDSDataIndex(0);
        m_NDSDataMaxElements = 0;
        SetNDSGlobalContext(0);
        m_bDataSent = 1;
        return true;
    }
    const cNDS_Base_Store* rows = list.GetTyped();
    const int32_t count = rows != nullptr ? rows->GetRowCount() : 0;
    m_NDSDataMaxElements = count;
    SetFlag(kDirty_Data | kDirty_Redraw);
    m_bDataSent = 1;
    if ((m_NDSID.m_Flags & cNDS_ID::kUsesStoreRemember) != 0)
        return true;
    if (rows == nullptr)
        SetNDSDataIndex(0); // no rows to find the bound value among
    else if (rows->m_SelectedRow != -1)
        SetNDSDataIndex(rows->m_SelectedRow);
    SetNDSGlobalContext(count > 0 ? rows->GetID(m_NDSDataIndex) : 0u);
    return true;
}

void cIP2_2DP::FillValue(const cNDS_Field& field)
{
    cNDS_CallbackData record;
    record.m_pItem = this;
    if (IsDataDirty() || m_bDataRefresh != 0)
        record.m_bSet = true;
    for (int i = 0; i < 3; ++i)
        record.m_Scale[i] = m_Scale[i];
    GetPosition3(record.m_Position);
    record.m_Angle = m_Angle;
    record.m_bHasTransform = true;
    // The field is the game's: handed a choice, it may rebuild the screen this item stood on.
    const cIP2_2DScene::ItemWalk walk(m_pScene);
    if (m_NDSID.CallFieldCallback(&record, false) == 0 || walk.Gone(this))
        return;

    m_bDataSent = 1;
    m_NDSID.m_SentToID = record.m_OutID;
    if (field.m_bString)
    {
        if (record.m_TextID.GetLength() > 0)
            SetDataText(record.m_TextID.GetBuffer());
        if (record.m_Text.GetLength() > 0 || record.m_bForceText)
        {
            SetTextDirtyFlag(record.m_bTextLocalised != 0);
            SetText(record.m_Text.GetBuffer(), record.m_bTextLocalised);
        }
    }
    const int32_t* current = GetDataValuePtr();
    const bool hadValue = current != nullptr;
    const int32_t previous = hadValue ? *current : 0;
    SetDataValue(record.m_Value);
    SetDataFloat(static_cast<float>(record.m_MaxValue));
    SetNDSGlobalContext(record.m_OutID);
    SetDataString(record.m_KeyboardText.GetBuffer());
    if ((m_NDSID.m_Flags & cNDS_ID::kAllowPrimerTransformation) != 0 &&
        record.m_bHasTransform)
        SetDataTransform(record.m_Position, record.m_Scale, record.m_Angle);
    if ((m_NDSID.m_Flags & cNDS_ID::kAllowPrimerFont) != 0 && record.m_FontID != 0)
        SetFont(static_cast<uint32_t>(record.m_FontID));
    if (IsDataDirty())
        if (cNDS_Hinge* hinge = HingeOf(m_NDSID.m_HingeSet))
        {
            hinge->m_Value = static_cast<int32_t>(record.m_OutID);
            hinge->m_bChanged = true;
        }
    if ((m_NDSID.m_Flags & cNDS_ID::kAllowColourCoding) != 0)
        SetDataColour(record.GetPackedColour());
    // Every record starts on the default texture, so a model the field found wins over it; a
    // texture the field chose itself wins over a model.
    const uint32_t model = static_cast<uint32_t>(record.m_ModelID);
    const bool textureChosen =
        BothHalves(record.m_TextureID) && !(record.m_TextureID == cNDS_CallbackData::kDefaultTexture && BothHalves(model));
    const uint32_t bitmap = textureChosen ? record.m_TextureID : model;
    if (record.m_bApplyResource && BothHalves(bitmap))
        SetDataBitmap(bitmap, record.m_TextureRect, record);
    if (record.m_ModelAssetName.GetLength() > 0)
    {
        SetDataTextureFile(record.m_ModelAssetName.GetBuffer(), record.m_pModelAsset.Get());
        record.m_pModelAsset.Reset();
    }
    m_Dirty &= ~kDirty_Data;
    if (!field.m_bValue || !hadValue || previous != record.m_Value)
        SetFlag(kDirty_Redraw);
}

void cIP2_2DP::SetDataTransform(const float position[3], const float scale[3], float angle)
{
    SetPositionVec(position);
    SetScale(scale[0], scale[1], scale[2]);
    SetAngle(angle);
}
