// The list item: its children and their transforms moved together with the users' remembered
// entries, dotted paths, the order value threaded through drawing, and lists read from records
// (children by factory, named callbacks, short transform lists, records that cannot be built).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "../GuiTableWriter.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/Gui/GuiBlob.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "platform/ios/TempDir.h"

using GuiTableWriter::Order;

namespace
{
// Returns a bare heap item that nobody holds yet. The caller must pass it to a list's AddItem or
// to a handle, which then keeps it by reference count.
Gui::BaseItemImpl* Named(const char* name, uint32_t flags = 0x1)
{
    auto* item = new Gui::BaseItemImpl();
    item->SetName(Gui::Hash(name));
    // SetFlags takes the bits to set first and the bits to clear second, so this only adds flags,
    // while SetFlags(0, 0x1) further down hides an item.
    item->SetFlags(flags, 0);
    return item;
}

// A, B, C with transforms at x = 1, 2, 3, and user u remembering the entry given.
Gui::TypedHandle<Gui::ListItemImpl> ThreeChildren(const std::vector<uint8_t>& entries)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
    {
        list->AddItem(Named(names[i]));
        // The x is tied to the letter for good: A is 1, B is 2, C is 3. If a later move leaves a
        // transform behind, letter and digit no longer agree.
        list->SetItemPosition(i, float(i + 1), 0.0f);
    }
    // An entry is the child index plus one and 0 means no child, while SetUserChild takes the
    // index itself. Entries {0, 1, 2, 3} therefore store children -1, 0, 1 and 2 for users 0 to 3.
    for (uint32_t u = 0; u < entries.size(); ++u)
        list->SetUserChild(u, int32_t(entries[u]) - 1);
    return list;
}

// Writes each child as its letter and the whole part of its x, in list order, such as "A1B2C3". It
// runs over the current count, so after a removal it gives fewer pairs. A name other than A or B
// reads as C, and x must stay within 0 to 9 to give a digit.
std::string Order3(const Gui::ListItemImpl* list)
{
    std::string text;
    for (int i = 0; i < list->GetItemCount(); ++i)
    {
        const Gui::Hash name = list->GetItem(i)->GetName();
        text += name == Gui::Hash("A") ? 'A' : name == Gui::Hash("B") ? 'B' : 'C';
        text += char('0' + int(list->GetItemTransform(i).tx));
    }
    return text;
}

// Entries for users 0..3: none, A, B, C (stored index + 1).
TEST(GuiListItemTest, BringToFrontAndSendToBackMoveTransformsAndUserEntries)
{
    struct Case
    {
        const char* what;
        bool front;
        int32_t index;
        const char* order;
        std::vector<uint8_t> entries;
    };
    // In the first case A, B, C becomes A, C, B. User 2 remembered B at index 1 (entry 2) and now
    // needs index 2 (entry 3); user 3 remembered C and drops from entry 3 to 2. Users 0 and 1 keep
    // 0 and 1, as nothing before B moved.
    const Case cases[] = {
        {"B to the front", true, 1, "A1C3B2", {0, 1, 3, 2}},
        {"the last to the front: nothing", true, 2, "A1B2C3", {0, 1, 2, 3}},
        {"C to the back", false, 2, "C3A1B2", {0, 2, 3, 1}},
        {"the first to the back: nothing", false, 0, "A1B2C3", {0, 1, 2, 3}},
        {"A to the front", true, 0, "B2C3A1", {0, 3, 1, 2}},
    };
    for (const Case& c : cases)
    {
        // A new list for each case, so that the moves do not build on one another.
        Gui::TypedHandle<Gui::ListItemImpl> list = ThreeChildren({0, 1, 2, 3});
        if (c.front)
            list->BringToFront(c.index);
        else
            list->SendToBack(c.index);
        EXPECT_EQ(Order3(list.Get()), c.order) << c.what;
        for (uint32_t u = 0; u < 4; ++u)
            EXPECT_EQ(list->GetUserEntry(u), c.entries[u]) << c.what << ", user " << u;
    }
}

