/*
 * Sets up logging and class registration for the XXml tests before the first of them runs. The
 * module's log streams all write into one capture, which TakeXmlLog reads and then empties, so a
 * test sees only what was logged since the last take.
 */
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include "HUX/src/XBase/LogCaptureStream.h"
#include "XBase/HuxStartup.h"
#include "XBase/XEventLogStream.h"
#include "XXml/XXmlClasses.h"
#include "XXml/XXmlModule.h"
#include "XXml/XXmlObjectIn.h"
#include "XXml/XXmlObjectOut.h"

namespace
{
LogCaptureStream& Capture()
{
    static LogCaptureStream capture;
    return capture;
}

// The module's log lines land in the capture; the start passes then register the test classes.
class XmlStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        XEventLogStream* base[XLogContext::kStreamCount];
        for (XEventLogStream*& stream : base)
            stream = new XEventLogStream(&Capture());
        g_XXmlUnitContext.StartOver("XXml", base);
        HuxClass* records[2] = {};
        ASSERT_EQ(XXmlLinkClasses(records, 2), 2u);
        ASSERT_EQ(records[0], XXmlObjectIn::GetStaticClass());
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

// Registered while statics are initialised, ahead of main; googletest takes ownership of the
// environment and deletes it.
[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new XmlStartup);
} // namespace

std::string TakeXmlLog()
{
    std::string text = Capture().Text();
    Capture().Clear();
    return text;
}
