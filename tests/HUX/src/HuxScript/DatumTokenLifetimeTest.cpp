// The tokens a parse shares among its datums: an edit of one holder leaves the others, tokens
// outlive their tree and the datum pools, go back from other threads, and parses that follow
// reuse their storage.
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocators answer how much is allocated now.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// Defined just for sanitizer builds; ManyParsesKeepMemorySteady skips itself where it is missing.
#define HUX_ALLOCATED_BYTES() __sanitizer_get_current_allocated_bytes()
#endif

#include "DatumTestSupport.h"
#include "HuxScript/Lexer.h"

using HuxScript::Datum;
using HuxScript::Token;

// Setting a name or value must give that datum a token of its own and never write into characters
// that other datums still point to.
TEST_F(DatumTest, EditingOneSharedTextLeavesTheOthers)
{
    HuxPtr<Datum> root = Parse("R = { a = x; a = x; b = x { a = x; } }");
    ASSERT_TRUE(root);
    Datum* first = root->GetChild(0);
    Datum* second = root->GetChild(1);
    Datum* inner = root->GetChild(2)->GetChild(0);
    // This compares the two pointers, not the characters. It proves that the parser shared one
    // text, without which the checks below would show nothing about sharing.
    ASSERT_EQ(first->GetValueText(), second->GetValueText());
    first->SetValue("changed");
    first->SetName("renamed");
    EXPECT_STREQ(second->GetValueText(), "x");
    EXPECT_STREQ(second->GetNameText(), "a");
    EXPECT_STREQ(inner->GetValueText(), "x");
    EXPECT_STREQ(inner->GetNameText(), "a");
    EXPECT_STREQ(root->GetChild(2)->GetValueText(), "x");
    EXPECT_EQ(second->GetValue().GetKind(), HuxScript::kToken_Identifier);
    // Both clones are taken after the first edits, so their child 0 carries "changed", while their
    // inner datums still read "x".
    HuxPtr<Datum> shallow = root->Clone(false);
    HuxPtr<Datum> deep = root->Clone(true);
    shallow->GetChild(1)->SetValue("s");
    deep->GetChild(1)->SetValue("d");
    EXPECT_STREQ(second->GetValueText(), "x");
    second->SetValue(Token(HuxScript::kToken_String, "t"));
    EXPECT_STREQ(inner->GetValueText(), "x");
    EXPECT_STREQ(shallow->GetChild(2)->GetChild(0)->GetValueText(), "x");
    // The path exists already, so this sets the value of the inner datum instead of adding a
    // child. The clones have their own nodes and keep the old value.
    root->FindOrCreate("b.a", "y");
    EXPECT_STREQ(inner->GetValueText(), "y");
    EXPECT_STREQ(shallow->GetChild(2)->GetChild(0)->GetValueText(), "x");
    EXPECT_STREQ(deep->GetChild(2)->GetChild(0)->GetValueText(), "x");
    // With the source tree gone, the shallow clone must keep the shared texts alive by itself.
    root.Reset();
    EXPECT_STREQ(shallow->GetChild(2)->GetChild(0)->GetValueText(), "x");
    EXPECT_STREQ(shallow->GetChild(0)->GetValueText(), "changed");
}

TEST_F(DatumTest, TokensOutliveTreeAndPools)
{
    std::vector<Token> held;
    {
        std::string text = "R = {";
        for (int i = 0; i < 3000; ++i)
            text += " n" + std::to_string(i % 50) + " = \"v" + std::to_string(i % 700) + "\";";
        text += " }";
        HuxPtr<Datum> root = Parse(text);
        ASSERT_TRUE(root);
        // Takes three tokens from each seventh child: name, value and file. That is 429 children
        // and 1287 tokens, held past the end of the tree's scope.
        for (uint32_t i = 0; i < root->GetChildCount(); i += 7)
        {
            held.push_back(root->GetChild(i)->GetName());
            held.push_back(root->GetChild(i)->GetValue());
            held.push_back(root->GetChild(i)->GetFile());
        }
    }
    // The pools go down while the tokens are still held. They must be started again here, both for
    // the parse below and because TearDown shuts them down once more.
    HuxScript::ShutdownDatums();
    HuxScript::InitialiseDatums();
    // Parse again (nodes from fresh blocks) and check the held tokens.
    HuxPtr<Datum> again = Parse("R = { n1 = \"v1\"; }");
    size_t k = 0;
    // k moves by three tokens for each step of seven children. Child 707, for example, sits at k =
    // 303 and must still read n7 and v7.
    for (int i = 0; i < 3000; i += 7, k += 3)
    {
        EXPECT_STREQ(held[k].GetText(), ("n" + std::to_string(i % 50)).c_str());
        EXPECT_STREQ(held[k + 1].GetText(), ("v" + std::to_string(i % 700)).c_str());
        EXPECT_STREQ(held[k + 2].GetText(), "test");
    }
    // The last references are dropped on a thread that did not create the tokens. The join keeps
    // held alive until that is done.
    std::thread([&held] { held.clear(); }).join();
}

