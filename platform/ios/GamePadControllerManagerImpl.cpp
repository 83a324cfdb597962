/*
 * Finds game controllers through the host framework, gives them player indices and turns one
 * controller's state into an input record. Framework handlers only set atomic flags; the polling
 * side acts on them, first in housekeeping, which publishes the controller count and assigns
 * indices, then in PopulateControllerInput, which looks a controller up by its index. Housekeeping
 * therefore has to run after a change before a new controller can be read under a player index.
 * The free functions and the small platform class at the end forward to the one shared instance.
 */
#include "ios/GamePadControllerManagerImpl.h"
#include "ios/HardwareKeyboard.h"

#include <mutex>

#include "host/GCController.h"
#include "host/NSString.h"
#include "host/UIDevice.h"

namespace
{
// Guards the making and deleting of the instance, not the calls made on it afterwards.
std::mutex g_instanceLock;
GamePadControllerManagerImpl* g_pInstance = nullptr;
// Held outside the instance, so the target can be set before the singleton exists and outlasts
// DestroyInstance.
std::atomic<int32_t*> g_pControllerCount{nullptr};

constexpr const char* kMinimumSystemVersion = "7.0";

void FromButton(structButton& out, const host::GCControllerButtonInput* element)
{
    out.present = true;
    out.analog = element->isAnalog();
    out.value = element->value();
}

void FromAxis(structAxis& out, const host::GCControllerAxisInput* element, bool forceAnalog = false)
{
    out.present = true;
    out.analog = forceAnalog || element->isAnalog();
    out.value = element->value();
}

// Buttons 1 to 5, 7 and 9 to 12 and the direction-pad axes: both profiles have them.
void FromBasicElements(structControllerInput& input, host::GCGamepad* pad)
{
    FromButton(input.buttons[kControllerButton_A], pad->buttonA());
    FromButton(input.buttons[kControllerButton_B], pad->buttonB());
    FromButton(input.buttons[kControllerButton_X], pad->buttonX());
    FromButton(input.buttons[kControllerButton_Y], pad->buttonY());
    FromButton(input.buttons[kControllerButton_LeftShoulder], pad->leftShoulder());
    FromButton(input.buttons[kControllerButton_RightShoulder], pad->rightShoulder());
    host::GCControllerDirectionPad* dpad = pad->dpad();
    FromButton(input.buttons[kControllerButton_DpadUp], dpad->up());
    FromButton(input.buttons[kControllerButton_DpadDown], dpad->down());
    FromButton(input.buttons[kControllerButton_DpadLeft], dpad->left());
    FromButton(input.buttons[kControllerButton_DpadRight], dpad->right());
    // The direction-pad axes are marked analog whatever the element reports; the stick axes pass
    // on the element's own answer.
    FromAxis(input.axes[kControllerAxis_DpadX], dpad->xAxis(), true);
    FromAxis(input.axes[kControllerAxis_DpadY], dpad->yAxis(), true);
}

// Maps a player index to its slot in the pause flags: unset gives 0, player 2 gives 3, and player
// 4 gives -1, which callers must test before they index the array.
int32_t FlagFor(int32_t playerIndex)
{
    if (playerIndex == host::GCControllerPlayerIndexUnset)
        return 0;
    if (playerIndex >= 0 && playerIndex < GamePadControllerManagerImpl::kMaxPlayers)
        return playerIndex + 1;
    return -1;
}
} // namespace

// ---- the singleton ------------------------------------------------------------------------

GamePadControllerManagerImpl::GamePadControllerManagerImpl()
{
    // The comparison is by number, not by text: "10.0" counts as later than "7.0", though '1'
    // sorts before '7'. An equal version is supported too.
    m_bosVersionSupported = host::NSStringCompareNumeric(host::UIDevice::currentDevice().systemVersion(),
                                                         kMinimumSystemVersion) != host::NSOrderedAscending;
}

GamePadControllerManagerImpl* GamePadControllerManagerImpl::GetInstance()
{
    std::lock_guard<std::mutex> guard(g_instanceLock);
    if (g_pInstance == nullptr)
    {
        g_pInstance = new GamePadControllerManagerImpl;
        // Runs with g_instanceLock held, and the mutex is not recursive: nothing called from here
        // may go through GetInstance, or the thread would block on itself.
        if (g_pInstance->m_bosVersionSupported)
            g_pInstance->FindControllers(nullptr);
    }
    return g_pInstance;
}

bool GamePadControllerManagerImpl::IsValid()
{
    // Asking makes the singleton if there is none yet, since the version test is done in its
    // constructor.
    GamePadControllerManagerImpl* instance = GetInstance();
    return instance != nullptr && instance->m_bosVersionSupported;
}

void GamePadControllerManagerImpl::DestroyInstance()
{
    std::lock_guard<std::mutex> guard(g_instanceLock);
    // Pointers handed out by GetInstance before this are dead afterwards, so callers fetch the
    // instance again instead of keeping it.
    delete g_pInstance;
    g_pInstance = nullptr;
}

