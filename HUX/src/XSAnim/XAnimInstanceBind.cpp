// Binding an instance to a scene graph: each binding's node found by its path, the object of
// the node its flags choose, and the field descriptor that will write it.
#include <cstring>

#include "XBase/Huxmo.h"
#include "XBase/TypeInfo.h"
#include "XCtr/HuxArray.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XSAnim/XAnimInstance.h"
#include "XS/actions/search/XSearchAction.h"

namespace
{
// Set on every object a binding by name writes (and its shared-state bit cleared).
constexpr uint32_t kAnimatedFlag = 0x08000000;
constexpr uint32_t kSharedFlag = 0x01000000;

// Compares names exactly, case included, and takes the first match in field index order. A null
// object gives null, so lookups can be nested without a check between them.
XFieldDescriptor* FieldNamed(XContainer* object, const char* name)
{
    XContainerClass* record = object != nullptr ? XContainerClass::FromRecord(object->GetClass()) : nullptr;
    if (record == nullptr)
        return nullptr;
    // The field list is read only after the class record has been initialised; SingleValueField
    // keeps the same order.
    if (!record->IsInitialised())
        HuxClass::Initialise(record);
    for (uint32_t i = 0; i < record->GetAllFieldCount(); ++i)
    {
        XFieldDescriptor* field = record->GetAllField(i);
        if (std::strcmp(field->GetName(), name) == 0)
            return field;
    }
    return nullptr;
}

// Callers downcast the descriptor on the strength of this test: to XSFCtrDescriptor when array is
// false, to XMFDescriptor when it is true. A field of another type or multiplicity has to be
// refused before the cast.
bool HoldsContainers(const XFieldDescriptor* field, bool array)
{
    return field->GetTypeInfo()->GetTypeId() == XBase::kTypeId_Container &&
           ((field->GetFlags() & kXField_MultiValue) != 0) == array;
}

// The object a reference field of object names, or null.
XContainer* Referenced(XContainer* object, const char* name)
{
    XFieldDescriptor* field = FieldNamed(object, name);
    if (field == nullptr || !HoldsContainers(field, false))
        return nullptr;
    IXSerializable* value = static_cast<XSFCtrDescriptor*>(field)->GetValue(object);
    return value != nullptr ? XContainer::FromSerializable(value) : nullptr;
}

// Entry 0 of a container array field of object, or null.
XContainer* FirstElement(XContainer* object, const char* name)
{
    XFieldDescriptor* field = FieldNamed(object, name);
    if (field == nullptr || !HoldsContainers(field, true))
        return nullptr;
    HuxArray* array = static_cast<XMFDescriptor*>(field)->GetArray(object);
    // Entry 0 exists only in a non-empty array, and the entry itself may still be null, which is
    // tested separately.
    if (array == nullptr || array->GetCount() == 0)
        return nullptr;
    IXSerializable* value = array->GetElementsAs<IXSerializable*>()[0];
    return value != nullptr ? XContainer::FromSerializable(value) : nullptr;
}

// One missing link makes the whole chain null. For a node without a Shader, FirstElement receives
// a null object, FieldNamed answers null, and the TextureGen lookup ends as null too.
// SingleValueField turns that into a null descriptor, which makes BindByName fail.
XContainer* TargetOf(XContainer* node, uint16_t flags)
{
    switch (XAnimTargetOf(flags))
    {
    case XAnimTarget::Geometry:
        return Referenced(node, "Geometry");
    case XAnimTarget::ColorSet:
        return Referenced(Referenced(node, "Geometry"), "ColorSet");
    case XAnimTarget::TextureGen:
        return Referenced(FirstElement(Referenced(node, "Shader"), "TextureStages"), "TextureGen");
    case XAnimTarget::Node:
        break;
    }
    return node;
}

// Binding to one object: bit 2 and bit 5 have no say.
XContainer* ObjectTargetOf(XContainer* object, uint16_t flags)
{
    if ((flags & kAnimBinding_Geometry) != 0)
        return Referenced(object, "Geometry");
    // The Node bit overrides the ColorSet bit: with both set, the object itself is the target. The
    // Geometry bit is tested earlier and wins over both.
    if ((flags & (kAnimBinding_ColorSet | kAnimBinding_Node)) == kAnimBinding_ColorSet)
        return Referenced(Referenced(object, "Geometry"), "ColorSet");
    return object;
}

// The lengths are compared first, so memcmp never reads past the end of the shorter path.
bool SamePath(const XString& a, const XString& b)
{
    return a.GetLength() == b.GetLength() &&
           std::memcmp(static_cast<const char*>(a), static_cast<const char*>(b), a.GetLength()) == 0;
}

// The node of a path: its first name below root, then the whole path from there.
XContainer* FindNode(IXSearchAction* search, XContainer* root, const XString& path)
{
    // For "Hip|Knee", the first search looks for "Hip" from root, and the second applies the whole
    // path "Hip|Knee" with the found Hip node as its start. For plain "Hip" there is no bar, first
    // equals path, and the second search is skipped.
    const int bar = path.FindChar('|');
    const XString first = bar < 0 ? path : path.Left(static_cast<uint32_t>(bar));
    search->SetSearchName(first);
    XContainer* node = SUCCEEDED(search->Apply(root)) ? search->GetFoundObject() : nullptr;
    if (node != nullptr && !SamePath(first, path))
    {
        search->SetSearchName(path);
        node = SUCCEEDED(search->Apply(node)) ? search->GetFoundObject() : nullptr;
    }
    return node;
}
} // namespace

