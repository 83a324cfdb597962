// The process-wide tables of input devices and sources, through which bindings find what they
// read by name (ignoring case), and the flag that tells the UI the set of controllers changed.
// Each entry holds a reference; services add what they feed and remove it when they go, and
// the game flow empties both tables at shutdown. Logic thread only.
#pragma once

#include <cstdint>

class InputDevice;
class InputSource;

constexpr uint32_t kMaxInputDevices = 24;
constexpr uint32_t kMaxInputSources = 32;

// Appended with a reference; false, with none taken, for null or once the table is full.
bool AddInputDevice(InputDevice* device);
// The first entry of that name, or null.
InputDevice* FindInputDevice(const char* name);
// The last entry moves into the removed one's place; an entry not held changes nothing.
void RemoveInputDevice(InputDevice* device);
uint32_t GetInputDeviceCount();
// Borrowed; null past the count.
InputDevice* GetInputDevice(uint32_t index);

bool AddInputSource(InputSource* source);
InputSource* FindInputSource(const char* name);
void RemoveInputSource(InputSource* source);
uint32_t GetInputSourceCount();
InputSource* GetInputSource(uint32_t index);

// Every reference of both tables let go of; both empty.
void DestroyInputTables();

void SetInputDevicesChanged(bool changed);
// The flag, cleared by the take.
bool TakeInputDevicesChanged();
