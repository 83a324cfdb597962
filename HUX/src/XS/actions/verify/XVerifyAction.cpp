/*
 * Walks a scene graph with its own set of handlers and writes a text line to a stream for each
 * structural fault found. The action class ties the handler table to XVerifyAction, and handlers
 * that report cast the action back with Of, check their node and, where they go deeper, visit what
 * it refers to. Faults do not show in the returned status, so a caller learns of them from the
 * stream, which has to be set before the walk. Groups and cores share the action's current group:
 * the group handler records it, the core handler reads it. PostApply adds the closing line about a
 * refused node.
 */
#include "XS/actions/verify/XVerifyAction.h"

#include <cstdarg>
#include <cstdio>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XFieldDescriptor.h"
#include "XS/actions/compare/XSReferenceFields.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/nodes/XCore.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XNode.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/skinning/XSkinShape.h"

const IID IID_IXVerifyAction = {0xC3A85E71, 0x2F0B, 0x4D96, {0xBE, 0x14, 0x49, 0x7C, 0x0A, 0xE5, 0x63, 0x8D}};
const CLSID CLSID_XVerifyAction = {
    0x71D0F4B2, 0x8A36, 0x4E5C, {0x93, 0xA9, 0xC2, 0x5B, 0x1F, 0x07, 0xD8, 0x4E}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;
// The report's line buffer.
constexpr size_t kMessageBytes = 1032;
// The array a node's duplicate check reads: the fifth field of its class, base fields first
// ("Children" of interior nodes, "Attributes" of simple shaders).
constexpr uint32_t kCheckedField = 4;

// The row of nulls closes the table. XNode shares the do-nothing handler of XContainer, while the
// more specific node classes listed here have handlers of their own.
const XActionMethodEntry kVerifyMethods[] = {
    {&CLSID_XContainer, &XVerifyContainer, kPlain, 0},
    {&CLSID_XInteriorNode, &XVerifyInteriorNode, kPlain, 0},
    {&CLSID_XGroup, &XVerifyGroup, kPlain, 0},
    {&CLSID_XCore, &XVerifyCore, kPlain, 0},
    {&CLSID_XNode, &XVerifyContainer, kPlain, 0},
    {&CLSID_XSimpleShader, &XVerifySimpleShader, kPlain, 0},
    {&CLSID_XShape, &XVerifyShape, kPlain, 0},
    {&CLSID_XSkinShape, &XVerifySkinShape, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

// constinit has the record filled in before any constructor runs, so g_class below can take its
// address at start-up. g_class in turn must stay declared ahead of s_registrar, because objects in
// one source file are constructed in order of declaration.
constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XVerifyAction, "XVerifyAction_Methods", kVerifyMethods);
constexpr HuxClassDescriptor kDescriptor = {
    "XVerifyAction", 0, sizeof(XVerifyAction), &CLSID_XVerifyAction, &g_XSModule, 0, 0, 0, nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XVerifyAction>, &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// Addresses print as their low 32 bits.
unsigned Address(const void* object)
{
    // The cut makes the value fit the %08x of the messages: 0x00007F1234567890 prints as 34567890.
    // Two objects whose addresses differ only in the high half print alike.
    return static_cast<unsigned>(reinterpret_cast<uintptr_t>(object));
}

// Answers an empty string rather than null, since the result goes straight to a %s. The object
// itself must not be null.
const char* ClassName(IXTypedObject* object)
{
    const HuxClassDescriptor* descriptor = object->GetClass()->GetDescriptor();
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "";
}

// The checked array of the node's class, or null for a class with fewer fields or another
// kind of fifth field.
XFieldDescriptor* CheckedArray(XContainer* node)
{
    XContainerClass* record = XSGetFieldClass(node);
    // Index 4 exists only from a count of five up, so a class with exactly four fields is turned
    // away here, before GetAllField is asked.
    if (record == nullptr || record->GetAllFieldCount() <= kCheckedField)
        return nullptr;
    XFieldDescriptor* field = record->GetAllField(kCheckedField);
    return XSGetFieldKind(field) == XSFieldKind::ReferenceArray ? field : nullptr;
}

// Every pair of positions holding one object.
void CheckDuplicates(XVerifyAction* verify, XContainer* node)
{
    // Compares object identity, not content. Each pair is reported once with the lower position
    // first, so one object at positions 0, 2 and 5 gives three reports: 0 and 2, 0 and 5, 2 and 5.
    XFieldDescriptor* field = CheckedArray(node);
    if (field == nullptr)
        return;
    uint32_t count = 0;
    IXSerializable* const* items = XSGetReferences(field, node, &count);
    for (uint32_t i = 0; i < count; ++i)
    {
        for (uint32_t j = i + 1; j < count; ++j)
        {
            // Testing items[i] alone is enough: once the two are equal, items[j] is not null
            // either. Empty positions therefore never count as duplicates of each other.
            if (items[i] == nullptr || items[i] != items[j])
                continue;
            verify->Report(
                "ERROR: Duplicate reference at field '%s' of %s container @ %08x  ([%d] == [%d]) \n",
                field->GetName(), ClassName(node), Address(node), static_cast<int>(i), static_cast<int>(j));
            verify->Report("       (Referenced object: %s container @ %08x)\n", ClassName(items[i]),
                           Address(XContainer::FromSerializable(items[i])));
        }
    }
}

// Every pair of attributes of one class, or of a class and one derived from it.
void CheckKinds(XVerifyAction* verify, XContainer* node)
{
    XFieldDescriptor* field = CheckedArray(node);
    if (field == nullptr)
        return;
    uint32_t count = 0;
    IXSerializable* const* items = XSGetReferences(field, node, &count);
    for (uint32_t i = 0; i < count; ++i)
    {
        for (uint32_t j = i + 1; j < count; ++j)
        {
            // Both elements are asked for their class below, so here both need the null test.
            if (items[i] == nullptr || items[j] == nullptr)
                continue;
            const HuxClass* first = items[i]->GetClass();
            const HuxClass* second = items[j]->GetClass();
            const bool same = first == second;
            // Kinship is tested both ways because the derived attribute may stand at either
            // position. Two classes that merely share a base pass unreported.
            if (!same && !XSIsKindOf(first, second) && !XSIsKindOf(second, first))
                continue;
            // Both formats take the same five arguments in the same order; a change to one has to
            // be made to the other.
            verify->Report(
                same ? "ERROR: Duplicate instances of same type at field '%s' of %s container @ %08x  "
                       "([%d] == [%d]) \n"
                     : "ERROR: Duplicate instances of derived type at field '%s' of %s container @ %08x  "
                       "([%d] == [%d]) \n",
                field->GetName(), ClassName(node), Address(node), static_cast<int>(i), static_cast<int>(j));
            verify->Report("       (Referenced Object1: %s container @ %08x)\n", ClassName(items[i]),
                           Address(XContainer::FromSerializable(items[i])));
            verify->Report("       (Referenced Object2: %s container @ %08x)\n", ClassName(items[j]),
                           Address(XContainer::FromSerializable(items[j])));
        }
    }
}
} // namespace

XActionClass* XVerifyAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XVerifyAction::SetOutputStream(IXSequentialStream* stream)
{
    m_stream = stream;
    return S_OK;
}

void XVerifyAction::Report(const char* format, ...)
{
    if (m_stream == nullptr)
        return;
    char message[kMessageBytes];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    // vsnprintf answers a negative value on an encoding error and 0 for empty text; neither is
    // written.
    if (length <= 0)
        return;
    // vsnprintf answers the length the whole text would have had, which may exceed the buffer. A
    // text of 1,500 characters is cut to 1,031, the last byte holding the terminator, which is not
    // written to the stream.
    const uint32_t written = length < static_cast<int>(sizeof(message))
                                 ? static_cast<uint32_t>(length)
                                 : static_cast<uint32_t>(sizeof(message) - 1);
    // The status of the write is not looked at, so a failing stream does not stop the walk.
    m_stream->Write(message, written, nullptr);
}

// Only the first refused node is named, however many there were. Any refusal other than
// E_ACTION_CYCLE is reported as a graph that is too deep, and the answer is S_OK in either case.
HRESULT XVerifyAction::PostApply(XContainer*)
{
    XContainer* refused = GetFirstRefused();
    if (refused == nullptr)
        return S_OK;
    if (GetFirstRefusal() == E_ACTION_CYCLE)
        Report("ERROR: Cycle at %s container @ %08x: reached again below itself, not walked again\n",
               ClassName(refused), Address(refused));
    else
        Report("ERROR: Graph deeper than %u nodes at %s container @ %08x: not walked deeper\n",
               XActionPath::kMaxDepth, ClassName(refused), Address(refused));
    return S_OK;
}

HRESULT XVerifyContainer(XActionBase*, XContainer*)
{
    return S_OK;
}

HRESULT XVerifyInteriorNode(XActionBase* action, XContainer* node)
{
    // Checked before the children are visited, so a node's own faults come ahead of those found
    // below it.
    CheckDuplicates(XVerifyAction::Of(action), node);
    return XSVisitEach(action, static_cast<XInteriorNode*>(node)->m_children);
}

HRESULT XVerifyGroup(XActionBase* action, XContainer* node)
{
    auto* group = static_cast<XGroup*>(node);
    if (group->m_core == nullptr)
        return XSVisitEach(action, group->m_children);
    // Must come before the core is visited: XVerifyCore takes the children from the recorded
    // group, not from the core it is given. Without this line it would walk an earlier group's
    // children, or none.
    action->SetCurrentGroup(group);
    return XSVisit(action, group->m_core);
}

HRESULT XVerifyCore(XActionBase* action, XContainer*)
{
    return XSVisitGroupChildren(action);
}

// The walk ends here: attributes are compared but not visited. One attribute held twice is
// reported by both checks, since an object is also of the same class as itself.
HRESULT XVerifySimpleShader(XActionBase* action, XContainer* node)
{
    XVerifyAction* verify = XVerifyAction::Of(action);
    CheckDuplicates(verify, node);
    CheckKinds(verify, node);
    return S_OK;
}

HRESULT XVerifyShape(XActionBase* action, XContainer* node)
{
    XVerifyAction* verify = XVerifyAction::Of(action);
    auto* shape = static_cast<XShape*>(node);
    if (shape->m_geometry == nullptr)
        verify->Report("Warning: No geometry attached to shape '%s' @ %08x\n",
                       static_cast<const char*>(shape->m_name), Address(node));
    if (shape->m_shader == nullptr)
        verify->Report("Warning: No shader attached to shape '%s' @ %08x\n",
                       static_cast<const char*>(shape->m_name), Address(node));
    // The shader's status is dropped so that the geometry is still verified after a failure. Parts
    // missing above are null, which XSVisit passes over.
    XSVisit(action, shape->m_shader);
    return XSVisit(action, shape->m_geometry);
}

// The bones are only counted, not visited; the rest is the check of an ordinary shape.
HRESULT XVerifySkinShape(XActionBase* action, XContainer* node)
{
    if (static_cast<XSkinShape*>(node)->m_bones.GetCount() == 0)
        XVerifyAction::Of(action)->Report("Warning: no bones in XSkinShape node @ %08x\n", Address(node));
    return XVerifyShape(action, node);
}
