// The item base: its state when made and reset, the dirty bits its setters mark, copies and
// their names and IDs, and the item tree (re-parenting in place, and the links that would make
// it no tree).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "XBase/XUID.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/UiLogCapture.h"

namespace
{
// A class that can be copied, as every concrete item class is.
class Copyable : public cIP2_2DP
{
public:
    // CopyInto reports failure when no new index can be had. The unique_ptr owns the new object
    // until then, so a refused copy is freed here and the caller gets null; on success release()
    // passes ownership to the caller.
    cIP2_2DP* Clone() const override
    {
        auto copy = std::make_unique<Copyable>();
        return CopyInto(*copy, *this) ? copy.release() : nullptr;
    }
};

// Overrides nothing but the type, which is enough for FindMenuAncestor to take it for a menu: the
// search goes by GetType, not by the C++ class.
class Menu : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return kType_Menu; }
};

// As with Menu, the type number alone makes GetOwnerDialog stop at this item.
class Dialog : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return kType_Dialog; }
};

// The process-wide ID pool for one test, taken back afterwards.
class GlobalPool
{
public:
    // Reserves indices 1 to taken, so the next one handed out is taken + 1: GlobalPool ids(11)
    // makes the first copy number 12, and GlobalPool ids(0) makes it number 1. The pool must be
    // initialised before anything is reserved in it.
    explicit GlobalPool(uint32_t taken)
    {
        pool.Initialise(cIP2_2DScene::kIDCapacity, false);
        for (uint32_t i = 1; i <= taken; ++i)
            pool.ReserveID(i);
        cIP2_2DScene::SetGlobalIDPool(&pool);
    }
    // The body runs before the member pool is destroyed, so the scene class lets go of the address
    // while it still names a live pool.
    ~GlobalPool() { cIP2_2DScene::SetGlobalIDPool(nullptr); }
    // The scene class holds the address of this object's own pool, and a copy's destructor would
    // clear that pointer while the first object still relied on it.
    GlobalPool(const GlobalPool&) = delete;
    GlobalPool& operator=(const GlobalPool&) = delete;
    XUID pool;
};

// An identity matrix with its translation in row 3, columns 0 and 1. The empty braces zero the
// sixteen elements first, so just the diagonal and the two offsets need setting.
XMatrix4f WorldAt(float x, float y)
{
    XMatrix4f m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    m.m[3][0] = x;
    m.m[3][1] = y;
    return m;
}
} // namespace

