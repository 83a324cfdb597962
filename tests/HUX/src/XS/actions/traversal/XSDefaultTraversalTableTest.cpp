// The base action's table: its 58 entries, in order, with their scopes; the record the start-up
// files under kind 5; what the classes without an entry of their own inherit; and that the
// transform entries survive an action that registers its own XMatrix handler.
#include <gtest/gtest.h>

#include "XBase/HuxComponentRegistry.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionClass.h"
#include "XCtr/XActionDispatchTable.h"
#include "XCtr/XContainerClass.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// One expected row. kTable is sized by kXActionMethodCount, so a surplus row fails to compile,
// while a missing one leaves a zeroed row at the end whose null name reaches the name lookup. Keep
// the constant and the rows in step.
struct Row
{
    const char* className;
    XActionHandler handler;
    // Either 1 or 2 in the rows. The entry test expects kXActionMethod_Protected for 2 and
    // kXActionMethod_Plain for anything else.
    uint32_t scope;
};

// The traversal's table as the engine documents it, row by row.
const Row kTable[kXActionMethodCount] = {
    {"XSceneFunc", &XSTraverseSceneFunc, 1},
    {"XInteriorNode", &XSTraverseInteriorNode, 1},
    {"XGroup", &XSTraverseGroup, 1},
    {"XCore", &XSTraverseCore, 1},
    {"XSwitch", &XSTraverseSwitch, 1},
    {"XDetail", &XSTraverseDetail, 1},
    {"XTraversalMask", &XSTraverseTraversalMask, 1},
    {"XShape", &XSTraverseShape, 1},
    {"XSkin", &XSTraverseSkin, 1},
    {"XSimpleShader", &XSTraverseSimpleShader, 1},
    {"XMultiShader", &XSTraverseMultiShader, 1},
    {"XEnvironmentMapShader", &XSTraverseEnvironmentMapShader, 1},
    {"XMultiTexShader", &XSTraverseMultiTexShader, 1},
    {"XSlShaderInstance", &XSTraverseSlShaderInstance, 1},
    {"XNamedAttribute", &XSTraverseNamedAttribute, 1},
    {"XShaderLibraryFolder", &XSTraverseShaderLibraryFolder, 1},
    {"XShaderLibraryShader", &XSTraverseShaderLibraryShader, 1},
    {"XShaderLibraryRedirect", &XSTraverseNothing, 1},
    {"XPsShaderLibraryShader", &XSTraversePsShaderLibraryShader, 1},
    {"XPsShaderLibraryRedirect", &XSTraverseNothing, 1},
    {"XMultiTexFont", &XSTraverseMultiTexFont, 1},
    {"XMultiTexFontPage", &XSTraverseMultiTexFontPage, 1},
    {"XTextureMap", &XSTraverseTextureMap, 1},
    {"XGeoSet", &XSTraverseGeoSet, 1},
    {"XIndexedGeoSet", &XSTraverseIndexedGeoSet, 1},
    {"XSlGeoSet", &XSTraverseSlGeoSet, 1},
    {"XFullScreenQuad", &XSTraverseFullScreenQuad, 1},
    {"XMultiTextureStage", &XSTraverseMultiTextureStage, 1},
    {"XTextureStage", &XSTraverseTextureStage, 1},
    {"XMultiTexCoordSet", &XSTraverseMultiTexCoordSet, 1},
    {"XDisplayList", &XSTraverseDisplayList, 1},
    {"XExternalReference", &XSTraverseExternalReference, 1},
    {"XBinSelector", &XSTraverseBinSelector, 1},
    {"XBinModifier", &XSTraverseBinModifier, 1},
    {"XPlatformSelector", &XSTraversePlatformSelector, 1},
    {"XContainerSelector", &XSTraverseContainerSelector, 1},
    {"XPsShape", &XSTraversePsShape, 1},
    {"XPsMultiShape", &XSTraversePsMultiShape, 1},
    {"XUniformProxy", &XSTraverseUniformProxy, 1},
    {"XUniformInstance", &XSTraverseUniformInstance, 1},
    {"XPsGeoSet", &XSTraversePsGeoSet, 1},
    {"XPsGeoBatch", &XSTraversePsGeoBatch, 1},
    {"XPsMultiGeoSet", &XSTraversePsMultiGeoSet, 1},
    {"XPsShaderPrototype", &XSTraversePsShaderPrototype, 1},
    {"XPsShaderInstance", &XSTraversePsShaderInstance, 1},
    {"XPsTextureReference", &XSTraversePsTextureReference, 1},
    {"XDRLightSet", &XSTraverseNothing, 1},
    {"XDRBloodSet", &XSTraverseNothing, 1},
    {"XDRLightOverdrawSet", &XSTraverseNothing, 1},
    {"XLandscapeGeomSet", &XSTraverseNothing, 1},
    {"XDamageGeomSet", &XSTraverseNothing, 1},
    {"XWaterGeomSet", &XSTraverseNothing, 1},
    {"XGirderGeomSet", &XSTraverseNothing, 1},
    {"XTransform", &XSTraverseTransform, 2},
    {"XPivotTransform", &XSTraversePivotTransform, 2},
    {"XFullPivotTransform", &XSTraverseFullPivotTransform, 2},
    {"XJointTransform", &XSTraverseJointTransform, 2},
    {"XViewPlaneAlignTransform", &XSTraverseViewPlaneAlignTransform, 2},
};

