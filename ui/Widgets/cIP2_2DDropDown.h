// cIP2_2DDropDown: a list that folds into one line. Closed, it shows a current-value frame at its
// top holding a clone of a "current" template that displays the chosen entry; a click opens it
// and shows the rows in a list frame below that line, with pulsing scroll arrows, and a click on
// a row chooses that entry and folds it again. Moving the highlight over the open rows can
// preview an entry through the list's field callback. It holds a scroll bar of its own (never in
// the scene, never drawn) for the slider mapping and the window top. The scene's pointer routing
// and the 2D input system close it when something else takes the input. Scenes own it; main
// thread.
#pragma once

#include <cstdint>

#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"

class cIP2_2DDropDown : public cIP2_2DList
{
public:
    static constexpr uint16_t kType = 7018;
    static constexpr const char* kArrowTexture = "FE_ArrowUp_01.png";

    cIP2_2DDropDown();
    ~cIP2_2DDropDown() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false) override;
    bool AnalyseIDs() override;
    void SetScene(cIP2_2DScene* scene) override;
    void CopyWorldMatrix(XMatrix4f* out) const override;
    void GetScreenRect(float* left, float* top, float* w, float* h) const override;
    // The world rectangle the pointer finds it in: folded, only its current-value line at the
    // top (the rows' room below belongs to what lies there); open, all of it.
    cIP2_Rect GetPickRect() const;
    float GetBottomEdge() const override;
    void GetFocusAnchor(float out[3]) const override;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    void OnDrag(float x, float y) override;
    // The item's own release, its click opening the line or choosing the open row under the
    // finger.
    void OnRelease() override;
    bool OnInputLeft(bool pressed, float x) override;
    bool OnInputRight(bool pressed, float x) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnClick(uint32_t flags) override;
    // The pointer form of a click: opens on the current-value line, chooses on the list frame.
    bool Click(uint32_t flags) override;
    // An open drop-down closes on the release of a back input and keeps the focus.
    bool OnBack(bool pressed) override;
    bool OnScroll(float amount) override;
    void SetNDSDataIndex(int32_t index) override;
    bool UpdateData() override;
    cIP2_2DP* GetScrollBar() override { return &m_Bar; }
    bool NavigateUp(bool pressed, int32_t rows) override;
    bool NavigateDown(bool pressed, int32_t rows) override;
    void SetHighlightRow(int32_t row) override;
    cIP2_2DP* GetRowContainer() override { return GetListFrame(); }
    bool CanFocusLeaveAtEnd() const override { return false; }
    void MarkTemplates(bool mark) override;
    void BuildRows(float offset) override;
    void DestroyRows() override;
    void ApplyRowColours() override;
    bool DrawEditorFrame() override;

    virtual void ClearOpenRow() { m_OpenRow = 0; }
    virtual void DeleteFrames();
    // The rows put away; the entry under the highlight goes to the send-to item.
    virtual void CloseList();
    // Opens as a click does: the rows built, the focus highlight over them.
    void Open();
    bool IsOpen() const { return m_bIsOpen; }
    // The frames and clones (run by the update while the UI runs); nothing once built, and
    // nothing at all when the scene has no ID left for a frame. Frames the scene deleted are
    // made again, and an open drop-down's rows with them.
    void BuildFrames();
    bool AreFramesBuilt() const { return m_bFramesBuilt; }
    // The highlighted entry to the send-to item (and previewed); only while open unless always.
    // False when the preview's callback deleted the drop-down: its caller stops there.
    bool PushHighlightedEntry(bool always);
    void Preview(uint32_t entry);
    // One step of the scroll arrows' pulse.
    void StepArrowFade();

    cIP2_2DP* GetCurrentFrame() { return m_CurrentFrame.Get(GetScene()); }
    cIP2_2DP* GetListFrame() { return m_ListFrame.Get(GetScene()); }
    cIP2_2DP* GetCurrentClone() { return m_CurrentClone.Get(GetScene()); }
    cIP2_2DP* GetCurrentFocusClone() { return m_CurrentFocusClone.Get(GetScene()); }
    cIP2_2DScrollBar& GetOwnScrollBar() { return m_Bar; }
    uint32_t GetCurrentTemplateID() const { return m_CurrentTemplateID; }
    void SetCurrentTemplateID(uint32_t id) { m_CurrentTemplateID = id, m_CurrentTemplate.Clear(); }
    uint32_t GetCurrentFocusTemplateID() const { return m_CurrentFocusTemplateID; }
    void SetCurrentFocusTemplateID(uint32_t id) { m_CurrentFocusTemplateID = id; }
    bool CanPreview() const { return m_bCanPreview; }
    void SetCanPreview(bool on) { m_bCanPreview = on; }
    bool IsPadMoved() const { return m_bPadMoved; }
    float GetArrowFade() const { return m_ArrowFade; }
    float GetArrowFadeTarget() const { return m_ArrowFadeTarget; }
    int32_t GetOpenRow() const { return m_OpenRow; }
    int32_t GetOpenTop() const { return m_OpenTop; }

private:
    void ResetFields();
    cIP2_2DP* ResolveCurrentTemplate();
    // A generated menu frame under the drop-down at the scene's lowest free index; null when
    // the pool is full or locked.
    cIP2_2DP* MakeFrame(const char* format, float w, float h, float y);
    void Choose();
    // The rows built in the list frame and the focus highlight shown over them.
    void ShowRows();
    // Shown and closed with a current clone: the geometry of the current-value line.
    bool Folded() const;
    float CloneHeight() const;
    // The current value (entry v) into the drop-down and its current clone.
    void TakeValue(uint32_t v);
    void DrawArrows();
    static void Show(cIP2_2DP* item, bool shown);
    // The pointer's y on the screen, and the current-value line's top there.
    float PointerY() const;
    float ScreenTop() const;

    bool m_bIsOpen = false;
    bool m_bFramesBuilt = false;
    bool m_bCanPreview = false;
    bool m_bPadMoved = false;
    cIP2_2DScrollBar m_Bar;
    IP2_ItemRef m_CurrentFrame;
    IP2_ItemRef m_ListFrame;
    IP2_ItemRef m_CurrentFocusClone;
    uint32_t m_CurrentFocusTemplateID = 0;
    uint32_t m_CurrentTemplateID = 0;
    IP2_ItemRef m_CurrentTemplate;
    IP2_ItemRef m_CurrentClone;
    float m_ArrowFade = 1.0f;
    float m_ArrowFadeTarget = 0.0f;
    int32_t m_OpenRow = 0;
    int32_t m_OpenTop = 0;
};
