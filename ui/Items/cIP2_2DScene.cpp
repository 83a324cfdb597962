/*
 * Holds the items of one scene as a tree under a root, beside an indexed table that owns them and
 * layer lists threaded through them. An item ID carries the type in its high 16 bits and the table
 * index in its low 16; the pool says which indices are in use, so pool and table change together.
 * Loading creates items from JSON records, mends parent links in a second pass and then calls
 * PostLoad on the items. Items can also be lent: the scene finds them but does not delete them.
 * Before a table item is deleted, the raw pointers to it in layers, data bindings and frame state
 * are cleared.
 */
#include "ui/Items/cIP2_2DScene.h"
#include "XBase/HuxNameHash.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include <rapidjson/document.h>

#include "WorldSystem/Ids/XID.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DDialog.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DScalar.h"
#include "ui/Widgets/cIP2_2DTabButton.h"
#include "ui/Widgets/cIP2_2DLeftRightSelector.h"
#include "ui/Widgets/cIP2_2DScrollZone.h"
#include "ui/Widgets/cIP2_2DDynamicScrollZone.h"
#include "ui/Widgets/cIP2_2DTickBox.h"
#include "ui/Widgets/cIP2_PCSelector.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/Widgets/cIP2_2DChatBox.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Base/cIPB_JsonRead.h"

namespace
{
// Null until SetGlobalIDPool stores a pool. It is not owned here, and the scenes number their
// items from their own m_idPool instead.
XUID* s_globalIDPool = nullptr;

// A missing key or a value that is not a string gives "", never null, so the result can go
// straight to a %s. The text belongs to the JSON document and lasts no longer than it does.
const char* ReadText(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsString() ? value->GetString() : "";
}

// Drops the type half: 0x1B740005 is type 7028 (0x1B74) at index 5, and the result is 5.
uint32_t IndexOf(uint32_t id)
{
    return id & 0xFFFFu;
}
} // namespace

cIP2_2DScene::cIP2_2DScene()
{
    // Items lent to a scene that is never initialised take the focus through it too.
    m_focus.SetOwner(this);
    // Clear shuts the pool down and raises kFlag_Changed, so the pool is opened and the flag
    // dropped after it.
    Clear();
    // A scene that was never initialised still numbers the copies made of its items.
    m_idPool.Initialise(kIDCapacity, false);
    // Nothing has changed in a scene that holds nothing yet.
    m_flags &= static_cast<uint8_t>(~kFlag_Changed);
}

cIP2_2DScene::~cIP2_2DScene()
{
    // Clear leaves the items still in m_lent pointing at this scene, because the scene may go on
    // being used; they lose the pointer below, now that it ends.
    Clear();
    for (cIP2_2DP* item : m_lent)
        item->SetScene(nullptr);
}

XUID* cIP2_2DScene::GetGlobalIDPool()
{
    return s_globalIDPool;
}

void cIP2_2DScene::SetGlobalIDPool(XUID* pool)
{
    s_globalIDPool = pool;
}

