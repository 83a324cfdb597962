// cIP2_2DInput: the 2D UI's input keys. The local users' input step hands it every action value
// of the users reading a pad; the default bindings map its 33 keys (accept, pause, the four
// directions ...) onto actions for all twelve users, and the items read the keys. Only the
// owning user's values are taken, or everyone's while the owning user is -1.
#pragma once

#include <cstdint>

class cIP2_2DInput
{
public:
    static constexpr uint32_t kKeyCount = 33;
    static constexpr uint32_t kUserCount = 12;
    // Key kinds a mapping gives.
    static constexpr uint32_t kFlag_Position = 0;
    static constexpr uint32_t kFlag_Button = 1;

    // The key reads the action for every user; a key past the table changes nothing.
    static void MapKeyToAction(uint32_t key, int32_t action, uint32_t flag);
    // The value reaches every key mapped to the action, when input is enabled and the user is
    // the owning one (or the owning user is -1).
    static void SetActionValue(int32_t user, int32_t action, float value);

    // The action and kind a key reads (-1 and 0 when unmapped or past the tables), and its value.
    static int32_t GetKeyAction(uint32_t user, uint32_t key);
    static uint32_t GetKeyFlag(uint32_t user, uint32_t key);
    static float GetKeyValue(uint32_t user, uint32_t key);

    // The Gui index whose input the UI takes, -1 for all.
    static void SetOwningUser(int32_t user);
    static int32_t GetOwningUser();
    // The Gui index of the user whose value was taken last, -1 none.
    static int32_t GetCurrentInputUser();
    // Set when a taken value changed a key; the input step clears it after each delivery pass.
    static void SetInputChanged(bool changed);
    static bool IsInputChanged();
    // Set once the first block of keys is mapped.
    static void SetKeyTableSet(bool set);
    static bool IsKeyTableSet();
    static void SetInputEnabled(bool enabled);
    static bool IsInputEnabled();
    // Every key unmapped and every flag back to its start (owning user -1, input enabled).
    static void Reset();
};
