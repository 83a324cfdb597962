/*
 * Exercises a counted, copy-on-write B+ tree with small hand-worked shapes at order 15 and with
 * long random runs at other orders. Most tests build a tree by inserting keys in order, look at
 * its nodes, counts or values, and ask Validate to check the structure after changes. Separators,
 * leaf links and node reference counts are read directly, so these tests depend on the node layout
 * as well as on the public calls. The later tests cover cursors, in-place value access, ordered
 * walks and lookups after a tree has been copied, moved or emptied.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "XBase/XBptree.h"

namespace
{
using Tree15 = XBptree<uint64_t, uint32_t, 15u>;
using Tree16 = XBptree<unsigned int, unsigned int, 16u>;

// Collects the keys in walk order and leaves them unsorted, so comparing the result with an
// expected list also checks the order of the leaves.
std::vector<uint64_t> Keys(const Tree15& tree)
{
    std::vector<uint64_t> keys;
    tree.ForEach([&](uint64_t key, uint32_t) { keys.push_back(key); });
    return keys;
}

// Answers null both for an empty tree and for one whose root is still a leaf. The leaf test has to
// come before the cast, because a leaf has no children or separators to read.
const Tree15::Core* RootCore(const Tree15& tree)
{
    return tree.GetRoot() != nullptr && !tree.GetRoot()->IsLeaf()
               ? static_cast<const Tree15::Core*>(tree.GetRoot())
               : nullptr;
}

// Keys 1 to n in ascending order, each with the value key × 10.
Tree15 Ascending(uint64_t n)
{
    Tree15 tree;
    // EXPECT is used because a fatal ASSERT returns without a value and so cannot stand in a
    // function that returns a tree.
    for (uint64_t key = 1; key <= n; ++key)
        EXPECT_EQ(tree.Insert(key, static_cast<uint32_t>(key * 10)), kXBptree_Ok);
    return tree;
}

// Random inserts and removals checked against std::map, every invariant after every change.
template <unsigned Order> void RunAgainstMap(uint32_t seed, int operations, uint32_t keyRange)
{
    // An ASSERT that fails in here leaves this helper, not the test that called it, so the
    // caller's remaining runs still take place.
    XBptree<uint32_t, uint32_t, Order> tree;
    std::map<uint32_t, uint32_t> model;
    // The standard fixes the sequence mt19937 yields for a seed, so the seed and op in a failure
    // message are enough to replay it.
    std::mt19937 random(seed);
    for (int op = 0; op < operations; ++op)
    {
        const uint32_t key = random() % keyRange;
        // Two draws in three insert, so the tree tends to grow while removals still hit present
        // keys often enough to cause borrowing and merging.
        const bool insert = random() % 3 != 0;
        if (insert)
        {
            // emplace leaves an existing entry alone, which is the rule the tree is held to: a
            // second insert of a key reports kXBptree_Present and the older value stays. Using op
            // as the value makes each insert distinguishable, so an overwrite would show up when
            // the key is removed or walked.
            const bool fresh = model.emplace(key, op).second;
            ASSERT_EQ(tree.Insert(key, op), fresh ? kXBptree_Ok : kXBptree_Present) << "op " << op;
        }
        else
        {
            uint32_t value = 0;
            const auto found = model.find(key);
            ASSERT_EQ(tree.Remove(key, &value), found != model.end() ? kXBptree_Ok : kXBptree_Absent)
                << "op " << op;
            if (found != model.end())
            {
                EXPECT_EQ(value, found->second);
                model.erase(found);
            }
        }
        ASSERT_TRUE(tree.Validate()) << "order " << Order << ", seed " << seed << ", op " << op;
        ASSERT_EQ(tree.GetCount(), model.size());
    }
    std::vector<std::pair<uint32_t, uint32_t>> walked;
    tree.ForEach([&](uint32_t key, uint32_t value) { walked.emplace_back(key, value); });
    // The map iterates in ascending key order, so equality here covers order, keys and values
    // together, and would also reveal a leaf missing from the chain.
    EXPECT_EQ(walked, (std::vector<std::pair<uint32_t, uint32_t>>(model.begin(), model.end())));
    // The walk above follows the entries in sequence; these lookups descend by separators instead,
    // so a wrong separator is caught even if the walk was right.
    for (const auto& [key, value] : model)
    {
        uint32_t found = 0;
        ASSERT_EQ(tree.Find(key, &found), kXBptree_Ok);
        EXPECT_EQ(found, value);
    }
}
} // namespace

TEST(XBptree, AnEmptyTreeFindsAndRemovesNothing)
{
    Tree16 tree;
    // A recognisable starting value shows that a failed Find or Remove leaves the caller's
    // variable untouched.
    unsigned int value = 7;
    EXPECT_EQ(tree.Find(1, &value), kXBptree_Absent);
    EXPECT_EQ(tree.Remove(1, &value), kXBptree_Absent);
    EXPECT_EQ(value, 7u);
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRoot(), nullptr);
    EXPECT_TRUE(tree.Validate());
}

TEST(XBptree, ThirtyOneKeysSplitTheRootLeafUnderANewCore)
{
    const Tree15 tree = Ascending(31);
    const Tree15::Core* root = RootCore(tree);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->m_count, 2u);
    // Each separator is the largest key under its child: the left leaf holds 1 to 15, the right
    // one 16 to 31. m_total counts entries in the whole subtree, while m_count on the root counts
    // its children.
    EXPECT_EQ(root->m_keys[0], 15u);
    EXPECT_EQ(root->m_keys[1], 31u);
    EXPECT_EQ(root->m_total, 31u);
    EXPECT_EQ(root->GetChild(0)->m_count, 15u);
    EXPECT_EQ(root->GetChild(1)->m_count, 16u);
    const auto* left = static_cast<const Tree15::Leaf*>(root->GetChild(0));
    // Ordered walks depend on the leaf chain, so a split must link the new right leaf behind the
    // left one.
    EXPECT_EQ(left->m_pNext, root->GetChild(1));
    EXPECT_TRUE(tree.Validate());
}

TEST(XBptree, APresentKeyKeepsItsValueAndALargerKeyRaisesTheLastSeparator)
{
    Tree15 tree = Ascending(31);
    // Key 20 was stored with 200, and the refused insert must not replace that with 1.
    EXPECT_EQ(tree.Insert(20, 1), kXBptree_Present);
    uint32_t value = 0;
    ASSERT_EQ(tree.Find(20, &value), kXBptree_Ok);
    EXPECT_EQ(value, 200u);
    EXPECT_EQ(tree.Find(32), kXBptree_Absent);

    // 1000 exceeds the last separator, 31, so no child covers it. It goes into the last leaf, and
    // the separator above has to rise to 1000 or later lookups of it would stop at the root.
    EXPECT_EQ(tree.Insert(1000, 5), kXBptree_Ok);
    EXPECT_EQ(RootCore(tree)->m_keys[1], 1000u);
    EXPECT_EQ(tree.GetCount(), 32u);
    EXPECT_TRUE(tree.Validate());
}

TEST(XBptree, DescendingInsertsKeepEveryNodeWithinBoundsAndTheLeavesInOrder)
{
    Tree15 tree;
    // The key is unsigned, so the loop ends on reaching 0 and 1 is the last key inserted. Every
    // insert lands before all present keys, which puts the splitting at the left edge, opposite to
    // ascending order.
    for (uint64_t key = 3000; key > 0; --key)
        ASSERT_EQ(tree.Insert(key, 0), kXBptree_Ok);
    EXPECT_TRUE(tree.Validate());
    const std::vector<uint64_t> keys = Keys(tree);
    ASSERT_EQ(keys.size(), 3000u);
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(keys[i], i + 1);
}

TEST(XBptree, AShortLeafBorrowsFromAFullerNeighbourOrIsSharedOutAndDropped)
{
    Tree15 tree = Ascending(31);
    // 15 and 16: the left leaf falls to 14 and takes the right one's first entry.
    ASSERT_EQ(tree.Remove(1), kXBptree_Ok);
    const Tree15::Core* root = RootCore(tree);
    ASSERT_NE(root, nullptr);
    // Keys 2 to 15 remain on the left after the removal, and 16 moves over to restore 15 entries.
    // The right leaf keeps 17 to 31, also 15.
    EXPECT_EQ(root->GetChild(0)->m_count, 15u);
    EXPECT_EQ(root->GetChild(1)->m_count, 15u);
    EXPECT_EQ(root->m_keys[0], 16u) << "the separator follows the moved entry";
    EXPECT_TRUE(tree.Validate());

    // 14 against 15: the left leaf's entries go to its neighbour, the empty leaf is dropped and
    // the root left with one child gives way to it.
    uint32_t value = 0;
    ASSERT_EQ(tree.Remove(2, &value), kXBptree_Ok);
    EXPECT_EQ(value, 20u);
    ASSERT_NE(tree.GetRoot(), nullptr);
    EXPECT_TRUE(tree.GetRoot()->IsLeaf());
    // The leaves held 14 and 15 entries, and the 29 together fit in one leaf. Neither could lend,
    // since the fuller one was already at the minimum of 15.
    EXPECT_EQ(tree.GetRoot()->m_count, 29u);
    EXPECT_EQ(tree.Remove(2), kXBptree_Absent);
    EXPECT_TRUE(tree.Validate());

    for (uint64_t key = 3; key <= 31; ++key)
        ASSERT_EQ(tree.Remove(key), kXBptree_Ok);
    EXPECT_EQ(tree.GetRoot(), nullptr) << "an emptied root leaf is let go of";
}

TEST(XBptree, RandomChangesMatchAnOrderedMap)
{
    struct Case
    {
        uint32_t seed;
        int operations;
        uint32_t keyRange;
    };
    // The key ranges give different mixtures: with 64 keys, 1500 operations return to each key
    // about 23 times, so repeats dominate, while with 3000 keys most inserts are new.
    for (const Case& c : {Case{1, 1500, 400}, Case{2, 1500, 3000}, Case{3, 1500, 64}})
    {
        RunAgainstMap<1>(c.seed, c.operations, c.keyRange);
        RunAgainstMap<2>(c.seed, c.operations, c.keyRange);
        RunAgainstMap<8>(c.seed, c.operations, c.keyRange);
        RunAgainstMap<16>(c.seed, c.operations, c.keyRange);
    }
}

TEST(XBptree, CopiesShareTheRootUntilOneOfThemChanges)
{
    Tree15 original = Ascending(100);
    // This raw pointer holds no reference. It is read later on, which is valid while some tree
    // still owns the root.
    const Tree15::Node* root = original.GetRoot();
    {
        Tree15 copy = original;
        EXPECT_EQ(copy.GetRoot(), root);
        EXPECT_EQ(root->m_refCount, 2u);

        // The first change must give the copy its own nodes along the changed path before writing.
        // One insert and one removal leave its count at 100.
        ASSERT_EQ(copy.Insert(500, 1), kXBptree_Ok);
        ASSERT_EQ(copy.Remove(1), kXBptree_Ok);
        EXPECT_NE(copy.GetRoot(), root) << "the changed tree works on nodes of its own";
        EXPECT_EQ(root->m_refCount, 1u);
        EXPECT_TRUE(copy.Validate());
        EXPECT_EQ(copy.GetCount(), 100u);
        EXPECT_EQ(copy.Find(500), kXBptree_Ok);
        EXPECT_EQ(copy.Find(1), kXBptree_Absent);
    }
    EXPECT_EQ(original.GetRoot(), root);
    EXPECT_EQ(original.Find(500), kXBptree_Absent);
    EXPECT_EQ(original.Find(1), kXBptree_Ok);
    EXPECT_EQ(Keys(original), Keys(Ascending(100)));
    EXPECT_TRUE(original.Validate());

    // The last tree holding the nodes frees them, whichever goes first.
    auto first = std::make_unique<Tree15>(original);
    Tree15 second = *first;
    EXPECT_EQ(root->m_refCount, 3u);
    // Assigning an empty tree drops one of the three references and the reset below drops another,
    // leaving second as the sole owner of the nodes.
    original = Tree15();
    first.reset();
    EXPECT_EQ(second.GetRoot(), root);
    EXPECT_EQ(root->m_refCount, 1u);
    EXPECT_EQ(second.GetCount(), 100u);
}

TEST(XBptree, ValuesLetGoOfWhatTheyHoldWhenRemovedAndWhenTheTreeGoes)
{
    auto held = std::make_shared<int>(1);
    {
        XBptree<uint32_t, std::shared_ptr<int>, 2u> tree;
        for (uint32_t key = 0; key < 50; ++key)
            ASSERT_EQ(tree.Insert(key, held), kXBptree_Ok);
        // 50 stored copies plus the local pointer make 51. Removing the 25 even keys must bring
        // that to 26; a slot left uncleared after entries shift or leaves merge would keep the
        // count higher.
        EXPECT_EQ(held.use_count(), 51);
        for (uint32_t key = 0; key < 50; key += 2)
            ASSERT_EQ(tree.Remove(key), kXBptree_Ok);
        EXPECT_EQ(held.use_count(), 26) << "moved and vacated slots hold nothing";
        EXPECT_TRUE(tree.Validate());
    }
    // The tree's destruction has to run the destructors of the 25 values still stored, leaving
    // just the local pointer.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(XBptree, ATreeAssignedToItselfKeepsItsEntries)
{
    Tree15 tree = Ascending(100);
    const Tree15::Node* root = tree.GetRoot();
    Tree15& same = tree;
    // The root's count is 1 here, so an assignment that released the old root before taking the
    // new one would free the very nodes it is about to keep.
    tree = same;
    EXPECT_EQ(tree.GetRoot(), root);
    EXPECT_EQ(root->m_refCount, 1u) << "no reference gained or lost";
    EXPECT_EQ(tree.GetCount(), 100u);
    EXPECT_EQ(Keys(tree), Keys(Ascending(100)));
}

namespace
{
TEST(XBptree, FindValueChangesInPlaceAndACursorFollowsAscendingLookups)
{
    Tree15 tree = Ascending(500);
    Tree15::Cursor cursor;
    for (uint64_t key = 1; key <= 500; ++key)
    {
        // The same cursor is passed along the whole ascending run, which crosses from leaf to
        // leaf, so a lookup must notice when the key lies beyond the remembered leaf.
        uint32_t* value = tree.FindValue(key, &cursor);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_EQ(*value, key * 10);
        *value += 1;
    }
    // These keys lie just below the first entry and just above the last. A miss must answer null
    // and leave the cursor usable for the lookups that follow.
    EXPECT_EQ(tree.FindValue(0, &cursor), nullptr);
    EXPECT_EQ(tree.FindValue(501, &cursor), nullptr);
    // A jump back, and a lookup of the same key twice, still find their entries.
    EXPECT_EQ(*tree.FindValue(7, &cursor), 71u);
    EXPECT_EQ(*tree.FindValue(7, &cursor), 71u);
    uint32_t value = 0;
    ASSERT_EQ(tree.Find(250, &value), kXBptree_Ok);
    // 250 started as 2500 and was raised by one through the returned pointer, so the write reached
    // the stored value and not a copy.
    EXPECT_EQ(value, 2501u);
}

TEST(XBptree, ACursorIsForgottenWhenTheTreeChanges)
{
    Tree15 tree = Ascending(100);
    Tree15::Cursor cursor;
    ASSERT_NE(tree.FindValue(50, &cursor), nullptr);
    // Removing keys frees the leaf the cursor was in; the cursor must not be followed there.
    for (uint64_t key = 1; key < 100; ++key)
        ASSERT_EQ(tree.Remove(key), kXBptree_Ok);
    // Only key 100 is left, with its original value 100 × 10.
    uint32_t* value = tree.FindValue(100, &cursor);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 1000u);
    for (uint64_t key = 1; key <= 60; ++key)
        ASSERT_EQ(tree.Insert(key, static_cast<uint32_t>(key * 10)), kXBptree_Ok);
    // Takes up a fresh position in the regrown tree, so the lookup of 51 next can go through the
    // cursor.
    ASSERT_NE(tree.FindValue(50, &cursor), nullptr);
    value = tree.FindValue(51, &cursor);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, 510u);
    EXPECT_TRUE(tree.Validate());

    // A copy shares nodes until one changes; the change leaves the other tree's values alone.
    Tree15 copy = tree;
    Tree15::Cursor copyCursor;
    *copy.FindValue(51, &copyCursor) = 7;
    EXPECT_EQ(*tree.FindValue(51, &cursor), 510u);
    EXPECT_EQ(*copy.FindValue(51, &copyCursor), 7u);
    // The copied cursor remembers a place in the other tree, where 51 now holds 7. Following it
    // here would answer 7 instead of 510.
    Tree15::Cursor stranger = copyCursor;
    EXPECT_EQ(*tree.FindValue(51, &stranger), 510u) << "another tree's cursor is not taken";
}

TEST(XBptree, ForEachValueVisitsInOrderAndChangesValues)
{
    Tree15 tree = Ascending(300);
    uint64_t previous = 0;
    tree.ForEachValue(
        [&](const uint64_t& key, uint32_t& value)
        {
            // The keys start at 1, so the initial previous of 0 lets the first visit pass and
            // strict growth rules out a key visited twice.
            EXPECT_GT(key, previous);
            previous = key;
            value = static_cast<uint32_t>(key);
        });
    uint32_t value = 0;
    ASSERT_EQ(tree.Find(123, &value), kXBptree_Ok);
    EXPECT_EQ(value, 123u);
}
} // namespace

namespace
{
TEST(XBptree, ForEachValueFromStartsAtTheFirstKeyNotBelowAndStopsWhenAsked)
{
    Tree15 tree;
    for (uint64_t key = 2; key <= 400; key += 2)
        ASSERT_EQ(tree.Insert(key, 0), kXBptree_Ok);
    std::vector<uint64_t> seen;
    // The start key 101 is absent, so the walk begins at 102. Key 132 is the first above 130; the
    // callback returns false there before writing, which is why 132 keeps 0 while 130 holds 1.
    tree.ForEachValueFrom(101,
                          [&](const uint64_t& key, uint32_t& value)
                          {
                              if (key > 130)
                                  return false;
                              seen.push_back(key);
                              value = 1;
                              return true;
                          });
    EXPECT_EQ(seen, (std::vector<uint64_t>{102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126,
                                           128, 130}));
    uint32_t value = 0;
    ASSERT_EQ(tree.Find(130, &value), kXBptree_Ok);
    EXPECT_EQ(value, 1u);
    ASSERT_EQ(tree.Find(132, &value), kXBptree_Ok);
    EXPECT_EQ(value, 0u);
    uint32_t visits = 0;
    tree.ForEachValueFrom(401, [&](const uint64_t&, uint32_t&) { return ++visits > 0; });
    EXPECT_EQ(visits, 0u) << "nothing at or above a key past the last";
    // The callback's result is true on every visit, so nothing stops the walk early and all 200
    // even keys from 2 to 400 are counted.
    tree.ForEachValueFrom(0, [&](const uint64_t&, uint32_t&) { return ++visits > 0; });
    EXPECT_EQ(visits, 200u);
}
} // namespace

// A lookup counts the levels it descends rather than asking the nodes: a tree grown several
// levels deep, shrunk to nothing, moved from or assigned over must still find its keys at the
// depth it has now.
TEST(XBptree, LookupsFindEveryKeyAfterTheTreeGrowsShrinksAndMoves)
{
    XBptree<uint32_t, uint32_t, 1u> tree; // three keys a node: many levels from few keys
    for (uint32_t key = 1; key <= 200; ++key)
        ASSERT_EQ(tree.Insert(key, key * 3), kXBptree_Ok);
    for (uint32_t key = 1; key <= 200; ++key)
        ASSERT_EQ(tree.Remove(key), kXBptree_Ok) << key;
    // Removing everything must also reset the depth. If it stayed at its old value, the lookups
    // after the five inserts below would descend too far.
    EXPECT_EQ(tree.GetRoot(), nullptr);
    for (uint32_t key = 1; key <= 5; ++key)
        ASSERT_EQ(tree.Insert(key, key * 3), kXBptree_Ok);
    ASSERT_TRUE(tree.Validate());
    for (uint32_t key = 1; key <= 5; ++key)
    {
        ASSERT_NE(tree.Lookup(key), nullptr) << key;
        EXPECT_EQ(*tree.Lookup(key), key * 3);
    }
    EXPECT_EQ(tree.Lookup(6), nullptr);

    XBptree<uint32_t, uint32_t, 1u> tall;
    for (uint32_t key = 1; key <= 200; ++key)
        ASSERT_EQ(tall.Insert(key, key), kXBptree_Ok);
    tree = tall; // a shallow tree takes a deep one's nodes
    // The nodes are already shared with tree when tall gives up its hold, so both remaining trees
    // must carry the full depth along with the root.
    XBptree<uint32_t, uint32_t, 1u> moved = std::move(tall);
    for (uint32_t key = 1; key <= 200; ++key)
    {
        ASSERT_EQ(tree.Find(key), kXBptree_Ok) << key;
        ASSERT_EQ(moved.Find(key), kXBptree_Ok) << key;
    }
    EXPECT_TRUE(tree.Validate());
    EXPECT_TRUE(tall.Validate());
    EXPECT_EQ(tall.Find(1), kXBptree_Absent);
    ASSERT_EQ(tall.Insert(7, 70), kXBptree_Ok) << "a tree moved from starts again as a leaf";
    EXPECT_EQ(*tall.Lookup(7), 70u);
    EXPECT_TRUE(tall.Validate());
}

TEST(XBptree, LookupReadsTheValueInPlaceWithoutACopy)
{
    auto held = std::make_shared<int>(5);
    XBptree<uint32_t, std::shared_ptr<int>, 2u> tree;
    for (uint32_t key = 0; key < 40; ++key)
        ASSERT_EQ(tree.Insert(key, held), kXBptree_Ok);
    // Comparing the count before and after shows that Lookup answers with a pointer into the leaf;
    // a returned copy of the shared_ptr would raise it.
    const long before = held.use_count();
    const std::shared_ptr<int>* found = tree.Lookup(17);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get(), held.get());
    EXPECT_EQ(held.use_count(), before) << "no reference taken";
    // Keys run from 0 to 39, so 40 lies just past the last separator.
    EXPECT_EQ(tree.Lookup(40), nullptr);
    EXPECT_EQ((XBptree<uint32_t, uint32_t, 2u>().Lookup(0)), nullptr);
}
