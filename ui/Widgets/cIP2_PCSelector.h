// cIP2_PCSelector: a data-bound value selector: it holds the text of the current element of a
// data list and steps to the previous or next element on left and right input, wrapping round
// when asked. The chosen element's ID goes as data context to the items the binding names, so
// one selector drives what others show. It draws itself, a plain box with its text, only while
// the UI is being edited. Scenes own it; main thread.
#pragma once

#include <cstdint>
#include <string>

#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class FM_Font;
class cNDS_CallbackData;

class cIP2_PCSelector : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7010;
    // What the last step was, handed to the field's callback with the element.
    enum Step
    {
        kStep_None,
        kStep_Left,
        kStep_Right,
    };

    cIP2_PCSelector();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    void Reset() override;
    void Render() override;
    bool IsBusy() const override { return true; }
    bool SetFocus(uint32_t flags) override;
    bool KillFocus() override;
    bool CanTakeFocus() const override;
    bool OnInputLeft(bool pressed, float x) override;
    bool OnInputRight(bool pressed, float x) override;
    bool OnClick(uint32_t flags) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    cNDS_Store* GetDataList() override { return &m_DataList; }
    bool UpdateData() override;
    int32_t* GetDataValuePtr() override { return &m_Value; }
    const char* GetDataText() const override { return m_Text.c_str(); }
    bool NeedsDataRefresh() const override { return false; }
    void SetText(const char* text, uint8_t flags) override { SetSelectorText(text, flags != 0); }
    bool HasDataOverride() const override { return true; }
    // The current element's ID becomes the target's data context, and the target refreshes.
    bool PushNDSContext(uint32_t id) override;
    bool NavigateLeft(bool pressed, bool notify) override;
    bool NavigateRight(bool pressed, bool notify) override;

    virtual void SetSelectorText(const char* text, bool translated);

    // The elements to step through: the list's rows, else the custom field's count.
    int32_t GetElementCount() const;
    // The ID of the list's element at the index (0 without list data).
    uint32_t GetElementID(int32_t index) const;
    int32_t GetLastStep() const { return m_LastStep; }
    float GetTextWidth() const { return m_TextWidth; }
    uint32_t GetFontID() const { return m_FontID; }
    bool GetForceUppercase() const { return m_bForceUppercase != 0; }
    void SetForceUppercase(bool on) { m_bForceUppercase = on ? 1 : 0; }
    bool GetDataWrap() const { return m_bDataWrap != 0; }
    void SetDataWrap(bool on) { m_bDataWrap = on ? 1 : 0; }
    bool IsPageController() const { return m_bSSPageController != 0; }
    void SetPageController(bool on) { m_bSSPageController = on ? 1 : 0; }
    uint32_t GetLocalFieldID() const { return m_LocalFieldID; }
    void SetLocalFieldID(uint32_t id) { m_LocalFieldID = id; }
    void SetTextToken(const char* token) { m_TextToken = token != nullptr ? token : ""; }

    // The index a step from index leads to among count elements.
    static int32_t StepIndex(bool left, int32_t index, int32_t count, bool wrap);
    // The font a selector's text is drawn in: the font of the ID when it is a file's own (index
    // 1000 or more), else the default font; null without either.
    static FM_Font* ShownFont(uint32_t fontId);

protected:
    // What a fetch of the element came to: the record filled, no list data to name the element
    // by, or the selector deleted by the field it asked (nothing of it may be touched then).
    enum Fetch
    {
        kFetch_Done,
        kFetch_NoData,
        kFetch_Gone,
    };
    // Whether the binding's field is a custom one (its element count is the data).
    bool IsCustomField();
    // The element at the data index through the field's callback into record.
    Fetch FetchElement(cNDS_CallbackData& record, bool takeChoice);
    // The frame's fields and those both selectors keep, copied into a clone.
    void CopySharedInto(cIP2_PCSelector& copy) const;
    // The keys both selectors keep under "selbox": capitals, alignment, font, colours, field.
    // The reader answers the record's "selbox" object (null when it has none) for the rest.
    void WriteSharedKeys(Json::Value& box) const;
    const rapidjson::Value* ReadSharedKeys(const rapidjson::Value& record);
    // The position back to the first element.
    void ResetPosition();
    void MarkActionGroup();

    uint8_t m_bForceUppercase = 0;
    uint8_t m_bDataWrap = 0;
    uint8_t m_bSSPageController = 0;
    int32_t m_Justifcation = 1;
    std::string m_Text;
    std::string m_TextToken;
    float m_TextWidth = 0.0f;
    int32_t m_Value = 0;
    uint32_t m_FontID = 0;
    FM_Font* m_pFont = nullptr;
    float m_FontYAdjust = 0.0f;
    float m_TextColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    cNDS_Store m_DataList;
    int32_t m_LastStep = kStep_None;
    uint32_t m_LocalFieldID = 0;

private:
    void ResetFields();
    bool Navigate(bool left, bool pressed, bool notify);
};
