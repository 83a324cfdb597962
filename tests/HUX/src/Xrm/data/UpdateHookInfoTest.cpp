// Update hooks: the pool they come from, the order they fire in, and what becomes of a hook
// whose resource is removed, renamed or dropped by a shutdown while the hook is still held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataResourceFixture.h"
#include "XS/shaders/XStringTable.h"
#include "Xrm/data/UpdateHookInfo.h"
#include "Xrm/data/XDataResourceDescriptor.h"

namespace
{
// What the callbacks saw: "<user data>:<resource name>" per call.
struct Calls
{
    std::vector<std::string> seen;
    HRESULT answer = S_OK;
};

struct Tag
{
    Calls* calls;
    const char* label;
};

HRESULT Record(IXDataResourceDescriptor* resource, void* userData)
{
    Tag* tag = static_cast<Tag*>(userData);
    tag->calls->seen.push_back(std::string(tag->label) + ":" + resource->GetName());
    return tag->calls->answer;
}

class UpdateHooks : public DataResourceTest
{
protected:
    HuxPtr<IXUnknown> Hook(const char* name, Tag* tag)
    {
        HuxPtr<IXUnknown> hook;
        EXPECT_EQ(drm()->AddUpdateHook(name, &Record, tag, hook.Receive()), S_OK) << name;
        return hook;
    }

    Calls calls;
    Tag first{&calls, "first"};
    Tag second{&calls, "second"};
};

class OneHook : public DataResourceTest
{
protected:
    OneHook() : DataResourceTest("61", "1") {}
};
} // namespace

