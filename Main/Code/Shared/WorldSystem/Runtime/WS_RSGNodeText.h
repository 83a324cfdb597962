// WS_RSGNodeText (type 2021): a text label in the world, a trigger that never responds to
// firings and does nothing per frame. The in-game HUD draws the run-time graph's text nodes
// inside their bounds while they are visible, keeping what it drew in the node's text handle;
// the event system shows and hides them, and a restart gives back the visibility the document
// gave.
#pragma once

#include "WorldSystem/Runtime/WS_IEventResponder.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"
#include "XBase/XString.h"

struct XPrimitiveAtlasNode;

class WS_RSGNodeText : public WS_RSGNodeTrigger, public WS_IEventResponder
{
public:
    WS_RSGNodeText();
    // The trigger's Reset, then the text and the trigger part go.
    ~WS_RSGNodeText() override;

    WS_RSGNodeText* Clone() const override;
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    void Reset() override;
    // The trigger's restart, then the visibility read from the document.
    void Restart() override;
    // The transform pass only: no matched flags, no child updates, no exit countdown.
    void __RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                     float parentAngle) override;
    bool Render() override;
    // The trigger's firing only for an answered hash: never.
    bool Fire(const RT_Message& message) override;

    using WS_RSGNodeTrigger::CopyFrom;
    // The trigger part, the text, the colour and the loaded visibility.
    virtual void CopyFrom(const WS_RSGNodeText& source);
    void AddResponse(uint32_t) override {}
    void RemoveResponse(uint32_t) override {}
    bool HasResponse(uint32_t) const override { return false; }

    const char* GetText() const { return m_Text; }
    void SetText(const char* text) { m_Text = text != nullptr ? text : ""; }
    bool GetLoadedInvisibility() const { return m_bLoadedInvisible; }
    // The HUD's handle of the drawn text; the HUD makes and fills it.
    XPrimitiveAtlasNode* GetTextPrimitive() const { return m_pTextPrimitive; }
    void SetTextPrimitive(XPrimitiveAtlasNode* handle) { m_pTextPrimitive = handle; }
    // The handle given back to the primitive system (when there is one) and cleared.
    void ReleaseTextPrimitive();

private:
    void ResetText();

    XString m_Text;
    bool m_bLoadedInvisible = false;
    XPrimitiveAtlasNode* m_pTextPrimitive = nullptr;
};
