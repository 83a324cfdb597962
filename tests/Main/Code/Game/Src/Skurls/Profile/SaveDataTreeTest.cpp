/*
 * Exercises the SaveData tree directly: gamer nodes, slots, the dirty state, the content hash and
 * the default sibling. The tree is state shared by the whole process, so the tests begin with a
 * FreshSaveTree and then add the gamers they need. Parsed datums supply the content, and results
 * are read from the live tree, from accessor return values or, for slots, from the saved file
 * parsed again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "SaveDataKitScope.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/XMemoryStream.h"

using HuxScript::Datum;

namespace
{
// The end of the text is passed explicitly, so no terminator is relied on. Where the result is
// used as Parse(...).Get() in a call, the datum is held only until that statement ends.
HuxPtr<Datum> Parse(const std::string& text)
{
    return Datum::Load("test", text.data(), text.data() + text.size());
}

// Names come back in child order, so comparing the lists checks order as well as content. A null
// datum gives an empty list, which makes a comparison fail instead of crashing.
std::vector<std::string> ChildNames(const Datum* datum)
{
    std::vector<std::string> names;
    for (uint32_t i = 0; datum != nullptr && i < datum->GetChildCount(); ++i)
        names.push_back(datum->GetChild(i)->GetNameText());
    return names;
}

// The gamer's MainData with one key changed, installed the way the accessors install it.
void ChangeKey(uint64_t code, const char* key, uint32_t value)
{
    HuxPtr<Datum> copy = SaveData::LockMainData(code);
    ASSERT_TRUE(copy);
    // A negative result is taken to mean that the key is absent, and the key is then added.
    if (HuxScript::SetNumber(copy.Get(), key, value) < 0)
        HuxScript::AddNumber(copy.Get(), key, value);
    // Installing before Unlock keeps the read, the change and the store inside one lock.
    SaveData::SetMainData(code, copy.Get());
    SaveData::Unlock();
}

TEST(SaveDataTreeTest, AGamerNeverAddedHasNothingAndFailsTheFileOperations)
{
    FreshSaveTree tree;
    EXPECT_EQ(SaveData::GetGamerCount(), 0u);
    EXPECT_EQ(SaveData::FindMainData(5), nullptr);
    EXPECT_FALSE(SaveData::IsDirty(5));
    EXPECT_EQ(SaveData::AddSlot(5, "s"), -1);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    EXPECT_EQ(SaveData::WriteMainFile(5, stream.Get()), E_FAIL);
    // The size shows that the refused write put nothing into the stream before failing.
    EXPECT_EQ(stream->GetSize(), 0u);
    EXPECT_EQ(SaveData::ReadMainFile(5, stream.Get()), E_FAIL);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SaveData::SaveMainFile(5, &bytes), E_FAIL);
    EXPECT_EQ(SaveData::LockMainData(5), nullptr);
    // These calls give no result to check, so the count and the lookup after them show that none
    // of them created gamer 5 as a side effect.
    SaveData::MarkSynced(5, true);
    SaveData::ReplaceMainData(5, Parse("MainData = { A = 1; }").Get());
    SaveData::RemoveGamer(5);
    EXPECT_EQ(SaveData::GetGamerCount(), 0u);
    EXPECT_EQ(SaveData::FindMainData(5), nullptr);
}

TEST(SaveDataTreeTest, TheTreeHangsTheGamerListUnderTheVersionAndKeepsEachGamersNodesInOrder)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::AddGamer(2);
    SaveData::AddGamer(1);
    Datum* root = SaveData::GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ChildNames(root), std::vector<std::string>({"VersionName"}));
    Datum* version = root->GetChild(0);
    EXPECT_STREQ(version->GetValueText(), "dystopia");
    EXPECT_EQ(ChildNames(version), std::vector<std::string>({"GamerList"}));
    Datum* list = version->GetChild(0);
    EXPECT_EQ(ChildNames(list), std::vector<std::string>({"Gamer", "Gamer"}))
        << "a mapped code keeps its one node";
    EXPECT_EQ(ChildNames(list->GetChild(0)), std::vector<std::string>({"ClipData", "MainData", "SlotList"}));
    // Pointers are compared, so the lookup must return the node in the tree itself and not a copy;
    // MainData is child 1, after ClipData.
    EXPECT_EQ(SaveData::FindMainData(1), list->GetChild(0)->GetChild(1));
    EXPECT_EQ(SaveData::FindMainData(2), list->GetChild(1)->GetChild(1));
}

TEST(SaveDataTreeTest, AddRemoveAndAddAgainGivesAFreshNodeAtTheEnd)
{
    FreshSaveTree tree;
    SaveData::AddGamer(1);
    SaveData::AddGamer(2);
    SaveData::ReplaceMainData(1, Parse("MainData = { Old = 1; }").Get());
    SaveData::RemoveGamer(1);
    EXPECT_EQ(SaveData::GetGamerCount(), 1u);
    EXPECT_EQ(SaveData::FindMainData(1), nullptr);
    EXPECT_NE(SaveData::FindMainData(2), nullptr);
    SaveData::AddGamer(1);
    EXPECT_EQ(SaveData::GetGamerCount(), 2u);
    ASSERT_NE(SaveData::FindMainData(1), nullptr);
    EXPECT_EQ(SaveData::FindMainData(1)->GetChildCount(), 0u) << "the removed gamer's data went with it";
    Datum* list = SaveData::GetRoot()->GetChild(0)->GetChild(0);
    // With its first node gone, gamer 2 has moved up to index 0, so the node added again for gamer
    // 1 is at index 1.
    EXPECT_EQ(SaveData::FindMainData(1), list->GetChild(1)->GetChild(1));
    EXPECT_TRUE(SaveData::IsDirty(1));
}

TEST(SaveDataTreeTest, ManyGamersStayMappedThroughGrowthAndShrinkOfTheMap)
{
    FreshSaveTree tree;
    for (uint64_t code = 1; code <= 40; ++code)
        SaveData::AddGamer(code * 977);
    // Odd multiples go first, leaving the 20 even ones. Looking up all 40 codes afterwards would
    // expose an entry lost or left behind while the map changed size.
    for (uint64_t code = 1; code <= 40; code += 2)
        SaveData::RemoveGamer(code * 977);
    EXPECT_EQ(SaveData::GetGamerCount(), 20u);
    for (uint64_t code = 1; code <= 40; ++code)
        EXPECT_EQ(SaveData::FindMainData(code * 977) != nullptr, code % 2 == 0) << code;
    for (uint64_t code = 2; code <= 40; code += 2)
        SaveData::RemoveGamer(code * 977);
    EXPECT_EQ(SaveData::GetGamerCount(), 0u);
}

TEST(SaveDataTreeTest, SlotsAreAppendedByIndexAndReplacedByACopyNamedSlot)
{
    FreshSaveTree tree;
    SaveData::AddGamer(3);
    EXPECT_EQ(SaveData::AddSlot(3, "first"), 0);
    EXPECT_EQ(SaveData::AddSlot(3, "second"), 1);
    HuxPtr<Datum> replacement(Datum::Create());
    // The name is expected to become Slot in the tree, while the value and the children are
    // carried over.
    replacement->SetName("Other");
    replacement->SetValue("kept");
    replacement->AddChild("Inner", "2");
    SaveData::ReplaceSlot(3, 1, replacement.Get());
    // Only indexes 0 and 1 exist, so this call must neither add a slot nor change one; the saved
    // file still lists two.
    SaveData::ReplaceSlot(3, 9, replacement.Get());
    // Added after the replacement, this child would show up in the saved slot if the tree shared
    // the caller's datum.
    replacement->AddChild("Later", "x");
    std::vector<uint8_t> bytes;
    ASSERT_EQ(SaveData::SaveMainFile(3, &bytes), S_OK);
    HuxPtr<Datum> file = Datum::Load("t", reinterpret_cast<const char*>(bytes.data()),
                                     reinterpret_cast<const char*>(bytes.data()) + bytes.size());
    ASSERT_TRUE(file);
    const Datum* slots = file->Find("SlotList");
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(ChildNames(slots), std::vector<std::string>({"Slot", "Slot"}));
    EXPECT_STREQ(slots->GetChild(0)->GetValueText(), "first");
    EXPECT_STREQ(slots->GetChild(1)->GetValueText(), "kept");
    EXPECT_EQ(ChildNames(slots->GetChild(1)), std::vector<std::string>({"Inner"}))
        << "a copy, not the caller's datum";
}

TEST(SaveDataTreeTest, DirtyFollowsTheMarksAndTheContent)
{
    FreshSaveTree tree;
    SaveData::AddGamer(4);
    SaveData::ReplaceMainData(4, Parse("MainData = { A = 1; }").Get());
    EXPECT_TRUE(SaveData::IsDirty(4)) << "nothing marked yet";
    SaveData::MarkSynced(4, true);
    EXPECT_FALSE(SaveData::IsDirty(4));
    // Passing false makes the gamer dirty even though the content still equals what was last
    // marked.
    SaveData::MarkSynced(4, false);
    EXPECT_TRUE(SaveData::IsDirty(4)) << "marked dirty though nothing changed";
    SaveData::MarkSynced(4, true);
    EXPECT_FALSE(SaveData::IsDirty(4));
    ChangeKey(4, "A", 2);
    EXPECT_TRUE(SaveData::IsDirty(4)) << "a changed key";
    SaveData::MarkSynced(4, true);
    // The mark was taken with A at 2, so a full store of 2 again leaves the gamer clean: dirtiness
    // depends on the content, not on whether a write took place.
    ChangeKey(4, "A", 2);
    EXPECT_FALSE(SaveData::IsDirty(4)) << "the same value again";
}

TEST(SaveDataTreeTest, TheContentHashIsFortyEightUpperCaseDigitsOfTheMainDataAlone)
{
    FreshSaveTree tree;
    SaveData::AddGamer(5);
    SaveData::AddGamer(6);
    SaveData::ReplaceMainData(5, Parse("MainData = { A = 1; }").Get());
    SaveData::ReplaceMainData(6, Parse("MainData = { A = 1; }").Get());
    SaveData::ReplaceClipData(6, Parse("ClipData = { Clip = 1; }").Get());
    SaveData::AddSlot(6, "slot");
    // The text is copied into a string of its own, so the value taken here can still be compared
    // after the later calls for gamer 6.
    const std::string hash(SaveData::GetContentHash(5));
    ASSERT_EQ(hash.size(), 48u);
    // The cast matters because isdigit is undefined for a negative char value.
    for (char c : hash)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << hash;
    EXPECT_EQ(hash, std::string(SaveData::GetContentHash(6))) << "clip data and slots are not hashed";
    SaveData::ReplaceMainData(6, Parse("MainData = { A = 2; }").Get());
    EXPECT_NE(hash, std::string(SaveData::GetContentHash(6)));
}

TEST(SaveDataTreeTest, TheDefaultSiblingIsReadFromMainData)
{
    FreshSaveTree tree;
    struct Case
    {
        const char* name;
        const char* mainData; // null: the gamer is not added
        uint32_t index;
    };
    // Zero is a real index and must stay distinct from kNoSibling, which covers a missing gamer, a
    // missing key and a value that is not a number.
    const Case cases[] = {
        {"no save data", nullptr, GamerSibling::kNoSibling},
        {"no key", "MainData = { Other = 1; }", GamerSibling::kNoSibling},
        {"not a number", "MainData = { DefaultSibling = \"x\"; }", GamerSibling::kNoSibling},
        {"zero", "MainData = { DefaultSibling = 0; }", 0},
        {"three", "MainData = { DefaultSibling = 3; }", 3},
    };
    uint64_t code = 100;
    for (const Case& c : cases)
    {
        // The cases use codes 101 to 105, one each, so data installed for one case cannot answer
        // for another, and 101 is never added.
        ++code;
        if (c.mainData != nullptr)
        {
            SaveData::AddGamer(code);
            SaveData::ReplaceMainData(code, Parse(c.mainData).Get());
        }
        const HuxPlatform::Gamer gamer(code, 0);
        const GamerSibling sibling = SaveData::GetDefaultSibling(gamer);
        EXPECT_EQ(sibling.GetSiblingIndex(), c.index) << c.name;
        // The gamer code is expected in the result even when no sibling was found.
        EXPECT_EQ(sibling.GetGamer(), code) << c.name;
    }
}
} // namespace
