/*
 * Checks who frees a Metal buffer or texture once it is registered for a scene node, and what the
 * node looks like afterwards. A test makes a node, points the node's own fields at a device
 * object, registers the pair under a kind, then unregisters it, registers again or drops the node.
 * The outcome is read from two sides: the host device's count of live objects, and the node's
 * cached pointers, handle and changed flag. The manager's records come from a pool whose count
 * outlives a single test, so the fixture compares it with the value found at the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "XBase/Huxmo.h"
#include "XBase/XDxFieldManager.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResource.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/images/XImage.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/textures/XTextureMap.h"
#include "metal/MTLDevice.h"

using MetalDeviceTest::RecordingDeviceTest;

namespace
{
// Creates a node through its class object and casts down from the serializable interface by way of
// XContainer, so T has to derive from XContainer. The result is empty when the class makes no
// instance. The tests rely on the returned pointer being the sole owner: resetting it destroys the
// node.
template <class T> HuxPtr<T> Make()
{
    HuxPtr<T> object;
    if (IXUnknown* made = T::GetStaticClass()->CreateInstance())
        object = static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    return object;
}

class XMetalApiResourceManagerTest : public RecordingDeviceTest
{
protected:
    // The device comes up first because the tests register objects made on it. The record count is
    // taken last, as the baseline for the check in TearDown.
    void SetUp() override
    {
        RecordingDeviceTest::SetUp();
        // Made as the render context makes it: by class id.
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMetalApiResourceManager,
                                                         &IID_IXMetalApiResourceManager,
                                                         reinterpret_cast<void**>(&manager)),
                  S_OK);
        recordsBefore = XMetalApiResourceManager::GetRecordsInUse();
    }
    // The count is checked before the manager and the device go, so a record still held by a node
    // that should have died is reported. Test-local nodes are already destroyed by then.
    void TearDown() override
    {
        EXPECT_EQ(XMetalApiResourceManager::GetRecordsInUse(), recordsBefore)
            << "every record back in the pool";
        // Null when the creation in SetUp failed, since TearDown still runs after a fatal failure
        // there.
        if (manager != nullptr)
            manager->Release();
        RecordingDeviceTest::TearDown();
    }

    // The tests never free this buffer themselves; once it is registered, the record's release
    // does.
    HMetalBuffer* Buffer() { return device->CreateBuffer(nullptr, 16, 0); }
    // Counts the objects alive on the host device, not the wrappers, so a wrapper dropped without
    // freeing its Metal object would still show.
    int64_t LiveBuffers() const { return hostDevice->GetLiveObjectCount(host::MTLObjectKind::Buffer); }
    int64_t LiveTextures() const { return hostDevice->GetLiveObjectCount(host::MTLObjectKind::Texture); }

    IXMetalApiResourceManager* manager = nullptr;
    uint32_t recordsBefore = 0;
};
} // namespace

TEST_F(XMetalApiResourceManagerTest, IsOneSingletonWithItsFlag)
{
    // Both sides are compared as IXUnknown pointers, the common base through which identity can be
    // judged.
    IXUnknown* again = Huxmo::GetInstance()->GetSingleton(&CLSID_XMetalApiResourceManager);
    EXPECT_EQ(static_cast<IXUnknown*>(manager), again);
    EXPECT_EQ(manager->GetHalveLargeTextures(), 0u);
    manager->SetHalveLargeTextures(1);
    EXPECT_EQ(manager->GetHalveLargeTextures(), 1u);
    manager->SetHalveLargeTextures(0);
    EXPECT_EQ(manager->ReleaseApiResources(), S_OK);
    HuxPtr<XIndexSet> never = Make<XIndexSet>();
    // A node that was never registered is an ordinary case and gives null, not an error.
    EXPECT_EQ(manager->GetApiObject(never), nullptr);
    // Kinds 1 and 10 are refused whether or not an object is given, while a null node under kind 5
    // gives the different code E_POINTER.
    EXPECT_EQ(manager->RegisterApiResource(1, never, Buffer()), E_INVALIDARG);
    EXPECT_EQ(manager->RegisterApiResource(10, never, nullptr), E_INVALIDARG);
    EXPECT_EQ(manager->RegisterApiResource(5, nullptr, nullptr), E_POINTER);
}

TEST_F(XMetalApiResourceManagerTest, DestroyingADrawnTextureMapFreesItsTextureAndItsImageForgetsIt)
{
    HuxPtr<XImage> image = Make<XImage>();
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    // The map leads to the image, and the image holds the texture pointer. Without this link the
    // release would have no image to clear.
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    // Taken before the texture exists, so the count must go up by one and come back to exactly
    // this value.
    const int64_t textures = LiveTextures();
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    image->m_texture = texture; // as the upload leaves it
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_TextureMap, map, texture), S_OK);
    EXPECT_EQ(manager->GetApiObject(map), texture);
    EXPECT_EQ(LiveTextures(), textures + 1);

    map.Reset();
    EXPECT_EQ(LiveTextures(), textures) << "the texture went with its map";
    EXPECT_EQ(image->m_texture, nullptr) << "the image no longer names it";
}

TEST_F(XMetalApiResourceManagerTest, UnregisteringAnIndexSetFreesItsBufferForTheNextDraw)
{
    HuxPtr<XIndexSet> set = Make<XIndexSet>();
    HMetalBuffer* buffer = Buffer();
    set->m_bufferCache.made = true;
    set->m_bufferCache.deviceBuffer = buffer;
    // Cleared first, so that the changed flag found after unregistering can only have been raised
    // by the release.
    XSClearChanged(set);
    const int64_t buffers = LiveBuffers();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_IndexSet, set, buffer), S_OK);
    ASSERT_EQ(manager->UnregisterApiResource(kMetalApiResource_IndexSet, set), S_OK);
    EXPECT_EQ(LiveBuffers(), buffers - 1);
    EXPECT_FALSE(set->m_bufferCache.made);
    EXPECT_EQ(set->m_bufferCache.deviceBuffer, nullptr);
    EXPECT_TRUE(XSIsChanged(set)) << "the next draw makes the buffer again";
    EXPECT_EQ(manager->GetApiObject(set), nullptr);
}

TEST_F(XMetalApiResourceManagerTest, RegisteringAgainReleasesOnlyAnOlderObject)
{
    // The rule under test is that a new registration frees the held object only if the new one
    // differs. Freeing it on an equal pointer would leave the set drawing from a dead buffer.
    HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
    HMetalBuffer* buffer = Buffer();
    set->m_renderCache.vertexBuffer = buffer;
    set->m_vertexBufferBuilt = true;
    XSClearChanged(set);
    const int64_t buffers = LiveBuffers();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_GeoSet, set, buffer), S_OK);
    // A buffer refilled in place comes back with the same wrapper: it stays.
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_GeoSet, set, buffer), S_OK);
    EXPECT_EQ(LiveBuffers(), buffers);
    EXPECT_TRUE(set->m_vertexBufferBuilt);
    EXPECT_FALSE(XSIsChanged(set));

    // A new buffer: the old one goes, the set keeps the one it holds now.
    HMetalBuffer* newer = Buffer();
    // The set names the newer buffer before it is registered, so the older record's release meets
    // a field that is no longer its own. It must leave that field and the built flag alone.
    set->m_renderCache.vertexBuffer = newer;
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_GeoSet, set, newer), S_OK);
    EXPECT_EQ(LiveBuffers(), buffers) << "one came, one went";
    EXPECT_EQ(manager->GetApiObject(set), newer);
    EXPECT_EQ(set->m_renderCache.vertexBuffer, newer);
    EXPECT_TRUE(set->m_vertexBufferBuilt);

    // The baseline counted the first buffer, which the second replaced one for one; losing the
    // second with the set therefore ends one below it.
    set.Reset();
    EXPECT_EQ(LiveBuffers(), buffers - 1);
}

TEST_F(XMetalApiResourceManagerTest, AReleaseResetsTheNodesHandleAsItsKindSays)
{
    // The three kinds clear the handle alike and differ in the changed flag: one leaves it, one
    // raises it, and one raises it only if the handle was nonzero, hence its two rows with 7 and
    // 0.
    struct Case
    {
        uint32_t kind;
        uint32_t handle;
        bool changed;
    } const cases[] = {
        {kMetalApiResource_Handle, 7, false},
        {kMetalApiResource_HandleChanged, 7, true},
        {kMetalApiResource_HandleChangedWhenSet, 7, true},
        {kMetalApiResource_HandleChangedWhenSet, 0, false},
    };
    for (const Case& c : cases)
    {
        HuxPtr<XTextureMap> stage = Make<XTextureMap>();
        stage->m_apiHandle = c.handle;
        XSClearChanged(stage);
        // These kinds accept a null object: the record then stands for the node's handle alone.
        ASSERT_EQ(manager->RegisterApiResource(c.kind, stage, nullptr), S_OK);
        // Replaced by another registration: the first one's release runs on the live node.
        ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, stage, Buffer()), S_OK);
        EXPECT_EQ(stage->m_apiHandle, 0u) << "kind " << c.kind;
        EXPECT_EQ(XSIsChanged(stage), c.changed) << "kind " << c.kind << " handle " << c.handle;
    }
}

TEST_F(XMetalApiResourceManagerTest, UnregisteringAMapClearsItsHandleAndKeepsItsOtherDynamicFields)
{
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    IXDxInt32Descriptor* other = XDxFieldManager::GetInstance()->AddInt32Field("MetalTestOtherField");
    // Adding can give null, for instance when the name is already taken by an earlier run in the
    // same process; the existing field is then looked up and used.
    if (other == nullptr)
        other = static_cast<IXDxInt32Descriptor*>(
            XDxFieldManager::GetInstance()->FindField("MetalTestOtherField"));
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->SetValue(map, 41), S_OK);
    // Set before registering, so the zero found later shows that the texture-map kind clears the
    // handle too, not just the handle kinds.
    map->m_apiHandle = 3;
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    ASSERT_EQ(
        manager->RegisterApiResource(kMetalApiResource_TextureMap, map, device->CreateTexture(nullptr, desc)),
        S_OK);
    ASSERT_EQ(manager->UnregisterApiResource(kMetalApiResource_TextureMap, map), S_OK);
    EXPECT_EQ(map->m_apiHandle, 0u);
    EXPECT_EQ(other->GetValue(map), 41) << "the node's other dynamic fields live on";
}

TEST_F(XMetalApiResourceManagerTest, AShapesUniformBufferGoesWithTheShape)
{
    HuxPtr<XPsShape> shape = Make<XPsShape>();
    HMetalBuffer* uniforms = Buffer();
    // The shape and the record both name this buffer, yet the count may drop by just one when the
    // shape goes.
    shape->m_uniformBuffer = uniforms;
    const int64_t buffers = LiveBuffers();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_ShapeUniforms, shape, uniforms), S_OK);
    shape.Reset();
    EXPECT_EQ(LiveBuffers(), buffers - 1);
}

TEST_F(XMetalApiResourceManagerTest, BeyondThePoolsRecordsEveryObjectIsStillFreedWithItsNode)
{
    // Brings the records in use to one more than a block holds. With a block of 100 and 3 already
    // in use, that is 98 nodes and a total of 101. The subtraction is unsigned, so the starting
    // count must not exceed the block size plus one.
    const uint32_t count = XMetalApiResourcePool::kBlockRecords + 1 - recordsBefore;
    std::vector<HuxPtr<XIndexSet>> nodes(count);
    const int64_t buffers = LiveBuffers();
    for (HuxPtr<XIndexSet>& node : nodes)
    {
        node = Make<XIndexSet>();
        ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, node, Buffer()), S_OK);
    }
    EXPECT_EQ(XMetalApiResourceManager::GetRecordsInUse(), recordsBefore + count);
    EXPECT_NE(manager->GetApiObject(nodes.back()), nullptr) << "the last node holds its record too";
    EXPECT_EQ(LiveBuffers(), buffers + count);
    // Destroys the nodes together; the buffer count must fall back to its start, including the
    // buffer whose record lay beyond the first block.
    nodes.clear();
    EXPECT_EQ(LiveBuffers(), buffers);
}

TEST_F(XMetalApiResourceManagerTest, RegisteringTheHeldObjectUnderAnotherKindKeepsItAlive)
{
    // Each kind the same buffer is first held under, then registered again under the geometry
    // set's own kind: the older record must not free the object the newer one names.
    for (const uint32_t first :
         {uint32_t{kMetalApiResource_Object}, uint32_t{kMetalApiResource_Handle},
          uint32_t{kMetalApiResource_IndexSet}, uint32_t{kMetalApiResource_ShapeUniforms}})
    {
        // A fresh set for each kind, so no record or flag carries over from the previous round.
        HuxPtr<XPsGeoSet> set = Make<XPsGeoSet>();
        HMetalBuffer* buffer = Buffer();
        set->m_renderCache.vertexBuffer = buffer;
        set->m_vertexBufferBuilt = true;
        const int64_t buffers = LiveBuffers();
        ASSERT_EQ(manager->RegisterApiResource(first, set, buffer), S_OK) << first;
        ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_GeoSet, set, buffer), S_OK) << first;
        EXPECT_EQ(LiveBuffers(), buffers) << "kind " << first << ": the buffer is still there";
        EXPECT_EQ(manager->GetApiObject(set), buffer);
        EXPECT_EQ(set->m_renderCache.vertexBuffer, buffer) << "the set keeps the buffer it holds";
        EXPECT_TRUE(set->m_vertexBufferBuilt);
        // Its one record frees it once, with the set.
        set.Reset();
        // A drop of two, or none, would mean that the replaced record still had a claim on the
        // buffer or that the new one had not taken it over.
        EXPECT_EQ(LiveBuffers(), buffers - 1) << first;
    }

    // A texture map's texture held as a plain object, then as the map's texture.
    HuxPtr<XImage> image = Make<XImage>();
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    image->m_texture = texture;
    // Counted with the texture already alive, so it stays level through the three registrations
    // and falls by one when the map goes.
    const int64_t textures = LiveTextures();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, map, texture), S_OK);
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_TextureMap, map, texture), S_OK);
    EXPECT_EQ(LiveTextures(), textures);
    EXPECT_EQ(image->m_texture, texture);
    // And back: the texture-map record lets go of it without the image forgetting it.
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, map, texture), S_OK);
    EXPECT_EQ(LiveTextures(), textures);
    EXPECT_EQ(image->m_texture, texture);
    map.Reset();
    EXPECT_EQ(LiveTextures(), textures - 1);
}

TEST_F(XMetalApiResourceManagerTest, AnObjectRegisteredForOneNodeIsRefusedForAnother)
{
    HuxPtr<XIndexSet> owner = Make<XIndexSet>();
    HuxPtr<XIndexSet> other = Make<XIndexSet>();
    HMetalBuffer* buffer = Buffer();
    const int64_t buffers = LiveBuffers();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, owner, buffer), S_OK);
    // Capturing starts just before the refused call, so the text searched below comes from that
    // call.
    SceneScriptTest::RenderLogCapture errors;
    EXPECT_EQ(manager->RegisterApiResource(kMetalApiResource_Object, other, buffer), E_INVALIDARG);
    EXPECT_NE(errors.Errors().find("registered for another; refused"), std::string::npos) << errors.Errors();
    EXPECT_EQ(manager->GetApiObject(other), nullptr);
    // The refused node goes first, while the owner still holds the buffer. In the opposite order,
    // a wrongly attached record could not be told from the rightful release.
    other.Reset();
    EXPECT_EQ(LiveBuffers(), buffers) << "the other node freed nothing";
    owner.Reset();
    EXPECT_EQ(LiveBuffers(), buffers - 1) << "freed once, with its node";
}

TEST_F(XMetalApiResourceManagerTest, ANodeThatOutlivesTheDeviceFreesNothingWhenItGoes)
{
    // The device's shutdown freed the buffer the record names; the record's release, when the
    // node goes after the device has started again, must not read it.
    HuxPtr<XIndexSet> node = Make<XIndexSet>();
    ASSERT_EQ(manager->RegisterApiResource(kMetalApiResource_IndexSet, node, Buffer()), S_OK);
    Restart({});
    // Made after the restart and before the node goes, so the new device has a listed buffer that
    // a stale release could remove by mistake.
    HMetalBuffer* fresh = Buffer();
    const uint32_t listed = device->GetListCount(false);
    node.Reset();
    // An unchanged count alone could hide a swapped entry, so the next check also looks the new
    // buffer up by its id.
    EXPECT_EQ(device->GetListCount(false), listed);
    EXPECT_EQ(device->GetListEntry(false, static_cast<uint32_t>(fresh->GetId())), fresh);
}
