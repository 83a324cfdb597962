// The UI of the shipped data with the shipped flow read, for the tests of the shipped screens:
// the data fields registered are the ones the test names.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"

class ShippedFlowKit : public ::testing::Test
{
protected:
    explicit ShippedFlowKit(std::vector<cIP2_RegisterFunc> fields = {}) : m_fields(std::move(fields)) {}
    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
        ASSERT_TRUE(ui.Initialise({}, m_fields, false, nullptr, nullptr));
        ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
    }

    cIPB_PathSystem paths;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;

private:
    std::vector<cIP2_RegisterFunc> m_fields;
};
