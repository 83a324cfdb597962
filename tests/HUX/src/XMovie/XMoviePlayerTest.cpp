// Movie playback: the quad the player builds, single movies and sequences through the host
// backend, failures described in their own words, the backend let go once it closed, movies
// opened through the default storage's mounts, and the default backend a player takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "XBase/Huxmo.h"
#include "XBase/XDefaultStorage.h"
#include "XBase/XMultiStorage.h"
#include "XMovie/XMovieHostBackend.h"
#include "XMovie/XMovieManager.h"
#include "XMovie/XMoviePlayer.h"
#include "XMovieTestSupport.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/images/XImage.h"
#include "ios/XDefaultIOSStorage.h"

namespace
{
using namespace XMovieTest;

// Every test starts from a fresh manager and player and leaves nothing attached.
class XMoviePlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is fetched from the registry, not constructed, so a fresh one depends on the
        // previous test's TearDown having dropped the last reference to it.
        manager = XMovieManager::GetInstance();
        ASSERT_NE(manager.Get(), nullptr);
        player = manager->GetPlayer();
        // The player is borrowed from the manager, and the pointer is good only while the manager
        // lives.
        ASSERT_NE(player, nullptr);
        target = TestTarget::Make();
        ASSERT_EQ(manager->SetTarget(target.Get()), S_OK);
        // The second option is the looped flag. Tests start with looping off and turn it on where
        // they need it.
        manager->SetOptions(1, 0);
    }
    // As the application's movie stop does: the registry lets go of the manager (and so of
    // the player) once nothing else holds it.
    void TearDown() override
    {
        // Both ways to reach a backend are cut while the manager is still held. The backend is a
        // member of the fixture and is destroyed after TearDown, so no pointer to it may stay
        // behind in the player or as the default.
        XMoviePlayer::SetDefaultBackend(nullptr);
        manager->SetBackend(nullptr);
        manager->SetTarget(nullptr);
        // The fixture's own reference has to go before the registry is asked below, because a
        // singleton that is still held elsewhere is not released, and the next test would then
        // inherit its state.
        manager = nullptr;
        player = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager);
    }

    HuxPtr<XMovieManager> manager;
    XMoviePlayer* player = nullptr;
    HuxPtr<TestTarget> target;
    // Handed out by address, so its owner stays this fixture. Tests that use it must attach it
    // themselves, as SetUp does not.
    XMovieHostBackend backend;
};

// Compared character by character with the output of DumpTree, so a change to the dump's order,
// spacing or number format has to be made here too. The two triangles 0,1,2 and 0,2,3 share the
// diagonal from corner 0 to corner 2. The second texture coordinate is 0 at the upper corners (y =
// 0.5) and 1 at the lower ones.
const char* const kGoldenScene = R"(XGroup 'Root'
  XPsShape 'MoviePlayer'
    XPsShaderInstance 'MoviePlayer:Shader'
      XPsShaderPrototype Type=1
        XPsProgReference 'Root.Effects.MovieF.Frag'
        XPsProgReference 'Root.Effects.MovieV.Vert'
      XDepthTest CompareFunction=7 Enable=0
      XZBufferWriteEnable Enable=0
      XBlendModeGL SourceFactor=1 DestFactor=0
      XCullFace CullMode=0
      XPsTextureReference 'VideoTexture0'
        XTextureMap AddressModeS=3 AddressModeT=3
          XImage 'VideoImage0' 1280x720 Format=1
      XUniformInstance
        XUniformWorldViewProjectionMatrix 'ModelViewProj'
    XPsGeoSet Type=0 PrimitiveCount=2
      XPsVertexDataSet 'INvert.position' Usage=1 Format=5126 Dimensions=3 Data=0.5,0.5,0,-0.5,0.5,0,-0.5,-0.5,0,0.5,-0.5,0
      XPsVertexDataSet 'INvert.texCoord' Usage=8 Format=5126 Dimensions=2 Data=1,0,0,0,0,1,1,1
      XIndexSet Index=0,1,2,0,2,3
)";

