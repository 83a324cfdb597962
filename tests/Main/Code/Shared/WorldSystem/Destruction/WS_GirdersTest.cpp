// Girders: previews taken and given back, a placement that marks the land tiles under it and
// queues its stamp, a peer's girder checked first, and the renderer's set filled each update.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Destruction/DestructionTestKit.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XGirderGeomSet.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformFloat.h"

using namespace DestructionTest;

namespace
{
// Drives the destruction manager through the life of a girder and checks what each step leaves
// behind. AddGirder lists a preview record from a fixed pool, UpdateGirder turns a listed preview
// into a placed girder, marks land tiles and queues an item pointing at the record, and
// RemoveGirder gives previews back. Frame() turns queued items into stamps in the damage set,
// while Update() copies listed records into the renderer's set. Each test calls Start() first, and
// those that look at the renderer call CreateGirderGeometry as well. Clear() empties the list
// between cases; Shutdown() takes away the pool and the renderer.
class Girders : public Destruction
{
protected:
    // Fields not named here, such as the angle and the tint, keep the defaults of WS_GirderData.
    // The same builder feeds AddGirder and UpdateGirder, so even a placement request arrives with
    // the preview state, and it is the manager that sets the record to placed.
    static WS_GirderData Girder(float x, float y, float halfLength, float halfWidth, int32_t type = 0)
    {
        WS_GirderData g;
        g.x = x;
        g.y = y;
        g.halfLength = halfLength;
        g.halfWidth = halfWidth;
        g.type = type;
        g.state = WS_GirderData::kPreview;
        return g;
    }
    // Walks the manager's linked damage queue and counts by kind, so items of other kinds waiting
    // there do not disturb the result.
    static uint32_t QueuedGirders()
    {
        uint32_t n = 0;
        for (const WS_DamageQueueItem* item = manager().GetQueueHead(); item != nullptr; item = item->next)
            n += item->kind == kWSDamage_Girder ? 1u : 0u;
        return n;
    }
};
} // namespace

TEST_F(Girders, APlacementMarksEveryTileItsSquareTouches)
{
    // The ranges are inclusive tile indices, with the world's origin at the corner where column 64
    // and row 32 begin and tiles 64 units wide. The first case spans -100 to 100, which is tiles
    // -2 to 1 from the origin, so columns 62 to 65 and rows 30 to 33. Rows follow the half length
    // too: the half width of 10 would give only rows 31 and 32. In the last case the far edge,
    // 4120, lies past the last tile, and the range stops at column 127 and row 63.
    const struct
    {
        const char* what;
        WS_GirderData girder;
        uint32_t columns[2];
        uint32_t rows[2];
    } cases[] = {
        {"at the origin, 200 across", Girder(0.0f, 0.0f, 100.0f, 10.0f), {62, 65}, {30, 33}},
        {"64 across, off the tile grid", Girder(42.0f, 0.0f, 32.0f, 10.0f), {64, 65}, {31, 32}},
        {"at the world's corner", Girder(4090.0f, 2040.0f, 30.0f, 5.0f), {127, 127}, {63, 63}},
    };
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case from a map without land; otherwise tiles marked earlier would fail the
        // check on every tile outside the range.
        manager().BuildTileMapFromMask(nullptr);
        ASSERT_NE(manager().AddGirder(c.girder, 1.0f), nullptr);
        // UpdateGirder places an existing preview, so the AddGirder before it is required.
        ASSERT_TRUE(manager().UpdateGirder(c.girder, 2.0f));
        for (uint32_t row = 0; row < WS_DestructionManager::kTileRows; ++row)
            for (uint32_t column = 0; column < WS_DestructionManager::kTileColumns; ++column)
            {
                // Both outcomes are compared for the whole map, so a tile marked by mistake fails
                // just as a missed one does.
                const bool inside =
                    column >= c.columns[0] && column <= c.columns[1] && row >= c.rows[0] && row <= c.rows[1];
                ASSERT_EQ(manager().IsTileLand(column, row), inside) << column << ", " << row;
            }
        manager().Clear();
    }
}

