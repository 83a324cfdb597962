// A game text's tokens: both marked forms are filled from one scan, so a value that itself holds
// a marked token (a gamer's chosen name, say) is shown as given and never filled again.
#include <gtest/gtest.h>

#include <string>

#include "Skurls/Gui/GuiText.h"

namespace
{
struct TokenCase
{
    const char* text;
    const char* value;
    const char* expected;
};

class ReplaceTokenTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(ReplaceTokenTest, EveryMarkedTokenBecomesTheValueOnce)
{
    Gui::Text text{XString(GetParam().text)};
    text.ReplaceToken("TeamName", GetParam().value);
    EXPECT_EQ(std::string(text.CStr()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, ReplaceTokenTest,
    ::testing::Values(TokenCase{"%TeamName% is out", "Reds", "Reds is out"},
                      TokenCase{"#TeamName# and %TeamName%", "Reds", "Reds and Reds"},
                      TokenCase{"TeamName %Team% %TeamName", "Reds", "TeamName %Team% %TeamName"},
                      TokenCase{"%TeamName%", "", ""},
                      TokenCase{"%TeamName% is out", "a#TeamName#b", "a#TeamName#b is out"},
                      TokenCase{"#TeamName# is out", "%TeamName%", "%TeamName% is out"}));
} // namespace
