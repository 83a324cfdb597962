// The movie item over the engine's player and the host's video backend: the video played from
// the video folder under its bare name, subtitles (switched off, shown at their time one entry
// an update, reloaded for a new file), the end of the video, a timeline that stands still,
// names that would leave the video folder, and the editor check of the subtitle link.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "XMath/XMatrix4.h"
#include "XMovie/XMovieHostBackend.h"
#include "XMovie/XMoviePlayer.h"
#include "XS/images/XImage.h"
#include "platform/ios/TempDir.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_System.h"
#include "ui/UiLogCapture.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "video/HostVideoFile.h"

namespace
{
// m_fVideoTime counts in these ticks, while the video file, the subtitle files and the tests count
// in seconds.
constexpr float kTicks = 60.0f; // UI ticks a second

// SetUp gives a test its own folder, video file, resource, scene, movie item and subtitle item,
// with the backend attached to the shared player. A test names the subtitle file and the video,
// then drives the item by hand through At, so no real time passes.
class Movie : public testing::Test
{
protected:
    void SetUp() override
    {
        // The root needs its trailing slash, because "video/" is resolved under it and the tests
        // expect the folder's path followed by "/video/intro".
        ASSERT_TRUE(paths.InitialiseRoots(cIPB_PathSystem::kMaxRoots, nullptr, (folder.Path() + "/").c_str()));
        ASSERT_TRUE(paths.AddPath("[VIDEO]", "<VIDEO>", "video/"));
        HostVideoHeader header;
        header.frameRate = 10;
        // 140 frames at 10 a second. The tests use 13 seconds as a time inside the video, and 14.5
        // and 20 as times past its end.
        header.frameCount = 140; // 14 seconds
        header.width = 4;
        header.height = 4;
        // The buffer is sized from the header, so the header's fields must be filled in before
        // this line.
        std::vector<uint8_t> pixels(HostVideoFile::FrameBytes(header) * header.frameCount, 0x80);
        folder.Write("video/readme.txt", "the test's videos\n");
        ASSERT_TRUE(HostVideoFile::Write(folder.File("video/intro"), header, pixels));
        UiTextureKit::Start();
        resources = cRM_System::PeekInstance();
        video = resources->CreateResource(cRM_System::kType_Video, -1);
        ASSERT_NE(video, nullptr);
        // The resource carries folders and an extension that the file on disk doesn't have, so the
        // video is found only if both are stripped: "movies/sub/intro.mov" becomes "intro".
        video->SetPath("movies/sub/intro.mov");
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
        movie = static_cast<cIP2_2DMovie*>(scene.CreateItem(cIP2_2DMovie::kType, 2, 0));
        ASSERT_NE(movie, nullptr);
        subtitle = static_cast<cIP2_2DTxt*>(scene.CreateItem(cIP2_2DTxt::kType, 3, 0));
        // The link is an ID and not a pointer; the movie resolves it to the item that
        // GetSubtitleItem returns.
        movie->m_SubtitleID = subtitle->GetFullID();
        Attach();
    }
    void TearDown() override
    {
        // The items go first, while the backend and the paths they use still exist. The player may
        // go with the last movie item, hence the check for null; one that is still there must drop
        // the backend, which dies with this fixture.
        scene.Clear();
        if (XMoviePlayer* player = XMoviePlayer::PeekInstance())
            player->SetBackend(nullptr);
        // googletest runs TearDown even after a fatal failure in SetUp, so video, and resources
        // with it, may still be null here.
        if (video != nullptr)
            resources->DeleteResource(video->GetID()->GetFull());
    }
    // The player lets its backend go when a video ends; each play is given it again.
    void Attach() { cIP2_2DMovie::GetSharedPlayer(true)->SetBackend(&backend); }
    // SetSubtitleFile reads the file during the call, so a test must write its lines before naming
    // the file.
    void Subtitles(const char* name, const std::string& lines) { folder.Write(std::string("video/") + name, lines); }
    // The timeline at t seconds, and the update that follows it.
    bool At(float seconds)
    {
        // 12.5 seconds, for example, are stored as 750 ticks.
        movie->m_fVideoTime = seconds * kTicks;
        // True while the video goes on; false once it has finished or when there was nothing it
        // could start.
        return movie->UpdateVideo();
    }

