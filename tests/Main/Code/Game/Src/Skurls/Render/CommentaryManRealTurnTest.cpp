// The commentary in a round through the game's own turn logic (RealTurnKit.h), with the game's
// commentary manager made by class id in place of the harness's recording one: the first turn's
// start queues a translated variant of its kind, which the shipped language tables leave as the
// key itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Render/CommentaryMan.h"

TEST(CommentaryManRealTurn, TheFirstTurnsStartIsQueuedAsOneOfItsVariantKeys)
{
    RealTurnKit::Round r;
    HuxPtr<CommentaryMan> commentary;
    {
        MatchHarness::ClassSwap game(CommentaryMan::GetStaticClass(), CommentaryMan::GetStaticClass());
        commentary = r.harness.Attach<CommentaryMan>(CLSID_CommentaryMan);
    }
    ASSERT_NE(commentary.Get(), nullptr);
    ASSERT_STREQ(commentary->GetClass()->GetDescriptor()->name, "CommentaryMan") << "the game's, not the recording one";
    ASSERT_EQ(CommentaryMan::GetInstance(), commentary.Get());
    r.Open();
    r.EndInputFrames([] {});
    int frame = 0;
    for (; frame < 200 && !commentary->HasMessages(); ++frame)
        r.Frame();
    ASSERT_TRUE(commentary->HasMessages()) << "nothing queued by frame " << frame;
    EXPECT_EQ(r.state(), uint32_t(TurnLogic::kMainState_InTurn));
    const CommentaryMan::Message message = commentary->TakeMessage();
    const std::string text = static_cast<const char*>(message.text);
    const std::string prefix = "Com.TurnStart.";
    ASSERT_EQ(text.compare(0, prefix.size(), prefix), 0) << text;
    const int variant = std::atoi(text.c_str() + prefix.size());
    EXPECT_GE(variant, 1) << text;
    EXPECT_LE(variant, 10) << text;
    EXPECT_EQ(text, prefix + std::to_string(variant)) << "the key alone, no token left to replace";
    EXPECT_FLOAT_EQ(message.time, 2.0f);
    EXPECT_FALSE(commentary->HasMessages());
}
