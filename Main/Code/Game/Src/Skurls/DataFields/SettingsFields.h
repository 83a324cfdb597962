// The settings screens' fields: the language, the team-reward and render switches, the
// texture-filter and window-mode choices and the touch control scheme. Choices are lists of
// "GAME_SETTINGS" rows 1 and 2; their values live in the front-end cache, the application and
// the game variables.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterSettingsFields(cIP2_CallbackInterface* callbacks);
