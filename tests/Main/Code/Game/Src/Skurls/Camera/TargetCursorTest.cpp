// The target cursor as the HUD makes it, over fixture models and UI textures: each kind drawn as
// the square model or a sprite (shifted, mirrored, sized like the reticle, coloured), its "Go"
// requests, suppression, the selected tint let go on a hide, and its snapshot: the flags byte
// alone, a loaded snapshot hiding it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../../../../../ui/UiTextureKit.h"
#include "HUDModelKit.h"
#include "Skurls/Camera/TargetCursor.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Match/MatchSpec.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/Resources/cRM_System.h"

using Call = SkurlHUDDraw::Call;
using HUDTesting::ModelWorld;
using HUDTesting::Shown;

namespace
{

// One HUD with its own UI textures for a test. Members are built in declaration order and
// destroyed in reverse, so the resource system in ui exists before the HUD world is made and
// outlives it. Swapping the two would build the cursor before its images are there.
struct CursorWorld
{
    CursorWorld(const std::vector<HUDTesting::Model>& models = HUDTesting::AllModels())
        : ui(MakeUi()), w(models)
    {
    }
    // A 64 x 32 reticle and a 100 x 10 arrow, the arrow taking the right half of its image.
    static std::unique_ptr<cRM_System> MakeUi()
    {
        std::unique_ptr<cRM_System> system = UiTextureKit::OwnUi();
        UiTextureKit::AddTexture(TargetCursor::kReticleImage, 64, 32, 1);
        // The two sizes differ so that a test can tell which one a sprite takes, and the half rect
        // gives the arrow u from 0.5 to 1, which shows up in the sprite's uv.
        UiTextureKit::AddTexture(TargetCursor::kArrowImage, 100, 10, 2)->SetTextureRect(0.5f, 0.0f, 1.0f, 1.0f);
        return system;
    }
    // The cursor belongs to the HUD, so the reference is good only while this world lives.
    TargetCursor& Cursor() { return *w.HUD().GetTargetCursor(); }
    std::vector<Call> Sprites() const { return w.world.Calls(Call::kSprite); }

    std::unique_ptr<cRM_System> ui;
    ModelWorld w;
};

// Unpacks the colour of team 0 with red in the lowest byte: 0x00FF8000 would give red 0, green
// 128/255 and blue 1. The top byte is ignored and alpha is fixed at 1.
std::vector<float> TeamTint()
{
    const uint32_t colour = MatchSpec::GetTeamColour(0);
    return {float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
            float((colour >> 16) & 0xFF) / 255.0f, 1.0f};
}

std::vector<float> Colour(const Call& call)
{
    return {call.rgba[0], call.rgba[1], call.rgba[2], call.rgba[3]};
}

// Counts the starts of clip 1, the index the cursor reports for "Go" with the default models.
// Calls pile up over frames until the world is cleared, so the result is a running total.
int32_t GoPlays(ModelWorld& w, XMeshInstance* model)
{
    int32_t plays = 0;
    for (const SkurlHUDModel::ClipCall& call : w.ClipsOf(model))
        plays += call.kind == SkurlHUDModel::ClipCall::kPlay && call.clip == 1 ? 1 : 0;
    return plays;
}
} // namespace

// No frame is run here, so these are the values before the first update.
TEST(TargetCursorTest, StartsAsTheFactoryAndInitialiseLeaveIt)
{
    CursorWorld c;
    TargetCursor& cursor = c.Cursor();
    EXPECT_EQ(cursor.GetKind(), TargetCursor::kKind_Square);
    EXPECT_EQ(cursor.GetArrowDirection(), 1u);
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_EQ(cursor.GetGoIndex(), 1);
    const float* tint = cursor.GetSelectedTint();
    EXPECT_EQ(tint[0], 1.0f);
    EXPECT_EQ(tint[1], 220.0f / 255.0f);
    EXPECT_EQ(tint[2], 0.0f);
    EXPECT_EQ(tint[3], 1.0f);
}