    // The program's start-up first (the player builds its picture from scene classes), then
    // the paths of the test's own folder.
    ButtonTestKit::World w;
    // A reference into w, so w must stay declared above it.
    cIP2_2DSystem& ui = w.ui;
    TempDir folder;
    cIPB_PathSystem paths;
    XMovieHostBackend backend;
    cRM_System* resources = nullptr;
    cRM_Resource* video = nullptr;
    // Declared after the folder, the paths and the backend, so it is destroyed before them.
    cIP2_2DScene scene;
    cIP2_2DMovie* movie = nullptr;
    cIP2_2DTxt* subtitle = nullptr;
};
} // namespace

TEST_F(Movie, AVideoPlaysFromTheVideoFolderUnderItsBareName)
{
    movie->SetRectXYWH(0, 0, 4, 4);
    movie->SetResID(video->GetID()->GetFull());
    // The path is settled by SetResID itself, before any update; only the start of the video
    // waits.
    EXPECT_EQ(std::string(movie->GetVideoPath().GetString()), folder.Path() + "/video/intro");
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Idle) << "starts at the next update";
    EXPECT_TRUE(At(0.0f));
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Playing);
    EXPECT_EQ(backend.GetPlayedPath(), folder.Path() + "/video/intro");
    EXPECT_EQ(backend.GetPlayCount(), 1u);
    EXPECT_EQ(backend.GetVolume(), 1.0f) << "no front-end audio: full volume";
    // The timeline moves on from 0 to 60 ticks, and the update carries on with the open video
    // instead of asking the backend to play again.
    EXPECT_TRUE(At(1.0f));
    EXPECT_EQ(backend.GetPlayCount(), 1u) << "started once";
}

TEST_F(Movie, WithSubtitlesOffNoneAreLoadedAndTheSubtitleItemStaysHidden)
{
    // The file is there and would load, so only the switch can keep the list empty. The switch has
    // to be set before SetSubtitleFile, which is where loading happens.
    Subtitles("intro.txt", "1.0 SUB_A\n");
    ui.m_ShowSubtitles = 0;
    movie->SetSubtitleFile("intro.txt");
    EXPECT_FALSE(movie->AreSubtitlesLoaded());
    EXPECT_FALSE(subtitle->IsActive());
}

TEST_F(Movie, ASubtitleShowsItsTokenOnceThePlayerReachesItsTime)
{
    Subtitles("intro.txt", "12.5 SUB_LATE\n");
    // Both kinds of slash count as separators, so this name comes down to "intro.txt".
    movie->SetSubtitleFile("sub/folder\\intro.txt");
    ASSERT_TRUE(movie->AreSubtitlesLoaded());
    ASSERT_EQ(movie->GetSubtitles().size(), 1u);
    EXPECT_EQ(movie->GetSubtitles()[0].time, 12.5f);
    EXPECT_FALSE(subtitle->IsActive()) << "hidden until its first entry is due";
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(0.0f));
    // Hidden again by hand after the start, so that the next check shows what the update at 12.4
    // seconds does and nothing earlier.
    subtitle->SetActive(false);
    ASSERT_TRUE(At(12.4f));
    EXPECT_FALSE(subtitle->IsActive());
    // An entry is due when its time is reached exactly, not only once it has passed: 750 ticks are
    // 12.5 seconds.
    ASSERT_TRUE(At(12.5f));
    EXPECT_TRUE(subtitle->IsActive());
    EXPECT_EQ(subtitle->GetText(), "SUB_LATE");
    EXPECT_STREQ(subtitle->GetLocaliseToken(), "SUB_LATE");
    EXPECT_FALSE(subtitle->HasFlagBits(cIP2_2DP::kFlag_TextDone)) << "translated at its next draw";
}

