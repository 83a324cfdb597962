// ES_PlayHUXAnimation: the "Play HUX Animation" script action. It shows an engine-object node and
// plays one of its animations (the one already playing goes on undisturbed); cancelling it stops
// the node's animation, and the action stays started. Its event also runs every frame.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "WorldSystem/Ids/XID.h"

class ES_PlayHUXAnimation : public ES_Actor
{
public:
    ES_PlayHUXAnimation();
    bool Run() override;
    void Cancel() override;

    static ES_BaseFunction* Make() { return new ES_PlayHUXAnimation; }

private:
    XID m_id;
    XString m_animName;
    bool m_looping = false;
};
