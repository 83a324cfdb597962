/*
 * Expects XSPxLinkClasses to return nine when called with nullptr and zero.
 */
#include <gtest/gtest.h>

#include "XSPx/XSPxClasses.h"

TEST(XSPxClasses, LinksTheEmitterClassesAndTheService)
{
    EXPECT_EQ(XSPxLinkClasses(nullptr, 0), 9u);
}
