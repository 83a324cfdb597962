// Graph-filter contexts and filter jobs: context entries by name (null and "" one key), the
// total, removal and release; a job running its filters in order with their hooks, stopping at
// the first failure, as a table of cases; finding, inserting and holding filters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XAction.h"
#include "XS/actions/filters/XGraphFilter.h"
#include "XS/actions/filters/XGraphFilterContext.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// One log is shared by every filter and outlives each test, so a test that compares it has to
// clear it first.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

const CLSID CLSID_NoteFilter = {0x7E57F117, 0x0001, 0x0001, {7, 0x37, 0, 0, 0, 0, 0, 1}};

// A filter that notes each hook under its tag and answers the status it was given from Apply.
class NoteFilter final : public XGraphFilterActionImpl<IXGraphFilterAction>
{
public:
    static XActionClass* GetStaticClass();
    HRESULT PreApply(XContainer*) override
    {
        Calls().push_back(tag + ".pre");
        return S_OK;
    }
    // Apply calls both hooks itself, on top of the calls the job makes around it. The status is
    // returned only after the inner hooks, so a failing filter still notes one post.
    HRESULT Apply(XContainer* node) override
    {
        Calls().push_back(tag + ".apply");
        PreApply(node);
        PostApply(node);
        return status;
    }
    HRESULT PostApply(XContainer*) override
    {
        Calls().push_back(tag + ".post");
        return S_OK;
    }
    std::string tag;
    HRESULT status = S_OK;
};

// The name and class id given here are the ones the job's FindFilterByClassName and
// FindFilterByClassId are asked for below.
constexpr HuxClassDescriptor kNoteDescriptor = {
    "NoteFilter", 0, sizeof(NoteFilter), &CLSID_NoteFilter, nullptr, 0, 0, 0, nullptr};
XActionClass g_noteClass(&kNoteDescriptor, XAction::GetStaticClass(), &XActionFactory<NoteFilter>);

// Defined outside the class because g_noteClass needs the complete NoteFilter, for its size in the
// descriptor and for the factory.
XActionClass* NoteFilter::GetStaticClass()
{
    return &g_noteClass;
}

HuxPtr<NoteFilter> Note(const char* tag, HRESULT status = S_OK)
{
    HuxPtr<NoteFilter> filter;
    filter.Attach(XNewAction<NoteFilter>());
    filter->tag = tag;
    filter->status = status;
    return filter;
}

TEST(XSGraphFilterContext, EntriesAreKeptByNameWithTheirValues)
{
    HuxPtr<IXGraphFilterContext> context =
        ByClassId<IXGraphFilterContext>(CLSID_XGraphFilterContext, IID_IXGraphFilterContext);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->GetContextTotal(), 0u);
    EXPECT_EQ(context->GetClass(), XGraphFilterContext::GetStaticClass());

    HuxPtr<XSceneFunc> first = Make<XSceneFunc>();
    HuxPtr<XSceneFunc> second = Make<XSceneFunc>();
    // The value 7 must leave the total when the entry is replaced below; were it kept, the total
    // would end at 9 instead of 2.
    EXPECT_EQ(context->SetContextEntry(nullptr, first.Get(), 7), S_OK);
    EXPECT_EQ(context->GetContextEntry(""), first.Get()) << "a null name and \"\" are one entry";
    EXPECT_EQ(context->SetContextEntry("", second.Get(), 0xFFFFFFFFu), S_OK);
    EXPECT_EQ(context->GetContextEntry(nullptr), second.Get());
    // AddRef answers the number of references held before the call, here just the one in the local
    // pointer. The Release that follows undoes the probe.
    EXPECT_EQ(first->AddRef(), 1u) << "the replaced object was released";
    first->Release();
    // 0xFFFFFFFF + 3 wraps to 2. An entry may hold a null object and still count towards the
    // total.
    EXPECT_EQ(context->SetContextEntry("b", nullptr, 3), S_OK);
    EXPECT_EQ(context->GetContextTotal(), 2u) << "the total wraps at 32 bits";
    EXPECT_EQ(context->GetContextEntry("b"), nullptr);
    // A missing name and an entry with a null object both read as null. Removal tells them apart:
    // E_FAIL for the first, S_OK for the second.
    EXPECT_EQ(context->GetContextEntry("missing"), nullptr);

    EXPECT_EQ(context->RemoveContextEntry("missing"), E_FAIL);
    EXPECT_EQ(context->RemoveContextEntry("b"), S_OK);
    // Taking the 3 off again wraps back: 2 - 3 is 0xFFFFFFFF.
    EXPECT_EQ(context->GetContextTotal(), 0xFFFFFFFFu);
    EXPECT_EQ(context->ClearContext(), S_OK);
    EXPECT_EQ(context->GetContextTotal(), 0u);
    EXPECT_EQ(second->AddRef(), 1u) << "clearing released the object";
    second->Release();
}

HuxPtr<IXGraphFilter> NewJob()
{
    return ByClassId<IXGraphFilter>(CLSID_XGraphFilter, IID_IXGraphFilter);
}

