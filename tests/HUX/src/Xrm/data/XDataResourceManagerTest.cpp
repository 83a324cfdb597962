// The data resource manager's table and its operations: creation by class id as a singleton,
// the settings it is sized by, the create rules for every kind, removal, renaming, lookups,
// enumeration, a full table, and reuse of removed slots under a long run of inserts and removes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DataResourceFixture.h"
#include "HUX/src/XBase/LogCaptureStream.h"
#include "XBase/XEventLogStream.h"
#include "XCtr/XContainer.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/XrmModule.h"
#include "Xrm/data/XDataResourceDescriptor.h"
#include "Xrm/data/XDataResourceTable.h"

namespace
{
// Names whose probe sequences start at the same home slot of a table of `capacity` slots.
std::vector<std::string> NamesAtHome(uint32_t capacity, uint32_t home, size_t count)
{
    // Tries n0, n1, n2 and so on, and keeps those whose hash modulo the capacity is the wanted
    // home, until it has `count` of them. The names differ, so a test can make collisions at a
    // slot of its choice.
    std::vector<std::string> names;
    for (int i = 0; names.size() < count; ++i)
    {
        std::string name = "n" + std::to_string(i);
        if (XPjwHash(name.c_str()) % capacity == home)
            names.push_back(name);
    }
    return names;
}

// The slot a resource sits in, as Enumerate reports it.
uint32_t SlotOf(IXDataResourceManager* drm, const char* name)
{
    // Enumerate answers S_FALSE as long as it hands out a resource, and leaves the cursor one past
    // that resource's slot; hence the minus one. A name that is not in the table runs the loop to
    // its end and gives kNoSlot.
    uint32_t cursor = 0;
    HuxPtr<IXDataResourceDescriptor> resource;
    while (drm->Enumerate(&cursor, resource.Receive()) == S_FALSE)
        if (std::strcmp(resource->GetName(), name) == 0)
            return cursor - 1;
    return XDataResourceTable::kNoSlot;
}

// A container of a known class to store: a details object holding one integer.
HuxPtr<XIntResourceDetails> MakeHolder(int32_t value)
{
    // A new instance starts with no references, so the HuxPtr made from it becomes its first
    // holder. Tests rely on that when they expect a count of 1 after the manager has copied the
    // container.
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XIntResourceDetails);
    HuxPtr<XIntResourceDetails> holder(
        static_cast<XIntResourceDetails*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made))));
    holder->m_value = value;
    return holder;
}

// Tests on this fixture run with the default table of 61 slots, a number that several of them
// build their arithmetic on.
class DataResourceManager : public DataResourceTest
{
};

class SmallDataResourceManager : public DataResourceTest
{
protected:
    // The first argument gives a table of four slots, so four names are enough to fill it.
    SmallDataResourceManager() : DataResourceTest("4", "2") {}
};
} // namespace

TEST_F(DataResourceManager, IsTheOneSingletonItsClassIdMakes)
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XDataResourceManager);
    // The comparison is of addresses, so the manager is cast through IXDataResourceManager to name
    // which IXUnknown is meant. Equality shows that asking for the class id again made no second
    // manager.
    EXPECT_EQ(made, static_cast<IXUnknown*>(static_cast<IXDataResourceManager*>(manager)));
    HuxPtr<IXDataResourceManager> asked;
    ASSERT_EQ(made->QueryInterface(&IID_IXDataResourceManager, asked.ReceiveVoid()), S_OK);
    EXPECT_EQ(asked.Get(), drm());
    EXPECT_EQ(drm()->GetClass(), XDataResourceManager::GetStaticClass());
    EXPECT_EQ(drm()->GetClass()->GetDescriptor()->module, &g_XrmModule);
}

TEST_F(DataResourceManager, InitialiseOnceAndUnsupportedDependsOnIt)
{
    // Before Initialise the call fails with E_FAIL, and afterwards with E_NOTIMPL, so the caller
    // can tell the two states apart.
    EXPECT_EQ(drm()->Unsupported(), E_FAIL);
    EXPECT_EQ(drm()->Initialise(), S_OK);
    EXPECT_EQ(drm()->Initialise(), E_FAIL);
    EXPECT_EQ(drm()->Unsupported(), E_NOTIMPL);
    EXPECT_EQ(drm()->Noop(), S_OK);
    EXPECT_EQ(drm()->Shutdown(), S_OK);
    EXPECT_FALSE(manager->IsInitialised());
    // Shutdown takes the manager back to its first state, in which Initialise is accepted once
    // more.
    EXPECT_EQ(drm()->Initialise(), S_OK);
}