TEST(cIP2_2DPTest, ANewItemHasTheDefaultsAndResetKeepsOnlyTheRootAndSpareBits)
{
    cIP2_2DP item;
    EXPECT_EQ(item.GetFlags(), 0x19F0430u);
    EXPECT_EQ(item.GetDirty(), 0x7Fu);
    EXPECT_EQ(item.GetLayer(), 10);
    EXPECT_EQ(item.GetFocusGroup(), -1);
    EXPECT_EQ(item.GetFocusOrder(), -1);
    EXPECT_EQ(item.GetVertexCount(), 6u);
    EXPECT_EQ(item.GetVertexStride(), 28u);
    // Six vertices times a stride of 28 give 168; change either default and this number moves with
    // it.
    EXPECT_EQ(item.GetVertexBufferSize(), 168u);
    EXPECT_EQ(item.GetRect(), (cIP2_Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(item.GetColour(), cIP2_PackColour(255, 255, 255, 255));
    EXPECT_EQ(item.GetColours().flags, 0x03);
    EXPECT_EQ(item.GetFullID(), 0u);
    EXPECT_STREQ(item.GetName(), "");
    EXPECT_EQ(item.Clone(), nullptr) << "the base makes no copies";

    cIP2_2DScene scene;
    cIP2_2DP root(true);
    EXPECT_EQ(root.GetFlags(), 0x19F0430u | cIP2_2DP::kFlag_IsRoot);
    root.SetScene(&scene);
    // Bits 30 and 31 have no named flag here and must live through Reset, while Clickable and
    // Focused are set so that the check below shows them going back to their defaults.
    root.SetFlagBits((1u << 30) | (1u << 31) | cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focused, true);
    root.SetFlagBits(cIP2_2DP::kFlag_Active, false);
    root.SetName("Root");
    root.SetID(7009u << 16 | 1u);
    root.SetLayer(3);
    // A new item already starts at 0x7F. Clearing the mask first means the 0x7F read after Reset
    // was set by Reset and is not left from construction.
    root.ClearDirty(0xFFFFFFFFu);
    root.Reset();
    EXPECT_EQ(root.GetFlags(), 0x19F0430u | cIP2_2DP::kFlag_IsRoot | (1u << 30) | (1u << 31));
    EXPECT_EQ(root.GetDirty(), 0x7Fu);
    EXPECT_TRUE(scene.IsDirty());
    EXPECT_EQ(root.GetFullID(), 0u);
    EXPECT_STREQ(root.GetName(), "");
    EXPECT_EQ(root.GetLayer(), 10);
}

TEST(cIP2_2DPTest, SettersMarkWhatTheyChangeAndNothingWhenNothingChanges)
{
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    const XMatrix4f moved = WorldAt(5.0f, 0.0f);
    // The lambdas capture nothing, which lets them convert to plain function pointers; that is why
    // the colour and the matrix come in as arguments. A row named "same" passes the value a new
    // item already has, so it also pins that default: an identity local matrix, for instance.
    const struct
    {
        const char* name;
        void (*set)(cIP2_2DP&, const float*, const XMatrix4f&);
        // The exact mask expected, not a subset. A height changed through SetRectXYWH gives 0x01
        // alone, while SetWidth gives 0x101, so the two ways of resizing are not interchangeable
        // for code that waits on bit 0x100.
        uint32_t marks;
    } rows[] = {
        {"SetRect x", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetRectXYWH(2, 0, 1, 1); }, 0x01},
        {"SetRect h", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetRectXYWH(0, 0, 1, 2); }, 0x01},
        {"SetRect same", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetRectXYWH(0, 0, 1, 1); }, 0},
        {"SetPosition", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetPosition(0, 4); }, 0x01},
        {"SetPosition same", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetPosition(0, 0); }, 0},
        {"SetWidth", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetWidth(8); }, 0x101},
        {"SetHeight same", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetHeight(1); }, 0},
        {"SetScale", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetScale(1, 1, 2); }, 0x102},
        {"SetScale same", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetScale(1, 1, 1); }, 0},
        {"SetAngle", [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetAngle(90); }, 0x04},
        {"SetColour", [](cIP2_2DP& i, const float* c, const XMatrix4f&) { i.SetColour(c); }, 0x18},
        {"SetColourPacked same",
         [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetColourPacked(cIP2_PackColour(255, 255, 255, 255)); },
         0},
        {"SetWorldMatrix", [](cIP2_2DP& i, const float*, const XMatrix4f& m) { i.SetWorldMatrix(m); }, 0x0F},
        {"SetLocalMatrix same",
         [](cIP2_2DP& i, const float*, const XMatrix4f&) { i.SetLocalMatrix(WorldAt(0.0f, 0.0f)); }, 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        cIP2_2DScene scene;
        cIP2_2DP item;
        item.SetScene(&scene);
        // Without this the 0x7F of a new item would hide whatever the setter marks.
        item.ClearDirty(0xFFFFFFFFu);
        row.set(item, red, moved);
        EXPECT_EQ(item.GetDirty(), row.marks);
        // The mark has to travel from the item to its scene, and a call that changes nothing must
        // leave the scene clean as well. A fresh scene for each row keeps one row's mark out of
        // the next.
        EXPECT_EQ(scene.IsDirty(), row.marks != 0);
    }
}

// 0x30201040 is read from the low byte up: 0x40 is alpha 64, 0x10 red 16, 0x20 green 32 and 0x30
// blue 48. The stored corner holds them as red, green, blue, alpha in the range 0 to 1, and
// cIP2_PackColour takes its arguments in that same order.
TEST(cIP2_2DPTest, APackedColourIsAlphaThenRedGreenBlueFromTheLowByte)
{
    cIP2_2DP item;
    item.SetColourPacked(0x30201040u);
    const float* corner = item.GetColours().c[3];
    EXPECT_FLOAT_EQ(corner[0], 16.0f / 255.0f);
    EXPECT_FLOAT_EQ(corner[1], 32.0f / 255.0f);
    EXPECT_FLOAT_EQ(corner[2], 48.0f / 255.0f);
    EXPECT_FLOAT_EQ(corner[3], 64.0f / 255.0f);
    EXPECT_EQ(item.GetColour(), cIP2_PackColour(16, 32, 48, 64));
    EXPECT_EQ(item.GetColours().flags & 0xF0, 0xF0) << "a change sets bits 4 to 7";
}