// The order matters. Items are deleted while the pool, the table and the layers still work,
// because DeleteSlot uses all three; the pool is shut down after that, and the root goes after its
// children.
void cIP2_2DScene::Clear()
{
    ClearFocusTarget();
    // The global focus may lie in another scene, which keeps it.
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    if (focused != nullptr && focused->GetScene() == this)
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    // The first child is asked for anew on each pass. Deleting a child can take others with it, so
    // a sibling pointer saved beforehand could be dead.
    if (m_pRoot != nullptr)
        while (cIP2_2DP* child = m_pRoot->GetFirstChild())
        {
            const int32_t slot = FindSlot(child);
            if (slot > 0)
                DeleteSlot(static_cast<uint32_t>(slot));
            else
            {
                // A lent child is let go, not deleted.
                m_pRoot->RemoveChild(child);
                child->m_pParent = nullptr;
                child->m_ParentID = 0;
                RemoveItem(child);
            }
        }
    // Items that hang from nothing are the scene's too.
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (m_table[i] != nullptr && m_table[i] != m_pRoot)
            DeleteSlot(i);
    // Whatever is still threaded into a layer (items lent or merely pointed at this scene)
    // loses its links, and its scene unless it was lent: this scene may go before it does.
    m_drawNext = nullptr;
    for (cIP2_2DP*& head : m_layers)
    {
        for (cIP2_2DP* item = head; item != nullptr;)
        {
            // Read before the links are cleared, or the walk would stop after the first item.
            cIP2_2DP* next = item->m_pLayerNext;
            item->m_pLayerNext = item->m_pLayerPrev = nullptr;
            if (item->GetScene() == this && std::find(m_lent.begin(), m_lent.end(), item) == m_lent.end())
                item->SetScene(nullptr);
            item = next;
        }
        head = nullptr;
    }
    m_idPool.Shutdown();
    if (m_pRoot != nullptr)
    {
        // DeleteSlot refuses root items, so the root is deleted by hand. The member, the table and
        // the root's scene pointer are cleared first, so nothing its destructor does can reach it
        // through this scene again.
        cIP2_2DP* root = m_pRoot;
        m_pRoot = nullptr;
        std::fill(std::begin(m_table), std::end(m_table), nullptr);
        root->SetScene(nullptr);
        delete root;
    }
    std::fill(std::begin(m_table), std::end(m_table), nullptr);
    // Copies never entered outlive the table they would have joined: they keep no address of
    // this scene (their indices went with the pool).
    for (const PendingCopy& copy : std::exchange(m_copies, {}))
        if (copy.item->GetScene() == this &&
            std::find(m_lent.begin(), m_lent.end(), copy.item) == m_lent.end())
            copy.item->SetScene(nullptr);
    // An assignment, not an |=: kFlag_Initialised drops too, until Initialise raises it again.
    m_flags = kFlag_Changed | kFlag_ActivateData;
    ResetFrameState();
    m_bookmarks.clear();
    m_signals.clear();
}

bool cIP2_2DScene::Initialise(uint32_t drawPassBase)
{
    // Must come before the pool is opened, since it shuts the pool down.
    Clear();
    m_idPool.Initialise(kIDCapacity, false);
    m_focus.SetOwner(this);
    m_signals.clear();
    m_pRoot = new cIP2_2DP(true);
    // The root takes its index from the pool like other items, so CreateItem later refuses a
    // record that claims the same one.
    const uint32_t index = m_idPool.AllocateID();
    m_pRoot->SetID(static_cast<uint32_t>(kType_SceneRoot) << 16 | index);
    m_pRoot->SetName("SceneRoot");
    m_pRoot->SetScene(this);
    if (index > 0 && index < kIDCapacity)
        m_table[index] = m_pRoot;
    m_drawPassBase = drawPassBase;
    m_flags |= kFlag_Initialised | kFlag_ActivateData;
    m_dataListDirty = true;
    return true;
}

// Gives a new item with no ID, scene or table entry yet, or null for a type nobody knows; the
// caller numbers it and enters it.
cIP2_2DP* cIP2_2DScene::MakeItem(uint16_t type)
{
    // A creator registered for a type (the game's own classes, or one standing in for a class
    // of the table) comes first.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    // Without a system instance the classes of the switch still work.
    const cIP2_2DSystem::ItemCreator creator = system != nullptr ? system->FindItemCreator(type) : nullptr;
    if (creator != nullptr)
        return creator();
    switch (type)
    {
    case cIP2_2DPoly::kType:
        return new cIP2_2DPoly();
    case cIP2_2DScalar::kType:
        return new cIP2_2DScalar();
    case cIP2_2DTex::kType:
        return new cIP2_2DTex();
    case cIP2_2DTxt::kType:
        return new cIP2_2DTxt();
    case cIP2_2DButton::kType:
        return new cIP2_2DButton();
    case cIP2_2DTabButton::kType:
        return new cIP2_2DTabButton();
    case cIP2_2DDynamicScrollZone::kType:
        return new cIP2_2DDynamicScrollZone();
    case cIP2_2DScrollZone::kType:
        return new cIP2_2DScrollZone();
    case cIP2_2DLeftRightSelector::kType:
        return new cIP2_2DLeftRightSelector();
    case cIP2_PCSelector::kType:
        return new cIP2_PCSelector();
    case cIP2_2DTickBox::kType:
        return new cIP2_2DTickBox();
    case cIP2_2DDialog::kType:
        return new cIP2_2DDialog();
    case cIP2_2DMenu::kType:
        return new cIP2_2DMenu();
    case 7028:
        return new cIP2_2DWeaponPanel();
    case cIP2_2DDropDown::kType:
        return new cIP2_2DDropDown();
    case cIP2_2DList::kType:
        return new cIP2_2DList();
    case cIP2_2DScrollBar::kType:
        return new cIP2_2DScrollBar();
    case cIP2_2DScrollZoneBar::kType:
        return new cIP2_2DScrollZoneBar();
    case cIP2_2DMovie::kType:
        return new cIP2_2DMovie();
    case cIP2_2DHux::kType:
        return new cIP2_2DHux();
    case cIP2_2DTextEntry::kType:
        return new cIP2_2DTextEntry();
    case cIP2_2DChatBox::kType:
        return new cIP2_2DChatBox();
    default:
        return nullptr;
    }
}

