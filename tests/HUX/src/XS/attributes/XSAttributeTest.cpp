// The render-state attributes: kind 3 and state slots, initial values, setters that always
// raise the changed flag, the default mark carried through archives, and Equals with the
// shortcut for two disabled defaults.
#include <gtest/gtest.h>

#include <set>

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XDrawMask.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XLightingEnable.h"
#include "XS/attributes/XMaterial.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// The tests reach the attributes by three routes, through class records, through members and
// setters, and through field descriptors looked up by name, and check that all of them act on the
// same object state. kChanged is the flag bit they watch. A new object already has it raised, so a
// test clears it before a write; otherwise the bit would be set whether or not the write raised
// it. RoundTrip gives a second object read back from an archive of the first, which shows what is
// stored and what is not.
constexpr uint32_t kChanged = 0x02000000u;

TEST(XSAttributes, AttributeClassesAreKindThreeWithOneSlotEach)
{
    HuxClass* const records[] = {XMaterial::GetStaticClass(), XAlphaTest::GetStaticClass(),
                                 XDepthTest::GetStaticClass(), XCullFace::GetStaticClass(),
                                 XBlendModeGL::GetStaticClass()};
    std::set<uint16_t> slots;
    for (HuxClass* record : records)
    {
        // Each record is initialised before its kind, slot and class index are read, so the test
        // does not depend on another one having made an instance first.
        ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        EXPECT_EQ(record->GetKind(), kHuxKind_Attribute);
        const uint16_t slot = XAttribute::GetStateSlotOf(record);
        // Slot 0 stands for no slot, so a valid one runs from 1 to the slot count less one.
        EXPECT_GT(slot, 0u);
        EXPECT_LT(slot, XAttribute::GetStateSlotCount());
        // insert reports false in second when the slot is already in the set, so two classes
        // sharing a slot fail here, with the name of the later one.
        EXPECT_TRUE(slots.insert(slot).second) << record->GetDescriptor()->name;
        // The lookup by class index has to agree with the one by record.
        EXPECT_EQ(XAttribute::GetStateSlotAtClassIndex(record->GetClassIndex()), slot);
    }
    EXPECT_EQ(XAttribute::GetStaticClass()->GetKind(), kHuxKind_Attribute);
    // The base class is of attribute kind but has slot 0, so the kind alone does not tell that a
    // class has a slot.
    EXPECT_EQ(XAttribute::GetStateSlotOf(XAttribute::GetStaticClass()), 0u);
    // A container class has no slot.
    EXPECT_EQ(XAttribute::GetStateSlotOf(XContainer::GetStaticClass()), 0u);
}

TEST(XSAttributes, EveryInstanceOfAClassCarriesItsSlot)
{
    HuxPtr<XCullFace> a = Make<XCullFace>();
    HuxPtr<XCullFace> b = Make<XCullFace>();
    HuxPtr<XAttribute> base = Make<XAttribute>();
    EXPECT_EQ(a->GetStateSlot(), XAttribute::GetStateSlotOf(XCullFace::GetStaticClass()));
    EXPECT_EQ(a->GetStateSlot(), b->GetStateSlot());
    EXPECT_NE(a->GetStateSlot(), 0u);
    EXPECT_EQ(base->GetStateSlot(), 0u);
    // Clones are made by the factory too.
    HuxPtr<XContainer> clone(a->Clone());
    // Fatal, because the next line dereferences the clone. The cast there is unchecked and relies
    // on Clone returning an object of the same class.
    ASSERT_NE(clone.Get(), nullptr);
    EXPECT_EQ(static_cast<XCullFace*>(clone.Get())->GetStateSlot(), a->GetStateSlot());
}