TEST(DataResourceManagerSettings, SizeTheTableAndPoolWithinTheSlotIndexRange)
{
    // This test does not use the fixture, because it makes a new manager for each case and has to
    // start the classes itself.
    StartXrmClasses();
    struct Case
    {
        const char* instances; // null: the key is absent
        const char* hooks;
        uint32_t capacity;
        uint32_t maxHooks;
        bool logged;
    };
    // The capacity is held between 1 and 65534, and a hook count below zero becomes 0. A value
    // that had to be corrected is logged: "65535" gives 65534 with a warning, while "65534" passes
    // in silence. Absent keys give 3000 and 256, also in silence.
    const Case cases[] = {
        {"6050", "128", 6050, 128, false}, {nullptr, nullptr, 3000, 256, false},
        {"65534", "1", 65534, 1, false},   {"65535", "0", 65534, 0, true},
        {"100000", "8", 65534, 8, true},   {"0", "8", 1, 8, true},
        {"-3", "-1", 1, 0, true},
    };
    // One sink for each log stream. The sinks are declared before the streams that write into them
    // and outlive them.
    LogCaptureStream sinks[XLogContext::kStreamCount];
    XEventLogStream* streams[XLogContext::kStreamCount];
    for (int i = 0; i < XLogContext::kStreamCount; ++i)
        streams[i] = new XEventLogStream(&sinks[i]);
    g_XrmUnitContext.Stop();
    g_XrmUnitContext.StartOver("Xrm", streams);
    for (const Case& c : cases)
    {
        std::vector<EngineSetting> settings;
        if (c.instances != nullptr)
            settings.push_back({"drm.maxinstances", c.instances});
        // This key is written in capitals and the other in small letters; both have to be found
        // for the expected numbers to come out.
        if (c.hooks != nullptr)
            settings.push_back({"DRM.MAXHOOKS", c.hooks});
        // The pair of nulls ends the list, which is handed over without a length. When both keys
        // are absent it is the whole list.
        settings.push_back({nullptr, nullptr});
        // Cleared for every case, so that a warning left by the case before cannot pass for one of
        // this case.
        sinks[XLogContext::kStream_Warning].Clear();
        XDataResourceManager* made = XDataResourceManager::CreateFrom(settings.data());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetCapacity(), c.capacity) << (c.instances ? c.instances : "absent");
        EXPECT_EQ(made->GetMaxHooks(), c.maxHooks) << (c.hooks ? c.hooks : "absent");
        EXPECT_EQ(made->GetFreeHookCount(), c.maxHooks);
        EXPECT_EQ(!sinks[XLogContext::kStream_Warning].Text().empty(), c.logged)
            << sinks[XLogContext::kStream_Warning].Text();
        // The manager is a singleton, so it must be gone before the next case can make one with
        // other settings. The null from PeekInstance confirms it.
        ASSERT_EQ(Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XDataResourceManager), S_OK);
        EXPECT_EQ(XDataResourceManager::PeekInstance(), nullptr);
    }
    // The log context still has the streams it was started with, so it is stopped before they are
    // deleted.
    g_XrmUnitContext.Stop();
    for (XEventLogStream* stream : streams)
        delete stream;
}

TEST_F(DataResourceManager, ANewResourceKeepsItsFlagsWithoutTheCreationBits)
{
    // A null container is accepted for a new resource of either container kind; the resource then
    // exists without an object.
    XContainer* none = nullptr;
    ASSERT_EQ(drm()->CreateInt("i", 1, 7, 0x10F), S_OK);
    ASSERT_EQ(drm()->CreateString("s", "x", 7, 0x10F), S_OK);
    ASSERT_EQ(drm()->CreateContainer("c", none, 7, 0x11F), S_OK);
    ASSERT_EQ(drm()->CreateStringTable("t", none, 7, 0x10F), S_OK);
    // What is dropped depends on the kind. From 0x10F the integer and the string table lose the
    // replace bit 0x1 and keep 0x10E. The string also loses 0x4 and 0x8, which leaves 0x102. The
    // container keeps its whole 0x11F.
    const struct
    {
        const char* name;
        uint32_t flags;
        uint32_t kind;
    } expected[] = {{"i", 0x10E, kXDataResource_Int32},
                    {"s", 0x102, kXDataResource_String},
                    {"c", 0x11F, kXDataResource_Container},
                    {"t", 0x10E, kXDataResource_StringTable}};
    for (const auto& e : expected)
    {
        HuxPtr<IXDataResourceDescriptor> resource;
        ASSERT_EQ(drm()->Find(e.name, resource.Receive()), S_OK) << e.name;
        EXPECT_EQ(resource->GetFlags(), e.flags) << e.name;
        EXPECT_EQ(resource->GetSection(), 7) << e.name;
        EXPECT_EQ(resource->GetKind(), e.kind) << e.name;
    }
    EXPECT_EQ(drm()->GetUsedSlotCount(), 4u);
}

TEST_F(DataResourceManager, AnUpdateFollowsTheReplaceAndSectionBits)
{
    // A row gives the flags, section and value of the update, the status it must answer, and the
    // value and section that must be stored afterwards.
    struct Case
    {
        uint32_t flags;
        uint8_t section;
        int32_t value;
        HRESULT status;
        int32_t stored;
        uint8_t storedSection;
    };
    // The resource holds 3 in section 2 before each case.
    const Case cases[] = {
        {0x0, 2, 4, E_FAIL, 3, 2},                             // no replace bit
        {0x1, 2, 3, S_FALSE, 3, 2},                            // the value is stored already
        {0x1, 2, 4, S_OK, 4, 2},    {0x1, 5, 4, E_FAIL, 3, 2}, // another section
        {0x5, 5, 4, S_OK, 4, 2},                               // keep: the stored section stands
        {0x9, 5, 4, S_OK, 4, 5},                               // move: the section becomes the argument
        {0x8, 5, 4, E_FAIL, 3, 2},                             // moving needs the replace bit too
    };
    for (const Case& c : cases)
    {
        // The result is ignored because there is nothing to remove before the first case. Removing
        // and creating anew keeps a case from inheriting the value or section of the one before.
        drm()->Remove("Lives");
        ASSERT_EQ(drm()->CreateInt("Lives", 3, 2, 0), S_OK);
        EXPECT_EQ(drm()->CreateInt("Lives", c.value, c.section, c.flags), c.status) << "flags " << c.flags;
        // The stored value and section are read back after refusals too, since a refused update
        // must leave both as they were.
        int32_t stored = 0;
        ASSERT_EQ(drm()->GetInt("Lives", &stored), S_OK);
        EXPECT_EQ(stored, c.stored) << "flags " << c.flags;
        HuxPtr<IXDataResourceDescriptor> resource;
        ASSERT_EQ(drm()->Find("Lives", resource.Receive()), S_OK);
        EXPECT_EQ(resource->GetSection(), c.storedSection) << "flags " << c.flags;
    }
}