TEST_F(Girders, TheNewestPreviewIsPlacedAndItsStampQueued)
{
    Start();
    WS_GirderRecord* older = manager().AddGirder(Girder(-300.0f, 0.0f, 50.0f, 8.0f), 1.0f);
    WS_GirderRecord* newer = manager().AddGirder(Girder(300.0f, 0.0f, 50.0f, 8.0f), 2.0f);
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(QueuedGirders(), 0u) << "a preview draws nothing into the land";
    // Position, size, type and angle all differ from the preview's, so the values read back below
    // can only come from the placement request.
    WS_GirderData placed = Girder(310.0f, 20.0f, 60.0f, 9.0f, 2);
    placed.angleDegrees = 15.0f;
    ASSERT_TRUE(manager().UpdateGirder(placed, 3.0f));
    // Both records were previews when the placement came; the one added last takes it and the
    // older one stays as it was.
    EXPECT_EQ(older->girder.state, WS_GirderData::kPreview);
    EXPECT_EQ(newer->girder.state, WS_GirderData::kPlaced);
    EXPECT_EQ(newer->girder.x, 310.0f);
    EXPECT_EQ(QueuedGirders(), 1u);

    // The queued item reaches the geometry set only when a frame is run, so the stamp cannot be
    // read before this.
    Frame(false);
    const XDamageGeomSet* set = manager().GetGeometrySet();
    ASSERT_EQ(set->m_submissionQueueCountGIRDER, 1u);
    const XDamageGirderStamp& stamp = set->m_submissionQueueGIRDER.GetData()[0];
    // Width and height carry the half extents as given, 60 and 9, not doubled to the full size.
    EXPECT_EQ(stamp.width, 60.0f);
    EXPECT_EQ(stamp.height, 9.0f);
    EXPECT_EQ(stamp.x, 310.0f);
    EXPECT_EQ(stamp.y, 20.0f);
    EXPECT_EQ(stamp.angleDegrees, 15.0f);
}

TEST_F(Girders, APeersGirderIsCheckedAndNothingIsPlacedBeforeTheManagerIsReady)
{
    Start();
    // A preview must be waiting, or the refusals below would come from the missing record instead
    // of the bad data.
    ASSERT_NE(manager().AddGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 1.0f), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each of these spoils a single field of an otherwise acceptable girder, so each refusal
    // points to one check: the type range on both sides, then finite tint, length and angle.
    WS_GirderData typeSeven = Girder(0.0f, 0.0f, 50.0f, 8.0f, 7);
    WS_GirderData negativeType = Girder(0.0f, 0.0f, 50.0f, 8.0f, -1);
    WS_GirderData nanTint = Girder(0.0f, 0.0f, 50.0f, 8.0f);
    nanTint.tint[2] = nan;
    WS_GirderData infiniteLength = Girder(0.0f, 0.0f, inf, 8.0f);
    WS_GirderData nanAngle = Girder(0.0f, 0.0f, 50.0f, 8.0f);
    nanAngle.angleDegrees = nan;
    manager().BuildTileMapFromMask(nullptr);
    for (const WS_GirderData& bad : {typeSeven, negativeType, nanTint, infiniteLength, nanAngle})
    {
        EXPECT_FALSE(manager().UpdateGirder(bad, 2.0f));
        EXPECT_EQ(manager().GetGirderHead()->girder.state, WS_GirderData::kPreview);
        EXPECT_EQ(QueuedGirders(), 0u);
        // Tile (64, 32) starts at the origin, under all of these girders, so it would be land if a
        // refused one had been marked before it was checked.
        EXPECT_FALSE(manager().IsTileLand(64, 32));
    }

    manager().Clear();
    // The same girder without a bad field: here it is refused only because Clear() left no preview
    // to place.
    EXPECT_FALSE(manager().UpdateGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 2.0f)) << "no girder record";
    manager().Shutdown();
    EXPECT_EQ(manager().AddGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 1.0f), nullptr) << "no pool yet";
}

