#include <gtest/gtest.h>

#include <new>

#include "AudioManagerFixture.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XSound/IXListenerCamera.h"
#include "XSound/XListener.h"

namespace
{
// A camera standing in for the scene module's, registered under the name the listener asks for.
class FakeCamera final : public HuxObject<IXListenerCamera, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(FakeCamera)
    HUX_INTERFACE_ENTRY(IXListenerCamera)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;
    HRESULT SetEyePosition(float x, float y, float z) override
    {
        eye = {x, y, z};
        return S_OK;
    }
    HRESULT SetLookAtPoint(float x, float y, float z) override
    {
        lookAt = {x, y, z};
        return S_OK;
    }
    HRESULT SetUpVector(float x, float y, float z) override
    {
        up = {x, y, z};
        return S_OK;
    }
    HRESULT Update() override
    {
        ++updates;
        return S_OK;
    }
    XVector3f eye{-1.0f, -1.0f, -1.0f}, lookAt{-1.0f, -1.0f, -1.0f}, up{-1.0f, -1.0f, -1.0f};
    int updates = 0;
};

const CLSID CLSID_FakeCamera = {0x0C4D9E21, 0x7B33, 0x4A6F, {0x91, 0x28, 0x5E, 0xD0, 0x47, 0xAA, 0x13, 0x6B}};
IXUnknown* MakeFakeCamera()
{
    return static_cast<IXListenerCamera*>(new (std::nothrow) FakeCamera());
}
constexpr HuxClassDescriptor kFakeCameraDescriptor = {
    "XCamera", 0, sizeof(FakeCamera), &CLSID_FakeCamera, nullptr, 0, 0, 0, nullptr};
HuxClass g_fakeCameraRecord(&kFakeCameraDescriptor, &g_fakeCameraRecord, &MakeFakeCamera);
const HuxClassRegistrar g_fakeCameraRegistrar(&g_fakeCameraRecord);

HuxClass* FakeCamera::GetClass()
{
    return &g_fakeCameraRecord;
}

bool Same(const XVector3f& a, const XVector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
} // namespace

TEST_F(AudioManagerTest, AListenerNeverMovedFacesAlongZWithYUp)
{
    IXListener* listener = m_manager->GetListener();
    ASSERT_NE(listener, nullptr);
    XVector3f forward{}, up{}, position{1.0f, 1.0f, 1.0f};
    ASSERT_EQ(listener->GetOrientation(&forward, &up), S_OK);
    EXPECT_TRUE(Same(forward, XVector3f{0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Same(up, XVector3f{0.0f, 1.0f, 0.0f}));
    listener->GetPosition(&position);
    EXPECT_TRUE(Same(position, XVector3f{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(listener->GetSelf(), listener);
    EXPECT_EQ(listener->Reserved0(), S_FALSE);
}

TEST_F(AudioManagerTest, TheCameraFollowsTheListenersPose)
{
    auto* listener = static_cast<XListener*>(m_manager->GetListener());
    auto* camera = static_cast<FakeCamera*>(listener->GetCamera());
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(Same(camera->lookAt, XVector3f{0.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(Same(camera->up, XVector3f{0.0f, 1.0f, 0.0f}));

    listener->SetOrientation(XVector3f{1.0f, 0.0f, 0.0f}, XVector3f{0.0f, 0.0f, 1.0f});
    listener->SetPosition(XVector3f{10.0f, 0.0f, 5.0f});
    EXPECT_TRUE(Same(camera->eye, XVector3f{10.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(Same(camera->lookAt, XVector3f{12.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(Same(camera->up, XVector3f{0.0f, 0.0f, 1.0f}));
    listener->UpdateCamera();
    EXPECT_EQ(camera->updates, 1);
}

TEST_F(AudioManagerTest, UpdatePassesTheListenerToTheKitWithForwardNormalised)
{
    StartKit();
    IXListener* listener = m_manager->GetListener();
    listener->SetPosition(XVector3f{1.0f, 2.0f, 3.0f});
    listener->SetOrientation(XVector3f{0.0f, 0.0f, -4.0f}, XVector3f{0.0f, 1.0f, 0.0f});
    listener->SetVelocity(XVector3f{9.0f, 9.0f, 9.0f});
    Step();
    Audio3DAttributes pose;
    ASSERT_EQ(m_manager->GetStudioSystem().GetListenerAttributes(0, &pose), kAudio_Ok);
    EXPECT_EQ(pose.position.z, 3.0f);
    EXPECT_EQ(pose.forward.z, -1.0f);
    EXPECT_EQ(pose.up.y, 1.0f);
    EXPECT_EQ(pose.velocity.x, 0.0f);
    EXPECT_TRUE(AudioCallLog::Contains("Studio.Update() = 0"));
}
