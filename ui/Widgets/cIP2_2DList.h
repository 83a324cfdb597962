// cIP2_2DList: the data-bound scrolling list. It shows the entries of its store as a column of
// rows cloned from a menu template of its scene; only the visible rows (plus two) exist and
// they are recycled as the list scrolls. A highlight row follows navigation, the pointer and
// the store's cursor; clones of a focus and a selection template mark the highlighted and the
// current entry; a context menu opens over a row. Choosing an entry runs the list's field
// callback, its lock callback and then the item's activation. A scroll bar may drive it. The
// drop-down derives from it. Scenes own it (and the rows it makes); main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/Base/cIPB_String.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Widgets/IP2_ItemRef.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class cIP2_2DScrollBar;

class cIP2_2DList : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7016;
    static constexpr int32_t kMaxRows = 999;
    enum StateColour
    {
        kDefault,
        kSelected,
        kFocused,
    };

    cIP2_2DList();
    ~cIP2_2DList() override;

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    void ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion = false) override;
    bool AnalyseIDs() override;
    void Render() override;
    bool CanNavigateBack() const override;
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    bool CanTakeFocus() const override;
    void GetFocusAnchor(float out[3]) const override;
    void OnPointerAltRelease(float x, float y) override;
    void OnDrag(float x, float y) override;
    // The pointer's release chooses the row under the finger; over no row, or away from the
    // list, it chooses nothing.
    void OnRelease() override;
    bool OnInputTop(bool pressed) override;
    bool OnInputBottom(bool pressed) override;
    bool OnInputPageUp(bool pressed) override;
    bool OnInputPageDown(bool pressed) override;
    bool OnInputUp(bool pressed, float x) override;
    bool OnInputDown(bool pressed, float x) override;
    bool OnClick(uint32_t flags) override;
    // Selects the highlighted row; the click sound when the cursor moved. True.
    bool Click(uint32_t flags) override;
    bool OnDropDownPointerAlt(float x, float y) override;
    bool OnScroll(float amount) override;
    bool OnScrollDrag(float, float) override { return false; }
    bool OnScrollFling(float, float) override { return false; }
    cNDS_Store* GetDataList() override { return &m_DataList; }
    cNDS_Store* GetDataStore() override { return &m_DataList; }
    void SetNDSDataIndex(int32_t index) override;
    bool UpdateData() override;
    bool NeedsDataRefresh() const override { return false; }
    bool PushNDSContext(uint32_t id) override;
    bool NavigateUp(bool pressed, int32_t rows) override;
    bool NavigateDown(bool pressed, int32_t rows) override;
    void SetHighlightRow(int32_t row) override;
    void SetScrollPosition(float position) override;
    void MarkTemplates(bool mark) override;

    // Added operations.
    virtual cIP2_2DP* GetRowContainer() { return this; }
    virtual bool CanFocusLeaveAtEnd() const { return true; }
    // A callback run here (the field's or the lock's) may delete this list (a choice that ends
    // its page): then nothing of the list is touched after it and the answer is true.
    virtual bool ChooseHighlightedEntry(bool fromClick);
    uint32_t GetNDSLocalFieldID() const { return m_NDSLocalFieldID; }
    virtual void BuildRows(float offset);
    virtual void DestroyRows();
    virtual void DeleteRowItems();
    virtual void PlaceFocusHighlight();
    virtual void ApplyRowColours();
    virtual bool DrawEditorFrame();

    // The highlighted row selected: the store's cursor on its entry, which is sent on.
    void SelectRow(int32_t row);
    // The row a pointer at screen y is over, or -1 (clamped to the rows shown unless raw).
    int32_t RowUnderPointer(float y, bool clamp) const;
    // The highlight moved onto the entry row under the pointer the scene routed last (the flow
    // tracker's before any); false (and the highlight kept) when it is over no row that shows an
    // entry.
    bool HighlightRowUnderFinger();
    void CloseContextMenu();
    void OpenContextMenu(float x, float y);

    // The row items, row 0 at the top (null for a row the scene deleted).
    int32_t GetRowItemCount() const { return static_cast<int32_t>(m_RowItems.size()); }
    cIP2_2DP* GetRowItem(int32_t row);
    bool AreRowsBuilt() const { return m_bRowsBuilt; }
    cIP2_2DP* GetFocusHighlight() { return m_FocusHighlight.Get(GetScene()); }
    cIP2_2DP* GetSelectHighlight() { return m_SelectHighlight.Get(GetScene()); }
    cIP2_2DP* GetContextMenu();
    // The store's current entry (its cursor 0) and the entry at an index (0: none).
    int32_t GetCursor() const;
    void SetCursor(int32_t index);
    uint32_t GetEntry(int32_t index) const;
    int32_t GetEntryCount() const { return GetNDSDataMaxElements(); }
    int32_t GetRowCount() const { return GetVisibleRows(); }
    int32_t GetRowHeight() const { return GetRowStep(); }
    int32_t GetTopIndex() const { return GetNDSDataIndex(); }

    const float* GetStateColour(StateColour which) const { return m_StateColours[which]; }
    void SetStateColour(StateColour which, const float rgba[4]);
    uint32_t GetTemplateID() const { return m_TemplateID; }
    void SetTemplateID(uint32_t id) { m_TemplateID = id, m_RowTemplate.Clear(); }
    uint32_t GetFocusTemplateID() const { return m_FocusTemplateID; }
    void SetFocusTemplateID(uint32_t id) { m_FocusTemplateID = id; }
    uint32_t GetSelectTemplateID() const { return m_SelectTemplateID; }
    void SetSelectTemplateID(uint32_t id) { m_SelectTemplateID = id; }
    uint32_t GetContextMenuID() const { return m_ContextMenuID; }
    void SetContextMenuID(uint32_t id) { m_ContextMenuID = id, m_ContextMenu.Clear(); }
    void SetNDSLocalFieldID(uint32_t id) { m_NDSLocalFieldID = id; }
    float GetHeaderHeight() const { return m_HeaderHeight; }
    void SetHeaderHeight(float height) { m_HeaderHeight = height; }
    int32_t GetRememberedIndex() const { return m_RememberedIndex; }
    const cIPB_String& GetMoveSound() const { return m_MoveSound; }
    void SetMoveSound(const char* sound) { m_MoveSound.Set(sound); }

