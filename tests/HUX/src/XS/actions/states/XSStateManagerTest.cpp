// The render-state manager: one slot and one shared default per attribute class, a class that
// registers late joining every cache, and the cache sending exactly what a shape needs: its
// own attributes when they are not in place or have changed, and the requested one for every
// other slot; texture stages likewise.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/Huxmo.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XS/actions/states/XStateManager.h"
#include "XS/actions/states/XStateManagerSingleton.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XDrawMask.h"
#include "XS/attributes/XFillMode.h"
#include "XS/attributes/XIgnoreVertexAlpha.h"
#include "XS/attributes/XLightingEnable.h"
#include "XS/attributes/XMaterial.h"
#include "XS/attributes/XPerPixelAlphaBlend.h"
#include "XS/attributes/XPolygonOffset.h"
#include "XS/attributes/XShadeMode.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSAttributeClassRecord.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"
#include "XS/environment/XFog.h"
#include "XS/geometry/XLineStipple.h"
#include "XS/geometry/XLineWidth.h"
#include "XS/textures/XTextureStage.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

// An attribute class that only this test initialises, so its registration happens while the
// manager runs.
extern const CLSID CLSID_XSLateTestAttribute;
// A const at namespace scope has internal linkage by default in C++; the extern declaration just
// above gives this definition external linkage.
const CLSID CLSID_XSLateTestAttribute = {
    0x0C1D2E3F, 0x4A5B, 0x4C6D, {0x8E, 0x9F, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};

// The constructor is protected, so instances come from the class factory that the friend line lets
// in. No field is added: the class exists for its late registration alone.
class XSLateTestAttribute : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSLateTestAttribute() = default;
    ~XSLateTestAttribute() override = default;
};

XS_DEFINE_ATTRIBUTE_CLASS(XSLateTestAttribute, XAttribute, 0, XSRegisterNoFields)

namespace
{
using namespace XSTest;

// The flag bit that makes the cache pass over an attribute in a list, as if the list did not name
// it.
constexpr uint32_t kDisabled = 0x04000000u;

// What the cache sent, in order.
std::vector<XContainer*>& Sent()
{
    // The handler is a plain function with no state of its own, so it reaches the list through
    // this one static. The list outlives each test, which is why SetUp and Apply clear it.
    static std::vector<XContainer*> sent;
    return sent;
}

// Stands in for the real handlers: it notes the node and reports success, so what a test compares
// is which nodes were dispatched and in what order.
HRESULT Record(XActionBase*, XContainer* node)
{
    Sent().push_back(node);
    return S_OK;
}

// SetUp initialises every class in this list. XSLateTestAttribute must stay out of it, since the
// late-registration test needs that class to have no slot when it begins.
HuxClass* const kAttributeClasses[] = {
    XFog::GetStaticClass(),
    XLineWidth::GetStaticClass(),
    XLineStipple::GetStaticClass(),
    XMaterial::GetStaticClass(),
    XAlphaTest::GetStaticClass(),
    XPerPixelAlphaBlend::GetStaticClass(),
    XIgnoreVertexAlpha::GetStaticClass(),
    XDrawMask::GetStaticClass(),
    XStencilTest::GetStaticClass(),
    XZBufferWriteEnable::GetStaticClass(),
    XDepthTest::GetStaticClass(),
    XShadeMode::GetStaticClass(),
    XCullFace::GetStaticClass(),
    XFillMode::GetStaticClass(),
    XLightingEnable::GetStaticClass(),
    XPolygonOffset::GetStaticClass(),
    XBlendModeGL::GetStaticClass(),
};

// The shared cache attached to an action whose attribute and texture-stage handlers record.
class StateCache : public ::testing::Test
{
protected:
    // The cache is one shared object that keeps its state from test to test. Each test therefore
    // attaches it to a new action, with the recording handlers already in place, and brings it
    // back to the defaults.
    void SetUp() override
    {
        // Initialising a class is what gives it a slot and a default. This runs before every test,
        // so it also relies on Initialise answering S_OK for a class that is initialised already.
        for (HuxClass* record : kAttributeClasses)
            ASSERT_EQ(HuxClass::Initialise(record), S_OK);
        ASSERT_EQ(HuxClass::Initialise(XTextureStage::GetStaticClass()), S_OK);
        m_action = BaseAction();
        ASSERT_NE(m_action, nullptr);
        IXActionDispatchTable* table = m_action->GetDispatchTable();
        // One handler on the base class is enough: the tests see fogs, cull faces and the others
        // arrive through it. Texture stages get a handler of their own.
        ASSERT_EQ(table->AddHandler(XAttribute::GetStaticClass(), &Record, 0), S_OK);
        ASSERT_EQ(table->AddHandler(XTextureStage::GetStaticClass(), &Record, 0), S_OK);
        m_cache = XStateManager::GetInstance();
        ASSERT_NE(m_cache, nullptr);
        m_cache->Attach(nullptr, m_action);
        // Start from a cache that has sent every default.
        Apply({});
        // The defaults sent while settling the cache are not part of any test, so they are dropped
        // here.
        Sent().clear();
    }

