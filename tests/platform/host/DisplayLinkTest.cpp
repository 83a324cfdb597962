#include <gtest/gtest.h>

#include <vector>

#include "host/DisplayLink.h"

namespace
{
class CountingSource : public host::FrameSource
{
public:
    explicit CountingSource(uint32_t fps) : m_fps(fps) {}
    uint32_t GetPreferredFramesPerSecond() const override { return m_fps; }
    void OnDisplayFrame() override
    {
        ++frames;
        if (onFrame)
            onFrame();
    }
    uint32_t frames = 0;
    std::function<void()> onFrame;

private:
    uint32_t m_fps;
};
} // namespace

TEST(DisplayLinkTest, SourcesRunAtTheirShareOfSixtyFrames)
{
    struct Case
    {
        uint32_t fps;
        uint32_t calls; // in 60 display frames
    };
    const Case cases[] = {{60, 60}, {0, 60}, {120, 60}, {30, 30}, {20, 20}, {1, 1}, {45, 45}};
    for (const Case& c : cases)
    {
        host::DisplayLink link;
        link.SetPaced(false);
        CountingSource source(c.fps);
        link.Add(&source);
        EXPECT_EQ(link.Run(60), 60u);
        EXPECT_EQ(source.frames, c.calls) << c.fps;
    }
}

TEST(DisplayLinkTest, StopEndsAnUnlimitedRunAndRemovedSourcesAreNotCalled)
{
    host::DisplayLink link;
    link.SetPaced(false);
    CountingSource first(60);
    CountingSource second(60);
    first.onFrame = [&]
    {
        if (first.frames == 3)
            link.Remove(&second);
        if (first.frames == 5)
            link.Stop();
    };
    link.Add(&first);
    link.Add(&second);
    link.Add(&first); // once only
    EXPECT_EQ(link.Run(host::DisplayLink::kNoLimit), 5u);
    EXPECT_EQ(first.frames, 5u);
    EXPECT_EQ(second.frames, 2u) << "removed during the third frame, before its turn";
    EXPECT_EQ(link.GetFrameCount(), 5u);
}
