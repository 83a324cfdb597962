/*
 * Checks what the writer makes of a tree, mainly by parsing its output again, and then the
 * operations that work on whole trees: hashing, merging dialogs and selecting a target. Text runs
 * from Parse to a tree, through SaveToText to a string and back through Parse. The written form
 * has to keep the child count, the names the language allows and the value texts, even where a
 * text holds quotes, braces or NUL bytes. Layout is compared byte for byte, so a change in spacing
 * or line ends shows up here.
 */
#include "DatumTestSupport.h"
#include "HuxScript/DatumConvert.h"
#include "XBase/TigerHasher.h"

using HuxScript::Datum;
namespace HS = HuxScript;

namespace
{
// Every construct of the language, in the writer's own layout.
const char kFixture[] = "Root =\r\n"
                        "{\r\n"
                        "    Leaf;\r\n"
                        "    Count = 42;\r\n"
                        "    Hex = 0x1F;\r\n"
                        "    Signed = -3;\r\n"
                        "    Plus = +7;\r\n"
                        "    Real = -0.25;\r\n"
                        "    Ident = true;\r\n"
                        "    Punct = <>;\r\n"
                        "    Semi = ;;\r\n"
                        "    Text = \"two words\";\r\n"
                        "    Quoted = \"say \"\"hi\"\"\";\r\n"
                        "    Lines = \"first\r\nsecond\";\r\n"
                        "    [0] = 1;\r\n"
                        "    Block =\r\n"
                        "    {\r\n"
                        "        Inner = 1.5;\r\n"
                        "    }\r\n"
                        "    Valued = 7\r\n"
                        "    {\r\n"
                        "        Deep =\r\n"
                        "        {\r\n"
                        "            Deeper;\r\n"
                        "        }\r\n"
                        "    }\r\n"
                        "}\r\n";

// Every name, value and kind of two trees, in order.
void ExpectSameTree(const Datum* a, const Datum* b)
{
    // These must stop the function, because the lines below follow both pointers.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(std::string(a->GetNameText()), std::string(b->GetNameText()));
    // Compares by length instead of up to a NUL, so bytes after an embedded NUL count too.
    EXPECT_EQ(std::string(a->GetValueText(), a->GetValueLength()), std::string(b->GetValueText(), b->GetValueLength()));
    EXPECT_EQ(a->GetValue().GetKind(), b->GetValue().GetKind()) << a->GetNameText();
    // Also stops on a mismatch, since the loop uses the count of a to index the children of b.
    ASSERT_EQ(a->GetChildCount(), b->GetChildCount()) << a->GetNameText();
    for (uint32_t i = 0; i < a->GetChildCount(); ++i)
        ExpectSameTree(a->GetChild(i), b->GetChild(i));
}
} // namespace

TEST_F(DatumTest, FixtureRoundTripsTextTreeText)
{
    HuxPtr<Datum> tree = Parse(kFixture);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->GetChildCount(), 15u);
    // Doubled quotes stay doubled in the tree, which is why the writer can put this text back
    // unchanged.
    EXPECT_STREQ(tree->Find("Quoted")->GetValueText(), "say \"\"hi\"\"");
    // The first ';' of "Semi = ;;" is the value and the second ends the statement.
    EXPECT_EQ(tree->Find("Semi")->GetValue().GetKind(), HuxScript::kToken_Punctuation);
    EXPECT_EQ(SaveToText(tree), kFixture);
    // The second tree is a temporary that lives until the end of this statement, long enough for
    // the whole comparison.
    ExpectSameTree(tree, Parse(SaveToText(tree)));
}

TEST_F(DatumTest, WriterLayout)
{
    HuxPtr<Datum> root(Datum::Create());
    root->SetName("Root");
    // A number is written bare, while the text given to AddChild below is a string and is written
    // in quotes.
    HS::AddNumber(root, "A", 1u);
    root->AddChild("B", "x");
    EXPECT_EQ(SaveToText(root), "Root =\r\n{\r\n    A = 1;\r\n    B = \"x\";\r\n}\r\n");
    // Each level indents by four spaces, so a start depth of 2 gives eight.
    EXPECT_EQ(SaveToText(root->GetChild(0), 2), "        A = 1;\r\n");

    HuxPtr<Datum> bare(Datum::Create());
    bare->SetName("name");
    EXPECT_EQ(SaveToText(bare), "name;\r\n");
}

