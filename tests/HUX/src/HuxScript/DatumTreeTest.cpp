/*
 * Builds datum trees by hand and checks lookup, child editing, reference counts, cloning, the
 * error record, node reuse and reads from several threads. The trees start from NewRoot and grow
 * through AddChild, which returns the new child so that calls can be chained. A parent holds one
 * reference to each child, so the raw pointers used here stay valid while the child is in its list
 * or a HuxPtr holds it. Lookups ignore case and take the first match, and they must agree with
 * edits made through the child as well as through the parent.
 */
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "DatumTestSupport.h"
#include "XBase/HuxStringHelpers.h"

using HuxScript::Datum;
using HuxScript::Token;

namespace
{
// The pointer takes the first reference to the new datum: Create hands it over uncounted, as the
// counts in ChildEditingKeepsOrderAndCounts show. A node from Create belongs in a HuxPtr or a
// child list at once.
HuxPtr<Datum> NewRoot(const char* name = "Root")
{
    HuxPtr<Datum> root(Datum::Create());
    root->SetName(name);
    return root;
}
} // namespace

TEST_F(DatumTest, SettingAnEmptyValueClearsIt)
{
    HuxPtr<Datum> root = NewRoot();
    root->SetValue("x");
    EXPECT_EQ(root->GetValue().GetKind(), HuxScript::kToken_String);
    root->SetValue("");
    // Kind 0 is the absence of a value, so an empty text is not kept as an empty string token.
    EXPECT_EQ(root->GetValue().GetKind(), 0);
    EXPECT_EQ(root->GetValueLength(), 0u);
}

TEST_F(DatumTest, FindFollowsDottedPaths)
{
    HuxPtr<Datum> root = NewRoot();
    Datum* a = root->AddChild("Alpha", "1");
    Datum* b = a->AddChild("beta", "2");
    // An empty name is a legal child name, and an empty component inside a path selects it.
    Datum* unnamed = a->AddChild("", "3");
    Datum* c = unnamed->AddChild("c", "4");

    // An empty path gives the datum itself, and a dot at the end is ignored. "alpha..c" goes
    // through the unnamed child, and "alph" finds nothing because a prefix is no match.
    struct Case
    {
        const char* path;
        const Datum* expected;
    } cases[] = {
        {"", root.Get()},   {"alpha", a},          {"ALPHA.BETA", b}, {"alpha.beta.", b},
        {"alpha..c", c},    {"alpha.gamma", nullptr}, {"alph", nullptr}, {"alpha.beta.x", nullptr},
    };
    for (const Case& test : cases)
        EXPECT_EQ(root->Find(test.path), test.expected) << test.path;
    EXPECT_EQ(root->GetChildCount(), 1u); // nothing was created
    EXPECT_EQ(a->GetChildCount(), 2u);
}

TEST_F(DatumTest, FindNextWalksEveryChildOfANameIgnoringCase)
{
    HuxPtr<Datum> root = NewRoot();
    Datum* first = root->AddChild("item", "1");
    root->AddChild("other", "x");
    Datum* second = root->AddChild("ITEM", "2");
    Datum* third = root->AddChild("Item", "3");
    // The walk starts from -1. FindNext moves the position past each match: the third one is at
    // index 3 and leaves 4. A search that finds nothing leaves the position where it was.
    int32_t it = -1;
    EXPECT_EQ(root->FindNext("iTeM", &it), first);
    EXPECT_EQ(root->FindNext("iTeM", &it), second);
    EXPECT_EQ(root->FindNext("iTeM", &it), third);
    EXPECT_EQ(it, 4);
    EXPECT_EQ(root->FindNext("iTeM", &it), nullptr);
    EXPECT_EQ(it, 4);
    // The token overload follows the same protocol with a position of its own.
    int32_t tokenIt = -1;
    const Token name(HuxScript::kToken_Identifier, "item");
    EXPECT_EQ(root->FindNext(name, &tokenIt), first);
    EXPECT_EQ(root->FindNext(name, &tokenIt), second);
    EXPECT_EQ(root->IndexOf("OTHER"), 1u);
    // A missing name gives the largest 32-bit value, so the result must be tested before it is
    // used as an index.
    EXPECT_EQ(root->IndexOf("missing"), 0xFFFFFFFFu);
}

