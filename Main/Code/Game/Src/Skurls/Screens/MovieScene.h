// The movie screen's scene callback. The scene holds a video item "MV_Movie" whose scene
// events 0 to 5 play the six mission movies, 6 the default movie and 7 the skip. On entry the
// mission in the flow scene's context chooses the movie; a skip input starts the skip once;
// the music's layers ramp down for the movie and back after it.
#pragma once

#include <cstdint>

class cIP2_2DP;

constexpr const char* kMovieItemName = "MV_Movie";
// The last input type that asks to skip the movie.
constexpr uint32_t kMovieSkipInput = 22;
// Seconds over which music channel 0's layers ramp.
constexpr float kMovieMusicRamp = 0.5f;

// The scene event the movie item plays for a mission's movie number: 1 to 6 give 0 to 5,
// anything else (no movie, no mission) the default 6.
int32_t MovieEventForNumber(int32_t movie);
// A scene event's timeline number on an item (timelines are numbered from 1).
inline int32_t MovieTimeline(int32_t event)
{
    return event + 1;
}

// 1 for every message (0 for a null item): 1 enter, 2 update, 3 exit act, others are ignored.
uint32_t UICallback_Movie(cIP2_2DP* root, uint32_t message);
