// Dynamic fields: adding fields and their offsets, blocks given on first write and grown,
// references held and released (also when the holder dies), ids returned and reused, and ids
// left over from an earlier manager kept away from the new one's blocks.
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/Huxmo.h"
#include "XBase/InterfaceTypeInfo.h"
#include "XBase/IntegerTypeInfo.h"
#include "XBase/XDxFieldManager.h"

namespace
{
// Any engine object with the id-carrying policy; counts its destructions.
class Holder : public HuxObject<IXUnknown, HUX::OnHeapWithID>
{
public:
    // A null counter means the destruction goes uncounted. Otherwise the int belongs to the test
    // and has to outlive the holder, since the destructor writes through it.
    explicit Holder(int* destroyed = nullptr) : m_pDestroyed(destroyed) {}
    ~Holder() override
    {
        if (m_pDestroyed != nullptr)
            ++*m_pDestroyed;
    }
    HUX_BEGIN_INTERFACE_TABLE(Holder)
    HUX_INTERFACE_ENTRY(IXUnknown)
    HUX_END_INTERFACE_TABLE()

    static Holder* Make(int* destroyed = nullptr)
    {
        auto* holder = new Holder(destroyed);
        // A new object starts with a count of zero, so this AddRef makes the caller owner of one
        // reference. That is why the tests see a count of 2 once a field holds the same object
        // too.
        holder->AddRef();
        return holder;
    }

private:
    int* m_pDestroyed;
};

class XDxFieldManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = XDxFieldManager::GetInstance();
        ASSERT_NE(manager, nullptr);
    }
    // A fresh manager for every test: the object manager lets go of the singleton.
    void TearDown() override { DropManager(); }

    // Peeking first means a test that has already dropped the manager can still go through
    // TearDown, as there is then nothing left to release.
    static void DropManager()
    {
        if (XDxFieldManager::PeekInstance() != nullptr)
            Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XDxFieldManager);
    }

    // Borrowed from the singleton, with no reference of its own. It dangles as soon as DropManager
    // has run, so a test that drops the manager midway must go on with a newly fetched pointer.
    XDxFieldManager* manager = nullptr;
};
} // namespace

TEST_F(XDxFieldManagerTest, IsTheObjectManagersSingleton)
{
    // The cast selects the interface part of the object, whose address can differ from that of the
    // object itself, so both sides compare the same kind of pointer.
    EXPECT_EQ(Huxmo::GetInstance()->GetSingleton(&CLSID_XDxFieldManager),
              static_cast<IXDxFieldManager*>(manager));
    IXDxFieldManager* asked = nullptr;
    ASSERT_EQ(manager->QueryInterface(&IID_IXDxFieldManager, reinterpret_cast<void**>(&asked)), S_OK);
    // QueryInterface hands out a counted reference by COM rule. It is given back at once so that
    // the test leaves no claim on the singleton when TearDown lets it go.
    asked->Release();
    EXPECT_EQ(manager->Reserved(), E_NOTIMPL);
    EXPECT_EQ(manager->GetClass(), XDxFieldManager::GetStaticClass());
}

TEST_F(XDxFieldManagerTest, FieldNamesAreUniqueWithoutRegardToCase)
{
    IXDxRefDescriptor* handle = manager->AddRefField("MetalHandle");
    ASSERT_NE(handle, nullptr);
    // A taken name is refused with null, whether the second request has the same type or another
    // one, and the refused requests leave the field count at 1.
    EXPECT_EQ(manager->AddRefField("MetalHandle"), nullptr);
    EXPECT_EQ(manager->AddBoolField("METALHANDLE"), nullptr);
    EXPECT_EQ(manager->GetFieldCount(), 1u);

    IXDxFieldDescriptor* found = manager->FindField("metalhandle");
    ASSERT_EQ(found, static_cast<IXDxFieldDescriptor*>(handle));
    IXDxRefDescriptor* asRef = nullptr;
    // A field found by name comes back as the common descriptor type. Asking it for a typed
    // interface tells the caller its real type: the matching one answers, the others give
    // E_NOINTERFACE.
    ASSERT_EQ(found->QueryInterface(&IID_IXDxRefDescriptor, reinterpret_cast<void**>(&asRef)), S_OK);
    EXPECT_EQ(asRef, handle);
    asRef->Release();
    IXDxBoolDescriptor* asBool = nullptr;
    EXPECT_EQ(found->QueryInterface(&IID_IXDxBoolDescriptor, reinterpret_cast<void**>(&asBool)),
              E_NOINTERFACE);
    // Lookup folds case, but the stored name keeps the spelling it was added with.
    EXPECT_STREQ(found->GetName(), "MetalHandle");
    EXPECT_EQ(found->GetTypeInfo(), &XBase::g_InterfaceTypeInfo);
    EXPECT_EQ(manager->FindField("Other"), nullptr);
    EXPECT_EQ(manager->GetField(0), found);
    EXPECT_EQ(manager->GetField(1), nullptr);
}

