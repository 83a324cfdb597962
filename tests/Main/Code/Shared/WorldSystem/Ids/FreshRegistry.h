// A type registry built afresh for each test and shut down after it, so that types a test
// defines or resolvers it installs reach no other test.
#pragma once

#include <gtest/gtest.h>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"

class FreshRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::Shutdown();
        m_registry = XID_TypeIDSystem::GetInstance();
        ASSERT_NE(m_registry, nullptr);
    }
    void TearDown() override { XID_TypeIDSystem::Shutdown(); }

    XID_TypeIDSystem* m_registry = nullptr;
};
