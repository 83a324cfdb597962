// cIP2_2DAni_Exit: the step that leaves the current screen through one of its flow links. It
// follows the link of its plug, asks the questions on the way (holding while one waits), hands
// the data on and shows the screen it leads to, or replays the re-entry of its own screen when
// the link leads back to it. While the target does not exist yet it holds its timeline; once
// it has gone its timeline stops. It runs inside the scene's animation job, which nothing else
// runs beside, so it may drive the flow from there.
#pragma once

#include <cstdint>

#include "ui/Animation/cIP2_2DAniStep.h"

class cIP2_RFlowBase;

struct cIP2_AniExitKeys
{
    int32_t outputIndex = 0;
    // Run-time, not in the file: the question that asked to be asked again.
    cIP2_RFlowBase* waiting = nullptr;
};

class cIP2_2DAni_Exit final : public cIP2_2DAniStep<cIP2_2DAni_Exit, cIP2_AniExitKeys>
{
public:
    static constexpr uint16_t kType = 8006;
    static constexpr const char* kName = "cIP2_2DAni_Exit";
    static constexpr int kCategory = kCategory_Flow;
    // Run again from inside its own run (the screen it re-enters replays the timeline it stands
    // in) it does nothing: the run under way acts for it, and each inner run would start another.
    int Apply(float time, float delta) override;
    bool SerialiseOut(Json::Value& record) const override;
    bool SerialiseIn(const rapidjson::Value& record) override;

private:
    int Leave();
    // The owner timeline stopped at time 0.
    void StopTimeline() const;
    // A system menu's exit keeps its timeline only where an exception that closes by itself
    // raised the menu.
    int EndSystemMenu() const;

    bool m_leaving = false;
};