TEST(cIP2_2DPTest, ACopyIsNamedAfterItsNewIndexWhateverItsSourceWasCalled)
{
    GlobalPool ids(11);
    // Both names must give "Panel[12] - Copy". The old "[3] - Copy" is taken off before the new
    // index is put on; otherwise a copy of a copy would grow a longer name with each round.
    for (const char* name : {"Panel[3] - Copy", "Panel"})
    {
        SCOPED_TRACE(name);
        Copyable source;
        source.SetName(name);
        source.SetID(7004u << 16 | 3u);
        source.SetLinkID(XID(7004, 9));
        source.SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Selected | cIP2_2DP::kFlag_Generated, true);
        source.SetFocusOrder(5);
        source.SetRectXYWH(10, 20, 30, 40);
        Copyable copy;
        // Focus is set on the destination and not on the source, to show that Assign merges the
        // flags: this bit belongs to the destination and survives, while the source's Selected and
        // Generated stay behind.
        copy.SetFlagBits(cIP2_2DP::kFlag_Focused, true);
        ASSERT_TRUE(copy.Assign(source));
        EXPECT_STREQ(copy.GetName(), "Panel[12] - Copy");
        // The type half comes from the source and the index half from the pool. The link ID below
        // is copied whole, since it points at another item and not at the copy itself.
        EXPECT_EQ(copy.GetFullID(), 7004u << 16 | 12u);
        EXPECT_EQ(copy.GetFullLinkID(), (7004u << 16) | 9u);
        EXPECT_EQ(copy.GetFlags(), cIP2_2DP::kFlags_Default | cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focused)
            << "selection and generation are not copied; the copy's own focus is kept";
        EXPECT_EQ(copy.GetFocusOrder(), 5);
        EXPECT_EQ(copy.GetRect(), (cIP2_Rect{10, 20, 30, 40}));
        // Index 12 is made free again so that the second name meets the same pool and the same
        // expected text.
        ids.pool.FreeID(12);
    }

    // A name longer than a formatted text holds is cut, not overrun.
    Copyable source;
    // The copy's name comes out as 1023 characters of the name alone: the cut falls before the
    // "[index] - Copy" ending, so a name this long loses its ending altogether.
    source.SetName(std::string(2000, 'n'));
    std::unique_ptr<cIP2_2DP> copy(source.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy->GetName()), std::string(1023, 'n'));
}

TEST(cIP2_2DPTest, NoCopyIsMadeWhenTheIDPoolIsFull)
{
    // Reserves from 1 up to kIDCapacity, which leaves the pool nothing to hand out.
    GlobalPool ids(cIP2_2DScene::kIDCapacity);
    UiLogCapture log;
    Copyable source;
    source.SetName("Panel");
    source.SetID(7004u << 16 | 3u);
    EXPECT_EQ(source.Clone(), nullptr);
    Copyable target;
    // The name is there to show that a refused Assign leaves its destination as it was: name kept,
    // ID still 0. The index has to be obtained before anything is written over.
    target.SetName("Kept");
    EXPECT_FALSE(target.Assign(source));
    EXPECT_STREQ(target.GetName(), "Kept");
    EXPECT_EQ(target.GetFullID(), 0u);
    // One line for the refused Clone and one for the refused Assign.
    EXPECT_EQ(log.Lines().size(), 2u);

    // A child that cannot be copied is left out of the parent's copy.
    ids.pool.FreeID(500);
    // Index 500 is the one free index. The parent's copy takes it first, so nothing is left for
    // the child, and the copy succeeds without it instead of failing as a whole.
    Copyable parent, child;
    parent.AddChild(&child);
    std::unique_ptr<cIP2_2DP> copy(parent.Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetFullID() & 0xFFFFu, 500u);
    EXPECT_EQ(copy->GetFirstChild(), nullptr);
    // A locked pool lends the source's own index.
    ids.pool.SetLocked(true);
    // Cloning works here although the pool is full, because a locked pool is not asked for a new
    // index. The price is two items with the same ID, which a scene will not hold side by side.
    std::unique_ptr<cIP2_2DP> same(source.Clone());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetFullID(), 7004u << 16 | 3u);
}

TEST(cIP2_2DPTest, ACopyNeverEnteredGivesItsIndexBackAndKeepsNoAddressOfAClearedScene)
{
    auto scene = std::make_unique<cIP2_2DScene>();
    // Makes the root, which holds index 1, so the source can take index 2.
    scene->Initialise(0);
    auto* source = new Copyable();
    source->SetID(7004u << 16 | 2u);
    // Entering and hanging are two steps: InsertItemTree puts the item in the scene's table, and
    // AddChild places it in the tree. From here on the scene owns the pointer made by new.
    ASSERT_TRUE(scene->InsertItemTree(source));
    scene->GetRoot()->AddChild(source);
    // A reference, so the counts read below are those of the live pool and not of a snapshot.
    const XUID& pool = scene->GetIDPool();
    const uint32_t used = pool.GetUsedCount();
    {
        Copyable dropped;
        // The source belongs to a scene, so the index comes from that scene's own pool; no
        // process-wide pool is set in this test. The copy then waits, holding the index, until it
        // is entered or destroyed.
        ASSERT_TRUE(cIP2_2DP::CopyInto(dropped, *source));
        EXPECT_EQ(pool.GetUsedCount(), used + 1);
    }
    EXPECT_EQ(pool.GetUsedCount(), used) << "a copy that goes unentered gives its index back";
    {
        // A copy of a locked pool borrows its source's index: dropping it frees nothing.
        scene->GetIDPool().SetLocked(true);
        Copyable borrowed;
        ASSERT_TRUE(cIP2_2DP::CopyInto(borrowed, *source));
        // Unlocked again while the copy still lives, so its destructor meets a pool that would
        // accept index 2 back. The checks after the block show that the source keeps its index and
        // its table entry.
        scene->GetIDPool().SetLocked(false);
    }
    EXPECT_TRUE(pool.IsIDUsed(2));
    EXPECT_EQ(scene->GetItemByIndex(2), source);

    Copyable kept;
    ASSERT_TRUE(cIP2_2DP::CopyInto(kept, *source));
    EXPECT_EQ(kept.GetScene(), scene.get());
    // Initialising again deletes the items the scene held, source among them, so that pointer must
    // not be used after this line. A new item takes over index 2 below.
    scene->Initialise(0);
    EXPECT_EQ(kept.GetScene(), nullptr) << "a reload empties the table the copy would have joined";
    auto* again = new Copyable();
    again->SetID(7004u << 16 | 2u);
    ASSERT_TRUE(scene->InsertItemTree(again));
    // The same destination is filled a second time, so it must be tied anew to the scene that had
    // let it go. The destruction of the scene then has to cut that tie as the reload did.
    ASSERT_TRUE(cIP2_2DP::CopyInto(kept, *again));
    EXPECT_EQ(kept.GetScene(), scene.get());
    scene.reset();
    EXPECT_EQ(kept.GetScene(), nullptr);
    // Neither a layer change nor its end reaches back into the scene that went (ASan checks).
    kept.SetLayer(3);
}