TEST_F(XDxFieldManagerTest, FieldsAreAlignedByTheirTypes)
{
    struct Case
    {
        IXDxFieldDescriptor* field;
        uint16_t id;
        uint16_t offset;
        uint32_t size;
    };
    // Offsets are rounded up to the size of the field being added. A takes byte 0, B moves from 1
    // to 4, C sits at 8, D takes 16, E moves from 17 to 20 and F follows at 24. Braced
    // initializers run from left to right, so the ids follow the written order.
    const Case cases[] = {
        {manager->AddBoolField("A"), 0, 0, 1},    {manager->AddInt32Field("B"), 1, 4, 4},
        {manager->AddRefField("C"), 2, 8, 8},     {manager->AddBoolField("D"), 3, 16, 1},
        {manager->AddUint32Field("E"), 4, 20, 4}, {manager->AddRefField("F"), 5, 24, 8},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.field, nullptr);
        SCOPED_TRACE(c.field->GetName());
        EXPECT_EQ(c.field->GetId(), c.id);
        EXPECT_EQ(manager->GetFieldOffset(c.id), c.offset);
        EXPECT_EQ(c.field->GetSize(), c.size);
    }
    // F starts at 24 and takes 8 bytes, so the next field would begin at 32.
    EXPECT_EQ(manager->GetNextOffset(), 32u);

    Holder* object = Holder::Make();
    Holder* target = Holder::Make();
    // The downcast is unchecked and holds because entry 2 came from AddRefField.
    static_cast<IXDxRefDescriptor*>(cases[2].field)->SetValue(object, target);
    uint32_t size = 0;
    ASSERT_NE(manager->FindObjectData(object, &size), nullptr);
    EXPECT_EQ(size, 16u); // everything up to the end of C
    object->Release();
    target->Release();
}

// Callers reach the descriptors through their virtual tables, so the slot order is part of the
// interface: the common operations, size, unset test, the two value operations, and the offset
// only after them.
TEST(XDxFieldDescriptor, TheSlotsFollowTheOperationOrderWithTheOffsetLast)
{
    // Itanium C++ ABI: a pointer to a virtual member holds 1 + the slot's byte offset.
    const auto slot = [](auto member)
    {
        struct
        {
            uintptr_t pointer;
            ptrdiff_t adjustment;
        } raw;
        // The copy below reads a member pointer as two machine words, so the build has to stop if
        // it has any other size.
        static_assert(sizeof(member) == sizeof(raw));
        std::memcpy(&raw, &member, sizeof(raw));
        // Taking off the 1 and dividing by the pointer size gives the slot number: with 8-byte
        // pointers a stored 17 becomes 16 / 8 = slot 2.
        return static_cast<ptrdiff_t>((raw.pointer - 1) / sizeof(void*));
    };
    using D = IXDxRefDescriptor;
    const ptrdiff_t slots[] = {slot(&D::Release),     slot(&D::GetName),   slot(&D::GetId),
                               slot(&D::GetTypeInfo), slot(&D::CopyValue), slot(&D::ValuesEqual),
                               slot(&D::GetSize),     slot(&D::IsUnset),   slot(&D::SetValue),
                               slot(&D::GetValue),    slot(&D::GetOffset)};
    // Each operation must sit exactly one slot after the one before it. Inserting or moving a
    // virtual method breaks this even though callers built from the same header would still
    // compile.
    for (size_t i = 1; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i], slots[i - 1] + 1) << "operation " << i;
    // The value type must not shift the table, so the offset has the same slot in the bool
    // descriptor as in the reference one.
    EXPECT_EQ(slot(&IXDxBoolDescriptor::GetOffset), slot(&D::GetOffset));
}

