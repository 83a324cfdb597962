// Data resource banks: saving a section to a file and loading it back with the merge rules,
// banks in object streams, selection by flags, refused and damaged files, and clearing a section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataResourceFixture.h"
#include "HUX/src/Xrm/MemoryFileStorage.h"
#include "XBase/HuxReadObject.h"
#include "XBase/XBinaryObjectIn.h"
#include "XBase/XBinaryObjectOut.h"
#include "XCtr/XContainer.h"
#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/data/XDataResourceTable.h"
#include "XS/shaders/XStringTable.h"

namespace
{
template <class T> HuxPtr<T> Make()
{
    // CreateInstance answers an IXUnknown, so the object is taken to IXSerializable and then to
    // its container before the cast to T. T must therefore be a container class. The HuxPtr
    // returned keeps the instance alive for the caller.
    IXUnknown* made = T::GetStaticClass()->CreateInstance();
    return HuxPtr<T>(static_cast<T*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made))));
}

// The names an array of the bank lists, in order.
std::vector<std::string> Names(const HuxArrayRef<HuxContainerArray>& array)
{
    // The items are cast to XResourceDetails without a check, so the array passed in must hold
    // resource details and nothing else. The stored order is kept because the callers compare it.
    std::vector<std::string> names;
    IXSerializable* const* items = array.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        names.emplace_back(static_cast<XResourceDetails*>(XContainer::FromSerializable(items[i]))->m_name);
    return names;
}

// Reads a complete archive from memory and answers its root as a bank. The class is compared first
// because the static_cast at the end checks nothing itself.
HuxPtr<XDataBank> ReadBankBytes(const std::string& bytes)
{
    HuxPtr<IXSerializable> root;
    EXPECT_EQ(HuxReadObjectFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), root.Receive()),
              S_OK);
    EXPECT_TRUE(root);
    EXPECT_EQ(root->GetClass(), XDataBank::GetStaticClass());
    return HuxPtr<XDataBank>(static_cast<XDataBank*>(XContainer::FromSerializable(root)));
}

class DataBanks : public DataResourceTest
{
protected:
    void SetUp() override
    {
        // The memory storage is made after the base fixture is up and dropped before it goes down,
        // so the two nest in SetUp and TearDown.
        DataResourceTest::SetUp();
        files = std::make_unique<DefaultMemoryStorage>();
    }
    void TearDown() override
    {
        files.reset();
        DataResourceTest::TearDown();
    }

    // Gives the tests direct access to the bytes and the open calls behind the "root:/" paths the
    // manager uses.
    MemoryFileStorage& Storage() { return *files->storage; }