TEST(XSAttributes, InitialValues)
{
    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    EXPECT_EQ(depth->m_compareFunction, uint32_t(kCompareFunctionLessEqual));
    EXPECT_TRUE(depth->m_enable);
    EXPECT_EQ(depth->m_nearZ, 0.0f);
    EXPECT_EQ(depth->m_farZ, 1.0f);

    HuxPtr<XMaterial> material = Make<XMaterial>();
    // Diffuse starts at 0.2 and ambient at 0.8, and alpha is 1 for diffuse but 0 for specular, so
    // the colours cannot share one initial value.
    EXPECT_EQ(material->m_diffuse.r, 0.2f);
    EXPECT_EQ(material->m_ambient.g, 0.8f);
    EXPECT_EQ(material->m_diffuse.a, 1.0f);
    EXPECT_EQ(material->m_specular.a, 0.0f);

    HuxPtr<XStencilTest> stencil = Make<XStencilTest>();
    EXPECT_EQ(stencil->m_compareFunction, uint32_t(kCompareFunctionAlways));
    EXPECT_EQ(stencil->m_testMask, 255);
    // The pointer Make returns lives until the end of the full expression, so the object still
    // exists when its field is read.
    EXPECT_TRUE(Make<XZBufferWriteEnable>()->m_enable);
    EXPECT_EQ(Make<XCullFace>()->m_cullMode, uint32_t(kCullModeBack));
    EXPECT_EQ(Make<XFillMode>()->m_fillMode, uint32_t(kFillModeSolid));
    EXPECT_EQ(Make<XLightingEnable>()->m_ambientColor.a, 1.0f);
    // One and zero together take the source as it is and ignore the destination, which is the same
    // as no blending.
    EXPECT_EQ(Make<XBlendModeGL>()->m_sourceFactor, uint32_t(kBlendFactorOne));
    EXPECT_EQ(Make<XBlendModeGL>()->m_destFactor, uint32_t(kBlendFactorZero));
    // Made changed, with no default mark.
    EXPECT_NE(depth->GetFlags() & kChanged, 0u);
    EXPECT_FALSE(depth->HasDefaultMark());
}

TEST(XSAttributes, DescriptorsReportTheInitialValuesAsDefaults)
{
    // The cast is unchecked: the descriptor type has to match the field's declared type, float for
    // FarZ and 8-bit unsigned for TestMask. If a field changes type, its cast here must change
    // too.
    auto* farZ = static_cast<XSFFloat32Descriptor*>(FindField(XDepthTest::GetStaticClass(), "FarZ"));
    ASSERT_NE(farZ, nullptr);
    // This default comes from the field's descriptor, while InitialValues reads the member of a
    // new object; the two have to agree.
    EXPECT_EQ(farZ->GetDefault(), 1.0f);
    auto* mask = static_cast<XSFUint8Descriptor*>(FindField(XStencilTest::GetStaticClass(), "TestMask"));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetDefault(), 255);
    // The depth range is carried as a "Domain" attribute.
    const XFieldAttribute* domain = farZ->GetRecord()->FindAttribute("Domain");
    ASSERT_NE(domain, nullptr);
    // Settings are held as text and in a fixed order, min at [0] and max at [1].
    EXPECT_STREQ(domain->settings[0].value, "0");
    EXPECT_STREQ(domain->settings[0].key, "min");
    EXPECT_STREQ(domain->settings[1].value, "1");
    EXPECT_STREQ(domain->settings[1].key, "max");
}

TEST(XSAttributes, SettingAFieldRaisesTheChangedFlagEvenToTheSameValue)
{
    HuxPtr<XDrawMask> mask = Make<XDrawMask>();
    mask->SetFlags(mask->GetFlags() & ~kChanged);
    auto* field = static_cast<XSFUint32Descriptor*>(FindField(XDrawMask::GetStaticClass(), "Mask"));
    ASSERT_NE(field, nullptr);
    // Writes 0, which the test takes to be the value already there. A setter that skipped equal
    // values would leave the flag down and fail the next check.
    field->SetValue(mask, 0);
    EXPECT_NE(mask->GetFlags() & kChanged, 0u);

    // Every field of every class, through its descriptor.
    HuxPtr<XStencilTest> stencil = Make<XStencilTest>();
    XContainerClass* record = XStencilTest::GetStaticClass();
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        // Cleared on each pass, or the flag raised by one field would hide a later field that does
        // not raise it.
        stencil->SetFlags(stencil->GetFlags() & ~kChanged);
        const float one = 1.0f;
        // A single float is accepted by each field of this class, so the loop needs no knowledge
        // of their types.
        ASSERT_EQ(record->GetAllField(i)->SetFromFloats(stencil, 1, &one), S_OK);
        EXPECT_NE(stencil->GetFlags() & kChanged, 0u) << record->GetAllField(i)->GetName();
    }
    // The mask began at 255; 1 shows that the float was converted and stored, not just that the
    // flag went up.
    EXPECT_EQ(stencil->m_testMask, 1);
}