TEST(cIP2_2DPTest, ACopyLentToAnotherSceneLeavesNoNoteInTheScenesItCameFrom)
{
    cIP2_2DScene first, second;
    first.Initialise(0);
    second.Initialise(0);
    auto* source = new Copyable();
    source->SetID(7004u << 16 | 5u);
    ASSERT_TRUE(first.InsertItemTree(source));
    first.GetRoot()->AddChild(source);
    const uint32_t used = first.GetIDPool().GetUsedCount();
    {
        Copyable copy;
        ASSERT_TRUE(cIP2_2DP::CopyInto(copy, *source));
        // AddItem takes a lent item: the copy lives on the stack and is destroyed at the end of
        // the block, so the second scene must not delete it. Joining the second scene also ends
        // the wait in the first, whose count drops back from used + 1.
        second.AddItem(&copy);
        EXPECT_EQ(first.GetIDPool().GetUsedCount(), used) << "its index went back as it left";
    }
    // The first scene would otherwise reach the copy, gone, as it empties (ASan checks).
    first.Clear();
}

TEST(cIP2_2DPTest, ACopyNotYetEnteredKeepsNoCacheOfADataParentThatIsDeleted)
{
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* parent = new Copyable();
    parent->SetID(7004u << 16 | 2u);
    auto* source = new Copyable();
    source->SetID(7004u << 16 | 3u);
    for (cIP2_2DP* item : {parent, source})
    {
        ASSERT_TRUE(scene.InsertItemTree(item));
        scene.GetRoot()->AddChild(item);
    }
    source->GetBinding().m_DataParentID = parent->GetFullID();
    // This call does more than check: it looks the ID up and stores the pointer in the binding, so
    // the clone made next starts out with a filled cache.
    ASSERT_EQ(source->GetBinding().GetDataParent(&scene), parent);
    // The clone is held outside the scene's table on purpose. Deleting the parent must clear its
    // cache too, which going through the entered items alone would not do.
    std::unique_ptr<cIP2_2DP> copy(source->Clone());
    ASSERT_NE(copy, nullptr);
    scene.DeleteItem(parent->GetFullID());
    // The copy's binding came with the source's cache: it must not name the deleted parent (ASan).
    EXPECT_EQ(copy->GetBinding().GetDataParent(&scene), nullptr);
}

// Clones of children have an owner at each stage: the copy while it waits, then the scene once the
// tree is entered. Deleting in both places would free them twice, and in neither would leak them.
TEST(cIP2_2DPTest, TheChildrenClonedForACopyGoWithItUnlessTheSceneTookThem)
{
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* source = new Copyable();
    source->SetID(7004u << 16 | 2u);
    auto* child = new Copyable();
    child->SetID(7004u << 16 | 3u);
    source->AddChild(child);
    ASSERT_TRUE(scene.InsertItemTree(source));
    scene.GetRoot()->AddChild(source);
    const uint32_t used = scene.GetIDPool().GetUsedCount();

    // Dropped unentered: the copy's clone of the child has no other owner (LSan checks).
    std::unique_ptr<cIP2_2DP> dropped(source->Clone());
    ASSERT_NE(dropped, nullptr);
    ASSERT_NE(dropped->GetFirstChild(), nullptr);
    dropped.reset();
    EXPECT_EQ(scene.GetIDPool().GetUsedCount(), used) << "both indices come back";
    EXPECT_EQ(source->GetFirstChild(), child);

    // Entered: the scene owns the clones and deletes them once (ASan checks).
    cIP2_2DP* entered = source->Clone();
    ASSERT_NE(entered, nullptr);
    ASSERT_TRUE(scene.InsertItemTree(entered));
    scene.GetRoot()->AddChild(entered);
    // The ID is saved as a number, since the clone's child is deleted together with its parent and
    // cannot be asked afterwards.
    const uint32_t clone = entered->GetFirstChild()->GetFullID();
    EXPECT_EQ(scene.GetItemByXID(clone), entered->GetFirstChild());
    scene.DeleteItem(entered->GetFullID());
    EXPECT_EQ(scene.GetItemByXID(clone), nullptr);
    EXPECT_EQ(scene.GetIDPool().GetUsedCount(), used);
}