TEST_F(DatumTest, FindOrCreateMakesMissingComponentsOnce)
{
    HuxPtr<Datum> root = NewRoot();
    Datum* leaf = root->FindOrCreate("a.b.c");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(root->Find("a.b.c"), leaf);
    const Datum* a = root->Find("a");
    // Components made on the way get string names and no value; names that come from parsed text
    // are identifiers instead.
    EXPECT_EQ(a->GetName().GetKind(), HuxScript::kToken_String);
    EXPECT_EQ(a->GetValueLength(), 0u);
    // The path matches in spite of its case, so no second branch appears and the value is set on
    // the existing leaf.
    EXPECT_EQ(root->FindOrCreate("A.B.C", "5"), leaf);
    EXPECT_STREQ(leaf->GetValueText(), "5");
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(root->FindOrCreate(""), root.Get());
}

TEST_F(DatumTest, ChildListGrowsToTwiceCountPlusOne)
{
    HuxPtr<Datum> root = NewRoot();
    // A full list grows to twice its count plus one: 0 to 1, 1 to 3, 3 to 7, 7 to 15. The eighth
    // child is the one that forces 15.
    const uint32_t expected[] = {1, 3, 3, 7, 7, 7, 7, 15};
    for (uint32_t capacity : expected)
    {
        root->AddChild("x", "1");
        EXPECT_EQ(root->GetChildCapacity(), capacity);
    }
    // RemoveAllChildren keeps the storage for later children, whereas ClearChildren gives it up
    // too.
    root->RemoveAllChildren();
    EXPECT_EQ(root->GetChildCapacity(), 15u);
    root->ClearChildren();
    EXPECT_EQ(root->GetChildCapacity(), 0u);
}

TEST_F(DatumTest, ChildEditingKeepsOrderAndCounts)
{
    HuxPtr<Datum> root = NewRoot();
    root->AddChild("a", "1");
    root->AddChild("b", "2");
    root->AddChild("c", "3");
    root->InsertChild(1, "x", "9");
    // An index equal to the child count is allowed and appends.
    root->InsertChild(4, "z", "0");
    auto names = [&root] {
        std::string text;
        for (uint32_t i = 0; i < root->GetChildCount(); ++i)
            text += root->GetChild(i)->GetNameText();
        return text;
    };
    EXPECT_EQ(names(), "axbcz");
    root->RemoveChild("B");
    EXPECT_EQ(names(), "axcz");
    root->RemoveChild(Token(HuxScript::kToken_Identifier, "Z"));
    EXPECT_EQ(names(), "axc");
    root->RemoveChild(0);
    EXPECT_EQ(names(), "xc");
    // Removing a name that is not there changes nothing.
    root->RemoveChild("missing");
    EXPECT_EQ(names(), "xc");

    HuxPtr<Datum> held(root->GetChild(1));
    // One reference belongs to the child list and one to held. Replacing the child drops the
    // list's reference and adds one to the replacement, in the same position.
    EXPECT_EQ(held->GetRefCount(), 2);
    HuxPtr<Datum> replacement(Datum::Create());
    replacement->SetName("r");
    root->ReplaceChild(held, replacement);
    EXPECT_EQ(names(), "xr");
    EXPECT_EQ(held->GetRefCount(), 1);
    EXPECT_EQ(replacement->GetRefCount(), 2);
    // Removes by node instead of by name or index.
    root->RemoveChild(static_cast<const Datum*>(replacement.Get()));
    EXPECT_EQ(names(), "x");
}

TEST_F(DatumTest, ReleasingAParentLeavesASharedChildAlive)
{
    HuxPtr<Datum> child;
    {
        HuxPtr<Datum> root = NewRoot();
        child = root->AddChild("kept", "1");
        EXPECT_EQ(child->GetRefCount(), 2);
    }
    // The parent's reference went with the parent, and the child lives on through this pointer
    // alone.
    EXPECT_EQ(child->GetRefCount(), 1);
    EXPECT_STREQ(child->GetNameText(), "kept");
}

// Both kinds of clone get nodes of their own all the way down. They differ in the texts: a shallow
// clone points to the same characters and a deep one copies them.
TEST_F(DatumTest, CloneSharesOrCopiesTokens)
{
    HuxPtr<Datum> root = NewRoot();
    root->AddChild("a", "1")->AddChild("b", "2");
    int marker = 0;
    root->SetUserPointer(&marker);

    HuxPtr<Datum> shallow = root->Clone(false);
    EXPECT_EQ(shallow->GetRefCount(), 1);
    // Compares addresses, not characters; the deep clone below must give a different address for
    // the same check.
    EXPECT_EQ(shallow->GetNameText(), root->GetNameText()); // the same characters
    EXPECT_EQ(shallow->GetUserPointer(), &marker);
    shallow->Find("a")->SetValue("changed");
    EXPECT_STREQ(root->Find("a")->GetValueText(), "1");

    HuxPtr<Datum> deep = root->Clone(true);
    EXPECT_NE(deep->GetNameText(), root->GetNameText());
    EXPECT_STREQ(deep->Find("a.b")->GetValueText(), "2");
    EXPECT_EQ(deep->Find("a")->GetValue().GetKind(), HuxScript::kToken_String);
}

