/*
 * Watches the named sources through a small state per control: unseen, at rest, pushed. Start
 * sizes the arrays from the devices present at that moment, Update moves the states and records a
 * capture when a pushed control reads exactly zero, and Stop or Clear frees the arrays. Sources
 * have to be added before Start, because Update skips one whose control count is still zero.
 */
#include "Skurls/Gui/FrontEnd/FeInputCapture.h"

#include <algorithm>
#include <cmath>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"

bool FeInputCapture::AddSource(const char* name)
{
    if (m_sourceCount >= kMaxSources)
    {
        GameLogWarning("input capture: no room for source %s past the %u watched", name != nullptr ? name : "",
                       kMaxSources);
        return false;
    }
    m_sources[m_sourceCount].name = name != nullptr ? name : "";
    ++m_sourceCount;
    return true;
}

void FeInputCapture::Start()
{
    for (uint32_t i = 0; i < m_sourceCount; ++i)
    {
        Source& s = m_sources[i];
        const InputSource* source = FindInputSource(s.name.c_str());
        const InputDevice* device = source != nullptr ? source->GetDevice() : nullptr;
        // A source missing now is skipped by every update until the next start.
        s.controlCount = device != nullptr ? int32_t(device->GetControlCount()) : 0;
        s.peaks.assign(size_t(s.controlCount), 0.0f);
        s.states.assign(size_t(s.controlCount), kControl_Unseen);
    }
    m_capturing = 1;
}

void FeInputCapture::Update()
{
    for (uint32_t i = 0; i < m_sourceCount; ++i)
    {
        Source& s = m_sources[i];
        if (s.controlCount == 0)
            continue;
        // Looked up each frame: a pad that reconnects comes back as a new source.
        const InputSource* source = FindInputSource(s.name.c_str());
        const InputDevice* device = source != nullptr ? source->GetDevice() : nullptr;
        if (device == nullptr || source->GetDeviceState() != InputSource::kDeviceState_Connected)
        {
            // Forgets pushes from before the device went away, so a control held at that moment
            // and reading zero on its return is not taken as let go.
            std::fill(s.states.begin(), s.states.end(), kControl_Unseen);
            continue;
        }
        // A device back with fewer controls than at the start is read no further than it has.
        const uint32_t count = std::min({uint32_t(s.controlCount), device->GetControlCount(), source->GetValueCount()});
        for (uint32_t j = 0; j < count; ++j)
        {
            const float x = source->GetValue(j);
            // Values between zero and the threshold match neither branch and leave the state
            // alone. For example, readings of 0.5, 0.9, 0.3 and 0 push at 0.5, raise the peak to
            // 0.9, stay pushed at 0.3 and capture 0.9 at 0.
            if (std::fabs(x) > kPushThreshold)
            {
                s.states[j] = kControl_Pushed;
                if (s.peaks[j] < std::fabs(x))
                    s.peaks[j] = x;
            }
            else if (x == 0.0f)
            {
                if (s.states[j] == kControl_Pushed)
                {
                    // Later controls of this update may still win.
                    m_capturedControl = device->GetControlName(j);
                    m_capturedValue = s.peaks[j];
                    m_hasCaptured = true;
                    m_capturing = 0;
                }
                else
                {
                    s.states[j] = kControl_AtRest;
                }
            }
        }
    }
}

void FeInputCapture::FreeArrays()
{
    for (Source& s : m_sources)
    {
        // Swapping with an empty temporary releases the storage, which clear() need not do.
        std::vector<float>().swap(s.peaks);
        std::vector<int32_t>().swap(s.states);
        // With a count of zero Update passes the source over, so the emptied arrays are not
        // indexed.
        s.controlCount = 0;
    }
}

void FeInputCapture::Stop()
{
    FreeArrays();
    m_capturing = 0;
}

void FeInputCapture::Clear()
{
    m_capturedValue = 0.0f;
    FreeArrays();
    m_sourceCount = 0;
    for (Source& s : m_sources)
        s.name.clear();
    m_capturedControl.clear();
    m_hasCaptured = false;
}
