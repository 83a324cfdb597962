/*
 * Holds a label's string and the visibility it was loaded with, and cuts the trigger's behaviour
 * down to that of a passive node. SerialiseIn records the visibility, CopyFrom carries it over and
 * Restart puts it back, whatever has shown or hidden the node since. Firings stop at HasResponse,
 * and the per-frame update goes past the trigger's own straight to the base node.
 */
#include "WorldSystem/Runtime/WS_RSGNodeText.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveSystem.h"

WS_RSGNodeText::WS_RSGNodeText()
{
    ResetText();
}

WS_RSGNodeText::~WS_RSGNodeText()
{
    WS_RSGNodeTrigger::Reset();
}

WS_RSGNodeText* WS_RSGNodeText::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeText::CopyFrom(const WS_RSGNodeText& source)
{
    if (&source == this)
        return;
    WS_RSGNodeTrigger::CopyFrom(source);
    m_Text = source.m_Text;
    const XVector4f& colour = source.GetColour();
    SetColour(colour.x, colour.y, colour.z, colour.w);
    // The text handle is left out of the copy, since two nodes holding one handle could both free
    // it.
    m_bLoadedInvisible = source.m_bLoadedInvisible;
}

void WS_RSGNodeText::Reset()
{
    ResetText();
}

void WS_RSGNodeText::ResetText()
{
    WS_RSGNodeTrigger::Reset();
    m_Text = "";
    m_bLoadedInvisible = false;
    SetColour(1.0f, 170.0f / 255.0f, 0.0f, 1.0f);
}

void WS_RSGNodeText::Restart()
{
    WS_RSGNodeTrigger::Restart();
    SetInvisible(m_bLoadedInvisible);
}

void WS_RSGNodeText::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                 float parentAngle)
{
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kRenderPriority, false);
}

bool WS_RSGNodeText::Render()
{
    WS_RSGNodeTrigger::Render();
    return true;
}

bool WS_RSGNodeText::Fire(const RT_Message& message)
{
    if (HasResponse(message.nameHash))
        return WS_RSGNodeTrigger::Fire(message);
    return true;
}

void WS_RSGNodeText::ReleaseTextPrimitive()
{
    if (m_pTextPrimitive == nullptr)
        return;
    // Without a manager or primitive system the handle is kept, not cleared, so that a later call
    // can still free it.
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    if (manager == nullptr || manager->GetPrimitiveSystem() == nullptr)
        return;
    manager->GetPrimitiveSystem()->FreeHandle(m_pTextPrimitive);
    m_pTextPrimitive = nullptr;
}

bool WS_RSGNodeText::SerialiseIn(const rapidjson::Value& object)
{
    WS_RSGNodeTrigger::SerialiseIn(object);
    if (const rapidjson::Value* block = WS_NodeJson::FindMember(object, "WS_RSGNodeText"))
    {
        const rapidjson::Value none;
        const rapidjson::Value& text = WSJson::get(*block, "m_Text", none);
        // Comparing addresses tells a missing member from a present one; a missing or null member
        // keeps the text the node already had.
        if (&text != &none && !WSJson::isNull(text))
            m_Text = WSJson::asCString(text);
    }
    // Has to come after the trigger part is read, so that it records the loaded visibility and not
    // the earlier one.
    m_bLoadedInvisible = IsInvisible();
    return true;
}

bool WS_RSGNodeText::SerialiseOut(Json::Value& object) const
{
    if (!WS_RSGNodeTrigger::SerialiseOut(object))
    {
        ReportSaveProblem();
        return false;
    }
    object["WS_RSGNodeText"]["m_Text"] = Json::Value(static_cast<const char*>(m_Text));
    return true;
}