TEST_F(DataResourceManager, ACreateOfAnotherKindFailsEvenWithReplace)
{
    // The section is 0 throughout and the replace bit is set in all seven attempts, so the
    // difference in kind is the one ground left for refusing them.
    ASSERT_EQ(drm()->CreateFloat("Gravity", 9.5f, 0, 0), S_OK);
    const XVector3f wind = {1, 2, 3};
    const XColor4ub sky = {1, 2, 3, 4};
    EXPECT_EQ(drm()->CreateInt("Gravity", 1, 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateUint("Gravity", 1, 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateVector("Gravity", &wind, 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateColour("Gravity", &sky, 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateString("Gravity", "x", 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateContainer("Gravity", nullptr, 0, 1), E_FAIL);
    EXPECT_EQ(drm()->CreateStringTable("Gravity", nullptr, 0, 1), E_FAIL);
    float stored = 0;
    // After seven refusals the float is read back to show that none of them wrote into its
    // storage.
    ASSERT_EQ(drm()->GetFloat("Gravity", &stored), S_OK);
    EXPECT_EQ(stored, 9.5f);
}

TEST_F(DataResourceManager, AStringUpdateStoresWithKeepAndMovesWithMove)
{
    struct Case
    {
        uint32_t flags;
        uint8_t section;
        const char* value;
        HRESULT status;
        const char* stored;
        uint8_t storedSection;
    };
    // The last row sets both the keep bit 0x4 and the move bit 0x8 beside the replace bit. Keep
    // wins: the text becomes "b" and the section stays 2. The second row repeats the stored text
    // and answers S_FALSE.
    const Case cases[] = {
        {0x0, 2, "b", E_FAIL, "a", 2}, {0x1, 2, "a", S_FALSE, "a", 2}, {0x1, 9, "b", E_FAIL, "a", 2},
        {0x5, 9, "b", S_OK, "b", 2},   {0x9, 9, "b", S_OK, "b", 9},    {0xD, 9, "b", S_OK, "b", 2},
    };
    for (const Case& c : cases)
    {
        drm()->Remove("Title");
        ASSERT_EQ(drm()->CreateString("Title", "a", 2, 0), S_OK);
        EXPECT_EQ(drm()->CreateString("Title", c.value, c.section, c.flags), c.status) << "flags " << c.flags;
        const char* stored = nullptr;
        ASSERT_EQ(drm()->GetString("Title", &stored), S_OK);
        EXPECT_STREQ(stored, c.stored) << "flags " << c.flags;
        HuxPtr<IXDataResourceDescriptor> resource;
        ASSERT_EQ(drm()->Find("Title", resource.Receive()), S_OK);
        EXPECT_EQ(resource->GetSection(), c.storedSection) << "flags " << c.flags;
    }
}

TEST_F(DataResourceManager, ANewContainerResourceHoldsACopyAndDestroysAFloatingOriginal)
{
    HuxPtr<XIntResourceDetails> kept = MakeHolder(5);
    // The manager stores a copy and takes no reference to the original, so the caller's object
    // still has a count of 1 and can be changed without touching the resource.
    ASSERT_EQ(drm()->CreateContainer("Kept", kept, 0, 0), S_OK);
    XContainer* stored = nullptr;
    ASSERT_EQ(drm()->GetContainer("Kept", &stored), S_OK);
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored, static_cast<XContainer*>(kept.Get()));
    EXPECT_EQ(static_cast<XIntResourceDetails*>(stored)->m_value, 5);
    EXPECT_EQ(kept->GetRefCount(), 1u);

    // A container nobody holds is the manager's to dispose of: the copy stays, the original goes.
    const uint32_t live = XIntResourceDetails::GetStaticClass()->GetLiveCount();
    XIntResourceDetails* floating = static_cast<XIntResourceDetails*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_XIntResourceDetails))));
    floating->m_value = 6;
    // A count of zero marks the object as floating. Had the test put it in a HuxPtr, the manager
    // would have found a holder and left it alone.
    ASSERT_EQ(floating->GetRefCount(), 0u);
    ASSERT_EQ(drm()->CreateContainer("Floating", floating, 0, 0), S_OK);
    // `live` was read before the floating object was made. The object and its copy would make two
    // more, so a rise of one shows that the original was destroyed.
    EXPECT_EQ(XIntResourceDetails::GetStaticClass()->GetLiveCount(), live + 1);
    ASSERT_EQ(drm()->GetContainer("Floating", &stored), S_OK);
    // The value is read from the copy, which shows that the fields were copied before the original
    // went.
    EXPECT_EQ(static_cast<XIntResourceDetails*>(stored)->m_value, 6);
}

