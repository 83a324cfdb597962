// The movie service and the singletons' lifetime: frames reach the manager as time steps, and
// the registry lets go of the manager and then the player once nothing else holds them.
#include <gtest/gtest.h>

#include "XBase/Huxmo.h"
#include "XMovie/IXMovieBackend.h"
#include "XMovie/MovieService.h"
#include "XMovie/XMovieManager.h"
#include "XMovie/XMoviePlayer.h"

namespace
{
// Records the steps it is given; the movie ends once its time reaches length (never by default).
class StepBackend final : public IXMovieBackend
{
public:
    int32_t Create(XMoviePlayer*) override { return 0; }
    void SetName(const char*) override {}
    void SetVolume(float) override {}
    int32_t Play(const char*, uint8_t) override { return 0; }
    bool Update(float* time, float dt) override
    {
        steps.push_back(dt);
        *time += dt;
        return *time < length;
    }
    int32_t Stop() override { return ++stops, 0; }
    std::vector<float> steps;
    int stops = 0;
    float length = kTaskNever;
};

TEST(MovieService, EveryFrameHandsTheManagerTheTimeSinceTheLastFrame)
{
    HuxPtr<MovieService> service(static_cast<MovieService*>(
        static_cast<BaseTask*>(static_cast<IXSerializable*>(MovieService::Create()))));
    EXPECT_EQ(MovieService::GetPublished(), service.Get());
    EXPECT_EQ(service->GetUpdateFlags(), 3u);
    EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_EQ(service->UpdateEveryFrame(0.5f), 0.0f); // no manager yet: only the time is kept

    StepBackend backend;
    service->SetMovieManager(XMovieManager::GetInstance());
    XMovieManager* manager = service->GetMovieManager();
    manager->SetBackend(&backend);
    manager->PlayVideo("a", 4, 4, 1.0f);
    service->UpdateEveryFrame(0.75f); // the new manager's first frame is no step
    service->UpdateEveryFrame(1.0f);
    service->UpdateEveryFrame(1.25f);
    EXPECT_EQ(backend.steps, (std::vector<float>{0.0f, 0.25f, 0.25f}));
    EXPECT_EQ(XMoviePlayer::GetInstance()->GetTime(), 0.5f);
    EXPECT_EQ(manager->IsPlaying(), 1);

    // Dropping the service's reference leaves only the registry's: it releases the manager,
    // whose destruction stops the backend and lets the registry release the player.
    service->SetMovieManager(nullptr);
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager), S_OK);
    EXPECT_EQ(XMovieManager::PeekInstance(), nullptr);
    EXPECT_EQ(XMoviePlayer::PeekInstance(), nullptr);
    EXPECT_EQ(backend.stops, 1);

    service = nullptr;
    EXPECT_EQ(MovieService::GetPublished(), nullptr);
}

TEST(MovieService, AMovieStartedLateInTheGameStartsFromItsBeginning)
{
    HuxPtr<MovieService> service(static_cast<MovieService*>(
        static_cast<BaseTask*>(static_cast<IXSerializable*>(MovieService::Create()))));
    StepBackend backend;
    backend.length = 1.0f; // a short movie
    service->SetMovieManager(XMovieManager::GetInstance());
    XMovieManager* manager = service->GetMovieManager();
    manager->SetBackend(&backend);
    manager->PlayVideo("short", 4, 4, 1.0f);
    // The service's first frame comes at game time 10 s.
    service->UpdateEveryFrame(10.0f);
    service->UpdateEveryFrame(10.5f);
    EXPECT_EQ(backend.steps, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(manager->IsPlaying(), 1) << "half of it has played";
    service->UpdateEveryFrame(11.0f);
    EXPECT_EQ(manager->IsPlaying(), 0);

    service->SetMovieManager(nullptr);
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager), S_OK);
}

// The player is one for the process and outlives its movies (and a manager another user keeps
// holds it): each movie or sequence started counts its time from 0.
TEST(MovieService, EachMovieStartedCountsItsTimeFromZero)
{
    HuxPtr<XMovieManager> manager = XMovieManager::GetInstance();
    StepBackend backend;
    manager->SetBackend(&backend);
    XMoviePlayer* player = manager->GetPlayer();
    manager->PlayVideo("first", 4, 4, 1.0f);
    manager->Update(0.25f);
    manager->Update(0.5f);
    ASSERT_EQ(player->GetTime(), 0.75f);

    manager->PlayVideo("second", 4, 4, 1.0f);
    EXPECT_EQ(player->GetTime(), 0.0f);
    manager->Update(0.25f);
    EXPECT_EQ(player->GetTime(), 0.25f);

    static const char kNames[2][XMoviePlayer::kSequenceNameSize] = {"one", "two"};
    manager->PlaySequence(2, kNames, 4, 4, 1.0f);
    EXPECT_EQ(player->GetTime(), 0.0f);

    manager->SetBackend(nullptr);
    manager = nullptr;
    EXPECT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XMovieManager), S_OK);
}
} // namespace
