// The masks service as the game flow makes it, by class id under the root task: the two-step
// start-up, the mask sheet read from the image "Masks" (rows reversed, any non-zero word set),
// the masks cut at the rectangles of the game variables, and the rectangles and ids it refuses.
#include <gtest/gtest.h>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "HuxScript/DatumError.h"
#include "MaskTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Physics/Collision/BitmapCollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/Huxmo.h"
#include "XTask/TaskManager.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// LoadSheet registers the bytes it makes under this name and TearDown unloads them by it, so both
// must use the same constant.
constexpr const char* kTestBundle = "bundles:/MaskSheet.bdl";

// Occurrences of text in the log written since the mark.
size_t CountSince(size_t mark, const std::string& text)
{
    const std::string& log = GameTestKit::Log().text;
    size_t count = 0;
    // The search resumes one character after each hit, so overlapping occurrences count as well. A
    // hit that begins before the mark is not counted.
    for (size_t at = log.find(text, mark); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// Fixture for a service built from a sheet and options that each test picks. LoadSheet and
// LoadOptions have to run before Build, since the masks are cut while the service steps through
// its states. Either may be left out: the masks are still made.
class CollisionMasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GameTestKit::Log();
        MaskTestKit::StartClasses();
        ASSERT_EQ(GameVars::Create(), S_OK);
        manager = XGraphicalResourceManager::GetInstance();
        script = MaskTestKit::SheetLayerScript();
        manager->SetSceneScript(script);
        // Taken last, so that messages written by the set-up itself are not counted against the
        // test.
        mark = GameTestKit::Log().text.size();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the service goes before the bundles its sheet came
        // from, the manager forgets the script before the fixture drops it, and the game variables
        // go last because they were made first.
        masks.Reset();
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kTestBundle);
        // Only the test of the shipped sheet loads this bundle, but the unload runs after every
        // test.
        manager->UnloadBundle("bootBundles:/Core.bdl");
        manager->SetSceneScript(nullptr);
        script.Reset();
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
        GameVars::Destroy();
    }

    // The words are in storage order, width times height of them. Storage row 0 becomes the bottom
    // row of the sheet, so a test that sets single pixels has to count its rows from the other
    // end.
    void LoadSheet(uint16_t width, uint16_t height, const std::vector<uint32_t>& words)
    {
        const std::string bytes = MaskTestKit::BitmapBundle("Masks", width, height, words);
        ASSERT_EQ(manager->LoadBundle(kTestBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    }
    // Options of the named masks: each a line "Name = { ... }" under CollisionMasks.
    void LoadOptions(const std::string& lines)
    {
        // The wrapping gives each line a dotted key, such as "CollisionMasks.TankBody.TopLeft",
        // which is also the form in which errors name it.
        const std::string file =
            folder.Write("GameOptions.txt", "GameOptions = { CollisionMasks = {\n" + lines + "\n} }\n");
        ASSERT_EQ(GameVars::LoadFile(file.c_str()), S_OK);
    }
    // Made by class id and driven through its two steps as the task manager drives it.
    void Build()
    {
        masks = HuxCreateObjectOf<CollisionMasks>();
        ASSERT_TRUE(masks);
        // The frame update comes first in each round, so the states run 0 to 1, then 1 to 2 to 3,
        // then 3 to 4. Three rounds are enough; the fourth shows that a ready service stays ready.
        for (int step = 0; step < 4; ++step)
        {
            masks->UpdateEveryFrame(0.0f);
            masks->UpdateScheduled(0.0f);
        }
        ASSERT_EQ(masks->GetBuildState(), CollisionMasks::kState_Ready);
    }
    const BitmapCollisionMask* Mask(int32_t id) const
    {
        // The cast is unchecked, so ask only for ids from 3 up: 1 and 2 are the land and the
        // ocean. A null answer stays null.
        return static_cast<const BitmapCollisionMask*>(masks->GetMask(id));
    }

    XGraphicalResourceManager* manager = nullptr;
    // Held here for as long as the manager has been given it; TearDown clears the manager's side
    // first.
    HuxPtr<SceneScript> script;
    HuxPtr<CollisionMasks> masks;
    GameTestKit::ScratchFolder folder;
    // Offset into the log text at which the test's own messages begin.
    size_t mark = 0;
};
} // namespace

