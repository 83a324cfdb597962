// The Gui's root tree and its pending lists: "GuiRoot" with its six nodes, the items the
// root holds while they are pinned, due a tick, due removal or released, and the frame steps
// that empty those lists.
#include "Skurls/Gui/GuiDetail.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiGridItem.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiTestItem.h"
#include "Skurls/Gui/Items/GuiTextItem.h"
#include "Skurls/Gui/Items/GuiWebcamItem.h"

namespace Gui
{
namespace
{
// The root's nodes after the root itself, in the order they are added to it.
enum NodeId : uint32_t
{
    kNode_Main,
    kNode_Test,
    kNode_Overlays,
    kNode_Webcam,
    kNode_Legend,
    kNode_UserName,
    kNodeCount,
};

struct NodeRow
{
    const char* name;
    uint32_t set;
    uint32_t clear;
};
constexpr NodeRow kRootRow = {"GuiRoot", 0xCB, 0};
constexpr NodeRow kNodeRows[kNodeCount] = {
    {"GuiMain", 0xCB, 0},       {"GuiTest", 0x60E, 0x41},    {"GuiOverlays", 0x49, 0x6},
    {"GuiWebcam", 0x408, 0x40}, {"GuiLegend", 0x409, 0x40}, {"GuiUserName", 0x408, 0x41},
};
constexpr float kTextLineHeight = 32.0f;

struct RootTree
{
    TypedHandle<GridItemImpl> root;
    Handle nodes[kNodeCount];
    ItemPtrArray lists[Detail::kListCount];
};

RootTree& Tree()
{
    // Never destroyed, like the framework: items may still go during the exit.
    static RootTree* tree = new RootTree;
    return *tree;
}

BaseItemImpl* MakeNode(NodeId id)
{
    switch (id)
    {
    case kNode_Test:
        return new TestItemImpl();
    case kNode_Webcam:
        return new WebcamItemImpl();
    case kNode_Legend:
    case kNode_UserName:
        return new TextItemImpl();
    default:
        return new GridItemImpl();
    }
}

void Place(BaseItemImpl* node, const NodeRow& row, const Vector2& size)
{
    node->SetName(Hash(row.name));
    node->SetFlags(row.set, row.clear);
    node->SetUserMask(~0u);
    node->SetSize(size);
}

void AddNode(NodeId id, const Vector2& size)
{
    RootTree& tree = Tree();
    BaseItemImpl* node = MakeNode(id);
    tree.nodes[id] = Handle(node);
    Place(node, kNodeRows[id], size);
    tree.root->AddItem(node);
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

// The items under one leaving the tree lose the root's pins and ticks: nothing draws them again,
// and a field or ticker still held or ticked there would outlive its screen, a field reading the
// keyboard into the callback of a screen that is gone. An item held elsewhere (the progress
// pump, outside any tree) keeps its ticks.
void DropHoldsBelow(BaseItemImpl* item)
{
    if (!item->IsKindOf(TypeHash(kType_ListItemImpl)))
        return;
    ListItemImpl* list = static_cast<ListItemImpl*>(item);
    // The list's own reference keeps each child alive through the drops.
    for (int32_t i = 0; i < list->GetItemCount(); ++i)
    {
        BaseItemImpl* child = list->GetItem(i);
        DropFrom(Detail::kList_Pinned, child, BaseItemImpl::kFlag_Pinned);
        DropFrom(Detail::kList_Tick, child, BaseItemImpl::kFlag_Tick);
        DropHoldsBelow(child);
    }
}

// Before the start only the root and "GuiMain" are made: the match's routing may hang its nodes
// there first.
void EnsureRootAndMain()
{
    RootTree& tree = Tree();
    if (tree.root.IsValid())
        return;
    GridItemImpl* root = new GridItemImpl();
    tree.root = TypedHandle<GridItemImpl>(root);
    Place(root, kRootRow, {});
    AddNode(kNode_Main, {});
}
} // namespace

ItemPtrArray& Detail::PendingList(PendingListId list)
{
    return Tree().lists[list];
}

// A tree made before the start is kept (its items hang in it) and given its size and the nodes
// it lacks.
void Detail::CreateRootTree(const Vector2& screenSize)
{
    EnsureRootAndMain();
    RootTree& tree = Tree();
    tree.root->SetSize(screenSize);
    static_cast<BaseItemImpl*>(tree.nodes[kNode_Main].Get())->SetSize(screenSize);
    for (uint32_t id = kNode_Test; id < kNodeCount; ++id)
        if (!tree.nodes[id].IsValid())
            AddNode(NodeId(id), id >= kNode_Legend ? Vector2{0.0f, kTextLineHeight} : screenSize);
}

void Detail::DropRootTree()
{
    RootTree& tree = Tree();
    for (uint32_t id = kNodeCount; id-- > 0;)
        tree.nodes[id].Reset();
    tree.root.Reset();
}

TypedHandle<ListItemImpl> GetRoot()
{
    EnsureRootAndMain();
    return TypedHandle<ListItemImpl>(Tree().root.Get());
}

TypedHandle<ListItemImpl> GetMain()
{
    EnsureRootAndMain();
    return TypedHandle<ListItemImpl>(Tree().nodes[kNode_Main]);
}

TypedHandle<ListItemImpl> GetOverlays()
{
    return TypedHandle<ListItemImpl>(Tree().nodes[kNode_Overlays]);
}

TypedHandle<TextItemImpl> GetUserNameItem()
{
    return TypedHandle<TextItemImpl>(Tree().nodes[kNode_UserName]);
}

namespace
{
void SetupTextLine(NodeId id, int32_t fontSize, float width, float y, bool right)
{
    ListItemImpl* root = Tree().root.Get();
    if (root == nullptr)
        return;
    const int32_t index = root->IndexOfName(Hash(kNodeRows[id].name));
    if (index < 0)
        return;
    TextItemImpl* text = static_cast<TextItemImpl*>(root->GetItem(index));
    root->SetItemPosition(index, 0.0f, y);
    text->SetSize({width, kTextLineHeight});
    text->SetFont("Font");
    text->SetFontSize(uint32_t(fontSize));
    if (right)
        text->SetAlignRight();
    else
        text->SetAlignLeft();
}
} // namespace

void SetupLegend(int32_t fontSize, float width, float y)
{
    SetupTextLine(kNode_Legend, fontSize, width, y, false);
}

void SetupUserName(int32_t fontSize, float width, float y)
{
    SetupTextLine(kNode_UserName, fontSize, width, y, true);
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
        DropHoldsBelow(item);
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
