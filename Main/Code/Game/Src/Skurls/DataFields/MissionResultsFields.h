// The mission screens' and the mission results' fields: the training, campaign, challenge and
// bonus mission lists, a mission's title, picture, briefing and goals with the player's creature
// names, its medal times, the primary user's best time, medal and campaign mark, the hat model,
// and the world record and the user's rank read from the mission's leaderboard. The two reads
// keep their state in the front-end cache and are polled: their fields answer 0 while waiting.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMissionResultsFields(cIP2_CallbackInterface* callbacks);