TEST_F(DataResourceManager, AContainerUpdateCopiesSharesOrReleasesByItsFlags)
{
    HuxPtr<XIntResourceDetails> first = MakeHolder(1);
    ASSERT_EQ(drm()->CreateContainer("Box", first, 2, 0), S_OK);
    XContainer* stored = nullptr;
    ASSERT_EQ(drm()->GetContainer("Box", &stored), S_OK);
    // Remembers the address of the stored copy, so that an update which copies fields can be told
    // from one which swaps the object.
    XContainer* const copy = stored;

    // Without the replace bit the update fails, but a section moved before the check stays moved.
    HuxPtr<XIntResourceDetails> second = MakeHolder(2);
    // The move bit acts before the replace bit is tested: the call fails and yet the resource
    // passes from section 2 to section 4.
    EXPECT_EQ(drm()->CreateContainer("Box", second, 4, 0x8), E_FAIL);
    HuxPtr<IXDataResourceDescriptor> resource;
    ASSERT_EQ(drm()->Find("Box", resource.Receive()), S_OK);
    EXPECT_EQ(resource->GetSection(), 4);
    // This has the replace bit but names the old section 2. It fails because the resource now lies
    // in section 4, which confirms the move.
    EXPECT_EQ(drm()->CreateContainer("Box", second, 2, 0x1), E_FAIL);

    // Copying keeps the stored object and takes the new fields.
    EXPECT_EQ(drm()->CreateContainer("Box", second, 4, 0x1), S_OK);
    ASSERT_EQ(drm()->GetContainer("Box", &stored), S_OK);
    // The address is unchanged while the value went from 1 to 2, so anyone who borrowed the
    // pointer sees the new fields.
    EXPECT_EQ(stored, copy);
    EXPECT_EQ(static_cast<XIntResourceDetails*>(stored)->m_value, 2);

    // A container of another class is refused, copied or shared.
    HuxPtr<XDataBank> other(static_cast<XDataBank*>(XContainer::FromSerializable(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_XDataBank)))));
    // The first attempt asks for a copy, the second adds the bit 0x10 that asks for sharing. An
    // XDataBank cannot take the place of an XIntResourceDetails in either way.
    EXPECT_EQ(drm()->CreateContainer("Box", other, 4, 0x1), E_FAIL);
    EXPECT_EQ(drm()->CreateContainer("Box", other, 4, 0x11), E_FAIL);

    // Sharing takes the very object.
    EXPECT_EQ(drm()->CreateContainer("Box", second, 4, 0x11), S_OK);
    ASSERT_EQ(drm()->GetContainer("Box", &stored), S_OK);
    // From here on the resource and the test hold one object between them, so a change made
    // through `second` would show in the resource.
    EXPECT_EQ(stored, static_cast<XContainer*>(second.Get()));

    // Null releases it.
    EXPECT_EQ(drm()->CreateContainer("Box", nullptr, 4, 0x1), S_OK);
    ASSERT_EQ(drm()->GetContainer("Box", &stored), S_OK);
    EXPECT_EQ(stored, nullptr);
    // The count is back to the test's own reference: the null update gave up the one that sharing
    // had added.
    EXPECT_EQ(second->GetRefCount(), 1u);
}

TEST_F(DataResourceManager, RemoveWaitsForOtherHoldersAndKeepsLaterNamesReachable)
{
    const uint32_t capacity = manager->GetCapacity();
    // Three names with home slot 7 make one probe sequence. The first sits in slot 7 and the
    // second, finding it taken, in slot 8.
    const std::vector<std::string> names = NamesAtHome(capacity, 7, 3);
    ASSERT_EQ(drm()->CreateInt(names[0].c_str(), 0, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateInt(names[1].c_str(), 1, 0, 0), S_OK);
    EXPECT_EQ(SlotOf(drm(), names[0].c_str()), 7u);
    EXPECT_EQ(SlotOf(drm(), names[1].c_str()), 8u);

    HuxPtr<IXDataResourceDescriptor> held;
    ASSERT_EQ(drm()->Find(names[0].c_str(), held.Receive()), S_OK);
    // Find added a reference for `held`, so the table is no longer the one holder and Remove
    // refuses. Clearing `held` is what lets the next call succeed.
    EXPECT_EQ(drm()->Remove(names[0].c_str()), E_FAIL);
    held = nullptr;
    EXPECT_EQ(drm()->Remove(names[0].c_str()), S_OK);
    EXPECT_EQ(drm()->Remove(names[0].c_str()), E_FAIL);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 1u);
    // The slot is marked as removed and not made empty. A search stops at an empty slot, so
    // without the mark the search for names[1] would end at slot 7 and never reach slot 8.
    EXPECT_EQ(manager->GetTable().GetRemovedCount(), 1u);

    // The name past the removed slot is still found; a new name takes the removed slot.
    int32_t value = -1;
    EXPECT_EQ(drm()->GetInt(names[1].c_str(), &value), S_OK);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(drm()->CreateInt(names[2].c_str(), 2, 0, 0), S_OK);
    // The third name also starts at slot 7 and may use the marked slot, but the search has to go
    // on past it first to make sure that the name is not further along.
    EXPECT_EQ(SlotOf(drm(), names[2].c_str()), 7u);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 2u);
}

