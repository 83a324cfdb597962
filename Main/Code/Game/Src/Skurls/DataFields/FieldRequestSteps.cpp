/*
 * Edits data-field requests in small steps and adds helpers for id lists, translation and the
 * scene's focus lock. List fields pass through BeginIdList, which turns the request's store into
 * an empty id list, and then AppendId, which stops at the list's capacity; FillIdList and FillRows
 * are both built on that pair. The functions keep no state of their own between calls.
 */
#include "Skurls/DataFields/FieldRequestSteps.h"

#include <cstring>

#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

cIP2_2DTextEntry* BoundTextEntry(const cNDS_FieldRequest& request)
{
    // The item's type is tested before the static_cast, which checks nothing at run time.
    cIP2_2DP* item = request.m_pItem;
    return item != nullptr && item->GetItemType() == cIP2_2DTextEntry::kType ? static_cast<cIP2_2DTextEntry*>(item)
                                                                              : nullptr;
}

void CopyContext(cNDS_FieldRequest& request)
{
    request.m_OutID = request.m_InID;
}

void BlankText(cNDS_FieldRequest& request)
{
    SetText(request, " ");
}

void SetText(cNDS_FieldRequest& request, const char* text)
{
    request.m_Text.Set(text != nullptr ? text : "");
    request.m_bTextLocalised = 1;
}

int32_t ContextRow(const cNDS_FieldRequest& request, uint16_t type)
{
    const uint32_t context = request.m_InID;
    // An id holds its type in the upper 16 bits and a 1-based index in the lower 16: for type 5,
    // 0x00050003 gives row 2 and 0x00050000 gives -1.
    if ((context >> 16) != type || (context & 0xFFFFu) == 0)
        return -1;
    return static_cast<int32_t>(context & 0xFFFFu) - 1;
}

uint32_t AncestorValue(const cNDS_FieldRequest& request, int generations)
{
    const cIP2_2DP* item = request.m_pItem;
    // The walk stops at the first missing parent, so a short chain ends in 0; 0 generations reads
    // the item itself.
    for (int i = 0; i < generations && item != nullptr; ++i)
        item = item->GetParent();
    return item != nullptr ? item->GetValue() : 0;
}

uint32_t FillIdList(cNDS_FieldRequest& request, uint16_t type, uint32_t rows, uint32_t room)
{
    cNDS_ID_Store* ids = BeginIdList(request, room);
    if (ids == nullptr)
        return 0;
    // AppendId in the condition does the work and ends the loop once the list is full. Type 5 with
    // 3 rows gives 0x00050001 to 0x00050003.
    for (uint32_t i = 0; i < rows && AppendId(*ids, static_cast<uint32_t>(type) << 16 | (i + 1)); ++i)
    {
    }
    return static_cast<uint32_t>(ids->GetRowCount());
}

cNDS_ID_Store* BeginIdList(cNDS_FieldRequest& request, uint32_t room)
{
    if (request.m_pStore == nullptr || !request.m_pStore->Create(cNDS_Store::kType_ID))
        return nullptr;
    auto* ids = static_cast<cNDS_ID_Store*>(request.m_pStore->GetTyped());
    // Row ids carry a 16-bit index: a longer list could not name its rows.
    if (room > 0xFFFFu)
        room = 0xFFFFu;
    ids->Allocate(static_cast<int32_t>(room));
    // AppendId writes at the current count, so the count has to start at 0.
    ids->SetCount(0);
    return ids;
}

bool AppendId(cNDS_ID_Store& ids, uint32_t id)
{
    const int32_t count = ids.GetRowCount();
    // With a capacity of 3, the fourth call writes nothing and returns false.
    if (count >= ids.GetCapacity())
        return false;
    ids.GetValues()[count] = id;
    ids.SetCount(count + 1);
    return true;
}

void SetColour(cNDS_FieldRequest& request, uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    request.m_ColourCode[0] = alpha;
    request.m_ColourCode[1] = red;
    request.m_ColourCode[2] = green;
    request.m_ColourCode[3] = blue;
}

void SetStoredColour(cNDS_FieldRequest& request, uint32_t colour, bool ownAlpha)
{
    uint8_t bytes[4];
    // Copying keeps memory order: on a little-endian machine 0x80332211 gives red 0x11, green
    // 0x22, blue 0x33 and alpha 0x80.
    std::memcpy(bytes, &colour, sizeof(bytes));
    SetColour(request, ownAlpha ? bytes[3] : 255, bytes[0], bytes[1], bytes[2]);
}

void ShowPlaceholder(cNDS_FieldRequest& request, const char* placeholder)
{
    CopyContext(request);
    SetText(request, placeholder);
    request.m_Value = 0;
}

void ShowTextID(cNDS_FieldRequest& request, const char* textId)
{
    request.m_TextID.Set(textId != nullptr ? textId : "");
    SetText(request, "");
}

void RefuseAndDim(cNDS_FieldRequest& request)
{
    request.m_bSet = false;
    SetColour(request, 32, 255, 255, 255);
}

uint32_t FillRows(cNDS_FieldRequest& request, const uint32_t* ids, uint32_t count, int32_t selected)
{
    cNDS_ID_Store* store = BeginIdList(request, count + 1);
    if (store == nullptr)
        return 0;
    // A null array adds no rows, which also turns the selection below into -1.
    for (uint32_t i = 0; i < count && ids != nullptr; ++i)
        AppendId(*store, ids[i]);
    const int32_t rows = store->GetRowCount();
    // A selection outside the rows is none: the store's spare slot is no row to put a cursor on.
    store->m_SelectedRow = selected >= 0 && selected < rows ? selected : -1;
    return static_cast<uint32_t>(rows);
}

bool TranslateText(const char* textId, const char* fallback, std::string& out)
{
    bool translated = false;
    cIP2_TranslateText(textId, fallback, out, translated);
    return translated;
}

void LockModifiedGroup(const cNDS_FieldRequest& request)
{
    if (request.m_pItem == nullptr)
        return;
    const uint32_t group = request.m_pItem->GetModifiedLockGroup();
    cIP2_2DScene* scene = request.m_pItem->GetScene();
    // An incomplete group id leaves the scene's present group as it is instead of clearing it.
    if ((group >> 16) != 0 && (group & 0xFFFFu) != 0 && scene != nullptr)
        scene->SetInterceptionTarget(group);
}

void ReleaseModifiedLock(cIP2_2DScene& scene)
{
    scene.RunDeferredActivation();
    // A scene whose focus is off replays nothing, and still lets the group go.
    scene.SetInterceptionTarget(0);
}

bool IsModifiedLockReleased(const cIP2_2DScene& scene)
{
    return scene.IsDeferredActivationRunning();
}
