// The options screen's fields over the front-end cache's working copy of the settings: the
// on/off switches, the camera sensitivity stepper, the graphics level, and the revert and
// apply actions (the confirm is the options registrar's own). The options registrar lists them.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

// 482, 483, 486: the on/off lists of pre-order vehicles, pre-order weapons and rumble (rows
// on, off); 484, 485, 487 their rows. 543 and 544: the subtitles list (rows on as 2, off as 1)
// and its row.
uint32_t PreOrderVehiclesList(cNDS_FieldRequest* request);
uint32_t PreOrderWeaponsList(cNDS_FieldRequest* request);
uint32_t RumbleList(cNDS_FieldRequest* request);
uint32_t PreOrderVehiclesRow(cNDS_FieldRequest* request);
uint32_t PreOrderWeaponsRow(cNDS_FieldRequest* request);
uint32_t RumbleRow(cNDS_FieldRequest* request);
uint32_t SubtitlesList(cNDS_FieldRequest* request);
uint32_t SubtitlesRow(cNDS_FieldRequest* request);
// 480: the camera sensitivity, 1 to 10, stepped by the items named "down" and "up"; shown
// times ten.
uint32_t CameraSensitivityField(cNDS_FieldRequest* request);
// 733, 734: the graphics level list (Low, Medium, High) and its row, saved at once when the
// save service is idle.
uint32_t GraphicsLevelList(cNDS_FieldRequest* request);
uint32_t GraphicsLevelRowField(cNDS_FieldRequest* request);
// 531: the saved settings back into the working copy and applied.
uint32_t RevertOptionsField(cNDS_FieldRequest* request);
// 474: the settings stored, saved and the graphics level applied to the running services; a
// busy save service defers the store until it is idle.
uint32_t ApplyOptionsField(cNDS_FieldRequest* request);

// The item's scene lets go of its modified lock (nothing without an item or scene).
void ReleaseItemLock(const cNDS_FieldRequest& request);
// The graphics level into the renderer's option, the particles, the background, the
// post-processing and the loaded world.
void ApplyGraphicsToServices(uint32_t level);
// The apply field's deferred store forgotten (a new run of the program).
void ResetOptionsApplyPending();