TEST_F(Girders, RemovalsGiveRecordsBackAndTheCounterGoesDownEveryTime)
{
    Start();
    // The counter is compared with its value at the start, so the test does not depend on what it
    // counted before.
    const int32_t sequence = manager().GetSequence();
    WS_GirderRecord* first = manager().AddGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 1.0f);
    WS_GirderRecord* second = manager().AddGirder(Girder(10.0f, 0.0f, 50.0f, 8.0f), 1.0f);
    ASSERT_NE(second, nullptr);
    // A record's id is the counter after its own add, so the second add from the starting value
    // gets that value plus 2.
    EXPECT_EQ(second->id, sequence + 2);
    // The refused add returns null and leaves the counter alone, yet its record remains in the
    // list, which the count further down shows.
    EXPECT_EQ(manager().AddGirder(Girder(9000.0f, 0.0f, 50.0f, 8.0f), 1.0f), nullptr) << "outside the world";
    EXPECT_EQ(manager().GetSequence(), sequence + 2);
    manager().RemoveGirder(first);
    EXPECT_EQ(manager().GetGirderHead(), second);
    EXPECT_EQ(manager().GetSequence(), sequence + 1);
    // Removing null touches no record but still lowers the counter: two adds and two removals
    // bring it back to the starting value.
    manager().RemoveGirder(nullptr);
    EXPECT_EQ(manager().GetSequence(), sequence);
    // The refused one stays listed until the next clear.
    EXPECT_EQ(manager().GetGirderCount(), 2u);
    ASSERT_TRUE(manager().UpdateGirder(Girder(10.0f, 0.0f, 50.0f, 8.0f), 2.0f));

    // Every record of the pool can be taken again after removals.
    manager().Clear();
    // One round only shows that the pool holds 60 records. The second succeeds only if the
    // removals of the first returned all of them.
    for (int round = 0; round < 2; ++round)
    {
        WS_GirderRecord* taken[60] = {};
        for (WS_GirderRecord*& record : taken)
            ASSERT_NE(record = manager().AddGirder(Girder(0.0f, 0.0f, 5.0f, 5.0f), 1.0f), nullptr);
        // With all 60 records taken, the next add answers null rather than reusing a listed one.
        EXPECT_EQ(manager().AddGirder(Girder(0.0f, 0.0f, 5.0f, 5.0f), 1.0f), nullptr);
        for (WS_GirderRecord* record : taken)
            manager().RemoveGirder(record);
        EXPECT_EQ(manager().GetGirderCount(), 0u);
        EXPECT_EQ(manager().GetGirderHead(), nullptr);
    }
}

// The gadget never removes a placed girder, but a stale pointer may: its queue item must keep
// the girder it stamps, or the next preview would be drawn and saved as that stamp.
TEST_F(Girders, APlacedGirderIsNotGivenBackSoItsStampKeepsItsRecord)
{
    Start();
    WS_GirderRecord* placed = manager().AddGirder(Girder(100.0f, 0.0f, 50.0f, 8.0f), 1.0f);
    ASSERT_NE(placed, nullptr);
    ASSERT_TRUE(manager().UpdateGirder(Girder(100.0f, 0.0f, 50.0f, 8.0f), 2.0f));
    const int32_t sequence = manager().GetSequence();
    manager().RemoveGirder(placed);
    EXPECT_EQ(manager().GetSequence(), sequence - 1) << "the counter goes down as for any removal";
    EXPECT_EQ(manager().GetGirderCount(), 1u);
    EXPECT_EQ(manager().GetGirderHead(), placed);
    // If the placed record had gone back to the pool, this add could receive it and overwrite the
    // girder that the queued item still points to.
    WS_GirderRecord* preview = manager().AddGirder(Girder(-900.0f, 40.0f, 70.0f, 8.0f), 3.0f);
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview, placed);
    const WS_DamageQueueItem* item = manager().GetQueueHead();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->record, placed);
    EXPECT_EQ(placed->girder.x, 100.0f);
    EXPECT_EQ(placed->girder.state, WS_GirderData::kPlaced);

    // A preview is still given back; after a clear every record is taken fresh again.
    manager().RemoveGirder(preview);
    EXPECT_EQ(manager().GetGirderCount(), 1u);
    // Both fields get values a fresh record must not have, so a record reused after the clear
    // without being set up again would show them below.
    placed->reserved[0] = 7;
    placed->drawnWhenSaved = 0;
    manager().Clear();
    WS_GirderRecord* again = manager().AddGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 4.0f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->reserved[0], 0);
    EXPECT_EQ(again->drawnWhenSaved, 1);
    EXPECT_EQ(again->queued, 0);
    // Removal takes effect here, unlike for the placed girder above, because the new record is a
    // preview whatever its memory held before the clear.
    manager().RemoveGirder(again);
    EXPECT_EQ(manager().GetGirderCount(), 0u) << "a record placed before the clear is a preview now";
}