TEST(TargetCursorTest, EachKindIsTheSquareOrASpriteShiftedMirroredAndColoured)
{
    struct Row
    {
        const char* name;
        uint32_t kind;
        uint32_t direction;
        bool selected;
        bool useSelectedTint;
        // Picks which half of the loop below checks the row: the model, or the sprite.
        bool square;
        const char* image;
        float dx, dy; // from the projected point, offset included
        bool mirrored;
        int colour; // 0 white, 1 team, 2 selected tint, 3 unselected grey
    };
    // With y up, a 64 x 32 sprite is centred by moving its corner 32 left and 16 up. Direction 1
    // moves the arrow a full width left and mirrors it, and direction 0 leaves x alone; both lift
    // it a full height. Any value such as 7 gets no shift. The reticle rows use directions 1 and 0
    // with the same result, as direction matters only to the arrow.
    const Row rows[] = {
        {"square, unselected", 0, 1, false, false, true, nullptr, 0, 0, false, 0},
        {"square, selected", 0, 1, true, false, true, nullptr, 0, 0, false, 1},
        {"square, selected tint", 0, 1, true, true, true, nullptr, 0, 0, false, 2},
        {"reticle, centred", 1, 1, true, false, false, TargetCursor::kReticleImage, -32, 16, false, 1},
        {"reticle, unselected", 1, 0, false, false, false, TargetCursor::kReticleImage, -32, 16, false, 3},
        {"arrow, direction 1", 2, 1, true, false, false, TargetCursor::kArrowImage, -64, 32, true, 1},
        {"arrow, direction 0", 2, 0, true, true, false, TargetCursor::kArrowImage, 0, 32, false, 2},
        {"arrow, direction 7", 2, 7, false, false, false, TargetCursor::kArrowImage, 0, 0, false, 3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A fresh world for each row keeps one row's settings and recorded sprites out of the
        // next.
        CursorWorld c;
        TargetCursor& cursor = c.Cursor();
        cursor.SetPosition({120.0f, -40.0f, 0.0f});
        cursor.SetScreenOffset({3.0f, 4.0f});
        cursor.SetKind(row.kind);
        cursor.SetArrowDirection(row.direction);
        cursor.SetSelected(row.selected);
        cursor.SetVisible(true);
        cursor.SetUseSelectedTint(row.useSelectedTint);
        c.w.Frame();
        // The expected point comes from the HUD's own projection, so the rows hold only the shift
        // from it and do not depend on the camera.
        const XVector2f at = c.w.HUD().WorldToScreen({120.0f, -40.0f, 0.0f});
        const float* selected = cursor.GetSelectedTint();
        // Indexed by the row's colour number, so the order must match the list beside that field.
        const std::vector<float> colours[] = {{1.0f, 1.0f, 1.0f, 1.0f},
                                              TeamTint(),
                                              {selected[0], selected[1], selected[2], 1.0f},
                                              {0.5f, 0.5f, 0.5f, 0.75f}};
        XMeshInstance* model = cursor.GetModel();
        ASSERT_NE(model, nullptr);
        if (row.square)
        {
            EXPECT_TRUE(Shown(model));
            EXPECT_TRUE(c.Sprites().empty());
            EXPECT_EQ(model->GetPosition()->x, at.x + 3.0f);
            EXPECT_EQ(model->GetPosition()->y, at.y + 4.0f);
            EXPECT_EQ(HUDTesting::Tint(cursor.GetTintUniform()), colours[row.colour]);
            continue;
        }
        EXPECT_FALSE(Shown(model)) << "an image kind leaves the square hidden";
        const std::vector<Call> sprites = c.Sprites();
        ASSERT_EQ(sprites.size(), 1u);
        const Call& sprite = sprites[0];
        EXPECT_EQ(sprite.font, row.image);
        // For the arrow in direction 1 this is at.x - 64 + 3, so 61 left of the projected point,
        // and y is 32 + 4 = 36 above it.
        EXPECT_EQ(sprite.x, at.x + row.dx + 3.0f);
        EXPECT_EQ(sprite.y, at.y + row.dy + 4.0f);
        EXPECT_EQ(sprite.width, 64.0f) << "sized like the reticle";
        EXPECT_EQ(sprite.height, 32.0f);
        // Mirroring swaps the two u edges: the arrow runs from 1 to 0.5 instead of 0.5 to 1, and
        // still shows only its half of the image.
        const float u0 = row.kind == 2 ? 0.5f : 0.0f;
        EXPECT_EQ(sprite.uv[0], row.mirrored ? 1.0f : u0);
        EXPECT_EQ(sprite.uv[2], row.mirrored ? u0 : 1.0f);
        EXPECT_EQ(Colour(sprite), colours[row.colour]);
    }
}

TEST(TargetCursorTest, ArmingTwicePlaysGoOnceAndAGoWhileArmedIsIgnored)
{
    CursorWorld c;
    TargetCursor& cursor = c.Cursor();
    cursor.SetVisible(true);
    c.w.Frame();
    XMeshInstance* model = cursor.GetModel();
    ASSERT_NE(model, nullptr);
    // Drops the clip calls of the first frame, so the count starts at the arming.
    c.w.Clear();
    cursor.SetArmed(1);
    cursor.SetArmed(1);
    c.w.Frame();
    // The second frame shows that the request is used up by the first and does not play again.
    c.w.Frame();
    EXPECT_EQ(GoPlays(c.w, model), 1);
    cursor.PlayGo();
    EXPECT_FALSE(cursor.IsGoPending()) << "armed: no request";
    cursor.SetArmed(0);
    cursor.PlayGo();
    c.w.Frame();
    // Nothing was cleared in between, so 2 is the play from arming plus the one from this request.
    EXPECT_EQ(GoPlays(c.w, model), 2);
    cursor.SetArmed(2);
    EXPECT_FALSE(cursor.IsGoPending()) << "only a change to 1 plays";
}

TEST(TargetCursorTest, WithoutGoTheRequestIsConsumedAndSuppressedDrawsNothing)
{
    CursorWorld c({{"HU_TargetSquare_01", false, true, "HU_Reticle_01_UI_Trans_Emiss_Tinted"}});
    TargetCursor& cursor = c.Cursor();
    EXPECT_EQ(cursor.GetGoIndex(), -1);
    cursor.SetVisible(true);
    cursor.PlayGo();
    c.w.Frame();
    // The frame must use up the request even with no clip to play, or it would stay pending.
    EXPECT_FALSE(cursor.IsGoPending());
    EXPECT_TRUE(c.w.ClipsOf(cursor.GetModel()).empty());
    EXPECT_TRUE(Shown(cursor.GetModel()));

    cursor.SetSuppressed(true);
    EXPECT_TRUE(cursor.IsSuppressed());
    c.w.Frame();
    EXPECT_FALSE(Shown(cursor.GetModel()));
    // Suppression is checked on the sprite path too, as the square is drawn another way.
    cursor.SetKind(TargetCursor::kKind_Reticle);
    c.w.Clear();
    c.w.Frame();
    EXPECT_TRUE(c.Sprites().empty());
}

TEST(TargetCursorTest, HidingLetsGoOfTheSelectedTintAndASnapshotLoadHides)
{
    CursorWorld c;
    TargetCursor& cursor = c.Cursor();
    cursor.SetVisible(true);
    cursor.SetUseSelectedTint(true);
    cursor.SetVisible(false);
    EXPECT_FALSE(cursor.UsesSelectedTint());

    cursor.SetVisible(true);
    cursor.SetPosition({1.0f, 2.0f, 0.0f});
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    const uint32_t size = cursor.GetSnapshotSize(0);
    // Compared with a plain entity rather than a fixed number, so position, kind and tint are
    // shown to add nothing to the block.
    EXPECT_EQ(size, plain->GetSnapshotSize(0)) << "the flags byte alone";
    std::vector<uint8_t> bytes(size);
    ASSERT_EQ(cursor.SaveSnapshot(bytes.data()), size);
    // The cursor is visible at this point, so being hidden afterwards can only come from the load.
    cursor.LoadSnapshot(bytes.data());
    cursor.PostSnapshotLoad();
    EXPECT_FALSE(cursor.IsVisible());
    c.w.Frame();
    EXPECT_FALSE(Shown(cursor.GetModel()));
}

TEST(TargetCursorTest, ASaveTakenWithTheCursorShownLoadsItHiddenIntoAWorldBuiltAfresh)
{
    // Declared outside the block because the save must outlive the world it was taken in.
    GameSnapshot saved;
    {
        CursorWorld c;
        c.Cursor().SetVisible(true);
        c.Cursor().SetSelected(true);
        c.Cursor().SetPosition({1.0f, 2.0f, 0.0f});
        c.w.Frame();
        ASSERT_TRUE(Shown(c.Cursor().GetModel()));
        ASSERT_EQ(GameSnapshot::RequestSave(&saved, kSnapshot_ReplayFileCheck), S_OK);
        // The request is carried out during a frame, so its real result can be read only after
        // this one.
        c.w.Frame();
        ASSERT_EQ(saved.GetLastResult(), S_OK);
    }
    CursorWorld fresh;
    TargetCursor& cursor = fresh.Cursor();
    cursor.SetVisible(true);
    fresh.w.Frame();
    ASSERT_TRUE(Shown(cursor.GetModel())) << "shown before the load";
    ASSERT_EQ(GameSnapshot::RequestRestore(&saved), S_OK);
    fresh.w.Frame();
    EXPECT_EQ(saved.GetLastResult(), S_OK);
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_FALSE(Shown(cursor.GetModel()));
    // One more frame shows that the cursor stays hidden, not just on the frame of the load.
    fresh.w.Frame();
    EXPECT_FALSE(Shown(cursor.GetModel()));
}