TEST_F(Movie, TwoEntriesOfOneTimeShowOnConsecutiveUpdates)
{
    // Quotes are removed and the token ends at the first space, so the two lines give SUB_A and
    // SUB_B.
    Subtitles("intro.txt", "1.0 \"SUB_A\"\n1.0 SUB_B and more\n");
    movie->SetSubtitleFile("intro.txt");
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(0.0f));
    // The jump from 0 to 2 seconds makes both entries due together, but an update shows just one.
    // The second comes with the next update even though the timeline hasn't moved.
    ASSERT_TRUE(At(2.0f));
    EXPECT_EQ(subtitle->GetText(), "SUB_A");
    ASSERT_TRUE(At(2.0f));
    EXPECT_EQ(subtitle->GetText(), "SUB_B") << "cut at its space";
    // Equal to the number of entries: none is left to show.
    EXPECT_EQ(movie->GetNextSubtitle(), 2u);
}

TEST_F(Movie, AtItsEndTheVideoIsFinishedItsIdClearedAndItsSubtitleHidden)
{
    Subtitles("intro.txt", "1.0 SUB_A\n");
    movie->SetSubtitleFile("intro.txt");
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(0.0f));
    ASSERT_TRUE(At(2.0f));
    ASSERT_TRUE(subtitle->IsActive());
    // 20 seconds lie past the video's 14, so this update ends it, drops the subtitles and gives up
    // the resource ID.
    EXPECT_FALSE(At(20.0f));
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Finished);
    EXPECT_EQ(movie->GetResID(), 0u);
    EXPECT_TRUE(movie->GetVideoPath().IsEmpty());
    EXPECT_FALSE(subtitle->IsActive());
    EXPECT_FALSE(movie->AreSubtitlesLoaded());

    // A second video plays again from its start.
    Attach();
    // The ID has to be set again, because the end of the first video cleared it.
    movie->SetResID(video->GetID()->GetFull());
    // 21 seconds is beyond the video's length, yet the update that starts it reports it as
    // playing.
    EXPECT_TRUE(At(21.0f));
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Playing);
    EXPECT_EQ(backend.GetPlayCount(), 2u);
}

TEST_F(Movie, ANewSubtitleFileReloadsAndTheSameOneLoadedDoesNot)
{
    Subtitles("a.txt", "1.0 SUB_A\n");
    Subtitles("b.txt", "2.0 SUB_B\n3.0 SUB_C\n");
    movie->SetSubtitleFile("a.txt");
    ASSERT_EQ(movie->GetSubtitles().size(), 1u);
    // The file grows to two entries behind the item's back. A count that stays at 1 shows that the
    // same name doesn't cause a second read.
    Subtitles("a.txt", "1.0 SUB_A\n1.5 SUB_A2\n");
    movie->SetSubtitleFile("a.txt");
    EXPECT_EQ(movie->GetSubtitles().size(), 1u) << "loaded already";
    movie->SetSubtitleFile("b.txt");
    // Two entries and not three: a new file replaces the list instead of adding to it.
    ASSERT_EQ(movie->GetSubtitles().size(), 2u);
    EXPECT_EQ(movie->GetSubtitles()[0].text, "SUB_B");
    // Null is accepted as "no subtitle file" and hides the text item.
    movie->SetSubtitleFile(nullptr);
    EXPECT_FALSE(subtitle->IsActive());
}

TEST_F(Movie, ATimelineThatStandsStillDoesNotAdvanceTheVideo)
{
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(3.0f));
    // Passing false asks for the shared player without making one, so the result is null if there
    // is none; here Attach has made it.
    const float time = cIP2_2DMovie::GetSharedPlayer(false)->GetTime();
    // The timeline stands at 180 ticks both times, so the step between the updates is zero and the
    // player's time must match exactly.
    ASSERT_TRUE(At(3.0f));
    EXPECT_EQ(cIP2_2DMovie::GetSharedPlayer(false)->GetTime(), time);
}