TEST(cIP2_2DPTest, ACopyIntoAnItemOfAnotherSceneTakesItOutOfThatScene)
{
    auto first = std::make_unique<cIP2_2DScene>();
    cIP2_2DScene second;
    Copyable source;
    source.SetID(7004u << 16 | 1u);
    second.AddItem(&source);
    {
        Copyable item;
        item.SetID(7004u << 16 | 5u);
        first->AddItem(&item);
        // Assign takes the source's scene along with its values, so the item must first leave the
        // table of the scene it was in. It is looked up there under both its old ID and its new
        // one, because a stale entry could answer to either.
        ASSERT_TRUE(item.Assign(source));
        EXPECT_EQ(item.GetScene(), &second);
        EXPECT_EQ(cIP2_2DScene::FindItem(first.get(), 7004u << 16 | 5u), nullptr);
        EXPECT_EQ(cIP2_2DScene::FindItem(first.get(), item.GetFullID()), nullptr);
    }
    first.reset(); // would tell the copy, gone, that it has no scene
}

// The pool starts empty, so the numbers show the order of work: the parent's copy takes 1, then A
// gets 2 and B gets 3. Source index 40 plays no part.
TEST(cIP2_2DPTest, ChildrenAreCopiedInOrderUnderTheCopy)
{
    GlobalPool ids(0);
    Copyable parent, first, second;
    parent.SetID(7003u << 16 | 40u);
    first.SetName("A");
    second.SetName("B");
    parent.AddChild(&first);
    parent.AddChild(&second);
    std::unique_ptr<cIP2_2DP> copy(parent.Clone());
    ASSERT_NE(copy, nullptr);
    // These locals are destroyed in reverse order: b, then a, then the copy. Each child leaves the
    // copy's list as it goes, so the copy has no children left to delete a second time.
    std::unique_ptr<cIP2_2DP> a(copy->GetFirstChild());
    ASSERT_NE(a, nullptr);
    std::unique_ptr<cIP2_2DP> b(a->GetNextSibling());
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(a->GetName(), "A[2] - Copy");
    EXPECT_STREQ(b->GetName(), "B[3] - Copy");
    EXPECT_EQ(b->GetParentID(), copy->GetFullID());
    EXPECT_EQ(b->GetParent(), copy.get());
}

TEST(cIP2_2DPTest, ReparentingInPlaceKeepsTheScreenPositionAndSize)
{
    cIP2_2DP parent, item;
    parent.SetWorldMatrix(WorldAt(100.0f, 50.0f));
    parent.SetScale(2.0f, 2.0f, 1.0f);
    item.SetRectXYWH(300.0f, 150.0f, 10.0f, 10.0f);
    item.SetScale(2.0f, 2.0f, 1.0f);
    item.ClearDirty(0xFFFFFFFFu);
    // With false the local values are worked out anew so that nothing moves on screen: x = (300 -
    // 100) / 2 = 100, y = (150 - 50) / 2 = 50, and scale 2 / 2 = 1.
    ASSERT_TRUE(item.SetParent(&parent, false));
    EXPECT_EQ(item.GetX(), 100.0f);
    EXPECT_EQ(item.GetY(), 50.0f);
    EXPECT_EQ(item.GetScale()[0], 1.0f);
    EXPECT_EQ(item.GetScale()[1], 1.0f);
    EXPECT_EQ(item.GetScale()[2], 1.0f);
    // The same mask that SetScale leaves in the marks test above.
    EXPECT_EQ(item.GetDirty(), 0x102u);
    float cumulative[3];
    // The item's own 1 times the parent's 2.
    item.GetCumulativeScale(cumulative);
    EXPECT_EQ(cumulative[0], 2.0f);

    // A null parent undoes the division: the scale becomes 1 * 2 = 2 again.
    ASSERT_TRUE(item.SetParent(nullptr, false));
    EXPECT_EQ(item.GetScale()[0], 2.0f) << "out again, absolute";
    EXPECT_EQ(item.GetParent(), nullptr);
    EXPECT_EQ(parent.GetFirstChild(), nullptr);

    // An item that does not inherit scale keeps its own whatever its parent's.
    const float x = item.GetX();
    item.SetParent(&parent, true);
    // With the flag off the cumulative scale is the item's own 2; inherited, it would be 2 * 2 =
    // 4.
    item.SetFlagBits(cIP2_2DP::kFlag_InheritScale, false);
    item.GetCumulativeScale(cumulative);
    EXPECT_EQ(cumulative[0], 2.0f);
    EXPECT_EQ(item.GetX(), x) << "keepLocal only relinks";
}

