// The scene object of a scene file: which records become items, where they hang, what is
// logged for those that cannot, and what is written back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>
#include <rapidjson/document.h>

#include "XBase/XUID.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
constexpr uint16_t kText = 7005;
constexpr uint16_t kPoly = 7003;
constexpr uint32_t kRootID = 7009u << 16 | 1u;

// The type fills the upper 16 bits and the index the lower 16. An index above 65535 would spill
// into the type.
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

rapidjson::Document Parse(const std::string& text)
{
    // An EXPECT and not an ASSERT, since gtest's fatal checks cannot be used in a function that
    // returns a value. A bad text is reported and the broken document is still handed back.
    rapidjson::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

std::string Write(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    return Json::writeString(builder, value);
}

// One item record: its ID, parent ID and name, and any further members.
std::string Record(uint32_t id, uint32_t parent, const char* name, const std::string& more = "")
{
    // The name goes in unescaped, so a quote or a backslash in it would break the JSON.
    return std::string("{\"general\": {\"m_id\": ") + std::to_string(id) +
           ", \"m_ParentID\": " + std::to_string(parent) + ", \"m_Name\": \"" + name +
           "\", \"m_Layer\": 10}" + more + "}";
}

// A scene object of list members ("name": record) under a loopMax (none: no member).
std::string Scene(const std::string& loopMax, const std::vector<std::pair<std::string, std::string>>& records,
                  const std::string& more = "")
{
    std::string text = "{";
    if (!loopMax.empty())
        text += "\"loopMax\": " + loopMax + ", ";
    text += "\"list\": {";
    for (size_t i = 0; i < records.size(); ++i)
        text += (i > 0 ? ", \"" : "\"") + records[i].first + "\": " + records[i].second;
    return text + "}" + more + "}";
}

// The names of the items below an item, depth first.
std::string Tree(const cIP2_2DP* item)
{
    // For example "SceneRoot(P C)" is a root with two children, and "SceneRoot(A(B))" a chain of
    // two below the root. The text thus checks order and nesting in one comparison.
    std::string out = item->GetName();
    if (item->GetFirstChild() == nullptr)
        return out;
    out += "(";
    for (const cIP2_2DP* child = item->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        out += (child == item->GetFirstChild() ? "" : " ") + Tree(child);
    return out + ")";
}

size_t CountItems(const cIP2_2DScene& scene)
{
    // Index 0 is included though no item can hold it, and the root counts as one.
    size_t count = 0;
    for (uint32_t i = 0; i < cIP2_2DScene::kIDCapacity; ++i)
        count += scene.GetItemByIndex(i) != nullptr ? 1 : 0;
    return count;
}

cIP2_2DP* MakePlain()
{
    return new cIP2_2DP();
}
} // namespace

TEST(cIP2_2DSceneFileTest, EachFileGivesItsItemsTheirPlacesAndLogsTheRecordsItCannotMake)
{
    // loopMax is an exclusive bound on the record numbers: record 2 needs at least 3, and record
    // 1000 needs 1001. A missing bound reads nothing. Records are taken by number and not by their
    // place in the file, so a list written as 1000, 3, 2 still gives A before B.
    const struct
    {
        const char* name;
        std::string scene;
        // Items whose parent cannot be used hang from the root: an ID that names nothing, the item
        // itself, or the right index under the wrong type. For two that name each other, B hangs
        // from A, the link back is refused, and A goes to the root. The root comes from the scene
        // and not from the file, so "OldRoot" does not appear.
        const char* tree;
        // The exact lines in order. Records without a usable ID are skipped in silence, whereas a
        // taken index, an index of 1000 or a type nobody makes gets a warning with index and name.
        // A missing data parent is reported, but its item is kept.
        std::vector<std::string> log;
    } rows[] = {
        {"loopMax 0", Scene("0", {{"1", Record(Id(kText, 1), 0, "A")}}), "SceneRoot", {}},
        {"loopMax 1", Scene("1", {{"1", Record(Id(kText, 1), 0, "A")}}), "SceneRoot", {}},
        {"loopMax missing", Scene("", {{"2", Record(Id(kText, 2), kRootID, "A")}}), "SceneRoot", {}},
        {"record 0 is never read", Scene("3", {{"0", Record(Id(kText, 2), kRootID, "A")}}), "SceneRoot", {}},
        {"a child before its parent",
         Scene("4", {{"2", Record(Id(kText, 2), Id(kText, 3), "Child")},
                     {"3", Record(Id(kText, 3), kRootID, "Parent")}}),
         "SceneRoot(Parent(Child))",
         {}},
        {"a parent id naming nothing",
         Scene("3", {{"2", Record(Id(kText, 2), Id(kText, 77), "Lost")}}),
         "SceneRoot(Lost)",
         {}},
        {"a record that names itself as its parent",
         Scene("3", {{"2", Record(Id(kText, 2), Id(kText, 2), "Self")}}),
         "SceneRoot(Self)",
         {}},
        {"two records that name each other as parents",
         Scene("4", {{"2", Record(Id(kText, 2), Id(kText, 3), "A")},
                     {"3", Record(Id(kText, 3), Id(kText, 2), "B")}}),
         "SceneRoot(A(B))",
         {UiLogCapture::Warning("cIP2_2DP::SetParentID --> A cannot hang from its own child B")}},
        {"a parent of another type",
         Scene("4",
               {{"2", Record(Id(kText, 2), kRootID, "P")}, {"3", Record(Id(kText, 3), Id(kPoly, 2), "C")}}),
         "SceneRoot(P C)",
         {}},
        {"a root record",
         Scene("3", {{"1", Record(Id(7009, 1), 0, "OldRoot", ", \"flags\": {\"m_bIsRoot\": true}")},
                     {"2", Record(Id(kText, 2), kRootID, "A")}}),
         "SceneRoot(A)",
         {}},
        {"a duplicate index",
         Scene("5", {{"3", Record(Id(kText, 3), kRootID, "First")},
                     {"4", Record(Id(kText, 3), kRootID, "Second")}}),
         "SceneRoot(First)",
         {UiLogCapture::Warning("UISystem --> Unable to create Node [3][Second]")}},
        {"index 1000",
         Scene("1001", {{"1000", Record(Id(kText, 1000), kRootID, "Far")}}),
         "SceneRoot",
         {UiLogCapture::Warning("UISystem --> Unable to create Node [1000][Far]")}},
        {"a type nothing makes",
         Scene("3", {{"2", Record(Id(7011, 2), kRootID, "Sheet")}}),
         "SceneRoot",
         {UiLogCapture::Warning("UISystem --> Unable to create Node [2][Sheet]")}},
        {"a null id and empty records",
         Scene("5", {{"2", Record(Id(kText, 0), kRootID, "NoIndex")},
                     {"3", Record(2, kRootID, "NoType")},
                     {"4", "{}"}}),
         "SceneRoot",
         {}},
        {"a missing data parent",
         Scene("3", {{"2", Record(Id(kText, 2), kRootID, "Row",
                                  ", \"nds\": {\"m_NDSID\": {\"m_DataParentID\": " +
                                      std::to_string(Id(kText, 9)) + "}}")}}),
         "SceneRoot(Row)",
         {UiLogCapture::Warning(
             "Problem Finding Data Parent for item [Row][2] DP Type[IP2UI_TYPE_TEXT][9]")}},
        // Four billion is a count, not a loop: only the records the list holds are visited.
        {"loopMax 4000000000",
         Scene("4000000000", {{"1000", Record(Id(kText, 1000), kRootID, "Far")},
                              {"3", Record(Id(kText, 3), kRootID, "B")},
                              {"2", Record(Id(kText, 2), kRootID, "A")}}),
         "SceneRoot(A B)",
         {UiLogCapture::Warning("UISystem --> Unable to create Node [1000][Far]")}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Made inside the loop, so one row's warnings do not count for the next.
        UiLogCapture log;
        cIP2_2DSystem ui;
        ui.RegisterItemCreator(kPoly, &MakePlain);
        cIP2_2DScene scene;
        // Reading succeeds even when single records are refused; a bad record costs one item and
        // not the scene.
        ASSERT_TRUE(scene.SerialiseIn(Parse(row.scene)));
        ASSERT_NE(scene.GetRoot(), nullptr);
        EXPECT_EQ(scene.GetRoot()->GetFullID(), kRootID);
        EXPECT_TRUE(scene.GetRoot()->HasFlagBits(cIP2_2DP::kFlag_IsRoot));
        EXPECT_EQ(Tree(scene.GetRoot()), row.tree);
        EXPECT_EQ(log.Lines(), row.log);
    }
}

TEST(cIP2_2DSceneFileTest, AFoundDataParentIsKeptAndItsCacheClearedAndADeletedOneLeavesNoCache)
{
    UiLogCapture log;
    cIP2_2DScene scene;
    const std::string binding =
        ", \"nds\": {\"m_NDSID\": {\"m_DataParentID\": " + std::to_string(Id(kText, 3)) + "}}";
    // The row comes before the list it is bound to. No warning means the data parents are checked
    // after the records have become items.
    ASSERT_TRUE(scene.SerialiseIn(Parse(Scene("4", {{"2", Record(Id(kText, 2), kRootID, "Row", binding)},
                                                    {"3", Record(Id(kText, 3), kRootID, "List")}}))));
    EXPECT_TRUE(log.Lines().empty());
    cIP2_2DP* row = scene.GetItemByIndex(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetBinding().m_DataParentID, Id(kText, 3));
    // Checking the data parent at load leaves no pointer behind; the first GetDataParent fills it
    // in.
    EXPECT_EQ(row->GetBinding().m_pDataParent, nullptr);
    ASSERT_EQ(row->GetBinding().GetDataParent(&scene), scene.GetItemByIndex(3)) << "cached now";

    scene.DeleteItem(Id(kText, 3));
    EXPECT_EQ(row->GetBinding().m_pDataParent, nullptr) << "no binding keeps the deleted item";
    EXPECT_EQ(row->GetBinding().GetDataParent(&scene), nullptr);
}

TEST(cIP2_2DSceneFileTest, AWrittenSceneReadsBackTheSameWithoutItsGeneratedRowsAndKeepsItsBookmarks)
{
    cIP2_2DScene scene;
    scene.Initialise(0);
    scene.SetFilename("menus/front.json");
    cIP2_2DP* panel = scene.CreateItem(kText, 2, 0);
    cIP2_2DP* label = scene.CreateItem(kText, 3, panel->GetFullID());
    cIP2_2DP* row = scene.CreateItem(kText, 4, panel->GetFullID());
    panel->SetName("Panel");
    label->SetName("Label");
    row->SetName("Row[4] - Copy");
    label->SetRectXYWH(5.0f, 6.0f, 70.0f, 8.0f);
    label->SetLayer(4);
    // Marks the row as made at run time, which keeps it out of the written list.
    row->SetGeneratedTree(true);
    scene.GetBookmarks().push_back({cIPB_String("Intro"), 12});
    // A bookmark without a comment in the middle, to show that it is written without that member
    // and still keeps its place between the others.
    scene.GetBookmarks().push_back({cIPB_String(), 40});
    scene.GetBookmarks().push_back({cIPB_String("Outro"), 3});

    Json::Value written;
    ASSERT_TRUE(scene.SerialiseOut(written));
    // One past the highest index in use, which is the generated row's 4 even though that row is
    // not written. Read back, the highest index is 3, so the second writing gives 4.
    EXPECT_EQ(written["loopMax"].asUInt(), 5u);
    EXPECT_TRUE(written["list"].isMember("1")) << "the root is written like any item";
    EXPECT_FALSE(written["list"].isMember("4")) << "a generated row is made again at run time";
    EXPECT_FALSE(written["bookmarks"]["1"].isMember("comment"));

    cIP2_2DScene read;
    ASSERT_TRUE(read.SerialiseIn(Parse(Write(written))));
    EXPECT_EQ(Tree(read.GetRoot()), "SceneRoot(Panel(Label))");
    EXPECT_STREQ(read.GetFilename().GetString(), "menus/front.json");
    ASSERT_NE(read.GetItemByIndex(3), nullptr);
    EXPECT_EQ(read.GetItemByIndex(3)->GetRect(), label->GetRect());
    // Reading also threads the items into their layers, not just into the table and the tree.
    EXPECT_EQ(read.GetLayerHead(4), read.GetItemByIndex(3));
    ASSERT_EQ(read.GetBookmarks().size(), 3u);
    EXPECT_STREQ(read.GetBookmarks()[0].comment.GetString(), "Intro");
    EXPECT_EQ(read.GetBookmarks()[0].xpos, 12u);
    EXPECT_TRUE(read.GetBookmarks()[1].comment.IsEmpty());
    EXPECT_EQ(read.GetBookmarks()[1].xpos, 40u);
    EXPECT_STREQ(read.GetBookmarks()[2].comment.GetString(), "Outro");

    // Read once, a scene is at its fixed point: it writes what it read.
    Json::Value again;
    // The first writing differs from this one in loopMax because of the row left out, so the
    // comparison is between the second and the third.
    read.SerialiseOut(again);
    EXPECT_EQ(again["loopMax"].asUInt(), 4u);
    cIP2_2DScene third;
    ASSERT_TRUE(third.SerialiseIn(Parse(Write(again))));
    Json::Value last;
    third.SerialiseOut(last);
    EXPECT_TRUE(last == again);
}

TEST(cIP2_2DSceneFileTest, LookupsCheckBothHalvesAndAnEmptyNameFindsNothing)
{
    cIP2_2DScene scene;
    scene.Initialise(0);
    // Left with the empty name it was made with, so that a search for "" would find it if empty
    // names were compared.
    cIP2_2DP* unnamed = scene.CreateItem(kText, 5, 0);
    ASSERT_NE(unnamed, nullptr);
    cIP2_2DP* named = scene.CreateItem(kText, 6, 0);
    named->SetName("Title");

    EXPECT_EQ(scene.GetItemByXID(Id(kText, 5)), unnamed);
    EXPECT_EQ(scene.GetItemByXID(Id(kPoly, 5)), nullptr) << "the right index under another type";
    EXPECT_EQ(scene.GetItemByIndex(5), unnamed);
    EXPECT_EQ(scene.GetItemByIndex(0), nullptr);
    EXPECT_EQ(scene.GetItemByIndex(1000), nullptr);
    EXPECT_EQ(scene.GetItemByName("Title"), named);
    EXPECT_EQ(scene.GetItemByName(""), nullptr);
    EXPECT_EQ(scene.GetItemByName(nullptr), nullptr);

    // The four refusals: an index in use, the null index 0, the first index past the end (999 is
    // the last), and a type with no way to make it. The last must also leave index 7 free, or
    // failed calls would slowly use up the pool.
    EXPECT_EQ(scene.CreateItem(kText, 5, 0), nullptr) << "index in use";
    EXPECT_EQ(scene.CreateItem(kText, 0, 0), nullptr);
    EXPECT_EQ(scene.CreateItem(kText, 1000, 0), nullptr);
    EXPECT_EQ(scene.CreateItem(7011, 7, 0), nullptr) << "no class and no creator";
    EXPECT_FALSE(scene.GetIDPool().IsIDUsed(7));

    // Returns true though nothing happens, and so does an ID that names no item. The result
    // therefore does not tell whether something was deleted.
    EXPECT_TRUE(scene.DeleteItem(scene.GetRoot()->GetFullID()));
    EXPECT_NE(scene.GetRoot(), nullptr) << "the root is not deleted";
    EXPECT_TRUE(scene.DeleteItem(Id(kText, 40)));
    EXPECT_TRUE(scene.DeleteItem(Id(kText, 5)));
    EXPECT_EQ(scene.GetItemByIndex(5), nullptr);
    EXPECT_FALSE(scene.GetIDPool().IsIDUsed(5));
    // The root and "Title".
    EXPECT_EQ(CountItems(scene), 2u);
}

TEST(cIP2_2DSceneFileTest, DeletingAnItemDeletesItsChildrenAndUnthreadsThemAll)
{
    cIP2_2DScene scene;
    scene.Initialise(0);
    cIP2_2DP* top = scene.CreateItem(kText, 2, 0);
    cIP2_2DP* middle = scene.CreateItem(kText, 3, top->GetFullID());
    cIP2_2DP* bottom = scene.CreateItem(kText, 4, middle->GetFullID());
    cIP2_2DP* beside = scene.CreateItem(kText, 5, 0);
    // An item entering a layer goes to its head, so after the loop the layer reads beside, bottom,
    // middle, top.
    for (cIP2_2DP* item : {top, middle, bottom, beside})
        item->SetLayer(7);
    ASSERT_EQ(scene.GetLayerHead(7), beside);

    // Takes bottom along and so removes two neighbours from the middle of the layer list. What is
    // left must be joined in both directions.
    scene.DeleteItem(middle->GetFullID());
    EXPECT_EQ(CountItems(scene), 3u) << "root, top, beside";
    EXPECT_EQ(top->GetFirstChild(), nullptr);
    std::vector<const cIP2_2DP*> layer;
    for (const cIP2_2DP* item = scene.GetLayerHead(7); item != nullptr; item = item->GetLayerNext())
        layer.push_back(item);
    EXPECT_EQ(layer, (std::vector<const cIP2_2DP*>{beside, top}));
    EXPECT_EQ(beside->GetLayerNext(), top);
    EXPECT_EQ(top->GetLayerPrev(), beside);
}

TEST(cIP2_2DSceneFileTest, AnInsertedTreeTakesItsOwnIndicesButNeverAnotherItemsEntry)
{
    UiLogCapture log;
    cIP2_2DScene scene;
    scene.Initialise(0);
    cIP2_2DP* source = scene.CreateItem(kText, 2, 0);
    source->SetName("Panel");

    // A copy made while the pool is locked keeps its source's index.
    scene.GetIDPool().SetLocked(true);
    cIP2_2DP* locked = new cIP2_2DP();
    ASSERT_TRUE(cIP2_2DP::CopyInto(*locked, *source));
    scene.GetIDPool().SetLocked(false);
    EXPECT_EQ(locked->GetFullID(), source->GetFullID());
    EXPECT_FALSE(scene.InsertItemTree(locked));
    EXPECT_EQ(scene.GetItemByIndex(2), source) << "the source's entry is not written over";

    // Its ID is 0, so there is no place in the table for it. A refused tree stays with the caller,
    // which is why both are deleted at the end of the test.
    cIP2_2DP* nameless = new cIP2_2DP();
    nameless->SetName("NoIndex");
    EXPECT_FALSE(scene.InsertItemTree(nameless));
    EXPECT_EQ(log.Lines().size(), 2u);

    // A copy with an index of its own goes in with its child.
    cIP2_2DP* copy = new cIP2_2DP();
    ASSERT_TRUE(cIP2_2DP::CopyInto(*copy, *source));
    cIP2_2DP* child = new cIP2_2DP();
    // An index chosen by hand and not drawn from the pool; entering the parent must also enter the
    // child under it.
    child->SetID(Id(kText, 40));
    child->SetLayer(6);
    copy->AddChild(child);
    copy->SetLayer(6);
    // Hung in the tree before it is entered, the other way round from most tests here; both orders
    // work.
    source->AddChild(copy);
    ASSERT_TRUE(scene.InsertItemTree(copy));
    const uint32_t index = copy->GetFullID() & 0xFFFFu;
    EXPECT_NE(index, 2u);
    EXPECT_EQ(scene.GetItemByIndex(index), copy);
    EXPECT_EQ(scene.GetItemByIndex(40), child);
    EXPECT_EQ(child->GetScene(), &scene);
    // The child enters the layer after the copy and so stands before it.
    EXPECT_EQ(scene.GetLayerHead(6), child);
    EXPECT_EQ(child->GetLayerNext(), copy);
    // The scene owns what was entered: it deletes them with their parent (ASan checks).
    scene.DeleteItem(source->GetFullID());
    EXPECT_EQ(scene.GetItemByIndex(40), nullptr);
    delete locked;
    delete nameless;
}

TEST(cIP2_2DSceneFileTest, AnItemThreadedIntoASceneThatGoesFirstIsLeftAnItemOfNoScene)
{
    cIP2_2DP item;
    cIP2_2DP lent;
    {
        cIP2_2DScene scene;
        // The two ways into a scene: SetScene ties the item to it without a table entry, while
        // AddItem also enters it. Both end up in the layer list, so the scene must release both
        // when it goes.
        item.SetScene(&scene);
        scene.AddItem(&lent);
        item.SetLayer(4);
        lent.SetLayer(4);
        EXPECT_EQ(scene.GetLayerHead(4), &lent);
        EXPECT_EQ(lent.GetLayerNext(), &item);
    }
    EXPECT_EQ(item.GetScene(), nullptr);
    EXPECT_EQ(lent.GetScene(), nullptr);
    EXPECT_EQ(item.GetLayerPrev(), nullptr);
    // Neither reaches back into the scene that went (ASan checks).
    item.SetLayer(2);
    lent.SetLayer(2);
}

TEST(cIP2_2DSceneFileTest, AnItemCopiedIntoFromAnotherSceneLeavesItsTableItsLayerAndItsIndex)
{
    cIP2_2DScene first, second;
    first.Initialise(0);
    second.Initialise(0);
    cIP2_2DP* taken = first.CreateItem(kText, 6, 0);
    taken->SetLayer(3);
    cIP2_2DP* neighbour = first.CreateItem(kText, 7, 0);
    neighbour->SetLayer(3);
    cIP2_2DP* source = second.CreateItem(kText, 2, 0);
    source->SetName("Source");
    // The copy is the caller's now: the first scene lets it go without deleting it.
    taken->GetParent()->RemoveChild(taken);
    // Filling an item from another scene changes where it belongs. The first scene must drop its
    // table entry, free index 6 and close layer 3 around it, while the object itself lives on.
    ASSERT_TRUE(cIP2_2DP::CopyInto(*taken, *source));
    EXPECT_EQ(first.GetItemByIndex(6), nullptr);
    EXPECT_FALSE(first.GetIDPool().IsIDUsed(6));
    EXPECT_EQ(first.GetLayerHead(3), neighbour);
    EXPECT_EQ(neighbour->GetLayerNext(), nullptr);
    EXPECT_EQ(taken->GetScene(), &second);
    // Gives the item an owner again: the second scene will delete it, so the test does not have
    // to.
    ASSERT_TRUE(second.InsertItemTree(taken));
    EXPECT_EQ(second.GetItemByXID(taken->GetFullID()), taken);
}

TEST(cIP2_2DSceneFileTest, ACopyMadeWhenEveryIndexIsUsedIsRefusedAndTakesNoIndexPastTheLast)
{
    UiLogCapture log;
    cIP2_2DScene scene;
    scene.Initialise(0);
    // Starts at 2 because the root holds 1; with 999 as the last index the table is then full.
    for (uint32_t i = 2; i < cIP2_2DScene::kIDCapacity; ++i)
        ASSERT_NE(scene.CreateItem(kText, i, 0), nullptr) << i;
    cIP2_2DP* source = scene.GetItemByIndex(2);
    source->SetName("Panel");
    cIP2_2DP copy;
    // The pool would hand out 1000, which the scene refuses: the copy would be an item of the
    // scene that no lookup finds, and the pool would count 1000 used ids.
    EXPECT_FALSE(cIP2_2DP::CopyInto(copy, *source));
    EXPECT_EQ(copy.GetFullID(), 0u) << "the destination is untouched";
    EXPECT_EQ(copy.GetScene(), nullptr);
    EXPECT_FALSE(scene.GetIDPool().IsIDUsed(cIP2_2DScene::kIDCapacity));
    // 999 used indices out of a capacity of 1000, since index 0 stands for no item.
    EXPECT_EQ(scene.GetIDPool().GetUsedCount(), cIP2_2DScene::kIDCapacity - 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // Once an index is free again the copy takes it.
    scene.DeleteItem(Id(kText, 500));
    ASSERT_TRUE(cIP2_2DP::CopyInto(copy, *source));
    EXPECT_EQ(copy.GetFullID() & 0xFFFFu, 500u);
}

TEST(cIP2_2DSceneFileTest, AnItemOfAnotherSceneEnteredHereLeavesThatScenesTableLayerAndIndex)
{
    cIP2_2DScene first, second;
    first.Initialise(0);
    second.Initialise(0);
    cIP2_2DP* moved = first.CreateItem(kText, 5, 0);
    moved->SetLayer(2);
    cIP2_2DP* stays = first.CreateItem(kText, 6, 0);
    stays->SetLayer(2);
    // The object is moved and not copied, so the first scene must give up its table entry, index 5
    // and the place in layer 2 before the second takes it.
    ASSERT_TRUE(second.InsertItemTree(moved));
    second.GetRoot()->AddChild(moved);
    EXPECT_EQ(first.GetItemByIndex(5), nullptr);
    EXPECT_FALSE(first.GetIDPool().IsIDUsed(5));
    EXPECT_EQ(first.GetLayerHead(2), stays);
    EXPECT_EQ(stays->GetLayerNext(), nullptr);
    EXPECT_EQ(second.GetItemByXID(moved->GetFullID()), moved);
    // The item keeps its layer number through the move and is threaded into the same layer of the
    // new scene.
    EXPECT_EQ(second.GetLayerHead(2), moved);
    // Each scene deletes only what it holds: the first would delete the moved item again (ASan).
}

TEST(cIP2_2DSceneFileTest, BookmarksAreReadInOrderBelowTheirCountAndOnlyThoseTheFileHolds)
{
    // A bookmark counts if its number is below BM_loopMax: 3999999999 is below 4000000000 and is
    // read, while "1" under a count of 1 is not. The results come in the order of the numbers,
    // whatever the file's order, and gaps leave no empty entries.
    const struct
    {
        const char* name;
        std::string more;
        std::vector<uint32_t> xpos;
    } rows[] = {
        {"count 2", R"(, "BM_loopMax": 2, "bookmarks": {"1": {"xpos": 20}, "0": {"xpos": 10}})", {10, 20}},
        {"count 1 of 2", R"(, "BM_loopMax": 1, "bookmarks": {"0": {"xpos": 10}, "1": {"xpos": 20}})", {10}},
        {"no count", R"(, "bookmarks": {"0": {"xpos": 10}})", {}},
        // Four billion is a count, not a list: no four billion empty bookmarks before the one.
        {"count 4000000000",
         R"(, "BM_loopMax": 4000000000, "bookmarks": {"3999999999": {"xpos": 7}, "0": {"xpos": 1}})",
         {1, 7}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        cIP2_2DScene scene;
        // The item list is empty and its loopMax is 0, so a bookmark does not depend on there
        // being items.
        ASSERT_TRUE(scene.SerialiseIn(Parse(Scene("0", {}, row.more))));
        std::vector<uint32_t> xpos;
        for (const cIP2_2DScene::Bookmark& mark : scene.GetBookmarks())
            xpos.push_back(mark.xpos);
        EXPECT_EQ(xpos, row.xpos);
    }
}
