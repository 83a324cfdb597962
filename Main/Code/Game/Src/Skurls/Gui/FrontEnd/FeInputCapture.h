// FeInputCapture: the binding screen's watcher of every control of up to twelve named input
// sources (the pads "GamePad0".."GamePad11", or the keyboard). Once started it takes the first
// control pushed clearly away from rest and then let go, and keeps its name and its strongest
// value. The screen owns one, fills the sources, starts it and updates it once per frame while
// it captures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FeInputCapture
{
public:
    static constexpr uint32_t kMaxSources = 12;
    // A control further than this from rest is pushed.
    static constexpr float kPushThreshold = 0.4f;
    enum ControlState : int32_t
    {
        kControl_Unseen = 0,
        kControl_AtRest = 1,
        kControl_Pushed = 2,
    };

    FeInputCapture() = default;

    // The name in the next free place; false (logged, nothing stored) past the twelfth.
    bool AddSource(const char* name);
    // Each source's control count and zeroed arrays; a source not found now gets none.
    void Start();
    // Once per frame while capturing.
    void Update();
    bool IsCapturing() const { return m_capturing != 0; }
    // The arrays freed; capturing ends.
    void Stop();
    // Back to no sources and no capture.
    void Clear();

    uint32_t GetSourceCount() const { return m_sourceCount; }
    const std::string& GetSourceName(uint32_t i) const { return m_sources[i % kMaxSources].name; }
    int32_t GetControlCount(uint32_t i) const { return m_sources[i % kMaxSources].controlCount; }
    // Empty before a capture.
    const std::string& GetCapturedControl() const { return m_capturedControl; }
    bool HasCaptured() const { return m_hasCaptured; }
    float GetCapturedValue() const { return m_capturedValue; }

private:
    struct Source
    {
        std::string name;
        int32_t controlCount = 0;
        std::vector<float> peaks;
        std::vector<int32_t> states;
    };
    void FreeArrays();

    uint32_t m_sourceCount = 0;
    Source m_sources[kMaxSources];
    float m_capturedValue = 0.0f;
    std::string m_capturedControl;
    bool m_hasCaptured = false;
    uint8_t m_capturing = 0;
};