TEST_F(DatumTest, ManyParsesKeepMemorySteady)
{
#if !defined(HUX_ALLOCATED_BYTES)
    GTEST_SKIP() << "needs a sanitizer's allocator";
#else
    std::string text = "R = {";
    for (int i = 0; i < 5000; ++i)
        text += " name" + std::to_string(i % 300) + " = { a = " + std::to_string(i) + "; b = \"s" +
                std::to_string(i % 1000) + "\"; c = xyzzy" + std::to_string(i % 97) + "; }";
    text += " }";
    size_t after[20];
    for (int round = 0; round < 20; ++round)
    {
        HuxPtr<Datum> root = Parse(text);
        ASSERT_TRUE(root);
        // Some tokens outlive each round on another thread.
        std::vector<Token> kept;
        // Keeps the value of b from each thirteenth child, 385 tokens a round.
        for (uint32_t i = 0; i < root->GetChildCount(); i += 13)
            kept.push_back(root->GetChild(i)->GetChild(1)->GetValue());
        // The tree goes first, so the kept tokens are the last holders of their texts when the
        // other thread lets them go.
        root.Reset();
        std::thread([&kept] { kept.clear(); }).join();
        // Measured after the join, when the tree and the kept tokens of this round have been
        // released.
        after[round] = HUX_ALLOCATED_BYTES();
    }
    // The first rounds may still grow pools and caches, so round 3 is the baseline. A leak that
    // grew with each round would add up over the 16 rounds that follow and pass the 64 KiB
    // allowance.
    EXPECT_LE(after[19], after[3] + 64 * 1024) << after[3] << " " << after[19];
#endif
}

TEST_F(DatumTest, TwoThreadsParseAndShareAtOnce)
{
    std::string text = "R = {";
    for (int i = 0; i < 2000; ++i)
        text += " n" + std::to_string(i % 20) + " = v" + std::to_string(i % 30) + " { x = \"q" +
                std::to_string(i % 40) + "\"; }";
    text += " }";
    // Both threads add to this counter, so it has to be atomic; the test checks it once, after
    // both have been joined.
    std::atomic<int> bad{0};
    std::vector<Token> exchange[2];
    auto work = [&](int who)
    {
        for (int round = 0; round < 30; ++round)
        {
            HuxPtr<Datum> root = Parse(text, who ? "one" : "two");
            if (!root || root->GetChildCount() != 2000)
            {
                ++bad;
                continue;
            }
            // Two tokens go in per sampled child, so even entries are the child's own value and
            // odd entries are the value of its x.
            std::vector<Token> mine;
            for (uint32_t i = 0; i < root->GetChildCount(); i += 3)
            {
                mine.push_back(root->GetChild(i)->GetValue());
                mine.push_back(root->GetChild(i)->GetChild(0)->GetValue());
            }
            for (uint32_t i = 0; i < root->GetChildCount(); ++i)
                if (std::string(root->GetChild(i)->GetNameText()) != "n" + std::to_string(i % 20))
                    ++bad;
            // Released before the values are compared, so the loop below reads tokens whose tree
            // is gone while the other thread is still parsing.
            root.Reset();
            for (size_t i = 0; i < mine.size(); i += 2)
                if (std::string(mine[i].GetText()) != "v" + std::to_string((i / 2 * 3) % 30))
                    ++bad;
        }
    };
    // The threads use the text and the counter by reference, so both must be joined before the
    // test returns.
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(bad.load(), 0);
}
