// The types of the input service's messages (0x1000 to 0x1011) and of the two it sends to the
// application. Each message class has its own header; this one only names the numbers.
#pragma once

#include <cstdint>

constexpr uint16_t kInputMsg_Keyboard = 0x1000;
constexpr uint16_t kInputMsg_KeyboardStatus = 0x1002;
constexpr uint16_t kInputMsg_JoystickStatus = 0x1003;
constexpr uint16_t kInputMsg_MouseStatus = 0x1004;
constexpr uint16_t kInputMsg_JoystickButton = 0x1005;
constexpr uint16_t kInputMsg_JoystickAxis = 0x1006;
constexpr uint16_t kInputMsg_MouseEvent = 0x1007;
constexpr uint16_t kInputMsg_TouchEvent = 0x1008;
constexpr uint16_t kInputMsg_JoystickPov = 0x100A;
constexpr uint16_t kInputMsg_TouchPad = 0x100B;
constexpr uint16_t kInputMsg_GestureIndex = 0x100C;
constexpr uint16_t kInputMsg_GamepadType = 0x1010;
constexpr uint16_t kInputMsg_MobileInputType = 0x1011;

// To the application: Escape with right Alt (handled like its quit message) and Enter with
// right Alt (the window-mode toggle).
constexpr uint16_t kAppMsg_AltEscape = 0x200;
constexpr uint16_t kAppMsg_AltEnter = 0x201;
