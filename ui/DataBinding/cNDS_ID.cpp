/*
 * Resolves which data id and row an item's field callback is asked about, and runs that callback
 * to fill a record or a store. ResolveDataID tries the hinge, then the data parent, then the
 * binding's own id, then the contexts of the flow and the scene. The calling methods look the
 * field up through GetField and pass the callback a record. The field and data parent are cached
 * as pointers beside their ids. The rest copies, saves and loads the binding, and follows or
 * rewrites its links to other items.
 */
#include "ui/DataBinding/cNDS_ID.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <rapidjson/document.h>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"

namespace
{
// The JSON keys of the flags, by bit; bit 7 has none.
const char* const kFlagKeys[16] = {
    "m_bNavBack",         "m_bSendReentryOnBack",  "m_bStoreContext",         "m_bGotInitialVals",
    "m_bUseParentCursorIndex", "m_bFocusGlobalRef", "m_bAllowSendToOnPrime",  nullptr,
    "m_bForcePrime",      "m_bAllowColourCoding",  "m_bUsesStoreRemember",    "m_bAllowPrimerTransformation",
    "m_bAllowPrimerFont", nullptr,                 nullptr,                   nullptr,
};

// The members after the flags, in file order. Ids and the index are written unsigned.
struct NumberKey
{
    const char* name;
    // A table row sets exactly one of these three pointers. Both serialisers test the unsigned
    // one, then the signed one, and take the byte one when both are null.
    uint32_t cNDS_ID::*unsignedMember;
    int32_t cNDS_ID::*signedMember;
    uint8_t cNDS_ID::*byteMember;
};
// Writing and reading share this table, so a member added here is saved and loaded alike. m_ExitID
// is handled apart from it, and m_Reserved and m_FocusTargetID are not saved.
const NumberKey kNumberKeys[] = {
    {"m_FieldID", &cNDS_ID::m_FieldID, nullptr, nullptr},
    {"m_Index", &cNDS_ID::m_Index, nullptr, nullptr},
    {"m_OffsetIndex", nullptr, &cNDS_ID::m_OffsetIndex, nullptr},
    {"m_ID", &cNDS_ID::m_ID, nullptr, nullptr},
    {"m_SendToID", &cNDS_ID::m_SendToID, nullptr, nullptr},
    {"m_SendToOnAcceptID", &cNDS_ID::m_SendToOnAcceptID, nullptr, nullptr},
    {"m_SentToID", &cNDS_ID::m_SentToID, nullptr, nullptr},
    {"m_MonitorID", &cNDS_ID::m_MonitorID, nullptr, nullptr},
    {"m_DataParentID", &cNDS_ID::m_DataParentID, nullptr, nullptr},
    {"m_ParentSelection", nullptr, &cNDS_ID::m_ParentSelection, nullptr},
    {"m_DirtyActionGroup", nullptr, &cNDS_ID::m_DirtyActionGroup, nullptr},
    {"m_AutoDirty", nullptr, &cNDS_ID::m_AutoDirty, nullptr},
    {"m_AutoDirtyCount", nullptr, &cNDS_ID::m_AutoDirtyCount, nullptr},
    {"m_HingeGet", nullptr, nullptr, &cNDS_ID::m_HingeGet},
    {"m_HingeSet", nullptr, nullptr, &cNDS_ID::m_HingeSet},
};

// The key's number, or null when the key is missing or holds anything but a number.
const rapidjson::Value* FindNumber(const rapidjson::Value& value, const char* key)
{
    // FindMember may only be called on an object, so any other JSON value counts as having no
    // keys.
    if (!value.IsObject())
        return nullptr;
    auto found = value.FindMember(key);
    return found != value.MemberEnd() && found->value.IsNumber() ? &found->value : nullptr;
}

// The key's number cut to 32 bits; 0 when the key is missing or holds anything but a number.
uint32_t ReadNumber(const rapidjson::Value& value, const char* key)
{
    const rapidjson::Value* number = FindNumber(value, key);
    return number != nullptr ? cNDS_JsonLow32(*number) : 0u;
}

// A flag is on for any number but 0, a fraction too.
bool ReadFlag(const rapidjson::Value& value, const char* key)
{
    const rapidjson::Value* number = FindNumber(value, key);
    return number != nullptr && number->GetDouble() != 0.0;
}

cIP2_RFlowBase* FlowSceneOf(const cIP2_2DScene* scene)
{
    return scene != nullptr ? scene->GetFlowScene() : nullptr;
}

// True when the upper (type) half or the lower (index) half is 0, as in (13001 << 16) | 0. Callers
// that accept a game-data id without an index test its type first.
bool HasZeroHalf(uint32_t id)
{
    return !cNDS_ID::IsSet(id);
}

// A row plus an offset as 32-bit rows add: both may come from a scene file as they stand, and a
// sum past the int range wraps rather than being undefined.
int32_t AddRows(int32_t row, int32_t offset)
{
    // 2147483647 plus 1 gives -2147483648 here.
    return static_cast<int32_t>(static_cast<uint32_t>(row) + static_cast<uint32_t>(offset));
}

// The typed store behind an item's store, or null.
cNDS_Base_Store* TypedStoreOf(cIP2_2DP* item)
{
    cNDS_Store* store = item->GetDataStore();
    return store != nullptr ? store->GetTyped() : nullptr;
}
} // namespace