TEST_F(Movie, NamesThatWouldLeaveTheVideoFolderLoadNothing)
{
    // A readable subtitle file beside the video folder, so that an empty list isn't just the
    // result of there being nothing to find outside.
    folder.Write("x/evil.txt", "1.0 SUB_EVIL\n");
    UiLogCapture log;
    // Three of these names have nothing after their last slash or are empty to begin with. ".."
    // has no slash at all, so stripping leaves it whole and it must be refused as a name.
    for (const char* name : {"../../x/", "..", "sub/../", ""})
    {
        SCOPED_TRACE(name);
        movie->SetSubtitleFile(name);
        EXPECT_FALSE(movie->AreSubtitlesLoaded());
        EXPECT_TRUE(movie->GetSubtitles().empty());
    }
    EXPECT_TRUE(log.Has("../../x/"));
    video->SetPath("../../x/");
    movie->SetResID(video->GetID()->GetFull());
    EXPECT_TRUE(movie->GetVideoPath().IsEmpty()) << "a name that is empty once stripped";
    EXPECT_FALSE(At(0.0f));
}

TEST_F(Movie, TheSubtitleLinkMustNameATextItem)
{
    UiLogCapture log;
    // AnalyseIDs returns true when a link is wrong, so false is the good result. The call also
    // resolves the subtitle item.
    EXPECT_FALSE(movie->AnalyseIDs());
    ASSERT_EQ(movie->GetSubtitleItem(), subtitle);
    // An ID that exists but belongs to an item of the wrong type, so that the type is what gets
    // checked and not just whether the ID is found.
    movie->m_SubtitleID = movie->GetFullID();
    EXPECT_TRUE(movie->AnalyseIDs()) << "the movie itself is no text item";
    EXPECT_TRUE(log.Has("SubtitleID"));
    EXPECT_EQ(movie->GetSubtitleItem(), subtitle) << "the one resolved before is kept";
}

TEST_F(Movie, AVideoThePlayerCannotStartFinishesInsteadOfHoldingItsTimeline)
{
    // Takes away the backend that SetUp attached, which leaves the player with nothing to play
    // through.
    cIP2_2DMovie::GetSharedPlayer(true)->SetBackend(nullptr);
    Subtitles("intro.txt", "1.0 SUB_A\n");
    movie->SetSubtitleFile("intro.txt");
    movie->SetResID(video->GetID()->GetFull());
    // If a failed start kept returning true, a timeline waiting for the video would never go on.
    EXPECT_FALSE(At(0.0f));
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Finished);
    EXPECT_EQ(movie->GetResID(), 0u);
    EXPECT_FALSE(subtitle->IsActive());

    // A missing file: the backend refuses it and the item finishes the same way.
    Attach();
    std::filesystem::remove(folder.File("video/intro"));
    // Put back to idle so that the finished state checked below can only come from this second
    // attempt.
    movie->m_nVideoState = cIP2_2DMovie::kVideo_Idle;
    movie->SetResID(video->GetID()->GetFull());
    EXPECT_FALSE(At(1.0f));
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Finished);
}

TEST_F(Movie, AbsoluteWindowsAndVeryLongNamesStayInTheVideoFolder)
{
    // No update is run in this test, so no file of this name is needed; only the path that
    // SetResID builds is checked.
    const std::string longName(4000, 'v');
    struct Case
    {
        std::string resource;
        std::string played; // under the video folder; empty: refused
    };
    // The part after the last slash of either kind is kept and the extension dropped, so a leading
    // root or drive disappears. The third name ends in a separator, which leaves nothing, and it
    // is refused.
    const Case cases[] = {
        {"/etc/movies/intro.mov", "intro"},
        {"C:\\movies\\intro.mov", "intro"},
        {"..\\..\\x\\", ""},
        {longName + ".mov", longName},
    };
    UiLogCapture log;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resource.substr(0, 40));
        // Clears the path of the case before, so that a refused name can't pass or fail on what
        // was left over.
        movie->Reset();
        video->SetPath(c.resource.c_str());
        movie->SetResID(video->GetID()->GetFull());
        // An empty path may give a null pointer, and a std::string must not be built from null.
        const char* path = movie->GetVideoPath().GetString();
        EXPECT_EQ(path != nullptr ? std::string(path) : std::string(),
                  c.played.empty() ? std::string() : folder.Path() + "/video/" + c.played);
    }
}