TEST_F(UpdateHooks, FireInAttachmentOrderOnChangesOnly)
{
    ASSERT_EQ(drm()->CreateInt("Lives", 3, 0, 0), S_OK);
    HuxPtr<IXUnknown> a = Hook("Lives", &first);
    HuxPtr<IXUnknown> b = Hook("Lives", &second);
    EXPECT_EQ(drm()->CreateInt("Lives", 3, 0, 1), S_FALSE);
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_EQ(drm()->CreateInt("Lives", 4, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first:Lives", "second:Lives"}));

    calls.seen.clear();
    a = nullptr;
    EXPECT_EQ(drm()->CreateInt("Lives", 5, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"second:Lives"}));
}

TEST_F(UpdateHooks, ComeFromThePoolsLastRecordFirstAndGoBackOnRelease)
{
    ASSERT_EQ(drm()->CreateInt("Lives", 3, 0, 0), S_OK);
    const XUpdateHookPool& pool = manager->GetHookPool();
    HuxPtr<IXUnknown> a = Hook("Lives", &first);
    HuxPtr<IXUnknown> b = Hook("Lives", &second);
    EXPECT_EQ(a.Get(), static_cast<IXUnknown*>(pool.GetRecord(7)));
    EXPECT_EQ(b.Get(), static_cast<IXUnknown*>(pool.GetRecord(6)));
    EXPECT_EQ(manager->GetFreeHookCount(), 6u);
    UpdateHookInfo* record = pool.GetRecord(7);
    EXPECT_EQ(record->GetRefCount(), 1u);
    EXPECT_EQ(record->AddRef(), 2u);
    EXPECT_EQ(record->Release(), 1u);
    void* out = record;
    EXPECT_EQ(record->QueryInterface(&IID_IXUnknown, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    a = nullptr;
    EXPECT_TRUE(record->IsFree());
    EXPECT_EQ(record->GetResourceSlot(), UpdateHookInfo::kNoSlot);
    EXPECT_EQ(manager->GetFreeHookCount(), 7u);
    // The record given back is the next one out.
    HuxPtr<IXUnknown> c = Hook("Lives", &first);
    EXPECT_EQ(c.Get(), static_cast<IXUnknown*>(record));
}

TEST_F(OneHook, ASecondHookWaitsForTheFirstToBeReleased)
{
    ASSERT_EQ(drm()->CreateInt("Lives", 3, 0, 0), S_OK);
    HuxPtr<IXUnknown> a;
    ASSERT_EQ(drm()->AddUpdateHook("Lives", &Record, nullptr, a.Receive()), S_OK);
    IXUnknown* b = a.Get();
    EXPECT_EQ(drm()->AddUpdateHook("Lives", &Record, nullptr, &b), E_FAIL);
    EXPECT_EQ(b, a.Get());
    EXPECT_EQ(drm()->AddUpdateHook("Missing", &Record, nullptr, &b), E_FAIL);
    a = nullptr;
    HuxPtr<IXUnknown> c;
    EXPECT_EQ(drm()->AddUpdateHook("Lives", &Record, nullptr, c.Receive()), S_OK);
}

TEST_F(UpdateHooks, AHookOfARemovedResourceNeverReachesItsSlotsNextOwner)
{
    ASSERT_EQ(drm()->CreateInt("Old", 1, 0, 0), S_OK);
    HuxPtr<IXUnknown> stale = Hook("Old", &first);
    const uint16_t slot = manager->GetHookPool().GetRecord(7)->GetResourceSlot();
    ASSERT_EQ(drm()->Remove("Old"), S_OK);

    // A new resource with the same home takes the removed slot.
    ASSERT_EQ(drm()->CreateInt("Old", 2, 0, 0), S_OK);
    HuxPtr<IXUnknown> fresh = Hook("Old", &second);
    EXPECT_EQ(manager->GetHookPool().GetRecord(6)->GetResourceSlot(), slot);
    EXPECT_EQ(drm()->CreateInt("Old", 3, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"second:Old"}));

    // Releasing the stale hook leaves the new resource's hooks alone.
    stale = nullptr;
    calls.seen.clear();
    EXPECT_EQ(drm()->CreateInt("Old", 4, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"second:Old"}));
}

TEST_F(UpdateHooks, AHookFollowsItsResourceThroughARename)
{
    ASSERT_EQ(drm()->CreateFloat("Before", 1.0f, 0, 0), S_OK);
    HuxPtr<IXUnknown> hook = Hook("Before", &first);
    ASSERT_EQ(drm()->Rename("Before", "After"), S_OK);
    UpdateHookInfo* record = manager->GetHookPool().GetRecord(7);
    XDataResourceDescriptor* resource = record->GetResource();
    ASSERT_NE(resource, nullptr);
    EXPECT_STREQ(resource->GetName(), "After");
    EXPECT_EQ(record->GetResourceSlot(), resource->GetSlot());
    EXPECT_EQ(drm()->CreateFloat("After", 2.0f, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"first:After"}));
    hook = nullptr;
    EXPECT_EQ(resource->GetFirstHook(), nullptr);
    EXPECT_EQ(drm()->CreateFloat("After", 3.0f, 0, 1), S_OK);
    EXPECT_EQ(calls.seen.size(), 1u);
}

TEST_F(UpdateHooks, HooksOutliveAShutdownHarmlessly)
{
    ASSERT_EQ(drm()->CreateString("Title", "a", 0, 0), S_OK);
    HuxPtr<IXDataResourceDescriptor> held;
    ASSERT_EQ(drm()->Find("Title", held.Receive()), S_OK);
    HuxPtr<IXUnknown> hook = Hook("Title", &first);
    ASSERT_EQ(drm()->Shutdown(), S_OK);
    EXPECT_EQ(static_cast<XDataResourceDescriptor*>(held.Get())->GetFirstHook(), nullptr);
    hook = nullptr;
    EXPECT_EQ(manager->GetFreeHookCount(), 8u);
    EXPECT_TRUE(calls.seen.empty());
}

