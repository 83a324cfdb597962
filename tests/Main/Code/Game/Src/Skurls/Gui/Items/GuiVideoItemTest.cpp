// The video item: a "MovieInstance" quad played through the movie service once shown, as the
// game variables allow, stopped on release; a name that would leave the movies' folder plays
// nothing. The webcam item draws nothing and lets its feed go.
#include <vector>

#include "ItemTestKit.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/Items/GuiListItem.h"
#include "Skurls/Gui/Items/GuiVideoItem.h"
#include "Skurls/Gui/Items/GuiWebcamItem.h"

namespace
{
using namespace ItemTestKit;
using DrawableRecorder::DrawnSize;

struct GuiVideoItemTest : Items
{
    void SetUp() override
    {
        Items::SetUp();
        // Play and sound are decided by the game variables, so they must exist before a video is
        // drawn.
        ASSERT_EQ(GameVars::Create(), S_OK);
    }
    void TearDown() override
    {
        GameVars::Destroy();
        Items::TearDown();
    }
    Gui::TypedHandle<Gui::VideoItemImpl> Video(const std::string& name)
    {
        // The name, two numbers and two option bytes. The length of 2 is given because the second
        // byte is zero and would otherwise end the string.
        return Build<Gui::VideoItemImpl>("VideoItemImpl", 0x1, 320.0f, 180.0f, [&](Record& r) {
            r.Bytes(Counted(name)).U32(11).U32(22).Bytes(std::string("\x01\x00", 2));
        });
    }
};

TEST_F(GuiVideoItemTest, TheGameVariablesSwitchMoviesAndTheirSound)
{
    struct Case
    {
        const char* what;
        const char* variable;
        uint32_t value;
        bool instanced;
        bool played;
        float volume;
    };
    const Case cases[] = {
        {"?ShowMovies absent: played", nullptr, 0, true, true, 0.75f},
        {"?ShowMovies 0: nothing instanced", "ShowMovies", 0, false, false, 0.0f},
        {"?ShowMovies 1: played", "ShowMovies", 2, true, true, 0.75f},
        {"?NoMovies: instanced, not played", "NoMovies", 1, true, false, 0.0f},
        {"?NoSound: played silent", "NoSound", 1, true, true, 0.0f},
    };
    for (const Case& c : cases)
    {
        // Made anew for each row: if NoMovies were still set from the fourth row, the fifth would
        // not play.
        ASSERT_EQ(GameVars::Create(), S_OK);
        if (c.variable != nullptr)
        {
            // A value of 1 in the table means a variable set as a bool, and 0 and 2 are set as
            // numbers.
            const HRESULT set =
                c.value != 1 ? GameVars::SetUint(c.variable, c.value) : GameVars::SetBool(c.variable, true);
            ASSERT_EQ(set, S_OK) << c.what;
        }
        // Both lists are emptied so that an instance or a play from an earlier row can't pass for
        // this one's.
        rec.movies.plays.clear();
        rec.made.clear();
        auto video = Video("Intro.mov");
        ASSERT_TRUE(video.IsValid());
        video->Render(4, Gui::Affine2D::Identity());
        EXPECT_EQ(rec.Last("movie") != nullptr, c.instanced) << c.what;
        // With NoMovies the item counts as playing although the service was never asked, so it
        // isn't tried again at each render.
        EXPECT_EQ(video->IsPlaying(), c.instanced) << c.what;
        ASSERT_EQ(rec.movies.plays.size(), c.played ? 1u : 0u) << c.what;
        // A row that played nothing has no first entry to look at.
        if (!c.played)
            continue;
        EXPECT_EQ(rec.movies.plays[0].path, "data:/Movies/Intro.mov");
        EXPECT_EQ(rec.movies.plays[0].a, 11u);
        EXPECT_EQ(rec.movies.plays[0].b, 22u);
        EXPECT_FLOAT_EQ(rec.movies.plays[0].volume, c.volume) << c.what;
        // The record's first option byte, 1, is optionA, and the service gets the pair the other
        // way round.
        EXPECT_EQ(rec.movies.switches.back(), std::make_pair(false, true)) << "(optionB, optionA)";
    }
}

TEST_F(GuiVideoItemTest, AShownVideoDrawsOverTheItemAndStopsOnRelease)
{
    auto video = Video("Intro.mov");
    EXPECT_EQ(video->Render(4, Gui::Affine2D::Identity()), 5);
    EXPECT_TRUE(video->IsPlaying());
    video->Render(5, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.movies.plays.size(), 1u) << "a playing video only draws";
    const auto quad = rec.Last("movie");
    ASSERT_EQ(quad->draws.size(), 2u);
    EXPECT_EQ(quad->name, "MovieInstance");
    // The quad is stretched to the item's own size, 320 by 180.
    EXPECT_FLOAT_EQ(DrawnSize(quad->draws[1].transform).x, 320.0f);
    EXPECT_FLOAT_EQ(DrawnSize(quad->draws[1].transform).y, 180.0f);
    // Release stops the movie and drops the quad, but the handle keeps the item itself, which can
    // be drawn again below.
    video->Release();
    EXPECT_EQ(rec.movies.stops, 1);
    EXPECT_FALSE(quad->alive);
    EXPECT_FALSE(video->IsPlaying());
    video->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.movies.plays.size(), 2u) << "shown again, played from the start";
}