TEST_F(Girders, EveryUpdateDrawsAtMostFiftyRecordsOldestFirstWithTheWaterLine)
{
    Start();
    manager().CreateGirderGeometry(nullptr);
    XGirderGeomSet* set = manager().GetGirderGeometrySet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_capacity, 50u);
    EXPECT_EQ(set->m_girderData.GetCount(), 50u);
    // Eight vertex entries for each of the 50 girders the set can hold.
    EXPECT_EQ(set->m_vertexData.GetCount(), 400u);

    for (int i = 0; i < 49; ++i)
    {
        // Each add is followed at once by its placement, so the newest preview is the one just
        // added and list order matches the x values 0 to 48.
        ASSERT_NE(manager().AddGirder(Girder(float(i), 0.0f, 20.0f, 5.0f), 1.0f), nullptr);
        ASSERT_TRUE(manager().UpdateGirder(Girder(float(i), 0.0f, 20.0f, 5.0f), 1.0f));
    }
    ASSERT_NE(manager().AddGirder(Girder(100.0f, 0.0f, 20.0f, 5.0f), 1.0f), nullptr);
    EXPECT_EQ(manager().GetGirderCount(), 50u) << "49 placed and the preview";
    ASSERT_TRUE(manager().Update()) << "whether or not the simulation advanced";
    EXPECT_EQ(set->m_girdersCount, 50);
    EXPECT_EQ(set->m_girderData.GetData()[0].x, 0.0f);
    EXPECT_EQ(set->m_girderData.GetData()[48].flag, uint32_t(WS_GirderData::kPlaced));
    EXPECT_EQ(set->m_girderData.GetData()[49].flag, uint32_t(WS_GirderData::kPreview));
    EXPECT_EQ(set->m_girderData.GetData()[49].x, 100.0f);

    // These bring the list to 55 records, above the set's capacity of 50; the count handed to the
    // renderer must stop there.
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(manager().AddGirder(Girder(200.0f, 0.0f, 20.0f, 5.0f), 1.0f), nullptr);
    ASSERT_TRUE(manager().Update());
    EXPECT_EQ(set->m_girdersCount, 50);
    // The water level goes to two places, the geometry set and the shader's uniform, and both must
    // hold the system's value after an update.
    const float water = WS_System::GetInstance()->GetNormalisedWaterLevel();
    EXPECT_EQ(set->m_waterHeight, water);
    // The shader is held through a more general pointer, so the cast goes down by way of
    // XContainer. FindUniform looks up by name, and the last cast relies on "waterHeight" being a
    // float uniform.
    XUniformFloat* uniform =
        static_cast<XUniformFloat*>(static_cast<XPsShaderInstance*>(static_cast<XContainer*>(
                                        manager().GetGirderShape()->m_shader.Get()))
                                        ->FindUniform("waterHeight"));
    ASSERT_NE(uniform, nullptr);
    EXPECT_EQ(uniform->GetValue(), water);
}

TEST_F(Girders, TheRendererIsBuiltWithItsProgramsTexturesAndUniforms)
{
    Start();
    manager().CreateGirderGeometry(nullptr);
    XPsShape* shape = manager().GetGirderShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(static_cast<const char*>(shape->m_name), "XGirderShape");
    auto* shader = static_cast<XPsShaderInstance*>(static_cast<XContainer*>(shape->m_shader.Get()));
    EXPECT_STREQ(static_cast<const char*>(shader->m_libraryName), "WSGirder");
    EXPECT_STREQ(static_cast<const char*>(shader->m_name), "Girder");
    EXPECT_EQ(shader->m_version, 0.9f);
    EXPECT_EQ(shader->GetTransparencyKind(), 2u);
    EXPECT_NE(shader->FindUniform("ModelViewProj"), nullptr);
    EXPECT_NE(shader->FindUniform("waterHeight"), nullptr);
    // The names are gathered first and then searched, so the test does not depend on the order of
    // the textures.
    std::vector<std::string> textures;
    for (uint32_t i = 0; i < shader->GetTextureCount(); ++i)
        textures.push_back(static_cast<const char*>(shader->GetTexture(i)->m_psParameterName));
    EXPECT_NE(std::find(textures.begin(), textures.end(), "sTexture"), textures.end());
    EXPECT_NE(std::find(textures.begin(), textures.end(), "sDamagedLand"), textures.end());
    XPsShaderPrototype* prototype = shader->GetPrototypeObject();
    ASSERT_NE(prototype, nullptr);
    EXPECT_EQ(prototype->m_programs.GetCount(), 2u);

    manager().Shutdown();
    // The getters are asked again after the shutdown, since the local pointer still has its old
    // value and would prove nothing.
    EXPECT_EQ(manager().GetGirderShape(), nullptr);
    EXPECT_EQ(manager().GetGirderGeometrySet(), nullptr);
}

