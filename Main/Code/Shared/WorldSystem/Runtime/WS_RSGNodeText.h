// WS_RSGNodeText (type 2021): a trigger that shows a text in the world when it fires; the in-game
// HUD draws the run-time graph's text nodes. Here so far: what a trigger has.
#pragma once

#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

class WS_RSGNodeText : public WS_RSGNodeTrigger
{
public:
    WS_RSGNodeText* Clone() const override;
    using WS_RSGNodeTrigger::CopyFrom;
    virtual void CopyFrom(const WS_RSGNodeText& source) { WS_RSGNodeTrigger::CopyFrom(source); }
};