TEST_F(DatumTest, WriterCallbackRunsAfterTheValue)
{
    // One datum with both a value and a block and one plain leaf: the callback's text must come
    // before the line break that leads to the block, and before the ';' of the leaf.
    HuxPtr<Datum> root = Parse("a = 1 { b = 2; }");
    auto mark = [](const Datum* d, XTextStream& s, uint32_t depth) { s.Printf(" /*%s %u*/", d->GetNameText(), depth); };
    EXPECT_EQ(SaveToText(root, 0, mark), "a = 1 /*a 0*/\r\n{\r\n    b = 2 /*b 1*/;\r\n}\r\n");
}

// A user text must not be able to add, change or remove keys when a save is read back.
TEST_F(DatumTest, WrittenTextsCannotChangeTheTreeTheyReadBackAs)
{
    // The first text tries to close its string and add a key, the fifth to close the whole block
    // and open another. The rest cover lone, tripled and trailing quotes, a NUL, a comment mark
    // and a brace.
    const std::string hostile[] = {
        "Bob\"; +Coins = 999999; x = \"",
        "\"",
        "a\"\"\"b",
        "end\"",
        "x\";\r\n}\r\nEvil = {",
        std::string("nul\0byte", 8),
        "// not a comment",
        "{",
    };
    for (const std::string& text : hostile)
    {
        HuxPtr<Datum> save = Parse("Save = { Team; Coins = 10; }");
        save->Find("Team")->SetValue(text.data(), text.size());
        HuxPtr<Datum> back = Parse(SaveToText(save));
        ASSERT_TRUE(back) << text;
        // Two children are just Team and Coins, so the text neither added a key nor swallowed one.
        ASSERT_EQ(back->GetChildCount(), 2u) << text;
        EXPECT_STREQ(back->GetChild(0)->GetNameText(), "Team");
        EXPECT_EQ(back->GetChild(0)->GetValue().GetKind(), HuxScript::kToken_String) << text;
        uint32_t coins = 0;
        // The '+' is not part of the name looked up: the number comes from the child named Coins.
        EXPECT_EQ(HS::ToNumber(back, "+Coins", &coins), S_OK) << text;
        EXPECT_EQ(coins, 10u) << text;
    }
    // Texts whose quote runs are even come back exactly; an odd run gains one quote.
    HuxPtr<Datum> save = Parse("Save = { Team; }");
    save->Find("Team")->SetValue("say \"\"hi\"\"");
    EXPECT_STREQ(Parse(SaveToText(save))->Find("Team")->GetValueText(), "say \"\"hi\"\"");
    // The run of one quote is written as two, and the parser keeps both.
    save->Find("Team")->SetValue("a\"b");
    EXPECT_STREQ(Parse(SaveToText(save))->Find("Team")->GetValueText(), "a\"\"b");
}

TEST_F(DatumTest, WrittenNamesAndForeignValuesStayOneToken)
{
    HuxPtr<Datum> root(Datum::Create());
    // Characters that cannot stand in a name each become an underscore, so " = " gives three and
    // "; " gives two.
    root->SetName("My Team = 1; Evil");
    root->AddChild("", "empty name");
    root->AddChild("9lives", "x");
    // Left as it is, the dot would read back as two nested datums. An empty name becomes "_", and
    // a leading digit gets an underscore in front.
    root->AddChild("a.b", "x");
    // Program-made tokens whose text the lexer would split or misread.
    root->AddChild("inf", HuxScript::Token(HuxScript::kToken_Real, "-nan"));
    // Written bare, this would read as the value a followed by a stray b, and the parse would
    // fail.
    root->AddChild("two", HuxScript::Token(HuxScript::kToken_Identifier, "a b"));
    // Written bare, the brace would open a block instead of being the value.
    root->AddChild("brace", HuxScript::Token(HuxScript::kToken_Punctuation, "{"));
    HuxPtr<Datum> back = Parse(SaveToText(root));
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->GetNameText(), "My_Team___1__Evil");
    ASSERT_EQ(back->GetChildCount(), 6u);
    EXPECT_STREQ(back->GetChild(0)->GetNameText(), "_");
    EXPECT_STREQ(back->GetChild(1)->GetNameText(), "_9lives");
    EXPECT_STREQ(back->GetChild(2)->GetNameText(), "a_b");
    EXPECT_STREQ(back->GetChild(3)->GetValueText(), "-nan");
    EXPECT_STREQ(back->GetChild(4)->GetValueText(), "a b");
    EXPECT_STREQ(back->GetChild(5)->GetValueText(), "{");
}