TEST_F(XDxFieldManagerTest, TheFirstWriteGivesABlockAndLaterOnesGrowIt)
{
    // The one-byte Flag pushes Count to offset 4, which leaves three bytes of padding that the
    // zero check below also covers.
    manager->AddBoolField("Flag");
    IXDxInt32Descriptor* count = manager->AddInt32Field("Count");
    IXDxUint32Descriptor* mask = manager->AddUint32Field("Mask");
    ASSERT_EQ(count->GetOffset(), 4u);
    ASSERT_EQ(mask->GetOffset(), 8u);

    Holder* object = Holder::Make();
    // The low 16 bits of the flag word carry the dynamic id and are zero here, so the object has
    // no block yet.
    object->SetFlags(0xA5000000u | 0x00120000u); // internal flags and stray middle bits
    EXPECT_TRUE(count->IsUnset(object));
    EXPECT_EQ(count->GetValue(object), 0);
    EXPECT_EQ(manager->GetObjectCount(), 0u); // reading makes nothing
    EXPECT_EQ(object->GetFlags(), 0xA5120000u);

    ASSERT_EQ(count->SetValue(object, -7), S_OK);
    EXPECT_EQ(object->GetFlags(), 0xA5000001u); // id 1; the high byte kept, bits 16 to 23 cleared
    uint32_t size = 0;
    const uint8_t* block = manager->FindObjectData(object, &size);
    ASSERT_NE(block, nullptr);
    // The block reaches to the end of the written field and no further: Count starts at 4 and
    // takes 4 bytes, which makes 8.
    EXPECT_EQ(size, 8u);
    const uint8_t zeros[4] = {};
    EXPECT_EQ(std::memcmp(block, zeros, 4), 0);
    // Mask would occupy bytes 8 to 11, beyond the 8-byte block, and so counts as unset without any
    // memory behind it.
    EXPECT_TRUE(mask->IsUnset(object));

    ASSERT_EQ(mask->SetValue(object, 0xDEADBEEFu), S_OK);
    manager->FindObjectData(object, &size);
    // Writing Mask grows the block to 8 + 4 = 12 bytes. The object keeps its one block, and the
    // earlier Count value survives the growth.
    EXPECT_EQ(size, 12u);
    EXPECT_EQ(count->GetValue(object), -7);
    EXPECT_EQ(mask->GetValue(object), 0xDEADBEEFu);
    EXPECT_EQ(manager->GetObjectCount(), 1u);
    object->Release();
    EXPECT_EQ(manager->GetObjectCount(), 0u);
}

TEST_F(XDxFieldManagerTest, AReferenceFieldHoldsOneReferenceUntilClearedOrTheHolderDies)
{
    IXDxRefDescriptor* handle = manager->AddRefField("MetalHandle");
    int targetsDestroyed = 0;
    Holder* target = Holder::Make(&targetsDestroyed);
    Holder* holder = Holder::Make();

    ASSERT_EQ(handle->SetValue(holder, target), S_OK);
    // One reference belongs to this test and one to the field.
    EXPECT_EQ(target->GetRefCount(), 2u);
    EXPECT_EQ(handle->GetValue(holder), target);
    EXPECT_EQ(target->GetRefCount(), 2u); // reading adds none
    handle->SetValue(holder, nullptr);
    EXPECT_EQ(target->GetRefCount(), 1u);
    EXPECT_FALSE(handle->IsUnset(holder)); // a null value is still a set field

    handle->SetValue(holder, target);
    target->Release(); // only the field holds it now
    EXPECT_EQ(targetsDestroyed, 0);
    // The holder's death gives up its block, and with it the last reference to the target, so the
    // counter reaches 1 within this call.
    holder->Release();
    EXPECT_EQ(targetsDestroyed, 1);
    EXPECT_EQ(manager->GetObjectCount(), 0u);
}

TEST_F(XDxFieldManagerTest, ReleasingAReferenceMayEndObjectsWithFieldsOfTheirOwn)
{
    IXDxRefDescriptor* next = manager->AddRefField("Next");
    int destroyed = 0;
    // A chain a -> b -> c held only through the field.
    Holder* a = Holder::Make(&destroyed);
    Holder* b = Holder::Make(&destroyed);
    Holder* c = Holder::Make(&destroyed);
    next->SetValue(a, b);
    next->SetValue(b, c);
    b->Release();
    c->Release();
    // Only a and b were written to. Being the target of a reference gives c no block.
    EXPECT_EQ(manager->GetObjectCount(), 2u);
    // One Release brings down the whole chain: giving up a's block drops the last reference to b,
    // and b's block drops the last one to c. The manager must cope with further objects ending
    // while it is still dealing with the first.
    a->Release();
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(manager->GetObjectCount(), 0u);
}

