// The name trie: which bytes fold into which symbol, lookups of folded keys, the first
// element winning, removal freeing exactly the nodes left empty, the depth-first matching
// search with its prefix limit, and what an insertion does when every node is in use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/XTrie.h"

namespace
{
struct Named
{
    std::string name;
    const char* GetName() const { return name.c_str(); }
};

using Trie = xtl::XTrie<Named>;

// The symbol the alphabet gives a byte, written out from its table of ranges.
uint8_t ExpectedSymbol(uint32_t b)
{
    if (b >= 'A' && b <= 'Z')
        return static_cast<uint8_t>(b - 'A');
    if (b >= 'a' && b <= 'z')
        return static_cast<uint8_t>(b - 'a');
    if (b >= '0' && b <= '9')
        return static_cast<uint8_t>(26 + b - '0');
    if (b == 0)
        return 38;
    const bool separator = (b >= 0x20 && b <= 0x23) || (b >= 0x25 && b <= 0x2A) || (b >= 0x2D && b <= 0x2F) ||
                           b == 0x3A || b == 0x3B || b == 0x40 || b == 0x5C || b == 0x5E || b == 0x5F ||
                           b == 0x7C;
    return separator ? 36 : 39;
}

TEST(XTrie, EveryByteFoldsAsTheAlphabetSays)
{
    Trie trie;
    for (uint32_t b = 0; b < 256; ++b)
        EXPECT_EQ(trie.Symbol(static_cast<char>(b)), ExpectedSymbol(b)) << "byte " << b;
    EXPECT_EQ(trie.SymbolCharacter(0), 'A');
    EXPECT_EQ(trie.SymbolCharacter(35), '9');
    EXPECT_EQ(trie.SymbolCharacter(36), '.');
}

struct LookupCase
{
    const char* name;
    HRESULT expected;
};

class XTrieLookup : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(XTrieLookup, FindsFoldedKeys)
{
    Trie trie;
    Named stored{"EffectsPass:EffectsLayer"};
    ASSERT_EQ(trie.Insert(&stored), S_OK);
    Named* found = reinterpret_cast<Named*>(1);
    EXPECT_EQ(trie.Find(GetParam().name, &found), GetParam().expected);
    EXPECT_EQ(found, GetParam().expected == S_OK ? &stored : nullptr);
    EXPECT_TRUE(trie.Validate());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, XTrieLookup,
    ::testing::Values(
        LookupCase{"EffectsPass:EffectsLayer", S_OK}, LookupCase{"effectspass.effectslayer", S_OK},
        LookupCase{"EFFECTSPASS_EFFECTSLAYER", S_OK}, LookupCase{"EffectsPass|EffectsLayer", S_OK},
        LookupCase{"EffectsPass EffectsLayer", S_OK}, LookupCase{"EffectsPassEffectsLayer", S_FALSE},
        LookupCase{"EffectsPass", S_FALSE}, LookupCase{"EffectsPass:EffectsLayers", S_FALSE},
        LookupCase{"", S_FALSE}, LookupCase{"EffectsPass$EffectsLayer", E_FAIL},
        LookupCase{"EffectsPass,EffectsLayer", E_FAIL}, LookupCase{"Effects\x80Pass", E_FAIL},
        LookupCase{"Zz$", E_FAIL}, LookupCase{nullptr, E_FAIL}));

TEST(XTrie, InvalidKeysNeverTouchTheTrie)
{
    Trie trie;
    Named bad{"Foo$Bar"};
    EXPECT_EQ(trie.Insert(&bad), E_FAIL);
    EXPECT_EQ(trie.GetStatistics().nodes, 1u);
    EXPECT_EQ(trie.GetStatistics().elements, 0u);
    EXPECT_EQ(trie.Remove("Foo$Bar"), E_FAIL);
    EXPECT_EQ(trie.Find("Foo"), nullptr);
}

TEST(XTrie, TheEmptyNameLivesOnTheRoot)
{
    Trie trie;
    Named empty{""};
    ASSERT_EQ(trie.Insert(&empty), S_OK);
    EXPECT_EQ(trie.Find(""), &empty);
    EXPECT_EQ(trie.GetStatistics().nodes, 1u);
}

TEST(XTrie, TheFirstElementUnderAKeyStays)
{
    Trie trie;
    Named first{"Font"};
    Named second{"FONT"};
    ASSERT_EQ(trie.Insert(&first), S_OK);
    EXPECT_EQ(trie.Insert(&second), S_FALSE);
    EXPECT_EQ(trie.Find("font"), &first);
    EXPECT_EQ(trie.GetStatistics().elements, 1u);
    EXPECT_EQ(trie.GetStatistics().peakElements, 1u);
}

TEST(XTrie, RemovingTheOnlyKeyLeavesAFreshRoot)
{
    Trie trie;
    Named only{"WhiteSquare"};
    ASSERT_EQ(trie.Insert(&only), S_OK);
    EXPECT_EQ(trie.GetStatistics().nodes, 12u);
    EXPECT_EQ(trie.Remove("whitesquare"), S_OK);
    EXPECT_EQ(trie.GetStatistics().nodes, 1u);
    EXPECT_EQ(trie.GetStatistics().peakNodes, 12u);
    EXPECT_EQ(trie.GetStatistics().elements, 0u);
    EXPECT_EQ(trie.Find("WhiteSquare"), nullptr);
    EXPECT_TRUE(trie.Validate());
    // The fresh root takes node 0 again: a new key grows from it as before.
    ASSERT_EQ(trie.Insert(&only), S_OK);
    EXPECT_EQ(trie.Find("WhiteSquare"), &only);
}

TEST(XTrie, RemovingAPrefixKeyKeepsTheLongerKey)
{
    Trie trie;
    Named menu{"Menu"};
    Named button{"MenuButton"};
    ASSERT_EQ(trie.Insert(&menu), S_OK);
    ASSERT_EQ(trie.Insert(&button), S_OK);
    const uint32_t nodes = trie.GetStatistics().nodes;
    EXPECT_EQ(trie.Remove("Menu"), S_OK);
    EXPECT_EQ(trie.GetStatistics().nodes, nodes);
    EXPECT_EQ(trie.Find("Menu"), nullptr);
    EXPECT_EQ(trie.Find("MenuButton"), &button);
    // Removing the longer key now frees the whole branch.
    EXPECT_EQ(trie.Remove("MenuButton"), S_OK);
    EXPECT_EQ(trie.GetStatistics().nodes, 1u);
    EXPECT_TRUE(trie.Validate());
}

TEST(XTrie, RemovingAMissingPathAnswersOne)
{
    Trie trie;
    Named menu{"Menu"};
    ASSERT_EQ(trie.Insert(&menu), S_OK);
    EXPECT_EQ(trie.Remove("Menus"), S_FALSE);
    EXPECT_EQ(trie.Remove("Mob"), S_FALSE);
    // A path without an element is removed as a path: nothing stored goes.
    EXPECT_EQ(trie.Remove("Men"), S_OK);
    EXPECT_EQ(trie.Find("Menu"), &menu);
    EXPECT_EQ(trie.GetStatistics().elements, 1u);
}

struct MatchCase
{
    const char* prefix;
    const char* pattern;
    const char* expected; // null: E_FAIL
};

class XTrieMatching : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(XTrieMatching, FindsTheFirstMatchDepthFirst)
{
    Trie trie;
    std::vector<Named> names = {{"Menu"}, {"MenuMainButton"}, {"MenuButton"}, {"Menu_Back"}, {"Other"}};
    for (Named& n : names)
        ASSERT_EQ(trie.Insert(&n), S_OK);
    Named* found = reinterpret_cast<Named*>(1);
    const HRESULT hr = trie.FindMatching(GetParam().prefix, GetParam().pattern, &found);
    if (GetParam().expected == nullptr)
    {
        EXPECT_EQ(hr, E_FAIL);
        EXPECT_EQ(found, nullptr);
    }
    else
    {
        ASSERT_EQ(hr, S_OK);
        EXPECT_STREQ(found->GetName(), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Searches, XTrieMatching,
                         ::testing::Values(
                             // 'B' comes before 'M' among the children, so the shorter branch wins.
                             MatchCase{"Menu", "Button", "MenuButton"},
                             // The separator (36) comes after every letter.
                             MatchCase{"menu", "Back", "Menu_Back"}, MatchCase{"Menu", "", "MenuButton"},
                             // The element under the prefix itself is never longer than the prefix.
                             MatchCase{"Menu", "Menu", nullptr}, MatchCase{"Menu", "Missing", nullptr},
                             // The pattern is matched as written, case and all.
                             MatchCase{"Menu", "button", nullptr},
                             // A prefix that runs past an element searches from that element on.
                             MatchCase{"MenuX", "Button", "MenuMainButton"},
                             MatchCase{"MenuX", "tton", "MenuButton"},
                             // A prefix that runs off the trie where no element is stored fails.
                             MatchCase{"Mex", "", nullptr}, MatchCase{"Men$", "", nullptr},
                             MatchCase{"", "ther", "Other"}));

TEST(XTrie, MatchingTakesPrefixesUpTo262Bytes)
{
    Trie trie;
    const std::string longest(262, 'a');
    Named a{longest + "Button"};
    Named b{longest + "zButton"};
    ASSERT_EQ(trie.Insert(&a), S_OK);
    ASSERT_EQ(trie.Insert(&b), S_OK);
    Named* found = nullptr;
    ASSERT_EQ(trie.FindMatching(longest.c_str(), "Button", &found), S_OK);
    EXPECT_EQ(found, &a);
    EXPECT_EQ(trie.FindMatching((longest + "z").c_str(), "Button", &found), E_FAIL);
    EXPECT_EQ(found, nullptr);
}

TEST(XTrie, AnInsertionWithNoNodeLeftIsRefusedAndFreesItsPath)
{
    Trie trie;
    // One key that takes every node but two: 131,070 bytes below the root.
    Named full{std::string(Trie::kMaxNodes - 2, 'A')};
    ASSERT_EQ(trie.Insert(&full), S_OK);
    ASSERT_EQ(trie.GetStatistics().nodes, Trie::kMaxNodes - 1);

    // Three new nodes are needed, one is left: the one taken is given back.
    Named three{"BCD"};
    EXPECT_EQ(trie.Insert(&three), E_OUTOFMEMORY);
    EXPECT_EQ(trie.GetStatistics().nodes, Trie::kMaxNodes - 1);
    EXPECT_EQ(trie.Find("B"), nullptr);
    EXPECT_EQ(trie.Remove("B"), S_FALSE);
    EXPECT_TRUE(trie.Validate());

    // The last node serves a one-byte key; after it nothing more fits.
    Named one{"B"};
    EXPECT_EQ(trie.Insert(&one), S_OK);
    Named another{"C"};
    EXPECT_EQ(trie.Insert(&another), E_OUTOFMEMORY);
    EXPECT_EQ(trie.GetStatistics().nodes, Trie::kMaxNodes);
    EXPECT_EQ(trie.GetStatistics().elements, 2u);

    // Removing the long key gives every node of its path back.
    EXPECT_EQ(trie.Remove(full.GetName()), S_OK);
    EXPECT_EQ(trie.GetStatistics().nodes, 2u);
    EXPECT_EQ(trie.Find("B"), &one);
    EXPECT_TRUE(trie.Validate());
}
} // namespace
