// What a parse shares and how it sizes: equal short texts of one kind become one token counted
// once per holder, a block's children list gets the capacity its children pushed one by one
// would have grown it to, and a failed statement keeps the children it finished, as before.
#include <string>
#include <thread>
#include <vector>

#include "DatumTestSupport.h"
#include "HuxScript/Lexer.h"

using HuxScript::Datum;
using HuxScript::Token;

TEST_F(DatumTest, RepeatedTextsShareOneTokenCountedPerHolder)
{
    HuxPtr<Datum> root = Parse("R = { a = x; a = x; b = \"x\"; c = x; d = \"a\"; }");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->GetChildCount(), 5u);
    const Token name = root->GetChild(0)->GetName();
    const Token value = root->GetChild(0)->GetValue();
    EXPECT_EQ(root->GetChild(1)->GetNameText(), name.GetText());
    EXPECT_EQ(root->GetChild(1)->GetValueText(), value.GetText());
    EXPECT_EQ(root->GetChild(3)->GetValueText(), value.GetText());
    // Two datums hold the name and three the value; the copies above are one more each.
    EXPECT_EQ(name.GetRefCount(), 3);
    EXPECT_EQ(value.GetRefCount(), 4);
    // The same bytes of another kind are another token: a quoted x keeps kind 3, the quoted a
    // is not the name a.
    EXPECT_NE(root->GetChild(2)->GetValueText(), value.GetText());
    EXPECT_EQ(root->GetChild(2)->GetValue().GetKind(), HuxScript::kToken_String);
    EXPECT_NE(root->GetChild(4)->GetValueText(), name.GetText());
    // The file name is one token for every datum.
    EXPECT_EQ(root->GetChild(4)->GetFile().GetText(), root->GetFile().GetText());

    root->RemoveChild(0u);
    root->RemoveChild(0u);
    EXPECT_EQ(name.GetRefCount(), 1);
    EXPECT_EQ(value.GetRefCount(), 2);
    EXPECT_STREQ(root->Find("c")->GetValueText(), "x");
    root.Reset();
    EXPECT_EQ(value.GetRefCount(), 1);
    EXPECT_STREQ(value.GetText(), "x");
}

TEST_F(DatumTest, ParsedBlocksHaveTheCapacityTheirPushesWouldGive)
{
    struct Case
    {
        int children;
        uint32_t capacity;
    } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 15}, {9, 15}, {16, 31}, {100, 127}};
    for (const Case& test : cases)
    {
        std::string text = "R = {";
        for (int i = 0; i < test.children; ++i)
            text += " c" + std::to_string(i) + " = " + std::to_string(i) + ";";
        text += " }";
        HuxPtr<Datum> root = Parse(text);
        ASSERT_TRUE(root) << test.children;
        ASSERT_EQ(root->GetChildCount(), static_cast<uint32_t>(test.children));
        EXPECT_EQ(root->GetChildCapacity(), test.capacity) << test.children;
        for (int i = 0; i < test.children; ++i)
            EXPECT_STREQ(root->GetChild(i)->GetValueText(), std::to_string(i).c_str());
    }
}

TEST_F(DatumTest, ParsingIntoADatumAppendsAfterItsChildren)
{
    HuxPtr<Datum> target(Datum::Create());
    target->AddChild("old", "1");
    target->AddChild("old", "2");
    ASSERT_EQ(target->GetChildCapacity(), 3u);
    const std::string text = "R = { a = 1; b = 2; c = 3; }";
    HuxScript::Lexer lexer("in", text.data(), text.data() + text.size());
    ASSERT_EQ(lexer.Next(), S_OK);
    ASSERT_EQ(target->Load(lexer), S_OK);
    ASSERT_EQ(target->GetChildCount(), 5u);
    EXPECT_EQ(target->GetChildCapacity(), 7u);
    EXPECT_STREQ(target->GetChild(1)->GetValueText(), "2");
    EXPECT_STREQ(target->GetChild(4)->GetNameText(), "c");
}

TEST_F(DatumTest, AFailedStatementKeepsTheChildrenItFinished)
{
    HuxPtr<Datum> target(Datum::Create());
    const std::string text = "R = { a = x; b = x; c = x { d = x; e = ; } f = x; }";
    HuxScript::Lexer lexer("in", text.data(), text.data() + text.size());
    ASSERT_EQ(lexer.Next(), S_OK);
    EXPECT_EQ(target->Load(lexer), E_FAIL);
    // a, b and c's finished child d stay; c itself failed and is gone, f was never read.
    ASSERT_EQ(target->GetChildCount(), 2u);
    EXPECT_STREQ(target->GetChild(1)->GetNameText(), "b");
    const Token x = target->GetChild(0)->GetValue();
    EXPECT_EQ(x.GetRefCount(), 3);
    target.Reset();
    EXPECT_EQ(x.GetRefCount(), 1);
    EXPECT_STREQ(x.GetText(), "x");
    ASSERT_EQ(ErrorCount(), 1u);
}

TEST_F(DatumTest, EveryParsedDatumHoldsTheFileTokenUntilItGoes)
{
    HuxPtr<Datum> root = Parse("R = { a = { b = 1; c = 2; } d = 3; }", "tuning.txt");
    ASSERT_TRUE(root);
    const Token file = root->GetFile();
    // Five datums and this copy.
    EXPECT_EQ(file.GetRefCount(), 6);
    HuxPtr<Datum> kept(root->Find("a.c"));
    root->RemoveChild(0u);
    // a and b went, c is still held.
    EXPECT_EQ(file.GetRefCount(), 4);
    root.Reset();
    EXPECT_EQ(file.GetRefCount(), 2);
    EXPECT_STREQ(kept->GetFile().GetText(), "tuning.txt");
    kept.Reset();
    EXPECT_EQ(file.GetRefCount(), 1);
    EXPECT_STREQ(file.GetText(), "tuning.txt");
}

// Short parsed texts live in the token pool: a copy released on another thread gives its storage
// back, a later parse takes it again, and what is still held keeps its text throughout.
TEST_F(DatumTest, ParsedTokensGoBackFromAnyThreadAndAreReused)
{
    std::string text = "R = {";
    for (int i = 0; i < 500; ++i)
        text += " n" + std::to_string(i) + " = \"value " + std::to_string(i) + "\";";
    text += " }";
    std::vector<Token> held;
    {
        HuxPtr<Datum> root = Parse(text);
        ASSERT_TRUE(root);
        for (uint32_t i = 0; i < root->GetChildCount(); ++i)
            held.push_back(root->GetChild(i)->GetValue());
    }
    // Every other copy goes on another thread; the rest stay.
    std::vector<Token> others;
    for (size_t i = 0; i < held.size(); i += 2)
        others.push_back(std::move(held[i]));
    std::thread([&others] { others.clear(); }).join();
    HuxPtr<Datum> again = Parse(text);
    ASSERT_TRUE(again);
    for (size_t i = 1; i < held.size(); i += 2)
        EXPECT_STREQ(held[i].GetText(), ("value " + std::to_string(i)).c_str());
    for (uint32_t i = 0; i < again->GetChildCount(); ++i)
        EXPECT_STREQ(again->GetChild(i)->GetValueText(), ("value " + std::to_string(i)).c_str());
}