TEST_F(DataResourceManager, RenameMovesAloneHeldResourcesToAbsentNames)
{
    ASSERT_EQ(drm()->CreateInt("Old", 1, 3, 0), S_OK);
    ASSERT_EQ(drm()->CreateInt("Other", 2, 3, 0), S_OK);
    // The target name is taken, so the rename is refused and both resources keep their names.
    EXPECT_EQ(drm()->Rename("Old", "Other"), E_FAIL);
    EXPECT_EQ(drm()->Rename("Missing", "New"), E_FAIL);
    HuxPtr<IXDataResourceDescriptor> held;
    ASSERT_EQ(drm()->Find("Old", held.Receive()), S_OK);
    // A resource that someone else holds cannot be renamed, by the same rule that stops its
    // removal.
    EXPECT_EQ(drm()->Rename("Old", "New"), E_FAIL);
    held = nullptr;

    ASSERT_EQ(drm()->Rename("Old", "New"), S_OK);
    int32_t value = 0;
    EXPECT_EQ(drm()->GetInt("Old", &value), E_FAIL);
    ASSERT_EQ(drm()->GetInt("New", &value), S_OK);
    EXPECT_EQ(value, 1);
    ASSERT_EQ(drm()->GetInt("Other", &value), S_OK);
    EXPECT_EQ(value, 2);
    // A rename neither adds nor loses a resource, although it gives up one slot and takes another.
    EXPECT_EQ(drm()->GetUsedSlotCount(), 2u);
}

TEST_F(DataResourceManager, TheCacheIsOnlyAHint)
{
    ASSERT_EQ(drm()->CreateInt("Speed", 4, 0, 0), S_OK);
    // The pointer and the copy have the same text at two addresses, so lookups by either must
    // agree whichever was used last.
    const char* name = "Speed";
    const std::string copy = name;
    int32_t value = 0;
    // The same characters at another address, and the same address again.
    EXPECT_EQ(drm()->GetInt(copy.c_str(), &value), S_OK);
    EXPECT_EQ(drm()->GetInt(name, &value), S_OK);
    EXPECT_EQ(drm()->GetInt(name, &value), S_OK);
    ASSERT_EQ(drm()->Rename(name, "Pace"), S_OK);
    // The resource last found through this address is now called "Pace". A cache that trusted the
    // address alone would still answer with it.
    EXPECT_EQ(drm()->GetInt(name, &value), E_FAIL);
    // A buffer whose text changes under the same address.
    char buffer[8] = "Pace";
    EXPECT_EQ(drm()->GetInt(buffer, &value), S_OK);
    std::strcpy(buffer, "Race");
    // Here the address stays and the text changes from "Pace" to "Race", so the cache has to
    // compare the characters before it uses what it remembers.
    EXPECT_EQ(drm()->GetInt(buffer, &value), E_FAIL);
}

