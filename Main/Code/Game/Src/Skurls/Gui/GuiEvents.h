// The Gui's events: short-lived objects built on their sender's stack and handed to the
// receiver's HandleEvent. Their count is never used to end them: Destroy does nothing, and the
// scope that built one ends it.
#pragma once

#include <cstdint>

#include "Skurls/Gui/GuiObject.h"

namespace Gui
{
// The kinds an event carries; the class each kind comes as is noted.
enum EventKind : int32_t
{
    kEvent_SecondReset = -2,      // base: the input routing's own second reset code
    kEvent_Reset = -1,            // base: receivers drop all held input state
    kEvent_Tick = 1,              // base: a requested one-shot tick
    kEvent_Detach = 2,            // item: being taken out of its parent
    kEvent_Release = 3,           // item: the framework drops its hold
    kEvent_HoverChange = 5,       // positional
    kEvent_PointerOver = 6,       // positional
    kEvent_PressElsewhere = 7,    // input
    kEvent_FocusGained = 8,       // user
    kEvent_FocusLost = 9,         // user
    kEvent_PointerEnter = 10,     // positional
    kEvent_PointerMove = 11,      // positional
    kEvent_PointerLeave = 12,     // positional
    kEvent_ValueChanged = 13,     // input
    kEvent_PressedPositive = 14,  // input
    kEvent_Released = 15,         // input
    kEvent_PressedNegative = 16,  // input
    kEvent_CompletedPositive = 17,// input
    kEvent_CompletedNegative = 18,// input
    kEvent_Arrive = 19,           // user: a user moves into a form
    kEvent_NavigateUp = 20,       // user
    kEvent_NavigateDown = 21,     // user
    kEvent_NavigateLeft = 22,     // user
    kEvent_NavigateRight = 23,    // user
    kEvent_NavigateOther = 24,    // user
    kEvent_TextEditFirst = 26,    // user, to 30
    kEvent_TextEditLast = 30,
};

class BaseEventImpl : public ObjectImpl
{
public:
    explicit BaseEventImpl(int32_t kind) : m_kind(kind) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;
    void Destroy() override {}

    int32_t GetKind() const { return m_kind; }

private:
    int32_t m_kind;
};

// About an item, which the event does not hold.
class ItemEventImpl : public BaseEventImpl
{
public:
    ItemEventImpl(int32_t kind, BaseItemImpl* item) : BaseEventImpl(kind), m_pItem(item) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;

    BaseItemImpl* GetItem() const { return m_pItem; }

private:
    BaseItemImpl* m_pItem;
};

class UserEventImpl : public ItemEventImpl
{
public:
    UserEventImpl(int32_t kind, BaseItemImpl* item, int32_t user) : ItemEventImpl(kind, item), m_user(user) {}
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;

    int32_t GetUser() const { return m_user; }

private:
    int32_t m_user;
};

class InputEventImpl : public UserEventImpl
{
public:
    InputEventImpl(int32_t kind, BaseItemImpl* item, int32_t user, int32_t input, int32_t state, float value)
        : UserEventImpl(kind, item, user), m_input(input), m_state(state), m_value(value)
    {
    }
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;

    int32_t GetInput() const { return m_input; }
    int32_t GetState() const { return m_state; }
    float GetValue() const { return m_value; }

private:
    int32_t m_input;
    int32_t m_state;
    float m_value;
};

class PositionalEventImpl : public UserEventImpl
{
public:
    PositionalEventImpl(int32_t kind, BaseItemImpl* item, int32_t user, const float position[2])
        : UserEventImpl(kind, item, user), m_position{position[0], position[1]}
    {
    }
    bool IsKindOf(Hash type) const override;
    Hash GetTypeHash() const override;

    const float* GetPosition() const { return m_position; }

private:
    float m_position[2];
};

// What game code reads an event through inside its callbacks: one pointer, no reference.
// The input index and value belong to input events only; callers ask GetType first.
class Event
{
public:
    explicit Event(BaseEventImpl* event) : m_pEvent(event) {}

    int32_t GetType() const { return m_pEvent->GetKind(); }
    int32_t GetInputIndex() const { return static_cast<const InputEventImpl*>(m_pEvent)->GetInput(); }
    float GetInputValue() const { return static_cast<const InputEventImpl*>(m_pEvent)->GetValue(); }
    BaseEventImpl* Get() const { return m_pEvent; }

private:
    BaseEventImpl* m_pEvent;
};

// The event to the item, the item held for the call: a callback that drops the item's last
// outside handle or takes it out of the tree ends nothing mid-call. False for no item.
bool SendEvent(BaseItemImpl* item, BaseEventImpl* event);
} // namespace Gui