TEST(GuiListItemTest, RemovingChildrenLowersRememberedEntriesOnAsk)
{
    // User 0 remembers entry 3, which is C at index 2.
    Gui::TypedHandle<Gui::ListItemImpl> list = ThreeChildren({3});
    // This handle adds a second reference, so B outlives its removal and can be asked for its
    // parent. The count of 1 afterwards shows that the list has given up its own reference.
    Gui::TypedHandle<Gui::BaseItemImpl> b(list->GetItem(1));
    list->RemoveItem(1);
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(b->GetReferences(), 1);
    EXPECT_EQ(Order3(list.Get()), "A1C3") << "transforms move with their items";
    // The list is now A, C, so index 1 is C, and only A stays behind. The entry must be read
    // before GetUserChild is called, because that call lowers it: entry 3 means index 2, the last
    // child is now index 0, so 0 is returned and entry 1 is stored.
    list->RemoveItem(1);
    EXPECT_EQ(list->GetUserEntry(0), 3) << "not adjusted by a removal";
    EXPECT_EQ(list->GetUserChild(0), 0) << "at most count - 1";
    EXPECT_EQ(list->GetUserEntry(0), 1) << "written back";
    list->SetUserChild(5, -1);
    EXPECT_EQ(list->GetUserChild(5), -1);
    EXPECT_EQ(list->GetUserChild(12), -1) << "no such user";
}

