// The smallest task application the tests can start: the engine's bases with nothing added,
// and a fixture that starts one over the platform storage and finishes it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "XApp/HuxTaskAppBase.h"
#include "XBase/XDefaultStorage.h"
#include "ios/XDefaultIOSStorage.h"

class TestApp : public HuxHelp::HuxTaskAppBase
{
public:
    TestApp() = default;
    ~TestApp() override = default;
};

class StartedAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        SetDefaultStorage(nullptr);
        app = std::make_unique<TestApp>();
        HuxAppDesc description;
        description.Name = "Test";
        description.UseUpdateFlags = 1;
        description.Width = 640;
        description.Height = 480;
        ASSERT_EQ(HuxHelp::HuxAppBase::Start(app.get(), &description), S_OK);
    }
    void TearDown() override
    {
        HuxHelp::HuxAppBase::Finish(app.get());
        app.reset();
        SetDefaultStorage(nullptr);
    }

    std::unique_ptr<TestApp> app;
};