TEST(cIP2_2DPTest, ReparentingInPlaceUnderAParentScaledToNothingKeepsNumbers)
{
    cIP2_2DP parent, item;
    parent.SetWorldMatrix(WorldAt(100.0f, 50.0f));
    parent.SetScale(0.0f, 2.0f, 1.0f);
    item.SetRectXYWH(300.0f, 150.0f, 10.0f, 10.0f);
    item.SetScale(2.0f, 2.0f, 1.0f);
    // The parent's x scale is 0, and dividing by it would give infinities that spread into later
    // positions. On that axis the offset stays 300 - 100 = 200 and the scale keeps its 2. The y
    // axis is divided as usual: (150 - 50) / 2 = 50 and 2 / 2 = 1.
    ASSERT_TRUE(item.SetParent(&parent, false));
    EXPECT_EQ(item.GetX(), 200.0f) << "the offset, unscaled on the axis of no size: at 300 once the parent is 1";
    EXPECT_EQ(item.GetScale()[0], 2.0f);
    EXPECT_EQ(item.GetY(), 50.0f) << "the other axis as ever";
    EXPECT_EQ(item.GetScale()[1], 1.0f);
}

TEST(cIP2_2DPTest, ALinkThatWouldMakeALoopIsRefusedAndLogged)
{
    UiLogCapture log;
    cIP2_2DScene scene;
    cIP2_2DP top, middle, bottom;
    uint16_t index = 1;
    for (cIP2_2DP* item : {&top, &middle, &bottom})
    {
        item->SetID(7003u << 16 | index++);
        // SetParentID resolves its ID through the scene, so the three items must be in the table
        // before the links by ID can be tried.
        scene.AddItem(item);
    }
    top.SetName("Top");
    bottom.SetName("Bottom");
    middle.SetParent(&top);
    bottom.SetParent(&middle);

    // The three ways to close a ring: under a grandchild, under itself, and under a grandchild
    // named by ID. A refusal must come before anything is unlinked, so the whole chain is checked
    // again afterwards.
    EXPECT_FALSE(top.SetParent(&bottom, false));
    EXPECT_FALSE(top.SetParent(&top, true));
    EXPECT_FALSE(top.SetParentID(bottom.GetFullID()));
    EXPECT_EQ(top.GetParent(), nullptr);
    EXPECT_EQ(top.GetParentID(), 0u);
    EXPECT_EQ(middle.GetParent(), &top);
    EXPECT_EQ(bottom.GetParent(), &middle);
    EXPECT_EQ(top.GetFirstChild(), &middle);
    EXPECT_EQ(middle.GetNextSibling(), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Has("cIP2_2DP::SetParentID --> Top cannot hang from its own child Bottom"));

    // An ID that names no item yet detaches the item and is kept for when it comes.
    EXPECT_TRUE(bottom.SetParentID(7003u << 16 | 77u));
    EXPECT_EQ(bottom.GetParent(), nullptr);
    EXPECT_EQ(bottom.GetParentID(), 7003u << 16 | 77u);
    EXPECT_EQ(middle.GetFirstChild(), nullptr);
    EXPECT_TRUE(bottom.SetParentID(top.GetFullID()));
    EXPECT_EQ(top.GetFirstChild()->GetNextSibling(), &bottom) << "appended after the first child";
}

namespace
{
// The children as the list gives them, at most ten (a ring would go on for ever).
std::vector<const cIP2_2DP*> ChildrenOf(const cIP2_2DP& parent)
{
    std::vector<const cIP2_2DP*> children;
    for (const cIP2_2DP* c = parent.GetFirstChild(); c != nullptr && children.size() < 10; c = c->GetNextSibling())
        children.push_back(c);
    return children;
}
} // namespace

TEST(cIP2_2DPTest, AnAddedChildIsInOneListOnceWhereverItWas)
{
    cIP2_2DP parent, other, a, b, c;
    for (cIP2_2DP* child : {&a, &b, &c})
        ASSERT_TRUE(parent.AddChild(child));

    // Adding again first takes the child out of its list and then appends it, so the last child
    // ends where it was. Linking without unlinking would make it its own neighbour.
    ASSERT_TRUE(parent.AddChild(&c)) << "the last child again";
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const cIP2_2DP*>{&a, &b, &c}));
    ASSERT_TRUE(parent.AddChild(&a)) << "the first child again goes to the end";
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const cIP2_2DP*>{&b, &c, &a}));
    // The forward walk does not see the backward links, so both ends are checked by hand: a
    // follows c, and b has become the head.
    EXPECT_EQ(a.GetPrevSibling(), &c);
    EXPECT_EQ(b.GetPrevSibling(), nullptr);

    ASSERT_TRUE(other.AddChild(&c)) << "a child of another item";
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const cIP2_2DP*>{&b, &a}));
    EXPECT_EQ(ChildrenOf(other), (std::vector<const cIP2_2DP*>{&c}));
    EXPECT_EQ(c.GetParent(), &other);

    other.RemoveChild(&a);
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const cIP2_2DP*>{&b, &a})) << "not the other's child to remove";

    // Opened this late so that it counts just the two refusals below.
    UiLogCapture log;
    EXPECT_FALSE(a.AddChild(&a));
    EXPECT_FALSE(a.AddChild(&parent)) << "its own parent";
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(parent.GetParent(), nullptr);
    EXPECT_EQ(ChildrenOf(a).size(), 0u);
    EXPECT_EQ(ChildrenOf(parent), (std::vector<const cIP2_2DP*>{&b, &a}));
}