// m_Flags is zeroed first because Reset reads it to carry over the kept bits.
cNDS_ID::cNDS_ID() : m_Flags(0)
{
    Reset();
}

cNDS_ID::cNDS_ID(const cNDS_ID& other) : m_Flags(0)
{
    Reset();
    other.CopyTo(this);
}

void cNDS_ID::Reset()
{
    // Only the top three bits survive, and two more are switched on: flags of 0x2005 become
    // 0x2082.
    m_Flags = static_cast<uint16_t>((m_Flags & kKeptBits) | kResetMark | kSendReentryOnBack);
    m_FieldID = 0;
    m_pField = nullptr;
    m_Index = 0;
    // -1 means no offset. ResolveFromParent tests for exactly this value, so an offset of 0 is a
    // real one there.
    m_OffsetIndex = -1;
    m_ID = 0;
    m_Reserved = 0;
    m_SendToID = 0;
    m_SendToOnAcceptID = 0;
    m_SentToID = 0;
    m_MonitorID = 0;
    m_DataParentID = 0;
    m_FocusTargetID = 0;
    m_pDataParent = nullptr;
    // 0 picks the parent store's remembered row in slot 0; -1 would make ResolveFromParent use
    // m_Index instead.
    m_ParentSelection = 0;
    m_DirtyActionGroup = -1;
    m_AutoDirty = 0;
    m_AutoDirtyCount = 0;
    m_HingeGet = kNoHinge;
    m_HingeSet = kNoHinge;
    m_ExitID = 0;
}

void cNDS_ID::CopyTo(cNDS_ID* target) const
{
    // Copying onto itself must stop here, since the Reset below would wipe the source before it is
    // read.
    if (target == nullptr || target == this)
        return;
    target->Reset();
    target->m_FieldID = m_FieldID;
    target->m_ID = m_ID;
    target->m_Reserved = m_Reserved;
    target->m_Index = m_Index;
    target->m_OffsetIndex = m_OffsetIndex;
    target->m_DataParentID = m_DataParentID;
    target->m_pDataParent = m_pDataParent;
    target->m_SendToID = m_SendToID;
    target->m_SendToOnAcceptID = m_SendToOnAcceptID;
    target->m_SentToID = m_SentToID;
    target->m_MonitorID = m_MonitorID;
    target->m_DirtyActionGroup = m_DirtyActionGroup;
    target->m_AutoDirty = m_AutoDirty;
    target->m_HingeGet = m_HingeGet;
    target->m_HingeSet = m_HingeSet;
    target->m_ExitID = m_ExitID;
    // Must come after Reset, whose kSendReentryOnBack bit the target keeps. Source flags of 0x0085
    // therefore arrive as 0x0087.
    CopyFlags(target);
}

cNDS_ID* cNDS_ID::Clone() const
{
    cNDS_ID* copy = new cNDS_ID;
    CopyTo(copy);
    return copy;
}

