// SkurlHUDActivity: the arrows at the screen's edge that point at activity out of view. For up to
// eight of the activity manager's records that lie off the screen it draws an arrow on an ellipse
// inside the screen, turned towards the object, with its distance in pixels beside it. Creature
// placement and the teleport switch it off and on. Nothing of it is saved: the entries are
// rebuilt from the live records every render frame.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDActivity;

class SkurlHUDActivity : public BaseEntity
{
public:
    static constexpr uint32_t kEntries = 8;
    static constexpr int32_t kMaxInterest = 12;
    static constexpr const char* kArrowImage = "HU_SideArrow_01.png";
    static constexpr const char* kFont = "Qyv-SerifBold";
    static constexpr uint32_t kFontSize = 18;
    static constexpr int32_t kDepth = 6;
    // The ellipse the arrows sit on, as a share of the screen's width and height.
    static constexpr float kEllipse = 0.45f;

    struct Entry
    {
        int32_t key[2];
        XVector2f point;
        float one;
        float angle;
        XString distance;
        bool active;
        bool seen;
    };

    void SetEnabled(bool on) { m_enabled = on; }
    bool IsEnabled() const { return m_enabled; }
    uint32_t GetTrackedCount() const { return m_tracked; }
    const Entry& GetEntry(uint32_t index) const { return m_entries[index < kEntries ? index : 0]; }

    void Initialise() override;
    float RenderUpdate(float renderTime) override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDActivity(HuxClass* record = GetStaticClass());
    ~SkurlHUDActivity() override = default;

private:
    void Gather();
    void Place(float width, float height);
    void Draw(uint32_t layer);
    // The last tracked entry moves into the slot whole.
    void Remove(uint32_t index);

    bool m_enabled = true;
    int32_t m_minimumInterest = 0;
    uint32_t m_tracked = 0;
    Entry m_entries[kEntries];
    const char* m_arrow = nullptr;
};