XFieldDescriptor* XAnimInstance::SingleValueField(XContainer* target, uint8_t field)
{
    XContainerClass* record = target != nullptr ? XContainerClass::FromRecord(target->GetClass()) : nullptr;
    if (record == nullptr)
        return nullptr;
    if (!record->IsInitialised())
        HuxClass::Initialise(record);
    // The index comes from the library's binding record, not from this class, so it has to be
    // checked against the fields the target really has.
    if (field >= record->GetAllFieldCount())
        return nullptr;
    // An obsolete field has no storage of its own to write.
    XFieldDescriptor* descriptor = record->GetAllField(field);
    return (descriptor->GetFlags() & (kXField_MultiValue | kXField_Obsolete)) == 0 ? descriptor : nullptr;
}

// Dereferences m_library, so both bind methods test it first. An allocation failure becomes an
// HRESULT here instead of leaving as an exception. The resize calls keep entries that already
// exist; the 1 is given only to entries that are added.
HRESULT XAnimInstance::PrepareBindings()
{
    const uint32_t bindings = m_library->GetHeader()->BindingCount;
    try
    {
        m_bound.resize(bindings);
        m_values.resize(bindings);
        m_weightSums.resize(bindings);
        m_contributes.resize(bindings, 1);
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// A search that is already set is used as it stands; otherwise one is created. Binding is all or
// nothing for the caller: the first node, target or field that cannot be resolved ends it with
// E_FAIL.
HRESULT XAnimInstance::BindByName(XContainer* root)
{
    if (!m_search)
    {
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XSearchAction, &IID_IXSearchAction,
                                               m_search.ReceiveVoid());
        if (!m_search)
            return E_FAIL;
    }
    if (!m_library)
        return E_FAIL;
    HRESULT hr = PrepareBindings();
    if (FAILED(hr))
        return hr;

    // Both outlive the loop pass so that a lookup can be reused, but only from the binding just
    // before. Paths in the order A, A, B, A cost three lookups, so a library that groups its
    // bindings by node binds faster.
    XContainer* node = nullptr;
    const XAnimBindingRecord* previous = nullptr;
    for (uint32_t b = 0; b < m_bound.size(); ++b)
    {
        const XAnimBindingRecord& binding = *m_library->GetBinding(b);
        // Neighbouring bindings of one node share its lookup.
        if (previous == nullptr || !SamePath(binding.NodePath, previous->NodePath))
            node = FindNode(m_search, root, binding.NodePath);
        if (node == nullptr)
            return E_FAIL;
        XContainer* target = TargetOf(node, binding.Flags);
        XFieldDescriptor* descriptor = SingleValueField(target, binding.Field);
        if (descriptor == nullptr)
            return E_FAIL;
        BoundChannel& bound = m_bound[b];
        bound.Target = target;
        bound.Flags = static_cast<uint8_t>(binding.Flags & 0xFF);
        bound.Field = binding.Field;
        bound.SubEntry = binding.SubEntry;
        bound.Descriptor = descriptor;
        target->SetFlags((target->GetFlags() | kAnimatedFlag) & ~kSharedFlag);
        previous = &binding;
    }
    // Reached only when every binding has resolved, so a failed attempt does not change the
    // recorded root. The search is released here as well, and the next BindByName obtains one
    // again.
    m_boundRoot = root;
    m_search.Reset();
    return S_OK;
}

// Needs no search, because each target is the object itself or something its Geometry field leads
// to. Unlike BindByName, it leaves the object flags of the targets as they are.
HRESULT XAnimInstance::BindToObject(XContainer* object)
{
    if (object == nullptr || !m_library)
        return E_FAIL;
    HRESULT hr = PrepareBindings();
    if (FAILED(hr))
        return hr;
    for (uint32_t b = 0; b < m_bound.size(); ++b)
    {
        const XAnimBindingRecord& binding = *m_library->GetBinding(b);
        XContainer* target = ObjectTargetOf(object, binding.Flags);
        XFieldDescriptor* descriptor = SingleValueField(target, binding.Field);
        if (descriptor == nullptr)
            return E_FAIL;
        BoundChannel& bound = m_bound[b];
        bound.Target = target;
        bound.Flags = 0; // neither normalised nor maximum-blended
        bound.Field = binding.Field;
        bound.SubEntry = binding.SubEntry;
        bound.Descriptor = descriptor;
    }
    m_boundRoot = object;
    return S_OK;
}
