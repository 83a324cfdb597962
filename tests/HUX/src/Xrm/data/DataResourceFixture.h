// The data resource manager as the program makes it (by class id, after the start-up passes),
// from a small settings table of the test's choosing, released after each test so the next one
// starts with a fresh manager.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "HUX/src/Xrm/XrmTestStartup.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "Xrm/data/XDataResourceManager.h"

class DataResourceTest : public ::testing::Test
{
protected:
    // Capacity and hook pool of the manager the test gets, as the settings table gives them.
    explicit DataResourceTest(const char* maxInstances = "61", const char* maxHooks = "8")
        : m_instances(maxInstances), m_hooks(maxHooks)
    {
    }

    void SetUp() override
    {
        StartXrmClasses();
        ASSERT_EQ(XDataResourceManager::PeekInstance(), nullptr) << "a manager outlived its test";
        const EngineSetting settings[] = {
            {"DRM.MaxInstances", m_instances.c_str()}, {"DRM.MaxHooks", m_hooks.c_str()}, {nullptr, nullptr}};
        manager = XDataResourceManager::CreateFrom(settings);
        ASSERT_NE(manager, nullptr);
    }

    void TearDown() override
    {
        manager = nullptr;
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XDataResourceManager);
        EXPECT_EQ(XDataResourceManager::PeekInstance(), nullptr);
    }

    // The manager through its interface, as callers reach it.
    IXDataResourceManager* drm() const { return manager; }

    XDataResourceManager* manager = nullptr;

private:
    std::string m_instances;
    std::string m_hooks;
};