TEST_F(DatumTest, ErrorRecordKeepsSixtyThreeMessagesThenCloses)
{
    for (int i = 0; i < 70; ++i)
        HuxScript::ReportError(HuxScript::kErrorLevel_Failure, "message %d\n", i);
    // Of 70 reports, 63 are kept at indices 0 to 62. The next one puts the closing notice in the
    // last place, and the rest are dropped.
    ASSERT_EQ(ErrorCount(), 64u);
    EXPECT_EQ(Error(0), "message 0\n");
    EXPECT_EQ(Error(62), "message 62\n");
    EXPECT_EQ(Error(63), "Too many errors. Stopped recording\n");
    HuxScript::ClearErrors();
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DatumTest, ContinuationLinesFollowTheirMessage)
{
    // A continuation shares the fate of the message before it. The quiet message is not recorded,
    // so neither is the line after it, and the two loud lines make up the count.
    HuxScript::ReportError(HuxScript::kErrorLevel_Quiet, "quiet\n");
    HuxScript::ReportError(HuxScript::kErrorLevel_Continuation, "after quiet\n");
    HuxScript::ReportError(HuxScript::kErrorLevel_Failure, "loud\n");
    HuxScript::ReportError(HuxScript::kErrorLevel_Continuation, "after loud\n");
    ASSERT_EQ(ErrorCount(), 2u);
    EXPECT_EQ(Error(1), "after loud\n");

    HuxScript::ClearErrors();
    // Fills the record up to its last free place. The next failure turns into the closing notice,
    // and its continuation must not be added behind that.
    for (int i = 0; i < 63; ++i)
        HuxScript::ReportError(HuxScript::kErrorLevel_Failure, "m\n");
    HuxScript::ReportError(HuxScript::kErrorLevel_Failure, "dropped\n");
    HuxScript::ReportError(HuxScript::kErrorLevel_Continuation, "dropped too\n");
    EXPECT_EQ(ErrorCount(), 64u);
    EXPECT_EQ(Error(63), "Too many errors. Stopped recording\n");
}

TEST_F(DatumTest, LongMessagesAreCutAtTheBuffer)
{
    const std::string text(3000, 'e');
    HuxScript::ReportError(HuxScript::kErrorLevel_Failure, "%s", text.c_str());
    // The message ends at 1023 characters, which with the terminator makes 1024 bytes.
    EXPECT_EQ(Error(0).size(), 1023u);
}

TEST_F(DatumTest, PoolNodesAreReusedAfterRelease)
{
    const Datum* first = nullptr;
    {
        HuxPtr<Datum> a(Datum::Create());
        first = a.Get();
    }
    HuxPtr<Datum> b(Datum::Create());
    // The old pointer is compared as an address and never followed. The check needs the released
    // node to be the next one handed out, so no other datum may be created in between.
    EXPECT_EQ(b.Get(), first);
    // A full block's worth and more.
    HuxPtr<Datum> root = NewRoot();
    for (int i = 0; i < 3000; ++i)
        root->AddChild("n", "v");
    EXPECT_EQ(root->GetChildCount(), 3000u);
}

TEST_F(DatumTest, ConstCountedPointersHoldADatum)
{
    HuxPtr<Datum> root = NewRoot();
    HuxScript::DatumConstPtr view(root.Get());
    // A pointer to a const datum counts as well: it adds a reference and gives it back on Reset.
    EXPECT_EQ(root->GetRefCount(), 2);
    view.Reset();
    EXPECT_EQ(root->GetRefCount(), 1);
}

// Values handed out by a getter are released by their holder outside the datum lock.
TEST_F(DatumTest, ValuesReadOnThreadsWhileAnotherThreadSetsThem)
{
    HuxPtr<Datum> root = NewRoot();
    // The readers use this raw pointer, which is good as long as root lives; they are joined
    // before root goes out of scope.
    Datum* value = root->AddChild("v", "start");
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([value] {
            for (int i = 0; i < 20000; ++i)
            {
                // The copy holds its own reference, so the text stays readable when the main
                // thread replaces the value right after. No value set here is empty, so a length
                // of 0 would mean a broken read.
                const Token copy = value->GetValue();
                EXPECT_GT(copy.GetLength(), 0u);
            }
        });
    for (int i = 0; i < 20000; ++i)
        value->SetValue(i % 2 ? "odd" : "even");
    for (std::thread& reader : readers)
        reader.join();
}

