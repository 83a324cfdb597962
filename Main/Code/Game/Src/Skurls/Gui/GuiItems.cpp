// The Gui's item tree in its least form: fixed slots addressed by handle (index and generation),
// so a handle kept by a user's focus or a routing node after its item went answers as dead
// rather than reaching a reused slot.
#include <algorithm>
#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Gui/GuiDetail.h"

namespace Gui
{
namespace
{
constexpr uint32_t kIndexBits = 16;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr uint32_t kDefaultFlags = kItemFlag_Shown | kItemFlag_Enabled;

struct ItemSlot
{
    uint32_t generation = 1;
    bool live = false;
    ItemHandle parent = kNoItem;
    std::vector<ItemHandle> children;
    uint32_t typeHash = 0;
    uint32_t nameHash = 0;
    uint32_t flags = 0;
    uint32_t userMask = ~0u;
    uint32_t secondaryMask = 0;
    ItemCallback callback = nullptr;
    void* userData = nullptr;
};

struct ItemTable
{
    std::vector<ItemSlot> slots;
    std::vector<uint32_t> free;
    ItemHandle root = kNoItem;
};

ItemTable& Table()
{
    // Never destroyed, like the framework: items may be released during the exit.
    static ItemTable* table = new ItemTable;
    return *table;
}

ItemHandle MakeHandle(uint32_t index, uint32_t generation)
{
    return (generation << kIndexBits) | (index + 1);
}

ItemSlot* Slot(ItemHandle item)
{
    ItemTable& table = Table();
    const uint32_t index = (item & kIndexMask);
    if (index == 0 || index > table.slots.size())
        return nullptr;
    ItemSlot& slot = table.slots[index - 1];
    if (!slot.live || MakeHandle(index - 1, slot.generation) != item)
        return nullptr;
    return &slot;
}

ItemHandle NewItem(ItemHandle parent, uint32_t typeHash, ItemCallback callback, void* userData)
{
    ItemTable& table = Table();
    uint32_t index;
    if (!table.free.empty())
    {
        index = table.free.back();
        table.free.pop_back();
    }
    else
    {
        // A full table answers no item rather than wrapping into live handles.
        if (table.slots.size() >= kIndexMask)
            return kNoItem;
        index = uint32_t(table.slots.size());
        table.slots.emplace_back();
    }
    ItemSlot& slot = table.slots[index];
    const uint32_t generation = slot.generation;
    slot = ItemSlot{};
    slot.generation = generation;
    slot.live = true;
    slot.parent = parent;
    slot.typeHash = typeHash;
    slot.flags = kDefaultFlags;
    slot.callback = callback;
    slot.userData = userData;
    return MakeHandle(index, generation);
}

void FreeSubtree(ItemHandle item)
{
    ItemSlot* slot = Slot(item);
    if (slot == nullptr)
        return;
    const std::vector<ItemHandle> children = std::move(slot->children);
    for (ItemHandle child : children)
        FreeSubtree(child);
    slot = Slot(item);
    slot->live = false;
    slot->children.clear();
    // Generations stay within the handle's upper bits and skip 0, so no live handle is 0.
    slot->generation = (slot->generation + 1) & 0xFFFFu;
    if (slot->generation == 0)
        slot->generation = 1;
    Table().free.push_back((item & kIndexMask) - 1);
}
} // namespace

ItemHandle GetGameRoot()
{
    ItemTable& table = Table();
    if (Slot(table.root) == nullptr)
    {
        table.root = NewItem(kNoItem, Hash("GuiMain"), nullptr, nullptr);
        Slot(table.root)->flags |= kItemFlag_Container;
        Slot(table.root)->nameHash = Hash("GuiMain");
    }
    return table.root;
}

ItemHandle CreateChildItem(ItemHandle parent, uint32_t typeHash, ItemCallback callback, void* userData)
{
    if (Slot(parent) == nullptr)
        return kNoItem;
    const ItemHandle item = NewItem(parent, typeHash, callback, userData);
    if (item != kNoItem)
        Slot(parent)->children.push_back(item);
    return item;
}

void ReleaseItem(ItemHandle item)
{
    ItemSlot* slot = Slot(item);
    if (slot == nullptr || item == Table().root)
        return;
    if (ItemSlot* parent = Slot(slot->parent))
    {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    }
    FreeSubtree(item);
}

bool IsLiveItem(ItemHandle item)
{
    return Slot(item) != nullptr;
}

void SetItemName(ItemHandle item, uint32_t nameHash)
{
    if (ItemSlot* slot = Slot(item))
        slot->nameHash = nameHash;
}

uint32_t GetItemName(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->nameHash : 0;
}

void SetItemFlags(ItemHandle item, uint32_t set, uint32_t clear)
{
    if (ItemSlot* slot = Slot(item))
        slot->flags = (slot->flags & ~clear) | set;
}

uint32_t GetItemFlags(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->flags : 0;
}

void SetItemEnabled(ItemHandle item, bool enabled)
{
    SetItemFlags(item, enabled ? kItemFlag_Enabled : 0u, enabled ? 0u : kItemFlag_Enabled);
}

bool IsItemEnabled(ItemHandle item)
{
    return (GetItemFlags(item) & kItemFlag_Enabled) != 0;
}

void SetUserMask(ItemHandle item, uint32_t mask)
{
    if (ItemSlot* slot = Slot(item))
        slot->userMask = mask;
}

uint32_t GetUserMask(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->userMask : 0;
}

void SetSecondaryUserMask(ItemHandle item, uint32_t mask)
{
    if (ItemSlot* slot = Slot(item))
        slot->secondaryMask = mask & 2047u;
}

uint32_t GetSecondaryUserMask(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->secondaryMask : 0;
}

void SetUserData(ItemHandle item, void* data)
{
    if (ItemSlot* slot = Slot(item))
        slot->userData = data;
}

void* GetUserData(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->userData : nullptr;
}

ItemHandle GetParent(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? slot->parent : kNoItem;
}

ItemHandle GetChild(ItemHandle item, uint32_t index)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr && index < slot->children.size() ? slot->children[index] : kNoItem;
}

