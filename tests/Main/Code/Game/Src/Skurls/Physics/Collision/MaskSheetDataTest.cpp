// The mask sheet the Core bundle ships as the image "Masks", and the code that makes it: our
// creature's silhouette at its fixed rectangle, plain boxes at the projectile's, the long flat
// box's and every named mask's rectangle of GameOptions.txt, stored upside down as the sheet
// reader expects. The test makes the bundle again and compares it with the shipped file; with
// HUX_WRITE_BOOT_DATA set it writes the file instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "CreatureSilhouette.h"
#include "MaskTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"

namespace
{
constexpr uint16_t kSheetWidth = 960;
constexpr uint16_t kSheetHeight = 96;
constexpr const char* kCoreBundle = HUX_BUNDLE_SOURCE_DIR "/DataIOS/Bundles/Core.bdl";
constexpr uint32_t kSet = 0xFFFFFFFFu;

struct Rect
{
    int32_t left, top, right, bottom;
};
constexpr Rect kCreature = {24, 18, 46, 54};
constexpr Rect kFixedBoxes[] = {{90, 14, 104, 24}, {704, 18, 956, 20}};

using CreatureSilhouette::Contains;

std::vector<Rect> NamedRects()
{
    std::vector<Rect> rects;
    for (int32_t id = kMaskId_FirstNamed; id <= kMaskId_LastNamed; ++id)
    {
        const std::string prefix = std::string("CollisionMasks.") + CollisionMasks::GetMaskName(id);
        XVector2f tl = {0, 0}, br = {0, 0};
        EXPECT_EQ(GameVars::ToVector2((prefix + ".TopLeft").c_str(), &tl), S_OK) << prefix;
        EXPECT_EQ(GameVars::ToVector2((prefix + ".BottomRight").c_str(), &br), S_OK) << prefix;
        rects.push_back({int32_t(tl.x), int32_t(tl.y), int32_t(br.x), int32_t(br.y)});
    }
    return rects;
}

// The sheet's words in storage order: sheet row y is storage row height - 1 - y.
std::vector<uint32_t> AuthorSheet(const std::vector<Rect>& boxes)
{
    std::vector<uint32_t> words(size_t(kSheetWidth) * kSheetHeight, 0);
    const auto set = [&](int32_t x, int32_t y)
    { words[size_t(kSheetHeight - 1 - y) * kSheetWidth + size_t(x)] = kSet; };
    for (int32_t r = 0; r < kCreature.bottom - kCreature.top; ++r)
        for (int32_t c = 0; c < kCreature.right - kCreature.left; ++c)
            if (Contains(c, r))
                set(kCreature.left + c, kCreature.top + r);
    for (const Rect& box : boxes)
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                set(x, y);
    return words;
}

std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class MaskSheetDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MaskTestKit::StartClasses();
        ASSERT_EQ(GameVars::Create(), S_OK);
        ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
        boxes = NamedRects();
        boxes.insert(boxes.end(), std::begin(kFixedBoxes), std::end(kFixedBoxes));
    }
    void TearDown() override { GameVars::Destroy(); }

    MaskTestKit::MountedBundle bundle;
    std::vector<Rect> boxes;
};
} // namespace

TEST_F(MaskSheetDataTest, TheRectanglesLieApartOnTheSheet)
{
    std::vector<Rect> all = boxes;
    all.push_back(kCreature);
    for (size_t i = 0; i < all.size(); ++i)
    {
        const Rect& a = all[i];
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= kSheetWidth && a.bottom <= kSheetHeight) << i;
        EXPECT_TRUE(a.right > a.left && a.bottom > a.top) << i;
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            const Rect& b = all[j];
            EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                << i << " and " << j;
        }
    }
    // The creature's shape stays inside its rectangle and covers its hot spot (10, 20).
    EXPECT_TRUE(Contains(CreatureSilhouette::kHotX, CreatureSilhouette::kHotY));
    for (int32_t c = -1; c <= 22; ++c)
        EXPECT_FALSE(Contains(c, -1) || Contains(c, 36)) << c;
    for (int32_t r = 0; r < 36; ++r)
        EXPECT_FALSE(Contains(-1, r) || Contains(22, r)) << r;
}

TEST_F(MaskSheetDataTest, TheCoreBundleHoldsTheSheetThisCodeMakes)
{
    const std::string made =
        MaskTestKit::BitmapBundle(CollisionMasks::kSheetName, kSheetWidth, kSheetHeight, AuthorSheet(boxes));
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(
        MaskTestKit::BitmapBundle(CollisionMasks::kSheetName, kSheetWidth, kSheetHeight, AuthorSheet(boxes)),
        made)
        << "the same content gives the same bytes";
    if (std::getenv("HUX_WRITE_BOOT_DATA") != nullptr)
    {
        std::ofstream(kCoreBundle, std::ios::binary) << made;
        GTEST_SKIP() << "wrote " << kCoreBundle;
    }
    EXPECT_TRUE(ReadFile(kCoreBundle) == made) << kCoreBundle << " differs from what this code makes";
}