cNDS_ID& cNDS_ID::operator=(const cNDS_ID& other)
{
    other.CopyTo(this);
    return *this;
}

void cNDS_ID::SetNavBack(bool on)
{
    m_Flags = static_cast<uint16_t>(on ? (m_Flags | kNavBack) : (m_Flags & ~kNavBack));
}

void cNDS_ID::CopyFlags(cNDS_ID* target) const
{
    if (target == nullptr)
        return;
    // The kept bits and the reset mark come from the source too; just the one bit is taken from
    // the target.
    target->m_Flags = static_cast<uint16_t>((m_Flags & ~kSendReentryOnBack) | (target->m_Flags & kSendReentryOnBack));
}

bool cNDS_ID::SerialiseOut(rapidjson::Value& object, rapidjson::MemoryPoolAllocator<rapidjson::CrtAllocator>& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // AddMember appends without looking for an existing key, so an object that already holds these
    // keys would end up with them twice.
    object.AddMember("m_ExitID", rapidjson::Value(m_ExitID), allocator);
    for (int bit = 0; bit < 16; ++bit)
    {
        // StringRef stores the pointer and not a copy of the text, which works because the key
        // tables last as long as the program.
        if (kFlagKeys[bit] != nullptr)
            object.AddMember(rapidjson::StringRef(kFlagKeys[bit]), rapidjson::Value((m_Flags >> bit) & 1u), allocator);
    }
    for (const NumberKey& key : kNumberKeys)
    {
        rapidjson::Value number;
        if (key.unsignedMember != nullptr)
            number.SetUint(this->*key.unsignedMember);
        else if (key.signedMember != nullptr)
            number.SetInt(this->*key.signedMember);
        else
            number.SetInt(this->*key.byteMember);
        object.AddMember(rapidjson::StringRef(key.name), number, allocator);
    }
    return true;
}

// A missing key overwrites its member with 0 and does not leave the Reset value: m_OffsetIndex
// becomes 0, not -1, and m_HingeGet becomes 0, not kNoHinge.
bool cNDS_ID::SerialiseIn(const rapidjson::Value& value)
{
    m_ExitID = static_cast<uint32_t>(ReadNumber(value, "m_ExitID"));
    // kSendReentryOnBack is not carried over, so it is on afterwards only if the JSON says so.
    uint16_t flags = static_cast<uint16_t>(m_Flags & (kKeptBits | kResetMark));
    for (int bit = 0; bit < 16; ++bit)
    {
        if (kFlagKeys[bit] != nullptr && ReadFlag(value, kFlagKeys[bit]))
            flags = static_cast<uint16_t>(flags | (1u << bit));
    }
    m_Flags = flags;
    for (const NumberKey& key : kNumberKeys)
    {
        // One 32-bit pattern serves all three kinds of member: 0xFFFFFFFF is stored as 4294967295
        // unsigned, -1 signed and 255 in a byte.
        const uint32_t number = ReadNumber(value, key.name);
        if (key.unsignedMember != nullptr)
            this->*key.unsignedMember = static_cast<uint32_t>(number);
        else if (key.signedMember != nullptr)
            this->*key.signedMember = static_cast<int32_t>(number);
        else
            this->*key.byteMember = static_cast<uint8_t>(number);
    }
    // The ids may name another field and parent now.
    m_pField = nullptr;
    m_pDataParent = nullptr;
    return true;
}

// Only a found field is remembered, so a failed lookup is tried again at the next call. Code that
// changes m_FieldID must also clear m_pField, as SerialiseIn does, or the old field stays bound.
cNDS_Field* cNDS_ID::GetField()
{
    if (m_pField == nullptr)
    {
        cNDS_System* system = cNDS_System::GetInstance();
        m_pField = system != nullptr ? system->GetField(m_FieldID) : nullptr;
    }
    return m_pField;
}

