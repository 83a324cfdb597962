/*
 * Checks the helpers that turn short names into kit paths and bank file names, and the filter for
 * bank names.
 */
#include <gtest/gtest.h>

#include "XSound/XAudioPaths.h"

TEST(XAudioPaths, TheBusTableRunsFromMasterToFanfares)
{
    EXPECT_STREQ(XAudioBusPath(0), "bus:/Master");
    EXPECT_STREQ(XAudioBusPath(4), "bus:/Speech");
    EXPECT_STREQ(XAudioBusPath(9), "bus:/Fanfares");
    EXPECT_EQ(XAudioBusPath(10), nullptr);
}

TEST(XAudioPaths, NamesBecomePaths)
{
    EXPECT_EQ(XAudioEventPath("UI/Click", nullptr), "event:/UI/Click");
    EXPECT_EQ(XAudioSnapshotPath("Pause"), "snapshot:/Pause");
    // The base drops the last four characters, whatever they are, if the name is longer than four:
    // Extra.bank keeps its dot, abcde becomes a, and abcd stays whole.
    EXPECT_EQ(XAudioMasterBankBase("Skurls.fev"), "Skurls");
    EXPECT_EQ(XAudioMasterBankBase("abc"), "abc") << "no extension to drop";
    EXPECT_EQ(XAudioMasterBankBase("Extra.bank"), "Extra.");
    EXPECT_EQ(XAudioMasterBankBase("a.b"), "a.b");
    EXPECT_EQ(XAudioMasterBankBase("abcd"), "abcd");
    EXPECT_EQ(XAudioMasterBankBase("abcde"), "a");
    EXPECT_EQ(XAudioMasterBankFile("/d/", "Skurls"), "/d/Skurls.bank");
    EXPECT_EQ(XAudioMasterStringsFile("/d/", "Skurls"), "/d/Skurls.strings.bank");
}

TEST(XAudioPaths, OnlyNamesBelowTheDirectoryAreSafe)
{
    struct Case
    {
        const char* name;
        bool safe;
    };
    // Two dots are refused only as a whole path part, so a..b.bank passes while a/.. does not.
    // Empty parts, as in a//x.bank and a/, are refused too.
    const Case cases[] = {
        {"Amb_China.bank", true}, {"Sub/Amb.bank", true},
        {"a..b.bank", true},      {"..", false},
        {"../x.bank", false},     {"a/../x.bank", false},
        {"a/..", false},          {"/x.bank", false},
        {"a\\x.bank", false},     {"C:x.bank", false},
        {"a//x.bank", false},     {"a/", false},
        {"./x.bank", false},      {"", false},
        {"x\n.bank", false},      {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XAudioIsSafeBankName(c.name), c.safe) << (c.name != nullptr ? c.name : "(null)");
}
