// cIP2_2DScrollBar: a vertical track with a slider that shows and drives a list's scroll
// position. The slider maps to the list's pixel scroll, the entry at the top of the list's
// window is kept by identity (so inserts above it leave it in place) and page inputs move the
// list by whole windows. The drop-down holds one by value for its mapping alone. Scenes own it;
// main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cIP2_PCListFrame;

class cIP2_2DScrollBar : public cIP2_2DP
{
public:
    static constexpr uint16_t kType = 7017;
    static constexpr float kDefaultSliderLength = 32.0f;

    cIP2_2DScrollBar();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool AnalyseIDs() override;

    // The old list lets the bar go; a list the ID names takes it as its bar.
    void SetControlledItem(uint32_t id);
    uint32_t GetControlledItemID() const { return m_ControlledItemID; }
    // The list the ID names, when it is a list frame.
    cIP2_PCListFrame* GetControlledList() const;

    // The mapping between slider and list (each does nothing without a list).
    void SyncSliderFromList();
    void ApplySliderToList();
    void UpdateWindowTop();
    void RestoreWindowTop();
    void PageListUp() { PageList(false); }
    void PageListDown() { PageList(true); }
    // The slider's length for the list as it is now (the bar's height without a list).
    float ComputeSliderLength();

    void OnPress() override;
    void OnDrag(float x, float y) override;
    void OnRelease() override;
    bool OnInputTop(bool pressed) override;
    bool OnInputBottom(bool pressed) override;
    bool OnInputPageUp(bool pressed) override;
    bool OnInputPageDown(bool pressed) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnScroll(float amount) override;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    // While editing: the bar's rectangle as one quad (with a list); false. True while running.
    virtual bool DrawEditorFrame();

    bool IsDragging() const { return m_bDragging; }
    float GetSliderPos() const { return m_SliderPos; }
    void SetSliderPos(float pos) { m_SliderPos = pos; }
    float GetSliderLength() const { return m_SliderLength; }
    int32_t GetWindowTopIndex() const { return m_WindowTopIndex; }
    uint32_t GetWindowTopID() const { return m_WindowTopID; }
    const float* GetSliderColour() const { return m_SliderColour; }

private:
    struct Measure
    {
        cIP2_PCListFrame* list = nullptr;
        float h = 0.0f;  // row height
        float n = 0.0f;  // entries
        float w = 0.0f;  // window height
        float O = 0.0f;  // overflow
        float travel = 0.0f; // trunc(H - L)
    };
    void ResetFields();
    // The list and its sizes, the slider length recomputed.
    Measure Take();
    void PageList(bool down);
    // WindowTopID from WindowTopIndex in the list's identifier store (both 0 without one).
    void TakeWindowTopID(cIP2_PCListFrame& list);
    void ClampSlider(float max);

    bool m_bDragging = false;
    uint32_t m_ControlledItemID = 0;
    float m_SliderPos = 0.0f;
    float m_SliderLength = kDefaultSliderLength;
    float m_SliderColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_WindowTopIndex = 0;
    uint32_t m_WindowTopID = 0;
};
