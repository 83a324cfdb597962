// What the raw-input and controller-poller tests share: the booted input devices, a task
// manager with the engine's input service (its birth takes the iOS device manager, whose first
// pad device is pad 2) and the raw input translator made by class id and added as a task, so
// its birth heads the service's handlers as in the program. Frame() is the program's input
// tick: the devices' queued events become messages and the pointer is flushed.
#pragma once

#include <gtest/gtest.h>

#include "HuxInput/HuxInputDeviceManagerIOS.h"
#include "HuxInput/InputService.h"
#include "InputTestKit.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XEngineSettings.h"
#include "XTask/TaskManager.h"

namespace InputTestKit
{
inline float ValueOf(const char* source, const char* control)
{
    const InputSource* found = FindInputSource(source);
    uint32_t index = 0;
    if (found == nullptr || found->FindControlIndex(control, &index) != S_OK)
        return -999.0f;
    return found->GetValue(index);
}

class PadInput : public BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        HuxRegisterClasses();
        HuxInputDeviceManagerIOS::SetRefreshCounter(0);
        m_settings[0] = {"Core.MaxTasks", "128"};
        m_settings[1] = {"Core.MaxLogicTasks", "64"};
        m_settings[2] = {"Core.MaxServiceTasks", "35"};
        m_settings[3] = {"Core.MessageBufferSize", "4096"};
        m_settings[4] = {nullptr, nullptr};
        manager = new TaskManager;
        manager->AddRef();
        ASSERT_EQ(manager->InitialiseFrom(m_settings), S_OK);
        manager->SetUseUpdateFlags(1);
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_InputService);
        ASSERT_NE(made, nullptr);
        service = static_cast<InputService*>(static_cast<IXSerializable*>(made));
        ASSERT_NE(manager->AddTask(service), kTaskHandle_None);
        made = Huxmo::GetInstance()->CreateInstance(&CLSID_RawInputTranslator);
        ASSERT_NE(made, nullptr);
        translator = static_cast<RawInputTranslator*>(static_cast<IXSerializable*>(made));
        ASSERT_NE(manager->AddTask(translator), kTaskHandle_None);
        // The pad device's connection status arrives with the first poll.
        Frame();
    }
    void TearDown() override
    {
        if (manager != nullptr)
            manager->Release();
        manager = nullptr;
        RawInputTranslator::SetLastInputMethod(RawInputTranslator::kInputMethod_None);
        BootedInput::TearDown();
    }
    // One input tick; a queue holding several button events needs one tick for each.
    void Frame(uint32_t ticks = 1)
    {
        for (uint32_t i = 0; i < ticks; ++i)
            service->Tick(0.0f);
    }

    TaskManager* manager = nullptr;
    InputService* service = nullptr;
    RawInputTranslator* translator = nullptr;

private:
    EngineSetting m_settings[5] = {};
};
} // namespace InputTestKit
