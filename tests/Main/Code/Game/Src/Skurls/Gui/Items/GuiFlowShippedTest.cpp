// The flow item over the front end's shipped GUI blob: its standard styles and the named title
// font lay a flow out.
#include "FlowTestKit.h"

namespace
{
using namespace FlowTestKit;
using GuiFlowShippedTest = Flows;

// The front end's own styles: "StdPage", "StdPara" and "StdFont" and the named title font.
TEST_F(GuiFlowShippedTest, TheShippedStylesLayOutTheFrontEndsFlows)
{
    Gui::LoadBlob(HUX_BUNDLE_SOURCE_DIR "/DataIOS/FrontEnd.gui64");
    ASSERT_TRUE(Gui::IsBlobLoaded());
    auto flow = Flow(400, 200, "{Font FlowTitle}Title {Para}{Font StdFont}Body text");
    flow->Render(0, Gui::Affine2D::Identity());
    ASSERT_EQ(flow->GetPageCount(), 1);
    const auto texts = rec.Of("text");
    ASSERT_EQ(texts.size(), 2u) << "the title's font and the body's";
    for (const auto& text : texts)
    {
        EXPECT_EQ(text->name, "Font");
        ASSERT_FALSE(text->appended.empty());
        EXPECT_EQ(text->appended[0].x, 0.0f) << "left";
    }
    EXPECT_EQ(texts[0]->appended[0].text, "Title");
    EXPECT_EQ(texts[0]->appended[0].scale, 36.0f);
    EXPECT_TRUE(Same(texts[0]->appended[0].colour, Rgba(255, 215, 0, 255)));
    EXPECT_EQ(texts[0]->appended[0].y, 200.0f - 36.0f) << "from the top";
    ASSERT_EQ(texts[1]->appended.size(), 2u);
    EXPECT_EQ(texts[1]->appended[0].scale, 24.0f);
    // Below the title by the paragraph gap (12) in place of the line gap.
    EXPECT_EQ(texts[1]->appended[0].y, 200.0f - 36.0f - 24.0f - 12.0f);
}
} // namespace