cIP2_2DP* cIP2_2DScene::CreateItem(uint16_t type, uint32_t index, uint32_t parentId)
{
    // The caller picks the index, so the IDs stored in a scene file keep their meaning. Of two
    // records with the same index the first one wins, and the second gets null here before
    // anything is allocated.
    if (index == 0 || index >= kIDCapacity || !m_idPool.IsInitialised() || m_idPool.IsIDUsed(index))
        return nullptr;
    cIP2_2DP* item = MakeItem(type);
    if (item == nullptr)
        return nullptr;
    item->SetID(static_cast<uint32_t>(type) << 16 | index);
    // GetItemByIndex asks both the pool and the table, so both must know the item before it can be
    // found.
    m_idPool.ReserveID(index);
    m_table[index] = item;
    item->SetScene(this);
    // The item is in the table by now: a record naming its own ID as its parent finds itself,
    // and hangs from the root like one whose parent is missing.
    cIP2_2DP* parent = GetItemByXID(parentId);
    if (parent == nullptr || parent == item)
        parent = m_pRoot;
    if (parent != nullptr)
        parent->AddChild(item);
    return item;
}

// Goes by the index alone, whatever type the ID names, and returns true even when there was
// nothing to delete.
bool cIP2_2DScene::DeleteItem(uint32_t id)
{
    if (GetItemByIndex(IndexOf(id)) != nullptr)
        DeleteSlot(IndexOf(id));
    return true;
}

// The result 0 means "not in the table", which works because no item is entered under index 0. The
// slot the item's own ID names is tried first; the full scan runs when that fails.
int32_t cIP2_2DScene::FindSlot(const cIP2_2DP* item) const
{
    if (item == nullptr)
        return 0;
    const uint32_t index = IndexOf(item->GetFullID());
    if (index < kIDCapacity && m_table[index] == item)
        return static_cast<int32_t>(index);
    // An item renumbered after it was entered is still where it was entered.
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (m_table[i] == item)
            return static_cast<int32_t>(i);
    return 0;
}

void cIP2_2DScene::DeleteSlot(uint32_t index)
{
    cIP2_2DP* item = m_table[index];
    // The root stays: Clear and RemoveItem are the ways it leaves the table.
    if (item == nullptr || item->HasFlagBits(cIP2_2DP::kFlag_IsRoot))
        return;
    if (cIP2_2DP* parent = item->GetParent())
        parent->RemoveChild(item);
    UnlinkFromLayer(item);
    m_idPool.FreeID(index);
    // The entry goes before the delete below. If the destructor calls back into the scene, the
    // item is no longer found here and is not deleted twice.
    m_table[index] = nullptr;
    ForgetDataParent(item);
    ForgetFrameReferences(item);
    // These addresses are kept to be compared, not followed, so they may outlive the items.
    // Outside a walk nobody asks, and nothing is recorded.
    if (m_itemWalks > 0)
        m_deletedInWalk.push_back(item);
    // Its destructor leaves every focus system; its Reset hands its children back here, which
    // deletes them in turn.
    delete item;
    m_dataListDirty = true;
}