TEST_F(XMoviePlayerTest, PlayVideoBuildsTheQuadUnderTheTargetWithoutABackend)
{
    ASSERT_EQ(manager->PlayVideo("root:/Movies/Intro.hvid", 1280, 720, 1.0f), S_OK);
    EXPECT_EQ(DumpTree(static_cast<IXSerializable*>(target->GetRoot())), kGoldenScene);
    ASSERT_NE(player->GetImage(), nullptr);
    EXPECT_TRUE(XSIsChanged(player->GetImage()));
    // No backend: playing until the first frame says otherwise.
    EXPECT_EQ(manager->IsPlaying(), 1);
    // The first Update finds no backend to ask, and that ends the playing state which PlayVideo
    // had set.
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(manager->IsPlaying(), 0);
}

TEST_F(XMoviePlayerTest, SetTargetReleasesTheOldOneAndClearsTheNewStateFlag)
{
    HuxPtr<TestTarget> second = TestTarget::Make();
    EXPECT_TRUE(second->GetStateFlag());
    // AddRef returns the new count, so a pair of AddRef and Release reads the count and leaves it
    // as it was. Both readings include the one reference of the probe itself, so after + 1 ==
    // before means that exactly one reference was dropped.
    const uint32_t before = target->AddRef();
    target->Release();
    manager->SetTarget(second.Get());
    const uint32_t after = target->AddRef();
    target->Release();
    EXPECT_EQ(after + 1, before);
    EXPECT_FALSE(second->GetStateFlag());
    EXPECT_EQ(player->GetTarget(), second.Get());
}

TEST_F(XMoviePlayerTest, AMovieShowsItsFramesEndsAndTheBackendIsLetGo)
{
    // Three frames at 10 per second last 0.3 s. WriteMovie fills frame 0 with the byte 1, frame 1
    // with 2 and so on, so the first byte of the image tells which frame was copied into it.
    const std::string path = WriteMovie("movie_single.hvid", 10, 3, 2, 2);
    manager->SetBackend(&backend);
    manager->PlayVideo(path.c_str(), 2, 2, 0.5f);
    EXPECT_TRUE(player->GetLastFailure().IsEmpty());
    EXPECT_EQ(backend.GetVolume(), 0.5f);
    // 2 x 2 pixels of 4 bytes make 16. The first frame is already in the image after PlayVideo,
    // before any Update.
    ASSERT_EQ(player->GetImage()->m_data.GetCount(), 16u);
    EXPECT_EQ(player->GetImage()->m_data.GetElementsAs<uint8_t>()[0], 1);

    // 0.15 s falls into the second frame, which runs from 0.1 s to 0.2 s: index 1, filled with the
    // byte 2.
    manager->Update(0.15f);
    EXPECT_EQ(manager->IsPlaying(), 1);
    EXPECT_EQ(backend.GetShownFrame(), 1);
    EXPECT_EQ(player->GetImage()->m_data.GetElementsAs<uint8_t>()[0], 2);
    EXPECT_FLOAT_EQ(player->GetTime(), 0.15f);

    manager->Update(0.2f); // past 0.3 s: the end
    EXPECT_EQ(manager->IsPlaying(), 0);
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_EQ(player->GetBackend(), nullptr);

    // Without the backend later movies only rebuild the quad.
    manager->PlayVideo(path.c_str(), 2, 2, 1.0f);
    // The count stays at 1 because the player forgot the backend when the movie ended and no
    // default is set, so the second PlayVideo reaches no backend.
    EXPECT_EQ(backend.GetPlayCount(), 1u);
    // One child for each PlayVideo: the second quad is added beside the first and does not replace
    // it.
    EXPECT_EQ(target->GetRoot()->GetChildCount(), 2u);
}

