// The movie scene: the mission's movie number picks the event (the default without a mission),
// the skip input starts the skip once and is taken, and a null item answers 0.
#include <gtest/gtest.h>

#include "../Catalogue/CatalogueKit.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Screens/EmptyScene.h"
#include "Skurls/Screens/MovieScene.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
// The smallest concrete item the callbacks can be driven with. Its type number, 7001, is also the
// upper half of the ids given to the items in SetUp.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// Holds a scene with two items: root, which the tests pass to the callback, and movie, which
// carries the events the callback starts. The tests use events 0 to 5 for the numbered movies, 6
// for the default and 7 for the skip.
class MovieSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The UI system is one instance shared by the whole process, so input or a video context
        // left by an earlier test is cleared before this one starts.
        Clean();
        // Entered into the scene's table, as a loaded scene's items are; the scene deletes them.
        root = new PlainItem;
        movie = new PlainItem;
        root->SetID(7001u << 16 | 1u);
        movie->SetID(7001u << 16 | 2u);
        movie->SetName(kMovieItemName);
        // All eight events must exist before a test runs, because Event() and Running() use what
        // the lookup gives without testing it for null.
        for (int32_t event = 0; event <= 7; ++event)
            movie->GetOrCreateEventSystem()->GetOrCreateEvent(MovieTimeline(event));
        ASSERT_TRUE(scene.InsertItemTree(root));
        ASSERT_TRUE(scene.InsertItemTree(movie));
    }
    void TearDown() override { Clean(); }
    static void Clean()
    {
        cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        ui->m_LastInputType = 0;
        ui->m_VideoContext = 0;
    }
    cIP2_2DEvent* Event(int32_t event) { return movie->GetEventSystem()->GetEvent(MovieTimeline(event)); }
    // Answers -1 when no event is active, the event's number when exactly one is, and 99 when
    // several are. With 2 and 6 active, the loop stores 2 and then 99, so a comparison with a
    // single expected event also proves that nothing else runs.
    int32_t Running()
    {
        int32_t running = -1;
        for (int32_t event = 0; event <= 7; ++event)
            if (Event(event)->m_active)
                running = running == -1 ? event : 99;
        return running;
    }

    cIP2_2DScene scene;
    PlainItem* root = nullptr;
    PlainItem* movie = nullptr;
};
} // namespace

TEST(MovieEventTest, AMissionsMovieNumberPicksItsEvent)
{
    const struct
    {
        // Numbers 1 to 6 map to the event one below them, so 3 gives 2. Both neighbours of that
        // range, 0 and 7, and a negative number give event 6.
        int32_t movie, event;
    } cases[] = {{1, 0}, {3, 2}, {6, 5}, {0, 6}, {7, 6}, {-1, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(MovieEventForNumber(c.movie), c.event) << c.movie;
}

TEST_F(MovieSceneTest, WithoutAMissionContextTheDefaultMoviePlays)
{
    scene.SetContextID(0);
    EXPECT_EQ(UICallback_Movie(root, 1), 1u);
    EXPECT_EQ(Running(), 6);
    EXPECT_EQ(movie->GetNDSGlobalContext(), 0u);
}

// Missions resolved through the campaign group: "?Movie" 1 to 6 picks its movie, another number
// or none the default; the context becomes the movie's and the UI's video context.
TEST_F(MovieSceneTest, AMissionContextPlaysItsOwnMovie)
{
    HuxRegisterClasses();
    XID_TypeIDSystem::Shutdown();
    GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    IXUnknown* made = HuxCreateInstance(&CLSID_ResourceGroupMan);
    HuxPtr<ResourceGroupMan> groups(
        made != nullptr ? dynamic_cast<ResourceGroupMan*>(static_cast<IXSerializable*>(made)) : nullptr);
    ASSERT_TRUE(groups);
    for (const char* entry : {"M1 = { Type = \"Mission\"; Mission = { Index = 0; Movie = 3; } }",
                              "M2 = { Type = \"Mission\"; Mission = { Index = 1; Movie = 9; } }",
                              "M3 = { Type = \"Mission\"; Mission = { Index = 2; } }"})
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, entry), S_OK) << entry;
    // A context has the type number in its upper 16 bits and a one-based entry in its lower. Entry
    // 1 is M1, whose movie 3 gives event 2; M2's 9 is out of range, M3 has no number and entry 4
    // was never added, so these give 6.
    const uint32_t mission = uint32_t(g_XIDTypeNumbers.GAME_MISSION) << 16;
    const struct
    {
        uint32_t context;
        int32_t event;
    } cases[] = {{mission | 1u, 2}, {mission | 2u, 6}, {mission | 3u, 6}, {mission | 4u, 6}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.context & 0xFFFFu);
        // An event still active from the previous row would turn Running() into 99, or let a row
        // that expects 6 again pass without starting anything.
        movie->GetEventSystem()->StopEveryEvent();
        scene.SetContextID(c.context);
        EXPECT_EQ(UICallback_Movie(root, 1), 1u);
        EXPECT_EQ(Running(), c.event);
        EXPECT_EQ(movie->GetNDSGlobalContext(), c.context);
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_VideoContext, c.context);
    }
    groups = nullptr;
    XID_TypeIDSystem::Shutdown();
}

TEST_F(MovieSceneTest, TheSkipStartsOnceAndTheInputIsTaken)
{
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    EXPECT_EQ(UICallback_Movie(root, 2), 1u);
    EXPECT_FALSE(Event(7)->m_active) << "no skip input";

    ui->m_LastInputType = kMovieSkipInput;
    EXPECT_EQ(UICallback_Movie(root, 2), 1u);
    EXPECT_TRUE(Event(7)->m_active);
    EXPECT_EQ(ui->m_LastInputType, 0u);

    // The time serves as a mark: if it is unchanged after the second skip input, the running event
    // was left alone, though the input is still consumed.
    Event(7)->m_last_time = 2.5f;
    ui->m_LastInputType = kMovieSkipInput;
    EXPECT_EQ(UICallback_Movie(root, 2), 1u);
    EXPECT_EQ(Event(7)->m_last_time, 2.5f) << "a running skip is not started again";
    EXPECT_EQ(ui->m_LastInputType, 0u);

    ui->m_LastInputType = 12;
    EXPECT_EQ(UICallback_Movie(root, 2), 1u);
    EXPECT_EQ(ui->m_LastInputType, 12u) << "another input is left to its reader";
}

TEST_F(MovieSceneTest, ANullItemAnswersZero)
{
    // A skip input is pending, so message 2 with a null item would show here if it took the input
    // or started an event.
    cIP2_2DSystem::GetInstance()->m_LastInputType = kMovieSkipInput;
    for (uint32_t message : {0u, 1u, 2u, 3u})
    {
        EXPECT_EQ(UICallback_Movie(nullptr, message), 0u);
        EXPECT_EQ(UICallback_Empty(nullptr, message), 0u);
        EXPECT_EQ(UICallback_Empty(root, message), 1u);
    }
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, kMovieSkipInput);
    EXPECT_EQ(Running(), -1);
}
