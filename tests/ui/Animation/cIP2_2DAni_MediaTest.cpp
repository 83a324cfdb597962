// The media and content steps: a sound held for its window once per pass and cut at its end,
// a video kept in step and cleared without waiting on a movie that never ends, a model's
// animation requests, and the bitmap and text put on their own kinds of item only.
#include <gtest/gtest.h>

#include <string>

#include "HUX/src/XSound/AudioManagerFixture.h"
#include "ui/Animation/AniStepKit.h"
#include "ui/Animation/cIP2_2DAni_Media.h"
#include "ui/Animation/cIP2_2DAni_Waits.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTex.h"
#include "ui/Widgets/cIP2_2DTxt.h"

using AniStep::Record;
using AniStep::Stage;
using AniStep::TimelineOf;

namespace
{
class PlaySoundTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the kit and the bank are loaded on what it
        // prepares. The assertion on the bank is fatal, so gtest skips the test body if loading
        // fails.
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    }
};

// A movie whose video never reports that it has stopped.
class EndlessMovie : public cIP2_2DMovie
{
public:
    // True means the video is still going. A stop that looped until this returned false would
    // never come back, and the counter shows how often it was asked. The base class is not called,
    // so no real video is touched.
    bool UpdateVideo() override
    {
        ++updates;
        return true;
    }
    int updates = 0;
};

cIP2_2DP* MakeMovie()
{
    return new cIP2_2DMovie();
}
cIP2_2DP* MakeEndless()
{
    return new EndlessMovie();
}
cIP2_2DP* MakeModel()
{
    return new cIP2_2DHux();
}
} // namespace

// The window runs from 10 to 70. The jump at 99 sends the timeline back to 0, which makes the
// second pass possible and shows that the step can make its sound anew.
TEST_F(PlaySoundTest, ASoundPlaysFromItsWindowsStartToItsEndOncePerPassAndNotWhileEditing)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_PlaySound* sound = s.Place<cIP2_2DAni_PlaySound>(item, 9, 10.0f, 60.0f);
    sound->m_keys.eventName.Set("UI/Click");
    cIP2_2DAni_GotoTime* loop = s.Place<cIP2_2DAni_GotoTime>(item, 9, 99.0f, 0.0f);
    (void)loop;
    cIP2_2DEvent* timeline = TimelineOf(sound);

    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass);
        // Update applies the steps at the present time and then advances. When the loop ends the
        // time is 10 but has not been applied yet, so there is no sound until the next Update.
        while (timeline->m_time_offset < 10.0f)
            timeline->Update(0.0, 1.0f);
        EXPECT_EQ(sound->GetSound(), nullptr) << "not before its start";
        timeline->Update(0.0, 1.0f);
        // A counted reference of the test's own: the step lets go of its sound at the window's
        // end, and IsPlaying is still asked after that.
        HuxPtr<IXSoundInstance> playing = sound->GetSound();
        ASSERT_TRUE(playing);
        EXPECT_TRUE(playing->IsPlaying());
        // Stays inside the window, comparing with the same instance each frame; a second sound
        // made on a later frame would show up here.
        while (timeline->m_time_offset < 69.0f)
        {
            timeline->Update(0.0, 1.0f);
            EXPECT_EQ(sound->GetSound(), playing.Get()) << "made once in the window";
        }
        while (timeline->m_time_offset < 72.0f)
            timeline->Update(0.0, 1.0f);
        EXPECT_EQ(sound->GetSound(), nullptr);
        EXPECT_FALSE(playing->IsPlaying()) << "cut at the window's end";
        EXPECT_GE(m_manager->GetAdoptedCount(), 1u) << "handed to the manager to let go";
        // Runs on through the jump at 99 until the time is back near the start, ready for the next
        // pass.
        while (timeline->m_time_offset > 5.0f)
            timeline->Update(0.0, 1.0f);
    }

    // A stage in mode 1 is editing. Time 1 lies inside the window, so the missing sound is due to
    // the mode and not to the time.
    Stage editing(1);
    cIP2_2DP* edited = editing.Add(2);
    cIP2_2DAni_PlaySound* quiet = editing.Place<cIP2_2DAni_PlaySound>(edited, 9, 0.0f, 60.0f);
    quiet->m_keys.eventName.Set("UI/Click");
    quiet->Apply(1.0f, 1.0f);
    EXPECT_EQ(quiet->GetSound(), nullptr);
}