TEST_F(XMoviePlayerTest, ALoopedSequenceOfThreePlaysEntryZeroAfterEntryTwo)
{
    // The zeroes matter: std::string::copy writes no terminator, so the text ends at the zero
    // bytes left after it. The size check below makes sure that at least one is left.
    static char names[3][64] = {};
    for (int i = 0; i < 3; ++i)
    {
        const std::string path = WriteMovie(("movie_seq" + std::to_string(i) + ".hvid").c_str(), 10, 1, 1, 1);
        ASSERT_LT(path.size(), sizeof(names[i]));
        path.copy(names[i], path.size());
    }
    for (const uint8_t looped : {uint8_t{1}, uint8_t{0}})
    {
        SCOPED_TRACE(looped);
        // Set again in each round, because the player lets go of the backend when a sequence ends
        // or is stopped.
        manager->SetBackend(&backend);
        manager->SetOptions(1, looped);
        manager->PlaySequence(3, names, 1, 1, 1.0f);
        std::vector<std::string> played = {backend.GetPlayedPath()};
        // Each step of 0.2 s passes the end of a 0.1 s entry and moves on by one entry only; the
        // time left over does not skip another. Looped, the four steps give entries 1, 2, 0, 1
        // after the first 0. Not looped, the third step ends the sequence and the loop with it.
        // The limit of four is what stops the looped round.
        for (int frame = 0; frame < 4 && manager->IsPlaying(); ++frame)
        {
            manager->Update(0.2f); // each entry lasts 0.1 s
            // Checked again after the step, since the step that ends the sequence starts no new
            // entry and would record the last path twice.
            if (manager->IsPlaying())
                played.push_back(backend.GetPlayedPath());
        }
        if (looped)
        {
            EXPECT_EQ(played, (std::vector<std::string>{names[0], names[1], names[2], names[0], names[1]}));
            EXPECT_EQ(manager->IsPlaying(), 1);
            EXPECT_EQ(player->GetSequenceIndex(), 1);
            // A looped sequence does not end by itself, so it is stopped here to close the backend
            // before the next round.
            manager->Stop();
        }
        else
        {
            EXPECT_EQ(played, (std::vector<std::string>{names[0], names[1], names[2]}));
            EXPECT_EQ(manager->IsPlaying(), 0);
            EXPECT_EQ(player->GetBackend(), nullptr);
        }
        EXPECT_FALSE(backend.IsOpen());
    }
}

TEST_F(XMoviePlayerTest, AMissingMovieFileIsDescribedAsAPlayFailure)
{
    manager->SetBackend(&backend);
    // Looping is switched on so that the 1 in the failure text can only come from this option, as
    // SetUp leaves it at 0.
    manager->SetOptions(1, 1);
    const std::string path = std::string(::testing::TempDir()) + "movie_missing.hvid";
    manager->PlayVideo(path.c_str(), 64, 32, 1.0f);
    EXPECT_EQ(std::string(player->GetLastFailure()), "Play failed. Video: '" + path + "' Looped: 1");
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_EQ(manager->IsPlaying(), 1); // cleared by the next frame
    manager->Update(1.0f / 60.0f);
    EXPECT_EQ(manager->IsPlaying(), 0);
}

// A backend that never gets ready; counts its Stop calls.
class RefusingBackend final : public IXMovieBackend
{
public:
    // A result other than 0 means failure; the backends that work return 0.
    int32_t Create(XMoviePlayer*) override { return 5; }
    void SetName(const char* name) override { lastName = name; }
    void SetVolume(float) override { ++volumeCalls; }
    int32_t Play(const char*, uint8_t) override { return ++playCalls, 0; }
    bool Update(float*, float) override { return false; }
    int32_t Stop() override { return ++stopCalls, 0; }
    std::string lastName;
    int volumeCalls = 0, playCalls = 0, stopCalls = 0;
};