// Picks the id from the parent in one of four ways: the parent's cursor row plus the offset, the
// row m_Index, a remembered row of its store, or the parent's own value when it has no typed rows.
uint32_t cNDS_ID::ResolveFromParent(cIP2_2DP* parent, const cIP2_2DScene* scene) const
{
    cNDS_Store* store = parent->GetDataStore();
    cNDS_Base_Store* typed = TypedStoreOf(parent);
    uint32_t candidate = 0;
    if (m_OffsetIndex != -1)
    {
        if (store != nullptr)
        {
            // With the parent's cursor on row 3 and an offset of 2, row 5 supplies the id. This
            // branch returns at once: a row outside the store gives 0 and does not fall back on
            // the flow's context.
            const int32_t row = AddRows(parent->GetCursorRow(), m_OffsetIndex);
            return typed != nullptr && typed->IsValidRow(row) ? typed->GetID(row) : 0u;
        }
    }
    else if (m_ParentSelection == -1)
    {
        if (typed != nullptr && typed->GetRowCount() > 0)
            candidate = typed->GetID(static_cast<int32_t>(m_Index));
    }
    else if (typed != nullptr && typed->GetRowCount() > 0)
        candidate = typed->GetID(typed->GetRemembered(m_ParentSelection));
    else
        candidate = parent->GetValue();

    cIP2_RFlowBase* flow = FlowSceneOf(scene);
    // An incomplete id is replaced by the flow's context, except for game data, where a zero index
    // is let through as it stands.
    if (flow != nullptr && (candidate >> 16) != kType_GameData && HasZeroHalf(candidate))
        candidate = flow->GetContextID();
    return candidate;
}

uint32_t cNDS_ID::ResolveDataID(const cNDS_CallbackData* record)
{
    // A hinge outranks everything else, including the data parent. Its slot value is returned
    // unchecked by the later steps, and a slot number past the table gives 0.
    if (m_HingeGet != kNoHinge)
    {
        const cNDS_System* system = cNDS_System::GetInstance();
        if (system == nullptr || m_HingeGet >= cNDS_System::kHingeCount)
            return 0;
        return static_cast<uint32_t>(system->m_Hinges[m_HingeGet].m_Value);
    }
    if (record == nullptr || record->m_pItem == nullptr)
        return 0;
    const cIP2_2DScene* scene = record->m_pItem->GetScene();
    if (IsSet(m_DataParentID))
    {
        // Once the parent is found its answer is final, even 0. Only a parent that is not found
        // lets the binding's own id below take over.
        if (cIP2_2DP* parent = GetDataParent(scene))
            return ResolveFromParent(parent, scene);
    }

    uint32_t id = m_ID;
    cIP2_RFlowBase* flow = FlowSceneOf(scene);
    if (flow != nullptr && (id >> 16) != kType_GameData && HasZeroHalf(id))
        id = flow->GetContextID();
    if (HasZeroHalf(id) && scene != nullptr)
        id = scene->GetContextID();
    // The last resort is game-user index 1, that is (13002 << 16) | 1 = 852099073.
    if ((id >> 16) != kType_GameData && HasZeroHalf(id))
        return (static_cast<uint32_t>(kType_GameUser) << 16) | 1u;
    return id;
}

// Priming runs the callback on a throwaway record with no store and row 0, and hands back just the
// row, so the caller's texts and values stay untouched. Otherwise the caller's own record is
// filled with store, id and row and passed on.
uint32_t cNDS_ID::CallFieldCallback(cNDS_CallbackData* record, bool prime)
{
    const cNDS_Field* field = GetField();
    const cNDS_FieldCallback callback = field != nullptr ? field->GetCallback() : nullptr;
    if (record == nullptr || callback == nullptr)
        return 0;
    if (prime)
    {
        cNDS_CallbackData fresh;
        fresh.m_pItem = record->m_pItem;
        // The caller's record serves here because ResolveDataID reads nothing from it but the
        // item.
        fresh.m_InID = ResolveDataID(record);
        // Marked before the call: the field is the game's and may delete the item this
        // binding belongs to.
        m_Flags |= kGotInitialVals;
        const uint32_t answer = callback(&fresh);
        record->m_Index = fresh.m_Index;
        return answer;
    }
    cIP2_2DP* item = record->m_pItem;
    record->m_pStore = item != nullptr ? item->GetDataStore() : nullptr;
    record->m_InID = ResolveDataID(record);
    record->m_Index = static_cast<int32_t>(m_Index);
    cIP2_2DP* parent = nullptr;
    if ((m_Flags & kUseParentCursorIndex) != 0 && item != nullptr)
        parent = GetDataParent(item->GetScene());
    // The parent's row replaces m_Index and ignores the offset. Without a parent, only a positive
    // offset counts: index 4 with offset 2 asks for row 6, while offsets of 0 and -1 leave row 4.
    if (parent != nullptr)
        record->m_Index = parent->GetCurrentRow();
    else if (m_OffsetIndex > 0)
        record->m_Index = AddRows(record->m_Index, m_OffsetIndex);
    // Set before the call for the same reason as when priming: nothing may touch this binding once
    // the callback has run.
    m_Flags |= kGotInitialVals;
    return callback(record);
}