// The class record, initialised (classes take their index on first use).
XContainerClass* Initialised(HuxClass* record)
{
    // A null record skips initialisation and goes on to FromRecord, so a failed lookup shows up at
    // the caller's own check. The IsInitialised test lets the same class be looked up again and
    // again without initialising it twice.
    if (record != nullptr && !record->IsInitialised())
        HuxClass::Initialise(record);
    return XContainerClass::FromRecord(record);
}

// Looks the class up by name and initialises it, so the result can be asked for its class index at
// once, as the handler lookups below do.
XContainerClass* ClassNamed(const char* name)
{
    return Initialised(Huxmo::GetInstance()->FindClassByName(name));
}

// The handler the base action holds for the class.
XActionHandler BaseHandlerOf(const char* className)
{
    XContainerClass* record = ClassNamed(className);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one. That is why the return statement tests for null
    // again.
    EXPECT_NE(record, nullptr) << className;
    // The handler array is indexed by class index, not by the row number in kTable. The record is
    // fetched first, so the class already has its index when the array is read.
    const XActionHandler* handlers = XAction::GetStaticClass()->EnsureClassTable()->GetHandlers();
    // Null for an unknown class can never equal an expected handler, since those are all addresses
    // of real functions, so the caller's comparison fails as well.
    return record != nullptr ? handlers[record->GetClassIndex()] : nullptr;
}

// Checks each row twice: the raw entry at the same position in g_XAction_Methods, which catches a
// changed order, and then the handler in the base action's class table, which catches an entry
// that is listed but does not serve its class.
TEST(XSDefaultTraversalTable, TheEntriesAreTheTableInItsOrder)
{
    for (uint32_t i = 0; i < kXActionMethodCount; ++i)
    {
        SCOPED_TRACE(kTable[i].className);
        const XActionMethodEntry& entry = g_XAction_Methods[i];
        // Stops the test here because the id is about to be used for a lookup. A null id is also
        // what marks the end of the list, so one among the first 58 entries would mean that the
        // list ends early.
        ASSERT_NE(entry.classId, nullptr);
        // The entry holds only a class id, so the class is found by that id and its name compared
        // with the row. This ties each id to the right class.
        XContainerClass* record = Initialised(Huxmo::GetInstance()->FindCreatableClass(entry.classId));
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->GetName(), kTable[i].className) << "entry " << i;
        EXPECT_EQ(entry.handler, kTable[i].handler) << "entry " << i;
        EXPECT_EQ(entry.kind, kTable[i].scope == 2 ? kXActionMethod_Protected : kXActionMethod_Plain);
        EXPECT_EQ(entry.skip, 0);
        // Each class serves with the handler of its own entry.
        EXPECT_EQ(BaseHandlerOf(kTable[i].className), kTable[i].handler);
    }
    // The array has one element more than the count: entries 0 to 57, then a terminator at 58 with
    // a null class id. A new entry must go in before the terminator.
    EXPECT_EQ(g_XAction_Methods[kXActionMethodCount].classId, nullptr);
}