TEST_F(GuiVideoItemTest, WithoutAPlayerItIsTriedAgainEachRender)
{
    rec.movies.hasPlayer = false;
    auto video = Video("Intro.mov");
    video->Render(0, Gui::Affine2D::Identity());
    video->Render(0, Gui::Affine2D::Identity());
    // Each render without a player counts one more try, and the item doesn't count as playing
    // until one succeeds.
    EXPECT_EQ(rec.movies.attached, 2);
    EXPECT_FALSE(video->IsPlaying());
    rec.movies.hasPlayer = true;
    video->Render(0, Gui::Affine2D::Identity());
    EXPECT_TRUE(video->IsPlaying());
    EXPECT_EQ(rec.movies.plays.size(), 1u);
}

// A quad's instance shows in its pass until it is let go: one that found no player is given
// up on release as a playing one is, without stopping a player it never had.
TEST_F(GuiVideoItemTest, AQuadWithoutAPlayerIsLetGoOnRelease)
{
    rec.movies.hasPlayer = false;
    auto video = Video("Intro.mov");
    video->Render(0, Gui::Affine2D::Identity());
    const auto quad = rec.Last("movie");
    ASSERT_NE(quad, nullptr);
    video->Release();
    EXPECT_FALSE(quad->alive);
    EXPECT_FALSE(video->HasInstance());
    // The quad is gone but stop was never called, because no movie had been started.
    EXPECT_EQ(rec.movies.stops, 0);
}

TEST_F(GuiVideoItemTest, AnEmptyNameDrawsButNeverPlays)
{
    auto video = Video("");
    video->Render(0, Gui::Affine2D::Identity());
    video->Render(1, Gui::Affine2D::Identity());
    EXPECT_TRUE(rec.movies.plays.empty());
    // The quad is drawn at both renders although no movie ever fills it.
    EXPECT_EQ(rec.Last("movie")->draws.size(), 2u);
}

TEST_F(GuiVideoItemTest, ANameThatWouldLeaveTheMoviesFolderPlaysNothing)
{
    for (const std::string& name : std::vector<std::string>{"../x", "a/b.mov", "a\\b.mov", "..", std::string(300, 'm')})
    {
        rec.movies.plays.clear();
        // The log keeps growing over the loop, so the search starts where it ended before this
        // name. Otherwise the message for the first name would pass for all of them.
        const size_t before = GameTestKit::Log().text.size();
        auto video = Video(name);
        video->Render(0, Gui::Affine2D::Identity());
        EXPECT_TRUE(rec.movies.plays.empty()) << name;
        EXPECT_NE(GameTestKit::Log().text.find("video item", before), std::string::npos) << name;
    }
}