void GamePadControllerManagerImpl::SetControllerCountTarget(int32_t* count)
{
    g_pControllerCount.store(count, std::memory_order_release);
}

// ---- discovery ----------------------------------------------------------------------------

bool GamePadControllerManagerImpl::FindControllers(void*)
{
    return m_bosVersionSupported && !m_bSearchingForNewControllers.load();
}

void GamePadControllerManagerImpl::ControllersChanged(void*)
{
    if (m_bosVersionSupported)
        m_bControllersChanged.store(true);
}

int32_t GamePadControllerManagerImpl::GetTotalControllers() const
{
    return static_cast<int32_t>(host::GCController::controllers().size());
}

void GamePadControllerManagerImpl::LookForWireLessControllers()
{
    // Set before discovery starts: if the handler ran at once and the flag were set after it, the
    // flag would stay true and housekeeping would return early from then on.
    m_bSearchingForNewControllers.store(true);
    host::GCController::startWirelessControllerDiscoveryWithCompletionHandler(
        []
        {
            // The instance is looked up when discovery ends, not captured, so the handler holds no
            // pointer that DestroyInstance could have made stale.
            GamePadControllerManagerImpl* self = GetInstance();
            self->m_bSearchingForNewControllers.store(false);
            self->ControllersChanged(nullptr);
        });
}

void GamePadControllerManagerImpl::StopLookingForWireLessControllers()
{
    // The completion handler clears the searching flag.
    host::GCController::stopWirelessControllerDiscovery();
}

bool GamePadControllerManagerImpl::AreWeLookingForWirelessControllers() const
{
    return m_bSearchingForNewControllers.load();
}

void GamePadControllerManagerImpl::PerformGameControllerHouseKeeping()
{
    // While a search runs the published count stays as it was and a pending change waits; the
    // completion handler clears the one flag and raises the other, so the next call catches up.
    if (m_bSearchingForNewControllers.load() || !m_bosVersionSupported)
        return;
    const int32_t count = GetTotalControllers();
    if (int32_t* target = g_pControllerCount.load(std::memory_order_acquire))
        *target = count;
    // The exchange reads and clears in one step, so a change signalled during AssignIndexes is
    // kept for the next call. It comes before the count test, so a change seen with no controllers
    // is used up as well. The flag starts out true, which gives controllers present from the start
    // their indices without any notification.
    if (m_bControllersChanged.exchange(false) && count != 0)
        AssignIndexes();
}

// Works in two passes so that players keep their places. With indices 1, 1 and unset on detached
// controllers, the first keeps 1 and the second is reset; the second pass then gives the second 0
// and the third 2.
void GamePadControllerManagerImpl::AssignIndexes()
{
    const auto& controllers = host::GCController::controllers();
    if (controllers.empty())
        return;
    bool taken[kMaxPlayers] = {};
    // Controllers that already hold a free index keep it (and with it their player).
    for (const auto& controller : controllers)
    {
        const int32_t index = controller->playerIndex();
        // A controller fails this test when it is attached to the device, outside 0 to 3, or
        // repeats an index met earlier in the list; each such index is reset, so no two
        // controllers share a player.
        if (!controller->isAttachedToDevice() && index >= 0 && index < kMaxPlayers && !taken[index])
            taken[index] = true;
        else if (index != host::GCControllerPlayerIndexUnset)
            controller->setPlayerIndex(host::GCControllerPlayerIndexUnset);
    }
    // The others take the lowest free index; attached controllers never hold one.
    for (const auto& controller : controllers)
    {
        if (controller->isAttachedToDevice() ||
            controller->playerIndex() != host::GCControllerPlayerIndexUnset)
            continue;
        // When all four indices are taken the loop ends without a match and the controller stays
        // unset.
        for (int32_t index = 0; index < kMaxPlayers; ++index)
        {
            if (!taken[index])
            {
                taken[index] = true;
                controller->setPlayerIndex(index);
                break;
            }
        }
    }
    for (const auto& controller : controllers)
    {
        // The handler reads the player index at the moment of the press, so a later reassignment
        // needs no new handler for the press to reach the right flag. Controllers left without an
        // index get one too and latch into flag 0.
        controller->setControllerPausedHandler(
            [](host::GCController* paused) { GetInstance()->SetPausedValue(paused->playerIndex(), true); });
    }
}

// The pointer is borrowed from the framework's controller list; the caller must not delete it.
host::GCController* GamePadControllerManagerImpl::GetController(int32_t playerIndex) const
{
    if (!m_bosVersionSupported)
        return nullptr;
    for (const auto& controller : host::GCController::controllers())
        if (controller->playerIndex() == playerIndex)
            return controller.get();
    return nullptr;
}

// ---- pause flags and the record -----------------------------------------------------------

void GamePadControllerManagerImpl::SetPausedValue(int32_t playerIndex, bool value)
{
    const int32_t flag = FlagFor(playerIndex);
    if (flag >= 0)
        m_bPauseButtonPressed[flag].store(value);
}

