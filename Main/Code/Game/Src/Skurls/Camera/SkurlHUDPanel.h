// SkurlHUDPanel: the plates floating over one creature: its name, its team's name (online, the
// name of the player controlling it) and its health, each on a stretched plate in the team
// colour, the health counting down one a logic frame after damage. The HUD manager makes sixteen,
// one per creature index, binds each when the creature is set up and hands them their display
// mode each logic frame. The current creature's panel flies up out of the way while it acts,
// shows the current-creature arrow when the player idles, becomes the jet-pack gauge while the
// jet pack flies and shows the enter prompt at a vehicle it may enter. Nothing of it is saved:
// after a load it starts again at rest with the true health.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseEntity.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDPanel;

class DestructibleEntity;
class Skurl;

class SkurlHUDPanel : public BaseEntity
{
public:
    // States of the current creature's choreography.
    enum State : int32_t
    {
        kState_Resting = 0,
        kState_Returning = 1,
        kState_Leaving = 2,
        kState_Away = 3,
        kState_Gauge = 4,
    };
    static constexpr const char* kFont = "Qyv-SerifBold";
    static constexpr const char* kPromptFont = "OrnitonsSerial-Regular";
    static constexpr uint32_t kPromptFontSize = 24;
    static constexpr uint32_t kDefaultFontSize = 20;
    static constexpr int32_t kCurrentDepth = 200;
    static constexpr int32_t kPromptDepth = 2;
    // The shown number that reads as infinite.
    static constexpr uint32_t kInfinite = 1000;
    // The panels' shared re-record budget: no re-record once it is above this.
    static constexpr int32_t kBudgetLimit = 24;

    // Binds the creature (-1 none) and takes its name, team colour, team name and draw orders.
    void SetSkurl(int32_t skurlIndex, bool vital);
    int32_t GetSkurl() const { return m_skurl; }
    bool IsVital() const { return m_vital; }
    // 0..3, from the HUD manager every logic frame; a change re-records the name plates.
    void SetDisplayMode(int32_t mode);
    int32_t GetDisplayMode() const { return m_mode; }

    int32_t GetState() const { return m_state; }
    float GetRise() const { return m_rise; }
    uint32_t GetShownNumber() const { return m_shown; }
    bool IsPromptShown() const { return m_promptShown; }
    const XVector3f& GetAnchor() const { return m_anchor; }
    const XString& GetName() const { return m_name; }
    const XString& GetTeamName() const { return m_teamName; }
    uint32_t GetTeamColour() const { return m_teamColour; }
    int32_t GetDepth() const { return m_depth; }
    float GetScale() const { return m_scale; }
    float GetPlateHeight() const { return m_plateHeight; }
    uint32_t GetFontSize() const { return m_fontSize; }
    // A jet-pack fuel as the gauge shows it: not a number and below 0 show 0, beyond the
    // largest whole number the largest.
    static uint32_t FuelToNumber(float fuel);

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void ReleaseReferences() override;
    void PostSnapshotLoad() override;

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDPanel(HuxClass* record = GetStaticClass());
    ~SkurlHUDPanel() override = default;
    // The jet-pack fuel the creature's flight reports, -1 while it does not fly.
    virtual float ReadJetPackFuel();
    // Whether the target helper is choosing a target.
    virtual bool IsChoosingTarget();

private:
    DestructibleEntity* GetCreature() const;
    bool IsCurrent() const;
    void UpdateState();
    // Steps 4 and 5 of the choreography: the turn's phases move the plates.
    void UpdateTurnState(DestructibleEntity* creature, bool hideArrow);
    void UpdatePrompt(DestructibleEntity* creature);
    void UpdateNumber(DestructibleEntity* creature, float gameTime);
    void UpdateRise();
    bool IsVisibleNow(DestructibleEntity* creature);
    // False when the frame's budget is used up.
    bool TakeBudget();
    // The plates; false when the budget stopped them.
    bool DrawPlates();
    void DrawPrompt();
    uint32_t RecordPlates(bool names);
    const char* const* Plates() const;

    int32_t m_mode = 1;
    const char* m_plain[3] = {};
    const char* m_vitalPlates[3] = {};
    uint32_t m_nameImage = 0;
    uint32_t m_numberImage = 0;
    uint32_t m_promptImage = 0;
    bool m_numberDirty = true;
    bool m_nameDirty = true;
    int32_t m_state = kState_Resting;
    XVector3f m_anchor{0.0f, 0.0f, 1.0f};
    XVector2f m_promptAnchor{0.0f, 0.0f};
    float m_enterOffset = 0.0f;
    int32_t m_vehicleType = 0;
    float m_rise = 0.0f;
    float m_nextTick = 0.0f;
    uint32_t m_shown = 0;
    int32_t m_skurl = -1;
    bool m_numberInitialised = false;
    bool m_promptShown = false;
    int32_t m_enterable = -1;
    int32_t m_prompted = -1;
    bool m_visible = true;
    bool m_vital = false;
    XString m_teamName;
    uint32_t m_teamColour = 0;
    XString m_name;
    int32_t m_depth = 0;
    int32_t m_shadowOrder = 0;
    int32_t m_textOrder = 0;
    int32_t m_currentDepth = kCurrentDepth;
    uint32_t m_fontSize = kDefaultFontSize;
    float m_scale = 1.0f;
    float m_plateHeight = 0.0f;
};