// A gadget's pointer outlives its record when it cancels twice or the world is cleared under
// it: giving back a record the list no longer holds would put it on the free list twice (two
// girders in one record) and count the list down past the girders it holds.
TEST_F(Girders, ARecordTheListNoLongerHoldsIsNotGivenBack)
{
    Start();
    WS_GirderRecord* preview = manager().AddGirder(Girder(0.0f, 0.0f, 50.0f, 8.0f), 1.0f);
    ASSERT_NE(preview, nullptr);
    const int32_t sequence = manager().GetSequence();
    manager().RemoveGirder(preview);
    // The second call finds no such record in the list. It lowers the counter again but must not
    // touch the pool.
    manager().RemoveGirder(preview);
    EXPECT_EQ(manager().GetSequence(), sequence - 2) << "the counter goes down in every case";
    WS_GirderRecord* first = manager().AddGirder(Girder(10.0f, 0.0f, 50.0f, 8.0f), 2.0f);
    WS_GirderRecord* second = manager().AddGirder(Girder(20.0f, 0.0f, 50.0f, 8.0f), 2.0f);
    ASSERT_NE(first, nullptr);
    // Had the record entered the free list twice, these two adds would have received the same
    // pointer.
    EXPECT_NE(first, second) << "one record handed out twice";
    WS_GirderRecord* third = manager().AddGirder(Girder(30.0f, 0.0f, 50.0f, 8.0f), 2.0f);
    ASSERT_NE(third, nullptr);

    manager().Clear();
    WS_GirderRecord* kept = manager().AddGirder(Girder(40.0f, 0.0f, 50.0f, 8.0f), 3.0f);
    ASSERT_NE(kept, nullptr);
    // The clear left this pointer stale. Removing it must neither shorten the list, which holds
    // one new girder, nor take that girder out.
    manager().RemoveGirder(third);
    EXPECT_EQ(manager().GetGirderCount(), 1u);
    EXPECT_EQ(manager().GetGirderHead(), kept);
    // The whole pool is still there, each record once.
    std::vector<WS_GirderRecord*> taken = {kept};
    while (WS_GirderRecord* record = manager().AddGirder(Girder(0.0f, 0.0f, 5.0f, 5.0f), 4.0f))
    {
        // Stops the loop if the pool hands out more than its 60 records, as a free list with a
        // repeated record could do without end.
        ASSERT_LT(taken.size(), 60u);
        taken.push_back(record);
    }
    EXPECT_EQ(taken.size(), 60u);
    // Sorting puts equal pointers side by side, which adjacent_find needs to notice a duplicate.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end()) << "a record listed twice";
    EXPECT_EQ(manager().GetGirderCount(), 60u);
}

// The programs the shader library is asked for, in order; the type images clamp and filter as
// the engine codes (3, 3), (2, 2), 0 name them; the damaged-land image repeats: (1, 1), (2, 2), 0.
TEST_F(Girders, TheRendererNamesItsProgramsAndSamplesItsImagesWithTheirCodes)
{
    Start();
    manager().CreateGirderGeometry(nullptr);
    ASSERT_NE(manager().GetGirderShape(), nullptr);
    auto* shader = static_cast<XPsShaderInstance*>(
        static_cast<XContainer*>(manager().GetGirderShape()->m_shader.Get()));
    const XPsShaderPrototype* prototype = shader->GetPrototypeObject();
    ASSERT_NE(prototype, nullptr);
    ASSERT_EQ(prototype->GetProgramCount(), 2u);
    const struct
    {
        const char* name;
        uint32_t type;
    } programs[] = {{"Root.System.WSGirderV.Vert", kPsProgType_Vert}, {"Root.System.WSGirderF.Frag", kPsProgType_Frag}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        // XSCast can answer null for an object of another class, so the result is checked before
        // its name and type are read.
        auto* program = XSCast<XPsProgReference>(static_cast<IXSerializable*>(prototype->GetProgram(i)));
        ASSERT_NE(program, nullptr);
        EXPECT_STREQ(static_cast<const char*>(program->m_name), programs[i].name);
        EXPECT_EQ(program->m_type, programs[i].type);
    }
    const struct
    {
        // One address code is expected for both S and T, and one filter code for both magnifying
        // and minifying; only the address differs between the two images.
        const char* name;
        uint32_t address, filter, mip;
    } cases[] = {{"sTexture", 3, 2, 0}, {"sDamagedLand", 1, 2, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Stays null when no texture has the wanted parameter name, so a missing image fails the
        // assertion instead of being read.
        const XTextureMap* map = nullptr;
        for (uint32_t i = 0; i < shader->GetTextureCount(); ++i)
            if (std::string(static_cast<const char*>(shader->GetTexture(i)->m_psParameterName)) == c.name)
                map = shader->GetTexture(i)->GetTextureMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->m_addressModeS, c.address);
        EXPECT_EQ(map->m_addressModeT, c.address);
        EXPECT_EQ(map->m_magFilter, c.filter);
        EXPECT_EQ(map->m_minFilter, c.filter);
        EXPECT_EQ(map->m_mipFilter, c.mip);
    }
}
