// AIDebug: draws what the computer player is thinking over the landscape: markers (a cross,
// with a circle above radius 2) and boxed labels that the planners place, possibly from
// simulation jobs. A manager of the game tree, published while it exists; it draws in its
// render-side update and only when the game variable "AIDebugGraphics" is set. The round makes it
// among its computer-player managers when that variable is set; otherwise callers find it absent
// and carry on.
#pragma once

#include <atomic>
#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XT/XTCriticalSection.h"

extern const CLSID CLSID_AIDebug;

class XTextInstance;

class AIDebug : public BaseManager, public PublishedInstance<AIDebug>
{
public:
    static constexpr uint32_t kLabels = 80;
    static constexpr uint32_t kMarkers = 100;

    struct Label
    {
        XString text;
        float x, y, z;
        float halfWidth, halfHeight;
        float red, green, blue, alpha;
        bool active;
        bool changed;
        HuxPtr<XTextInstance> instance;
    };
    struct Marker
    {
        float x, y, z, radius;
        uint32_t red, green, blue, alpha;
        bool active;
    };

    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_enabled; }
    bool IsReady() const { return m_ready.load(std::memory_order_acquire); }

    // Each of these does nothing until the first render-side update while enabled; any thread.
    void AddMarker(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, float x, float y, float radius);
    void ClearMarkers();
    void AddLabel(const char* text, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, float x, float y,
                  float halfWidth, float halfHeight);
    void ClearLabels();
    // The scene text a label shows its text with (the drawer makes none; null takes it away).
    void SetLabelTextInstance(uint32_t index, XTextInstance* instance);

    float RenderUpdate(float renderTime) override;
    void ReleaseReferences() override;

    uint32_t GetNextMarker() const { return m_nextMarker; }
    uint32_t GetNextLabel() const { return m_nextLabel; }
    Marker GetMarker(uint32_t index);
    // A copy of the label's text and state, taken under the lock.
    Label GetLabel(uint32_t index);

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit AIDebug(HuxClass* record = GetStaticClass());
    ~AIDebug() override;

private:
    void DrawMarker(const Marker& marker) const;
    void DrawLabel(Label& label) const;

    bool m_enabled = false;
    // Set on the render side, read by the jobs that write markers and labels.
    std::atomic<bool> m_ready{false};
    Label m_labels[kLabels];
    Marker m_markers[kMarkers] = {};
    uint32_t m_nextLabel = 0;
    uint32_t m_nextMarker = 0;
    XTCriticalSection m_lock;
};