uint32_t cNDS_ID::FillStore(cIP2_2DP* item, cNDS_Store* store)
{
    const cNDS_Field* field = GetField();
    const cNDS_FieldCallback callback = field != nullptr ? field->GetCallback() : nullptr;
    if (callback == nullptr || item == nullptr)
        return 0;
    // The store is emptied only once a callback is known to exist, so an item without one keeps
    // its rows.
    if (store != nullptr)
        store->Reset();
    cNDS_CallbackData record;
    record.m_pItem = item;
    record.m_pStore = store;
    // The item has to be in the record by now, as ResolveDataID finds the scene and the data
    // parent through it.
    record.m_InID = ResolveDataID(&record);
    record.m_Index = item->GetCursorRow();
    // Remembers the id the store is filled for. It is written before the callback, after which no
    // member is used.
    m_SentToID = record.m_InID;
    item->SetCursorRow(record.m_Index);
    return callback(&record);
}

// Passes the record on as it is: id, row and store must already be set, and kGotInitialVals is not
// marked.
uint32_t cNDS_ID::CallCallback(cNDS_CallbackData* record)
{
    const cNDS_Field* field = GetField();
    const cNDS_FieldCallback callback = field != nullptr ? field->GetCallback() : nullptr;
    if (record == nullptr || callback == nullptr)
        return 0;
    return callback(record);
}

cIP2_2DP* cNDS_ID::GetDataParent(const cIP2_2DScene* scene)
{
    if (!IsSet(m_DataParentID))
    {
        m_pDataParent = nullptr;
        return nullptr;
    }
    // The cached item is used only while its id equals m_DataParentID, so a link changed by
    // RemapIDs or ReplaceID leads to a new search. The test reads through the cached pointer, so
    // that item must still exist.
    if (m_pDataParent != nullptr && m_pDataParent->GetFullID() == m_DataParentID)
        return m_pDataParent;
    m_pDataParent = cIP2_2DScene::FindItem(scene, m_DataParentID);
    return m_pDataParent;
}

// Starts from this binding for the first item and from each parent's own binding after that. The
// type is compared only with the items' values; the context id returned at the end may be of
// another type or incomplete.
uint32_t cNDS_ID::GetContextID(uint16_t type, cIP2_2DP* item)
{
    if (item == nullptr)
        return 0;
    // Data parents are followed up the chain; a chain that comes back on itself ends where it
    // first repeats, with that item's scene.
    cNDS_ID* binding = this;
    std::vector<const cIP2_2DP*> visited;
    for (;;)
    {
        if ((item->GetValue() >> 16) == type)
            return item->GetValue();
        visited.push_back(item);
        cIP2_2DP* parent = binding->GetDataParent(item->GetScene());
        if (parent == nullptr || std::find(visited.begin(), visited.end(), parent) != visited.end())
            break;
        item = parent;
        binding = &parent->GetBinding();
    }
    // The item is now the last one reached in the chain, so its scene supplies the context, not
    // necessarily the scene of the item passed in.
    const cIP2_2DScene* scene = item->GetScene();
    const cIP2_RFlowBase* flow = FlowSceneOf(scene);
    uint32_t id = flow != nullptr ? flow->GetContextID() : 0u;
    if (HasZeroHalf(id) && scene != nullptr)
        id = scene->GetContextID();
    return id;
}