// A lookup compares each child's name by the hash and length kept beside it: every way a
// name is given (parsed, added, inserted, renamed, cloned) must leave them in step.
TEST_F(DatumTest, FindMeetsANameHoweverItWasGiven)
{
    HuxPtr<Datum> parsed = Parse("R = { Before = 1; Parsed = 2; }");
    ASSERT_TRUE(parsed);
    HuxPtr<Datum> root = NewRoot();
    root->AddChild("Added", "1");
    root->AddChild(Token(HuxScript::kToken_String, "AddedToken"), Token(HuxScript::kToken_String, "2"));
    root->InsertChild(0, "Inserted", "3");
    // The child is renamed after it was added, so the name data the lookup uses has to follow the
    // child's own SetName.
    root->AddChild("OldText", "4")->SetName("RenamedText");
    root->AddChild("OldToken", "5")->SetName(Token(HuxScript::kToken_String, "RenamedToken"));
    // The new name is shorter than the old one, which catches a length left over from "Long".
    root->AddChild("Long", "6")->SetName("L");
    // Cloned after the renames, so the clones must carry the current names and not the first ones.
    HuxPtr<Datum> shallow = root->Clone(false);
    HuxPtr<Datum> deep = root->Clone(true);

    struct Case
    {
        const Datum* tree;
        const char* present;
        const char* absent;
    };
    // The absent names are prefixes, near misses and names from before a rename. "R" is the root's
    // own name, which Find does not look at, since it searches below the datum it is called on.
    const Case cases[] = {
        {parsed.Get(), "parsed", "R"},           {root.Get(), "ADDED", "Adde"},
        {root.Get(), "addedtoken", "Added2"},    {root.Get(), "inserted", "Insert"},
        {root.Get(), "renamedtext", "OldText"},  {root.Get(), "RENAMEDTOKEN", "OldToken"},
        {root.Get(), "l", "Long"},               {shallow.Get(), "RenamedText", "OldText"},
        {deep.Get(), "renamedtoken", "OldToken"}, {deep.Get(), "L", "Long"},
    };
    for (const Case& c : cases)
    {
        const Datum* found = c.tree->Find(c.present);
        ASSERT_NE(found, nullptr) << c.present;
        // The length takes in the terminator, so a longer name that merely begins with the wanted
        // one does not pass.
        EXPECT_EQ(HuxStrnicmp(found->GetNameText(), c.present, std::strlen(c.present) + 1), 0) << c.present;
        EXPECT_EQ(c.tree->Find(c.absent), nullptr) << c.absent;
    }
}

// A long list is looked up through a copy of its names: each edit after a lookup (a rename, a
// removal, a replacement, an addition) must show in the next one, and the first of two equal
// names is still the one found.
TEST_F(DatumTest, FindInALongListSeesEveryEditSinceTheLastLookup)
{
    HuxPtr<Datum> root = NewRoot();
    char name[8];
    for (int i = 0; i < 20; ++i)
    {
        std::snprintf(name, sizeof(name), "k%d", i);
        // The value repeats the name, so a datum can still be recognised after it is renamed or
        // when its name occurs twice.
        root->AddChild(name, name);
    }
    ASSERT_NE(root->Find("K7"), nullptr);
    // The rename goes through the child, not the list, so the parent's copy of the names has to
    // learn of it without a call on the parent.
    root->Find("k7")->SetName("moved");
    EXPECT_EQ(root->Find("k7"), nullptr);
    ASSERT_NE(root->Find("MOVED"), nullptr);
    EXPECT_STREQ(root->Find("moved")->GetValueText(), "k7");

    // The removal shifts the later children down by one, so positions remembered from the last
    // lookup would now be wrong for k4.
    root->RemoveChild("k3");
    EXPECT_EQ(root->Find("k3"), nullptr);
    ASSERT_NE(root->Find("k4"), nullptr);

    HuxPtr<Datum> fresh(Datum::Create());
    fresh->SetName("fresh");
    root->ReplaceChild(root->Find("k5"), fresh.Get());
    EXPECT_EQ(root->Find("k5"), nullptr);
    EXPECT_EQ(root->Find("fresh"), fresh.Get());

    // A second k10 joins the first at the end of the list. The lookup must still return the
    // earlier one, whose value is "k10" and not "second".
    root->AddChild("k10", "second");
    root->AddChild("late", "x");
    EXPECT_STREQ(root->Find("k10")->GetValueText(), "k10");
    EXPECT_NE(root->Find("late"), nullptr);
    EXPECT_EQ(root->Find("k99"), nullptr);
}
