/*
 * Walks two graphs in step, dispatching on the subject while its counterpart waits on top of a
 * parallel stack. PreApply seeds both stacks; the handler chosen by the subject's class fetches
 * the counterpart and, unless a shortcut answers, ends in CompareFields. That sends each reference
 * through CompareReferences, which pushes the new pair and dispatches again. The first result
 * other than S_OK stops the loops and travels up unchanged.
 */
#include "XS/actions/compare/XCompareGraphsAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XFieldRecord.h"
#include "XS/actions/compare/XSReferenceFields.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/core/XSModule.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XTransformCompose.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"

const IID IID_IXCompareGraphsAction = {
    0x7A2C5E10, 0x3B8F, 0x4C61, {0x9D, 0x27, 0x51, 0xE0, 0x4A, 0xB3, 0x6C, 0x92}};
const CLSID CLSID_XCompareGraphsAction = {
    0xC41F0B77, 0x6E2D, 0x4A95, {0x8B, 0x3C, 0x02, 0x7D, 0xF1, 0x58, 0xA4, 0x36}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;
// In place of the default traversal's transform entries, which would bring only the subject's
// "Matrix" up to date.
constexpr uint32_t kSealed = kXActionMethod_Protected;
// The shared mark of attributes (internal flag 0x01).
constexpr uint32_t kSharedFlag = 0x01000000u;
// Run-time handles and fields that are never copied hold nothing two graphs must agree on.
constexpr uint8_t kSkippedFields = kXField_NotSerialised | kXField_Obsolete;

// The test and transform handlers do their own work first and then fall back on XCompareContainer,
// so a change to the field comparison reaches every row.
const XActionMethodEntry kCompareMethods[] = {
    {&CLSID_XContainer, &XCompareContainer, kPlain, 0},
    {&CLSID_XAlphaTest, &XCompareAlphaTest, kPlain, 0},
    {&CLSID_XDepthTest, &XCompareDepthTest, kPlain, 0},
    {&CLSID_XStencilTest, &XCompareStencilTest, kPlain, 0},
    {&CLSID_XTransform, &XCompareTransform, kSealed, 0},
    {&CLSID_XPivotTransform, &XCompareTransform, kSealed, 0},
    {&CLSID_XFullPivotTransform, &XCompareTransform, kSealed, 0},
    {&CLSID_XJointTransform, &XCompareTransform, kSealed, 0},
    {&CLSID_XViewPlaneAlignTransform, &XCompareTransform, kSealed, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XCompareGraphsAction, "XCompareGraphsAction_Methods", kCompareMethods);
constexpr HuxClassDescriptor kDescriptor = {"XCompareGraphsAction",
                                            0,
                                            sizeof(XCompareGraphsAction),
                                            &CLSID_XCompareGraphsAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XCompareGraphsAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

bool IsShared(const XContainer* object)
{
    return (object->GetFlags() & kSharedFlag) != 0;
}

// Both tests disabled (and, when asked, both shared) and of one class: equal whatever else
// they hold.
template <class Test> bool BothDisabled(XContainer* node, XContainer* counterpart, bool needShared)
{
    // The class test has to come before the casts below: the counterpart can be read as a Test
    // only because it has the node's class.
    if (counterpart == nullptr || counterpart->GetClass() != node->GetClass())
        return false;
    // Failing here does not mean different. The caller goes on to the field comparison, which may
    // still find the two equal.
    if (needShared && (!IsShared(node) || !IsShared(counterpart)))
        return false;
    return !static_cast<Test*>(node)->m_enable && !static_cast<Test*>(counterpart)->m_enable;
}
} // namespace

XActionClass* XCompareGraphsAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XCompareGraphsAction::PreApply(XContainer* node)
{
    // Pairs left from an earlier Apply would count as equal without being looked at, though either
    // graph may have changed since.
    m_subjects.clear();
    m_references.clear();
    m_seen.clear();
    if (m_reference == nullptr)
        return E_FAIL; // nothing to compare with
    // The stacks grow and shrink together, so their tops are always one pair. The root pair is not
    // entered in m_seen, so a cycle leading back to it dispatches it once more before m_seen stops
    // the walk.
    m_subjects.push_back(node);
    m_references.push_back(m_reference.Get());
    return S_OK;
}

HRESULT XCompareGraphsAction::SetReferenceGraph(XContainer* graph)
{
    m_reference = graph;
    return S_OK;
}

HRESULT XCompareGraphsAction::SetCompareMode(uint32_t mode)
{
    // Stored unchecked. CompareFields tests only against modes 0 and 1, so any other value acts
    // like 2.
    m_mode = mode;
    return S_OK;
}

HRESULT XCompareGraphsAction::CompareReferences(IXSerializable* a, IXSerializable* b, bool byIdentity)
{
    // One object on both sides, or null on both, is equal in every mode and its sub-graph is not
    // walked.
    if (a == b)
        return S_OK;
    // The pointers are known to differ here, so comparing by identity can only answer different.
    if (a == nullptr || b == nullptr || byIdentity)
        return S_FALSE;
    XContainer* subject = XContainer::FromSerializable(a);
    XContainer* counterpart = XContainer::FromSerializable(b);
    // A pair met before is under comparison further up (a cycle) or was found equal.
    if (!m_seen.insert({subject, counterpart}).second)
        return S_OK;
    // Pushed before Dispatch because the handler takes its counterpart from the top of the stack.
    // Both are popped whatever the result, so the caller's own pair is on top again for its next
    // field.
    m_subjects.push_back(subject);
    m_references.push_back(counterpart);
    const HRESULT hr = Dispatch(subject);
    m_subjects.pop_back();
    m_references.pop_back();
    return hr;
}

HRESULT XCompareGraphsAction::CompareFields(XContainer* subject, XContainer* counterpart)
{
    // Classes must match exactly; a derived class differs from its base. The loop below reads both
    // objects through the one descriptor list, which needs this.
    if (counterpart == nullptr || subject->GetClass() != counterpart->GetClass())
        return S_FALSE;
    XContainerClass* record = XSGetFieldClass(subject);
    // Without a field list there is nothing left to tell the two apart, so the same class is
    // enough.
    if (record == nullptr)
        return S_OK;
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        if ((field->GetFlags() & kSkippedFields) != 0)
            continue;
        HRESULT hr = S_OK;
        switch (XSGetFieldKind(field))
        {
        case XSFieldKind::Value:
            hr = field->Equals(subject, counterpart) ? S_OK : S_FALSE;
            break;
        case XSFieldKind::Reference:
            // Modes 1 and 2 both take single references by identity. Two separate but equal
            // objects therefore differ here in mode 2, although the same two met as array elements
            // would be compared as sub-graphs.
            hr = CompareReferences(XSGetReference(field, subject), XSGetReference(field, counterpart),
                                   m_mode != kCompareStructure);
            break;
        case XSFieldKind::ReferenceArray:
        {
            uint32_t count = 0;
            uint32_t otherCount = 0;
            IXSerializable* const* items = XSGetReferences(field, subject, &count);
            IXSerializable* const* others = XSGetReferences(field, counterpart, &otherCount);
            // Arrays of 2 and 3 elements differ at once, and equal counts let k index both arrays
            // below.
            if (count != otherCount)
                return S_FALSE;
            // Elements are paired by position, so the same objects in another order differ unless
            // they are equal themselves.
            for (uint32_t k = 0; k < count && hr == S_OK; ++k)
                hr = CompareReferences(items[k], others[k], m_mode == kCompareIdentity);
            break;
        }
        }
        // A failure code from a nested Dispatch leaves here as it is and is not turned into
        // S_FALSE.
        if (hr != S_OK)
            return hr;
    }
    return S_OK;
}

// Handlers receive only the subject, so the counterpart has to come from the stack top that
// CompareReferences or PreApply put there.
HRESULT XCompareContainer(XActionBase* action, XContainer* node)
{
    XCompareGraphsAction* compare = XCompareGraphsAction::Of(action);
    return compare->CompareFields(node, compare->GetCounterpart());
}

HRESULT XCompareAlphaTest(XActionBase* action, XContainer* node)
{
    XContainer* counterpart = XCompareGraphsAction::Of(action)->GetCounterpart();
    // Two disabled alpha tests skip their fields only when both carry the shared flag; the depth
    // and stencil handlers pass false and ask for no such flag.
    return BothDisabled<XAlphaTest>(node, counterpart, true) ? S_OK : XCompareContainer(action, node);
}

HRESULT XCompareDepthTest(XActionBase* action, XContainer* node)
{
    XContainer* counterpart = XCompareGraphsAction::Of(action)->GetCounterpart();
    return BothDisabled<XDepthTest>(node, counterpart, false) ? S_OK : XCompareContainer(action, node);
}

HRESULT XCompareStencilTest(XActionBase* action, XContainer* node)
{
    XContainer* counterpart = XCompareGraphsAction::Of(action)->GetCounterpart();
    // One enabled and one disabled test get no shortcut and are compared field by field.
    return BothDisabled<XStencilTest>(node, counterpart, false) ? S_OK : XCompareContainer(action, node);
}

HRESULT XCompareTransform(XActionBase* action, XContainer* node)
{
    // A transform's "Matrix" is its components' once a walk has met it: bring both sides there
    // first, so two built apart from equal components compare equal.
    XContainer* counterpart = XCompareGraphsAction::Of(action)->GetCounterpart();
    XUpdateTransformMatrix(static_cast<XTransform*>(node));
    // The cast holds only for a counterpart of the node's class. Any other one is left untouched,
    // and CompareFields answers S_FALSE for it.
    if (counterpart != nullptr && counterpart->GetClass() == node->GetClass())
        XUpdateTransformMatrix(static_cast<XTransform*>(counterpart));
    return XCompareContainer(action, node);
}
