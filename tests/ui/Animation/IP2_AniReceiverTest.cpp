// The steps that act on an item of an index: the index follows a replaced item, and a report of
// an item's references writes the step's own line for that item only.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/Animation/cIP2_2DAni_ItemState.h"
#include "ui/Animation/cIP2_2DAni_Media.h"
#include "ui/Animation/cIP2_2DAni_Waits.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/UiLogCapture.h"

namespace
{
struct Case
{
    const char* words;
    std::function<void(cIP2_2DEvent&, std::string* failure)> run;
};

// A step of the class on a timeline of its own, its index key 7, checked through its slots.
template <class Step> Case Check(const char* words)
{
    return Case{words, [words](cIP2_2DEvent& event, std::string* failure)
                {
                    Step* step = new Step();
                    event.AddStep(step);
                    uint32_t& index = step->m_keys.*Step::kReceiver;
                    index = 7;
                    step->ReplaceID(3, 5);
                    step->ReplaceID(7, 9);
                    if (index != 9)
                        *failure += "replaced to " + std::to_string(index) + "; ";
                    UiLogCapture log;
                    step->ReportReference(8);
                    if (!log.Lines().empty())
                        *failure += "a line for another item; ";
                    step->ReportReference((7001u << 16) | 9u);
                    if (log.Lines().size() != 1)
                        *failure += "no line for its item; ";
                    else if (log.Lines()[0].find(std::string("--> Ani: ") + words + " --> Time [") ==
                             std::string::npos)
                        *failure += "line " + log.Lines()[0];
                }};
}
} // namespace

TEST(IP2_AniReceiverTest, EachStepFollowsItsItemAndReportsItInItsOwnWords)
{
    cIP2_2DP owner;
    owner.SetID((7001u << 16) | 12u);
    const Case cases[] = {
        Check<cIP2_2DAni_Activate>("Activate"),       Check<cIP2_2DAni_ActivatePos>("Activate Position"),
        Check<cIP2_2DAni_Click>("Click"),             Check<cIP2_2DAni_Pause>("Pause"),
        Check<cIP2_2DAni_Send>("Send"),               Check<cIP2_2DAni_TimeStop>("Time Stop"),
        Check<cIP2_2DAni_SetParent>("Set Parent"),    Check<cIP2_2DAni_SetChild>("Set Child"),
        Check<cIP2_2DAni_ExtSetTime>("Ext Set Time"), Check<cIP2_2DAni_SetBMP>("Set Bitmap"),
        Check<cIP2_2DAni_SetText>("Set Text"),
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.words);
        cIP2_2DEvent event;
        event.m_pOwner = &owner;
        std::string failure;
        c.run(event, &failure);
        EXPECT_EQ(failure, "");
    }
}