TEST_F(CollisionMasksTest, TheBuildStatesFollowTheTwoUpdates)
{
    LoadSheet(4, 4, std::vector<uint32_t>(16, 0));
    // A local pointer instead of the fixture's, so that the test can let go of the service itself
    // and see GetInstance turn null.
    HuxPtr<CollisionMasks> service = HuxCreateObjectOf<CollisionMasks>();
    ASSERT_TRUE(service);
    EXPECT_EQ(CollisionMasks::GetInstance(), service.Get());
    EXPECT_EQ(service->GetUpdateFlags(), 3u);
    struct Step
    {
        char update; // 'S' scheduled, 'F' every frame
        int32_t state;
    };
    // From 0 either update starts it; the sheet waits for the frame side, the masks for the
    // logic side; ready once the frame side has seen them built.
    for (const Step& step : {Step{'S', 1}, Step{'S', 1}, Step{'F', 2}, Step{'F', 2}, Step{'S', 3},
                             Step{'S', 3}, Step{'F', 4}, Step{'F', 4}, Step{'S', 4}})
    {
        // Read before the update, so the masks are checked in the state the previous step left.
        // Ids 0 to 41 take in both neighbours of the valid range, and all of them must answer null
        // until the masks are built.
        const bool beforeBuild = service->GetBuildState() < CollisionMasks::kState_Built;
        for (int32_t id = 0; id <= 41 && beforeBuild; ++id)
            EXPECT_EQ(service->GetMask(id), nullptr) << id;
        if (step.update == 'S')
            EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
        else
            EXPECT_EQ(service->UpdateEveryFrame(0.0f), 0.0f);
        EXPECT_EQ(service->GetBuildState(), step.state) << step.update;
    }
    // Made while the first service is alive, to try the other way out of state 0: the table above
    // starts with a scheduled update, this one with a frame update. Both must be released before
    // GetInstance is checked.
    HuxPtr<CollisionMasks> other = HuxCreateObjectOf<CollisionMasks>();
    EXPECT_EQ(other->UpdateEveryFrame(0.0f), 0.0f);
    EXPECT_EQ(other->GetBuildState(), 1) << "the frame side starts it as well";
    other.Reset();
    service.Reset();
    EXPECT_EQ(CollisionMasks::GetInstance(), nullptr);
}

TEST_F(CollisionMasksTest, MadeByClassIdUnderTheRootItBuildsWithinThreeFrames)
{
    LoadSheet(4, 4, std::vector<uint32_t>(16, 0));
    ASSERT_NE(Huxmo::GetInstance()->FindCreatableClass(&CLSID_CollisionMasks), nullptr);
    HuxPtr<TaskManager> tasks(static_cast<TaskManager*>(TaskManager::Create()));
    ASSERT_EQ(tasks->Initialise(), S_OK);
    tasks->SetUseUpdateFlags(1);
    // Made with count 0, as every factory makes its object.
    HuxPtr<IXUnknown> made = Huxmo::GetInstance()->CreateInstance(&CLSID_CollisionMasks);
    CollisionMasks* service = CollisionMasks::GetInstance();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(tasks->AddTask(service, kTaskHandle_Root), kTaskHandle_None);
    // Stops at the first frame that finds the service ready, and after four at the latest, so a
    // build that hangs fails the check below instead of looping forever.
    for (int frame = 1; frame <= 4 && service->GetBuildState() != CollisionMasks::kState_Ready; ++frame)
        tasks->Update(frame * kTaskStepLength);
    EXPECT_EQ(service->GetBuildState(), CollisionMasks::kState_Ready);
    for (int32_t id = 1; id <= 40; ++id)
        EXPECT_NE(service->GetMask(id), nullptr) << id;
    // The manager shuts down while "made" still holds its reference to the service; that reference
    // is dropped afterwards.
    tasks->Shutdown();
    made.Reset();
}

