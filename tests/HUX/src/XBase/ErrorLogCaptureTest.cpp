// The log capture puts its context back as it found it, so a capture in one test leaves the
// module logging for the tests after it in the same process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ErrorLogCapture.h"
#include "XBase/HuxModule.h"
#include "XBase/XUnitContext.h"

namespace
{
constexpr GUID kProbeModuleId = {0x5A17C0DEu, 0x0001, 0x0002, {1, 2, 3, 4, 5, 6, 7, 8}};

void Say(XUnitContext& context, const char* text)
{
    XEventLogStream* log = context.GetLog();
    ASSERT_NE(log, nullptr) << "the context has no log stream";
    uint32_t written = 0;
    log->Write(text, static_cast<uint32_t>(std::strlen(text)), &written);
}

// A module of its own in the process list, started as the module start pass starts one.
struct ProbeModule
{
    XUnitContext context;
    HuxModule record = {"Probe", nullptr, nullptr, &kProbeModuleId, 0, &context, 0, 0};
    HuxModuleRegistrar registrar{&record};
    ProbeModule() { context.Start(&record); }
    ~ProbeModule() { context.Stop(); }
};
} // namespace

TEST(ErrorLogCapture, AStartedModuleLogsAgainOverItsBaseStreamsOnceTheCaptureEnds)
{
    ProbeModule module;
    XEventLogStream* before = module.context.GetLog();
    ASSERT_NE(before, nullptr);
    {
        ErrorLogCapture capture(module.context, "Probe");
        Say(module.context, "caught\n");
        EXPECT_NE(capture.Logged().find("caught"), std::string::npos) << capture.Logged();
    }
    EXPECT_TRUE(module.context.IsStarted());
    EXPECT_NE(module.context.GetLog(), nullptr) << "the module is left without a log";
    EXPECT_NE(module.context.GetError(), nullptr);
}

TEST(ErrorLogCapture, ANestedCaptureHandsTheLogBackToTheOneOpenBeforeIt)
{
    ProbeModule module;
    ErrorLogCapture outer(module.context, "Probe");
    {
        ErrorLogCapture inner(module.context, "Probe");
        Say(module.context, "inner line\n");
        EXPECT_NE(inner.Logged().find("inner line"), std::string::npos);
    }
    Say(module.context, "outer line\n");
    EXPECT_NE(outer.Logged().find("outer line"), std::string::npos) << outer.Logged();
    EXPECT_EQ(outer.Logged().find("inner line"), std::string::npos) << "the inner capture's lines stay its own";
}

TEST(ErrorLogCapture, AContextNeverStartedIsLeftStopped)
{
    XUnitContext context;
    {
        ErrorLogCapture capture(context, "Probe");
        EXPECT_TRUE(context.IsStarted());
    }
    EXPECT_FALSE(context.IsStarted());
    EXPECT_EQ(context.GetLog(), nullptr);
}
