// The bundler tests' start-up: links the model's classes, then runs the engine's start passes
// so that the object manager resolves them by name and the shared empty arrays exist.
#include <gtest/gtest.h>

#include "Bundler/XBundlerClasses.h"
#include "XBase/HuxStartup.h"

namespace
{
class BundlerStartup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_EQ(XBundlerLinkClasses(nullptr, 0), 14u);
        ASSERT_EQ(HuxRunStartupPasses(), S_OK);
    }
};

[[maybe_unused]] ::testing::Environment* const s_startup =
    ::testing::AddGlobalTestEnvironment(new BundlerStartup);
} // namespace