    // Sends one shape's attribute list through the cache and returns only what that call
    // dispatched. The result is a copy, so a later Apply cannot change a list that a test is still
    // holding.
    std::vector<XContainer*> Apply(std::vector<XAttribute*> list)
    {
        Sent().clear();
        std::vector<IXSerializable*> items;
        // The cache takes an array of IXSerializable pointers. Each pointer is cast by itself,
        // because a cast between base classes may adjust the address and an array of XAttribute
        // pointers could not be reinterpreted as a whole.
        for (XAttribute* attribute : list)
            items.push_back(static_cast<IXSerializable*>(attribute));
        m_cache->ApplyAttributes(items.data(), static_cast<uint32_t>(items.size()));
        return Sent();
    }

    // Goes from class to slot to shared default. The class must be registered already, since slot
    // 0 has no default, and the manager must be running.
    static XAttribute* DefaultOf(HuxClass* record)
    {
        return XStateManagerSingleton::GetInstance()->GetDefaultAttribute(XAttribute::GetStateSlotOf(record));
    }

    HuxPtr<IXAction> m_action;
    XStateManager* m_cache = nullptr;
};

TEST_F(StateCache, EveryAttributeClassHasOneSlotAndASharedDefaultOfItsClass)
{
    const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
    ASSERT_NE(registry, nullptr);
    std::set<uint16_t> slots;
    for (HuxClass* record : kAttributeClasses)
    {
        const std::string name = record->GetDescriptor()->name;
        const uint16_t slot = XAttribute::GetStateSlotOf(record);
        EXPECT_NE(slot, 0u) << name;
        // insert reports false for a value already in the set, so two classes sharing a slot fail
        // here.
        EXPECT_TRUE(slots.insert(slot).second) << name;
        EXPECT_LT(slot, registry->GetSlotCount()) << name;
        XAttribute* fallback = registry->GetDefaultAttribute(slot);
        ASSERT_NE(fallback, nullptr) << name;
        EXPECT_EQ(fallback->GetClass(), record) << name;
        EXPECT_TRUE(fallback->HasDefaultMark()) << name;
        EXPECT_EQ(m_cache->m_requested[slot], fallback) << name;
    }
    // The count includes slot 0, which belongs to no class, hence the one above the maximum.
    EXPECT_LE(registry->GetSlotCount(), XAttribute::kMaxStateSlots + 1u);
    EXPECT_EQ(registry->GetDefaultAttribute(0), nullptr);
    // Asking again for a slot gives the one the class has.
    EXPECT_EQ(XAttribute::AssignStateSlot(XFog::GetStaticClass()),
              XAttribute::GetStateSlotOf(XFog::GetStaticClass()));
}

TEST_F(StateCache, AClassRegisteredLateGetsTheNextSlotAndJoinsTheCache)
{
    // Slots are handed out without gaps, so the count is also the next free slot: with a count of
    // 18 the late class gets slot 18 and the count becomes 19.
    const uint16_t before = XStateManagerSingleton::GetInstance()->GetSlotCount();
    EXPECT_EQ(XAttribute::GetStateSlotOf(XSLateTestAttribute::GetStaticClass()), 0u);
    // Making the first instance is what registers the class. The slot read just above must still
    // be 0, so nothing earlier in the process may have made one.
    HuxPtr<XSLateTestAttribute> late = Make<XSLateTestAttribute>();
    ASSERT_NE(late, nullptr);

    const uint16_t slot = late->GetStateSlot();
    EXPECT_EQ(slot, before);
    EXPECT_EQ(XStateManagerSingleton::GetInstance()->GetSlotCount(), before + 1);
    XAttribute* fallback = DefaultOf(XSLateTestAttribute::GetStaticClass());
    ASSERT_NE(fallback, nullptr);
    // The default is an object of its own, not the first instance made, so changes to that
    // instance do not reach the shapes that rely on the default.
    EXPECT_NE(fallback, late.Get());
    EXPECT_TRUE(fallback->HasDefaultMark());
    ASSERT_EQ(m_cache->m_requested.size(), before + 1u);
    EXPECT_EQ(m_cache->m_requested[slot], fallback);
    // A null entry means nothing has been sent for the slot yet, which is why the next empty list
    // sends the default.
    EXPECT_EQ(m_cache->m_applied[slot], nullptr);
    // The next list that does not name it sends the new default once.
    EXPECT_EQ(Apply({}), (std::vector<XContainer*>{fallback}));
    EXPECT_TRUE(Apply({}).empty());
}

TEST_F(StateCache, AListSendsWhatIsNotInPlaceAndTheRequestedStatesComeBack)
{
    HuxPtr<XCullFace> cull = Make<XCullFace>();
    HuxPtr<XFog> fog = Make<XFog>();
    // New attributes carry the changed flag: both are sent, in list order.
    EXPECT_EQ(Apply({cull, fog}), (std::vector<XContainer*>{cull.Get(), fog.Get()}));
    // Sending an attribute clears its changed flag; if it stayed set, the same list would be sent
    // again below.
    EXPECT_FALSE(XSIsChanged(cull));
    // The same list again sends nothing, the restored slots included.
    EXPECT_TRUE(Apply({cull, fog}).empty());
    // A list without them puts the defaults back, in slot order.
    std::vector<XContainer*> restored = Apply({});
    std::vector<XContainer*> expected = {DefaultOf(XCullFace::GetStaticClass()),
                                         DefaultOf(XFog::GetStaticClass())};
    // Slot numbers follow the order in which classes registered, which this test does not fix, so
    // the expected pair is put into slot order first.
    if (cull->GetStateSlot() > fog->GetStateSlot())
        std::swap(expected[0], expected[1]);
    EXPECT_EQ(restored, expected);
}

TEST_F(StateCache, TwoOfOneClassAreBothSentAndTheSecondIsApplied)
{
    HuxPtr<XAlphaTest> first = Make<XAlphaTest>();
    HuxPtr<XAlphaTest> second = Make<XAlphaTest>();
    EXPECT_EQ(Apply({first, second}), (std::vector<XContainer*>{first.Get(), second.Get()}));
    // Both are sent because neither is the one in place when its turn comes. The later one ends up
    // in the slot, so the last of a class in a list wins.
    EXPECT_EQ(m_cache->m_applied[first->GetStateSlot()], second.Get());
}

TEST_F(StateCache, ADisabledAttributeIsPassedOverAndItsSlotRestored)
{
    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    EXPECT_EQ(Apply({depth}), (std::vector<XContainer*>{depth.Get()}));
    // The bit is added to the flags the attribute already has. The attribute is still the one in
    // place, so passing over it leaves a slot that no longer matches the request, and the default
    // is sent.
    depth->SetFlags(depth->GetFlags() | kDisabled);
    EXPECT_EQ(Apply({depth}), (std::vector<XContainer*>{DefaultOf(XDepthTest::GetStaticClass())}));
    EXPECT_TRUE(Apply({depth}).empty());
}

TEST_F(StateCache, AChangedAppliedAttributeIsSentAgain)
{
    HuxPtr<XBlendModeGL> blend = Make<XBlendModeGL>();
    Apply({blend});
    // The first Apply put the attribute in place and cleared its flag. The setter marks it
    // changed, and that alone makes the cache send the same object again.
    blend->SetSourceFactor(kBlendFactorSrcAlpha);
    EXPECT_EQ(Apply({blend}), (std::vector<XContainer*>{blend.Get()}));
    // A changed requested attribute in place is sent again too.
    XAttribute* fallback = DefaultOf(XFog::GetStaticClass());
    XSMarkChanged(fallback);
    // Only the fog default goes out: the blend mode is in place and its flag was cleared by the
    // Apply before.
    EXPECT_EQ(Apply({blend}), (std::vector<XContainer*>{fallback}));
}

TEST_F(StateCache, ARequestedOverrideTakesTheSlotsOfShapesThatNameNone)
{
    HuxPtr<XShadeMode> shade = Make<XShadeMode>();
    const uint16_t slot = shade->GetStateSlot();
    m_cache->m_requested[slot] = shade;
    EXPECT_EQ(Apply({}), (std::vector<XContainer*>{shade.Get()}));
    // The cache outlives this test and the override does not, so the default goes back into the
    // slot. The Apply that follows also replaces the override as the attribute in place.
    m_cache->m_requested[slot] = DefaultOf(XShadeMode::GetStaticClass());
    EXPECT_EQ(Apply({}), (std::vector<XContainer*>{m_cache->m_requested[slot]}));
}

TEST_F(StateCache, TextureStagesAreSentOnceUntilInvalidated)
{
    XTextureStage* fallback = XStateManagerSingleton::GetInstance()->GetDefaultTextureStage();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(m_cache->m_requestedStages, (std::vector<XTextureStage*>{fallback}));
    m_cache->InvalidateTextureStage(0); // another test may have sent it already
    Sent().clear();
    EXPECT_EQ(m_cache->ApplyTextureStage(0), S_OK);
    // The second call finds the stage in place and sends nothing, so the two calls leave one entry
    // in the list.
    EXPECT_EQ(m_cache->ApplyTextureStage(0), S_OK);
    EXPECT_EQ(Sent(), (std::vector<XContainer*>{fallback}));
    m_cache->InvalidateTextureStage(0);
    EXPECT_EQ(m_cache->ApplyTextureStage(0), S_OK);
    EXPECT_EQ(Sent().size(), 2u);
    // Units the cache has no stage for are ignored.
    m_cache->InvalidateTextureStage(3);
    EXPECT_EQ(m_cache->ApplyTextureStage(3), S_OK);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(StateCache, StoppingAndStartingAgainRemakesTheDefaultsForEveryCache)
{
    // Counted while the manager runs, so it includes the manager's own observer; stopping takes
    // away exactly that one.
    const uint32_t observers = HuxClass::GetObserverCount();
    const uint16_t slots = XStateManagerSingleton::GetInstance()->GetSlotCount();
    // Stopping ends the old defaults, so no default pointer fetched before this point may be used
    // afterwards. The manager must be started again before the test ends, because SetUp and
    // DefaultOf of later tests depend on it.
    ASSERT_EQ(XStateManagerSingleton::Stop(), S_OK);
    EXPECT_EQ(XStateManagerSingleton::GetInstance(), nullptr);
    EXPECT_EQ(HuxClass::GetObserverCount(), observers - 1);

    // The classes registered meanwhile are taken in again, slot for slot.
    ASSERT_EQ(XStateManagerSingleton::Start(), S_OK);
    const XStateManagerSingleton* registry = XStateManagerSingleton::GetInstance();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(HuxClass::GetObserverCount(), observers);
    EXPECT_EQ(registry->GetSlotCount(), slots);
    for (HuxClass* record : kAttributeClasses)
    {
        const uint16_t slot = XAttribute::GetStateSlotOf(record);
        ASSERT_NE(registry->GetDefaultAttribute(slot), nullptr) << record->GetDescriptor()->name;
        EXPECT_EQ(registry->GetDefaultAttribute(slot)->GetClass(), record);
        // The cache itself survives the restart; its requested entries must now point to the new
        // defaults.
        EXPECT_EQ(m_cache->m_requested[slot], registry->GetDefaultAttribute(slot));
    }
    EXPECT_EQ(m_cache->m_requestedStages, (std::vector<XTextureStage*>{registry->GetDefaultTextureStage()}));
}

TEST(XSStateManager, TheSharedCacheIsTheObjectManagersSingleton)
{
    XStateManager* cache = XStateManager::GetInstance();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(XStateManager::GetInstance(), cache);
    HuxPtr<IXUnknown> byId(Huxmo::GetInstance()->CreateInstance(&CLSID_XStateManager));
    // The cast through IXTypedObject picks one particular IXUnknown base, so that both sides
    // compare the same base address.
    EXPECT_EQ(byId.Get(), static_cast<IXUnknown*>(static_cast<IXTypedObject*>(cache)));
    bool listed = false;
    for (XStateManager* at = XStateManagerSingleton::GetFirstManager(); at != nullptr; at = at->GetNext())
        listed = listed || at == cache;
    EXPECT_TRUE(listed);
}

struct EqualsCase
{
    const char* what;
    bool firstShared;
    bool secondShared;
    float secondDensity;
    bool equal;
};

// The default mark is what makes a fog shared here. Two marked, disabled fogs are equal with
// densities 1.0 and 0.5; when one lacks the mark the fields decide, so 1.0 against 1.0 is equal
// and 1.0 against 0.5 is not.
TEST(XSStateManager, DisabledSharedStatesAreEqualWhateverElseTheyHold)
{
    const EqualsCase cases[] = {
        {"two shared disabled fogs", true, true, 1.0f, true},
        {"shared and unshared, equal fields", true, false, 1.0f, true},
        {"two shared disabled fogs, other density", true, true, 0.5f, true},
        {"unshared, other density", true, false, 0.5f, false},
    };
    for (const EqualsCase& c : cases)
    {
        HuxPtr<XFog> first = Make<XFog>();
        HuxPtr<XFog> second = Make<XFog>();
        first->SetDefaultMark(c.firstShared);
        second->SetDefaultMark(c.secondShared);
        second->m_density = c.secondDensity;
        EXPECT_EQ(first->Equals(second), c.equal) << c.what;
    }
    HuxPtr<XAlphaTest> test = Make<XAlphaTest>();
    HuxPtr<XFog> fog = Make<XFog>();
    // Attributes of different classes are unequal, whatever their state.
    EXPECT_FALSE(fog->Equals(test));
}

// Two instances of one of the five classes whose disabled shared states compare equal, told
// apart by a field other than "Enable".
struct DisabledPair
{
    const char* className;
    // Builds a new pair on each call, so marks set for one case do not carry over to the next.
    std::function<std::pair<HuxPtr<XAttribute>, HuxPtr<XAttribute>>(bool enable)> make;
};

template <class T, class Differ> DisabledPair PairOf(const char* name, Differ differ)
{
    // The lambda is called after PairOf has returned, so it captures the differing step by value.
    // That step touches only the second object, which leaves one known difference between the two.
    return {name, [differ](bool enable)
            {
                HuxPtr<T> a = Make<T>();
                HuxPtr<T> b = Make<T>();
                a->m_enable = enable;
                b->m_enable = enable;
                differ(*b);
                return std::make_pair(HuxPtr<XAttribute>(a.Get()), HuxPtr<XAttribute>(b.Get()));
            }};
}

// Since the two objects differ in a field, equality can only come from the rule for disabled
// shared states. It needs both marks and both disabled; each other row falls back to the fields
// and is unequal.
TEST(XSStateManager, EachOfTheFiveClassesCallsItsDisabledSharedStatesEqual)
{
    const DisabledPair pairs[] = {
        PairOf<XAlphaTest>("XAlphaTest", [](XAlphaTest& t) { t.m_refValue = 0.5f; }),
        PairOf<XStencilTest>("XStencilTest", [](XStencilTest& t) { t.m_testMask = 7; }),
        PairOf<XDepthTest>("XDepthTest", [](XDepthTest& t) { t.m_compareFunction = kCompareFunctionAlways; }),
        PairOf<XLightingEnable>("XLightingEnable", [](XLightingEnable& t) { t.m_twoSided = true; }),
        PairOf<XFog>("XFog", [](XFog& t) { t.m_density = 0.25f; }),
    };
    const struct
    {
        const char* what;
        bool enable;
        bool firstShared;
        bool secondShared;
        bool equal;
    } cases[] = {
        {"disabled, both shared", false, true, true, true},
        {"disabled, one shared", false, true, false, false},
        {"disabled, neither shared", false, false, false, false},
        {"enabled, both shared", true, true, true, false},
    };
    for (const DisabledPair& pair : pairs)
        for (const auto& c : cases)
        {
            auto [a, b] = pair.make(c.enable);
            a->SetDefaultMark(c.firstShared);
            b->SetDefaultMark(c.secondShared);
            EXPECT_EQ(a->Equals(b), c.equal) << pair.className << ", " << c.what;
            // Equality must not depend on which object is asked; the row with one mark would show
            // a check that looks at one side alone.
            EXPECT_EQ(b->Equals(a), c.equal) << pair.className << ", " << c.what << " (turned round)";
        }
}
} // namespace
