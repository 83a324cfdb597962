// The class-initialisation pass of the task application: what its summary line counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "TestApp.h"
#include "XApp/XAppModule.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxStartup.h"
#include "XBase/XEventLogStream.h"

namespace
{
constexpr HuxClassDescriptor Named(const char* name)
{
    return {name, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr};
}
const HuxClassDescriptor kRoot = Named("InitRoot"), kMiddle = Named("InitMiddle"), kLeaf = Named("InitLeaf");

HRESULT Refuse(HuxClass*)
{
    return E_OUTOFMEMORY;
}

// The XApp module's log lines while it lives.
class AppLogCapture
{
public:
    AppLogCapture()
    {
        g_XAppUnitContext.Stop();
        for (int which = 0; which < XLogContext::kStreamCount; ++which)
            m_streams[which] = new XEventLogStream(&m_sinks[which]);
        g_XAppUnitContext.StartOver("XApp", m_streams);
    }
    ~AppLogCapture()
    {
        g_XAppUnitContext.Stop();
        for (XEventLogStream* stream : m_streams)
            delete stream;
    }
    AppLogCapture(const AppLogCapture&) = delete;
    AppLogCapture& operator=(const AppLogCapture&) = delete;

    // The line that begins with prefix, without it; empty when there is none.
    std::string LineAfter(const std::string& prefix)
    {
        const std::string text = m_sinks[XLogContext::kStream_Log].Text();
        const size_t at = text.find(prefix);
        if (at == std::string::npos)
            return {};
        const size_t from = at + prefix.size();
        return text.substr(from, text.find('\n', from) - from);
    }

private:
    LogCaptureStream m_sinks[XLogContext::kStreamCount];
    XEventLogStream* m_streams[XLogContext::kStreamCount];
};

// Starts and finishes a task application over the platform storage.
void StartAndFinishAnApplication()
{
    XDefaultIOSStorage::Install();
    SetDefaultStorage(nullptr);
    TestApp app;
    HuxAppDesc description;
    description.Name = "Test";
    description.UseUpdateFlags = 1;
    ASSERT_EQ(HuxHelp::HuxAppBase::Start(&app, &description), S_OK);
    HuxHelp::HuxAppBase::Finish(&app);
    SetDefaultStorage(nullptr);
}
} // namespace

TEST(ClassInitialisationTest, TheSummaryCountsParentsInitialisedOnTheWay)
{
    // The engine's own records first, so that only each case's records wait.
    HuxRegisterClasses();
    StartAndFinishAnApplication();

    struct Case
    {
        const char* what;
        bool middleWaits; // the middle record is on the pending list too, after the leaf
        bool leafFails;
        const char* summary;
    };
    const Case cases[] = {
        {"a leaf and its parent waiting, the leaf first", true, false, "3 classes initialised, 0 failed"},
        {"only the leaf waiting", false, false, "3 classes initialised, 0 failed"},
        {"a leaf that fails over parents that do not", false, true, "2 classes initialised, 1 failed"},
    };
    for (const Case& c : cases)
    {
        HuxClass root(&kRoot, nullptr, nullptr);
        HuxClass middle(&kMiddle, &root, nullptr);
        HuxClass leaf(&kLeaf, &middle, nullptr, c.leafFails ? &Refuse : nullptr);
        if (c.middleWaits)
            HuxClass::PushStartupChain(&middle);
        HuxClass::PushStartupChain(&leaf);
        HuxClass::RegisterStartupChain(nullptr);

        AppLogCapture log;
        StartAndFinishAnApplication();
        EXPECT_EQ(log.LineAfter("class initialisation: "), c.summary) << c.what;
        EXPECT_TRUE(root.IsInitialised()) << c.what;
        EXPECT_EQ(leaf.IsInitialised(), !c.leafFails) << c.what;
    }
}