TEST_F(Movie, SubtitleLinesWithGarbageTimesAreKeptInFileOrderAndShownOnePerUpdate)
{
    // The first line has no token, so its text is empty. The third is cut at the space inside its
    // quotes. The fourth has a time larger than a float can hold, far beyond the length of the
    // video.
    Subtitles("intro.txt", "junk\n-2 SUB_NEG\n\"4\" \"SUB_QUOTED TEXT\"\n1e40 SUB_NEVER\n5 SUB_AFTER\n");
    movie->SetSubtitleFile("intro.txt");
    ASSERT_TRUE(movie->AreSubtitlesLoaded());
    const auto& entries = movie->GetSubtitles();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].time, 0.0f) << "a time that is no number reads as 0";
    EXPECT_EQ(entries[0].text, "");
    EXPECT_EQ(entries[1].time, -2.0f);
    EXPECT_EQ(entries[2].text, "SUB_QUOTED");
    movie->SetResID(video->GetID()->GetFull());
    // Three updates take the first three entries in file order: the empty one at 0, then SUB_NEG,
    // then SUB_QUOTED once 4 seconds are reached.
    ASSERT_TRUE(At(0.0f));
    ASSERT_TRUE(At(0.1f));
    EXPECT_EQ(subtitle->GetText(), "SUB_NEG") << "a negative time is due at once";
    ASSERT_TRUE(At(4.0f));
    EXPECT_EQ(subtitle->GetText(), "SUB_QUOTED");
    // SUB_AFTER was due at 5 seconds, but the entries are taken strictly in order and the one
    // before it is never reached.
    ASSERT_TRUE(At(13.0f));
    EXPECT_EQ(subtitle->GetText(), "SUB_QUOTED") << "a time past any video holds the ones after it";
}

TEST_F(Movie, ARectangleOfNoSizeOrAnyHugeSizeAsksThePlayerForASizeItsPictureHolds)
{
    struct Case
    {
        float w, h;
        uint32_t width, height;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Sizes are cut to whole pixels, 4.9 giving 4, and held between 0 and 65535. Negative sizes
    // and NaN come out as 0, infinity as 65535.
    const Case cases[] = {
        {4.0f, 4.0f, 4, 4},
        {4.9f, 0.0f, 4, 0},
        {-4.0f, -1e30f, 0, 0},
        {1e30f, inf, 65535, 65535},
        {std::numeric_limits<float>::quiet_NaN(), 70000.0f, 0, 65535},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        movie->Reset();
        Attach();
        movie->SetRectXYWH(0, 0, c.w, c.h);
        movie->SetResID(video->GetID()->GetFull());
        // The result is left unchecked, since only the size asked of the player matters here.
        At(0.0f);
        const XImage* image = cIP2_2DMovie::GetSharedPlayer(false)->GetImage();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->m_width, c.width);
        EXPECT_EQ(image->m_height, c.height);
    }
}