    // A section of every kind, with neighbours in another section.
    void FillSection3()
    {
        const XVector3f wind = {1, 2, 3};
        const XColor4ub sky = {9, 8, 7, 6};
        table = Make<XStringTable>();
        const uint16_t units[] = {'o', 'k'};
        ASSERT_EQ(table->AppendString(units, 2), S_OK);
        // The box holds 42 so that the tests can recognise its contents after a save and a load,
        // when the object itself is a different one.
        HuxPtr<XIntResourceDetails> box = Make<XIntResourceDetails>();
        box->m_value = 42;
        // The integers go in as b, a, C so that a bank listing them in creation order would fail
        // the order test. Ten resources land in section 3. Flag 0x40 marks "b" here and
        // "elsewhere" in section 4, which gives the selection by flags something to find in two
        // sections.
        ASSERT_EQ(drm()->CreateInt("b", 2, 3, 0x40), S_OK);
        ASSERT_EQ(drm()->CreateInt("a", 1, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateInt("C", 3, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateUint("u", 7, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateFloat("f", 0.5f, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateVector("v", &wind, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateString("s", "text", 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateContainer("box", box, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateContainer("strings", table, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateColour("k", &sky, 3, 0), S_OK);
        ASSERT_EQ(drm()->CreateInt("elsewhere", 5, 4, 0x40), S_OK);
    }

    std::unique_ptr<DefaultMemoryStorage> files;
    HuxPtr<XStringTable> table;
};
} // namespace

TEST_F(DataBanks, ASavedBankListsItsSectionByNameInByteOrder)
{
    FillSection3();
    ASSERT_EQ(drm()->SaveBank("root:/bank.bin", 3, kXDataBank_Binary), S_OK);
    HuxPtr<XDataBank> bank = ReadBankBytes(Storage().Bytes("root:/bank.bin"));
    EXPECT_EQ(bank->m_section, 3);
    // Byte order puts capitals first: 'C' is 0x43 and 'a' is 0x61. A comparison that ignored case
    // would give a, b, C.
    EXPECT_EQ(Names(bank->m_intResources), (std::vector<std::string>{"C", "a", "b"}));
    EXPECT_EQ(Names(bank->m_uintResources), (std::vector<std::string>{"u"}));
    EXPECT_EQ(Names(bank->m_floatResources), (std::vector<std::string>{"f"}));
    EXPECT_EQ(Names(bank->m_vectorResources), (std::vector<std::string>{"v"}));
    EXPECT_EQ(Names(bank->m_stringResources), (std::vector<std::string>{"s"}));
    EXPECT_EQ(Names(bank->m_containerResources), (std::vector<std::string>{"box"}));
    // A container holding a string table is listed with the tables.
    EXPECT_EQ(Names(bank->m_stringTableResources), (std::vector<std::string>{"strings"}));
    EXPECT_EQ(Names(bank->m_colorResources), (std::vector<std::string>{"k"}));
}

TEST_F(DataBanks, AnEmptySectionSavesAnEmptyBank)
{
    FillSection3();
    // No resource is in section 9. Saving it still succeeds and writes a readable bank that
    // carries the section number and eight empty arrays.
    ASSERT_EQ(drm()->SaveBank("root:/empty.bin", 9, kXDataBank_Binary), S_OK);
    HuxPtr<XDataBank> bank = ReadBankBytes(Storage().Bytes("root:/empty.bin"));
    EXPECT_EQ(bank->m_section, 9);
    for (const auto* array : {&bank->m_intResources, &bank->m_uintResources, &bank->m_stringResources,
                              &bank->m_floatResources, &bank->m_vectorResources, &bank->m_containerResources,
                              &bank->m_stringTableResources, &bank->m_colorResources})
        EXPECT_EQ(array->GetCount(), 0u);
}

TEST_F(DataBanks, OnlyTheBinaryFormatIsWritten)
{
    FillSection3();
    // The format is refused after the file has been opened for writing, so a failed save leaves an
    // empty file behind under that name.
    EXPECT_EQ(drm()->SaveBank("root:/text.bin", 3, 0), E_FAIL);
    ASSERT_EQ(Storage().opens.size(), 1u);
    EXPECT_EQ(Storage().opens[0].second & kXStorage_Write, kXStorage_Write);
    EXPECT_EQ(Storage().Bytes("root:/text.bin"), "");
}

TEST_F(DataBanks, ABankLoadsBackIntoAnEmptyTableUnderTheCallersSection)
{
    FillSection3();
    ASSERT_EQ(drm()->SaveBank("root:/bank.bin", 3, kXDataBank_Binary), S_OK);
    // Shutdown empties the table, so what the load brings back can come from the file alone.
    ASSERT_EQ(drm()->Shutdown(), S_OK);
    // The bank was saved as section 3, but the section passed to the load wins: the resources
    // arrive in section 6.
    ASSERT_EQ(drm()->LoadBank("root:/bank.bin", 6, 0), S_OK);
    // Ten is the number of resources section 3 held; the eleventh, "elsewhere", belonged to
    // section 4 and was not saved.
    EXPECT_EQ(drm()->GetUsedSlotCount(), 10u);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 0);

    int32_t i = 0;
    ASSERT_EQ(drm()->GetInt("b", &i), S_OK);
    EXPECT_EQ(i, 2);
    HuxPtr<IXDataResourceDescriptor> b;
    ASSERT_EQ(drm()->Find("b", b.Receive()), S_OK);
    EXPECT_EQ(b->GetSection(), 6);
    // The resource's own flags travel in the bank, while the section does not.
    EXPECT_EQ(b->GetFlags(), 0x40u);
    const char* s = nullptr;
    ASSERT_EQ(drm()->GetString("s", &s), S_OK);
    EXPECT_STREQ(s, "text");
    XVector3f v = {};
    ASSERT_EQ(drm()->GetVector("v", &v), S_OK);
    EXPECT_EQ(v.z, 3.0f);
    XColor4ub k = {};
    ASSERT_EQ(drm()->GetColour("k", &k), S_OK);
    EXPECT_EQ(k.r, 9);
    XContainer* box = nullptr;
    ASSERT_EQ(drm()->GetContainer("box", &box), S_OK);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(static_cast<XIntResourceDetails*>(box)->m_value, 42);
    // The string table comes back as a container resource.
    uint32_t kind = 0;
    // Saving moved this resource to the bank's list of string tables because of what its container
    // held. Loading gives it the container kind again, so GetContainer, and not GetStringTable, is
    // the getter that answers for it.
    ASSERT_EQ(drm()->GetKind("strings", &kind), S_OK);
    EXPECT_EQ(kind, static_cast<uint32_t>(kXDataResource_Container));
    XContainer* strings = nullptr;
    ASSERT_EQ(drm()->GetContainer("strings", &strings), S_OK);
    ASSERT_NE(strings, nullptr);
    EXPECT_EQ(static_cast<XStringTable*>(strings)->GetStringCount(), 1u);
    EXPECT_EQ(drm()->GetKind("elsewhere", &kind), E_FAIL);
}

TEST_F(DataBanks, ExistingNamesChangeOnlyUnderTheReplaceBit)
{
    FillSection3();
    ASSERT_EQ(drm()->SaveBank("root:/bank.bin", 3, kXDataBank_Binary), S_OK);
    // Change the table after saving: values, a kind and a section.
    XContainer* box = nullptr;
    // The pointer is kept only as an address to compare with after the second load. GetContainer
    // lends it without adding a reference, as the count of 1 at the end of the test shows.
    ASSERT_EQ(drm()->GetContainer("box", &box), S_OK);
    ASSERT_EQ(drm()->CreateInt("a", 100, 3, 1), S_OK);
    ASSERT_EQ(drm()->CreateString("s", "changed", 3, 1), S_OK);
    // A create of another kind under a live name fails even with the replace bit, so "b" has to be
    // removed before it can come back as a float.
    ASSERT_EQ(drm()->Remove("b"), S_OK);
    ASSERT_EQ(drm()->CreateFloat("b", 1.5f, 3, 0), S_OK);
    // 0x9 joins the replace bit 0x1 and the move bit 0x8, so "C" takes 300 and goes from section 3
    // to section 7.
    ASSERT_EQ(drm()->CreateInt("C", 300, 7, 0x9), S_OK);

    // Names that exist already do not make the load fail. Without the replace bit it answers S_OK
    // and leaves their values as they were.
    ASSERT_EQ(drm()->LoadBank("root:/bank.bin", 3, 0), S_OK);
    int32_t i = 0;
    ASSERT_EQ(drm()->GetInt("a", &i), S_OK);
    EXPECT_EQ(i, 100);
    const char* s = nullptr;
    ASSERT_EQ(drm()->GetString("s", &s), S_OK);
    EXPECT_STREQ(s, "changed");

    // The same file with the replace bit: "a" goes from 100 back to 1 and "s" from "changed" back
    // to "text", since both still have the saved kind and lie in the section being loaded.
    ASSERT_EQ(drm()->LoadBank("root:/bank.bin", 3, kXDataCreate_Replace), S_OK);
    ASSERT_EQ(drm()->GetInt("a", &i), S_OK);
    EXPECT_EQ(i, 1);
    ASSERT_EQ(drm()->GetString("s", &s), S_OK);
    EXPECT_STREQ(s, "text");
    // Another kind, or another section, keeps what it holds.
    float f = 0;
    ASSERT_EQ(drm()->GetFloat("b", &f), S_OK);
    EXPECT_EQ(f, 1.5f);
    ASSERT_EQ(drm()->GetInt("C", &i), S_OK);
    EXPECT_EQ(i, 300);
    // An existing container resource takes the bank's container by reference.
    XContainer* after = nullptr;
    ASSERT_EQ(drm()->GetContainer("box", &after), S_OK);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, box);
    EXPECT_EQ(static_cast<XIntResourceDetails*>(after)->m_value, 42);
    // One reference, the manager's own: the bank that brought the container in has let go of it,
    // so the resource shares it with nobody.
    EXPECT_EQ(after->GetRefCount(), 1u);
}

TEST_F(DataBanks, ObjectStreamsCarryBanksBySectionAndByFlags)
{
    FillSection3();
    HuxPtr<XMemoryStream> bytes(XMemoryStream::Create());
    {
        // The writer lives in this inner block so that it is released before the bytes are taken
        // out of the stream.
        HuxPtr<IXObjectOutputStream> writer;
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                         writer.ReceiveVoid()),
                  S_OK);
        writer->SetStream(bytes);
        // Selection by flags looks across sections: "b" comes from section 3 and "elsewhere" from
        // section 4, and the bank itself carries section 0.
        ASSERT_EQ(drm()->WriteBankByFlags(writer, 0x40), S_OK);
    }
    const std::string written(reinterpret_cast<const char*>(bytes->GetData()), bytes->GetSize());
    HuxPtr<XDataBank> bank = ReadBankBytes(written);
    EXPECT_EQ(bank->m_section, 0);
    std::vector<std::string> names = Names(bank->m_intResources);
    // The names are sorted before the comparison, so this test asks for the right set and makes no
    // demand on the order of a bank selected by flags.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "elsewhere"}));
    EXPECT_EQ(bank->m_stringResources.GetCount(), 0u);

    // Read back: replace and keep-section; new names land in section 0.
    ASSERT_EQ(drm()->CreateInt("b", 20, 3, 1), S_OK);
    ASSERT_EQ(drm()->Remove("elsewhere"), S_OK);
    // Loading junk leaves an error level behind on purpose. Without it, the level 0 expected after
    // ReadBank would not show that ReadBank starts a fresh log.
    drm()->LoadBankFromMemory("junk", 4, 0, 0);
    ASSERT_NE(drm()->GetMaxErrorLevel(), 0);
    HuxPtr<IXObjectInputStream> reader;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectIn, &IID_IXObjectInputStream,
                                                     reader.ReceiveVoid()),
              S_OK);
    HuxPtr<XMemoryStream> input(
        XMemoryStream::CreateCopy(written.data(), static_cast<uint32_t>(written.size())));
    reader->SetStream(input);
    ASSERT_EQ(drm()->ReadBank(reader), S_OK);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 0);
    int32_t i = 0;
    ASSERT_EQ(drm()->GetInt("b", &i), S_OK);
    // The stored 20 gave way to the written 2, although ReadBank was given no flags by the caller.
    EXPECT_EQ(i, 2);
    HuxPtr<IXDataResourceDescriptor> resource;
    ASSERT_EQ(drm()->Find("b", resource.Receive()), S_OK);
    // The bank says section 0, yet "b" existed in section 3 and stays there. "elsewhere" was
    // removed above, so it counts as new and takes the bank's section.
    EXPECT_EQ(resource->GetSection(), 3);
    ASSERT_EQ(drm()->Find("elsewhere", resource.Receive()), S_OK);
    EXPECT_EQ(resource->GetSection(), 0);
}