TEST_F(CollisionMasksTest, IdsOutsideOneToFortyAnswerNoMask)
{
    LoadSheet(4, 4, std::vector<uint32_t>(16, 0));
    Build();
    for (int32_t id : {0, 41, -1, 1000, INT32_MIN, INT32_MAX})
        EXPECT_EQ(masks->GetMask(id), nullptr) << id;
    EXPECT_EQ(masks->GetMask(1)->GetKind(), kCollisionMask_Landscape);
    EXPECT_EQ(masks->GetMask(2)->GetKind(), kCollisionMask_Ocean);
    EXPECT_EQ(masks->GetMask(4)->GetKind(), kCollisionMask_Bitmap);
    for (int32_t id : {3, 5, 6, 25, 40})
        EXPECT_EQ(masks->GetMask(id)->GetKind(), kCollisionMask_Box) << id;
    // Names belong to the masks whose rectangles come from the game variables. Id 5 has a fixed
    // rectangle and therefore no name.
    EXPECT_STREQ(CollisionMasks::GetMaskName(6), "TankTracksSide");
    EXPECT_STREQ(CollisionMasks::GetMaskName(40), "DrillboatBodyHalf");
    EXPECT_EQ(CollisionMasks::GetMaskName(5), nullptr);
}

TEST_F(CollisionMasksTest, TheSheetIsTheImageUpsideDownWithAnyNonZeroWordSet)
{
    // The width is no multiple of 32 and differs from the height, so a slip in row padding or
    // swapped dimensions would move a pixel.
    const uint16_t w = 40, h = 30;
    std::vector<uint32_t> words(size_t(w) * h, 0);
    words[0] = 0x01000000u;                  // storage row 0, column 0: alpha alone
    words[size_t(29) * w + 5] = 0x00000100u; // storage row 29, column 5: one colour bit
    words[size_t(3) * w + 39] = 0x80000000u; // storage row 3, column 39
    LoadSheet(w, h, words);
    Build();
    const BitmapImage1* sheet = masks->GetSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->GetWidth(), w);
    ASSERT_EQ(sheet->GetHeight(), h);
    int set = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            set += int(sheet->GetPixel(x, y));
    // The exact count catches stray pixels that the three single checks would miss.
    EXPECT_EQ(set, 3);
    // Storage row r lands on sheet row 29 - r: 0 on 29, 29 on 0 and 3 on 26. Columns keep their
    // place.
    EXPECT_EQ(sheet->GetPixel(0, 29), 1u);
    EXPECT_EQ(sheet->GetPixel(5, 0), 1u);
    EXPECT_EQ(sheet->GetPixel(39, 26), 1u);
    // No options are loaded, and the creature's rectangle (24, 18) to (46, 54) runs past the 40 x
    // 30 sheet. Neither counts as an error.
    EXPECT_EQ(CountSince(mark, "collision mask"), 0u) << GameTestKit::Log().text.substr(mark);
}

