/*
 * Tracks which objects the archives leave alive. It makes the class records, counts live instances
 * through them, empties the members that hold references, and prints what remains. The records
 * hold the shared state: live counts and instance walks come from them, so nothing here keeps a
 * tally of its own. A target registers first, reads an archive, lets its root go, breaks
 * references and then expects a count of zero; the report explains any other count.
 */
#include "ArchiveFuzzClasses.h"

#include "HUX/src/XBase/ArchiveTestClasses.h"
#include "HUX/src/XXml/XmlTestThing.h"
#include <cstdio>
#include <vector>

#include "XBase/HuxClass.h"
#include "XBase/HuxPtr.h"
#include "XCtr/XContainerClass.h"
#include "Xrm/databanks/XColorResourceDetails.h"
#include "Xrm/databanks/XContainerResourceDetails.h"
#include "Xrm/databanks/XDataBank.h"
#include "Xrm/databanks/XFloatResourceDetails.h"
#include "Xrm/databanks/XIntResourceDetails.h"
#include "Xrm/databanks/XStringResourceDetails.h"
#include "Xrm/databanks/XUintResourceDetails.h"
#include "Xrm/databanks/XVectorResourceDetails.h"

namespace
{
const CLSID kUnknownClass = {0x0BADC1A5, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x09}};
}

namespace Fuzz
{
void RegisterArchiveClassesOnce()
{
    // The lambda runs as the initialiser of a local static, so the work happens at the first call
    // and later calls cost only a check. Targets can therefore call this for each input.
    static const bool registered = [] {
        // The records are made on first use; asking for them is what links their files.
        XDataBank::GetStaticClass();
        XColorResourceDetails::GetStaticClass();
        XContainerResourceDetails::GetStaticClass();
        XFloatResourceDetails::GetStaticClass();
        XIntResourceDetails::GetStaticClass();
        XStringResourceDetails::GetStaticClass();
        XUintResourceDetails::GetStaticClass();
        XVectorResourceDetails::GetStaticClass();
        XmlTestThing::GetStaticClass();
        ArchiveTest::RegisterArchiveClasses();
        return true;
    }();
    (void)registered;
}

namespace
{
// A null pointer ends the list, so callers walk it without a length. The array is local to the
// function, which delays asking for the records until the first call instead of doing so during
// static initialisation, whose order across files is not fixed.
HuxClass* const* DataRecords()
{
    static HuxClass* const kRecords[] = {
        XDataBank::GetStaticClass(),           XColorResourceDetails::GetStaticClass(),
        XContainerResourceDetails::GetStaticClass(), XFloatResourceDetails::GetStaticClass(),
        XIntResourceDetails::GetStaticClass(), XStringResourceDetails::GetStaticClass(),
        XUintResourceDetails::GetStaticClass(), XVectorResourceDetails::GetStaticClass(),
        nullptr};
    return kRecords;
}

// Holds a reference on every live object of the record while the caller changes them, so
// that a release in one cannot free another still to be visited.
template <class T> std::vector<HuxPtr<T>> Hold(HuxClass* record)
{
    // The cast from the base pointer is unchecked, so the caller must pair the record with a type
    // its instances really have; TestNode serves for both node records. The walk only collects,
    // and nothing is released until it has finished.
    std::vector<HuxPtr<T>> held;
    record->ForEachLiveInstance([&](HuxObjectBase* part) { held.emplace_back(static_cast<T*>(part)); });
    return held;
}
} // namespace

uint32_t LiveArchiveObjects()
{
    // A class added to DataRecords is counted here and listed by the report with no further
    // change, but BreakReferences has to be given its reference members by hand.
    uint32_t live = ArchiveTest::LiveTestObjects() + XmlTestThing::GetStaticClass()->GetLiveCount();
    for (HuxClass* const* record = DataRecords(); *record != nullptr; ++record)
        live += (*record)->GetLiveCount();
    return live;
}

void ReportLiveArchiveObjects()
{
    using namespace ArchiveTest;
    // LiveTestObjects gives a single total, so the test records are named one by one here to show
    // which class the survivors belong to.
    HuxClass* records[] = {&LetterRecord(), &LinkRecord(), &NodeARecord(), &NodeBRecord(), &NoIdRecord(),
                           XmlTestThing::GetStaticClass()};
    for (HuxClass* record : records)
    {
        if (record->GetLiveCount() != 0)
            std::fprintf(stderr, "  %u of %s\n", record->GetLiveCount(), record->GetName());
    }
    for (HuxClass* const* record = DataRecords(); *record != nullptr; ++record)
    {
        if ((*record)->GetLiveCount() != 0)
            std::fprintf(stderr, "  %u of %s\n", (*record)->GetLiveCount(), (*record)->GetName());
    }
}

// Two nodes that are each other's only child keep one reference each after the root has gone.
// Holding them raises both counts to two, clearing both child lists brings them back to one, and
// the vectors free both as the function returns.
void BreakReferences()
{
    using namespace ArchiveTest;
    std::vector<HuxPtr<TestNode>> nodes = Hold<TestNode>(&NodeARecord());
    std::vector<HuxPtr<TestNode>> nodesB = Hold<TestNode>(&NodeBRecord());
    nodes.insert(nodes.end(), nodesB.begin(), nodesB.end());
    std::vector<HuxPtr<TestLink>> links = Hold<TestLink>(&LinkRecord());
    std::vector<HuxPtr<XmlTestThing>> things = Hold<XmlTestThing>(XmlTestThing::GetStaticClass());
    std::vector<HuxPtr<XContainerResourceDetails>> holders =
        Hold<XContainerResourceDetails>(XContainerResourceDetails::GetStaticClass());
    for (auto& node : nodes)
        node->children.clear();
    for (auto& link : links)
        link->next.Reset();
    for (auto& thing : things)
    {
        thing->next.Reset();
        thing->children.clear();
    }
    // The banks are held before any holder lets go of its value, so a bank reached only through a
    // holder stays valid until its own arrays have been dropped.
    std::vector<HuxPtr<XDataBank>> banks = Hold<XDataBank>(XDataBank::GetStaticClass());
    for (auto& holder : holders)
        holder->m_value.Reset();
    // A bank's arrays hold any container, the bank itself too.
    for (auto& bank : banks)
    {
        for (HuxArrayRef<HuxContainerArray>* array :
             {&bank->m_intResources, &bank->m_uintResources, &bank->m_stringResources, &bank->m_floatResources,
              &bank->m_vectorResources, &bank->m_containerResources, &bank->m_stringTableResources,
              &bank->m_colorResources})
            *array = HuxArrayRef<HuxContainerArray>();
    }
}

// The table is static and lists ids by address, so the pointer returned stays good for the whole
// run. The colour, float and uint details are registered but not listed, which lets an archive
// name a class that the process knows and the table lacks.
const CLSID* const* ValidatingTable()
{
    static const CLSID* const kTable[] = {&ArchiveTest::CLSID_TestLink,  &ArchiveTest::CLSID_TestLetter,
                                          &ArchiveTest::CLSID_TestNodeA, &ArchiveTest::CLSID_TestNodeB,
                                          &kUnknownClass,                &CLSID_XDataBank,
                                          &CLSID_XIntResourceDetails,    &CLSID_XStringResourceDetails,
                                          &CLSID_XVectorResourceDetails, &CLSID_XContainerResourceDetails,
                                          nullptr};
    return kTable;
}
} // namespace Fuzz
