// The IDs an item refers to: renumbered through the active scene's table after a paste,
// replaced one by another, and checked against the items of the scene.
#include <gtest/gtest.h>

#include <string>

#include "XBase/XUID.h"
#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
// The type sits in the high 16 bits and the index in the low 16, so Id(7001, 2) is 7001 * 65536 +
// 2 = 458817538. Nothing masks the index: one above 65535 would spill into the type.
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

// Items in a scene; a scene that goes first leaves them items of no scene.
struct SceneItems
{
    // The scene gets bare pointers to items the test owns. Locals are destroyed in reverse order,
    // so items declared before this struct outlive the scene inside it; a test has to keep that
    // order.
    explicit SceneItems(std::initializer_list<cIP2_2DP*> items)
    {
        for (cIP2_2DP* item : items)
            scene.AddItem(item);
    }
    cIP2_2DScene scene;
};
} // namespace

TEST(cIP2_2DPIDsTest, APastedTreeIsRenumberedThroughTheActiveScenesTable)
{
    cIP2_2DP parent, child, grandchild;
    parent.SetID(Id(7001, 2));
    child.SetID(Id(7001, 3));
    grandchild.SetID(Id(7001, 4));
    SceneItems s{&parent, &child, &grandchild};
    child.SetParent(&parent);
    grandchild.SetParent(&child);
    child.GetBinding().m_SendToID = Id(7001, 4);
    // With kept links in the same tree as renumbered ones, the test shows that an index the table
    // cannot answer for is left alone rather than zeroed.
    grandchild.GetBinding().m_SendToID = Id(7001, 60000); // past the table: kept

    cIP2_2DSystem ui;
    // RemapIDs takes no argument, so the table it reads has to be reachable beforehand through the
    // active scene.
    ui.SetActiveScene(&s.scene);
    XUID& table = s.scene.GetIDTable();
    table.Initialise(cIP2_2DScene::kIDCapacity, false);
    for (int i = 0; i < 4; ++i)
        table.AllocateID();
    // The remap table is indexed by the old index and holds the new one. Only the low half of an
    // ID changes: index 3 becomes 13 while the type stays 7001.
    uint32_t* remap = table.GetRemapTable();
    remap[2] = 12;
    remap[3] = 13;
    remap[4] = 14;

    // Called on the parent alone, yet the two levels below must follow. Each item's own ID, the
    // parent ID its child stores and the links in its binding have to change together, or the tree
    // would name items by indices that no longer exist.
    parent.RemapIDs();
    EXPECT_EQ(parent.GetFullID(), Id(7001, 12));
    EXPECT_EQ(child.GetFullID(), Id(7001, 13));
    EXPECT_EQ(grandchild.GetFullID(), Id(7001, 14));
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetParentID(), Id(7001, 12));
    EXPECT_EQ(grandchild.GetParent(), &child);
    EXPECT_EQ(grandchild.GetParentID(), Id(7001, 13));
    // This link named the grandchild as index 4, so it must land on 14, the very index the
    // grandchild itself was given.
    EXPECT_EQ(child.GetBinding().m_SendToID, Id(7001, 14));
    EXPECT_EQ(grandchild.GetBinding().m_SendToID, Id(7001, 60000));
    ui.SetActiveScene(nullptr);
}

// The third argument of ReplaceID, when true, stops the walk into the children and also keeps the
// item under its present parent. Left out, the item is moved as well and its children are visited.
TEST(cIP2_2DPIDsTest, AReplacedParentIDMovesTheItemInPlaceUnlessToldNotToRecurse)
{
    cIP2_2DP oldParent, newParent, item, child;
    oldParent.SetID(Id(7001, 1));
    newParent.SetID(Id(7001, 2));
    item.SetID(Id(7001, 3));
    child.SetID(Id(7001, 4));
    SceneItems s{&oldParent, &newParent, &item, &child};
    item.SetParent(&oldParent);
    child.SetParent(&item);
    // The child names the old parent in a binding link, not as its own parent, so this field tells
    // whether the walk reached the child.
    child.GetBinding().m_DataParentID = Id(7001, 1);

    item.ReplaceID(Id(7001, 1), Id(7001, 2), true);
    EXPECT_EQ(item.GetParentID(), Id(7001, 2));
    EXPECT_EQ(item.GetParent(), &oldParent) << "without recursion only the ID changes";
    EXPECT_EQ(child.GetBinding().m_DataParentID, Id(7001, 1));

    // The first call left the stored ID at 2 with the item still under oldParent. Putting the ID
    // back to 1 gives the second call something to replace.
    item.SetParentID(Id(7001, 1));
    item.ReplaceID(Id(7001, 1), Id(7001, 2));
    EXPECT_EQ(item.GetParent(), &newParent);
    EXPECT_EQ(item.GetParentID(), Id(7001, 2));
    EXPECT_EQ(child.GetBinding().m_DataParentID, Id(7001, 2));
    EXPECT_EQ(child.GetParent(), &item);
}