TEST_F(PlaySoundTest, ACloneSharesTheSoundAndAResetDropsItWithoutStoppingIt)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_PlaySound* sound = s.Place<cIP2_2DAni_PlaySound>(item, 9, 0.0f, 60.0f);
    sound->SerialiseIn(Record(R"({"m_length": 60, "m_EventName": "UI/Nothing"})"));
    sound->Apply(1.0f, 1.0f);
    EXPECT_EQ(sound->GetSound(), nullptr) << "an event that cannot be made plays nothing";
    sound->m_keys.eventName.Set("UI/Click");
    sound->Apply(1.0f, 1.0f);
    HuxPtr<IXSoundInstance> playing = sound->GetSound();
    ASSERT_TRUE(playing);
    // Clone returns a bare pointer that the caller owns. The copy holds the same sound instance
    // and does not start a second one.
    std::unique_ptr<cIP2_2DAni> copy(sound->Clone());
    EXPECT_EQ(copy->GetSound(), playing.Get());
    // Reset gives up the step's reference but does not stop the sound, unlike the end of the
    // window, which cuts it.
    sound->Reset();
    EXPECT_EQ(sound->GetSound(), nullptr);
    EXPECT_TRUE(playing->IsPlaying());
    copy.reset();
    // Nothing else in the test would end the sound once the step and its copy have let go.
    playing->StopImmediate();
}

TEST(cIP2_2DAni_MediaTest, PlayVideoKeepsTheMoviesTimeAndStopLeavesAMovieThatNeverEnds)
{
    Stage s;
    s.ui.RegisterItemCreator(cIP2_2DMovie::kType, &MakeMovie);
    cIP2_2DP* plain = s.Add(2);
    auto* movie = static_cast<cIP2_2DMovie*>(s.Add(3, cIP2_2DMovie::kType));
    ASSERT_NE(movie, nullptr);
    cIP2_2DAni_PlayVideo* video = s.Place<cIP2_2DAni_PlayVideo>(movie, 9, 10.0f, 100.0f);
    // 268500993 is 0x10010001, the id the endless movie gets further down. The subtitle path mixes
    // both kinds of slash.
    video->SerialiseIn(Record(R"({"m_time_start": 10, "m_length": 100, "m_resid": 268500993,
        "m_SubtitleFile": "videos/subs\\intro.srt"})"));
    // Time 40 less the start of 10 puts the movie at 30: the video follows the time within the
    // step, not the timeline's own.
    video->Apply(40.0f, 1.0f);
    EXPECT_EQ(movie->m_fVideoTime, 30.0f);
    EXPECT_EQ(movie->GetResID(), 268500993u);
    // GetString can give null, and a std::string must not be built from null, hence the empty text
    // in its place.
    const std::string subtitles = movie->GetSubtitlePath().GetString() != nullptr ? movie->GetSubtitlePath().GetString() : "";
    // Compares the last nine characters, the length of intro.srt, so the folder part may take any
    // form. The size test keeps the unsigned subtraction from wrapping on a shorter path.
    EXPECT_EQ(subtitles.substr(subtitles.size() >= 9 ? subtitles.size() - 9 : 0), "intro.srt");

    cIP2_2DAni_PlayVideo* elsewhere = s.Place<cIP2_2DAni_PlayVideo>(plain, 9, 0.0f, 10.0f);
    elsewhere->m_keys.resId = 5;
    elsewhere->Apply(1.0f, 1.0f);
    EXPECT_EQ(plain->GetResID(), 0u) << "not a movie";

    video->Stop();
    EXPECT_EQ(movie->GetResID(), 268500993u) << "no video plays under that id: nothing to clear";

    // Registers another creator under the movie type. Items added from here on are EndlessMovie,
    // which the cast below relies on; the movie made earlier stays as it was.
    s.ui.RegisterItemCreator(cIP2_2DMovie::kType, &MakeEndless);
    auto* endless = static_cast<EndlessMovie*>(s.Add(4, cIP2_2DMovie::kType));
    cIP2_2DAni_PlayVideo* forever = s.Place<cIP2_2DAni_PlayVideo>(endless, 9, 0.0f, 10.0f);
    forever->m_keys.resId = 0x10010001u;
    forever->Apply(1.0f, 1.0f);
    // Stopping the item's timelines also stops the step on them, and that is what clears the
    // movie.
    endless->StopEvents();
    EXPECT_EQ(endless->GetResID(), 0u);
    EXPECT_EQ(endless->updates, 2) << "cleared and updated once more, not waited on";

    cIP2_2DAni_StopVideo* stop = s.Place<cIP2_2DAni_StopVideo>(movie, 10, 0.0f, 1.0f);
    // Gives the movie an id to lose, so that the editing case, which keeps it, differs from the
    // running one, which sets it to 0.
    movie->SetResID(7);
    s.ui.GetClock().SetPlayMode(0);
    stop->Apply(0.0f, 1.0f);
    EXPECT_EQ(movie->GetResID(), 7u) << "editing";
    s.ui.GetClock().SetPlayMode(2);
    stop->Apply(0.0f, 1.0f);
    EXPECT_EQ(movie->GetResID(), 0u);
}