TEST_F(UpdateHooks, AStringTableUpdateAnswersTheCallbacksFailure)
{
    HuxPtr<XStringTable> table(static_cast<XStringTable*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(XStringTable::GetStaticClass()->CreateInstance()))));
    const uint16_t units[] = {'h', 'i'};
    ASSERT_EQ(table->AppendString(units, 2), S_OK);
    ASSERT_EQ(drm()->CreateStringTable("Strings", nullptr, 0, 0), S_OK);
    HuxPtr<IXUnknown> a = Hook("Strings", &first);
    calls.answer = static_cast<HRESULT>(0x80070057u);
    EXPECT_EQ(drm()->CreateStringTable("Strings", table, 0, 1), static_cast<HRESULT>(0x80070057u));
    // Other kinds ignore what their callbacks answer.
    ASSERT_EQ(drm()->CreateInt("Lives", 1, 0, 0), S_OK);
    HuxPtr<IXUnknown> b = Hook("Lives", &second);
    EXPECT_EQ(drm()->CreateInt("Lives", 2, 0, 1), S_OK);
}

namespace
{
// Releases its own hook from inside the callback.
HRESULT ReleaseSelf(IXDataResourceDescriptor*, void* userData)
{
    static_cast<HuxPtr<IXUnknown>*>(userData)->Reset();
    return S_OK;
}
} // namespace

TEST_F(UpdateHooks, ACallbackMayReleaseItsOwnHook)
{
    ASSERT_EQ(drm()->CreateInt("Lives", 1, 0, 0), S_OK);
    HuxPtr<IXUnknown> self;
    ASSERT_EQ(drm()->AddUpdateHook("Lives", &ReleaseSelf, &self, self.Receive()), S_OK);
    HuxPtr<IXUnknown> after = Hook("Lives", &second);
    EXPECT_EQ(drm()->CreateInt("Lives", 2, 0, 1), S_OK);
    EXPECT_EQ(self.Get(), nullptr);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"second:Lives"}));
    EXPECT_EQ(manager->GetFreeHookCount(), 7u);
}

namespace
{
// A callback that changes what is firing it: it records its call, then runs its action once.
struct Meddler
{
    using Action = HRESULT (*)(Meddler* self, IXDataResourceDescriptor* resource);
    Meddler(Tag tag, IXDataResourceManager* drm, Action action) : tag(tag), drm(drm), action(action) {}

    Tag tag;
    IXDataResourceManager* drm;
    Action action;
    HRESULT answered = S_FALSE; // until the action has run
    HuxPtr<IXUnknown>* next = nullptr; // the hook it releases
    Tag* addedTag = nullptr;           // what the hook it attaches records as
    HuxPtr<IXUnknown> added;
};

HRESULT Meddle(IXDataResourceDescriptor* resource, void* userData)
{
    Meddler* self = static_cast<Meddler*>(userData);
    Record(resource, &self->tag);
    if (self->action != nullptr)
    {
        auto action = self->action;
        self->action = nullptr;
        self->answered = action(self, resource);
    }
    return S_OK;
}

HRESULT RemoveOwn(Meddler* self, IXDataResourceDescriptor* resource)
{
    const std::string name = resource->GetName();
    return self->drm->Remove(name.c_str());
}

HRESULT ShutDown(Meddler* self, IXDataResourceDescriptor*)
{
    return self->drm->Shutdown();
}

// Releases the next hook, then attaches a new one, which takes the record just given back.
HRESULT ReleaseNextAndAttach(Meddler* self, IXDataResourceDescriptor* resource)
{
    self->next->Reset();
    const std::string name = resource->GetName();
    return self->drm->AddUpdateHook(name.c_str(), &Record, self->addedTag, self->added.Receive());
}
} // namespace