TEST_F(XDxFieldManagerTest, AnIdReturnedByADeadObjectIsHandedOutAgain)
{
    IXDxBoolDescriptor* flag = manager->AddBoolField("Flag");
    Holder* first = Holder::Make();
    Holder* second = Holder::Make();
    flag->SetValue(first, true);
    flag->SetValue(second, true);
    // Ids start at 1 and are given in the order of the first writes, not when the holders are
    // made.
    EXPECT_EQ(first->GetDynamicId(), 1u);
    EXPECT_EQ(second->GetDynamicId(), 2u);
    first->Release();

    Holder* third = Holder::Make();
    // Writing false is still a write, so it takes an id and a block. The id is the 1 that the
    // first holder gave back, not a new 3, and the earlier true must not show through in the
    // reused block.
    flag->SetValue(third, false);
    EXPECT_EQ(third->GetDynamicId(), 1u);
    EXPECT_TRUE(flag->GetValue(second));
    EXPECT_FALSE(flag->GetValue(third));
    second->Release();
    third->Release();
}

TEST_F(XDxFieldManagerTest, CopiesAndComparesValues)
{
    IXDxBoolDescriptor* flag = manager->AddBoolField("Flag");
    IXDxRefDescriptor* ref = manager->AddRefField("Ref");
    Holder* a = Holder::Make();
    Holder* b = Holder::Make();
    Holder* c = Holder::Make();
    EXPECT_TRUE(flag->ValuesEqual(a, b)); // both unset
    flag->SetValue(a, true);
    EXPECT_FALSE(flag->ValuesEqual(a, b));
    // The destination comes first: b receives the value of a.
    ASSERT_EQ(flag->CopyValue(b, a), S_OK);
    EXPECT_TRUE(flag->ValuesEqual(a, b));

    ref->SetValue(a, c);
    ref->CopyValue(b, a);
    EXPECT_TRUE(ref->ValuesEqual(a, b));
    // One reference from Make and one for each of the two fields. Copying a reference field has to
    // add its own, or the second holder's death would release a reference it never took.
    EXPECT_EQ(c->GetRefCount(), 3u); // each holder took its own
    a->Release();
    b->Release();
    EXPECT_EQ(c->GetRefCount(), 1u);
    c->Release();
}

TEST_F(XDxFieldManagerTest, IdsFromAnEarlierManagerNeverReachTheNewOnesBlocks)
{
    IXDxRefDescriptor* oldRef = manager->AddRefField("Ref");
    int destroyed = 0;
    Holder* survivor = Holder::Make(&destroyed);
    Holder* target = Holder::Make(&destroyed);
    oldRef->SetValue(survivor, target);
    target->Release();
    ASSERT_EQ(survivor->GetDynamicId(), 1u);

    // The manager goes while the object lives: the reference it held goes with it.
    DropManager();
    // The one destruction is the target's. The survivor is still alive, and its flag word still
    // carries id 1 from the manager that is gone.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(XDxFieldManager::PeekInstance(), nullptr);

    XDxFieldManager* fresh = XDxFieldManager::GetInstance();
    IXDxInt32Descriptor* value = fresh->AddInt32Field("Value");
    Holder* newcomer = Holder::Make(&destroyed);
    value->SetValue(newcomer, 42);
    ASSERT_EQ(newcomer->GetDynamicId(), 1u); // the same id the survivor still carries

    // Id 1 now leads to the newcomer's block, so an id alone does not prove ownership. The
    // survivor must read as unset rather than see the newcomer's 42.
    EXPECT_TRUE(value->IsUnset(survivor));
    EXPECT_EQ(value->GetValue(survivor), 0);
    value->SetValue(survivor, 5);
    // Its first write here replaces the stale id with a fresh 2 instead of writing into block 1.
    EXPECT_EQ(survivor->GetDynamicId(), 2u);
    EXPECT_EQ(value->GetValue(newcomer), 42);
    survivor->Release();
    EXPECT_EQ(value->GetValue(newcomer), 42);
    // The survivor's death gave up its own block only, which leaves the newcomer's.
    EXPECT_EQ(fresh->GetObjectCount(), 1u);
    newcomer->Release();
}
