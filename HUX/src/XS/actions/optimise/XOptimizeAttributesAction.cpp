/*
 * Edits the attribute lists of the shaders a walk meets. The method table sends a simple shader to
 * XOptimizeAttributesSimpleShader, which passes it to OptimiseShader. That makes one pass in which
 * it replaces attributes in place and notes the indices to drop, then a second pass that drops
 * them. PreApply has to run first, since it fetches the pool and the compare action. Without the
 * pool nothing is shared, and without the compare action no attribute counts as known, but removal
 * by class still works.
 */
#include "XS/actions/optimise/XOptimizeAttributesAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XFieldRecord.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XCore.h"
#include "XS/shaders/XSimpleShader.h"

const IID IID_IXOptimizeAttributesAction = {
    0x91B7D4C2, 0x0E58, 0x4A3D, {0x96, 0x2F, 0xC5, 0x13, 0x7E, 0x84, 0x0B, 0xD9}};
const CLSID CLSID_XOptimizeAttributesAction = {
    0x3A65F8D1, 0xB42E, 0x47C0, {0x8E, 0x59, 0x1B, 0xA6, 0xD3, 0x72, 0x0F, 0xC4}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;

const XActionMethodEntry kOptimizeMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {&CLSID_XSimpleShader, &XOptimizeAttributesSimpleShader, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// Being constinit, the record is complete before any constructor runs, so g_class can take its
// address during start-up.
constinit HuxComponentRecord g_methods = XActionMethodsRecord(
    &CLSID_XOptimizeAttributesAction, "XOptimizeAttributesAction_Methods", kOptimizeMethods);
constexpr HuxClassDescriptor kDescriptor = {"XOptimizeAttributesAction",
                                            0,
                                            sizeof(XOptimizeAttributesAction),
                                            &CLSID_XOptimizeAttributesAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XOptimizeAttributesAction>,
                     &g_methods);
// Must stay below g_class: objects in one source file are constructed in order of definition, and
// the registrar needs a finished class.
HuxClassRegistrar s_registrar(&g_class);

} // namespace

XActionClass* XOptimizeAttributesAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XOptimizeAttributesAction::PreApply(XContainer*)
{
    m_pool = XSGetSharedObjectPool();
    m_compare.Attach(XNewAction<XCompareGraphsAction>());
    return S_OK;
}

HRESULT XOptimizeAttributesAction::PostApply(XContainer*)
{
    m_pool.Reset();
    m_compare.Reset();
    return S_OK;
}

// Any non-zero value turns marking on. PostApply does not reset it, so it holds for later walks
// too.
HRESULT XOptimizeAttributesAction::SetMarkShareable(uint8_t mark)
{
    m_markShareable = mark;
    return S_OK;
}

// The list keeps bare pointers, so a record must outlive its use here. Null is accepted, and
// IsRemovedClass steps over it.
HRESULT XOptimizeAttributesAction::AddRemovedClass(HuxClass* record)
{
    m_removedClasses.push_back(record);
    return S_OK;
}

HRESULT XOptimizeAttributesAction::AddKnownAttribute(XAttribute* attribute)
{
    // Refusing null here lets EqualsKnownAttribute hand each known attribute to the compare action
    // untested.
    if (attribute == nullptr)
        return E_INVALIDARG;
    return m_knownAttributes.Append(attribute);
}

HRESULT XOptimizeAttributesAction::SetAuxiliaryObject(IXUnknown* object)
{
    m_auxiliary = object;
    return S_OK;
}

bool XOptimizeAttributesAction::IsRemovedClass(const HuxClass* record) const
{
    for (const HuxClass* removed : m_removedClasses)
    {
        // The kind test also matches subclasses, so adding a base class removes attributes of the
        // classes derived from it.
        if (removed != nullptr && XSIsKindOf(record, removed))
            return true;
    }
    return false;
}

bool XOptimizeAttributesAction::EqualsKnownAttribute(XAttribute* attribute)
{
    if (m_compare == nullptr || m_knownAttributes.IsEmpty())
        return false;
    // The candidate is set as the reference once and each known attribute is then compared with
    // it. Equality is exactly S_OK; another success code counts as different.
    m_compare->SetReferenceGraph(attribute);
    for (const HuxPtr<XAttribute>& known : m_knownAttributes)
    {
        if (m_compare->Apply(known.Get()) == S_OK)
            return true;
    }
    return false;
}

void XOptimizeAttributesAction::OptimiseShader(XSimpleShader* shader)
{
    const uint32_t offset = XFieldOffsetOf(&XSimpleShader::m_attributes);
    // Any number of indices: a list longer than any fixed table must not overrun it.
    std::vector<uint32_t> removals;
    // One reading of the count is enough, because this loop replaces elements but removes none, so
    // each noted index stays true until the loop ends.
    const uint32_t count = shader->m_attributes.GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        // Read again each time: sharing an element may have copied the array.
        XAttribute* attribute = XSCast<XAttribute>(shader->m_attributes.GetElementsAs<IXSerializable*>()[i]);
        if (attribute == nullptr)
            continue;
        // Has to come before the HasDefaultMark test below, which lets only marked attributes
        // reach the pool.
        if (m_markShareable != 0)
            attribute->SetDefaultMark(true);
        // The class test goes first, so a match there spares the graph comparisons.
        if (IsRemovedClass(attribute->GetClass()) || EqualsKnownAttribute(attribute))
        {
            removals.push_back(i);
            continue;
        }
        if (!attribute->HasDefaultMark() || m_pool == nullptr)
            continue;
        XContainer* shared = m_pool->Share(attribute);
        if (shared != nullptr && shared != attribute)
            XContainer::SetArrayFieldItem(shader, offset, static_cast<IXSerializable*>(shared), i);
    }
    // Indices were noted in ascending order, and each removal moves later elements down by one, so
    // k, the number already removed, is subtracted. With A B C D and removals 1 and 3, index 1
    // goes first, leaving A C D, then 3 - 1 = 2 removes D.
    for (uint32_t k = 0; k < removals.size(); ++k)
        XContainer::RemoveArrayFieldItems(shader, offset, removals[k] - k, 1);
}

HRESULT XOptimizeAttributesSimpleShader(XActionBase* action, XContainer* node)
{
    XOptimizeAttributesAction::Of(action)->OptimiseShader(static_cast<XSimpleShader*>(node));
    return S_OK;
}