TEST_F(Movie, ASecondVideoWhoseTimelineStartsAgainPlaysFromItsStartAtOnce)
{
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(0.0f));
    ASSERT_TRUE(At(10.0f));
    ASSERT_FALSE(At(20.0f));
    ASSERT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Finished);

    // The next play step's timeline counts from its own start.
    Subtitles("intro.txt", "0.5 SUB_SOON\n");
    Attach();
    movie->SetSubtitleFile("intro.txt");
    movie->SetResID(video->GetID()->GetFull());
    // The timeline drops from 1200 ticks, where the first video ended, back to 0. That old
    // position must not count against the new video, or it would start at a wrong time or wait for
    // the timeline to catch up.
    ASSERT_TRUE(At(0.0f));
    EXPECT_EQ(cIP2_2DMovie::GetSharedPlayer(false)->GetTime(), 0.0f) << "it starts where its timeline stands";
    ASSERT_TRUE(At(1.0f));
    EXPECT_FLOAT_EQ(cIP2_2DMovie::GetSharedPlayer(false)->GetTime(), 1.0f);
    EXPECT_EQ(subtitle->GetText(), "SUB_SOON");
    // 13 seconds are inside the 14-second video and 14.5 are past it, so the length is measured
    // from the second start.
    EXPECT_TRUE(At(13.0f)) << "the whole video plays";
    EXPECT_FALSE(At(14.5f));
}

TEST_F(Movie, AVideoStoppedBeforeItsFirstUpdateNeverPlays)
{
    for (const bool player : {true, false})
    {
        SCOPED_TRACE(player ? "with the shared player" : "before there is one");
        if (!player)
        {
            // The last movie item's end lets the shared player go.
            scene.Clear();
            // Clearing destroyed the items, so the scene is set up again and movie fetched anew.
            // The subtitle pointer is stale from here on and must not be used.
            scene.Initialise(0);
            movie = static_cast<cIP2_2DMovie*>(scene.CreateItem(cIP2_2DMovie::kType, 2, 0));
            ASSERT_EQ(cIP2_2DMovie::GetSharedPlayer(false), nullptr);
        }
        // The backend and its count last through both passes, so each pass compares with the count
        // it began with.
        const uint32_t plays = backend.GetPlayCount();
        movie->SetResID(video->GetID()->GetFull());
        // Zero withdraws the video before an update could start it. In the second pass the player
        // arrives only after the first update, and a start still waiting would show up then.
        movie->SetResID(0);
        EXPECT_TRUE(movie->GetVideoPath().IsEmpty());
        EXPECT_FALSE(At(0.0f));
        if (!player)
            Attach();
        EXPECT_FALSE(At(1.0f));
        EXPECT_EQ(backend.GetPlayCount(), plays) << "nothing was started";
        EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Finished) << "a waiting timeline goes on";
        movie->m_nVideoState = cIP2_2DMovie::kVideo_Idle;
    }
}

TEST_F(Movie, AnotherMovieItemsResetOrEndLeavesThePlayingVideoAndTheLastOneLetsThePlayerGo)
{
    auto* other = static_cast<cIP2_2DMovie*>(scene.CreateItem(cIP2_2DMovie::kType, 4, 0));
    ASSERT_NE(other, nullptr);
    movie->SetResID(video->GetID()->GetFull());
    ASSERT_TRUE(At(0.0f));
    // The ID is copied first, because the item can't be asked for it once it is deleted.
    const uint32_t otherId = other->GetFullID();
    other->Reset();
    EXPECT_TRUE(At(1.0f)) << "an idle item's reset stops no one's video";
    scene.DeleteItem(otherId);
    EXPECT_TRUE(At(2.0f)) << "an idle item's end stops no one's video";
    EXPECT_TRUE(backend.IsOpen());
    ASSERT_NE(cIP2_2DMovie::GetSharedPlayer(false), nullptr);

    const uint32_t id = movie->GetFullID();
    movie->Reset();
    EXPECT_FALSE(backend.IsOpen()) << "the playing item's reset stops its video";
    // The other movie item is gone already, so this deletes the last user of the shared player.
    scene.DeleteItem(id);
    movie = nullptr;
    EXPECT_EQ(cIP2_2DMovie::GetSharedPlayer(false), nullptr) << "no movie item is left to use it";
}
