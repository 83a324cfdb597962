// The order of a scene's focus candidates: the active scene's items first, then the higher
// item first. Items the keys do not tell apart follow their scene and then their index, so the
// order is a strict weak one (a sort may rely on it) and one set of candidates always sorts the
// same way. Null entries and items whose height is not a number go last.
#pragma once

class cIP2_2DP;
class cIP2_2DScene;

// Whether a comes before b, with activeScene the 2D system's active scene (null: none).
bool IP2_FocusCandidateBefore(const cIP2_2DP* a, const cIP2_2DP* b, const cIP2_2DScene* activeScene);
