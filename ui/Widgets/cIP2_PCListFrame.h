// cIP2_PCListFrame: the base of the widgets with a lock and a list position (buttons, tab
// buttons, tick boxes, selectors, lists, drop-downs, chat boxes). It adds to the item the lock
// callback and the answer that counts as unlocked, the scroll bar that belongs to the widget
// and the fields of a scrolling list position, with the operations list-like widgets override.
// Its keys go under the scene file's "PCListFrame" object, before the widget's own. Scenes own
// it; main thread.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_2DP.h"

class cIP2_PCListFrame : public cIP2_2DP
{
public:
    static constexpr uint16_t kType_ScrollBar = 7017;

    cIP2_PCListFrame();

    cIP2_2DP* Clone() const override;
    void Reset() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    // The scroll bar's ID follows a replaced one; the lock callback's is not an item's.
    void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false) override;
    // The base's checks, then the scroll bar (which must name an item of the scene) and the
    // lock callback (which the callback registry must know).
    bool AnalyseIDs() override;

    // The scene's item of the scroll bar's ID when that ID is of the scroll-bar type.
    virtual cIP2_2DP* GetScrollBar();
    virtual bool NavigateLeft(bool pressed, bool notify) { return (void)pressed, (void)notify, true; }
    virtual bool NavigateRight(bool pressed, bool notify) { return (void)pressed, (void)notify, true; }
    virtual bool NavigateUp(bool pressed, int32_t rows) { return (void)pressed, (void)rows, true; }
    virtual bool NavigateDown(bool pressed, int32_t rows) { return (void)pressed, (void)rows, true; }
    virtual int32_t GetStoredRow() const { return m_StoredRow; }
    virtual void SetStoredRow(int32_t row) { m_StoredRow = row; }
    virtual int32_t GetHighlightRow() const { return m_HighlightRow; }
    virtual void SetHighlightRow(int32_t row) { m_HighlightRow = row; }
    virtual float GetScrollPosition() const { return m_ScrollPosition; }
    virtual void SetScrollPosition(float position) { m_ScrollPosition = position; }

    // Whether the widget is kept from acting: a lock callback (a real ID the registry has a
    // function for, asked outside a loading screen) with the context and the widget answered
    // something whose truth is not the unlocked answer. The callback may delete the widget:
    // nothing of it is read after the call, and a caller going on watches it.
    bool IsLocked(uint32_t context);
    // The widget's list window moves to show the entry in its middle, the entry selected; an
    // entry the list does not hold leaves the window at its top, nothing selected.
    void CentreOnEntry(uint32_t entryId);

    uint8_t GetLockedState() const { return m_bLockedState; }
    void SetLockedState(uint8_t state) { m_bLockedState = state; }
    uint32_t GetLockedCallbackID() const { return m_LockedCallbackID; }
    void SetLockedCallbackID(uint32_t id) { m_LockedCallbackID = id; }
    uint32_t GetScrollBarID() const { return m_ScrollBarID; }
    void SetScrollBarID(uint32_t id) { m_ScrollBarID = id; }
    int32_t GetVisibleRows() const { return m_VisibleRows; }
    void SetVisibleRows(int32_t rows) { m_VisibleRows = rows; }
    int32_t GetRowStep() const { return m_RowStep; }
    void SetRowStep(int32_t step) { m_RowStep = step; }

protected:
    // The frame's fields into another frame (a clone's).
    void CopyFrameInto(cIP2_PCListFrame& other) const;

    // What IsDataDirty answers for the widgets that keep it here.
    uint8_t m_bDataDirty = 0;

private:
    void ResetFrame();

    uint8_t m_bLockedState = 1;
    int32_t m_StoredRow = 0;
    int32_t m_HighlightRow = 0;
    int32_t m_VisibleRows = 0;
    int32_t m_RowStep = 0;
    float m_ScrollPosition = 0.0f;
    uint32_t m_ScrollBarID = 0;
    uint32_t m_LockedCallbackID = 0;
};