TEST_F(DataResourceManager, GettersAnswerOnlyTheirOwnKind)
{
    const XVector3f wind = {1.5f, -2.0f, 0.25f};
    const XColor4ub sky = {10, 20, 30, 40};
    HuxPtr<XIntResourceDetails> box = MakeHolder(9);
    ASSERT_EQ(drm()->CreateInt("Int32", -7, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateUint("Uint32", 0xFFFFFFF0u, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateFloat("Float32", 0.5f, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateVector("Vector", &wind, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateString("String", "text", 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateContainer("Container", box, 0, 0), S_OK);
    // The box is not a string table, and the create accepts it all the same: the kind of the
    // resource comes from the method that made it, not from the class of the object.
    ASSERT_EQ(drm()->CreateStringTable("StringTable", box, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateColour("Color", &sky, 0, 0), S_OK);

    // Each resource is named for its kind.
    const char* names[] = {"Int32",  "Uint32",    "Float32",     "Vector",
                           "String", "Container", "StringTable", "Color"};
    // The loop number serves as the expected kind and as the index into `names`, so that list must
    // stay in the order of the kind numbers.
    for (uint32_t kind = 0; kind < 8; ++kind)
    {
        uint32_t found = 99;
        ASSERT_EQ(drm()->GetKind(names[kind], &found), S_OK);
        EXPECT_EQ(found, kind);
        HuxPtr<IXDataResourceDescriptor> resource;
        ASSERT_EQ(drm()->Find(names[kind], resource.Receive()), S_OK);
        EXPECT_STREQ(resource->GetKindName(), names[kind]);
        // Every getter of another kind fails and leaves its output alone.
        int32_t i = 11;
        uint32_t u = 12;
        float f = 13;
        XVector3f v = {14, 14, 14};
        const char* s = "untouched";
        XContainer* c = box;
        XColor4ub k = {15, 15, 15, 15};
        EXPECT_EQ(drm()->GetInt(names[kind], &i), kind == 0 ? S_OK : E_FAIL);
        EXPECT_EQ(drm()->GetUint(names[kind], &u), kind == 1 ? S_OK : E_FAIL);
        EXPECT_EQ(drm()->GetFloat(names[kind], &f), kind == 2 ? S_OK : E_FAIL);
        EXPECT_EQ(drm()->GetVector(names[kind], &v), kind == 3 ? S_OK : E_FAIL);
        EXPECT_EQ(drm()->GetString(names[kind], &s), kind == 4 ? S_OK : E_FAIL);
        // The two container getters get pointers of their own, both starting at the box, so that
        // one cannot hide what the other wrote.
        XContainer* container = c;
        EXPECT_EQ(drm()->GetContainer(names[kind], &container), kind == 5 ? S_OK : E_FAIL);
        XContainer* table = c;
        EXPECT_EQ(drm()->GetStringTable(names[kind], &table), kind == 6 ? S_OK : E_FAIL);
        EXPECT_EQ(drm()->GetColour(names[kind], &k), kind == 7 ? S_OK : E_FAIL);
        EXPECT_EQ(i, kind == 0 ? -7 : 11);
        EXPECT_EQ(u, kind == 1 ? 0xFFFFFFF0u : 12u);
        EXPECT_EQ(f, kind == 2 ? 0.5f : 13.0f);
        EXPECT_EQ(v.y, kind == 3 ? -2.0f : 14.0f);
        EXPECT_STREQ(s, kind == 4 ? "text" : "untouched");
        // For kind 5 the getter gives the resource's own copy, which is another object than the
        // box, so the pointers differ. For the other kinds the pointer must still be the box.
        EXPECT_EQ(container == c, kind != 5);
        EXPECT_EQ(table == c, kind != 6);
        EXPECT_EQ(k.a, kind == 7 ? 40 : 15);
    }
    uint32_t kind = 0;
    EXPECT_EQ(drm()->GetKind("Missing", &kind), E_FAIL);
    // Unlike the getters above, GetKind does write its output when it fails: the caller finds the
    // undefined kind there.
    EXPECT_EQ(kind, static_cast<uint32_t>(kXDataResource_Undefined));
    EXPECT_EQ(drm()->CheckKinds(), S_OK);
}

TEST_F(DataResourceManager, EnumerateVisitsEveryResourceOnceInSlotOrder)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(drm()->CreateInt(("e" + std::to_string(i)).c_str(), i, 0, 0), S_OK);
    uint32_t cursor = 0;
    uint32_t previous = 0;
    std::vector<std::string> seen;
    HuxPtr<IXDataResourceDescriptor> resource;
    while (drm()->Enumerate(&cursor, resource.Receive()) == S_FALSE)
    {
        // The cursor has to grow with every resource handed out. Together with the count of 20
        // below, this shows that no slot was visited twice.
        EXPECT_TRUE(seen.empty() || cursor > previous);
        previous = cursor;
        seen.push_back(resource->GetName());
    }
    // The walk ends with the cursor at the capacity, one past the last slot, whether or not the
    // last slots were in use.
    EXPECT_EQ(cursor, manager->GetCapacity());
    EXPECT_EQ(seen.size(), 20u);
    IXDataResourceDescriptor* last = resource.Get();
    // Asking again at the end answers S_OK once more and does not move the cursor, so a finished
    // walk does not start over.
    EXPECT_EQ(drm()->Enumerate(&cursor, &last), S_OK);
    EXPECT_EQ(cursor, manager->GetCapacity());
}

TEST_F(DataResourceManager, AWalkThatRemovesAsItGoesReachesEveryResource)
{
    // 50 of 61 slots: removing soon leaves more removed slots than empty ones.
    constexpr int kCount = 50;
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(drm()->CreateInt(("w" + std::to_string(i)).c_str(), i, 0, 0), S_OK);
    std::vector<std::string> removed;
    uint32_t cursor = 0;
    HuxPtr<IXDataResourceDescriptor> resource;
    while (drm()->Enumerate(&cursor, resource.Receive()) == S_FALSE)
    {
        // The name is copied and the reference dropped before the removal. Remove refuses a
        // resource that is still held, and the resource's own name cannot be relied on once it is
        // gone.
        const std::string name = resource->GetName();
        resource = nullptr;
        ASSERT_EQ(drm()->Remove(name.c_str()), S_OK) << name;
        removed.push_back(name);
    }
    // Eleven slots are empty at the start, so from the twelfth removal on more slots are marked
    // than empty. A removal that tidied the table at that point would move resources behind the
    // cursor, and the walk would miss them.
    EXPECT_EQ(removed.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(drm()->GetUsedSlotCount(), 0u);

    // The next insertion clears the removed slots away; every name goes in again.
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(drm()->CreateInt(("w" + std::to_string(i)).c_str(), -i, 0, 0), S_OK);
    // Zero marks left shows that inserting, and not removing, is the moment at which the table is
    // cleaned.
    EXPECT_EQ(manager->GetTable().GetRemovedCount(), 0u);
    manager->GetTable().Validate();
}

TEST_F(DataResourceManager, ARenameMovesNoOtherResource)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(drm()->CreateInt(("r" + std::to_string(i)).c_str(), i, 0, 0), S_OK);
    // As many removed slots as empty ones; a rename into an empty slot tips the balance.
    for (int i = 0; i < 11; ++i)
        ASSERT_EQ(drm()->Remove(("r" + std::to_string(i)).c_str()), S_OK);
    const XDataResourceTable& table = manager->GetTable();
    // The setup depends on this balance: 39 resources, 11 removed slots and 11 empty ones.
    ASSERT_EQ(table.GetRemovedCount(), 11u);
    std::string target;
    // Looks for a name whose home slot is truly empty. A marked slot would not do, because filling
    // one and leaving another would keep the count at 11, whereas this rename makes 12 marks
    // against 10 empty slots.
    for (int i = 0; target.empty(); ++i)
    {
        const std::string name = "t" + std::to_string(i);
        const uint32_t home = XPjwHash(name.c_str()) % manager->GetCapacity();
        if (table.At(home) == nullptr && !table.IsMarkedRemoved(home))
            target = name;
    }
    // Takes the slots of r12 to r49, the resources that the rename does not concern.
    auto slots = [&]
    {
        std::vector<uint32_t> found;
        for (int i = 12; i < 50; ++i)
            found.push_back(SlotOf(drm(), ("r" + std::to_string(i)).c_str()));
        return found;
    };
    const std::vector<uint32_t> before = slots();
    ASSERT_EQ(drm()->Rename("r11", target.c_str()), S_OK);
    // A create in this state might rebuild the table; a rename must not, so that walks and slot
    // numbers of other resources stay valid.
    EXPECT_EQ(slots(), before);
    int32_t value = 0;
    ASSERT_EQ(drm()->GetInt(target.c_str(), &value), S_OK);
    EXPECT_EQ(value, 11);
}

TEST_F(DataResourceManager, FindReplacesOrClearsTheCallersReference)
{
    ASSERT_EQ(drm()->CreateInt("A", 1, 0, 0), S_OK);
    HuxPtr<IXDataResourceDescriptor> resource;
    ASSERT_EQ(drm()->Find("A", resource.Receive()), S_OK);
    IXDataResourceDescriptor* raw = resource.Get();
    // The table has one reference and `resource` another, so adding a third answers 3. The extra
    // one is given back at once.
    EXPECT_EQ(raw->AddRef(), 3u);
    raw->Release();
    IXDataResourceDescriptor* out = raw;
    // This reference belongs to `out`, which Find takes over as a pointer already holding
    // something.
    raw->AddRef();
    EXPECT_EQ(drm()->Find("B", &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    // The answer is 3 again, so the count had gone back to 2: the failed Find released the
    // reference in `out` before setting it to null.
    EXPECT_EQ(raw->AddRef(), 3u);
    raw->Release();
}

TEST_F(SmallDataResourceManager, AFullTableRefusesNewNamesWithoutHarm)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(drm()->CreateInt(("f" + std::to_string(i)).c_str(), i, 0, 0), S_OK);
    EXPECT_EQ(drm()->CreateInt("more", 9, 0, 0), E_FAIL);
    EXPECT_EQ(drm()->CreateString("more", "x", 0, 0), E_FAIL);
    // The rename would free the slot of "f0", but with no slot open for the new name it is
    // refused, and "f0" must stay where it was with its value.
    EXPECT_EQ(drm()->Rename("f0", "more"), E_FAIL);
    int32_t value = -1;
    ASSERT_EQ(drm()->GetInt("f0", &value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 4u);
    ASSERT_EQ(drm()->Remove("f1"), S_OK);
    // One removal makes room for one name: the marked slot counts as free for a new resource even
    // though the table has no empty slot.
    EXPECT_EQ(drm()->CreateInt("more", 9, 0, 0), S_OK);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 4u);
}

TEST_F(DataResourceManager, AHundredThousandNamesComeAndGoWithoutFillingTheTable)
{
    // 61 slots, 50 names alive at a time; every hundredth step an old name comes back.
    constexpr int kSteps = 100000;
    constexpr int kAlive = 50;
    // Every step uses a name never seen before, so a table that did not win back its removed slots
    // would run out of its 61 within the first steps.
    auto name = [](int i) { return "res" + std::to_string(i); };
    for (int i = 0; i < kSteps; ++i)
    {
        ASSERT_EQ(drm()->CreateInt(name(i).c_str(), i, 0, 0), S_OK) << "step " << i;
        if (i >= kAlive)
        {
            // From step 50 on the oldest name goes after the new one has come, so 51 names are
            // alive for a moment and 50 at the end of the step.
            ASSERT_EQ(drm()->Remove(name(i - kAlive).c_str()), S_OK) << "step " << i;
        }
        if (i % 100 == 99 && i >= 2 * kAlive)
        {
            // The first return is at step 199, with res99, which was removed at step 149. Creating
            // it without the replace bit also proves that no trace of the old resource is found.
            const std::string back = name(i - 2 * kAlive);
            ASSERT_EQ(drm()->CreateInt(back.c_str(), -i, 0, 0), S_OK) << "step " << i;
            ASSERT_EQ(drm()->Remove(back.c_str()), S_OK) << "step " << i;
        }
        // During the first 50 steps the count grows by one a step; after that it must stand at 50,
        // returning names included.
        ASSERT_EQ(drm()->GetUsedSlotCount(), static_cast<uint32_t>(i < kAlive ? i + 1 : kAlive));
    }
    // The survivors are res99950 to res99999, and they must still be reachable after all the
    // rebuilding. The name just before them, res99949, must be gone.
    for (int i = kSteps - kAlive; i < kSteps; ++i)
    {
        int32_t value = -1;
        ASSERT_EQ(drm()->GetInt(name(i).c_str(), &value), S_OK);
        EXPECT_EQ(value, i);
    }
    int32_t value = 0;
    EXPECT_EQ(drm()->GetInt(name(kSteps - kAlive - 1).c_str(), &value), E_FAIL);
}

TEST_F(DataResourceManager, BatchesGoOnPastFailuresAndAnswerTheLast)
{
    const XDataIntRecord ints[] = {{"a", 1, 0, 10}, {"a", 1, 0, 11}, {"b", 2, 0x40, 12}};
    // The second record fails because "a" exists and has no replace bit. The third is still
    // carried out, and its success does not hide the failure in the answer.
    EXPECT_EQ(drm()->CreateInts(ints, 3), E_FAIL);
    int32_t value = 0;
    ASSERT_EQ(drm()->GetInt("a", &value), S_OK);
    EXPECT_EQ(value, 10);
    ASSERT_EQ(drm()->GetInt("b", &value), S_OK);
    EXPECT_EQ(value, 12);

    const XDataStringRecord strings[] = {{"s", 0, 0, "one"}, {"s", 0, 1, "two"}};
    // The same name twice is no failure here, because the second record carries the replace bit
    // and overwrites "one" with "two".
    EXPECT_EQ(drm()->CreateStrings(strings, 2), S_OK);
    const char* text = nullptr;
    ASSERT_EQ(drm()->GetString("s", &text), S_OK);
    EXPECT_STREQ(text, "two");

    static const CLSID kUnknown = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
    // Three cases for the class id: a known one makes an instance, null makes a resource without
    // an object, and an unknown one fails and creates no resource.
    const XDataContainerRecord containers[] = {
        {"made", 0, 0, &CLSID_XIntResourceDetails}, {"empty", 0, 0, nullptr}, {"bad", 0, 0, &kUnknown}};
    const uint32_t live = XIntResourceDetails::GetStaticClass()->GetLiveCount();
    EXPECT_EQ(drm()->CreateContainers(containers, 3), E_FAIL);
    XContainer* container = nullptr;
    ASSERT_EQ(drm()->GetContainer("made", &container), S_OK);
    EXPECT_NE(container, nullptr);
    // The instance made for the record went; the resource's copy stayed.
    EXPECT_EQ(XIntResourceDetails::GetStaticClass()->GetLiveCount(), live + 1);
    ASSERT_EQ(drm()->GetContainer("empty", &container), S_OK);
    EXPECT_EQ(container, nullptr);
    uint32_t kind = 0;
    EXPECT_EQ(drm()->GetKind("bad", &kind), E_FAIL);

    const XDataStringTableRecord tables[] = {{"t", 0, 0}};
    EXPECT_EQ(drm()->CreateStringTables(tables, 1), S_OK);
    ASSERT_EQ(drm()->GetKind("t", &kind), S_OK);
    EXPECT_EQ(kind, static_cast<uint32_t>(kXDataResource_StringTable));

    const XDataUintRecord uints[] = {{"u", 0, 0, 5}};
    const XDataFloatRecord floats[] = {{"f", 0, 0, 2.5f}};
    const XDataVectorRecord vectors[] = {{"v", 0, 0, {1, 2, 3}}};
    const XDataColourRecord colours[] = {{"c", 0, 0, {1, 2, 3, 4}}};
    EXPECT_EQ(drm()->CreateUints(uints, 1), S_OK);
    EXPECT_EQ(drm()->CreateFloats(floats, 1), S_OK);
    EXPECT_EQ(drm()->CreateVectors(vectors, 1), S_OK);
    EXPECT_EQ(drm()->CreateColours(colours, 1), S_OK);
    XVector3f v = {};
    ASSERT_EQ(drm()->GetVector("v", &v), S_OK);
    EXPECT_EQ(v.z, 3.0f);
}

TEST_F(DataResourceManager, ShutdownEmptiesTheTableAndAHeldResourceStaysReadable)
{
    ASSERT_EQ(drm()->CreateString("Kept", "still here", 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateInt("Gone", 1, 0, 0), S_OK);
    // The removal leaves a marked slot, which gives the last check of this test something to find
    // cleared.
    ASSERT_EQ(drm()->Remove("Gone"), S_OK);
    HuxPtr<IXDataResourceDescriptor> held;
    ASSERT_EQ(drm()->Find("Kept", held.Receive()), S_OK);
    ASSERT_EQ(drm()->Initialise(), S_OK);
    EXPECT_EQ(drm()->Shutdown(), S_OK);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 0u);
    const char* text = nullptr;
    EXPECT_EQ(drm()->GetString("Kept", &text), E_FAIL);
    EXPECT_STREQ(held->GetName(), "Kept");
    // The answer 2 means that the count was 1 before: the table has let go, and `held` alone keeps
    // the resource and its name alive.
    EXPECT_EQ(held->AddRef(), 2u);
    held->Release();
    // Removed marks go with the table's contents.
    EXPECT_EQ(manager->GetTable().GetRemovedCount(), 0u);
}

// The PJW hash over signed bytes picks the home slot (h mod capacity) a new name lands in when
// nothing is in its way: 0x0B0405A2 mod 61 is 42, 0x0FF2FD7F mod 61 is 3.
TEST_F(DataResourceManager, ANewNameSitsInItsPjwHomeSlot)
{
    EXPECT_EQ(XPjwHash("EffectsPass:EffectsLayer"), 0x0B0405A2u);
    // The bytes 0xE9 and 0xFF enter the hash as negative numbers, so hashing them as unsigned
    // would give another value and another slot. The letter t is no hexadecimal digit and
    // therefore ends the escape before it.
    EXPECT_EQ(XPjwHash("\xE9t\xE9\xFF"), 0x0FF2FD7Fu);
    EXPECT_EQ(XPjwHash(""), 0u);
    ASSERT_EQ(drm()->CreateInt("EffectsPass:EffectsLayer", 1, 0, 0), S_OK);
    ASSERT_EQ(drm()->CreateInt("\xE9t\xE9\xFF", 2, 0, 0), S_OK);
    // The table is empty and the two homes differ, so neither name is pushed on and the slot
    // reported is the home slot itself.
    EXPECT_EQ(SlotOf(drm(), "EffectsPass:EffectsLayer"), 42u);
    EXPECT_EQ(SlotOf(drm(), "\xE9t\xE9\xFF"), 3u);
}