// The path is "data:/Movies/" and the name in a buffer of the item's bound, its end included.
TEST_F(GuiVideoItemTest, ANameThatJustFitsThePathPlaysAndOneMoreCharacterDoesNot)
{
    // "data:/Movies/" takes 13 characters and the end of the string 1, so the longest name is
    // kMaxPath - 14.
    const size_t fits = Gui::VideoItemImpl::kMaxPath - 1 - std::string("data:/Movies/").size();
    for (const size_t length : {fits, fits + 1})
    {
        rec.movies.plays.clear();
        auto video = Video(std::string(length, 'm'));
        video->Render(0, Gui::Affine2D::Identity());
        ASSERT_EQ(rec.movies.plays.size(), length == fits ? 1u : 0u) << length;
        if (length == fits)
        {
            EXPECT_EQ(rec.movies.plays[0].path, "data:/Movies/" + std::string(length, 'm'));
        }
    }
}

// Its parent draws every child and leaves hiding to each: a video hidden while it plays stops
// and is drawn no more, and plays from the start when shown again.
TEST_F(GuiVideoItemTest, AVideoHiddenWhileItPlaysStopsAndIsNotDrawn)
{
    Gui::TypedHandle<Gui::ListItemImpl> list(new Gui::ListItemImpl());
    list->SetFlags(0x1, 0);
    auto video = Video("Intro.mov");
    list->AddItem(video.Get());
    EXPECT_EQ(list->Render(0, Gui::Affine2D::Identity()), 1);
    const auto quad = rec.Last("movie");
    ASSERT_TRUE(video->IsPlaying());
    // The video learns of this only at the next draw of its list, where it stops itself and
    // returns the order unchanged.
    video->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
    EXPECT_EQ(list->Render(0, Gui::Affine2D::Identity()), 0);
    EXPECT_EQ(quad->draws.size(), 1u);
    EXPECT_FALSE(video->IsPlaying());
    EXPECT_EQ(rec.movies.stops, 1);
    EXPECT_FALSE(quad->alive);
    list->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.movies.plays.size(), 1u) << "hidden, nothing is started again";
    video->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
    EXPECT_EQ(list->Render(0, Gui::Affine2D::Identity()), 1);
    // A second entry means that the movie was started again and not resumed.
    EXPECT_EQ(rec.movies.plays.size(), 2u);
}

TEST_F(GuiVideoItemTest, ARecordCutShortAtAnyFieldMakesNoItem)
{
    Record r(Order::kLittle);
    r.Bytes(Counted("Intro.mov")).U32(1).U32(2).Bytes(std::string("\x01\x01", 2));
    ExpectOnlyTheWholeRecordBuilds<Gui::VideoItemImpl>("VideoItemImpl", r.Body());
}

// Stands outside the fixture, since a webcam item touches neither the recorder nor the game
// variables here.
TEST(GuiWebcamItemTest, ItDrawsNothingAndLetsItsFeedGoOnRelease)
{
    struct Feed : Gui::ObjectImpl
    {
        explicit Feed(bool* gone) : m_gone(gone) {}
        // The destructor reports through the pointer, so the test sees the moment when the last
        // reference is dropped.
        ~Feed() override { *m_gone = true; }
        bool* m_gone;
    };
    // Declared before the handle, so the flag outlives the feed that writes to it.
    bool gone = false;
    Gui::TypedHandle<Gui::WebcamItemImpl> webcam(new Gui::WebcamItemImpl());
    webcam->SetFlags(0x1, 0);
    // The test keeps no handle to the feed, which leaves the item to hold it until Release.
    webcam->SetFeed(new Feed(&gone));
    EXPECT_EQ(webcam->Render(3, Gui::Affine2D::Identity()), 3);
    EXPECT_FALSE(gone);
    webcam->Release();
    EXPECT_TRUE(gone);
    EXPECT_EQ(webcam->GetFeed(), nullptr);
    EXPECT_TRUE(webcam->IsKindOf(Gui::TypeHash(Gui::kType_WebcamItemImpl)));
}
} // namespace