TEST_F(XMoviePlayerTest, ABackendThatCannotBeCreatedIsDescribedAsACreateFailure)
{
    RefusingBackend refusing;
    manager->SetBackend(&refusing);
    manager->SetBackendName("HostMovies");
    manager->PlayVideo("root:/Movies/Intro.hvid", 1280, 720, 1.0f);
    EXPECT_EQ(std::string(player->GetLastFailure()), "Create failed. Video: 'root:/Movies/Intro.hvid'");
    EXPECT_EQ(refusing.lastName, "HostMovies"); // named even when creation failed
    // Stop is called once even though Create failed, while the volume and Play are never reached.
    EXPECT_EQ(refusing.stopCalls, 1);
    EXPECT_EQ(refusing.volumeCalls + refusing.playCalls, 0);
    // The quad is there all the same.
    EXPECT_EQ(target->GetRoot()->GetChildCount(), 1u);
    manager->SetBackendName("");
}
// Keeps the name each Play was given.
class NameBackend final : public IXMovieBackend
{
public:
    int32_t Create(XMoviePlayer*) override { return 0; }
    void SetName(const char*) override {}
    void SetVolume(float) override {}
    int32_t Play(const char* path, uint8_t) override { return played.emplace_back(path), 0; }
    // Reports the end on every frame, so a single manager Update moves a sequence to its next
    // entry.
    bool Update(float*, float) override { return false; }
    int32_t Stop() override { return 0; }
    std::vector<std::string> played;
};

TEST_F(XMoviePlayerTest, ASequenceEntryFillingAllSixtyFourCharactersIsReadNoFurther)
{
    // Character arrays have no padding between them, so an entry without a terminator runs
    // straight into the next one, and the last entry into the text after it. Reading too far would
    // give 128 letters and then BEYOND! instead of 64 letters.
    struct Entries
    {
        char names[2][64];
        char after[8]; // would be read on into if the entries were taken as terminated text
    };
    Entries entries;
    std::memset(entries.names, 'a', sizeof(entries.names));
    // The eighth byte copied is the terminator, which would bound such a read.
    std::memcpy(entries.after, "BEYOND!", 8);
    NameBackend names;
    manager->SetBackend(&names);
    manager->PlaySequence(2, entries.names, 8, 8, 1.0f);
    manager->Update(0.1f);
    ASSERT_EQ(names.played.size(), 2u);
    EXPECT_EQ(names.played[0], std::string(64, 'a'));
    EXPECT_EQ(names.played[1], std::string(64, 'a'));
}
} // namespace

TEST_F(XMoviePlayerTest, AMovieAtAMountedPathPlaysThroughTheDefaultStorage)
{
    const std::string written = WriteMovie("movie_mounted.hvid", 10, 3, 2, 2);
    // The default storage is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    HuxPtr<IXStorage> kept = GetDefaultStorage();
    HuxPtr<IXStorage> platform;
    platform.Attach(XDefaultIOSStorage::CreatePlatformDefault());
    HuxPtr<XMultiStorage> files(XMultiStorage::Create());
    ASSERT_TRUE(files && platform);
    ASSERT_EQ(files->AddStorage(platform), S_OK);
    ASSERT_EQ(files->SetPrimaryStorage(platform), S_OK);
    // The mount points at the directory WriteMovie writes to, so clips:/movie_mounted.hvid and the
    // path in written name the same file.
    ASSERT_EQ(files->SetMount("clips", ::testing::TempDir().c_str(), nullptr), S_OK);
    SetDefaultStorage(files);

    manager->SetBackend(&backend);
    manager->PlayVideo("clips:/movie_mounted.hvid", 2, 2, 1.0f);
    EXPECT_TRUE(player->GetLastFailure().IsEmpty()) << static_cast<const char*>(player->GetLastFailure());
    manager->Update(0.25f);
    EXPECT_EQ(manager->IsPlaying(), 1);
    // 0.25 s falls into the third frame, 0.2 s to 0.3 s: index 2, filled with the byte 3.
    EXPECT_EQ(backend.GetShownFrame(), 2);
    ASSERT_EQ(player->GetImage()->m_data.GetCount(), 16u);
    EXPECT_EQ(player->GetImage()->m_data.GetElementsAs<uint8_t>()[0], 3);
    // 0.35 s is past the end, so the player lets go of the backend, which is why it is set again
    // for the next movie.
    manager->Update(0.1f);
    EXPECT_EQ(manager->IsPlaying(), 0);

    // A name the mount does not hold fails as a missing file does.
    manager->SetBackend(&backend);
    manager->PlayVideo("clips:/movie_nowhere.hvid", 2, 2, 1.0f);
    EXPECT_EQ(std::string(player->GetLastFailure()), "Play failed. Video: 'clips:/movie_nowhere.hvid' Looped: 0");
    SetDefaultStorage(kept);
    std::remove(written.c_str());
}

