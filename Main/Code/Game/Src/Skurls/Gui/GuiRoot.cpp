// The Gui's root tree and its pending lists: "GuiRoot" with "GuiMain" under it, the items the
// root holds while they are pinned, due a tick, due removal or released, and the frame steps
// that empty those lists.
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiGridItem.h"

namespace Gui
{
namespace
{
constexpr uint32_t kRootFlags = 0xCB;

struct RootTree
{
    TypedHandle<GridItemImpl> root;
    TypedHandle<GridItemImpl> main;
    ItemPtrArray lists[Detail::kListCount];
};

RootTree& Tree()
{
    // Never destroyed, like the framework: items may still go during the exit.
    static RootTree* tree = new RootTree;
    return *tree;
}

GridItemImpl* MakeNode(const char* name, const Vector2& size)
{
    GridItemImpl* node = new GridItemImpl();
    node->SetName(Hash(name));
    node->SetFlags(kRootFlags, 0);
    node->SetUserMask(~0u);
    node->SetSize(size);
    return node;
}

// Out of the pinned or tick list with that list's reference, its flag cleared.
void DropFrom(Detail::PendingListId list, BaseItemImpl* item, uint32_t flag)
{
    if (!item->HasAnyFlag(flag))
        return;
    const bool there = Detail::PendingList(list).Remove(item);
    item->SetFlags(0, flag);
    if (there)
        item->ReleaseReference();
}
} // namespace

ItemPtrArray& Detail::PendingList(PendingListId list)
{
    return Tree().lists[list];
}

void Detail::CreateRootTree(const Vector2& screenSize)
{
    RootTree& tree = Tree();
    tree.root = TypedHandle<GridItemImpl>(MakeNode("GuiRoot", screenSize));
    tree.main = TypedHandle<GridItemImpl>(MakeNode("GuiMain", screenSize));
    tree.root->AddItem(tree.main.Get());
}

void Detail::DropRootTree()
{
    RootTree& tree = Tree();
    tree.main.Reset();
    tree.root.Reset();
}

bool Detail::IsInTree(const BaseItemImpl* item)
{
    const TreeItemImpl* root = Tree().root.Get();
    for (const TreeItemImpl* at = item; at != nullptr; at = at->GetParent())
        if (at == root)
            return true;
    return false;
}

TypedHandle<ListItemImpl> GetRoot()
{
    if (!Tree().root.IsValid())
        Detail::CreateRootTree({});
    return TypedHandle<ListItemImpl>(Tree().root.Get());
}

TypedHandle<ListItemImpl> GetMain()
{
    if (!Tree().main.IsValid())
        Detail::CreateRootTree({});
    return TypedHandle<ListItemImpl>(Tree().main.Get());
}

// Entries are taken one at a time off the front count as it stood: a kind-2 callback may ask
// more removals, which wait behind them for the next frame.
void Detail::StepRemovals()
{
    ItemPtrArray& removal = PendingList(kList_Removal);
    const int32_t due = removal.Count();
    for (int32_t i = 0; i < due; ++i)
    {
        BaseItemImpl* item = removal[i];
        ItemEventImpl detach(kEvent_Detach, item);
        SendEvent(item, &detach);
        if (TreeItemImpl* parent = item->GetParent())
        {
            ListItemImpl* list = static_cast<ListItemImpl*>(parent);
            list->RemoveItem(list->IndexOf(item));
        }
        PendingList(kList_Release).Append(item);
    }
    removal.EraseFront(due);
}

void Detail::StepTicksAndReleases()
{
    ItemPtrArray& ticks = PendingList(kList_Tick);
    const int32_t dueTicks = ticks.Count();
    for (int32_t i = 0; i < dueTicks; ++i)
    {
        BaseItemImpl* item = ticks[i];
        item->SetFlags(0, BaseItemImpl::kFlag_Tick);
        if (item->GetReferences() == 1)
        {
            PendingList(kList_Release).Append(item);
            continue;
        }
        BaseEventImpl tick(kEvent_Tick);
        SendEvent(item, &tick);
        item->ReleaseReference();
    }
    ticks.EraseFront(dueTicks);

    ItemPtrArray& releases = PendingList(kList_Release);
    const int32_t due = releases.Count();
    for (int32_t i = 0; i < due; ++i)
    {
        BaseItemImpl* item = releases[i];
        ItemEventImpl release(kEvent_Release, item);
        SendEvent(item, &release);
        DropFrom(kList_Pinned, item, BaseItemImpl::kFlag_Pinned);
        DropFrom(kList_Tick, item, BaseItemImpl::kFlag_Tick);
        item->SetFlags(0, BaseItemImpl::kFlag_RemovalPending);
        item->ReleaseReference();
    }
    releases.EraseFront(due);
}

void Detail::ReleasePinnedItems()
{
    ItemPtrArray& pinned = PendingList(kList_Pinned);
    while (pinned.Count() > 0)
    {
        BaseItemImpl* item = pinned[0];
        pinned.EraseFront(1);
        item->SetFlags(0, BaseItemImpl::kFlag_Pinned);
        item->ReleaseReference();
    }
}

void Detail::DropPendingLists()
{
    RootTree& tree = Tree();
    const uint32_t flags[kListCount] = {BaseItemImpl::kFlag_Pinned, BaseItemImpl::kFlag_Tick,
                                        BaseItemImpl::kFlag_RemovalPending, 0};
    for (uint32_t list = 0; list < kListCount; ++list)
    {
        // Taken off the front one at a time: an item's end may still reach the lists.
        ItemPtrArray& entries = tree.lists[list];
        while (entries.Count() > 0)
        {
            BaseItemImpl* item = entries[0];
            entries.EraseFront(1);
            item->SetFlags(0, flags[list]);
            item->ReleaseReference();
        }
        entries.Clear();
    }
}
} // namespace Gui
