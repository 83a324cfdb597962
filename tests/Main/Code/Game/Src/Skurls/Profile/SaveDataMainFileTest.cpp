/*
 * Drives a gamer's main file both ways: the tree is saved as text, the text is wrapped in a padded
 * image, and image or plain text is read back into a gamer. Every test builds a FreshSaveTree
 * first, because the static SaveData calls all work on one shared tree. Accepted input has to
 * reproduce the main data and slots, while refused input has to return E_FAIL and leave the
 * gamer's data and dirty flag alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "SaveDataKitScope.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/XMemoryStream.h"

using HuxScript::Datum;

namespace
{
// Callers pass Get() of the returned temporary, which lets go of its datum at the end of that
// statement, so the save tree must keep its own hold on what it is given.
HuxPtr<Datum> Parse(const std::string& text)
{
    return Datum::Load("test", text.data(), text.data() + text.size());
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The bare text, without padding or length bytes. A failed save is reported but does not stop the
// calling test.
std::string MainFileText(uint64_t code)
{
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SaveData::SaveMainFile(code, &bytes), S_OK);
    return std::string(bytes.begin(), bytes.end());
}

// Name by name and value by value, depth first.
void ExpectSameTree(const Datum* a, const Datum* b, const std::string& path)
{
    // A failed ASSERT leaves only this call, so the siblings are still compared. The child counts
    // must match before the loop, which indexes both nodes by a's count.
    ASSERT_NE(a, nullptr) << path;
    ASSERT_NE(b, nullptr) << path;
    EXPECT_STREQ(a->GetNameText(), b->GetNameText()) << path;
    EXPECT_STREQ(a->GetValueText(), b->GetValueText()) << path;
    ASSERT_EQ(a->GetChildCount(), b->GetChildCount()) << path;
    for (uint32_t i = 0; i < a->GetChildCount(); ++i)
        ExpectSameTree(a->GetChild(i), b->GetChild(i), path + "." + a->GetChild(i)->GetNameText());
}

// A main file text of exactly size bytes at the current version: a padding value fills it.
const std::string kHead = "MainFile = { VersionName = \"dystopia\"; MainData = { Pad = \"";
const std::string kTail = "\"; } SlotList = { } }";
// Head and tail take 59 + 21 = 80 characters, so a size of 100 gives 20 of padding. A size below
// 80 would wrap the unsigned subtraction.
std::string TextOfSize(size_t size)
{
    return kHead + std::string(size - kHead.size() - kTail.size(), 'p') + kTail;
}

// Escaped quotes and nested groups, so that a round trip has to restore both.
const char* const kGamerData =
    "MainData = { Volume = 0.5; Name = \"Ann \\\"A\\\"\"; Teams = { Team = { Name = \"T\"; } } }";

TEST(SaveDataMainFileTest, TheMainFileCarriesVersionMainDataAndSlotsInCrlfLines)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse("MainData = { A = 1; }").Get());
    SaveData::ReplaceClipData(1, Parse("ClipData = { Clip = 1; }").Get());
    SaveData::AddSlot(1, "one");
    const std::string text = MainFileText(1);
    EXPECT_EQ(text.rfind("MainFile =\r\n{\r\n    VersionName = \"dystopia\";\r\n    MainData =\r\n    {\r\n  "
                         "      A = 1;\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("Clip"), std::string::npos) << "clip data is not part of the file";
    EXPECT_NE(text.find("    SlotList =\r\n    {\r\n        Slot = \"one\";"), std::string::npos) << text;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "every line ends in CR LF";
    EXPECT_NE(SaveData::FindMainData(1), nullptr) << "the file shares the gamer's nodes and lets them go";
    EXPECT_EQ(SaveData::FindMainData(1)->GetChildCount(), 1u);
}

TEST(SaveDataMainFileTest, AFileReadIntoASecondGamerGivesTheSameMainDataAndLeavesItClean)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse(kGamerData).Get());
    SaveData::AddSlot(1, "s0");
    SaveData::AddSlot(1, "s1");
    std::vector<uint8_t> image;
    ASSERT_EQ(SaveData::SaveMainFile(1, &image), S_OK);
    SaveData::MakeMainFileImage(&image);
    ASSERT_EQ(image.size(), SaveData::kMainFileImageSize);
    SaveData::AddGamer(2);
    // A slot of its own makes gamer 2 dirty, so the load has something to replace and a flag to
    // clear.
    SaveData::AddSlot(2, "stale");
    EXPECT_TRUE(SaveData::IsDirty(2));
    ASSERT_EQ(SaveData::LoadMainFile(2, image), S_OK);
    ExpectSameTree(SaveData::FindMainData(1), SaveData::FindMainData(2), "MainData");
    EXPECT_FALSE(SaveData::IsDirty(2));
    EXPECT_EQ(MainFileText(1), MainFileText(2)) << "the slots replaced the gamer's own one for one";
}

TEST(SaveDataMainFileTest, TheImageIsPaddedAndEndsInTheTextLength)
{
    struct Case
    {
        size_t text;
        size_t image;
    };
    // The image is the larger of 409600 and text + 4: 409596 just fits, 409597 grows it by one
    // byte, and 100 is padded up.
    const Case cases[] = {{409596, 409600}, {409597, 409601}, {409600, 409604}, {100, 409600}};
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    for (const Case& c : cases)
    {
        const std::string text = TextOfSize(c.text);
        std::vector<uint8_t> image = Bytes(text);
        SaveData::MakeMainFileImage(&image);
        ASSERT_EQ(image.size(), c.image) << c.text;
        // The length is stored low byte first: 409597 is 0x63FFD, so the image ends in FD 3F 06
        // 00.
        const uint32_t stored = uint32_t(image[c.image - 4]) | uint32_t(image[c.image - 3]) << 8 |
                                uint32_t(image[c.image - 2]) << 16 | uint32_t(image[c.image - 1]) << 24;
        EXPECT_EQ(stored, c.text);
        // Emptied first, so a Pad left by the previous case can't pass for this one's.
        SaveData::ReplaceMainData(1, Parse("MainData = { }").Get());
        ASSERT_EQ(SaveData::LoadMainFile(1, image), S_OK) << c.text << ": the length bytes are not text";
        const Datum* pad = SaveData::FindMainDataEntry(1, "Pad");
        ASSERT_NE(pad, nullptr) << c.text;
        EXPECT_EQ(pad->GetValueLength(), c.text - kHead.size() - kTail.size()) << c.text;
    }
}

TEST(SaveDataMainFileTest, AnImageThatDoesNotHoldToItsLengthIsRefusedAndNothingInstalled)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse("MainData = { Kept = 1; }").Get());
    // Clears the dirty flag that the setup may have left, so a refused load that touches it shows.
    SaveData::MarkSynced(1, true);
    std::vector<uint8_t> good = Bytes(TextOfSize(2000));
    SaveData::MakeMainFileImage(&good);
    // 2000 is stored as D0 07 00 00. With the last byte gone, the final four bytes start one
    // earlier and read as at least 0x07D000, 512000, more than the image holds.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    std::vector<uint8_t> zeroLength = good;
    // The two low bytes hold all of 2000, so clearing them makes the length zero.
    zeroLength[good.size() - 4] = 0;
    zeroLength[good.size() - 3] = 0;
    std::vector<uint8_t> tooLong = good;
    // Makes the length 0x7F07D0, over eight million.
    tooLong[good.size() - 2] = 0x7F;
    std::vector<uint8_t> textInPadding = good;
    // Index 3000 lies past the 2000 bytes of text and before the length bytes.
    textInPadding[3000] = 'x';
    std::vector<uint8_t> aboveCap(SaveData::kMainFileImageCap + 1, 0);
    struct Case
    {
        const char* name;
        const std::vector<uint8_t>* image;
    };
    const std::vector<uint8_t> empty;
    const std::vector<uint8_t> tiny = {1, 0, 0};
    const Case cases[] = {{"truncated", &truncated},           {"zero length", &zeroLength},
                          {"length past the image", &tooLong}, {"bytes after the text", &textInPadding},
                          {"above the cap", &aboveCap},        {"empty", &empty},
                          {"shorter than a length", &tiny}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(SaveData::LoadMainFile(1, *c.image), E_FAIL) << c.name;
        ASSERT_NE(SaveData::FindMainDataEntry(1, "Kept"), nullptr) << c.name;
        EXPECT_FALSE(SaveData::IsDirty(1)) << c.name;
    }
    // The unaltered image loads, so the refusals above come from the changes made to the copies.
    EXPECT_EQ(SaveData::LoadMainFile(1, good), S_OK);
}

TEST(SaveDataMainFileTest, AFileMissingAPartOrNotAMainFileInstallsNothing)
{
    // In turn: no version, no main data, no slot list, another root name, and text that breaks off
    // inside the main data.
    const char* const files[] = {
        "MainFile = { MainData = { New = 1; } SlotList = { } }",
        "MainFile = { VersionName = \"dystopia\"; SlotList = { } }",
        "MainFile = { VersionName = \"dystopia\"; MainData = { New = 1; } }",
        "Other = { VersionName = \"dystopia\"; MainData = { New = 1; } SlotList = { } }",
        "MainFile = { VersionName = \"dystopia\"; MainData = { New = 1; ",
    };
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::ReplaceMainData(1, Parse("MainData = { Kept = 1; }").Get());
    SaveData::AddSlot(1, "mine");
    SaveData::MarkSynced(1, true);
    // Holds main data and slots together, so a partial install of either would change the text.
    const std::string before = MainFileText(1);
    for (const char* file : files)
    {
        // ReadMainFile is given the plain text, with no padding or length bytes behind it.
        HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(file, static_cast<uint32_t>(strlen(file))));
        EXPECT_EQ(SaveData::ReadMainFile(1, stream.Get()), E_FAIL) << file;
        EXPECT_EQ(MainFileText(1), before) << file;
        EXPECT_FALSE(SaveData::IsDirty(1)) << file;
    }
}
} // namespace
