// AIMoveScoring: how the computer player values the places it can move to.
#pragma once

class AIMoveScoring
{
public:
    // The risk (0..1) that the rising water reaches the world height y before the round ends.
    static float GetFloodRisk(float y);
};