TEST(GuiListItemTest, DottedPaths)
{
    Gui::TypedHandle<Gui::ListItemImpl> root(new Gui::ListItemImpl());
    auto* panel = new Gui::ListItemImpl();
    panel->SetName(Gui::Hash("Panel"));
    Gui::BaseItemImpl* plain = Named("Plain");
    Gui::BaseItemImpl* ok = Named("Ok");
    root->AddItem(plain);
    root->AddItem(panel);
    panel->AddItem(Named("Other"));
    panel->AddItem(ok);
    // A second "Ok", directly under the root. "Panel.Ok" must still give the one inside the panel,
    // and IndexOfName on the root must give this one at index 2.
    root->AddItem(Named("Ok"));
    // "Plain.Ok" and "Panel.Ok.X" try to go on through an item that is not a list, "Nope.Ok" fails
    // at its first part, and "Panel." ends in an empty part. Each gives null, not the last item
    // that did match.
    const struct
    {
        const char* path;
        Gui::BaseItemImpl* found;
    } cases[] = {{"Panel.Ok", ok},  {"Panel", panel},   {"Plain", plain},  {"Plain.Ok", nullptr},
                 {"Panel.", nullptr}, {"Nope.Ok", nullptr}, {"Panel.Ok.X", nullptr}, {"", nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(root->FindItem(c.path), c.found) << c.path;
    EXPECT_EQ(root->IndexOfName(Gui::Hash("Ok")), 2);
    // IndexOf looks at direct children only: this item belongs to the panel, so the root does not
    // know it, while the panel has it at index 1.
    EXPECT_EQ(root->IndexOf(ok), -1);
    EXPECT_EQ(panel->IndexOf(ok), 1);
}

// An empty part of a path names no item: the empty name is no name, even where an unnamed
// record's item carries the hash of "".
TEST(GuiListItemTest, APathWithAnEmptyPartNamesNothing)
{
    Gui::TypedHandle<Gui::ListItemImpl> root(new Gui::ListItemImpl());
    auto* unnamed = new Gui::ListItemImpl();
    unnamed->SetName(Gui::Hash(""));
    // With this child, ".b" would find something if the empty part were looked up by its hash. The
    // unnamed list inside "a" sets the same trap for "a..b".
    unnamed->AddItem(Named("b"));
    auto* a = new Gui::ListItemImpl();
    a->SetName(Gui::Hash("a"));
    auto* inner = new Gui::ListItemImpl();
    inner->SetName(Gui::Hash(""));
    Gui::BaseItemImpl* b = Named("b");
    inner->AddItem(b);
    a->AddItem(inner);
    root->AddItem(unnamed);
    root->AddItem(a);
    const struct
    {
        const char* path;
        Gui::BaseItemImpl* found;
    } cases[] = {{"a", a}, {"a..b", nullptr}, {".b", nullptr}, {"a.", nullptr}, {"", nullptr},
                 {".", nullptr}, {"..", nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(root->FindItem(c.path), c.found) << '"' << c.path << '"';
    // Shows that the inner list does hold "b" under a plain path, so the nulls above come from the
    // empty parts and not from a badly built tree.
    EXPECT_EQ(inner->FindItem("b"), b);
}

// A child that takes itself out of its list while the list draws, collects or releases it is
// not ended in the middle of its own call (ASan), and the child after it still has its turn; one
// that sends itself to the back has no second call, and the next child still has its one.
std::vector<std::string> s_passes;
class Leaving : public Gui::BaseItemImpl
{
public:
    enum Move
    {
        kStays,
        kLeaves,
        kToTheBack,
    };
    Leaving(const char* name, Move move) : m_name(name), m_move(move) { SetFlags(0x3, 0); }
    int32_t Render(int32_t order, const Gui::Affine2D&) override
    {
        // Leaving comes before the note on purpose. By then the list has dropped its reference,
        // and Note still reads m_name, so an item freed in the middle of its call is caught here.
        // The other two overrides keep the same order.
        Leave();
        Note("render");
        return order + 1;
    }
    void CollectHitAreas(const Gui::Affine2D&) override
    {
        Leave();
        Note("collect");
    }
    void Release() override
    {
        Leave();
        Note("release");
    }

private:
    void Leave()
    {
        // The cast relies on these items being added to nothing but a ListItemImpl. The parent is
        // null once the item has been removed, so a later call on it does nothing.
        auto* list = static_cast<Gui::ListItemImpl*>(GetParent());
        if (list == nullptr || m_move == kStays)
            return;
        // Either move shifts the neighbours under a running pass. From first, mover, next, a
        // removal puts "next" at index 1, where a plain step to index 2 would miss it. Sending to
        // the back gives mover, first, next, where starting over would call the mover twice.
        if (m_move == kLeaves)
            list->RemoveItem(list->IndexOf(this));
        else
            list->SendToBack(list->IndexOf(this));
    }
    void Note(const char* pass) { s_passes.push_back(m_name + " " + pass); }

    std::string m_name;
    Move m_move;
};

TEST(GuiListItemTest, AChildLeavingItsListDuringAPassEndsAfterItsCall)
{
    // The release case also runs Render, but on a list without the visible flag, since a hidden
    // list releases its children when it is asked to draw.
    const struct
    {
        const char* pass;
        bool shown;
        void (*run)(Gui::ListItemImpl*);
    } cases[] = {
        {"render", true, [](Gui::ListItemImpl* l) { l->Render(0, Gui::Affine2D::Identity()); }},
        {"collect", true, [](Gui::ListItemImpl* l) { l->CollectHitAreas(Gui::Affine2D::Identity()); }},
        {"release", false, [](Gui::ListItemImpl* l) { l->Render(0, Gui::Affine2D::Identity()); }},
    };
    // Set up once for all cases and shut down after the loops, when the list of every case has
    // already gone out of scope.
    Gui::InitRenderContext({512.0f, 288.0f}, {1024.0f, 576.0f});
    for (const auto& c : cases)
        for (const Leaving::Move move : {Leaving::kLeaves, Leaving::kToTheBack})
        {
            Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
            list->SetFlags(c.shown ? 0x1 : 0, 0);
            list->AddItem(new Leaving("first", Leaving::kStays));
            list->AddItem(new Leaving("mover", move));
            list->AddItem(new Leaving("next", Leaving::kStays));
            // The log is shared by all cases, so it is emptied once the list is ready and just
            // before the pass runs.
            s_passes.clear();
            c.run(list.Get());
            const std::string p = c.pass;
            EXPECT_EQ(s_passes, (std::vector<std::string>{"first " + p, "mover " + p, "next " + p})) << p << move;
            EXPECT_EQ(list->GetItemCount(), move == Leaving::kLeaves ? 2 : 3) << p;
        }
    Gui::ShutdownRenderContext();
}

// Each drawn item takes the order it is given and hands on the next; a hidden list hands on
// what it was given and releases itself and its children.
std::vector<std::string> s_drawn;
class Drawn : public Gui::BaseItemImpl
{
public:
    explicit Drawn(const char* name) : m_name(name) { SetFlags(0x1, 0); }
    int32_t Render(int32_t order, const Gui::Affine2D& at) override
    {
        // Writes name, order and whole x as one string: "b@4x110" is b drawn with order 4 at x
        // 110.
        s_drawn.push_back(m_name + "@" + std::to_string(order) + "x" + std::to_string(int(at.tx)));
        return order + 1;
    }
    void Release() override { s_drawn.push_back(m_name + " released"); }

private:
    std::string m_name;
};

TEST(GuiListItemTest, RenderThreadsTheOrderInListOrderAndAHiddenListReleases)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    // A new list has no visible flag until it is set, so this first call takes the hidden path and
    // the one after SetFlags takes the visible path with no children. Both must hand back the 7.
    EXPECT_EQ(list->Render(7, Gui::Affine2D::Identity()), 7) << "empty (and hidden)";
    list->SetFlags(0x1, 0);
    EXPECT_EQ(list->Render(7, Gui::Affine2D::Identity()), 7) << "empty";
    auto* inner = new Gui::ListItemImpl();
    inner->SetFlags(0x1, 0);
    list->AddItem(new Drawn("a"));
    list->AddItem(inner);
    inner->AddItem(new Drawn("b"));
    inner->AddItem(new Drawn("c"));
    // Positions add up on the way down. The list is drawn at 100, so a is at 100, the inner list
    // and its b at 110, and c at 115. The three leaves take orders 3, 4 and 5 and the lists take
    // none, so 6 comes back.
    list->SetItemPosition(1, 10.0f, 0.0f);
    inner->SetItemPosition(1, 5.0f, 0.0f);
    s_drawn.clear();
    EXPECT_EQ(list->Render(3, Gui::Affine2D::FromDegrees(0.0f, {100.0f, 0.0f})), 6);
    EXPECT_EQ(s_drawn, (std::vector<std::string>{"a@3x100", "b@4x110", "c@5x115"}));
    s_drawn.clear();
    // Hides only the inner list: a takes order 0 and hands on 1, the inner list returns that 1
    // unchanged, and b and c are released instead of drawn.
    inner->SetFlags(0, 0x1);
    EXPECT_EQ(list->Render(0, Gui::Affine2D::Identity()), 1);
    EXPECT_EQ(s_drawn, (std::vector<std::string>{"a@0x0", "b released", "c released"}));
}

// ---- lists read from records ----

struct Records
{
    Records()
    {
        // The tables are global, so they are emptied first, in case an earlier test left something
        // in them. Only the two types registered here can then be built from a record.
        Gui::ResetFactories();
        Gui::ResetNamedCallbacks();
        Gui::RegisterFactory(Gui::Hash("BaseItemImpl"), &Gui::BaseItemImpl::Create);
        Gui::RegisterFactory(Gui::Hash("ListItemImpl"), &Gui::ListItemImpl::Create);
    }
    ~Records()
    {
        Gui::ResetFactories();
        Gui::ResetNamedCallbacks();
        Gui::UnloadBlob();
    }
    // A record's base part after its name.
    static void Base(GuiTableWriter::Record& r, const char* name)
    {
        // The fields must be written in the order in which the item reads them, as nothing in the
        // record marks where one ends. The length given with the two FF bytes fixes how many are
        // written.
        r.Hash(name).U32(0x3).Bytes(std::string("\xFF\xFF", 2)).F32(10.0f).F32(10.0f).Hash("");
    }
    // Stores the record under id 1, the id that Make asks for. It can be called again in one test:
    // the same file is rewritten and loaded anew. A failed ASSERT here leaves only this function,
    // not the test that called it.
    void Load(const std::string& record)
    {
        dir.Write("l.gui64", GuiTableWriter::GuiFile(GuiTableWriter::Blob({{1, record}}, Order::kLittle),
                                                     Order::kLittle));
        Gui::LoadBlob(dir.File("l.gui64").c_str());
        ASSERT_TRUE(Gui::IsBlobLoaded());
    }
    // The handle stays invalid when the record is refused, and the tests use that as their sign of
    // failure.
    Gui::TypedHandle<Gui::ListItemImpl> Make()
    {
        Gui::TypedHandle<Gui::ListItemImpl> list;
        list.CreateFromBlob(Gui::Hash::FromValue(1), nullptr, nullptr);
        return list;
    }
    TempDir dir;
};

// These two are only compared by address, never called. Their different results keep the two
// bodies from being the same.
bool Older(Gui::BaseItemImpl*, Gui::BaseEventImpl*)
{
    return false;
}
bool Newer(Gui::BaseItemImpl*, Gui::BaseEventImpl*)
{
    return true;
}

TEST(GuiListItemTest, ARecordsChildrenCallbacksAndShortTransformList)
{
    Records records;
    Gui::RegisterNamedCallback(Gui::Hash("OnPress"), &Older);
    Gui::RegisterNamedCallback(Gui::Hash("OnPress"), &Newer);
    GuiTableWriter::Record r(Order::kLittle);
    // Each item starts with its type and its callback name, then the base part. A list adds a
    // child count, the children one after another, and last a transform count with x, y and
    // degrees for each.
    r.Hash("ListItemImpl").Hash("");
    Records::Base(r, "Menu");
    r.U32(3);
    r.Hash("BaseItemImpl").Hash("OnPress");
    Records::Base(r, "One");
    r.Hash("BaseItemImpl").Hash("Unknown");
    Records::Base(r, "Two");
    r.Hash("BaseItemImpl").Hash("");
    Records::Base(r, "Three");
    // One transform for three children: the first gets x 12, y -4 and a quarter turn, and the
    // other two get nothing from the record.
    r.U32(1).F32(12.0f).F32(-4.0f).F32(90.0f);
    records.Load(r.Build());
    Gui::TypedHandle<Gui::ListItemImpl> list = records.Make();
    ASSERT_TRUE(list.IsValid());
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetItem(0)->GetCallback(), &Newer) << "the newest pair of the name";
    EXPECT_EQ(list->GetItem(1)->GetCallback(), nullptr) << "no pair of the name";
    EXPECT_EQ(list->GetItem(2)->GetName(), Gui::Hash("Three"));
    EXPECT_EQ(list->GetItem(2)->GetParent(), list.Get());
    EXPECT_EQ(list->GetItemTransform(0).tx, 12.0f);
    EXPECT_EQ(list->GetItemTransform(0).ty, -4.0f);
    EXPECT_FLOAT_EQ(list->GetItemTransform(0).GetAngle(), 90.0f);
    for (int i : {1, 2})
    {
        const Gui::Affine2D& t = list->GetItemTransform(i);
        EXPECT_TRUE(t.m0 == 1.0f && t.m1 == 0.0f && t.m2 == 0.0f && t.m3 == 1.0f && t.tx == 0.0f && t.ty == 0.0f)
            << "child " << i << " beyond the transforms keeps the identity";
    }
}

// Children carry no length: a child no factory builds (here deep inside) leaves no way on, and
// the whole record makes no item, with one warning naming the type.
TEST(GuiListItemTest, AChildWithNoFactoryOrANestingTooDeepRefusesTheRecord)
{
    Records records;
    GuiTableWriter::Record r(Order::kLittle);
    r.Hash("ListItemImpl").Hash("");
    Records::Base(r, "Outer");
    r.U32(2).Hash("ListItemImpl").Hash("");
    Records::Base(r, "Inner");
    r.U32(1).Hash("MysteryItemImpl").Hash("");
    Records::Base(r, "Lost");
    // The 0 is the transform count that closes Inner, and "After" is Outer's second child. It is
    // well formed, but it can't be found, because the size of the unknown child before it is not
    // known.
    r.U32(0).Hash("BaseItemImpl").Hash("");
    Records::Base(r, "After");
    r.U32(0);
    records.Load(r.Build());
    // Remembers where the log ends now, so that only the text this build adds is counted.
    size_t before = GameTestKit::Log().text.size();
    EXPECT_FALSE(records.Make().IsValid());
    std::string logged = GameTestKit::Log().text.substr(before);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
    char hash[16];
    // The record holds only the hash of the type, so the warning is searched for its eight
    // upper-case hex digits and not for the name.
    std::snprintf(hash, sizeof hash, "%08X", Gui::Hash("MysteryItemImpl").Value());
    EXPECT_NE(logged.find(hash), std::string::npos) << logged;

    // The deepest nesting allowed, then one level more, so that the limit is pinned from both
    // sides.
    for (uint32_t depth : {Gui::ListItemImpl::kMaxBlobDepth, Gui::ListItemImpl::kMaxBlobDepth + 1})
    {
        GuiTableWriter::Record deep(Order::kLittle);
        deep.Hash("ListItemImpl").Hash("");
        for (uint32_t i = 0; i < depth; ++i)
        {
            Records::Base(deep, "Level");
            // Each level holds one more list, except the innermost, which holds none. For a depth
            // of 2 this writes a level with count 1, the head of the next list, and a level with
            // count 0.
            deep.U32(i + 1 < depth ? 1 : 0);
            if (i + 1 < depth)
                deep.Hash("ListItemImpl").Hash("");
        }
        // A list's transform count follows all of its children, so the counts for the whole nest
        // stand together at the end, innermost first.
        for (uint32_t i = 0; i < depth; ++i)
            deep.U32(0);
        records.Load(deep.Build());
        before = GameTestKit::Log().text.size();
        EXPECT_EQ(records.Make().IsValid(), depth <= Gui::ListItemImpl::kMaxBlobDepth) << depth;
        logged = GameTestKit::Log().text.substr(before);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), depth <= Gui::ListItemImpl::kMaxBlobDepth ? 0 : 1)
            << logged;
    }
}