// Lets go of an item in the way its ownership asks for: one in the table is deleted, while any
// other is just forgotten and stays its owner's to delete.
void cIP2_2DScene::ReleaseItem(cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    const int32_t slot = FindSlot(item);
    if (slot > 0)
        DeleteSlot(static_cast<uint32_t>(slot));
    else
        RemoveItem(item);
}

// Clears the cached address and leaves m_DataParentID alone. Bindings can sit in table items, lent
// items and copies not yet entered, so the three are searched in turn.
void cIP2_2DScene::ForgetDataParent(const cIP2_2DP* item)
{
    for (cIP2_2DP* other : m_table)
        if (other != nullptr && other->GetBinding().m_pDataParent == item)
            other->GetBinding().m_pDataParent = nullptr;
    for (cIP2_2DP* other : m_lent)
        if (other->GetBinding().m_pDataParent == item)
            other->GetBinding().m_pDataParent = nullptr;
    // A copy comes with its source's cache and may be entered later.
    for (const PendingCopy& copy : m_copies)
        if (copy.item->GetBinding().m_pDataParent == item)
            copy.item->GetBinding().m_pDataParent = nullptr;
}

uint32_t cIP2_2DScene::GetDataContextID() const
{
    // The flow scene's context counts only when both its halves are set: 0x00030002 is taken,
    // while 0x00030000 falls back to this scene's own ID.
    const uint32_t shown = m_pFlowScene != nullptr ? m_pFlowScene->GetContextID() : 0u;
    return (shown >> 16) != 0 && (shown & 0xFFFFu) != 0 ? shown : GetContextID();
}

cIP2_2DP* cIP2_2DScene::GetItemByIndex(uint32_t index) const
{
    if (index == 0 || index >= kIDCapacity || !m_idPool.IsIDUsed(index))
        return nullptr;
    return m_table[index];
}

void cIP2_2DScene::RetranslateTexts()
{
    for (uint32_t index = 1; index < ItemIndexEnd(); ++index)
        if (cIP2_2DP* item = GetItemByIndex(index))
            item->SetTextDirtyFlag(false);
}

// The type half must match as well. If slot 5 now holds an item of another type, the old ID
// 0x1B740005 finds nothing instead of the wrong item.
cIP2_2DP* cIP2_2DScene::GetItemByXID(uint32_t id) const
{
    cIP2_2DP* item = GetItemByIndex(IndexOf(id));
    return item != nullptr && (item->GetFullID() >> 16) == (id >> 16) ? item : nullptr;
}

// Names need not be unique: the lowest index wins. An empty name matches nothing, and lent items
// are not searched.
cIP2_2DP* cIP2_2DScene::GetItemByName(const char* name) const
{
    if (name == nullptr || name[0] == '\0')
        return nullptr;
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            if (std::strcmp(item->GetName(), name) == 0)
                return item;
    return nullptr;
}

bool cIP2_2DScene::InsertItemTree(cIP2_2DP* item)
{
    if (item == nullptr)
        return false;
    return InsertOne(item);
}