TEST(XSDefaultTraversalTable, StartUpFilesOneRecordForTheBaseAction)
{
    HuxComponentRecord* record = HuxComponentRegistry::Find(kHuxComponent_ActionMethods, "XAction_Methods");
    // Compares addresses, so the registry must return the very record that the traversal owns, not
    // an equal one. It is an ASSERT because the following lines read through the pointer.
    ASSERT_EQ(record, XSDefaultTraversalRecord());
    ASSERT_NE(record->classId, nullptr);
    EXPECT_TRUE(*record->classId == CLSID_XAction);
    // The payload is the address of the method table itself, so the record and the entries checked
    // above cannot drift apart.
    EXPECT_EQ(record->payload, static_cast<const void*>(g_XAction_Methods));
    uint32_t mine = 0;
    // Other records of this kind may exist. Each comparison adds 1 only for the base action's own
    // record, so filing it twice would give 2.
    for (uint32_t i = 0; i < HuxComponentRegistry::GetCount(kHuxComponent_ActionMethods); ++i)
        mine += HuxComponentRegistry::GetRecord(kHuxComponent_ActionMethods, i) == record;
    EXPECT_EQ(mine, 1u);
}

// A class without an entry takes the handler of the closest ancestor that has one. XDetailSwitch
// gets the detail handler rather than the more general core handler, and a class with no such
// ancestor, such as XNode or XLight, ends at XDefaultActionHandler.
TEST(XSDefaultTraversalTable, ClassesWithoutAnEntryUseTheirNearestAncestors)
{
    const struct
    {
        const char* className;
        XActionHandler handler;
    } cases[] = {
        {"XSkeletonRoot", &XSTraverseGroup},
        {"XMatrix", &XSTraverseCore},
        {"XQuatTransform", &XSTraverseCore},
        {"XChildSelector", &XSTraverseCore},
        {"XDetailSwitch", &XSTraverseDetail},
        {"XTexFont", &XSTraverseSimpleShader},
        {"XPsTexFont", &XSTraversePsShaderInstance},
        {"XPsMultiTexFontPage", &XSTraversePsShaderInstance},
        {"XIndexedTriangleStripSet", &XSTraverseIndexedGeoSet},
        {"XTriangleSet", &XSTraverseGeoSet},
        {"XInterleavedGeoSet", &XSTraverseGeoSet},
        {"XSkinShape", &XSTraverseShape},
        {"XPsSkinShape", &XSTraversePsShape},
        {"XOglTextureMap", &XSTraverseTextureMap},
        {"XContainer", &XDefaultActionHandler},
        {"XNode", &XDefaultActionHandler},
        {"XGeometry", &XDefaultActionHandler},
        {"XSceneCamera", &XDefaultActionHandler},
        {"XLight", &XDefaultActionHandler},
        {"XProxy", &XDefaultActionHandler},
        {"XMatrixEntry", &XDefaultActionHandler},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BaseHandlerOf(c.className), c.handler) << c.className;
}

// Never called in this test. Only its address matters, which differs from each handler in the
// table and so shows where the registration took effect.
HRESULT OtherMatrixHandler(XActionBase*, XContainer*)
{
    return S_FALSE;
}

// A handler added for XMatrix reaches derived classes that have no entry, such as XQuatTransform,
// but does not replace the entries of scope 2. The transform kinds therefore keep their own
// handlers.
TEST(XSDefaultTraversalTable, AnActionsOwnMatrixHandlerLeavesTheTransformEntries)
{
    HuxPtr<IXAction> action = BaseAction();
    ASSERT_EQ(action->GetDispatchTable()->AddHandler(ClassNamed("XMatrix"), &OtherMatrixHandler, 0), S_OK);
    // Read after AddHandler, so the pointer belongs to the table as it stands with the new handler
    // in it.
    const XActionHandler* handlers = action->GetDispatchTable()->GetHandlers();
    EXPECT_EQ(handlers[ClassNamed("XMatrix")->GetClassIndex()], &OtherMatrixHandler);
    EXPECT_EQ(handlers[ClassNamed("XQuatTransform")->GetClassIndex()], &OtherMatrixHandler);
    // Row 53 is XTransform, the first of the five rows with scope 2, which run to row 57. Adding
    // or removing a row before it means changing this number too.
    for (uint32_t i = 53; i < kXActionMethodCount; ++i)
        EXPECT_EQ(handlers[ClassNamed(kTable[i].className)->GetClassIndex()], kTable[i].handler)
            << kTable[i].className;
}
} // namespace
