#include <gtest/gtest.h>

#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
const CLSID CLSID_RegisterTestA = {0x7E57C1A5, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};
const CLSID CLSID_RegisterTestC = {0x7E57C1A5, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x03}};

constexpr HuxClassDescriptor kDescriptorA = {"RegisterTestA", 0, 8, &CLSID_RegisterTestA, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kDescriptorB = {"RegisterTestB", 0, 8, nullptr, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kDescriptorC = {"RegisterTestC", 0, 8, &CLSID_RegisterTestC, nullptr, 0, 0, 0, nullptr};
constexpr HuxClassDescriptor kDescriptorP = {"RegisterTestP", 0, 8, nullptr, nullptr, 0, 0, 0, nullptr};

// Static, as the engine's records are: they leave their lists when the process ends.
HuxClass g_recordP(&kDescriptorP, &g_recordP, nullptr);
HuxClass g_recordA(&kDescriptorA, &g_recordA, nullptr);
HuxClass g_recordB(&kDescriptorB, &g_recordB, nullptr);
HuxClass g_recordC(&kDescriptorC, &g_recordC, nullptr);
} // namespace

TEST(HuxRegisterClasses, TheChainGoesInOrderInFrontOfThePendingList)
{
    // The engine files' own records first, so the chain holds only this test's.
    HuxRegisterClasses();
    ASSERT_EQ(HuxClass::GetStartupChainHead(), nullptr);
    // What a file's static registrar does before main (made here so no other test sees it).
    HuxClassRegistrar registerP(&g_recordP);
    ASSERT_EQ(HuxClass::GetStartupChainHead(), &g_recordP);
    HuxRegisterClasses();
    ASSERT_NE(HuxGetApplicationObjectManager(), nullptr);
    EXPECT_EQ(HuxClass::GetStartupChainHead(), nullptr);
    EXPECT_EQ(HuxClass::GetPendingHead(), &g_recordP);

    // A start-up chain A, B, C (pushed last first, as a link routine leaves it).
    for (HuxClass* record : {&g_recordC, &g_recordB, &g_recordA})
        HuxClass::PushStartupChain(record);
    HuxRegisterClasses();
    std::vector<HuxClass*> pending;
    for (HuxClass* record = HuxClass::GetPendingHead(); record != nullptr && pending.size() < 4; record = record->GetLink())
        pending.push_back(record);
    EXPECT_EQ(pending, (std::vector<HuxClass*>{&g_recordA, &g_recordB, &g_recordC, &g_recordP}));
    for (HuxClass* record : pending)
        EXPECT_TRUE(record->IsRegistered());

    // Only records with a class id reach the object manager; the others are found by name.
    IHuxmo* manager = HuxGetApplicationObjectManager();
    EXPECT_EQ(manager->FindCreatableClass(&CLSID_RegisterTestA), &g_recordA);
    EXPECT_EQ(manager->FindCreatableClass(&CLSID_RegisterTestC), &g_recordC);
    EXPECT_EQ(Huxmo::GetInstance()->FindClassByName("RegisterTestB"), &g_recordB);

    // An empty chain leaves everything as it was.
    HuxRegisterClasses();
    EXPECT_EQ(HuxClass::GetPendingHead(), &g_recordA);
}
