// The save-data version chain: how a player's save data of each older version is brought up to
// the current one, link by link. The game flow sets the chain up once when the game services
// start, before any save is read: the save tree at the current version and its four links.
#pragma once

void SetUpSaveDataVersions();
