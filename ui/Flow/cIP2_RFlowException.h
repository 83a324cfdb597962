// cIP2_RFlowException: a flow item whose callback is asked every frame whether a condition
// holds; while it does, the scene its first link leads to is shown as a system menu.
#pragma once

#include "ui/Flow/cIP2_RFlowBase.h"

class cIP2_RFlowScene;

class cIP2_RFlowException : public cIP2_RFlowBase
{
public:
    cIP2_RFlowBase* Clone() const override;
    void Reset() override;
    bool Render(bool suspend) override;
    bool GameLoad(const rapidjson::Value& record) override;
    bool IsException() const override { return true; }
    uint32_t GetType() const override;

    // The frame's check: false when there is no callback or the first link leads to no scene.
    bool Monitor();
    // Inactive and not raised (a dialog it showed closed).
    void ClearException();
    bool IsRaised() const { return m_bRaised != 0; }
    // The scene template the first link leads to, or null.
    cIP2_RFlowScene* GetTargetScene() const;

    uint32_t m_GlobalExceptionCallbackID = 0;
    uint8_t m_bAutoExit = 0;
    int32_t m_DialogIndex = -1;
    uint8_t m_bRaised = 0;
};
