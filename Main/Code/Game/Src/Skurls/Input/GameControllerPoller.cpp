/*
 * Polls the platform's controllers and turns what changed since the last step into joystick input
 * for the input service. Reset decides whether polling happens, and Update then runs the slots one
 * after another. PollController reads a slot into a fresh record and compares it with the stored
 * one, which holds what the pad device was last told. UpdateButton and UpdateAxis send the
 * differences through SendButton and SendAxis, which translate record ids to device numbers before
 * Queue hands them on. A controller that goes away has its held inputs released before its record
 * is wiped.
 */
#include "Skurls/Input/GameControllerPoller.h"

#include <cmath>

#include "HuxInput/InputService.h"
#include "Skurls/Input/GameControllerPlatform.h"

namespace
{
// One player index per slot, set by the constructor. Later resets of a record pass its own index
// back in, so a slot keeps its index through disconnects.
constexpr int32_t kPlayerIndices[GameControllerPoller::kSlotCount] = {-1, 0, 1, 2, 3};

// The pad device's button numbers, by record order: menu, A, B, X, Y, left shoulder, left
// trigger, right shoulder, right trigger, then the d-pad up, down, left, right.
constexpr int32_t kButtonNumbers[kControllerButton_Count] = {9, 1, 2, 0, 3, 4, 6, 5, 7, 32, 34, 35, 33};
// The stick axes; the d-pad axes repeat the d-pad buttons and are not sent.
constexpr int32_t kAxisNumbers[4] = {0, 1, 3, 4};

IGameControllerPlatform* s_pPlatform = nullptr;

void Queue(bool isButton, int32_t number, float value)
{
    // The service is looked up for each event. While there is none the event is dropped, not kept
    // for later.
    InputService* input = InputService::GetInstance();
    if (input == nullptr)
        return;
    // The broadcast goes first, so that the input type is already switched when the joystick event
    // is queued.
    InputService::BroadcastMobileInputType(input, 0);
    InputService::QueueJoystickInput(input, isButton, false, number, value);
}
} // namespace

void SetGameControllerPlatform(IGameControllerPlatform* platform)
{
    s_pPlatform = platform;
}

IGameControllerPlatform* GetGameControllerPlatform()
{
    return s_pPlatform;
}

GameControllerPoller::GameControllerPoller()
{
    for (uint32_t slot = 0; slot < kSlotCount; ++slot)
        InitControllerInput(&m_controllers[slot], kPlayerIndices[slot]);
}

void GameControllerPoller::InitControllerInput(structControllerInput* record, int32_t playerIndex)
{
    *record = structControllerInput();
    record->vendorName = "NoVendor";
    record->playerIndex = playerIndex;
    // Ids equal positions, which is what lets SendButton and SendAxis use them to index the number
    // tables.
    for (int32_t i = 0; i < static_cast<int32_t>(kControllerButton_Count); ++i)
        record->buttons[i].id = i;
    for (int32_t i = 0; i < static_cast<int32_t>(kControllerAxis_Count); ++i)
        record->axes[i].id = i;
}

void GameControllerPoller::Reset()
{
    IGameControllerPlatform* platform = GetGameControllerPlatform();
    // Availability is sampled only here and starts false, so Update does nothing until Reset has
    // run with a valid manager installed.
    m_available = platform != nullptr && platform->IsValid();
}

void GameControllerPoller::Update(float)
{
    IGameControllerPlatform* platform = GetGameControllerPlatform();
    if (!m_available || platform == nullptr)
        return;
    // While the search goes on the stored records stay as they are; changes made meanwhile show up
    // as differences at the next full poll.
    if (!platform->FindControllers())
        return;
    platform->PerformHouseKeeping();
    for (uint32_t slot = 0; slot < kSlotCount; ++slot)
        PollController(slot);
    ReportConnections(platform->GetControllerCount());
}

void GameControllerPoller::PollController(uint32_t slot)
{
    IGameControllerPlatform* platform = GetGameControllerPlatform();
    if (slot >= kSlotCount || platform == nullptr)
        return;
    structControllerInput& stored = m_controllers[slot];
    structControllerInput now;
    // The platform fills a blank record for the same player index, so an element it doesn't report
    // counts as not present.
    InitControllerInput(&now, stored.playerIndex);
    if (platform->PopulateControllerInput(&now))
    {
        if (!stored.connected)
        {
            stored.connected = true;
            stored.attachedToDevice = now.attachedToDevice;
            stored.extended = now.extended;
            stored.vendorName = now.vendorName;
            // The state is 1 for the poll that finds the controller, 2 for the poll that loses it
            // and 0 otherwise.
            stored.state = 1;
        }
        else
        {
            stored.state = 0;
        }
    }
    else if (stored.connected)
    {
        // The release must come before the record is initialised again, since it reads the held
        // values that this wipes.
        ReleaseHeld(stored);
        InitControllerInput(&stored, stored.playerIndex);
        stored.state = 2;
        return;
    }
    else
    {
        stored.state = 0;
    }
    for (uint32_t i = 0; i < kControllerButton_Count; ++i)
        UpdateButton(&stored.buttons[i], now.buttons[i]);
    for (uint32_t i = 0; i < kControllerAxis_Count; ++i)
        UpdateAxis(&stored.axes[i], now.axes[i]);
}

