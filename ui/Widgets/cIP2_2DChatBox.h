// cIP2_2DChatBox: the frame of a chat panel in the lobby and match screens. It holds the
// panel's text-layout settings and applies them to its font's box every frame, forwards scroll
// input to its scroll bar, and hands a tap on the panel to its linked text entry, so that
// tapping the chat starts typing. It draws nothing itself. Scenes own it; the linked entry is
// another item of its scene, reached only while the scene still holds it.
#pragma once

#include <cstdint>

#include "ui/Widgets/IP2_ItemRef.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

class FM_Font;
class cIP2_2DTextEntry;

class cIP2_2DChatBox : public cIP2_PCListFrame
{
public:
    static constexpr uint16_t kType = 7023;

    cIP2_2DChatBox();

    cIP2_2DP* Clone() const override;
    uint16_t GetType() const override { return kType; }
    // The item base's defaults (the list frame's fields stay), the box's, 200 x 30.
    void Reset() override;
    void ResolveResources() override;
    using cIP2_2DP::Update;
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override;
    void Render() override;
    void OnPress() override;
    bool OnClick(uint32_t flags) override;
    bool OnInputTop(bool pressed) override;
    bool OnInputBottom(bool pressed) override;
    bool OnInputPageUp(bool pressed) override;
    bool OnInputPageDown(bool pressed) override;
    bool OnScroll(float amount) override;
    bool NeedsDataRefresh() const override { return false; }
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;
    bool AnalyseIDs() override;
    using cIP2_2DP::SetFont;
    void SetFont(FM_Font* font) { m_pFont = font; }
    bool IsDataDirty() const override { return m_bSetGet; }
    void ClearDataDirty() override { m_bSetGet = false; }
    void SetDataDirty() override { m_bSetGet = true; }

    // The linked entry while the scene holds it (a text entry only).
    cIP2_2DTextEntry* GetLinkedTextEntry();
    FM_Font* GetFont() const { return m_pFont; }
    uint32_t GetFontID() const { return m_FontID; }
    void SetFontID(uint32_t fontId);
    bool IsLayoutReady() const { return m_bLayoutReady; }

    // Written to scene files only: nothing draws a shadow.
    bool m_shadow = false;
    bool m_bSetGet = false;
    bool m_bVerticalAlignment = false;
    bool m_bGlobalChat = false;
    int32_t m_Align = 0;
    float m_shadow_colour_r = 0.0f;
    float m_shadow_colour_g = 0.0f;
    float m_shadow_colour_b = 0.0f;
    float m_shadow_colour_a = 1.0f;
    float m_shadow_offsetx = 3.0f;
    float m_shadow_offsety = 3.0f;
    int32_t m_nLineSpace = 0;
    bool m_bFocusOnEntryWhenClicked = false;
    uint32_t m_LinkedTextEntryID = 0;

private:
    void ResetFields();
    // The linked entry looked up again while none is held.
    void ResolveLinkedEntry();
    void PrepareLayout();
    // The taps that go to the linked entry: whether there was one to take them.
    cIP2_2DTextEntry* TapTarget();

    bool m_bLayoutReady = false;
    FM_Font* m_pFont = nullptr;
    uint32_t m_FontID = 0;
    IP2_ItemRef m_LinkedTextEntry;
};
