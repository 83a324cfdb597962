// SkurlHUDMan: the creatures' in-match HUD. The round logic makes it by class id before the
// creature manager; it makes, owns and attaches every HUD entity as its child (name panels,
// damage numbers, markers, the touch controls, crate pop-ups) and is the other subsystems' way
// into them. Each logic frame it picks the name panels' mode, feeds the fuse timer and drives
// the replay marker. While it exists it is published. Its input latch is its whole snapshot.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Camera/SkurlHUDAimReticle.h"
#include "Skurls/Camera/SkurlHUDGadgetIcon.h"
#include "Skurls/Camera/SkurlHUDPowerBar.h"
#include "Skurls/Camera/SkurlHUDSelect.h"
#include "Skurls/Camera/TargetCursor.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_SkurlHUDMan;

class SkurlHUDPanel;
class SkurlHUDDamage;
class SkurlHUDCurrentArrow;
class SkurlHUDFuseTimer;
class SkurlHUDActivity;
class SkurlHUDReplay;
class SkurlHUDMobileControls;
class SkurlHUDCrateContents;
class WS_RSGNodeText;
class WS_RSGNodeTrigger;
class FM_Font;
class XPrimitiveSystem;

class SkurlHUDMan : public BaseManager, public PublishedInstance<SkurlHUDMan>
{
public:
    static constexpr uint32_t kPanels = 16;
    static constexpr uint32_t kDamageNumbers = 16;
    static constexpr uint32_t kCratePopUps = 12;
    static constexpr uint32_t kHiddenActivities = 5;
    static constexpr uint32_t kInputMapSize = 130;
    static constexpr const char* kHandlerName = "SkurlHUDMan";

    // The input latch of "SkurlPanelNext": the 12 bytes the snapshot carries.
    struct Latch
    {
        float value;
        float storedValue;
        uint8_t state;
        uint8_t guard;
        uint8_t padding[2];
    };

    // ---- the creatures' panels ----
    // Resumes the creature's panel and binds it; an index outside 0..15 is ignored.
    virtual void ShowPanel(int32_t skurlIndex, bool vital);
    // Pauses the creature's panel (neither updated nor drawn); outside 0..15 ignored.
    virtual void HidePanel(int32_t skurlIndex);
    SkurlHUDPanel* GetPanel(int32_t skurlIndex) const;
    int32_t GetPanelMode() const { return m_panelMode; }
    int32_t GetChosenPanelMode() const { return m_chosenPanelMode; }
    bool IsZoomOverride() const { return m_zoomOverride; }

    // ---- numbers and pop-ups ----
    // A red number rising from the world point; nothing for 0, in an AI simulation, or when all
    // sixteen rise.
    virtual void ShowDamageNumber(float x, float y, float z, uint32_t amount);
    // The same, green.
    virtual void ShowHealNumber(float x, float y, float z, uint32_t amount);
    // True when every damage number has finished rising: the turn and the round wait for it.
    virtual bool AreDamageNumbersFinished();
    SkurlHUDDamage* GetDamageNumber(uint32_t index) const;
    // What a collected crate held, over where it was; nothing for equipment -1 or 64, or when
    // all twelve pop-ups show.
    virtual void ShowCrateContents(uint32_t equipment, const XVector2f& worldPosition, uint32_t count);
    SkurlHUDCrateContents* GetCratePopUp(uint32_t index) const;

    // ---- activity arrows ----
    virtual void SetActivityArrowsEnabled(bool on);
    bool AreActivityArrowsEnabled() const;
    // Whether the activity key is one the arrows skip; the end of each turn forgets them all.
    bool IsActivityHidden(int32_t first, int32_t second) const;
    void ResetHiddenActivities();

    // ---- input ----
    // Value 0, state 0, guard bit 0 set.
    void ClearPanelNextInput();
    const Latch& GetLatch() const { return m_latch; }
    // The logical GUI input's callback (context: the manager).
    static int32_t OnInput(void* context, int32_t kind, int32_t action, float value);

