/*
 * Checks that the main bundle's path is the running program's folder, without a closing slash,
 * until a host sets another.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "host/NSBundle.h"

namespace
{
TEST(NSBundle, TheMainBundleIsTheFolderOfTheRunningProgram)
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    ASSERT_GT(length, 0);
    // readlink writes no closing zero, so the string is built from the returned length.
    const std::string program(path, static_cast<size_t>(length));
    const std::string bundle = host::NSBundle::mainBundle().bundlePath();
    EXPECT_EQ(bundle + "/" + program.substr(program.rfind('/') + 1), program);
    EXPECT_NE(bundle.back(), '/');
}

TEST(NSBundle, AHostMayPointItElsewhere)
{
    host::NSBundle& bundle = host::NSBundle::mainBundle();
    const std::string own = bundle.bundlePath();
    bundle.SetBundlePath("/tmp/bundle");
    EXPECT_EQ(bundle.bundlePath(), "/tmp/bundle");
    // An empty path brings back the program's own folder, which also leaves the shared bundle as
    // it was found.
    bundle.SetBundlePath("");
    EXPECT_EQ(bundle.bundlePath(), own);
}
} // namespace
