// The save manager's signed-in gamers: a gamer's stored save is read when the platform holds
// one and the defaults stand otherwise; an empty gamer is neither loaded nor kept; a gamer is
// kept once, with the value it was first given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "HuxScript/Datum.h"
#include "SaveDataKitScope.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "XBase/HuxPtr.h"

namespace
{
constexpr uint64_t kStored = 0x51;
constexpr uint64_t kFresh = 0x52;

class StoragePlatform final : public QuietPlatform
{
public:
    bool ReadStoredSave(uint64_t gamerCode, std::vector<uint8_t>* out) override
    {
        ++reads;
        if (gamerCode != kStored)
            return false;
        *out = image;
        return true;
    }
    std::vector<uint8_t> image;
    uint32_t reads = 0;
};

class SaveGameManGamerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Platform::SetModule(&platform);
        saves = HuxPtr<SaveGameMan>(new SaveGameMan);
    }
    void TearDown() override
    {
        saves = nullptr;
        Platform::SetModule(nullptr);
    }
    static std::string MainValue(uint64_t code)
    {
        const HuxScript::Datum* entry = SaveData::FindMainDataEntry(code, "Volume");
        return entry != nullptr ? entry->GetValueText() : "";
    }

    FreshSaveTree tree;
    StoragePlatform platform;
    HuxPtr<SaveGameMan> saves;
};

TEST_F(SaveGameManGamerTest, AStoredSaveIsReadAndWithoutOneTheGamerStartsEmpty)
{
    // A save written for the gamer earlier, then forgotten as at a new start.
    SaveData::AddGamer(kStored);
    const std::string text = "MainData = { Volume = 0.25; }";
    SaveData::ReplaceMainData(kStored, HuxScript::Datum::Load("test", text.data(), text.data() + text.size()).Get());
    ASSERT_EQ(SaveData::SaveMainFile(kStored, &platform.image), S_OK);
    SaveData::MakeMainFileImage(&platform.image);
    SaveData::RemoveGamer(kStored);
    ASSERT_EQ(SaveData::FindMainData(kStored), nullptr);

    saves->LoadGamer(HuxPlatform::Gamer(kStored, 0));
    EXPECT_EQ(MainValue(kStored), "0.25");
    saves->LoadGamer(HuxPlatform::Gamer(kFresh, 0));
    EXPECT_NE(SaveData::FindMainData(kFresh), nullptr) << "registered";
    EXPECT_EQ(MainValue(kFresh), "") << "nothing stored: nothing read";
    EXPECT_EQ(saves->GetLoadCount(), 2u);
    EXPECT_TRUE(saves->IsIdle());
}

TEST_F(SaveGameManGamerTest, AnEmptyGamerIsRefusedAndAGamerIsKeptOnce)
{
    saves->LoadGamer(HuxPlatform::Gamer());
    saves->TrackGamer(HuxPlatform::Gamer(), 1);
    EXPECT_EQ(saves->GetLoadCount(), 0u);
    EXPECT_EQ(platform.reads, 0u) << "the storage is not even asked";
    EXPECT_EQ(SaveData::FindMainData(0), nullptr);
    EXPECT_EQ(saves->GetTrackedCount(), 0u);

    saves->TrackGamer(HuxPlatform::Gamer(kFresh, 0), 1);
    saves->TrackGamer(HuxPlatform::Gamer(kFresh, 0), 7);
    EXPECT_EQ(saves->GetTrackedCount(), 1u);
    EXPECT_EQ(saves->GetTrackedValue(kFresh), 1u);
}
} // namespace

namespace
{
// A stored image that does not read (its length word past the image, or text that is no save)
// leaves the gamer on the defaults, registered and loaded, and the manager idle.
TEST_F(SaveGameManGamerTest, AStoredSaveThatDoesNotReadLeavesTheGamerOnTheDefaults)
{
    const std::string text = "not a save";
    std::vector<uint8_t> unreadable(text.begin(), text.end());
    SaveData::MakeMainFileImage(&unreadable);
    const std::vector<std::vector<uint8_t>> images = {
        {1, 2, 3, 4, 0xFF, 0xFF, 0xFF, 0x7F},
        unreadable,
    };
    for (const std::vector<uint8_t>& image : images)
    {
        SaveData::RemoveGamer(kStored);
        platform.image = image;
        const uint32_t loads = saves->GetLoadCount();
        saves->LoadGamer(HuxPlatform::Gamer(kStored, 0));
        EXPECT_NE(SaveData::FindMainData(kStored), nullptr) << image.size();
        EXPECT_EQ(MainValue(kStored), "") << image.size();
        EXPECT_EQ(saves->GetLoadCount(), loads + 1);
        EXPECT_TRUE(saves->IsIdle());
    }
    SaveData::RemoveGamer(kStored);
}
} // namespace