bool cNDS_ID::CallMonitor(cIP2_2DP* item)
{
    if (!IsSet(m_MonitorID) || item == nullptr)
        return false;
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    cIP2_CallbackRecord* record = ui->GetCallbackRegistry().Find(m_MonitorID);
    if (record == nullptr)
        return false;
    // The registry hands the function back under a general type, so whatever is registered under a
    // monitor id must have the cIP2_MonitorFunc signature.
    const auto monitor = reinterpret_cast<cIP2_MonitorFunc>(record->GetCallback());
    if (monitor == nullptr)
        return false;
    const bool fired = monitor(item->GetValue(), item) != 0;
    // Written after the monitor has run, so its registry entry must outlast the call. When no
    // monitor runs, the previous result stays.
    record->m_bLastResult = fired;
    return fired;
}

bool cNDS_ID::TickAutoDirty()
{
    if (m_AutoDirty == 0)
        return false;
    // Both numbers may come from a scene file as they stand: the count at its limit has one more.
    const int64_t count = static_cast<int64_t>(m_AutoDirtyCount) + 1;
    // With m_AutoDirty at 3 and the count at 0, the calls answer false, false, true, and the count
    // goes 1, 2, 0. With 1, each call answers true.
    if (count < m_AutoDirty)
    {
        m_AutoDirtyCount = static_cast<int32_t>(count);
        return false;
    }
    m_AutoDirtyCount = 0;
    return true;
}

// Focus goes to the target if it is a menu, otherwise to its nearest menu ancestor with the target
// selected in it, and to the target itself if no menu lies above it. Any target that is found
// gives true.
bool cNDS_ID::FocusTarget(cIP2_2DP* item)
{
    if (!IsSet(m_FocusTargetID) || item == nullptr)
        return false;
    cIP2_2DScene* scene = item->GetScene();
    cIP2_2DP* target = cIP2_2DScene::FindItem(scene, m_FocusTargetID);
    if (target == nullptr)
        return false;
    if (target->GetItemType() == kType_Menu)
    {
        scene->FocusItemOrHand(target, 0);
        return true;
    }
    // Parents that loop back end the walk as if there were no menu.
    std::vector<const cIP2_2DP*> walked{target};
    for (cIP2_2DP* at = target->GetParent();
         at != nullptr && std::find(walked.begin(), walked.end(), at) == walked.end(); at = at->GetParent())
    {
        walked.push_back(at);
        if (at->GetItemType() == kType_Menu)
        {
            scene->FocusItemOrHand(at, 0);
            // The target itself is passed, even when it lies several levels below the menu.
            at->SelectChild(target);
            return true;
        }
    }
    // With no menu to manage the selection, the focus system is refreshed from the scene's root
    // before the target takes focus.
    scene->GetFocusSystem().Refresh(scene->GetRoot(), false);
    scene->FocusItemOrHand(target, 0);
    return true;
}

void cNDS_ID::RemapIDs(const cIP2_2DScene* scene)
{
    if (scene == nullptr)
        return;
    const XUID& table = scene->GetIDTable();
    // Only links to other items are renumbered; the field, data and monitor ids stay.
    for (uint32_t* id : {&m_DataParentID, &m_FocusTargetID, &m_SendToID, &m_SendToOnAcceptID})
    {
        if (!IsSet(*id))
            continue;
        // The index comes from the scene file: one the table does not hold stays as it is.
        const uint32_t renumbered = table.GetIDAt(*id & 0xFFFFu);
        // The type half is kept and the index half replaced: (7002 << 16) | 12 becomes (7002 <<
        // 16) | 40 when the table gives index 40 for entry 12. A second run would look up 40 as if
        // it were an old index.
        if (renumbered != 0)
            *id = (*id & 0xFFFF0000u) | (renumbered & 0xFFFFu);
    }
}

void cNDS_ID::ReplaceID(uint32_t oldId, uint32_t newId)
{
    // Unused links hold 0, so without this test an old id of 0 would fill every one of them with
    // the new id.
    if (!IsSet(oldId))
        return;
    for (uint32_t* id : {&m_DataParentID, &m_FocusTargetID, &m_SendToID, &m_SendToOnAcceptID})
    {
        // The whole id must match, type included. The new id is not checked, so passing 0 clears
        // the link.
        if (*id == oldId)
            *id = newId;
    }
}
