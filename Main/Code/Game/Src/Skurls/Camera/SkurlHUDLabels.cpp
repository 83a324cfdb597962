// The HUD manager's labels of the world's text nodes: each visible node's text is recorded once
// into a cached image kept in the node, and that image is drawn every render frame.
#include "Skurls/Camera/SkurlHUDDraw.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Input/UserMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr const char* kLabelFont = "Qyv-SerifBold";
constexpr uint32_t kLabelFontSize = 60;
constexpr const char* kLabelLayer = "FWDP_Transparent:WS_RenderGeometry_GameBG";
// The shadow and the text are two lines of the same image, kept apart by their sub-orders.
constexpr int32_t kShadowSubOrder = 3;
constexpr int32_t kTextSubOrder = 4;
constexpr int32_t kLabelDepth = 1;
constexpr float kShadowOffset = 3.0f;

// The text shown for a key: the 2D UI's translation when it gives one.
const char* Translate(const char* key)
{
    // Falls back to the key itself without a UI, without a lookup function or when the lookup
    // gives null, so the result is null only for a null key.
    const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    if (ui != nullptr && ui->GetTextLookup() != nullptr)
    {
        if (const char* text = ui->GetTextLookup()(key))
            return text;
    }
    return key;
}

// Runtime text nodes are listed as triggers; only the text ones carry a label.
WS_RSGNodeText* AsText(WS_RSGNodeTrigger* node)
{
    return dynamic_cast<WS_RSGNodeText*>(node);
}
} // namespace

// Needs the world system to exist. Without a runtime graph it returns false and leaves the
// caller's list as it was.
bool SkurlHUDMan::GetTextNodes(std::vector<WS_RSGNodeTrigger*>* nodes) const
{
    const WS_RunTimeSceneGraph* graph = WS_System::GetInstance()->GetRunTimeSceneGraph();
    if (graph == nullptr)
        return false;
    *nodes = graph->GetTextNodes();
    return true;
}

void SkurlHUDMan::DrawTextNodeLabels()
{
    // A copy: the event system may show and hide nodes while labels are drawn.
    std::vector<WS_RSGNodeTrigger*> nodes;
    if (!GetTextNodes(&nodes))
        return;
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    XPrimitiveSystem* primitives = renderer != nullptr ? renderer->GetPrimitiveSystem() : nullptr;
    const SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    const FM_FontManager* fonts = FM_FontManager::GetInstance();
    FM_Font* font = fonts != nullptr ? fonts->FindFont(kLabelFont, kLabelFontSize) : nullptr;
    const int32_t layer = script != nullptr ? script->GetLayerIndex(kLabelLayer) : -1;
    // Read and cleared once, ahead of the loop, so that every node in this pass gets the same
    // answer; clearing it inside the loop would rebuild only the first label.
    const bool rebuild = UserMan::GetPadLayoutChanged();
    if (rebuild)
        UserMan::SetPadLayoutChanged(false);
    if (primitives == nullptr || layer < 0)
        return;
    for (WS_RSGNodeTrigger* listed : nodes)
    {
        if (WS_RSGNodeText* node = AsText(listed))
            DrawTextNodeLabel(node, font, primitives, static_cast<uint32_t>(layer), rebuild);
    }
}

// Works in two stages: a node without an image gets one recorded, then whatever image the node
// holds is drawn at its present position. Text and colours are read only while recording, so an
// image that is kept does not follow later changes to them.
void SkurlHUDMan::DrawTextNodeLabel(WS_RSGNodeText* node, FM_Font* font, XPrimitiveSystem* primitives,
                                    uint32_t layer, bool rebuild)
{
    if (node->IsInvisible())
    {
        // Hiding a node gives up its image, so showing it again records a new one with the current
        // text and colours.
        node->ReleaseTextPrimitive();
        return;
    }
    if (rebuild)
        node->ReleaseTextPrimitive();
    const XVector3f at = node->GetFinalPos();
    const XRect_T<float>& bounds = node->GetBounds();
    // Top minus bottom: y grows upwards in these bounds.
    const float height = bounds.top - bounds.bottom;
    if (node->GetTextPrimitive() == nullptr)
    {
        const char* key = node->GetText();
        // A node without a key has nothing to record; returning before BeginCapture leaves no
        // capture open.
        if (key == nullptr || key[0] == '\0')
            return;
        const char* text = Translate(key);
        primitives->BeginCapture(nullptr, 0);
        SkurlHUDDraw::BeginImage(layer);
        if (font != nullptr)
        {
            font->horizontalAlignment = 1;
            // The box starts one unit in from the node's position and reaches 100 units past its
            // width. A node at (100, 300) with bounds 200 wide and 40 high gets 101 to 400 across
            // and 301 to 340 up.
            font->boxLeft = at.x + 1.0f;
            font->boxTop = at.y + 1.0f;
            font->boxRight = at.x + (bounds.right - bounds.left) + 100.0f;
            font->boxBottom = at.y + height;
        }
        const struct
        {
            const float* colour;
            float dx, dy;
            int32_t subOrder;
        } lines[] = {{m_labelShadowColour, kShadowOffset, -kShadowOffset, kShadowSubOrder},
                     {m_labelColour, 0.0f, 0.0f, kTextSubOrder}};
        // The shadow goes first, shifted 3 right and 3 down, then the text unshifted.
        for (const auto& line : lines)
        {
            SkurlHUDDraw::Text(kLabelFont, kLabelFontSize, text, at.x + line.dx, at.y + line.dy, line.subOrder,
                               line.colour);
            if (font != nullptr)
                font->DrawText(static_cast<int32_t>(layer), line.subOrder, text, line.colour, false,
                               at.x + line.dx, at.y + line.dy);
        }
        node->SetTextPrimitive(primitives->EndCapture());
    }
    // Centres the image vertically on the bounds: at y 300, with bounds 40 high and an image 60
    // high, it is drawn at 300 + 20 - 30 = 290. A capture that gave no image is skipped, and
    // recording is tried again in the next frame.
    if (XPrimitiveAtlasNode* image = node->GetTextPrimitive())
        primitives->DrawCaptured(layer, kLabelDepth, image, at.x, at.y + height / 2.0f - image->height / 2.0f);
}

void SkurlHUDMan::ReleaseReferences()
{
    std::vector<WS_RSGNodeTrigger*> nodes;
    // The result can be ignored: without a graph the list stays empty and the loop does nothing.
    GetTextNodes(&nodes);
    for (WS_RSGNodeTrigger* listed : nodes)
    {
        // The nodes belong to the world's graph, but their images were recorded by this manager,
        // so it releases them before its own base lets go.
        if (WS_RSGNodeText* node = AsText(listed))
            node->ReleaseTextPrimitive();
    }
    BaseManager::ReleaseReferences();
}