TEST(cIP2_2DAni_MediaTest, PlayHuxAniRequestsOnlyAWholeIdAndARecordWithoutLoopingDoesNotLoop)
{
    Stage s;
    s.ui.RegisterItemCreator(cIP2_2DHux::kType, &MakeModel);
    auto* model = static_cast<cIP2_2DHux*>(s.Add(2, cIP2_2DHux::kType));
    ASSERT_NE(model, nullptr);
    cIP2_2DAni_PlayHuxAni* play = s.Place<cIP2_2DAni_PlayHuxAni>(model, 9, 0.0f, 10.0f);
    EXPECT_TRUE(play->m_keys.looping);
    // An id of 3 has no type half and asks for nothing. The record also leaves out the looping
    // key: reading it turns the default of true to false, as the model shows after the next
    // request.
    play->SerialiseIn(Record(R"({"m_length": 10, "m_AniID": 3})"));
    play->Apply(1.0f, 1.0f);
    EXPECT_EQ(model->GetRequestedAnimationID(), 0u) << "no type half";
    play->m_keys.aniId = 0x23000003u;
    play->Apply(1.0f, 1.0f);
    EXPECT_EQ(model->GetRequestedAnimationID(), 0x23000003u);
    EXPECT_EQ(model->GetLastClock(), cIP2_2DHux::kNoClock) << "each request starts the time again";
    EXPECT_EQ(model->GetAnimTime(), 0.0f);
    EXPECT_FALSE(model->m_bLooping);

    cIP2_2DAni_StopHuxAni* stop = s.Place<cIP2_2DAni_StopHuxAni>(model, 10, 0.0f, 1.0f);
    stop->Apply(0.0f, 1.0f);
    // A stop withdraws the request by setting it to 0, and a model with nothing requested counts
    // as finished.
    EXPECT_EQ(model->GetRequestedAnimationID(), 0u);
    EXPECT_TRUE(model->HasAnimationFinished());
}

TEST(cIP2_2DAni_MediaTest, SetBMPAndSetTextActOnlyOnTheirOwnKindOfItem)
{
    Stage s;
    cIP2_2DP* owner = s.Add(2);
    auto* text = static_cast<cIP2_2DTxt*>(s.Add(3, cIP2_2DTxt::kType));
    auto* texture = static_cast<cIP2_2DTex*>(s.Add(4, cIP2_2DTex::kType));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(texture, nullptr);

    cIP2_2DAni_SetBMP* bitmap = s.Place<cIP2_2DAni_SetBMP>(owner, 9, 0.0f, 1.0f);
    // A full id with the type in the high half and 77 in the low half; no resource exists under
    // it.
    bitmap->m_keys.resId = (9003u << 16) | 77u;
    bitmap->m_keys.receiver = 3;
    text->SetResID(12);
    bitmap->Apply(0.0f, 1.0f);
    EXPECT_EQ(text->GetResID(), 12u) << "a text item is left alone";
    // No item has index 40, so this Apply has nothing to act on and must simply return.
    bitmap->m_keys.receiver = 40;
    bitmap->Apply(0.0f, 1.0f);
    bitmap->m_keys.receiver = 4;
    // The 12 is there to survive: when the resource cannot be found, the old id stays and no
    // texture is set.
    texture->SetResID(12);
    bitmap->Apply(0.0f, 1.0f);
    EXPECT_EQ(texture->GetTexture(), nullptr) << "no such resource: nothing shown";
    EXPECT_EQ(texture->GetResID(), 12u);

    cIP2_2DAni_SetText* set = s.Place<cIP2_2DAni_SetText>(owner, 10, 0.0f, 1.0f);
    const std::string longToken(4000, 't');
    // The joined record is a temporary whose c_str lasts until the end of this statement, so it is
    // read within the same expression.
    set->SerialiseIn(Record((R"({"m_receiver": 3, "m_string": "Hello", "m_LocaliseToken": ")" + longToken + R"("})")
                                .c_str()));
    // Set beforehand so that Apply can be seen to clear it. If it stayed set, the new token would
    // not be resolved at the next draw.
    text->SetFlagBits(cIP2_2DP::kFlag_TextDone, true);
    set->Apply(0.0f, 1.0f);
    EXPECT_EQ(text->GetText(), "Hello");
    // The token of 4000 characters is cut to 3071, and the text beside it is still taken.
    EXPECT_EQ(std::string(text->GetLocaliseToken()).size(), 3071u);
    EXPECT_FALSE(text->HasFlagBits(cIP2_2DP::kFlag_TextDone)) << "the next draw resolves the token";

    set->m_keys.receiver = 4;
    set->Apply(0.0f, 1.0f);
    EXPECT_EQ(texture->GetResID(), 12u);
}
