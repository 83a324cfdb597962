/*
 * Builds and tears down the world the input service tests run in, and turns each input message
 * into a flat record that a test can compare. SetUp starts a task manager, creates the input
 * service through the class registry, adds it as a task and links a listener to it. From then on,
 * input messages sent by the service reach ListenerTask::HandleMessage, which flattens them into
 * its heard list, and HeardOfType filters that list for the tests. TearDown undoes the links
 * before it releases the manager, because the listener node belongs to the fixture and not to the
 * task table.
 */
#include "InputServiceFixture.h"

#include "HuxInput/GamepadTypeMessage.h"
#include "HuxInput/JoystickAxisMessage.h"
#include "HuxInput/JoystickButtonMessage.h"
#include "HuxInput/JoystickPovMessage.h"
#include "HuxInput/KeyboardMessage.h"
#include "HuxInput/MobileInputTypeMessage.h"
#include "HuxInput/MouseEventMessage.h"
#include "HuxInput/StatusMessage.h"
#include "HuxInput/TouchEventMessage.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XBase/XServiceClass.h"

namespace InputTestKit
{
namespace
{
constexpr HuxClassDescriptor kListenerDescriptor = {
    "InputListenerProbe", 0, 0, nullptr, nullptr, 0, 0, 0, nullptr};

// The message type decides which fields are filled, so a and b change meaning from case to case;
// the rest keep the defaults of Heard. A type without a case still gives a record that carries its
// type.
Heard Flatten(Message* message)
{
    Heard h;
    h.type = message->Type;
    switch (message->Type)
    {
    case kInputMsg_Keyboard:
    {
        auto* m = static_cast<KeyboardMessage*>(message);
        h.a = m->KeyCode;
        h.pressed = m->Pressed;
        h.text = m->Text;
        break;
    }
    case kInputMsg_KeyboardStatus:
    case kInputMsg_JoystickStatus:
    case kInputMsg_MouseStatus:
    {
        auto* m = static_cast<StatusMessage*>(message);
        h.a = m->DeviceIndex;
        h.b = m->StatusCode;
        h.c = m->Value;
        break;
    }
    case kInputMsg_JoystickButton:
    {
        auto* m = static_cast<JoystickButtonMessage*>(message);
        h.a = m->Button;
        h.b = m->DeviceIndex;
        h.pressed = m->Pressed;
        break;
    }
    case kInputMsg_JoystickAxis:
    {
        auto* m = static_cast<JoystickAxisMessage*>(message);
        h.a = m->Axis;
        h.b = m->DeviceIndex;
        h.x = m->Value;
        break;
    }
    case kInputMsg_JoystickPov:
    {
        auto* m = static_cast<JoystickPovMessage*>(message);
        h.a = m->Pov;
        h.b = m->DeviceIndex;
        h.x = m->Angle;
        break;
    }
    case kInputMsg_MouseEvent:
    {
        auto* m = static_cast<MouseEventMessage*>(message);
        h.a = m->Action;
        h.b = m->Button;
        h.dx = m->Dx;
        h.dy = m->Dy;
        h.x = m->X;
        h.y = m->Y;
        h.wheel = m->Wheel;
        break;
    }
    case kInputMsg_TouchEvent:
    {
        auto* m = static_cast<TouchEventMessage*>(message);
        h.a = m->Phase;
        h.b = m->Slot;
        h.x = m->X;
        h.y = m->Y;
        break;
    }
    case kInputMsg_GamepadType:
    {
        auto* m = static_cast<GamepadTypeMessage*>(message);
        h.a = m->DeviceIndex;
        h.b = m->PadType;
        break;
    }
    case kInputMsg_MobileInputType:
        h.a = static_cast<MobileInputTypeMessage*>(message)->InputType;
        break;
    default:
        break;
    }
    return h;
}
} // namespace

HuxClass* ListenerTask::Record()
{
    // Built on the first call and shared by later ones, so every listener refers to the same class
    // record.
    static XServiceClass record(&kListenerDescriptor, Service::GetStaticClass(), nullptr);
    return &record;
}

ListenerTask::ListenerTask() : Service(Record()) {}

int32_t ListenerTask::HandleMessage(Message* message)
{
    // Both ends belong to the range, which makes 18 type values. Other messages, such as those of
    // the task system, must go on to Service and are not recorded.
    if (message->Type >= 0x1000 && message->Type <= 0x1011)
    {
        heard.push_back(Flatten(message));
        return answer;
    }
    return Service::HandleMessage(message);
}

void InputServiceTest::SetUp()
{
    HuxRegisterClasses();
    HuxInputDeviceManagerIOS::SetRefreshCounter(0);
    m_settings[0] = {"Core.MaxTasks", "128"};
    m_settings[1] = {"Core.MaxLogicTasks", "64"};
    m_settings[2] = {"Core.MaxServiceTasks", "35"};
    // ringSize is read here, so a derived fixture that wants another ring must set it before it
    // calls this SetUp.
    m_settings[3] = {"Core.MessageBufferSize", ringSize};
    // InitialiseFrom is given no count; the null pair closes the list.
    m_settings[4] = {nullptr, nullptr};
    manager = new TaskManager;
    manager->AddRef();
    ASSERT_EQ(manager->InitialiseFrom(m_settings), S_OK);
    manager->SetUseUpdateFlags(1);

    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_InputService);
    ASSERT_NE(made, nullptr);
    service = static_cast<InputService*>(static_cast<IXSerializable*>(made));
    ASSERT_EQ(InputService::GetInstance(), service);
    ASSERT_NE(manager->AddTask(service), kTaskHandle_None);
    ASSERT_NE(service->GetDeviceManager(), nullptr);

    listener = new ListenerTask;
    ASSERT_NE(manager->AddTask(listener), kTaskHandle_None);
    BaseTask::AddListener(service, listener, &node, 0);
}

void InputServiceTest::TearDown()
{
    // The node is a member and outlives the service, so it leaves the listener list while both
    // ends still exist.
    node.Unlink();
    InputService::SetApplication(nullptr);
    // manager is still null when a derived SetUp fails before it reaches this one, since gtest
    // runs TearDown even then.
    if (manager != nullptr)
        manager->Release();
    manager = nullptr;
    // The service is gone with the task table, and so is its published pointer.
    EXPECT_EQ(InputService::GetInstance(), nullptr);
}

std::vector<Heard> InputServiceTest::HeardOfType(uint16_t type) const
{
    std::vector<Heard> found;
    for (const Heard& h : listener->heard)
        if (h.type == type)
            found.push_back(h);
    return found;
}
} // namespace InputTestKit
