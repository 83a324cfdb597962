// The game geometry sets: factory values that differ from their records' defaults, handles kept
// by archives, and the run-time buffers that go at the last release and not before.
#include <gtest/gtest.h>

#include "XCtr/XSFStructDescriptors.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// A missing field answers 12345 rather than 0, so a wrong name fails a comparison with a default
// of 0 instead of passing it.
int32_t RecordDefaultInt32(HuxClass* record, const char* name)
{
    XFieldDescriptor* field = FindField(record, name);
    return field != nullptr ? field->GetRecord()->defaultValue.As<int32_t>() : 12345;
}

TEST(XSGameGeometry, ANewWaterSetHoldsItsLightingAndFogValues)
{
    HuxPtr<XWaterGeomSet> water = Make<XWaterGeomSet>();
    ASSERT_NE(water.Get(), nullptr);
    EXPECT_EQ(water->m_lightPosition.x, 8000.0f);
    EXPECT_EQ(water->m_lightPosition.y, 5350.0f);
    EXPECT_EQ(water->m_lightPosition.z, 0.0f);
    EXPECT_EQ(water->m_specularExp, 16.0f);
    EXPECT_EQ(water->m_fogEnd, -10000.0f);
    EXPECT_EQ(water->m_waveSpeed.x, -1.5f);
    EXPECT_EQ(water->m_waveSpeed.w, -1.0f);
    EXPECT_EQ(water->m_modelMatrix.m[2][2], 1.0f);
    EXPECT_EQ(water->m_gpuVertexBufferHolder, 0u);

    // Every handle is -1 but four texture handles; all their records say 0.
    HuxClass* record = XWaterGeomSet::GetStaticClass();
    XContainerClass* owner = XContainerClass::FromRecord(record);
    int handles = 0;
    // Walks the full field list and picks the handles by a piece of their name, so a handle field
    // added later is checked without a change here.
    for (uint32_t i = 0; i < owner->GetAllFieldCount(); ++i)
    {
        const XFieldRecord* field = owner->GetAllField(i)->GetRecord();
        const std::string name = field->name;
        if (name.find("Handle_") == std::string::npos)
            continue;
        ++handles;
        // The record's offset is applied to the XContainer part of the object, so the cast comes
        // before the byte arithmetic; the derived pointer need not hold the same address.
        const int32_t value = *reinterpret_cast<const int32_t*>(
            reinterpret_cast<const uint8_t*>(static_cast<XContainer*>(water.Get())) + field->offset);
        const bool zero = name == "TexHandle_WaterNormalMap1" || name == "TexHandle_WaterNormalMap2" ||
                          name == "TexHandle_Fresnel" || name == "TexHandle_Depth";
        EXPECT_EQ(value, zero ? 0 : -1) << name;
        EXPECT_EQ(field->defaultValue.As<int32_t>(), 0) << name;
    }
    // Without the fixed count the loop would also pass if no name matched, and a handle added or
    // lost would go unnoticed.
    EXPECT_EQ(handles, 45);

    // Records: FogEnd 0, the vectors zero, the model matrix the identity.
    EXPECT_EQ(FindField(record, "FogEnd")->GetRecord()->defaultValue.As<float>(), 0.0f);
    auto* light = static_cast<XSFVector3fDescriptor*>(FindField(record, "LightPosition"));
    EXPECT_EQ(light->GetDefault().x, 0.0f);
    auto* matrix = static_cast<XSFMatrix4fDescriptor*>(FindField(record, "ModelMatrix"));
    EXPECT_EQ(matrix->GetDefault().m[0][0], 1.0f);
    EXPECT_EQ(matrix->GetDefault().m[3][3], 1.0f);
    EXPECT_EQ(matrix->GetDefault().m[0][1], 0.0f);
}

TEST(XSGameGeometry, ANewLandscapeHasStandardSoilAgainstItsRecord)
{
    HuxPtr<XLandscapeGeomSet> land = Make<XLandscapeGeomSet>();
    ASSERT_NE(land.Get(), nullptr);
    HuxClass* record = XLandscapeGeomSet::GetStaticClass();
    EXPECT_EQ(land->m_standardSoilEnabled, 1u);
    EXPECT_EQ(FindField(record, "StandardSoilEnabled")->GetRecord()->defaultValue.As<uint32_t>(), 0u);
    // The odd one out: this sampler handle starts at 0 while the two below start at -1.
    EXPECT_EQ(land->m_samplerHandleBackTileColour, 0);
    EXPECT_EQ(land->m_samplerHandleColour, -1);
    EXPECT_EQ(land->m_samplerHandleAmbientMap, -1);
    EXPECT_EQ(RecordDefaultInt32(record, "SamplerHandle_Colour"), 0);
    EXPECT_EQ(land->m_shaderParamHandles.GetCount(), 0u);
    EXPECT_EQ(land->m_indexData.GetData(), nullptr);
}