TEST(XSAttributes, TheDefaultMarkTravelsAsInternalFlagBitZero)
{
    HuxPtr<XAlphaTest> test = Make<XAlphaTest>();
    test->SetDefaultMark(true);
    test->m_refValue = 0.5f;
    EXPECT_EQ(test->GetInternalFlags() & 0x01, 0x01);
    HuxPtr<XAlphaTest> copy = RoundTrip<XAlphaTest>(test);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_TRUE(copy->HasDefaultMark());
    EXPECT_EQ(copy->m_refValue, 0.5f);
    EXPECT_EQ(copy->GetStateSlot(), test->GetStateSlot());
    // The unmarked state has to survive as well, which a reader that always set the mark would
    // fail.
    test->SetDefaultMark(false);
    EXPECT_FALSE(RoundTrip<XAlphaTest>(test)->HasDefaultMark());
}

TEST(XSAttributes, TwoDisabledDefaultsAreEqualWhateverTheirOtherFields)
{
    HuxPtr<XAlphaTest> a = Make<XAlphaTest>();
    HuxPtr<XAlphaTest> b = Make<XAlphaTest>();
    a->m_refValue = 0.25f;
    b->m_refValue = 0.75f;
    // Both are disabled, but without marks the fields are compared, and 0.25 differs from 0.75.
    EXPECT_FALSE(a->Equals(b));
    a->SetDefaultMark(true);
    EXPECT_FALSE(a->Equals(b)) << "the mark on one of them only: RefValue decides";
    b->SetDefaultMark(true);
    EXPECT_TRUE(a->Equals(b));
    EXPECT_TRUE(b->Equals(a));
    // Once one is enabled the fields decide again.
    b->m_enable = true;
    // Both marks are still set, so it is the enabled b alone that ends the shortcut, which needs
    // both objects disabled and both marked.
    EXPECT_FALSE(a->Equals(b));

    HuxPtr<XDepthTest> d1 = Make<XDepthTest>();
    HuxPtr<XDepthTest> d2 = Make<XDepthTest>();
    // Unlike the alpha test, a depth test starts enabled, so both have to be switched off before
    // the shortcut can apply.
    d1->m_enable = false;
    d2->m_enable = false;
    d2->m_farZ = 0.5f;
    d1->SetDefaultMark(true);
    d2->SetDefaultMark(true);
    EXPECT_TRUE(d1->Equals(d2));
}

TEST(XSAttributes, AttributesOfOtherClassesAreNeverEqual)
{
    HuxPtr<XMaterial> material = Make<XMaterial>();
    HuxPtr<XAlphaTest> alpha = Make<XAlphaTest>();
    // Asked in both directions, since each class brings its own comparison.
    EXPECT_FALSE(material->Equals(alpha));
    EXPECT_FALSE(alpha->Equals(material));
    EXPECT_FALSE(alpha->Equals(nullptr));
    // The shortcut belongs to the classes with an Enable field: others compare every field.
    HuxPtr<XPolygonOffset> p1 = Make<XPolygonOffset>();
    HuxPtr<XPolygonOffset> p2 = Make<XPolygonOffset>();
    p1->SetDefaultMark(true);
    p2->SetDefaultMark(true);
    p2->m_zOffset = 1.0f;
    EXPECT_FALSE(p1->Equals(p2));
}

TEST(XSAttributes, EqualFieldsAreEqualWhateverTheFlags)
{
    HuxPtr<XBlendModeGL> a = Make<XBlendModeGL>();
    HuxPtr<XBlendModeGL> b = Make<XBlendModeGL>();
    a->SetSourceFactor(kBlendFactorSrcAlpha);
    b->SetSourceFactor(kBlendFactorSrcAlpha);
    // Lowers the flag on one side only, so the two objects differ in their flags while their
    // fields match.
    a->SetFlags(a->GetFlags() & ~kChanged);
    EXPECT_TRUE(a->Equals(b));
    b->SetDestFactor(kBlendFactorOneMinusSrcAlpha);
    EXPECT_FALSE(a->Equals(b));

    HuxPtr<XMaterial> m1 = Make<XMaterial>();
    HuxPtr<XMaterial> m2 = Make<XMaterial>();
    EXPECT_TRUE(m1->Equals(m2));
    m2->SetEmissive({0.0f, 0.0f, 0.0f, 0.5f});
    EXPECT_FALSE(m1->Equals(m2));
}
} // namespace
