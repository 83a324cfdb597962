// The icon item: a picture of a sprite set over the item, "WhiteSquare" without a name, drawn
// in the current layer's pass at the item's size times its scale, given up when hidden.
#include "ItemTestKit.h"
#include "Skurls/Gui/Items/GuiIconItem.h"

namespace
{
using namespace ItemTestKit;
using DrawableRecorder::DrawnCentre;
using DrawableRecorder::DrawnSize;

struct GuiIconItemTest : Items
{
    // Builds an icon of 100 x 40 from a record holding the name, the two scales, the frame and the
    // colour. The frame 0x103 is wider than a byte on purpose: its low byte is 3.
    Gui::TypedHandle<Gui::IconItemImpl> Icon(const std::string& name, float sx, float sy, uint32_t flags = 0x1)
    {
        return Build<Gui::IconItemImpl>("IconItemImpl", flags, 100.0f, 40.0f, [&](Record& r) {
            r.Bytes(Counted(name)).F32(sx).F32(sy).U32(0x103).Bytes(ArgbBytes(200, 255, 10, 20));
        });
    }
};

TEST_F(GuiIconItemTest, WithoutANameItDrawsWhiteSquareInItsColourAtTheItemsRectangle)
{
    auto icon = Icon("", 1.0f, 1.0f);
    ASSERT_TRUE(icon.IsValid());
    Gui::Affine2D at;
    at.SetTranslation({30.0f, -10.0f});
    // The icon uses one place in the drawing order, so it draws at 5 and hands back 6 for whatever
    // comes next.
    EXPECT_EQ(icon->Render(5, at), 6);
    auto sprite = rec.Last("sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "WhiteSquare");
    EXPECT_STREQ(icon->GetResourceName().CStr(), "WhiteSquare");
    EXPECT_EQ(sprite->pass, Gui::kBaseLayerPass);
    EXPECT_TRUE(sprite->enabled);
    EXPECT_EQ(sprite->spriteCount, 1u);
    EXPECT_EQ(sprite->frame, 3) << "the sprite takes the frame's low byte";
    // The record stores alpha first: 200, 255, 10, 20 is red 255, green 10, blue 20 with alpha
    // 200.
    EXPECT_TRUE(Same(sprite->colour, Rgba(255, 10, 20, 200)));
    ASSERT_EQ(sprite->draws.size(), 1u);
    EXPECT_EQ(sprite->draws[0].order, 5);
    EXPECT_EQ(sprite->draws[0].pass, Gui::kBaseLayerPass);
    EXPECT_FLOAT_EQ(DrawnSize(sprite->draws[0].transform).x, 100.0f);
    EXPECT_FLOAT_EQ(DrawnSize(sprite->draws[0].transform).y, 40.0f);
    // The translation gives the centre of the picture, not a corner.
    EXPECT_FLOAT_EQ(DrawnCentre(sprite->draws[0].transform).x, 30.0f);
    EXPECT_FLOAT_EQ(DrawnCentre(sprite->draws[0].transform).y, -10.0f);
    icon->Render(6, at);
    EXPECT_EQ(rec.Of("sprite").size(), 1u) << "one instance while shown";
}

// The scale works about the centre: 100 x 0.5 makes the picture 50 wide, and the centre stays at
// the origin.
TEST_F(GuiIconItemTest, AHalfScaleDrawsHalfAsWideStillCentred)
{
    auto icon = Icon("WhiteSquare", 0.5f, 1.0f);
    icon->Render(0, Gui::Affine2D::Identity());
    const auto& draw = rec.Last("sprite")->draws.at(0);
    EXPECT_FLOAT_EQ(DrawnSize(draw.transform).x, 50.0f);
    EXPECT_FLOAT_EQ(DrawnSize(draw.transform).y, 40.0f);
    EXPECT_FLOAT_EQ(DrawnCentre(draw.transform).x, 0.0f);
    EXPECT_FLOAT_EQ(DrawnCentre(draw.transform).y, 0.0f);
}

TEST_F(GuiIconItemTest, AHiddenIconGivesItsSpriteUpInItsFirstHiddenRender)
{
    auto icon = Icon("", 1.0f, 1.0f);
    icon->Render(0, Gui::Affine2D::Identity());
    auto sprite = rec.Last("sprite");
    icon->SetFlags(0, Gui::BaseItemImpl::kFlag_Visible);
    // A hidden icon takes no place in the order, so the 4 comes back unchanged. The flag alone
    // releases nothing; it is this render that does.
    EXPECT_EQ(icon->Render(4, Gui::Affine2D::Identity()), 4);
    EXPECT_FALSE(sprite->alive);
    EXPECT_FALSE(icon->HasSprite());
    EXPECT_EQ(sprite->draws.size(), 1u);
    icon->SetFlags(Gui::BaseItemImpl::kFlag_Visible, 0);
    icon->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Of("sprite").size(), 2u) << "shown again, a new instance";
}

// An order handed back unchanged shows that nothing was drawn. The failure is not remembered, so a
// set that turns up later is drawn by the next render without a new icon.
TEST_F(GuiIconItemTest, AnUnknownSetDrawsNothingAndIsTriedAgain)
{
    auto icon = Icon("Missing", 1.0f, 1.0f);
    EXPECT_EQ(icon->Render(2, Gui::Affine2D::Identity()), 2);
    EXPECT_TRUE(rec.Of("sprite").empty());
    rec.sprites.insert("Missing");
    EXPECT_EQ(icon->Render(2, Gui::Affine2D::Identity()), 3);
}

TEST_F(GuiIconItemTest, TheHelpTextIsTheNameShownOnlyWhereTheRecordAskedForHelp)
{
    // The flag 0x10 asks for help, but the record's help text is empty, so building clears it. The
    // name can still be read as help text.
    auto plain = Icon("Star", 1.0f, 1.0f, 0x1 | 0x10);
    EXPECT_STREQ(plain->GetHelpText().CStr(), "Star");
    EXPECT_FALSE(plain->HasAnyFlag(0x10)) << "the record's own help text was empty";
}

// The name's count is checked against what the record still holds: 1000 is claimed where 21 bytes
// follow.
TEST_F(GuiIconItemTest, ANameLongerThanItsRecordMakesNoItem)
{
    auto icon = Build<Gui::IconItemImpl>("IconItemImpl", 0x1, 10.0f, 10.0f, [](Record& r) {
        r.U32(1000).Bytes("short").F32(1.0f).F32(1.0f).U32(0).Bytes(ArgbBytes(255, 255, 255, 255));
    });
    EXPECT_FALSE(icon.IsValid());
    auto huge = Build<Gui::IconItemImpl>("IconItemImpl", 0x1, 10.0f, 10.0f, [](Record& r) {
        // A count close to the 32-bit limit, for which a sum in 32 bits would wrap: an offset of
        // 0x20 plus 0xFFFFFFF0 is 0x10, which looks as if it were inside the record.
        r.U32(0xFFFFFFF0u).Bytes("x");
    });
    EXPECT_FALSE(huge.IsValid());
}

// A new colour alone does not touch the live sprite. The flag makes the next render replace it,
// and that render clears the flag, so the sprite is not made anew every time.
TEST_F(GuiIconItemTest, TheRebuildFlagTakesANewColour)
{
    auto icon = Icon("", 1.0f, 1.0f);
    icon->Render(0, Gui::Affine2D::Identity());
    icon->SetColour(Rgba(1, 2, 3, 4));
    icon->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Of("sprite").size(), 1u);
    icon->SetFlags(Gui::IconItemImpl::kFlag_Rebuild, 0);
    icon->Render(0, Gui::Affine2D::Identity());
    ASSERT_EQ(rec.Of("sprite").size(), 2u);
    EXPECT_FALSE(rec.Of("sprite")[0]->alive);
    EXPECT_TRUE(Same(rec.Last("sprite")->colour, Rgba(1, 2, 3, 4)));
    EXPECT_FALSE(icon->HasAnyFlag(Gui::IconItemImpl::kFlag_Rebuild));
}

// The whole body must build an icon and a shorter one must not, so a field added to the record has
// to be added here too.
TEST_F(GuiIconItemTest, ARecordCutShortAtAnyFieldMakesNoItem)
{
    Record r(Order::kLittle);
    r.Bytes(Counted("Star")).F32(1.0f).F32(0.5f).U32(2).Bytes(ArgbBytes(255, 1, 2, 3));
    ExpectOnlyTheWholeRecordBuilds<Gui::IconItemImpl>("IconItemImpl", r.Body());
}
} // namespace
