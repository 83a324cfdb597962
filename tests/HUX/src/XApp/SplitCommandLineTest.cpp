/*
 * Checks how a command line is cut into arguments at blanks and quotes, and that null or empty
 * text succeeds with none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XApp/SplitCommandLine.h"

namespace
{
std::vector<std::string> Split(const char* text)
{
    XStringVector vector;
    // An entry is already there, so each case also shows that old contents are cleared, even for
    // null text.
    vector.push_back("left over");
    EXPECT_EQ(SplitCommandLine(vector, text), S_OK);
    std::vector<std::string> out;
    for (const XString& s : vector)
        out.emplace_back(static_cast<const char*>(s));
    return out;
}
} // namespace

TEST(SplitCommandLineTest, Table)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> arguments;
    };
    // A quote groups only at the start of an argument; inside one it is an ordinary character. A
    // closing quote ends the argument without a blank, and empty quotes give none.
    const Case cases[] = {
        {"  plain \"with blank\" \"\"x", {"plain", "with blank", "x"}},
        {"", {}},
        {nullptr, {}},
        {" \t\r\n\v\f ", {}},
        {"a\tb\nc\rd\ve\ff", {"a", "b", "c", "d", "e", "f"}},
        {"/W:800 /H:600", {"/W:800", "/H:600"}},
        {"\"unterminated quote", {"unterminated quote"}},
        {"in\"side", {"in\"side"}},
        {"\"a\"\"b\"", {"a", "b"}},
        {"\"\"", {}},
        {"/CONFIG:root:/Default.cfg", {"/CONFIG:root:/Default.cfg"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Split(c.text), c.arguments) << (c.text != nullptr ? c.text : "(null)");
}