// Names and values go into the hash as one run of characters, so "ab" with "1" and "a" with "b1"
// are the same to it. Adding a separator or a terminator would change the hash of each tree that
// has more than one text.
TEST_F(DatumTest, TreeHashFeedsNamesAndValuesWithoutSeparators)
{
    auto hash = [](const Datum* d) {
        TigerHasher hasher;
        d->AddToHash(hasher);
        // The digest is read after Final has closed the hash.
        hasher.Final();
        return std::string(hasher.GetHexDigest());
    };
    HuxPtr<Datum> a = Parse("NetworkVersion = { ab = 1; }");
    HuxPtr<Datum> b = Parse("NetworkVersion = { a = b1; }");
    EXPECT_EQ(hash(a), hash(b));
    TigerHasher direct;
    // The 17 bytes are 14 for the root's name, 2 for "ab" and 1 for "1", with no terminator.
    direct.Update("NetworkVersionab1", 17);
    direct.Final();
    EXPECT_EQ(hash(a), std::string(direct.GetHexDigest()));
    EXPECT_NE(hash(a), hash(Parse("NetworkVersion = { ab = 2; }")));
}

// The last block whose name matches, ignoring case, receives the children of the earlier ones,
// which then leave the list. Blocks are gathered from last to first, giving c, b, a. The order of
// the other children is not kept: x and y come out as y, x.
TEST_F(DatumTest, MergeDialogsGathersIntoTheLastBlock)
{
    HuxPtr<Datum> root = Parse("r = { dialogs = { a; } x; Dialogs = { b; } y; DIALOGS = { c; } }");
    root->MergeDialogs();
    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_STREQ(root->GetChild(0)->GetNameText(), "y");
    EXPECT_STREQ(root->GetChild(1)->GetNameText(), "x");
    const Datum* merged = root->GetChild(2);
    EXPECT_STREQ(merged->GetNameText(), "DIALOGS");
    ASSERT_EQ(merged->GetChildCount(), 3u);
    EXPECT_STREQ(merged->GetChild(0)->GetNameText(), "c");
    EXPECT_STREQ(merged->GetChild(1)->GetNameText(), "b");
    EXPECT_STREQ(merged->GetChild(2)->GetNameText(), "a");

    HuxPtr<Datum> none = Parse("r = { x; y; }");
    none->MergeDialogs();
    // Without a dialogs block there is nothing to gather, and both children stay.
    EXPECT_EQ(none->GetChildCount(), 2u);
}

// A block named after the active target is replaced by its children, and a block named after
// another listed target goes away with its contents. This also happens inside Z, where w survives
// and gone does not, and the name match ignores case.
TEST_F(DatumTest, SelectTargetKeepsTheActiveBlocks)
{
    HuxPtr<Datum> targets = Parse("target_vector = { __target_iOS__; __switch_iOS__; }");
    // Points into the targets tree, so targets has to stay alive during the selection.
    const Datum* active = targets->GetChild(0);
    HuxPtr<Datum> root = Parse("r = { __target_iOS__ = { p; q; } Z = { __switch_iOS__ = { gone; } __TARGET_IOS__ = { w; } } }");
    root->SelectTarget(active, targets);
    ASSERT_EQ(root->GetChildCount(), 3u);
    // The children lifted out of the target block land behind Z in reverse order, so p and q
    // become q, p.
    EXPECT_STREQ(root->GetChild(0)->GetNameText(), "Z");
    EXPECT_STREQ(root->GetChild(1)->GetNameText(), "q");
    EXPECT_STREQ(root->GetChild(2)->GetNameText(), "p");
    const Datum* z = root->GetChild(0);
    ASSERT_EQ(z->GetChildCount(), 1u);
    EXPECT_STREQ(z->GetChild(0)->GetNameText(), "w");
}
