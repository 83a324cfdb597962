// The host's game controllers: the connected-controller list, each controller's player index,
// attachment, vendor name and profiles (the basic game pad and the extended one with triggers,
// thumbsticks and a menu button), its pause handler and the wireless discovery. Nothing is
// read from hardware: a test or a window connects controllers, sets element values, presses
// pause and completes a discovery. Main thread only, like the game's polling.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host
{
constexpr int GCControllerPlayerIndexUnset = -1;

class GCControllerElement
{
public:
    bool isAnalog() const { return m_analog; }
    void setAnalog(bool analog) { m_analog = analog; }

private:
    bool m_analog = true;
};

// A button: 0 to 1 (only 0 or 1 when not analog).
class GCControllerButtonInput : public GCControllerElement
{
public:
    float value() const { return m_value; }
    bool isPressed() const { return m_value > 0.0f; }
    void setValue(float value) { m_value = value; }

private:
    float m_value = 0.0f;
};

// An axis: -1 to 1.
class GCControllerAxisInput : public GCControllerElement
{
public:
    float value() const { return m_value; }
    void setValue(float value) { m_value = value; }

private:
    float m_value = 0.0f;
};

// A direction pad or a thumbstick: two axes and the four directions as buttons.
class GCControllerDirectionPad : public GCControllerElement
{
public:
    GCControllerAxisInput* xAxis() { return &m_x; }
    GCControllerAxisInput* yAxis() { return &m_y; }
    GCControllerButtonInput* up() { return &m_up; }
    GCControllerButtonInput* down() { return &m_down; }
    GCControllerButtonInput* left() { return &m_left; }
    GCControllerButtonInput* right() { return &m_right; }
    // Host only: both axes and the direction buttons they imply.
    void SetValues(float x, float y);

private:
    GCControllerAxisInput m_x;
    GCControllerAxisInput m_y;
    GCControllerButtonInput m_up;
    GCControllerButtonInput m_down;
    GCControllerButtonInput m_left;
    GCControllerButtonInput m_right;
};

// The basic game-pad profile.
class GCGamepad
{
public:
    GCControllerButtonInput* buttonA() { return &m_a; }
    GCControllerButtonInput* buttonB() { return &m_b; }
    GCControllerButtonInput* buttonX() { return &m_x; }
    GCControllerButtonInput* buttonY() { return &m_y; }
    GCControllerButtonInput* leftShoulder() { return &m_leftShoulder; }
    GCControllerButtonInput* rightShoulder() { return &m_rightShoulder; }
    GCControllerDirectionPad* dpad() { return &m_dpad; }

private:
    GCControllerButtonInput m_a;
    GCControllerButtonInput m_b;
    GCControllerButtonInput m_x;
    GCControllerButtonInput m_y;
    GCControllerButtonInput m_leftShoulder;
    GCControllerButtonInput m_rightShoulder;
    GCControllerDirectionPad m_dpad;
};

// The extended profile: the basic one's elements plus triggers, thumbsticks and menu.
class GCExtendedGamepad : public GCGamepad
{
public:
    GCControllerButtonInput* leftTrigger() { return &m_leftTrigger; }
    GCControllerButtonInput* rightTrigger() { return &m_rightTrigger; }
    GCControllerDirectionPad* leftThumbstick() { return &m_leftThumbstick; }
    GCControllerDirectionPad* rightThumbstick() { return &m_rightThumbstick; }
    GCControllerButtonInput* buttonMenu() { return &m_menu; }

private:
    GCControllerButtonInput m_leftTrigger;
    GCControllerButtonInput m_rightTrigger;
    GCControllerDirectionPad m_leftThumbstick;
    GCControllerDirectionPad m_rightThumbstick;
    GCControllerButtonInput m_menu;
};

class GCController
{
public:
    typedef std::function<void(GCController*)> PausedHandler;

    // The connected controllers, in the order they connected.
    static const std::vector<std::shared_ptr<GCController>>& controllers();
    // Starts a discovery; the completion runs when it ends (CompleteWirelessDiscovery here).
    static void startWirelessControllerDiscoveryWithCompletionHandler(std::function<void()> completion);
    // Ends a running discovery; its completion still runs.
    static void stopWirelessControllerDiscovery();

    int playerIndex() const { return m_playerIndex; }
    void setPlayerIndex(int index) { m_playerIndex = index; }
    bool isAttachedToDevice() const { return m_attached; }
    const std::string& vendorName() const { return m_vendorName; }
    // Null when the controller lacks the profile.
    GCGamepad* gamepad() { return m_gamepad.get(); }
    GCExtendedGamepad* extendedGamepad() { return m_extended.get(); }
    const PausedHandler& controllerPausedHandler() const { return m_pausedHandler; }
    void setControllerPausedHandler(PausedHandler handler) { m_pausedHandler = std::move(handler); }

    // ---- host only ----
    // A controller with the given profiles (an extended one also answers gamepad()).
    static std::shared_ptr<GCController> Make(const std::string& vendor, bool attached, bool basic,
                                              bool extended, int playerIndex = GCControllerPlayerIndexUnset);
    static void Connect(const std::shared_ptr<GCController>& controller);
    static void Disconnect(const GCController* controller);
    static void DisconnectAll();
    static bool IsDiscovering();
    // Ends a discovery the way the framework does: the completion runs once.
    static void CompleteWirelessDiscovery();
    // The pause button was pressed: the handler runs when there is one.
    void PressPause();

private:
    int m_playerIndex = GCControllerPlayerIndexUnset;
    bool m_attached = false;
    std::string m_vendorName;
    std::unique_ptr<GCGamepad> m_gamepad;
    std::unique_ptr<GCExtendedGamepad> m_extended;
    PausedHandler m_pausedHandler;
};
} // namespace host
