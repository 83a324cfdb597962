// The UI of the shipped data with the shipped flow on its first screen, and the frames that run
// it: what the tests of the shipped screens share. The data fields registered are the ones the
// test names.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"

class ShippedFlowKit : public ::testing::Test
{
protected:
    explicit ShippedFlowKit(std::vector<cIP2_RegisterFunc> fields = {}) : m_fields(std::move(fields)) {}

    // The callback registrars the UI starts with (none: the screens run on their data alone).
    virtual std::vector<cIP2_RegisterFunc> Registrars() const { return {}; }
    // After the UI has started and before the flow loads.
    virtual void OnUiStarted() {}

    void SetUp() override
    {
        XDefaultIOSStorage::Install();
        XID_TypeIDSystem::GetInstance();
        ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
        ASSERT_TRUE(ui.Initialise(Registrars(), m_fields, false, nullptr, nullptr));
        OnUiStarted();
        ASSERT_TRUE(flow.Load(HUX_BUNDLE_SOURCE_DIR "/uidata/system/ui_system_mobile.flw"));
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
        {
            flow.Update(false, 1.0f, 0.0);
            flow.Render(false, 1.0f);
        }
    }
    std::string Shown() const { return flow.GetCurrentScene() != nullptr ? flow.GetCurrentScene()->GetName() : ""; }
    // Frames until the named screen is on show (at most limit).
    bool RunTo(const char* name, int limit = 300)
    {
        for (int frame = 0; frame < limit && Shown() != name; ++frame)
            Frames(1);
        return Shown() == name;
    }

    cIPB_PathSystem paths;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;

private:
    std::vector<cIP2_RegisterFunc> m_fields;
};
