#include "Skurls/AI/AIMoveScoring.h"

float AIMoveScoring::GetFloodRisk(float)
{
    return 0.0f;
}
