/*
 * Covers the input classes that do nothing, plus two helpers that work on real touch devices. The
 * null manager and device answer most calls with E_NOTIMPL or an empty result, yet still clear
 * their out parameters, and the device does keep its user assignment. The remaining cases check
 * how contiguous users are counted over a device list and how a device's callback list treats
 * duplicates.
 */
#include <gtest/gtest.h>

#include "HuxInput/HuxInputDevice.h"
#include "HuxInput/HuxInputDeviceManager.h"
#include "HuxInput/XTouchDeviceIOS.h"
#include "InputTestKit.h"

using namespace InputTestKit;

namespace
{
TEST(HuxInputNullTest, TheNullManagerUpdatesNothingAndHasNoUsers)
{
    HuxPtr<IHuxInputDeviceManager> manager(
        static_cast<IHuxInputDeviceManager*>(HuxInputDeviceManager::Create()));
    EXPECT_EQ(manager->Update(), S_OK);
    EXPECT_EQ(manager->GetHighestContiguousUserIndex(), -1);
    // Preset to a non-zero value to show that the call itself writes the zero.
    uint32_t count = 5;
    EXPECT_EQ(manager->GetActiveDevices(&count), nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(manager->Refresh(false), E_NOTIMPL);
    EXPECT_EQ(manager->RegisterCallback(&RecordA, 0), E_NOTIMPL);
    EXPECT_EQ(manager->QueueTouchEvent(1, 0, 1.0f, 2.0f), S_OK);
}

TEST(HuxInputNullTest, TheNullDeviceImplementsOnlyTheUserAssignment)
{
    HuxPtr<HuxInputDevice> device = Make<HuxInputDevice>();
    // Preset so that the zero below must come from Update, which clears it even while answering
    // E_NOTIMPL.
    uint32_t out = 77;
    EXPECT_EQ(device->Update(&out), E_NOTIMPL);
    EXPECT_EQ(out, 0u);
    EXPECT_EQ(device->GetDeviceType(), kInputDevice_Any);
    EXPECT_FALSE(device->IsConnected());
    EXPECT_EQ(device->GetState(), nullptr);
    EXPECT_EQ(device->AddCallback(&RecordA), E_NOTIMPL);
    int user = 0;
    EXPECT_EQ(device->AssignUser(&user, 2), S_OK);
    EXPECT_EQ(device->GetUserData(), &user);
    EXPECT_TRUE(device->IsAssigned());
    EXPECT_EQ(device->ReserveUser(), S_OK);
    // Reserved is a third state, neither assigned nor unassigned, so one test is not the negation
    // of the other.
    EXPECT_EQ(device->GetUserIndex(), kInputUser_Reserved);
    EXPECT_FALSE(device->IsAssigned());
    EXPECT_FALSE(device->IsUnassigned());
    device->ClearUser();
    EXPECT_TRUE(device->IsUnassigned());
}

TEST(HuxInputNullTest, TheNullDeviceAnswersItsOwnInterfaces)
{
    HuxPtr<HuxInputDevice> device = Make<HuxInputDevice>();
    HuxPtr<IXTypedObject> typed;
    EXPECT_EQ(device.QueryInterface(IID_IXTypedObject, typed), S_OK);
    EXPECT_EQ(typed->GetClass(), HuxInputDevice::GetStaticClass());
    HuxPtr<IHuxInputDeviceManager> wrong;
    // An interface the device lacks is refused with an error, not answered with some other
    // pointer.
    EXPECT_EQ(device.QueryInterface(IID_IHuxInputDeviceManager, wrong), E_NOINTERFACE);
}

struct UserCase
{
    std::vector<int32_t> users; // one connected device per entry
    int32_t expected;
};

class ContiguousUserTest : public ::testing::TestWithParam<UserCase>
{
};

TEST_P(ContiguousUserTest, CountsAssignedUsersFromZero)
{
    // Owns the devices for the length of the check; the list below holds bare pointers.
    std::vector<HuxPtr<XTouchDeviceIOS>> held;
    std::vector<IHuxInputDevice*> list;
    for (int32_t user : GetParam().users)
    {
        held.push_back(Make<XTouchDeviceIOS>());
        held.back()->SetUserIndex(user);
        list.push_back(held.back().Get());
        list.push_back(nullptr); // disconnected entries are skipped
    }
    EXPECT_EQ(HuxHighestContiguousUserIndex(list.data(), static_cast<uint32_t>(list.size())),
              GetParam().expected);
}

// The answer is the highest user reached from 0 without a gap: {0, 1, 3} stops at 1 because 2 is
// missing, and {1, 2} gives -1 because 0 is. Device order does not matter, as {3, 2, 1, 0} gives
// 3, and negative indexes are not counted as users.
INSTANTIATE_TEST_SUITE_P(Users, ContiguousUserTest,
                         ::testing::Values(UserCase{{}, -1}, UserCase{{0, 1, 3}, 1}, UserCase{{1, 2}, -1},
                                           UserCase{{3, 2, 1, 0}, 3}, UserCase{{0, -2, -1}, 0},
                                           UserCase{{32}, 0}));

// The callback list keeps duplicates and runs in the order of adding.
TEST(HuxInputNullTest, ACallbackAddedTwiceRunsTwiceAndIsRemovedOnceAtATime)
{
    Events().clear();
    HuxPtr<XTouchDeviceIOS> touch = Make<XTouchDeviceIOS>();
    touch->AddCallback(&RecordA);
    touch->AddCallback(&RecordB);
    touch->AddCallback(&RecordA);
    touch->QueueTouchEvent(kTouchPhase_Began, 0, 1.0f, 2.0f);
    touch->Update();
    ASSERT_EQ(Events().size(), 3u);
    EXPECT_EQ(Events()[0].who, 'A');
    EXPECT_EQ(Events()[1].who, 'B');
    EXPECT_EQ(Events()[2].who, 'A');

    EXPECT_EQ(touch->RemoveCallback(&RecordA), S_OK);
    // The first match goes, not the last: A, B, A becomes B, A.
    EXPECT_EQ(touch->GetCallbacks(), (XInputCallbackList{&RecordB, &RecordA}));
    EXPECT_EQ(touch->RemoveCallback(&RecordA), S_OK);
    // Both entries are gone by now, so a further removal fails.
    EXPECT_EQ(touch->RemoveCallback(&RecordA), E_FAIL);
}
} // namespace