uint32_t GetChildCount(ItemHandle item)
{
    const ItemSlot* slot = Slot(item);
    return slot != nullptr ? uint32_t(slot->children.size()) : 0;
}

bool SendEvent(ItemHandle item, const Event& event)
{
    // A callback may release its own item or an ancestor: the next receiver is looked up from
    // the handle, which answers dead once its item is gone.
    for (ItemHandle at = item; Slot(at) != nullptr;)
    {
        const ItemHandle parent = Slot(at)->parent;
        if (ItemCallback callback = Slot(at)->callback; callback != nullptr && callback(at, event) != 0)
            return true;
        at = parent;
    }
    return false;
}

namespace
{
bool LetsThrough(ItemHandle item, uint32_t user)
{
    const ItemSlot* slot = Slot(item);
    constexpr uint32_t kShownAndEnabled = kItemFlag_Shown | kItemFlag_Enabled;
    return slot != nullptr && user < 32 && (slot->userMask & (1u << user)) != 0 &&
           (slot->flags & kShownAndEnabled) == kShownAndEnabled;
}
} // namespace

// Containers (the root, and items told to keep to their last child) are searched from their
// last child back to the first; the first child that lets the user through and holds a focus
// answers. An item whose children give none is the focus itself when it can take focus.
ItemHandle FindFocus(uint32_t user, ItemHandle item)
{
    if (!LetsThrough(item, user))
        return kNoItem;
    const ItemSlot* slot = Slot(item);
    if ((slot->flags & (kItemFlag_Container | kItemFlag_LastChild)) != 0)
    {
        const std::vector<ItemHandle> children = slot->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (const ItemHandle found = FindFocus(user, *it); found != kNoItem)
                return found;
    }
    return (GetItemFlags(item) & kItemFlag_Focusable) != 0 ? item : kNoItem;
}

// Focus may sit only on an item that itself and all of whose ancestors let the user through.
bool Detail::CanTakeFocus(uint32_t user, ItemHandle item)
{
    if ((GetItemFlags(item) & kItemFlag_Focusable) == 0)
        return false;
    for (ItemHandle at = item; at != kNoItem; at = GetParent(at))
        if (!LetsThrough(at, user))
            return false;
    return true;
}
} // namespace Gui
