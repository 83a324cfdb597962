// The pool steps every pooled kind shares, with descriptors of two bundle numbers taking records
// on several threads while the main thread shuts released instances down: no record is handed
// out twice, and the free count, the descriptors' counts and the bundles' live counts stay whole.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/custom/XCustomDescriptor.h"

namespace
{
// Six threads, each with a descriptor of its own, draw from the one pool of custom records while
// the main thread returns others to it. A record goes back in two steps: dropping its last
// reference leaves it queued, and ShutdownQueuedInstances then frees it and lowers the counts.
// Totals are checked once after the threads have joined and again after everything has been given
// back.
constexpr uint32_t kThreads = 6;
constexpr uint32_t kEach = 150;
constexpr uint32_t kReleased = 300;
constexpr uint8_t kSections[2] = {3, 4};

// Makes a loaded descriptor for one bundle number. The result takes its own reference, so the
// object survives the end of made; a failed creation passes through the casts as null and is
// returned as such.
HuxPtr<XCustomDescriptor> MakeDescriptor(uint8_t section)
{
    HuxPtr<IXUnknown> made(Huxmo::GetInstance()->CreateInstance(&CLSID_XCustomDescriptor));
    HuxPtr<XCustomDescriptor> descriptor(static_cast<XCustomDescriptor*>(
        static_cast<IXBaseResourceDescriptor*>(static_cast<IXUnknown*>(made.Get()))));
    if (descriptor != nullptr)
    {
        descriptor->SetSectionId(section);
        descriptor->Load();
    }
    return descriptor;
}

TEST(XPooledResourceDescriptor, TakingOnSeveralThreadsWhileRecordsGoBackKeepsThePoolAndTheCountsWhole)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
    const uint32_t capacity = manager->GetInstanceCapacity(kResourceType_Custom);
    // 6 * 150 + 300 = 1200 records, the worst case in which no released record is back before the
    // threads have taken all of theirs.
    ASSERT_GE(capacity, kThreads * kEach + kReleased);
    const int32_t liveBefore[2] = {XGrmNumberedBundles::GetLiveCount(kSections[0]),
                                   XGrmNumberedBundles::GetLiveCount(kSections[1])};
    std::vector<HuxPtr<XCustomDescriptor>> descriptors;
    for (uint32_t t = 0; t < kThreads; ++t)
    {
        // Threads 0, 2 and 4 use section 3 and the others section 4, so three threads at a time
        // change the same bundle's live count.
        descriptors.push_back(MakeDescriptor(kSections[t % 2]));
        ASSERT_NE(descriptors.back(), nullptr);
    }

    // Released before the threads start, shut down while they take.
    {
        std::vector<HuxPtr<IXResourceInstance>> earlier(kReleased);
        for (HuxPtr<IXResourceInstance>& instance : earlier)
            ASSERT_EQ(descriptors[0]->CreateInstance(instance.Receive(), nullptr, 0), S_OK);
    }
    std::vector<std::vector<HuxPtr<IXResourceInstance>>> taken(kThreads);
    std::vector<std::thread> threads;
    for (uint32_t t = 0; t < kThreads; ++t)
    {
        // Sized before its thread starts, and the outer vector never grows, so each thread writes
        // only to slots that stay in place. The index is captured by value because the loop goes
        // on changing it.
        taken[t].resize(kEach);
        threads.emplace_back(
            [&, t]
            {
                for (HuxPtr<IXResourceInstance>& instance : taken[t])
                    descriptors[t]->CreateInstance(instance.Receive(), nullptr, 0);
            });
    }
    manager->ShutdownQueuedInstances();
    for (std::thread& thread : threads)
        thread.join();

    std::set<IXResourceInstance*> records;
    for (uint32_t t = 0; t < kThreads; ++t)
    {
        // Descriptor 0 made 450 instances in all; it comes down to 150 only if shutting down the
        // 300 earlier ones lowered its count.
        EXPECT_EQ(descriptors[t]->GetInstanceCount(), kEach) << t;
        for (const HuxPtr<IXResourceInstance>& instance : taken[t])
        {
            ASSERT_NE(instance, nullptr);
            records.insert(instance.Get());
        }
    }
    // A record handed out twice would collapse into one set entry and leave fewer than 900.
    EXPECT_EQ(records.size(), size_t(kThreads) * kEach);
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom), capacity - kThreads * kEach);
    // Three threads per section with 150 records each add 450 to either count.
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSections[s]),
                  liveBefore[s] + int32_t(kThreads / 2 * kEach))
            << int(kSections[s]);

    taken.clear();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Custom), capacity);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSections[0]), liveBefore[0]);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(kSections[1]), liveBefore[1]);
    for (HuxPtr<XCustomDescriptor>& descriptor : descriptors)
        EXPECT_EQ(descriptor->GetInstanceCount(), 0u);
    descriptors.clear();
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
}
} // namespace