void GameControllerPoller::ReportConnections(int32_t controllers)
{
    // The first pad stays connected (the on-screen pad feeds it too): pads 1 to n - 1 stand for
    // the other controllers, whichever player indices they hold.
    const uint32_t pads = controllers > 1 ? static_cast<uint32_t>(controllers) : 1u;
    // Pads are reported only when the number changes. With 3 controllers pads 1 and 2 are
    // connected and 3 and 4 are not; 0 and 1 controllers both give 1, so going between them
    // reports nothing.
    if (pads == m_reportedPads)
        return;
    InputService* input = InputService::GetInstance();
    // The reported number is left alone here, so the same change is tried again at the next poll.
    if (input == nullptr)
        return;
    for (uint32_t pad = 1; pad < kSlotCount; ++pad)
        InputService::SetPadConnected(input, pad, pad < pads);
    m_reportedPads = pads;
}

void GameControllerPoller::SendButton(int32_t id, float value)
{
    // An id outside the table is ignored. Id 0 is sent as button 9, and id 3 as button 0.
    if (id >= 0 && id < static_cast<int32_t>(kControllerButton_Count))
        Queue(true, kButtonNumbers[id], value);
}

void GameControllerPoller::SendAxis(int32_t id, float value)
{
    // Ids from 4 up are tracked in the record like the others but never queued.
    if (id >= 0 && id < 4)
        Queue(false, kAxisNumbers[id], value);
}

void GameControllerPoller::ReleaseHeld(const structControllerInput& record)
{
    for (const structButton& button : record.buttons)
    {
        if (button.present && button.value != 0.0f)
            SendButton(button.id, 0.0f);
    }
    for (const structAxis& axis : record.axes)
    {
        if (axis.present && axis.value != 0.0f)
            SendAxis(axis.id, 0.0f);
    }
}

namespace
{
// An element that went away while held would stay pressed on the pad device: it is released
// and its slot emptied. One that appears takes its kind. False when nothing is left to poll.
template <class Element, class Release> bool TrackPresence(Element* stored, const Element& now, Release release)
{
    if (stored->present && !now.present)
    {
        // The release uses the stored id, so it has to run before the slot is overwritten.
        if (stored->value != 0.0f)
            release(stored->id);
        *stored = {-1, false, 0.0f, false};
        return false;
    }
    if (!stored->present && now.present)
    {
        stored->present = true;
        stored->analog = now.analog;
    }
    return stored->present;
}
} // namespace

void GameControllerPoller::UpdateButton(structButton* stored, const structButton& now)
{
    if (!TrackPresence(stored, now, [this](int32_t id) { SendButton(id, 0.0f); }))
        return;
    // A pressure-sensitive button is sent as plain on and off: readings 0, 0.3, 0.8, 0 queue one 1
    // at the second reading and one 0 at the last. The stored value still follows the pressure.
    if (stored->analog)
    {
        if (stored->value == 0.0f && now.value != 0.0f)
            SendButton(stored->id, 1.0f);
        else if (stored->value != 0.0f && now.value == 0.0f)
            SendButton(stored->id, 0.0f);
        stored->value = now.value;
        return;
    }
    // A plain button is stored as exactly 1 or 0, so holding it sends nothing more after the
    // press.
    if (now.value != 0.0f)
    {
        if (stored->value == 0.0f)
            SendButton(stored->id, 1.0f);
        stored->value = 1.0f;
    }
    else if (stored->value != 0.0f)
    {
        stored->value = 0.0f;
        SendButton(stored->id, 0.0f);
    }
}

void GameControllerPoller::UpdateAxis(structAxis* stored, const structAxis& now)
{
    if (!TrackPresence(stored, now, [this](int32_t id) { SendAxis(id, 0.0f); }))
        return;
    // Down is positive on the pad device: the y sticks are sent negated.
    const bool negate = now.id == 1 || now.id == 3;
    if (stored->analog)
    {
        // The dead zone is applied before the comparison, so jitter around rest sends nothing. A
        // reading of 0.15 becomes 0, while 0.5 passes unscaled and goes out as -0.5 on a y stick.
        const float reading = std::fabs(now.value) < kDeadZone ? 0.0f : now.value;
        if (stored->value != reading)
            SendAxis(stored->id, negate ? -reading : reading);
        // The value is stored before negation, in the platform's direction, because the next
        // reading is compared in that direction.
        stored->value = reading;
        return;
    }
    if (now.value == 0.0f)
    {
        stored->value = 0.0f;
        return;
    }
    if (now.value != stored->value)
        SendAxis(stored->id, negate ? -now.value : now.value);
    stored->value = now.value;
}