TEST_F(CollisionMasksTest, ANamedMaskWithoutCentreHasItsHotSpotInTheTruncatedMiddle)
{
    LoadSheet(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    LoadOptions("TankBody = { TopLeft = { x = 10; y = 20; } BottomRight = { x = 15; y = 27; } }\n"
                "Mech = { TopLeft = { x = 10; y = 20; } BottomRight = { x = 15; y = 27; } "
                "Centre = { x = 14.9; y = 20; } }");
    Build();
    const BitmapCollisionMask* body = Mask(8);
    EXPECT_EQ(body->GetWidth(), 5);
    EXPECT_EQ(body->GetHeight(), 7);
    // The middle (12.5, 23.5) truncates to (12, 23).
    EXPECT_EQ(body->GetHotSpotX(), 2);
    // Hot spots are relative to the top left corner: 12 - 10 = 2 across and 23 - 20 = 3 down.
    EXPECT_EQ(body->GetHotSpotY(), 3);
    // The bound value is the area, 5 x 7.
    EXPECT_EQ(body->GetBoundValue(), 35.0f);
    const BitmapCollisionMask* mech = Mask(11);
    // A given centre is truncated too: 14.9 becomes 14, less the left edge 10 gives 4.
    EXPECT_EQ(mech->GetHotSpotX(), 4);
    EXPECT_EQ(mech->GetHotSpotY(), 0);
    // The fixed masks: the creature a bitmap of 22 x 36 with its hot spot at (10, 20).
    EXPECT_EQ(Mask(4)->GetWidth(), 22);
    EXPECT_EQ(Mask(4)->GetHeight(), 36);
    EXPECT_EQ(Mask(4)->GetHotSpotX(), 10);
    EXPECT_EQ(Mask(4)->GetHotSpotY(), 20);
    EXPECT_EQ(Mask(3)->GetWidth(), 14);
    EXPECT_EQ(Mask(5)->GetWidth(), 252);
    EXPECT_EQ(Mask(5)->GetHotSpotX(), 126);
}

TEST_F(CollisionMasksTest, BadRectanglesGiveEmptyMasksAndAnErrorNamingTheKey)
{
    LoadSheet(64, 64, std::vector<uint32_t>(64 * 64, 0xFFFFFFFFu));
    // The first five are refused: left beyond right, top beyond bottom, one pixel too wide (8193),
    // one too tall (4097), and a huge span. Drone and TankMine sit exactly on the limits and
    // Target hangs over the sheet's corner; these three are accepted.
    LoadOptions("TankBody = { TopLeft = { x = 20; y = 5; } BottomRight = { x = 10; y = 9; } }\n"
                "Helicopter = { TopLeft = { x = 0; y = 9; } BottomRight = { x = 4; y = 5; } }\n"
                "Mech = { TopLeft = { x = 0; y = 0; } BottomRight = { x = 8193; y = 1; } }\n"
                "RLCarBody = { TopLeft = { x = 0; y = 0; } BottomRight = { x = 1; y = 4097; } }\n"
                "OilBarrel = { TopLeft = { x = -1000000000; y = 0; } BottomRight = { x = 1000000000; y = "
                "1000000000; } }\n"
                "Drone = { TopLeft = { x = 0; y = 0; } BottomRight = { x = 8192; y = 1; } }\n"
                "TankMine = { TopLeft = { x = 0; y = 0; } BottomRight = { x = 1; y = 4096; } }\n"
                "Target = { TopLeft = { x = 60; y = 60; } BottomRight = { x = 70; y = 66; } }");
    Build();
    for (const char* name : {"TankBody", "Helicopter", "Mech", "RLCarBody", "OilBarrel"})
        EXPECT_EQ(CountSince(mark, "collision mask \"CollisionMasks." + std::string(name) + "\""), 1u)
            << name;
    // Five in total means that the three accepted rectangles logged nothing.
    EXPECT_EQ(CountSince(mark, "collision mask \""), 5u) << GameTestKit::Log().text.substr(mark);
    for (int32_t id : {8, 10, 11, 14, 25})
    {
        // A refused rectangle still yields a mask object, of size 0 x 0, so callers get no null
        // for a valid id.
        ASSERT_NE(Mask(id), nullptr) << id;
        EXPECT_EQ(Mask(id)->GetWidth(), 0) << id;
        EXPECT_EQ(Mask(id)->GetHeight(), 0) << id;
    }
    // As wide and as tall as the land may be asked for.
    EXPECT_EQ(Mask(36)->GetWidth(), 8192);
    EXPECT_EQ(Mask(32)->GetHeight(), 4096);
    // Partly off the sheet: the size is kept, the pixels beyond the sheet are clear.
    const BitmapCollisionMask* target = Mask(31);
    ASSERT_EQ(target->GetWidth(), 10);
    ASSERT_EQ(target->GetHeight(), 6);
    // Mask pixel (c, r) comes from sheet pixel (60 + c, 60 + r). On a 64 x 64 sheet (3, 3) reads
    // the last pixel, (63, 63), while column 4 or row 4 would read 64 and stays clear.
    for (int32_t r = 0; r < 6; ++r)
        for (int32_t c = 0; c < 10; ++c)
            EXPECT_EQ(target->GetCopy(0).GetPixel(c, r), uint32_t(c < 4 && r < 4)) << c << "," << r;
}

TEST_F(CollisionMasksTest, WithoutTheImageEveryMaskIsMadeEmpty)
{
    // No sheet is loaded here, and Build still has to reach the ready state.
    Build();
    EXPECT_EQ(CountSince(mark, "collision masks: the image \"Masks\""), 1u)
        << GameTestKit::Log().text.substr(mark);
    // The sheet object exists even without an image; it is merely empty.
    ASSERT_NE(masks->GetSheet(), nullptr);
    EXPECT_EQ(masks->GetSheet()->GetWidth(), 0);
    for (int32_t id = 1; id <= 40; ++id)
        EXPECT_NE(masks->GetMask(id), nullptr) << id;
    EXPECT_EQ(Mask(4)->GetWidth(), 22) << "the rectangle's size, no pixel set";
    EXPECT_EQ(Mask(4)->GetCopy(0).GetRowWords(0)[0], 0u);
}

TEST_F(CollisionMasksTest, TheShippedSheetAndKeysBuildEveryMaskWithoutAnError)
{
    MaskTestKit::MountedBundle bundle;
    ASSERT_EQ(GameVars::LoadFile("bootScripts:/Scripts/GameOptions.txt"), S_OK);
    ASSERT_EQ(manager->LoadBundle("bootBundles:/Core.bdl", nullptr, 0), S_OK);
    // Cleared after both loads, so that only script errors raised by the build are counted.
    HuxScript::ClearErrors();
    Build();
    EXPECT_EQ(HuxScript::GetErrorCount(), 0u) << static_cast<const char*>(HuxScript::GetError(0));
    EXPECT_EQ(GameTestKit::Log().text.find("***Error", mark), std::string::npos)
        << GameTestKit::Log().text.substr(mark);
    // 956 is the right edge of the long flat box, which spans columns 704 to 956.
    ASSERT_GE(masks->GetSheet()->GetWidth(), 956);
    // Starts at 3 because the land and the ocean are not cut from the sheet.
    for (int32_t id = 3; id <= 40; ++id)
    {
        const BitmapCollisionMask* mask = Mask(id);
        ASSERT_NE(mask, nullptr) << id;
        EXPECT_GT(mask->GetWidth(), 0) << id;
        EXPECT_GT(mask->GetHeight(), 0) << id;
        EXPECT_NE(mask->GetCopy(0).GetPixel(mask->GetHotSpotX(), mask->GetHotSpotY()), 0u)
            << id << ": the hot spot lies on the shape";
    }
    // The long flat box against the creature 40 pixels along it: their pixels meet, but the
    // summed areas (504 + 792 = 36 squared) stop the test at the circle.
    const CollisionMask* flat = masks->GetMask(kMaskId_LongFlatBox);
    const CollisionMask* creature = masks->GetMask(kMaskId_Creature);
    // OverlapsAt skips the circle. The flat box covers x from 874 to 1126 and the creature at 1040
    // starts at 1030, well inside it. Overlaps refuses the same pair, as 40 squared is 1600, above
    // 1296.
    EXPECT_TRUE(flat->OverlapsAt(1000, 500, creature, 1040, 500));
    EXPECT_FALSE(flat->Overlaps({1000.0f, 500.0f}, creature, {1040.0f, 500.0f}));
    // At 36 apart the squared distance equals the summed areas exactly, which still passes: the
    // limit is inclusive.
    EXPECT_TRUE(flat->Overlaps({1000.0f, 500.0f}, creature, {1036.0f, 500.0f}));
}