// Enters an item under the index it already carries, then its children the same way. A refused
// item returns before its children are visited, so its whole branch stays out.
bool cIP2_2DScene::InsertOne(cIP2_2DP* item)
{
    const uint32_t index = IndexOf(item->GetFullID());
    cIP2_2DP* held = index < kIDCapacity ? m_table[index] : nullptr;
    // An index 0 is no index, and a copy made while the pool was locked keeps its source's:
    // entering either would write over another item's entry.
    if (index == 0 || index >= kIDCapacity || (held != nullptr && held != item))
    {
        cIPB_LogWarning("cIP2_2DScene::InsertItemTree --> Item [%s] cannot be entered under index [%u]",
                        item->GetName(), index);
        return false;
    }
    // An item another scene holds leaves it: both would delete it.
    if (cIP2_2DScene* other = item->GetScene(); other != nullptr && other != this)
        other->RemoveItem(item);
    // From here the table owns the item, so it must stop counting as lent.
    m_lent.erase(std::remove(m_lent.begin(), m_lent.end(), item), m_lent.end());
    // Looked up before the table is written below; afterwards the search would find the new entry
    // and miss the old one.
    const int32_t slot = FindSlot(item);
    // The index is the table's now; one the copy took and no longer carries goes back.
    for (auto copy = m_copies.begin(); copy != m_copies.end(); ++copy)
        if (copy->item == item)
        {
            // A copy that took 12 but now carries 20 gives 12 back, provided slot 12 is empty. If
            // it still carries 12, the index stays reserved for the entry made below.
            if (copy->taken != index && copy->taken < kIDCapacity && m_table[copy->taken] == nullptr)
                m_idPool.FreeID(copy->taken);
            m_copies.erase(copy);
            break;
        }
    // Left in its old slot as well, an item entered under a new index would stand in the table
    // twice and be deleted twice.
    if (slot > 0)
        m_table[slot] = nullptr;
    m_table[index] = item;
    if (m_idPool.IsInitialised() && !m_idPool.IsIDUsed(index))
        m_idPool.ReserveID(index);
    item->SetScene(this);
    // LinkToLayer does not check for old links. An item that already heads its layer would become
    // its own successor, and a walk of the layer would never end.
    UnlinkFromLayer(item);
    LinkToLayer(item, item->GetLayer());
    bool entered = true;
    for (cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        entered = InsertOne(child) && entered;
    return entered;
}

// Puts the item at the head, so the last one linked comes first. A layer number out of range
// leaves the item in no layer. The item must not be linked already.
void cIP2_2DScene::LinkToLayer(cIP2_2DP* item, int32_t layer)
{
    if (item == nullptr || layer < 0 || layer >= kLayerCount)
        return;
    item->m_pLayerPrev = nullptr;
    item->m_pLayerNext = m_layers[layer];
    if (m_layers[layer] != nullptr)
        m_layers[layer]->m_pLayerPrev = item;
    m_layers[layer] = item;
}

void cIP2_2DScene::UnlinkFromLayer(cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    // A saved position that stands on this item moves to its successor; otherwise it would point
    // at an item that has left the list.
    if (item == m_drawNext)
        m_drawNext = item->m_pLayerNext;
    // The heads are compared directly and GetLayer is not asked, so an item whose layer number has
    // changed since it was linked still comes out of the right list.
    for (cIP2_2DP*& head : m_layers)
        if (head == item)
        {
            head = item->m_pLayerNext;
            break;
        }
    if (item->m_pLayerPrev != nullptr)
        item->m_pLayerPrev->m_pLayerNext = item->m_pLayerNext;
    if (item->m_pLayerNext != nullptr)
        item->m_pLayerNext->m_pLayerPrev = item->m_pLayerPrev;
    item->m_pLayerPrev = item->m_pLayerNext = nullptr;
}

cIP2_2DP* cIP2_2DScene::GetLayerHead(int32_t layer) const
{
    return layer >= 0 && layer < kLayerCount ? m_layers[layer] : nullptr;
}

// Adds the lent items to what GetItemByXID can find. The table comes first, so a lent item with
// the same ID as an entered one stays hidden.
cIP2_2DP* cIP2_2DScene::FindItem(const cIP2_2DScene* scene, uint32_t id)
{
    if (scene == nullptr || id == 0)
        return nullptr;
    if (cIP2_2DP* item = scene->GetItemByXID(id))
        return item;
    for (cIP2_2DP* item : scene->m_lent)
        if (item->GetFullID() == id)
            return item;
    return nullptr;
}

// Like FindItem, but blind to the type. Lent items reserve no index, so several can share one; the
// first lent is returned.
cIP2_2DP* cIP2_2DScene::FindItemByIndex(const cIP2_2DScene* scene, uint32_t index)
{
    if (scene == nullptr || index == 0)
        return nullptr;
    if (cIP2_2DP* item = scene->GetItemByIndex(index))
        return item;
    for (cIP2_2DP* item : scene->m_lent)
        if (IndexOf(item->GetFullID()) == index)
            return item;
    return nullptr;
}

// Lends an item to the scene: it gets no table entry and no index, and the scene will not delete
// it. Lending it twice keeps one entry.
void cIP2_2DScene::AddItem(cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    if (std::find(m_lent.begin(), m_lent.end(), item) == m_lent.end())
        m_lent.push_back(item);
    item->SetScene(this);
}

// Takes an item out of the scene without deleting it, whether it was lent, entered or a pending
// copy. After this the scene no longer owns it.
void cIP2_2DScene::RemoveItem(const cIP2_2DP* item)
{
    if (item == nullptr)
        return;
    ForgetFrameReferences(item);
    ForgetDataParent(item);
    ForgetCopy(item);
    m_lent.erase(std::remove(m_lent.begin(), m_lent.end(), item), m_lent.end());
    // An entry of the table that goes without the scene deleting it gives its index back.
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (m_table[i] == item)
        {
            m_table[i] = nullptr;
            m_idPool.FreeID(i);
            // Otherwise Clear would later delete a root that is no longer this scene's.
            if (item == m_pRoot)
                m_pRoot = nullptr;
        }
    // With another scene set, the links belong to that scene's layers and must be left alone.
    if (item->GetScene() == this)
        UnlinkFromLayer(const_cast<cIP2_2DP*>(item));
}

// Remembers a copy that is not entered yet, with the index it took from the pool; 0 stands for
// none. An earlier note of the same copy is dropped first.
void cIP2_2DScene::NoteCopy(cIP2_2DP* copy, uint32_t taken)
{
    if (copy == nullptr)
        return;
    ForgetCopy(copy);
    m_copies.push_back(PendingCopy{copy, taken});
}

void cIP2_2DScene::ForgetCopy(const cIP2_2DP* item)
{
    for (auto copy = m_copies.begin(); copy != m_copies.end(); ++copy)
        if (copy->item == item)
        {
            // Read before the erase, which ends the life of the entry the iterator points at.
            const uint32_t taken = copy->taken;
            m_copies.erase(copy);
            // If another item now sits in that slot, the index stays reserved; freed, it could be
            // handed out a second time while in use.
            if (taken != 0 && taken < kIDCapacity && (m_table[taken] == nullptr || m_table[taken] == item))
                m_idPool.FreeID(taken);
            return;
        }
}

// ---- the scene object of a scene file ----

bool cIP2_2DScene::SerialiseIn(const rapidjson::Value& scene)
{
    // The steps depend on each other: the root must exist before records hang items from it, and
    // parent links are mended before PostLoad runs. Bad records are skipped or logged, and the
    // result is true regardless.
    Initialise(0);
    const rapidjson::Value* filename = cIPB_JsonMember(&scene, "m_filename");
    // A missing or empty name leaves the one the scene already had, since Initialise does not
    // reset it.
    if (filename != nullptr && !cIPB_JsonIsEmpty(*filename))
        m_filename.Set(filename->IsString() ? filename->GetString() : "");

    const rapidjson::Value* loopMax = cIPB_JsonMember(&scene, "loopMax");
    const rapidjson::Value* list = cIPB_JsonMember(&scene, "list");
    if (loopMax != nullptr && loopMax->IsNumber())
        for (const auto& record : cIPB_JsonIndexedMembers(list, 1, cIPB_JsonCount(*loopMax)))
            ReadRecord(*record.second);
    PostLoadPass();

    // The bookmarks the file holds, in order: a count is no reason to make bookmarks the file
    // does not have (one named "3999999999" would otherwise ask for four billion).
    const rapidjson::Value* bookmarkCount = cIPB_JsonMember(&scene, "BM_loopMax");
    if (bookmarkCount != nullptr && bookmarkCount->IsNumber())
        for (const auto& record :
             cIPB_JsonIndexedMembers(cIPB_JsonMember(&scene, "bookmarks"), 0, cIPB_JsonCount(*bookmarkCount)))
        {
            Bookmark mark;
            mark.comment.Set(ReadText(record.second, "comment"));
            mark.xpos = IP2_JsonU32(record.second, "xpos");
            m_bookmarks.push_back(mark);
        }

    // A failed PostLoad is just logged; the item stays in the scene.
    for (uint32_t i = 1; i < kIDCapacity; ++i)
        if (cIP2_2DP* item = GetItemByIndex(i))
            if (!item->PostLoad())
            {
                char message[1200];
                std::snprintf(message, sizeof(message), "Problem Post Loading item [%s]", item->GetName());
                cIPB_PathSystem::GetInstance()->GetLog().Info(message);
            }
    return true;
}

void cIP2_2DScene::ReadRecord(const rapidjson::Value& record)
{
    if (!record.IsObject() || record.ObjectEmpty())
        return;
    // Initialise has already made the root, so a stored one is passed over.
    const rapidjson::Value* isRoot = cIPB_JsonMember(cIPB_JsonMember(&record, "flags"), "m_bIsRoot");
    if (isRoot != nullptr && isRoot->IsTrue())
        return;
    const rapidjson::Value* general = cIPB_JsonMember(&record, "general");
    const uint32_t id = IP2_JsonU32(general, "m_id");
    // Both halves are needed: the type chooses the class and the index the slot. A record lacking
    // either is dropped without a warning.
    if ((id >> 16) == 0 || IndexOf(id) == 0)
        return;
    const uint32_t parentId = IP2_JsonU32(general, "m_ParentID");
    const char* name = ReadText(general, "m_Name");
    cIP2_2DP* item = CreateItem(static_cast<uint16_t>(id >> 16), IndexOf(id), parentId);
    if (item == nullptr)
    {
        cIPB_LogWarning("UISystem --> Unable to create Node [%d][%s]", static_cast<int>(IndexOf(id)), name);
        return;
    }
    // An item that fails here has been entered already and stays, with whatever it managed to
    // read.
    if (!item->SerialiseIn(record))
        cIPB_LogWarning("UISystem --> Unable to Load Node [%d][%s]", static_cast<int>(IndexOf(id)), name);
}

void cIP2_2DScene::PostLoadPass()
{
    for (uint32_t i = 1; i < kIDCapacity; ++i)
    {
        cIP2_2DP* item = GetItemByIndex(i);
        if (item == nullptr || item == m_pRoot)
            continue;
        // Parents listed after their children exist by now.
        const uint32_t saved = item->GetParentID();
        // The ID is saved first because this overwrites it. Setting it again links a child that
        // CreateItem hung from the root while its parent was still to come.
        item->SetParentID(0);
        item->SetParentID(saved);
        // The parent named in the file does not exist, so the root takes the item; without a
        // parent it would be outside the tree.
        if (saved != 0 && item->GetParent() == nullptr && m_pRoot != nullptr)
            m_pRoot->AddChild(item);

        cNDS_ID& binding = item->GetBinding();
        if (cNDS_ID::IsSet(binding.m_DataParentID))
        {
            // An ID that leads to no item is logged and zeroed, while a good one stays. The cached
            // pointer is cleared in both cases.
            if (GetItemByXID(binding.m_DataParentID) == nullptr)
            {
                XID parent;
                parent.SetFull(binding.m_DataParentID);
                cIPB_LogWarning("Problem Finding Data Parent for item [%s][%d] DP Type[%s][%d]",
                                item->GetName(), static_cast<int>(i), parent.GetTypeName(),
                                static_cast<int>(parent.GetIndex()));
                binding.m_DataParentID = 0;
            }
            binding.m_pDataParent = nullptr;
        }
        const uint16_t type = static_cast<uint16_t>(item->GetFullID() >> 16);
        if (type == kType_List || type == kType_DropDown)
            item->MarkTemplates(true);
    }
}

bool cIP2_2DScene::SerialiseOut(Json::Value& scene) const
{
    if (m_filename.IsSet())
        scene["m_filename"] = m_filename.GetString();
    // An upper bound for the indices, not a count of items. Items at 1, 2 and 5 are stored under
    // the keys "1", "2" and "5", and the gaps get no record.
    const uint32_t loopMax = m_idPool.GetOptimizedLoopMax();
    scene["loopMax"] = static_cast<Json::UInt>(loopMax);
    Json::Value& list = scene["list"];
    list = Json::Value(Json::objectValue);
    for (uint32_t i = 0; i < loopMax && i < kIDCapacity; ++i)
    {
        // Index 0 gives null and is skipped. The root is not left out here; when loading,
        // ReadRecord passes over a record marked m_bIsRoot.
        const cIP2_2DP* item = GetItemByIndex(i);
        // Rows a list cloned from its templates at run time are made again, not stored.
        if (item == nullptr || item->HasFlagBits(cIP2_2DP::kFlag_Generated))
            continue;
        char name[16];
        std::snprintf(name, sizeof(name), "%d", static_cast<int>(i));
        Json::Value record(Json::objectValue);
        item->SerialiseOut(record);
        list[name] = record;
    }
    scene["BM_loopMax"] = static_cast<Json::UInt>(m_bookmarks.size());
    Json::Value& bookmarks = scene["bookmarks"];
    bookmarks = Json::Value(Json::objectValue);
    // Keys run from "0" without gaps: three bookmarks give BM_loopMax 3 and the keys "0", "1" and
    // "2", which SerialiseIn reads back from 0.
    for (size_t j = 0; j < m_bookmarks.size(); ++j)
    {
        char name[24];
        std::snprintf(name, sizeof(name), "%d", static_cast<int>(j));
        Json::Value& mark = bookmarks[name];
        if (m_bookmarks[j].comment.IsSet())
            mark["comment"] = m_bookmarks[j].comment.GetString();
        mark["xpos"] = static_cast<Json::UInt>(m_bookmarks[j].xpos);
    }
    return true;
}

// ---- named signals ----

uint64_t cIP2_2DScene::HashSignalName(const char* name)
{
    return HuxNameHash64(name);
}

void cIP2_2DScene::SetSignal(const char* name, int32_t value)
{
    if (name == nullptr)
        return;
    // An existing entry is left as it is, so the name is stored once, on first use, and later
    // calls change just the value.
    const auto inserted = m_signals.try_emplace(HashSignalName(name));
    if (inserted.second)
        inserted.first->second.name.Set(name);
    inserted.first->second.value = value;
}

// A signal never set reads as 0, the same as one set to 0. Clearing zeroes the value but keeps the
// entry, so GetSignalName still finds it.
int32_t cIP2_2DScene::GetSignal(const char* name, bool clear)
{
    if (name == nullptr)
        return 0;
    const auto found = m_signals.find(HashSignalName(name));
    if (found == m_signals.end())
        return 0;
    const int32_t value = found->second.value;
    if (clear)
        found->second.value = 0;
    return value;
}

// Null tells a signal that was never set from one whose value is 0. The text belongs to the stored
// entry, which goes when Clear empties the signals.
const char* cIP2_2DScene::GetSignalName(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    const auto found = m_signals.find(HashSignalName(name));
    return found != m_signals.end() ? found->second.name.GetString() : nullptr;
}

// While at least one walk is alive, DeleteSlot records what it deletes, so a loop that calls into
// items can ask whether one has gone. Walks may nest, hence the counter. The scene must outlive
// the walk.
cIP2_2DScene::ItemWalk::ItemWalk(cIP2_2DScene* scene) : m_scene(scene)
{
    if (m_scene != nullptr)
    {
        ++m_scene->m_itemWalks;
        Mark();
    }
}

cIP2_2DScene::ItemWalk::~ItemWalk()
{
    // The record is emptied when the last walk ends; sooner, the marks of outer walks would point
    // past its end.
    if (m_scene != nullptr && --m_scene->m_itemWalks == 0)
        m_scene->m_deletedInWalk.clear();
}

// Starts a new span: deletions up to now no longer count. With 3 recorded here and 2 more later,
// AnyGone sees 5 > 3 and Gone searches entries 3 and 4.
void cIP2_2DScene::ItemWalk::Mark()
{
    if (m_scene != nullptr)
        m_mark = m_scene->m_deletedInWalk.size();
}

bool cIP2_2DScene::ItemWalk::AnyGone() const
{
    return m_scene != nullptr && m_scene->m_deletedInWalk.size() > m_mark;
}

// Compares addresses without following them, so it may be asked about an item already deleted.
// Items let go by RemoveItem are not recorded and do not count as gone.
bool cIP2_2DScene::ItemWalk::Gone(const cIP2_2DP* item) const
{
    if (!AnyGone())
        return false;
    const auto& deleted = m_scene->m_deletedInWalk;
    return std::find(deleted.begin() + static_cast<std::ptrdiff_t>(m_mark), deleted.end(), item) != deleted.end();
}