protected:
    // The row template (a menu of the scene), or null.
    cIP2_2DP* ResolveRowTemplate();
    // A clone of a template hung from parent and entered into the scene, generated (and drawn
    // in the overlay when asked), the links among its items rewritten to the clone's own; null
    // when the scene cannot take all of it (no ID left).
    cIP2_2DP* MakeClone(cIP2_2DP& source, cIP2_2DP* parent, bool overlay);
    // The coupled scroll bar (the drop-down's own), or null.
    cIP2_2DScrollBar* Bar();
    void PlayMoveSound() const { PlaySound(m_MoveSound.GetString()); }
    void PlayClickSound() const { PlaySound(GetClickSound().GetString()); }
    // A step of the highlight down to target (rows from the top): the window scrolls once the
    // target passes the last row kept in view; answers the highlight row.
    int32_t StepWindowDown(int32_t target);
    // Scrolls the rows by whole entries, recycling the row items.
    void ScrollRows(int32_t delta);
    // The list's style-guide sounds where its own are empty.
    void TakeStyleSounds();
    void DeleteItemOf(IP2_ItemRef& ref);
    // Stored row, highlight row and top index back to 0.
    void ResetWindow();
    bool IsDropDown() const { return GetType() == cIP2_2DScene::kType_DropDown; }
    void PlaceHighlightOn(cIP2_2DP& highlight, cIP2_2DP& row);
    // Shown or hidden as a menu shows itself (without the focus refresh), other items by SetActive.
    static void ShowItem(cIP2_2DP& item, bool shown);

private:
    void ResetFields();
    void PlaceSelectHighlight();
    // Each row's value becomes the entry it shows (0 past the entries); with refilled, every
    // row sends, else only those whose entry changed.
    void BindRowEntries(bool refilled = false);

    IP2_ItemRef m_RowTemplate;
    uint32_t m_TemplateID = 0;
    std::vector<IP2_ItemRef> m_RowItems;
    cNDS_Store m_DataList;
    uint32_t m_FocusTemplateID = 0;
    IP2_ItemRef m_FocusHighlight;
    uint32_t m_SelectTemplateID = 0;
    IP2_ItemRef m_SelectHighlight;
    IP2_ItemRef m_ContextMenu;
    float m_StateColours[3][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    float m_HeaderHeight = 0.0f;
    uint32_t m_NDSLocalFieldID = 0;
    int32_t m_RememberedIndex = 0;
    uint32_t m_ContextMenuID = 0;
    bool m_bRowsBuilt = false;
    cIPB_String m_MoveSound;
};