TEST_F(DataBanks, AFileThatHoldsNoBankIsRefusedAndReported)
{
    // This resource is here to be counted at the end: after three refused loads it must still be
    // the one resource in the table.
    ASSERT_EQ(drm()->CreateInt("kept", 1, 0, 0), S_OK);
    const HRESULT missing = drm()->LoadBank("root:/missing.bin", 0, 1);
    EXPECT_TRUE(FAILED(missing));
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 1);
    // The path is looked for in its quotes, so the report has to name the file that failed.
    EXPECT_NE(std::string(drm()->GetErrorText()).find("\"root:/missing.bin\""), std::string::npos)
        << drm()->GetErrorText();

    Storage().Put("root:/junk.bin", "MOIK but not really an archive");
    EXPECT_TRUE(FAILED(drm()->LoadBank("root:/junk.bin", 0, 1)));
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 1);
    // Each load starts a fresh log.
    EXPECT_EQ(std::string(drm()->GetErrorText()).find("missing"), std::string::npos);

    // A well-formed archive whose root is another container.
    HuxPtr<XIntResourceDetails> other = Make<XIntResourceDetails>();
    HuxPtr<XMemoryStream> bytes(XMemoryStream::Create());
    HuxPtr<IXObjectOutputStream> writer;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XBinaryObjectOut, &IID_IXObjectOutputStream,
                                                     writer.ReceiveVoid()),
              S_OK);
    writer->SetStream(bytes);
    ASSERT_EQ(writer->WriteObject(other, nullptr), S_OK);
    // The bytes are readable here, so the refusal can only come from the class of the root object,
    // which the report must name.
    EXPECT_EQ(drm()->LoadBankFromMemory(bytes->GetData(), bytes->GetSize(), 0, 1), E_FAIL);
    EXPECT_EQ(drm()->GetMaxErrorLevel(), 1);
    EXPECT_NE(std::string(drm()->GetErrorText()).find("XIntResourceDetails"), std::string::npos)
        << drm()->GetErrorText();
    EXPECT_EQ(drm()->GetUsedSlotCount(), 1u);
}

