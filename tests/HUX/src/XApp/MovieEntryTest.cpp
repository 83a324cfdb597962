#include <gtest/gtest.h>

#include "TestApp.h"
#include "XBase/HuxStartup.h"
#include "XMovie/MovieService.h"
#include "XMovie/XMovieManager.h"
#include "XTask/TaskManager.h"

TEST_F(StartedAppTest, StartMovieMakesTheServiceOnceAndStopMovieLetsTheManagerGo)
{
    // The program's start-up hands the class records to the registry before any movie.
    HuxRegisterClasses();
    ASSERT_EQ(MovieService::GetPublished(), nullptr);
    EXPECT_TRUE(SUCCEEDED(app->StartMovie(nullptr)));
    MovieService* service = MovieService::GetPublished();
    ASSERT_NE(service, nullptr);
    XMovieManager* manager = service->GetMovieManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, XMovieManager::PeekInstance());

    // A second start reuses the service and the singleton.
    EXPECT_TRUE(SUCCEEDED(app->StartMovie(nullptr)));
    EXPECT_EQ(MovieService::GetPublished(), service);
    EXPECT_EQ(service->GetMovieManager(), manager);

    EXPECT_TRUE(SUCCEEDED(app->StopMovie()));
    EXPECT_EQ(service->GetMovieManager(), nullptr);
    EXPECT_EQ(XMovieManager::PeekInstance(), nullptr);
}

TEST_F(StartedAppTest, StartMovieKeepsAServiceOfItsOwnInItsTaskTable)
{
    HuxRegisterClasses();
    // A movie service published elsewhere, in no table of this application, is not the one.
    HuxPtr<MovieService> stray(static_cast<MovieService*>(
        static_cast<BaseTask*>(static_cast<IXSerializable*>(MovieService::Create()))));
    ASSERT_EQ(MovieService::GetPublished(), stray.Get());
    EXPECT_TRUE(SUCCEEDED(app->StartMovie(nullptr)));
    MovieService* service = app->GetMovieService();
    ASSERT_NE(service, nullptr);
    EXPECT_NE(service, stray.Get());
    EXPECT_EQ(app->GetTaskManager()->FindTask(service->GetHandle()), service) << "under the root";
    EXPECT_NE(service->GetMovieManager(), nullptr);
    EXPECT_EQ(stray->GetMovieManager(), nullptr);

    EXPECT_TRUE(SUCCEEDED(app->StopMovie()));
    EXPECT_EQ(service->GetMovieManager(), nullptr);
    EXPECT_EQ(XMovieManager::PeekInstance(), nullptr);
}
