/*
 * Feeds short texts to the script lexer and checks the token texts, kinds, lengths, line numbers
 * and failures that come back. Scan runs one lexer over a text and Join flattens the result to a
 * single string, so a table row can state a whole token stream. The later tests call Next by hand
 * because they look at the lexer between two tokens.
 */
#include <string>
#include <vector>

#include "DatumTestSupport.h"
#include "HuxScript/Lexer.h"

using HuxScript::Lexer;

namespace
{
struct Scanned
{
    std::vector<std::string> tokens; // "text:kind" per token, up to the end or a failure
    bool failed = false;
};

Scanned Scan(const std::string& text)
{
    Lexer lexer("lex", text.data(), text.data() + text.size());
    Scanned out;
    // The bound keeps a lexer that stops advancing from hanging the test; a longer stream would be
    // cut at 64 tokens.
    for (int guard = 0; guard < 64; ++guard)
    {
        if (FAILED(lexer.Next()))
        {
            out.failed = true;
            out.tokens.push_back(std::string(lexer.GetTokenText()) + ":fail");
            return out;
        }
        // Both conditions matter: the unfinished "1." has kind 0 but a length of 2, so it is
        // recorded and the next call finds the end.
        if (lexer.GetTokenLength() == 0 && lexer.GetTokenKind() == 0)
            return out;
        out.tokens.push_back(std::string(lexer.GetTokenText()) + ":" + std::to_string(lexer.GetTokenKind()));
    }
    return out;
}

std::string Join(const Scanned& s)
{
    std::string text;
    for (const std::string& t : s.tokens)
        text += (text.empty() ? "" : " ") + t;
    return text;
}
} // namespace

TEST_F(DatumTest, LexerNumberAndIdentifierRules)
{
    // A sign joins a number only when it touches it: "-3" is one token, "- 3" is two. A point
    // needs a digit or a sign before it, so ".5" splits while "+.5" does not.
    struct Case
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {"07", "0:5 7:5"},
        {"0", "0:5"},
        {"123", "123:5"},
        {".5", ".:7 5:5"},
        {"1.;", "1.:fail"},
        {"1.", "1.:0"}, // the end of the text ends it unfinished, without a failure
        {"1.5", "1.5:6"},
        {"0.25", "0.25:6"},
        {"-0.25", "-0.25:6"},
        {"+.5", "+.5:6"},
        {"-.5", "-.5:6"},
        {"0x)", "0x:fail"},
        {"0x1F", "0x1F:5"},
        {"0XaB", "0XaB:5"},
        {"0x1G", "0x1:5 G:2"},
        {"-3", "-3:4"},
        {"+12", "+12:4"},
        {"- 3", "-:7 3:5"},
        {"1e5", "1:5 e5:2"},
        {"[0]", "[0]:2"},
        {"a[0]", "a:2 [0]:2"},
        {"_x9]", "_x9]:2"},
        {"9abc", "9:5 abc:2"},
        {"\x80", ":fail"},
        {"a\xC3\xA9", "a:2 :fail"},
        {"\"\xC3\xA9\"", "\"\xC3\xA9\":3"},
        {"// \xFF comment", ""},
        {":= == >= <= <> < > =", ":=:7 ==:7 >=:7 <=:7 <>:7 <:7 >:7 =:7"},
        {"/ a", "/:7 a:2"},
        {"\"a\"\"b\"", "\"a\"\"b\":3"},
        {"\"open", "\"open:0"},
        {"x // note\ny", "x:2 y:2"},
        {"{;}", "{:7 ;:7 }:7"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Join(Scan(test.text)), test.expected) << "text: " << test.text;
}

TEST_F(DatumTest, LexerReportsUnexpectedBytesWithSourceAndLine)
{
    const std::string text = "a\r\nb\r\n  1.;";
    Lexer lexer("file.txt", text.data(), text.data() + text.size());
    EXPECT_EQ(lexer.Next(), S_OK);
    EXPECT_EQ(lexer.GetTokenLine(), 1);
    EXPECT_EQ(lexer.Next(), S_OK);
    EXPECT_EQ(lexer.GetTokenLine(), 2);
    EXPECT_EQ(lexer.Next(), E_FAIL);
    EXPECT_EQ(lexer.GetTokenLine(), 3);
    ASSERT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(Error(0), "HuxScript::Lexer::Next : *** FAILURE ***\n\t...Unexpected '1.' in 'file.txt' (3)\n");
}

TEST_F(DatumTest, LexerStopsAtANulInsideTheText)
{
    // There is no terminator after 'b', so only the end pointer stops the lexer there.
    const char text[] = {'a', 0, 'b'};
    Lexer lexer("nul", text, text + 3);
    EXPECT_EQ(lexer.Next(), S_OK); // the NUL ends the token and is consumed with it
    EXPECT_STREQ(lexer.GetTokenText(), "a");
    EXPECT_EQ(lexer.Next(), S_OK);
    EXPECT_STREQ(lexer.GetTokenText(), "b");
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DatumTest, LexerKeepsLongTokensWhole)
{
    // The length includes both quotes: 100002 characters.
    const std::string text = "\"" + std::string(100000, 'q') + "\"";
    Lexer lexer("long", text.data(), text.data() + text.size());
    EXPECT_EQ(lexer.Next(), S_OK);
    EXPECT_EQ(lexer.GetTokenLength(), text.size());
    EXPECT_EQ(lexer.GetTokenKind(), HuxScript::kToken_String);
}