TEST(XSGraphFilter, AJobRunsItsFiltersInOrderUntilOneFails)
{
    struct Case
    {
        const char* rule;
        std::vector<HRESULT> statuses;
        HRESULT answer;
        std::vector<std::string> calls;
    };
    // S_FALSE is a success code, so it does not stop the job, and the job answers S_OK rather than
    // passing it on. In the failing case the log ends with a single "1.post", the one from inside
    // Apply: the job skips its own PostApply for the filter that failed.
    const Case cases[] = {
        {"no filters", {}, S_OK, {}},
        {"each filter sees both hooks twice",
         {S_OK, S_FALSE},
         S_OK,
         {"0.pre", "0.apply", "0.pre", "0.post", "0.post", "1.pre", "1.apply", "1.pre", "1.post", "1.post"}},
        {"the second fails: the third does not run",
         {S_OK, E_FAIL, S_OK},
         E_FAIL,
         {"0.pre", "0.apply", "0.pre", "0.post", "0.post", "1.pre", "1.apply", "1.pre", "1.post"}},
    };
    // Tags are the filters' places in the job, so the log shows the running order directly.
    static const char* const kTags[] = {"0", "1", "2"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        HuxPtr<IXGraphFilter> job = NewJob();
        ASSERT_NE(job, nullptr);
        // The pointer from Note is a temporary that lets go at the end of the statement; from then
        // on the job's own reference keeps the filter alive.
        for (size_t i = 0; i < c.statuses.size(); ++i)
            ASSERT_EQ(job->AddFilter(Note(kTags[i], c.statuses[i]).Get()), S_OK);
        Calls().clear();
        HuxPtr<XGroup> graph = Group(nullptr, {});
        EXPECT_EQ(job->Apply(graph), c.answer);
        EXPECT_EQ(Calls(), c.calls);
    }
}

TEST(XSGraphFilter, AJobDoesNotHandItsContextOn)
{
    HuxPtr<IXGraphFilter> job = NewJob();
    HuxPtr<IXGraphFilterContext> context =
        ByClassId<IXGraphFilterContext>(CLSID_XGraphFilterContext, IID_IXGraphFilterContext);
    HuxPtr<NoteFilter> filter = Note("f");
    job->AddFilter(filter.Get());
    EXPECT_EQ(job->SetGraphFilterContext(context), S_OK);
    EXPECT_EQ(job->GetGraphFilterContext(), context.Get());
    EXPECT_EQ(job->Apply(Group(nullptr, {})), S_OK);
    // The filter's context stays null even after a run with a context set on the job, so a filter
    // that needs one must be given it separately.
    EXPECT_EQ(filter->GetGraphFilterContext(), nullptr);
    EXPECT_EQ(job->SetGraphFilterContext(nullptr), S_OK);
    EXPECT_EQ(job->GetGraphFilterContext(), nullptr);
}

TEST(XSGraphFilter, FiltersAreFoundInsertedAndHeld)
{
    HuxPtr<IXGraphFilter> job = NewJob();
    EXPECT_EQ(job->FindFilterByClassName("NoteFilter"), -1);
    EXPECT_EQ(job->FindFilterByClassId(CLSID_NoteFilter), -1);
    EXPECT_EQ(job->GetFilterSetting(), 1u);
    EXPECT_EQ(job->SetFilterSetting(9), S_OK);
    EXPECT_EQ(job->GetFilterSetting(), 9u);

    // A job is itself a filter action, so it can stand as an entry in another job.
    HuxPtr<XGraphFilter> inner;
    inner.Attach(XNewAction<XGraphFilter>());
    HuxPtr<NoteFilter> a = Note("a");
    HuxPtr<NoteFilter> b = Note("b");
    job->AddFilter(inner.Get());
    job->AddFilter(a.Get());
    // Inserting at 1 pushes "a" from 1 to 2; the next insert, at 10 with three entries present,
    // lands at 3. The order is then inner, b, a, b, with the same filter held twice.
    EXPECT_EQ(job->InsertFilter(1, b.Get()), S_OK);
    EXPECT_EQ(job->InsertFilter(10, b.Get()), S_OK) << "past the end appends";
    ASSERT_EQ(job->GetFilterCount(), 4u);
    EXPECT_EQ(job->GetFilter(0), static_cast<IXGraphFilterAction*>(inner.Get()));
    EXPECT_EQ(job->GetFilter(1), static_cast<IXGraphFilterAction*>(b.Get()));
    EXPECT_EQ(job->GetFilter(2), static_cast<IXGraphFilterAction*>(a.Get()));
    EXPECT_EQ(job->GetFilter(4), nullptr);
    // Neither the count nor the order changes: the searches below still find the filters at their
    // old places.
    EXPECT_EQ(job->KeepFilter(1), S_OK);
    EXPECT_EQ(job->GetFilterCount(), 4u);
    // Entries 1, 2 and 3 are all of this class; the search answers the lowest place.
    EXPECT_EQ(job->FindFilterByClassName("NoteFilter"), 1);
    EXPECT_EQ(job->FindFilterByClassName("XGraphFilter"), 0);
    EXPECT_EQ(job->FindFilterByClassId(CLSID_NoteFilter), 1);

    // The job holds a reference on each entry until it goes.
    EXPECT_EQ(b->AddRef(), 3u);
    // The 3 was the local pointer plus one reference for each of the two entries holding b. The
    // probe's own reference must go before the job does, or the count of 1 below would not hold.
    b->Release();
    job = nullptr;
    EXPECT_EQ(b->AddRef(), 1u);
    b->Release();
}
} // namespace