TEST_F(UpdateHooks, ACallbackMayRemoveOrShutDownWhatItWasCalledFor)
{
    struct Case
    {
        const char* what;
        HRESULT (*action)(Meddler*, IXDataResourceDescriptor*);
    };
    const Case cases[] = {{"remove", &RemoveOwn}, {"shutdown", &ShutDown}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        calls.seen.clear();
        ASSERT_EQ(drm()->CreateInt("Lives", 1, 0, 0), S_OK);
        Meddler meddler{{&calls, "meddler"}, drm(), c.action};
        HuxPtr<IXUnknown> a;
        ASSERT_EQ(drm()->AddUpdateHook("Lives", &Meddle, &meddler, a.Receive()), S_OK);
        HuxPtr<IXUnknown> b = Hook("Lives", &second);

        // The resource lives until the firing is over; the later hook left with it.
        EXPECT_EQ(drm()->CreateInt("Lives", 2, 0, 1), S_OK);
        EXPECT_EQ(meddler.answered, S_OK);
        EXPECT_EQ(calls.seen, (std::vector<std::string>{"meddler:Lives"}));
        uint32_t kind = 0;
        EXPECT_EQ(drm()->GetKind("Lives", &kind), E_FAIL);
        EXPECT_EQ(drm()->GetUsedSlotCount(), 0u);

        a = nullptr;
        b = nullptr;
        EXPECT_EQ(manager->GetFreeHookCount(), 8u);
        // A resource of the same name starts with no hooks.
        ASSERT_EQ(drm()->CreateInt("Lives", 3, 0, 0), S_OK);
        EXPECT_EQ(drm()->CreateInt("Lives", 4, 0, 1), S_OK);
        EXPECT_EQ(calls.seen.size(), 1u);
        ASSERT_EQ(drm()->Remove("Lives"), S_OK);
    }
}

TEST_F(UpdateHooks, ACallbackMayReleaseTheNextHookAndTheRestStillFire)
{
    ASSERT_EQ(drm()->CreateInt("Lives", 1, 0, 0), S_OK);
    Tag third{&calls, "third"};
    Tag added{&calls, "added"};
    Meddler meddler{{&calls, "meddler"}, drm(), &ReleaseNextAndAttach};
    meddler.addedTag = &added;
    HuxPtr<IXUnknown> a;
    ASSERT_EQ(drm()->AddUpdateHook("Lives", &Meddle, &meddler, a.Receive()), S_OK);
    HuxPtr<IXUnknown> b = Hook("Lives", &second);
    HuxPtr<IXUnknown> c = Hook("Lives", &third);
    meddler.next = &b;

    // The released hook is skipped, the one after it fires, and the hook attached meanwhile
    // (in the released hook's record) waits for the next change.
    EXPECT_EQ(drm()->CreateInt("Lives", 2, 0, 1), S_OK);
    EXPECT_EQ(meddler.answered, S_OK);
    EXPECT_EQ(b.Get(), nullptr);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"meddler:Lives", "third:Lives"}));
    EXPECT_EQ(meddler.added.Get(), static_cast<IXUnknown*>(manager->GetHookPool().GetRecord(6)));

    calls.seen.clear();
    EXPECT_EQ(drm()->CreateInt("Lives", 3, 0, 1), S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"meddler:Lives", "third:Lives", "added:Lives"}));
}

TEST_F(UpdateHooks, ACallbackMayRenameItsResourceAndTheRestFollow)
{
    ASSERT_EQ(drm()->CreateInt("Before", 1, 0, 0), S_OK);
    Meddler meddler{{&calls, "meddler"}, drm(),
                    [](Meddler* self, IXDataResourceDescriptor*) { return self->drm->Rename("Before", "After"); }};
    HuxPtr<IXUnknown> a;
    ASSERT_EQ(drm()->AddUpdateHook("Before", &Meddle, &meddler, a.Receive()), S_OK);
    HuxPtr<IXUnknown> b = Hook("Before", &second);
    EXPECT_EQ(drm()->CreateInt("Before", 2, 0, 1), S_OK);
    EXPECT_EQ(meddler.answered, S_OK);
    EXPECT_EQ(calls.seen, (std::vector<std::string>{"meddler:Before", "second:After"}));
}
