/*
 * Both operations are empty: no controller state is held, polled or reset here.
 */
#include "Skurls/Input/PadState.h"

void PadState::Update(float) {}

void PadState::Reset() {}