TEST_F(XMoviePlayerTest, APlayerWithoutABackendTakesTheDefaultForEachMovieUntilItIsCleared)
{
    const std::string path = WriteMovie("movie_default.hvid", 10, 2, 1, 1);
    XMoviePlayer::SetDefaultBackend(&backend);
    for (uint32_t movie = 1; movie <= 2; ++movie)
    {
        SCOPED_TRACE(movie);
        manager->PlayVideo(path.c_str(), 1, 1, 1.0f);
        EXPECT_EQ(player->GetBackend(), &backend);
        EXPECT_EQ(backend.GetPlayCount(), movie);
        // Two frames at 10 per second last 0.2 s, so this step passes the end. The next round then
        // has to take the default afresh, which the play count shows.
        manager->Update(0.5f); // past its end: the player lets go of the backend
        EXPECT_EQ(player->GetBackend(), nullptr);
    }
    // Cleared while a movie plays: the player stops and forgets it before its owner goes.
    manager->PlayVideo(path.c_str(), 1, 1, 1.0f);
    ASSERT_TRUE(backend.IsOpen());
    XMoviePlayer::SetDefaultBackend(nullptr);
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_EQ(player->GetBackend(), nullptr);
    manager->PlayVideo(path.c_str(), 1, 1, 1.0f);
    // Still 3, counting the movie that was cut short: with the default cleared, the last PlayVideo
    // found no backend.
    EXPECT_EQ(backend.GetPlayCount(), 3u);
    std::remove(path.c_str());
}

TEST_F(XMoviePlayerTest, ALoopedMovieTakesAnyStepOfTimeAtOnceAndAnUndefinedOneAsNone)
{
    const std::string path = WriteMovie("movie_loop.hvid", 10, 3, 2, 2); // 0.3 s
    // The backend is driven directly here, without the manager's PlayVideo, so the scene it shows
    // its frames in has to be built first.
    player->BuildScene(2, 2);
    ASSERT_EQ(backend.Create(player), 0);
    ASSERT_EQ(backend.Play(path.c_str(), 1), 0);
    struct Case
    {
        float dt;
        // A negative low marks a step that must leave the time unchanged.
        float low, high; // the movie's time after the step
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The cases run in order on one playing movie. From 0, a step of 0.45 s wraps at 0.3 s to 0.15
    // s. Near 1e9 neighbouring floats are 64 apart, so taking off 0.3 again and again in float
    // would never get anywhere; the remainder has to be found in one go.
    const Case cases[] = {
        {0.45f, 0.149f, 0.151f},                                  // once round, and half a loop on
        {1e9f, 0.0f, 0.3f},                                       // years of loops: at once
        {std::numeric_limits<float>::quiet_NaN(), -1.0f, -1.0f}, // stays where it was
        {inf, -1.0f, -1.0f},
        {-inf, -1.0f, -1.0f},
    };
    float was = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        // A value the movie can never have, which shows that the backend writes its own time even
        // when the step is ignored, and does not add to the caller's.
        float time = -5.0f;
        EXPECT_TRUE(backend.Update(&time, c.dt));
        if (c.low < 0.0f)
            EXPECT_EQ(time, was);
        else
        {
            EXPECT_GE(time, c.low);
            EXPECT_LT(time, c.high);
        }
        was = time;
    }
    backend.Stop();
}