    // ---- the entities ----
    SkurlHUDAimReticle* GetAimReticle() const { return m_pAimReticle; }
    SkurlHUDPowerBar* GetPowerBar() const { return m_pPowerBar; }
    SkurlHUDGadgetIcon* GetGadgetIcon() const { return m_pGadgetIcon; }
    SkurlHUDSelect* GetSelectMarker() const { return m_pSelectMarker; }
    TargetCursor* GetTargetCursor() const { return m_pTargetCursor; }
    SkurlHUDCurrentArrow* GetCurrentArrow() const { return m_pCurrentArrow; }
    SkurlHUDFuseTimer* GetFuseTimer() const { return m_pFuseTimer; }
    SkurlHUDReplay* GetReplayMarker() const { return m_pReplay; }
    SkurlHUDActivity* GetActivityArrows() const { return m_pActivity; }
    SkurlHUDMobileControls* GetMobileControls() const { return m_pMobileControls; }

    // ---- drawing ----
    uint32_t GetNewGuiPass() const { return m_newGuiPass; }
    uint32_t GetGameForegroundPass() const { return m_gameForegroundPass; }
    uint32_t GetNamePlatePass() const { return m_namePlatePass; }
    // The primitive layer of the name-plate pass in the render manager's script; -1 without a
    // script or when the script has no such layer.
    static int32_t GetNamePlateLayer();
    int32_t GetTextRebuildBudget() const { return m_textRebuildBudget; }
    void SetTextRebuildBudget(int32_t budget) { m_textRebuildBudget = budget; }
    // A world point in HUD pixels from the screen centre, x right and y up.
    XVector2f WorldToScreen(const XVector3f& world) const;
    const float* GetLabelColour() const { return m_labelColour; }
    const float* GetLabelShadowColour() const { return m_labelShadowColour; }

    // The world's text nodes, each drawn as a cached label at its node while visible; a
    // pad-layout change rebuilds them all, since their prompts may name other buttons.
    void DrawTextNodeLabels();

    void Initialise() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    // Every text node's label goes back to the primitive system.
    void ReleaseReferences() override;
    void PreSnapshotSave() override;
    void PostSnapshotLoad() override;
    HUX_SNAPSHOT_BLOCK_SLOTS

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit SkurlHUDMan(HuxClass* record = GetStaticClass());
    ~SkurlHUDMan() override;
    // The camera's render zoom, 0 nearest .. 1 farthest.
    virtual float GetRenderZoomFraction() const;
    // A copy of the world's runtime text nodes; false when the world has no runtime graph.
    virtual bool GetTextNodes(std::vector<WS_RSGNodeTrigger*>* nodes) const;

private:
    struct ActivityKey
    {
        int32_t first;
        int32_t second;
    };
    template <class T> T* MakeChild(const CLSID& classId);
    void ReadLabelColours();
    void UpdatePanelMode();
    void UpdateFuseTimer();
    void UpdateReplayMarker();
    void DrawTextNodeLabel(WS_RSGNodeText* node, FM_Font* font, XPrimitiveSystem* primitives, uint32_t layer,
                           bool rebuild);
    void StartNumber(float x, float y, float z, uint32_t amount, uint32_t kind);
    void OnInputEvent(int32_t kind, int32_t action, float value);
    bool IsHandlerWanted();
    const uint8_t* InputMap();

    Latch m_latch;
    SkurlHUDPanel* m_pPanels[kPanels] = {};
    SkurlHUDDamage* m_pDamage[kDamageNumbers] = {};
    SkurlHUDPowerBar* m_pPowerBar = nullptr;
    SkurlHUDCurrentArrow* m_pCurrentArrow = nullptr;
    int32_t m_panelMode = 1;
    int32_t m_chosenPanelMode = 1;
    bool m_zoomOverride = false;
    SkurlHUDAimReticle* m_pAimReticle = nullptr;
    TargetCursor* m_pTargetCursor = nullptr;
    SkurlHUDFuseTimer* m_pFuseTimer = nullptr;
    SkurlHUDSelect* m_pSelectMarker = nullptr;
    SkurlHUDGadgetIcon* m_pGadgetIcon = nullptr;
    SkurlHUDActivity* m_pActivity = nullptr;
    SkurlHUDReplay* m_pReplay = nullptr;
    SkurlHUDMobileControls* m_pMobileControls = nullptr;
    uint32_t m_newGuiPass = 0;
    uint32_t m_gameForegroundPass = 0;
    uint32_t m_namePlatePass = 0;
    int32_t m_textRebuildBudget = 0;
    SkurlHUDCrateContents* m_pCratePopUps[kCratePopUps] = {};
    ActivityKey m_hiddenActivities[kHiddenActivities] = {};
    float m_labelColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float m_labelShadowColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Input action index -> latch slot (255 none).
    uint8_t m_inputMap[kInputMapSize] = {};
    bool m_inputMapBuilt = false;
};