TEST_F(DataBanks, ClearingASectionEmptiesStringsAndContainersOnly)
{
    FillSection3();
    ASSERT_EQ(drm()->CreateString("other", "stays", 4, 0), S_OK);
    int changes = 0;
    HuxPtr<IXUnknown> hook;
    // The callback receives the address of `changes` as its user pointer. The comma expression
    // adds one to it and then answers S_OK.
    ASSERT_EQ(drm()->AddUpdateHook(
                  "s",
                  [](IXDataResourceDescriptor*, void* count) { return ++*static_cast<int*>(count), S_OK; },
                  &changes, hook.Receive()),
              S_OK);
    // Within section 3 the string becomes empty and the container null, while "a" keeps 1 and the
    // vector keeps its values. The string "other" in section 4 keeps its text.
    EXPECT_EQ(drm()->ClearSection(3), S_OK);
    EXPECT_EQ(changes, 1);
    const char* s = nullptr;
    ASSERT_EQ(drm()->GetString("s", &s), S_OK);
    EXPECT_STREQ(s, "");
    ASSERT_EQ(drm()->GetString("other", &s), S_OK);
    EXPECT_STREQ(s, "stays");
    XContainer* box = nullptr;
    ASSERT_EQ(drm()->GetContainer("box", &box), S_OK);
    EXPECT_EQ(box, nullptr);
    int32_t i = 0;
    ASSERT_EQ(drm()->GetInt("a", &i), S_OK);
    EXPECT_EQ(i, 1);
    XVector3f v = {};
    ASSERT_EQ(drm()->GetVector("v", &v), S_OK);
    EXPECT_EQ(v.x, 1.0f);
    // "s" is empty by now, so a second clear changes nothing and must not call the hook again.
    EXPECT_EQ(drm()->ClearSection(3), S_OK);
    EXPECT_EQ(changes, 1);
}

