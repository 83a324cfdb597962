// The start-up the resource tests share: the scene classes and actions linked in, then the
// start-up passes the program runs, once per test program.
#pragma once

#include <gtest/gtest.h>

#include "XBase/HuxStartup.h"
#include "XS/actions/XSActions.h"
#include "XS/core/XSClasses.h"

inline void StartXrmClasses()
{
    static const bool started = []
    {
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        return HuxRunStartupPasses() == S_OK;
    }();
    ASSERT_TRUE(started);
}
