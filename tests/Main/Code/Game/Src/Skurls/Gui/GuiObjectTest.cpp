// The Gui's object model: the name hash (bytes sign-extended), counted objects and handles, class
// tests by type hash, events climbing the tree, the factory registry and items built from blob
// records through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiTableWriter.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/GuiObject.h"
#include "platform/ios/TempDir.h"

using GuiTableWriter::Order;

namespace
{
// The unsigned form of the rule, for names whose bytes are all ASCII.
uint32_t UnsignedHash(const std::string& text)
{
    // Each step multiplies by 33, wrapping at 32 bits, then xors in the byte: "A" gives 5381 * 33
    // = 177573, xor 65 = 177636. Reading the text as unsigned char keeps a byte above 0x7F at its
    // value of 128 to 255, which is where this form and the Gui's part.
    uint32_t h = 5381;
    for (unsigned char c : text)
        h = (h * 33) ^ c;
    return h;
}

TEST(GuiHash, TheTableOfNames)
{
    struct Case
    {
        const char* what;
        Gui::Hash hash;
        uint32_t expected;
        bool empty;
    };
    // The byte 0xC3 enters as 0xFFFFFFC3, so it flips the upper 24 bits too. A NUL inside an
    // explicit length xors nothing but still costs a multiplication by 33, so "ab\0c" differs from
    // "abc". Two values count as empty: 5381, the hash of no characters, and a plain 0.
    const Case cases[] = {
        {"empty string", Gui::Hash(""), 5381u, true},
        {"null string", Gui::Hash(nullptr), 5381u, true},
        {"zero value", Gui::Hash::FromValue(0), 0u, true},
        {"A", Gui::Hash("A"), (5381u * 33u) ^ 65u, false},
        {"byte 0xC3, sign-extended", Gui::Hash("\xC3"), (5381u * 33u) ^ 0xFFFFFFC3u, false},
        {"explicit length keeps the NUL", Gui::Hash("ab\0c", 4), ((UnsignedHash("ab") * 33u) ^ 0u) * 33u ^ 'c', false},
        {"explicit length stops early", Gui::Hash("abc", 2), UnsignedHash("ab"), false},
        {"routing node name", Gui::Hash("GuiMain"), UnsignedHash("GuiMain"), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hash.Value(), c.expected);
        EXPECT_EQ(c.hash.IsEmpty(), c.empty);
    }
    // A byte above 0x7F hashes otherwise than its unsigned value would.
    EXPECT_NE(Gui::Hash("\xC3").Value(), UnsignedHash("\xC3"));
}

TEST(GuiHash, EveryClassHasItsTypeNamesHash)
{
    // In the order of the TypeId values, since the loop below uses one index for both. A class
    // added to the enum needs its name at the same place here.
    const char* const names[] = {"ObjectImpl",     "TreeItemImpl",   "BaseItemImpl",    "ListItemImpl",
                                 "FlowItemImpl",   "GridItemImpl",   "FormItemImpl",    "TestItemImpl",
                                 "IconItemImpl",   "MeshItemImpl",   "TextItemImpl",    "TextEditItemImpl",
                                 "VideoItemImpl",  "WebcamItemImpl", "BaseEventImpl",   "ItemEventImpl",
                                 "UserEventImpl",  "InputEventImpl", "PositionalEventImpl"};
    // Fatal on purpose of the loop: with fewer names than types it would read past the end of the
    // array.
    ASSERT_EQ(std::size(names), size_t{Gui::kTypeCount});
    for (uint32_t i = 0; i < Gui::kTypeCount; ++i)
    {
        EXPECT_STREQ(Gui::TypeName(Gui::TypeId(i)), names[i]);
        EXPECT_EQ(Gui::TypeHash(Gui::TypeId(i)).Value(), UnsignedHash(names[i])) << names[i];
    }
    Gui::BaseItemImpl item;
    EXPECT_EQ(item.GetTypeHash(), Gui::TypeHash(Gui::kType_BaseItemImpl));
}

// An item that notes its end.
class Watched : public Gui::BaseItemImpl
{
public:
    // Without a reader the item is built bare; with one the base class reads its fields from the
    // record, and this class reads nothing more. The counter belongs to the test and must outlive
    // the item, so tests declare it before the handles.
    explicit Watched(int* ends, Gui::BlobReader* reader = nullptr) : BaseItemImpl(reader), m_pEnds(ends) {}
    ~Watched() override { ++*m_pEnds; }

private:
    int* m_pEnds;
};

TEST(GuiHandle, TheFirstHandleCountsOneAndItsEndDestroysTheObject)
{
    int ends = 0;
    // A new object starts at no references and belongs to nobody until a handle takes it. From
    // then on the last handle to go destroys it, so it must not be deleted by hand.
    auto* item = new Watched(&ends);
    EXPECT_EQ(item->GetReferences(), 0);
    {
        Gui::Handle handle(item);
        EXPECT_EQ(item->GetReferences(), 1);
        {
            // A typed handle made from a plain one counts for itself: two references inside this
            // scope, one again after it.
            Gui::TypedHandle<Gui::BaseItemImpl> typed(handle);
            EXPECT_EQ(item->GetReferences(), 2);
            EXPECT_EQ(typed.Get(), item);
        }
        EXPECT_EQ(item->GetReferences(), 1);
        EXPECT_EQ(ends, 0);
    }
    EXPECT_EQ(ends, 1);
}

TEST(GuiHandle, AssigningAHandleToItselfKeepsTheObject)
{
    int ends = 0;
    Gui::Handle handle(new Watched(&ends));
    Gui::Handle& same = handle;
    handle = same;
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(handle.Get()->GetReferences(), 1);
    // Assigning another handle drops the old object once the new one is held.
    int otherEnds = 0;
    // The temporary handle is gone when this statement ends, so otherEnds staying 0 shows that the
    // assigned handle holds a reference of its own.
    handle = Gui::Handle(new Watched(&otherEnds));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(otherEnds, 0);
}

TEST(GuiHandle, IsNullOrDiffers)
{
    int ends = 0;
    const Gui::Handle a(new Watched(&ends));
    const Gui::Handle b(new Watched(&ends));
    const Gui::Handle none;
    // An empty handle answers true whatever it is compared with, even itself, so true does not by
    // itself mean that two objects differ.
    EXPECT_TRUE(none.IsNullOrDiffers(a));
    EXPECT_TRUE(none.IsNullOrDiffers(none));
    EXPECT_TRUE(a.IsNullOrDiffers(b));
    // A second handle on the same object does not differ: the objects are compared, not the
    // handles.
    EXPECT_FALSE(a.IsNullOrDiffers(Gui::Handle(a)));
    EXPECT_FALSE(a.IsNullOrDiffers(a));
}

TEST(GuiHandle, UserDataAndFlagsReachTheItem)
{
    int ends = 0;
    int data = 0;
    auto* item = new Watched(&ends);
    item->SetUserData(&data);
    Gui::TypedHandle<Gui::BaseItemImpl> handle(item);
    EXPECT_EQ(handle.GetUserData(), &data);
    handle.SetFlags(0x7, 0);
    // The first argument is the bits to set, the second the bits to clear: 0x7 with 0x10 added is
    // 0x17, and without 0x2 it is 0x15.
    handle.SetFlags(0x10, 0x2);
    EXPECT_EQ(item->GetFlags(), 0x15u);
    // The typed handle had the only reference, so giving it up ends the item at once.
    handle.ReleaseHandle();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(ends, 1);
}

// A pinned item outlives its handles until the Gui lets go of its pins, and is pinned once.
TEST(GuiHandle, APinnedItemLivesUntilThePinsAreReleased)
{
    int ends = 0;
    {
        Gui::Handle handle(new Watched(&ends));
        handle.Pin();
        handle.Pin();
        // One reference for the handle and one for the pin; a second pin that counted would make
        // it 3.
        EXPECT_EQ(handle.Get()->GetReferences(), 2);
    }
    EXPECT_EQ(ends, 0);
    // Has to run while the counter is in scope: the item's destructor writes to it, and the pin is
    // the last thing keeping the item.
    Gui::Detail::ReleasePinnedItems();
    EXPECT_EQ(ends, 1);
}

// A chain of the list classes as their parts will build them, each asking its base class.
class FakeList : public Gui::BaseItemImpl
{
public:
    // Each class compares its own hash and then asks its direct base. A form asked for ObjectImpl
    // goes through form, grid and list to BaseItemImpl, which answers for the rest of the chain; a
    // class that skipped its base would cut off all the kinds above it.
    bool IsKindOf(Gui::Hash type) const override
    {
        return type == Gui::TypeHash(Gui::kType_ListItemImpl) || BaseItemImpl::IsKindOf(type);
    }
};
class FakeGrid : public FakeList
{
public:
    bool IsKindOf(Gui::Hash type) const override
    {
        return type == Gui::TypeHash(Gui::kType_GridItemImpl) || FakeList::IsKindOf(type);
    }
};
class FakeForm : public FakeGrid
{
public:
    bool IsKindOf(Gui::Hash type) const override
    {
        return type == Gui::TypeHash(Gui::kType_FormItemImpl) || FakeGrid::IsKindOf(type);
    }
};

TEST(GuiObject, IsKindOfClimbsTheClassChainByHash)
{
    const FakeForm form;
    for (Gui::TypeId type : {Gui::kType_FormItemImpl, Gui::kType_GridItemImpl, Gui::kType_ListItemImpl,
                             Gui::kType_BaseItemImpl, Gui::kType_TreeItemImpl, Gui::kType_ObjectImpl})
        EXPECT_TRUE(form.IsKindOf(Gui::TypeHash(type))) << Gui::TypeName(type);
    EXPECT_FALSE(form.IsKindOf(Gui::TypeHash(Gui::kType_FlowItemImpl)));
    // The match is on the hash of the full type name, so the name without "Impl" is no kind at
    // all.
    EXPECT_FALSE(form.IsKindOf(Gui::Hash("FormItem")));
    const Gui::BaseEventImpl event(1);
    EXPECT_TRUE(event.IsKindOf(Gui::TypeHash(Gui::kType_BaseEventImpl)));
    EXPECT_TRUE(event.IsKindOf(Gui::TypeHash(Gui::kType_ObjectImpl)));
    EXPECT_FALSE(event.IsKindOf(Gui::TypeHash(Gui::kType_TreeItemImpl)));
}

// A node that notes every event offered to it and passes it on.
class Noting : public Gui::BaseItemImpl
{
public:
    Noting(std::vector<Noting*>* seen) : m_pSeen(seen) {}
    bool HandleEvent(Gui::BaseEventImpl* event) override
    {
        // Noted before the base class runs the callback and passes the event to the parent, so the
        // list reads from the node first offered the event up to the root, and a node whose
        // callback consumes it is still listed.
        m_pSeen->push_back(this);
        return BaseItemImpl::HandleEvent(event);
    }

private:
    std::vector<Noting*>* m_pSeen;
};

TEST(GuiObject, AnUnhandledEventClimbsToTheRootThenYieldsFalse)
{
    std::vector<Noting*> seen;
    // The nodes live in this array and are linked by parent alone. No handle may hold one, as its
    // release would delete an object that was never made with new.
    Noting nodes[4] = {Noting(&seen), Noting(&seen), Noting(&seen), Noting(&seen)};
    for (int i = 1; i < 4; ++i)
        nodes[i].SetParent(&nodes[i - 1]);
    Gui::BaseEventImpl event(1);
    EXPECT_FALSE(nodes[3].HandleEvent(&event));
    EXPECT_EQ(seen, (std::vector<Noting*>{&nodes[3], &nodes[2], &nodes[1], &nodes[0]}));
    // A callback that consumes it on the way stops it there.
    seen.clear();
    // Returning true consumes the event: nodes[1] is noted and stops it, nodes[0] is not offered
    // it, and the true comes back down to the first caller.
    nodes[1].SetCallback([](Gui::BaseItemImpl*, Gui::BaseEventImpl* e) { return e->GetKind() == 1; });
    EXPECT_TRUE(nodes[3].HandleEvent(&event));
    EXPECT_EQ(seen, (std::vector<Noting*>{&nodes[3], &nodes[2], &nodes[1]}));
    // Events end with their scope: Destroy does nothing.
    event.Destroy();
    EXPECT_EQ(event.GetKind(), 1);
}

// ---- the factory registry and records ----

int s_made = 0;
// The factories are plain functions and can carry no state, so they count in statics: s_made the
// calls of MakeWatched alone, s_ends the ends of the items of both MakeWatched and MakeHungry. The
// fixture zeroes them before each test.
int s_ends = 0;

Gui::BaseItemImpl* MakeWatched(Gui::BlobReader* reader)
{
    ++s_made;
    return new Watched(&s_ends, reader);
}
Gui::BaseItemImpl* MakeOther(Gui::BlobReader* reader)
{
    return new Gui::BaseItemImpl(reader);
}
// Reads two more u32 than the name: a record without them is broken.
Gui::BaseItemImpl* MakeHungry(Gui::BlobReader* reader)
{
    // The base class reads first, and the two reads below go on from where it stopped. The item is
    // returned even when the record ran out, which leaves it to the creator to notice and end it.
    auto* item = new Watched(&s_ends, reader);
    reader->Read<uint32_t>();
    reader->Read<uint32_t>();
    return item;
}

class GuiFactoryTest : public ::testing::Test
{
protected:
    // The registry and the loaded blob are shared by the whole program, so both are emptied before
    // a test as well as after it. Lookups and counts then see only what the test itself
    // registered.
    void SetUp() override
    {
        Gui::ResetFactories();
        Gui::UnloadBlob();
        s_made = 0;
        s_ends = 0;
    }
    void TearDown() override
    {
        Gui::ResetFactories();
        // Done here rather than left to the fixture's end, so the blob is let go before m_dir, the
        // directory its file was written to.
        Gui::UnloadBlob();
    }
    // Writes the records, each with its id, as a little-endian Gui file and loads it by path, as
    // the program would load one. The assertion is fatal to this helper only: after a failed load
    // the test is marked as failed but its body goes on.
    void LoadRecords(const std::vector<GuiTableWriter::Entry>& records)
    {
        m_dir.Write("items.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob(records, Order::kLittle), Order::kLittle));
        Gui::LoadBlob(m_dir.File("items.gui64").c_str());
        ASSERT_TRUE(Gui::IsBlobLoaded());
    }
    TempDir m_dir;
};

TEST_F(GuiFactoryTest, SixtyFourEntriesFitAndASixtyFifthIsRefusedWithOneErrorLine)
{
    // Fills the registry with the ids 100, 101 and so on, none of them the hash of a name used
    // below. Many types may share one function, as entries are told apart by type.
    for (uint32_t i = 0; i < Gui::kMaxFactories; ++i)
        EXPECT_TRUE(Gui::RegisterFactory(Gui::Hash::FromValue(100 + i), &MakeOther));
    // The log goes on growing across tests, so only the text added after this point is counted.
    const size_t before = GameTestKit::Log().text.size();
    EXPECT_FALSE(Gui::RegisterFactory(Gui::Hash("Late"), &MakeWatched));
    const std::string logged = GameTestKit::Log().text.substr(before);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    EXPECT_NE(logged.find("factory"), std::string::npos) << logged;
    EXPECT_EQ(Gui::FindFactory(Gui::Hash("Late")), nullptr);
    EXPECT_EQ(Gui::GetFactoryCount(), Gui::kMaxFactories);
    Gui::ResetFactories();
    EXPECT_EQ(Gui::GetFactoryCount(), 0u);
    EXPECT_EQ(Gui::FindFactory(Gui::Hash::FromValue(100)), nullptr);
}

TEST_F(GuiFactoryTest, TheNewestRegistrationHidesTheOlderUntilItGoes)
{
    const Gui::Hash type("ListItemImpl");
    Gui::RegisterFactory(type, &MakeOther);
    Gui::RegisterFactory(Gui::Hash("A"), &MakeOther);
    Gui::RegisterFactory(type, &MakeWatched);
    Gui::RegisterFactory(Gui::Hash("B"), &MakeHungry);
    EXPECT_EQ(Gui::FindFactory(type), &MakeWatched);
    // The entries are type, A, type, B. The newest of the type, the third, goes and B moves into
    // its place, leaving type, A, B: the first entry, with MakeOther, is found again. One call
    // takes out one entry, not all of the type.
    Gui::UnregisterFactory(type);
    EXPECT_EQ(Gui::FindFactory(type), &MakeOther);
    // The last entry took the hole and is still found.
    EXPECT_EQ(Gui::FindFactory(Gui::Hash("B")), &MakeHungry);
    EXPECT_EQ(Gui::FindFactory(Gui::Hash("A")), &MakeOther);
    EXPECT_EQ(Gui::GetFactoryCount(), 3u);
    // Taking out a type that was not registered must not move or drop another entry.
    Gui::UnregisterFactory(Gui::Hash("None"));
    EXPECT_EQ(Gui::GetFactoryCount(), 3u);
}

TEST_F(GuiFactoryTest, CreateFromBlobBuildsTheRecordsItemWithTheCreatorsCallback)
{
    Gui::RegisterFactory(Gui::Hash("BaseItemImpl"), &MakeWatched);
    // A record opens with the hash of the type, which picks the factory, then the hash of the
    // callback, then the name, where the base class starts to read. The order of the writes below
    // is the format, so a field out of place shifts all that follow.
    GuiTableWriter::Record record(Order::kLittle);
    // The base part after the name: flags, user-mask byte, cursor byte, width, height, help id.
    record.Hash("BaseItemImpl").Hash("SomeCallback").Hash("Button").U32(0x7).Bytes(std::string("\x01\xFF", 2));
    record.F32(40.0f).F32(20.0f).Hash("");
    LoadRecords({{7, record.Build()}});
    int data = 0;
    // Kept in a variable so that the very same function can be compared with the item's callback
    // below.
    const Gui::EventCallback callback = [](Gui::BaseItemImpl*, Gui::BaseEventImpl*) { return true; };
    Gui::Handle handle;
    handle.CreateFromBlob(Gui::Hash::FromValue(7), callback, &data);
    ASSERT_TRUE(handle.IsValid());
    auto* item = static_cast<Gui::BaseItemImpl*>(handle.Get());
    EXPECT_EQ(item->GetReferences(), 1);
    EXPECT_EQ(item->GetName(), Gui::Hash("Button"));
    // The record names "SomeCallback", yet the item has the function given by the creator.
    EXPECT_EQ(item->GetCallback(), callback);
    EXPECT_EQ(handle.GetUserData(), &data);
    EXPECT_EQ(s_made, 1);
}

TEST_F(GuiFactoryTest, CreateFromBlobLeavesTheHandleEmptyAndReleasesWhatItHeld)
{
    Gui::RegisterFactory(Gui::Hash("BaseItemImpl"), &MakeWatched);
    Gui::RegisterFactory(Gui::Hash("Hungry"), &MakeHungry);
    // The three records fail one step later each. This one is complete up to its name, but its
    // type has no factory.
    GuiTableWriter::Record unknown(Order::kLittle);
    unknown.Hash("NoSuchItemImpl").Hash("").Hash("X");
    // The type has a factory here, so the missing callback hash alone is what refuses it.
    GuiTableWriter::Record typeOnly(Order::kLittle);
    typeOnly.Hash("BaseItemImpl");
    // One u32 follows the name where MakeHungry needs at least two, so the failure shows only once
    // the item exists.
    GuiTableWriter::Record shortBody(Order::kLittle);
    shortBody.Hash("Hungry").Hash("").Hash("X").U32(1);
    LoadRecords({{1, unknown.Build()}, {2, typeOnly.Build()}, {3, shortBody.Build()}});
    struct Case
    {
        const char* what;
        uint32_t id;
    };
    // The short body must stay last: s_ends is zeroed each round, and the check after the loop
    // reads what the last round left.
    const Case cases[] = {{"a missing record", 99}, {"a type with no factory", 1},
                          {"a record without its callback hash", 2}, {"a body shorter than its fields", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        s_ends = 0;
        int heldEnds = 0;
        // The handle starts out full, so each failure also shows that the old item is released and
        // not kept as a fallback, even when no record is found.
        Gui::Handle handle(new Watched(&heldEnds));
        handle.CreateFromBlob(Gui::Hash::FromValue(c.id), nullptr, nullptr);
        EXPECT_FALSE(handle.IsValid());
        EXPECT_EQ(heldEnds, 1) << "what the handle held is released";
    }
    // The broken record's item was made and ended again.
    EXPECT_EQ(s_ends, 1);
}
} // namespace
