// The front end's background scene callback, which readies the menus whenever the player
// arrives in the front end: the menus' idle hooks, the first team to edit, the local lobby on
// the first scheme, the front end's presence and platform marks, the user's last theme, pad
// layout, bindings and settings, the theme's front-end music and ambience started and its
// front-end model on the background item. Leaving fades the music and releases what the menus
// preloaded; updates turn the front end's request into the platform's dialogs-allowed mark and
// the first draw releases the level generator's theme once. Every message answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message);

// The background item the scene holds while it stands (by id, so a deleted item is not
// found); null before Enter and after Leave.
cIP2_2DP* GetFrontEndBackgroundItem();

// The UI resource (its XID, of whichever type) the world's theme names as its front-end model;
// 0 without a world, for a theme that names none or a name the UI resources lack.
uint32_t FindThemeFrontEndModel();