// AnalyseIDs returns true when it has something to report, so a clean item answers false. Each
// case sets one link and expects either one known line in the log or none at all.
TEST(cIP2_2DPIDsTest, EveryLinkThatNamesNoItemOfTheSceneIsReported)
{
    cIP2_2DP item, other;
    item.SetID(Id(7001, 1));
    item.SetName("Panel");
    // Index 2 belongs to type 7004 here. A link to Id(7001, 2) therefore finds the index but not
    // the type, which is reported differently from an index that nobody has.
    other.SetID(Id(7004, 2));
    SceneItems s{&item, &other};

    UiLogCapture log;
    EXPECT_FALSE(item.AnalyseIDs()) << "an item that names nothing has nothing wrong";

    struct Case
    {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own way of setting a link.
        void (*set)(cIP2_2DP& item, uint32_t id);
        uint32_t id;
        const char* line; // the line or its start; empty: not reported
    };
    // The log has its own names for the binding fields: m_SendToID appears as SendToOnFocusID and
    // m_SendToOnAcceptID as SendToOnSelectID. The links are also not judged alike: Id(0, 5), an
    // index without a type, is reported as a down link but passed over as a left link.
    const Case cases[] = {
        {"a link to an item of another type", [](cIP2_2DP& i, uint32_t id) { i.GetBinding().m_SendToID = id; },
         Id(7001, 2),
         "AnalyseID Item[1][Panel] --> Inconsistent SendToOnFocusID --> CurrentID[IPE2D_TYPE_GLOBAL][2] Found "
         "ID[IP2UI_TYPE_TEXTURE][2]"},
        {"a link to no item", [](cIP2_2DP& i, uint32_t id) { i.GetBinding().m_SendToOnAcceptID = id; }, Id(7001, 9),
         "AnalyseID Item[1][Panel] --> Inconsistent SendToOnSelectID Item [IPE2D_TYPE_GLOBAL][9] does not exist"},
        {"a type never registered", [](cIP2_2DP& i, uint32_t id) { i.SetFocusLinks(id, 0, 0, 0); }, Id(20000, 9),
         "AnalyseID Item[1][Panel] --> BAD ID FocusLinkLeftID Item [20000][9] does not exist"},
        {"a down link with no type", [](cIP2_2DP& i, uint32_t id) { i.SetFocusLinks(0, 0, 0, id); }, Id(0, 5),
         "AnalyseID Item[1][Panel] --> Inconsistent FocusLinkDownID Item ["},
        {"a left link with no type is not a link", [](cIP2_2DP& i, uint32_t id) { i.SetFocusLinks(id, 0, 0, 0); },
         Id(0, 5), ""},
        {"a link to the right item", [](cIP2_2DP& i, uint32_t id) { i.SetFocusLinks(0, id, 0, 0); }, Id(7004, 2), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The item is shared by all rows, so links set by the row before are zeroed first;
        // otherwise a silent case would still log the earlier fault.
        item.GetBinding().m_SendToID = item.GetBinding().m_SendToOnAcceptID = 0;
        item.SetFocusLinks(0, 0, 0, 0);
        c.set(item, c.id);
        log.Clear();
        EXPECT_EQ(item.AnalyseIDs(), c.line[0] != '\0');
        if (c.line[0] != '\0')
            EXPECT_TRUE(log.Has(c.line)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        else
            EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(cIP2_2DPIDsTest, AReportKeepsItsWholeLineForANameOfTwoThousandCharacters)
{
    cIP2_2DP item;
    item.SetID(Id(7001, 1));
    const std::string name(2000, 'n');
    item.SetName(name);
    SceneItems s{&item};
    item.GetBinding().m_SendToID = Id(7001, 9);
    UiLogCapture log;
    EXPECT_TRUE(item.AnalyseIDs());
    // Comparing the whole list proves two things at once: the line is not cut anywhere, and no
    // second line was logged.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"AnalyseID Item[1][" + name +
                                                    "] --> Inconsistent SendToOnFocusID Item [IPE2D_TYPE_GLOBAL][9] "
                                                    "does not exist"});
}

// Taking either ID as the parent would close a loop: the item under its own child, or under
// itself. The replacement has to be refused with both the pointer and the stored ID left as they
// were.
TEST(cIP2_2DPIDsTest, AReplacedParentIDThatNamesTheItemsOwnChildLeavesItUnderItsParent)
{
    cIP2_2DP top, item, child;
    top.SetID(Id(7001, 1));
    item.SetID(Id(7001, 2));
    child.SetID(Id(7001, 3));
    SceneItems s{&top, &item, &child};
    item.SetParent(&top);
    child.SetParent(&item);
    UiLogCapture log;
    for (const uint32_t id : {child.GetFullID(), item.GetFullID()})
    {
        SCOPED_TRACE(id);
        item.ReplaceID(top.GetFullID(), id);
        EXPECT_EQ(item.GetParent(), &top);
        EXPECT_EQ(item.GetParentID(), top.GetFullID());
        // The link downwards is checked too, since an item taken out of its parent's list before
        // the refusal would keep a right parent pointer and still be lost to the tree.
        EXPECT_EQ(top.GetFirstChild(), &item);
        EXPECT_EQ(child.GetParent(), &item);
    }
    // The log is not cleared between the two rounds, so this is one line for each refused ID.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(cIP2_2DPIDsTest, StepReceiversAreRenumberedAndReplacedWithTheItemsLinks)
{
    cIP2_2DP item, other;
    item.SetID(Id(7001, 2));
    other.SetID(Id(7001, 3));
    SceneItems s{&item, &other};
    cIP2_2DEvent* event = item.GetOrCreateEventSystem()->GetOrCreateEvent(9);
    AniTest::ScriptedStep* held = new AniTest::ScriptedStep(0.0f, 1.0f);
    AniTest::ScriptedStep* unheld = new AniTest::ScriptedStep(0.0f, 1.0f);
    AniTest::ScriptedStep* owner = new AniTest::ScriptedStep(0.0f, 1.0f);
    // A receiver is a bare index without a type: 3 stands for the item whose full ID is Id(7001,
    // 3).
    held->receiver = 3;
    unheld->receiver = 900;
    for (AniTest::ScriptedStep* step : {held, unheld, owner})
        event->AddStep(step);
    EXPECT_EQ(owner->Receiver(), &item) << "receiver 0 is the owner item";

    cIP2_2DSystem ui;
    ui.SetActiveScene(&s.scene);
    XUID& table = s.scene.GetIDTable();
    table.Initialise(cIP2_2DScene::kIDCapacity, false);
    for (int i = 0; i < 3; ++i)
        table.AllocateID();
    table.GetRemapTable()[3] = 13;
    // The item's own index 2 maps to itself, so its ID stays the same while the receiver 3 moves
    // to 13.
    table.GetRemapTable()[2] = 2;
    item.RemapIDs();
    EXPECT_EQ(held->receiver, 13u);
    EXPECT_EQ(unheld->receiver, 900u) << "an index the table does not hold stays, as the binding's";
    // 0 is not an index to look up but means the owner, so renumbering must leave it at 0.
    EXPECT_EQ(owner->receiver, 0u);
    ui.SetActiveScene(nullptr);

    // Full IDs go in, while the receivers hold only indices: 13 is matched by the low half and
    // becomes 3. The steps belong to the item itself, so they are reached even without recursion.
    item.ReplaceID(Id(7001, 13), Id(7001, 3), true);
    EXPECT_EQ(held->receiver, 3u);
    EXPECT_EQ(unheld->receiver, 900u);
}