TEST_F(DataBanks, ClearingASectionReachesEveryResourceWhileCallbacksReshapeTheTable)
{
    // Padding in slots 0 to 34 pushes strings whose homes are 0 to 19 to slots 35 to 54;
    // removing most of it leaves the table crowded with removed slots, so the callback's
    // creation rebuilds it mid-walk and the strings move back home, behind the walk.
    const uint32_t capacity = manager->GetCapacity();
    // Tries prefix0, prefix1 and so on until the hash falls on the wanted home slot. Names made
    // for different homes differ of themselves, and the two prefixes keep pads and strings apart.
    auto nameAtHome = [capacity](const char* prefix, uint32_t home)
    {
        for (int i = 0;; ++i)
        {
            std::string name = prefix + std::to_string(i);
            if (XPjwHash(name.c_str()) % capacity == home)
                return name;
        }
    };
    std::vector<std::string> pads;
    std::vector<std::string> strings;
    for (uint32_t home = 0; home < 35; ++home)
    {
        // Homes 0 to 34 are filled in ascending order in an empty table, so each pad sits exactly
        // at its home.
        pads.push_back(nameAtHome("pad", home));
        ASSERT_EQ(drm()->CreateInt(pads.back().c_str(), 0, 2, 0), S_OK);
    }
    for (uint32_t home = 0; home < 20; ++home)
    {
        // The string with home 0 finds slots 0 to 34 taken and lands in 35; the one with home 1
        // then lands in 36, and so on up to slot 54.
        strings.push_back(nameAtHome("s", home));
        ASSERT_EQ(drm()->CreateString(strings.back().c_str(), "x", 1, 0), S_OK);
    }
    for (int i = 0; i < 30; ++i)
        ASSERT_EQ(drm()->Remove(pads[i].c_str()), S_OK);

    // The callback has to be a plain function pointer, so the lambda can capture nothing. The
    // manager reaches it through a static, and the user pointer is left for the counter.
    static XDataResourceManager* s_manager = nullptr;
    s_manager = manager;
    int calls = 0;
    HuxPtr<IXUnknown> hook;
    // strings[0] sits in slot 35, the lowest slot held by a string, so a walk in slot order calls
    // this hook while the other nineteen strings are still to be cleared.
    ASSERT_EQ(drm()->AddUpdateHook(
                  strings[0].c_str(),
                  [](IXDataResourceDescriptor*, void* count)
                  {
                      ++*static_cast<int*>(count);
                      // Of 61 slots, 25 are in use, 30 are marked removed and 6 are empty. With
                      // more removed slots than empty ones, this insertion rebuilds the table.
                      EXPECT_EQ(s_manager->CreateInt("fresh", 1, 2, 0), S_OK);
                      // A count of zero proves that the rebuild took place inside the callback;
                      // without it the test would pass and show nothing.
                      EXPECT_EQ(s_manager->GetTable().GetRemovedCount(), 0u);
                      return S_OK;
                  },
                  &calls, hook.Receive()),
              S_OK);

    EXPECT_EQ(drm()->ClearSection(1), S_OK);
    EXPECT_EQ(calls, 1);
    // After the rebuild the strings lie in low slots the walk has already passed. A clear that
    // merely went on from its slot number would leave them holding "x".
    for (const std::string& name : strings)
    {
        const char* s = nullptr;
        ASSERT_EQ(drm()->GetString(name.c_str(), &s), S_OK);
        EXPECT_STREQ(s, "") << name;
    }
}

