// The HUD's labels of the world's text nodes, drawn through a recording primitive system on a
// script with the capture atlas and the background layer: an empty key draws nothing, a label's
// two lines sit at its node, an image kept in the node is drawn centred in its bounds from frame
// to frame, an invisible node gives its image back, a pad-layout change records every label
// anew, and the HUD's release frees every node's image.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "HUDTestWorld.h"
#include "HUDCaptureRig.h"
#include "Skurls/Input/UserMan.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"
#include "XRender/scenescript/SceneScript.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Items/cIP2_2DSystem.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::HUDWorld;

namespace
{
// The game's transparent pass with the background layer the labels are drawn in, after a layer
// of its own so the label layer is not the first.
constexpr const char* kPasses = "Define Pass 'FWDP_Transparent' Using Canvas 'AtlasCanvas' Transparent\n"
                                "{\n    'WS_RenderGeometry_GameMID'\n    'WS_RenderGeometry_GameBG'\n}\n";
constexpr uint32_t kStray = 0; // a layer captures are taken from in the tests

const char* LookUp(const char* key)
{
    return std::strcmp(key, "TXT_SIGN") == 0 ? "Keep out" : nullptr;
}

// The render manager's script and primitive system for one test, given back afterwards; fonts
// and the 2D UI's text lookup of the test's own.
class LabelRig : public HUDTesting::CaptureRig
{
public:
    LabelRig() : CaptureRig(kPasses)
    {
        layer = GetLayerIndex("FWDP_Transparent:WS_RenderGeometry_GameBG");
        EXPECT_GT(layer, 0);
        ui.Initialise({}, {}, false, &LookUp, nullptr);
        UserMan::SetPadLayoutChanged(false);
    }
    ~LabelRig() { UserMan::SetPadLayoutChanged(false); }
    LabelRig(const LabelRig&) = delete;
    LabelRig& operator=(const LabelRig&) = delete;

    // An image of a w x h quad, as a label recorded earlier would have left in its node.
    XPrimitiveAtlasNode* Image(float w, float h)
    {
        system.BeginCapture(nullptr, 0);
        system.AddQuad(kStray, nullptr, 0, 0.0f, 0.0f, 0.0f, w, h, 0.0f);
        return system.EndCapture();
    }
    uint64_t Drawn() { return Count(layer); }
    const XPrimitive& DrawnAt(uint64_t i) { return At(layer, i); }

    int32_t layer = -1;
    FM_FontManager fonts; // none loaded: the lines are only recorded
    cIP2_2DSystem ui;
};

// A runtime text node at (x, y) with bounds 2w x 2h about it.
std::unique_ptr<WS_RSGNodeText> Node(const char* key, float x, float y, float w, float h)
{
    auto node = std::make_unique<WS_RSGNodeText>();
    node->SetText(key);
    node->SetRect({x - w, y + h, x + w, y - h});
    XMatrix4f identity;
    XMatrix4::SetIdentity(identity);
    node->__RT_Update(0, true, identity, 0.0f);
    return node;
}

struct LabelWorld
{
    LabelWorld() { world.harness.hud->textNodes = &nodes; }
    ~LabelWorld()
    {
        world.harness.hud->textNodes = nullptr;
        for (WS_RSGNodeTrigger* node : nodes)
            static_cast<WS_RSGNodeText*>(node)->ReleaseTextPrimitive();
    }
    WS_RSGNodeText* Add(std::unique_ptr<WS_RSGNodeText> node)
    {
        nodes.push_back(node.get());
        owned.push_back(std::move(node));
        return owned.back().get();
    }
    void Draw() { world.HUD().DrawTextNodeLabels(); }

    LabelRig rig;
    HUDWorld world;
    std::vector<WS_RSGNodeTrigger*> nodes;
    std::vector<std::unique_ptr<WS_RSGNodeText>> owned;
};
} // namespace

TEST(SkurlHUDLabelsTest, AnEmptyKeyDrawsNothingAndALabelsLinesSitAtItsNode)
{
    LabelWorld labels;
    WS_RSGNodeText* empty = labels.Add(Node("", 10.0f, 20.0f, 30.0f, 8.0f));
    labels.Add(Node("TXT_SIGN", 100.0f, -40.0f, 50.0f, 10.0f));
    labels.Add(Node("TXT_UNKNOWN", -5.0f, 7.0f, 20.0f, 4.0f));
    labels.Draw();

    EXPECT_EQ(empty->GetTextPrimitive(), nullptr);
    const std::vector<Call> lines = labels.world.Calls(Call::kText);
    ASSERT_EQ(lines.size(), 4u) << "two lines for each node with a key, none for the empty one";
    const SkurlHUDMan& hud = labels.world.HUD();
    const struct
    {
        const char* text;
        float x, y;
        int32_t order;
        const float* colour;
    } expected[] = {{"Keep out", 103.0f, -43.0f, 3, hud.GetLabelShadowColour()},
                    {"Keep out", 100.0f, -40.0f, 4, hud.GetLabelColour()},
                    {"TXT_UNKNOWN", -2.0f, 4.0f, 3, hud.GetLabelShadowColour()},
                    {"TXT_UNKNOWN", -5.0f, 7.0f, 4, hud.GetLabelColour()}};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].text, expected[i].text) << "translated when the lookup knows the key";
        EXPECT_EQ(lines[i].font, "Qyv-SerifBold");
        EXPECT_EQ(lines[i].size, 60u);
        EXPECT_EQ(lines[i].pass, static_cast<uint32_t>(labels.rig.layer));
        EXPECT_EQ(lines[i].x, expected[i].x);
        EXPECT_EQ(lines[i].y, expected[i].y);
        EXPECT_EQ(lines[i].order, expected[i].order);
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(lines[i].rgba[c], expected[i].colour[c]);
    }
}