// A record cut short anywhere (its length saying less than its fields take) makes no item,
// and reads nothing past its end (ASan).
TEST(GuiListItemTest, ARecordCutShortAnywhereMakesNoItem)
{
    Records records;
    GuiTableWriter::Record r(Order::kLittle);
    r.Hash("ListItemImpl").Hash("");
    Records::Base(r, "Outer");
    r.U32(2).Hash("ListItemImpl").Hash("");
    Records::Base(r, "Inner");
    r.U32(1).Hash("BaseItemImpl").Hash("");
    Records::Base(r, "Leaf");
    r.U32(1).F32(1.0f).F32(2.0f).F32(30.0f);
    r.Hash("BaseItemImpl").Hash("");
    Records::Base(r, "After");
    r.U32(2).F32(1.0f).F32(2.0f).F32(0.0f).F32(3.0f).F32(4.0f).F32(0.0f);
    const std::string whole = r.Build();
    records.Load(whole);
    // The whole record must build, or the refusals below would prove nothing about the cuts.
    ASSERT_TRUE(records.Make().IsValid());
    // The length field leads the record; each shorter length is tried.
    uint32_t length = 0;
    std::memcpy(&length, whole.data(), 4);
    for (uint32_t cut = 0; cut < length; ++cut)
    {
        // The length counts the bytes after its own four, so a cut of 0 keeps just the length
        // field. The field is then rewritten to match, so the record says it is short and the
        // reader must stop by that length.
        std::string shorter = whole.substr(0, 4 + cut);
        std::memcpy(shorter.data(), &cut, 4);
        records.Load(shorter);
        EXPECT_FALSE(records.Make().IsValid()) << "cut to " << cut << " of " << length;
    }
}

// A count from the file larger than the record could hold is refused before anything is
// reserved for it.
TEST(GuiListItemTest, AChildCountPastTheRecordIsRefused)
{
    Records records;
    GuiTableWriter::Record r(Order::kLittle);
    r.Hash("ListItemImpl").Hash("");
    Records::Base(r, "Huge");
    // Asks for 4294967280 children with only four bytes left in the record.
    r.U32(0xFFFFFFF0u).U32(0);
    records.Load(r.Build());
    EXPECT_FALSE(records.Make().IsValid());
}
} // namespace
