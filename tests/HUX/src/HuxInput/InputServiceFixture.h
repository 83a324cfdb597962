// The input service tests' fixture: a flag-driven task manager with a small message ring, the
// input service made through the registry and added under the root (its birth acquires the iOS
// device manager), and a listener task that keeps a flat copy of every message it hears.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/InputService.h"
#include "XBase/XEngineSettings.h"
#include "XTask/TaskListenerNode.h"
#include "XTask/TaskManager.h"

namespace InputTestKit
{
// A message as the listener saw it, the fields of every input message type flattened.
struct Heard
{
    uint16_t type = 0;
    uint32_t a = 0; // key, phase, button, axis, pov, action, device index, input type
    uint32_t b = 0; // slot, device index, button, status code
    uint32_t c = 0; // status value
    bool pressed = false;
    float x = 0.0f; // x, axis value, angle
    float y = 0.0f;
    float wheel = 0.0f;
    int32_t dx = 0;
    int32_t dy = 0;
    XString text; // a copy: the listener's own reference
};

class ListenerTask : public Service
{
public:
    ListenerTask();
    int32_t HandleMessage(Message* message) override;

    std::vector<Heard> heard;
    int32_t answer = 0;

    static HuxClass* Record();

protected:
    ~ListenerTask() override = default;
};

class InputServiceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The iOS manager the service acquired.
    HuxInputDeviceManagerIOS* Devices() const
    {
        return static_cast<HuxInputDeviceManagerIOS*>(service->GetDeviceManager());
    }
    // Every message of one type the listener heard.
    std::vector<Heard> HeardOfType(uint16_t type) const;

    TaskManager* manager = nullptr;
    InputService* service = nullptr;
    ListenerTask* listener = nullptr;
    TaskListenerNode node;
    const char* ringSize = "1024";

private:
    EngineSetting m_settings[5] = {};
};
} // namespace InputTestKit