TEST(SkurlHUDLabelsTest, AKeptImageIsDrawnCentredInTheBoundsEachFrameWithoutRecordingAgain)
{
    LabelWorld labels;
    WS_RSGNodeText* sign = labels.Add(Node("TXT_SIGN", 100.0f, -40.0f, 50.0f, 10.0f));
    XPrimitiveAtlasNode* image = labels.rig.Image(80.0f, 12.0f);
    ASSERT_NE(image, nullptr);
    sign->SetTextPrimitive(image);
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        const uint64_t before = labels.rig.Drawn();
        labels.Draw();
        ASSERT_EQ(labels.rig.Drawn(), before + 1);
        const XPrimitive& quad = labels.rig.DrawnAt(before);
        EXPECT_EQ(quad.key, 1) << "depth 1";
        EXPECT_EQ(quad.width, image->width);
        EXPECT_EQ(quad.height, image->height);
        // Centred on (x, y + (top - bottom) / 2 - h / 2): its top edge at the bounds' height.
        EXPECT_EQ(quad.x, 100.0f - image->width / 2.0f);
        EXPECT_EQ(quad.y, -40.0f + 10.0f);
    }
    EXPECT_EQ(sign->GetTextPrimitive(), image);
    EXPECT_TRUE(labels.world.Calls(Call::kText).empty());
}

TEST(SkurlHUDLabelsTest, AnInvisibleNodeGivesItsImageBackAndDrawsNothing)
{
    LabelWorld labels;
    WS_RSGNodeText* hidden = labels.Add(Node("TXT_SIGN", 0.0f, 0.0f, 20.0f, 5.0f));
    hidden->SetTextPrimitive(labels.rig.Image(40.0f, 10.0f));
    ASSERT_NE(hidden->GetTextPrimitive(), nullptr);
    hidden->SetInvisible(true);
    const uint64_t before = labels.rig.Drawn();
    labels.Draw();
    EXPECT_EQ(hidden->GetTextPrimitive(), nullptr);
    EXPECT_EQ(labels.rig.Drawn(), before);
    EXPECT_TRUE(labels.world.Calls(Call::kText).empty()) << "nor is it recorded";
}

TEST(SkurlHUDLabelsTest, APadLayoutChangeRecordsEveryLabelAnewOnce)
{
    LabelWorld labels;
    WS_RSGNodeText* first = labels.Add(Node("TXT_SIGN", 0.0f, 0.0f, 20.0f, 5.0f));
    WS_RSGNodeText* second = labels.Add(Node("TXT_OTHER", 50.0f, 0.0f, 20.0f, 5.0f));
    first->SetTextPrimitive(labels.rig.Image(40.0f, 10.0f));
    second->SetTextPrimitive(labels.rig.Image(40.0f, 10.0f));

    labels.Draw();
    EXPECT_TRUE(labels.world.Calls(Call::kText).empty()) << "kept images are not recorded again";

    UserMan::SetPadLayoutChanged(true);
    labels.Draw();
    EXPECT_FALSE(UserMan::GetPadLayoutChanged()) << "the HUD takes the change";
    EXPECT_EQ(labels.world.Calls(Call::kText).size(), 4u) << "both labels, shadow and text";
    // Without a font the new recording holds nothing, so no image is left.
    EXPECT_EQ(first->GetTextPrimitive(), nullptr);
    EXPECT_EQ(second->GetTextPrimitive(), nullptr);
}

TEST(SkurlHUDLabelsTest, TheReleaseFreesEveryNodesImage)
{
    LabelWorld labels;
    WS_RSGNodeText* shown = labels.Add(Node("TXT_SIGN", 0.0f, 0.0f, 20.0f, 5.0f));
    WS_RSGNodeText* hidden = labels.Add(Node("TXT_SIGN", 50.0f, 0.0f, 20.0f, 5.0f));
    shown->SetTextPrimitive(labels.rig.Image(40.0f, 10.0f));
    hidden->SetTextPrimitive(labels.rig.Image(40.0f, 10.0f));
    hidden->SetInvisible(true);
    labels.world.HUD().ReleaseReferences();
    EXPECT_EQ(shown->GetTextPrimitive(), nullptr);
    EXPECT_EQ(hidden->GetTextPrimitive(), nullptr);
}
