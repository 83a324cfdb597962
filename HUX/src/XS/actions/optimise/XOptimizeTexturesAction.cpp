/*
 * Supplies the ids and the class record that let this action be registered and made; the walk
 * comes from its base classes.
 */
#include "XS/actions/optimise/XOptimizeTexturesAction.h"

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XS/core/XSModule.h"

const IID IID_IXOptimizeTexturesAction = {
    0x0D4E82F6, 0x7A19, 0x4C5B, {0xA8, 0x46, 0xE2, 0x3B, 0x91, 0x5C, 0x7D, 0x0A}};
const CLSID CLSID_XOptimizeTexturesAction = {
    0xB7203C95, 0x58E6, 0x4F1A, {0x9C, 0x0B, 0x74, 0xD8, 0x26, 0xA3, 0xE1, 0x5F}};

namespace
{
// The size given here is that of the complete final class, so it follows any field added to the
// class.
constexpr HuxClassDescriptor kDescriptor = {"XOptimizeTexturesAction",
                                            0,
                                            sizeof(XOptimizeTexturesAction),
                                            &CLSID_XOptimizeTexturesAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// No handlers of its own: every class gets the default traversal.
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XOptimizeTexturesAction>);
// Defined after g_class on purpose: the registrar runs during static initialisation, in order of
// definition, and takes the address of a class that must be constructed by then.
HuxClassRegistrar s_registrar(&g_class);
} // namespace

XActionClass* XOptimizeTexturesAction::GetStaticClass()
{
    return &g_class;
}