TEST_F(DataBanks, ClearingASectionStopsAtAShutdownFromACallback)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(drm()->CreateString(("s" + std::to_string(i)).c_str(), "x", 1, 0), S_OK);
    int calls = 0;
    static IXDataResourceManager* s_drm = nullptr;
    s_drm = drm();
    // The vector gets its full size at once because Receive needs an existing pointer to fill for
    // every hook.
    std::vector<HuxPtr<IXUnknown>> hooks(5);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(drm()->AddUpdateHook(
                      ("s" + std::to_string(i)).c_str(),
                      [](IXDataResourceDescriptor*, void* count)
                      {
                          ++*static_cast<int*>(count);
                          return s_drm->Shutdown();
                      },
                      &calls, hooks[i].Receive()),
                  S_OK);
    EXPECT_EQ(drm()->ClearSection(1), S_OK);
    // Every string has a hook that counts, so a single call shows that the walk ended with the
    // shutdown and did not go on to resources it had collected before.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drm()->GetUsedSlotCount(), 0u);
}

TEST_F(DataBanks, ACallbackOfAClearedStringMayRemoveItAndTheRestOfTheSection)
{
    // The clear's own hold on the section's resources is no other holder: a callback removes
    // during a clear what it may remove outside one. The first callback called removes all
    // three strings; the walk passes over the two it has not reached.
    static IXDataResourceManager* s_drm = nullptr;
    s_drm = drm();
    struct Seen
    {
        // Both members are needed: the count shows how often a callback ran, and the list keeps
        // the nine results that would appear if it ran three times.
        int calls = 0;
        std::vector<HRESULT> removals;
    } seen;
    std::vector<HuxPtr<IXUnknown>> hooks(3);
    const char* const names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_EQ(drm()->CreateString(names[i], "x", 1, 0), S_OK);
        ASSERT_EQ(drm()->AddUpdateHook(names[i],
                                       [](IXDataResourceDescriptor*, void* user)
                                       {
                                           Seen* s = static_cast<Seen*>(user);
                                           ++s->calls;
                                           // The callback also removes the string it is being
                                           // called for, so the clear must not rely on that
                                           // resource still being in the table when the call
                                           // returns.
                                           for (const char* name : {"a", "b", "c"})
                                               s->removals.push_back(s_drm->Remove(name));
                                           return S_OK;
                                       },
                                       &seen, hooks[i].Receive()),
                  S_OK);
    }
    ASSERT_EQ(drm()->CreateInt("kept", 1, 1, 0), S_OK);
    EXPECT_EQ(drm()->ClearSection(1), S_OK);
    EXPECT_EQ(seen.calls, 1);
    // Three S_OK in a row mean that no removal was turned away for a second holder, as Remove does
    // when a caller holds a reference from Find.
    EXPECT_EQ(seen.removals, (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
    // "kept" lies in the cleared section too, but it is an integer and no callback removes it, so
    // it remains.
    EXPECT_EQ(drm()->GetUsedSlotCount(), 1u);
    hooks.clear();
    // Once the test drops its own references every hook is back in the pool, including those whose
    // strings were removed in the middle of the clear.
    EXPECT_EQ(manager->GetFreeHookCount(), manager->GetMaxHooks());
}