TEST(cIP2_2DPTest, TheMenuAboveNeedsAFocusOrderOnlyAsTheDirectParent)
{
    Menu outer, inner;
    cIP2_2DP item;
    // A menu that is the direct parent is passed over while its focus order is still -1, when the
    // argument is true. The outer menu has none either and is found all the same, because the
    // condition does not apply further up.
    inner.SetParent(&outer);
    item.SetParent(&inner);
    EXPECT_EQ(item.FindMenuAncestor(true), &outer) << "the parent has no focus order";
    EXPECT_EQ(item.FindMenuAncestor(false), &inner);
    inner.SetFocusOrder(5);
    EXPECT_EQ(item.FindMenuAncestor(true), &inner);
    EXPECT_EQ(outer.FindMenuAncestor(true), nullptr);
}

TEST(cIP2_2DPTest, TheOwningDialogIsTheFirstBelowTheRootAndFollowsTheItemsMoves)
{
    Dialog outer, other;
    cIP2_2DP root(true), middle, item;
    // The root has a dialog above it, so a search that failed to stop at the root would find
    // outer.
    root.SetParent(&outer);
    middle.SetParent(&root);
    item.SetParent(&middle);
    EXPECT_EQ(item.GetOwnerDialog(), nullptr) << "the root ends the search";
    middle.SetParent(&other);
    EXPECT_EQ(item.GetOwnerDialog(), nullptr) << "cached until the item is loaded again";
    // The cached answer follows a change of the item's own parent, but not one higher up: when
    // middle moved, item was not told. PostLoad drops the cache so that the next call searches
    // again.
    EXPECT_TRUE(item.PostLoad());
    EXPECT_EQ(item.GetOwnerDialog(), &other);

    item.SetParent(&root);
    EXPECT_EQ(item.GetOwnerDialog(), nullptr) << "moved out of the dialog";
    {
        // The item's cache names this dialog when the block ends. Its destructor has to release
        // the item, which clears both the parent link and the cached dialog.
        Dialog gone;
        item.SetParent(&gone);
        EXPECT_TRUE(item.PostLoad());
        EXPECT_EQ(item.GetOwnerDialog(), &gone);
    }
    EXPECT_EQ(item.GetParent(), nullptr);
    EXPECT_EQ(item.GetOwnerDialog(), nullptr) << "a dialog that went is not read";
}

TEST(cIP2_2DPTest, AnItemLeavesTheTreeWhenItGoesAndReleasesItsChildrenToTheScene)
{
    cIP2_2DScene scene;
    // Held by pointer so that it can be destroyed while its children, ordinary locals, are still
    // alive.
    auto parent = std::make_unique<cIP2_2DP>();
    cIP2_2DP first, second;
    first.SetID(7003u << 16 | 2u);
    scene.AddItem(&first);
    parent->AddChild(&first);
    parent->AddChild(&second);
    {
        cIP2_2DP gone;
        // Added last, so second points at it when it is destroyed; the list must be closed behind
        // it.
        parent->AddChild(&gone);
    }
    EXPECT_EQ(second.GetNextSibling(), nullptr) << "an item destroyed first leaves its parent's list";
    parent.reset();
    // A released child keeps neither links nor the parent's ID, so a later lookup cannot tie it to
    // a parent that is gone.
    EXPECT_EQ(first.GetParent(), nullptr);
    EXPECT_EQ(first.GetNextSibling(), nullptr);
    EXPECT_EQ(first.GetParentID(), 0u);
    EXPECT_EQ(cIP2_2DScene::FindItem(&scene, first.GetFullID()), nullptr) << "handed back to the scene";
}

