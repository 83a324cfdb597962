// cIP2_RFlowQuestion: a flow item that is never shown: its step asks its question callback which
// link to follow and navigates there, or waits while the callback answers "ask again".
#pragma once

#include "ui/Flow/cIP2_RFlowBase.h"

class cIP2_RFlowQuestion : public cIP2_RFlowBase
{
public:
    cIP2_RFlowBase* Clone() const override;
    int32_t Step(bool suspend, float frameStep, double time) override;
    bool GameLoad(const rapidjson::Value& record) override;
    bool IsQuestion() const override { return true; }
    uint32_t GetType() const override;

    // Follows the chain of questions from this one without showing them: the final target with
    // 7, the question that waits with 31299, or null with 3 when a link or target is missing.
    cIP2_RFlowBase* Evaluate(int32_t* code);

    uint32_t m_QuestionID = 0;

private:
    // The callback's answer and the target it selects (null: none, logged).
    cIP2_RFlowBase* Ask(int32_t* code);
};