TEST(XSGameGeometry, ArchivesKeepTheStoredHandles)
{
    HuxPtr<XLandscapeGeomSet> land = Make<XLandscapeGeomSet>();
    land->m_samplerHandleColour = 7;
    land->m_uniformHandleWaterHeight = 3;
    // Equal to the record's default but not to the factory's 1. If the value were lost on the way,
    // the copy would keep 1 and the check below would fail.
    land->m_standardSoilEnabled = 0;
    land->m_numCells = 12;
    HuxPtr<XLandscapeGeomSet> read = RoundTrip<XLandscapeGeomSet>(land);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_samplerHandleColour, 7);
    EXPECT_EQ(read->m_uniformHandleWaterHeight, 3);
    // Not set in this test, so the copy has to show the -1 of a new set.
    EXPECT_EQ(read->m_attribHandlePositions, -1);
    EXPECT_EQ(read->m_standardSoilEnabled, 0u);
    EXPECT_EQ(read->m_numCells, 12u);
}

// What the freed hook saw of the set while it was still alive.
struct FreedSeen
{
    int calls = 0;
    // Starting values the test does not expect: 99 and address 1 can only become 0 and null if the
    // hook wrote them.
    uint32_t numCells = 99;
    const void* indexData = reinterpret_cast<const void*>(1);
};
// The hook gets the set and no other context, so what it sees has to go to an object at file
// level.
FreedSeen s_seen;

void RecordFreed(XGeometry* set)
{
    // The cast is unchecked: while this hook is installed, the sets being released must be
    // landscape sets.
    auto* land = static_cast<XLandscapeGeomSet*>(set);
    ++s_seen.calls;
    s_seen.numCells = land->m_numCells;
    s_seen.indexData = land->m_indexData.GetData();
}

TEST(XSGameGeometry, TheLastReleaseFreesTheRuntimeBuffersFirst)
{
    // Clears what an earlier run in the same process left, as with repeated tests.
    s_seen = {};
    XSSetRuntimeBuffersFreedHook(&RecordFreed);
    HuxPtr<XLandscapeGeomSet> land = Make<XLandscapeGeomSet>();
    ASSERT_TRUE(land->m_indexData.Allocate(64));
    ASSERT_TRUE(land->m_vertexData.Allocate(128));
    land->m_numCells = 4;
    land->m_numIndices = 64;
    HuxClass* record = XLandscapeGeomSet::GetStaticClass();
    // Read after the set was made, so the set is counted in it and its end brings the count to
    // live - 1.
    const uint32_t live = record->GetLiveCount();

    XLandscapeGeomSet* raw = land.Get();
    // The count goes from 1 to 2 and back to 1. That release is not the last, so the hook stays
    // silent and the 64 indices remain.
    raw->AddRef();
    EXPECT_EQ(raw->Release(), 1u);
    EXPECT_EQ(s_seen.calls, 0);
    EXPECT_EQ(raw->m_indexData.GetCount(), 64u);

    land.Reset();
    EXPECT_EQ(s_seen.calls, 1);
    // The set had 4 cells and an index buffer. Seeing 0 and null shows that both were cleared
    // before the hook ran, while the object could still be read.
    EXPECT_EQ(s_seen.numCells, 0u);
    EXPECT_EQ(s_seen.indexData, nullptr);
    EXPECT_EQ(record->GetLiveCount(), live - 1);
    // The hook is global; left in place it would run for sets released by later tests.
    XSSetRuntimeBuffersFreedHook(nullptr);
}

void* s_releasedTexture = nullptr;
void RecordTexture(void* texture)
{
    s_releasedTexture = texture;
}

TEST(XSGameGeometry, TheDamageSetGivesItsTextureBackToTheDevice)
{
    // Only the address matters: the hook stores the pointer and the test compares it, so an int is
    // enough for a texture.
    static int texture = 0;
    XSSetDeviceTextureReleaseHook(&RecordTexture);
    HuxPtr<XDamageGeomSet> damage = Make<XDamageGeomSet>();
    damage->m_damageTexture = &texture;
    damage->m_submissionQueueCountOMG = 3;
    // Drops the only reference here, so the texture must reach the hook before the check below.
    damage.Reset();
    EXPECT_EQ(s_releasedTexture, &texture);
    XSSetDeviceTextureReleaseHook(nullptr);
}
} // namespace