TEST(cIP2_2DPTest, TheScreenRectanglesStandAroundTheWorldTranslation)
{
    cIP2_2DP item;
    XMatrix4f world = WorldAt(100.0f, 50.0f);
    world.m[0][0] = 3.0f; // the world's own x scale
    item.SetWorldMatrix(world);
    item.SetRectXYWH(0.0f, 0.0f, 40.0f, 20.0f);
    item.SetScale(2.0f, 0.5f, 1.0f);
    float l, b, r, t;
    // The rectangle is centred on the translation (100, 50) and takes the item's scale but not the
    // matrix's 3. The width 40 * 2 = 80 reaches from 60 to 140, and the height 20 * 0.5 = 10 from
    // 45 to 55.
    item.GetScreenBounds(&l, &b, &r, &t);
    EXPECT_EQ(l, 60.0f);
    EXPECT_EQ(r, 140.0f);
    EXPECT_EQ(b, 45.0f);
    EXPECT_EQ(t, 55.0f);
    float x, y, w, h;
    // The item's scale is left out: x = 100 - 40 / 2 = 80 and the top edge is 50 + 20 / 2 = 60,
    // with y growing upwards.
    item.GetScreenRect(&x, &y, &w, &h);
    EXPECT_EQ(x, 80.0f) << "unscaled";
    EXPECT_EQ(y, 60.0f) << "top edge first";
    // Here the matrix's own x scale counts: the width is 40 * 3 = 120, so x = 100 - 60 = 40.
    EXPECT_EQ(item.GetWorldRect(), (cIP2_Rect{40.0f, 60.0f, 120.0f, 20.0f}));

    const struct
    {
        float px, py;
        // Edges count as inside: (140, 55) is exactly the top right corner, and 141 is just beyond
        // it.
        bool inside;
    } points[] = {{100.0f, 50.0f, true}, {140.0f, 55.0f, true}, {141.0f, 50.0f, false}, {100.0f, 44.0f, false}};
    for (const auto& point : points)
        EXPECT_EQ(item.HitTest(point.px, point.py, 0.0f, 0.0f, 40.0f, 20.0f), point.inside)
            << point.px << ", " << point.py;
    // The offset 10 * 2 moves the centre to 120, and the width 10 * 2 reaches 10 to either side,
    // so 130 lies on the edge. With an unscaled offset the right edge would be at 120 and the
    // point would miss.
    EXPECT_TRUE(item.HitTest(130.0f, 50.0f, 10.0f, 0.0f, 10.0f, 2.0f)) << "the offset is scaled too";
}

TEST(cIP2_2DPTest, PageAndDirectionInputsClimbToTheFirstParentThatTakesThem)
{
    struct Taker : cIP2_2DP
    {
        // The comma operator counts the call and then returns true, which tells the climb to stop
        // here.
        bool OnChildPageUp(cIP2_2DP*) override { return ++pages, true; }
        bool OnChildInputLeft(cIP2_2DP*) override { return ++lefts, true; }
        int pages = 0;
        int lefts = 0;
    };
    Taker top;
    cIP2_2DP middle, item;
    middle.SetParent(&top);
    item.SetParent(&middle);
    // The return values differ by input. A page input reports that a parent took it, while the
    // direction inputs return false even then, so a caller cannot learn from them whether anyone
    // acted.
    EXPECT_TRUE(item.OnInputPageUp(true));
    EXPECT_EQ(top.pages, 1);
    EXPECT_FALSE(item.OnInputLeft(false, 0.0f)) << "passed up, yet not handled here";
    EXPECT_EQ(top.lefts, 1);
    EXPECT_FALSE(item.OnInputDown(false, 0.0f)) << "nobody takes it";
    struct Mover : cIP2_2DP
    {
        bool OnChildInputRight(cIP2_2DP*) override { return ++rights, true; }
        bool OnChildInputUp(cIP2_2DP*) override { return ++ups, true; }
        bool OnChildInputDown(cIP2_2DP*) override { return ++downs, true; }
        int rights = 0, ups = 0, downs = 0;
    };
    Mover parent;
    cIP2_2DP child;
    child.SetParent(&parent);
    EXPECT_FALSE(child.OnInputRight(false, 0.0f)) << "the focus still moves though the parent took it";
    EXPECT_FALSE(child.OnInputUp(false, 0.0f));
    EXPECT_FALSE(child.OnInputDown(false, 0.0f));
    EXPECT_EQ(parent.rights + parent.ups + parent.downs, 3);
    child.SetParent(nullptr);
    // An item's own input goes to its parents and not to its own OnChild handlers, so a Taker
    // without a parent does not take it.
    EXPECT_FALSE(top.OnInputPageUp(true)) << "no parent";
}

TEST(cIP2_2DPTest, AnItemAndItsSceneMayGoInEitherOrder)
{
    auto item = std::make_unique<cIP2_2DP>();
    {
        cIP2_2DScene scene;
        scene.AddItem(item.get());
        // Declared after the scene and so destroyed before it, while the outer item outlives it:
        // one block covers both orders.
        cIP2_2DP gone;
        scene.AddItem(&gone);
    }
    EXPECT_EQ(item->GetScene(), nullptr) << "the scene went first";
    // Marks the item dirty, which would write through the scene pointer had the scene not cleared
    // it on its way out.
    item->SetWidth(5.0f);
    item.reset();
}