bool GamePadControllerManagerImpl::GetPausedValue(int32_t playerIndex) const
{
    const int32_t flag = FlagFor(playerIndex);
    return flag >= 0 && m_bPauseButtonPressed[flag].load();
}

bool GamePadControllerManagerImpl::PopulateControllerInput(structControllerInput* input)
{
    if (input == nullptr || !m_bosVersionSupported || input->playerIndex > kMaxPlayers - 1)
        return false;
    if (GetTotalControllers() == 0)
        return false;
    host::GCController* controller = GetController(input->playerIndex);
    if (controller == nullptr)
    {
        // Drops a press latched for a controller that has gone, so the next one to take this index
        // does not begin with a pause.
        SetPausedValue(input->playerIndex, false);
        return false;
    }
    host::GCExtendedGamepad* extended = controller->extendedGamepad();
    host::GCGamepad* basic = controller->gamepad();
    // From here on the record is written, so every refusal has to come before this point to leave
    // it untouched.
    if (extended == nullptr && basic == nullptr)
        return false;

    input->connected = true;
    input->attachedToDevice = controller->isAttachedToDevice();
    input->vendorName = controller->vendorName().c_str();
    // A press latched since the last read counts once.
    structButton& pause = input->buttons[kControllerButton_Pause];
    pause.value = GetPausedValue(input->playerIndex) ? 1.0f : 0.0f;
    SetPausedValue(input->playerIndex, false);
    pause.present = true;
    pause.analog = false;

    if (extended != nullptr)
    {
        FromBasicElements(*input, extended);
        input->extended = true;
        FromAxis(input->axes[kControllerAxis_LeftX], extended->leftThumbstick()->xAxis());
        FromAxis(input->axes[kControllerAxis_LeftY], extended->leftThumbstick()->yAxis());
        FromAxis(input->axes[kControllerAxis_RightX], extended->rightThumbstick()->xAxis());
        FromAxis(input->axes[kControllerAxis_RightY], extended->rightThumbstick()->yAxis());
        FromButton(input->buttons[kControllerButton_LeftTrigger], extended->leftTrigger());
        FromButton(input->buttons[kControllerButton_RightTrigger], extended->rightTrigger());
        // The latch comes first, so a press already released before this read still counts.
        // Without one, the menu button's current value is used, which keeps pause reported while
        // the button is held.
        if (pause.value == 0.0f)
            pause.value = extended->buttonMenu()->value();
        return true;
    }
    FromBasicElements(*input, basic);
    input->extended = false;
    // The basic profile has no sticks or triggers. A record reused after an extended controller
    // would still show them, so they are marked absent; their old values stay, and readers must
    // test present first.
    input->axes[kControllerAxis_LeftX].present = false;
    input->axes[kControllerAxis_LeftY].present = false;
    input->axes[kControllerAxis_RightX].present = false;
    input->axes[kControllerAxis_RightY].present = false;
    input->buttons[kControllerButton_LeftTrigger].present = false;
    input->buttons[kControllerButton_RightTrigger].present = false;
    return true;
}

// ---- free functions -----------------------------------------------------------------------

bool GamePadIsSupported()
{
    return GamePadControllerManagerImpl::IsValid();
}

bool GamePadFindControllers()
{
    return GamePadControllerManagerImpl::GetInstance()->FindControllers(nullptr);
}

bool GamePadPopulateControllerInput(structControllerInput* input)
{
    return GamePadControllerManagerImpl::GetInstance()->PopulateControllerInput(input);
}

void GamePadHouseKeeping()
{
    GamePadControllerManagerImpl::GetInstance()->PerformGameControllerHouseKeeping();
}

int32_t GamePadUnsetPlayerIndex()
{
    return host::GCControllerPlayerIndexUnset;
}

// ---- the game's view of the manager ---------------------------------------------------------

namespace
{
// Holds no state: each call goes to the singleton or the keyboard helper, so it keeps working
// after DestroyInstance, when the next call that needs a manager makes a new one.
class GameControllerPlatformIOS final : public IGameControllerPlatform
{
public:
    bool IsValid() override { return GamePadControllerManagerImpl::IsValid(); }
    bool FindControllers() override { return GamePadFindControllers(); }
    void PerformHouseKeeping() override { GamePadHouseKeeping(); }
    bool PopulateControllerInput(structControllerInput* input) override
    {
        return GamePadPopulateControllerInput(input);
    }
    void SetControllerCountTarget(int32_t* count) override
    {
        GamePadControllerManagerImpl::SetControllerCountTarget(count);
    }
    // Asks the framework directly, so it can differ from the count housekeeping last stored, for
    // instance during a search.
    int32_t GetControllerCount() override { return GamePadControllerManagerImpl::GetInstance()->GetTotalControllers(); }
    bool HasKeyboard() override { return HasHardwareKeyboard(); }
};
} // namespace

IGameControllerPlatform* GamePadGetGamePlatform()
{
    // Made on the first call and kept until the process ends; callers share it and must not delete
    // it.
    static GameControllerPlatformIOS platform;
    return &platform;
}
