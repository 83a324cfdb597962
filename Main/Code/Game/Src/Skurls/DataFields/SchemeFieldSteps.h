// The steps the scheme editor's fields share: which row types they are bound to, whether the
// current scheme may be changed, how a refused change looks, and how a choice reaches the lobby.
// Main thread.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

class NetSetup;

namespace SchemeFieldSteps
{
// The row types: a value of an option's map, or a weapon of the equipment table.
uint16_t SchemeRowType();
uint16_t EquipRowType();
uint32_t SchemeRow(uint32_t index);

// The current scheme was copied from a scheme the user made: built-in schemes (and a working
// copy the list does not hold) are read-only.
bool IsCurrentSchemeEditable();
// The item shown white when the current scheme may be changed, else dimmed with the change
// refused; whether it may be changed.
bool ShowEditable(cNDS_FieldRequest& request);

// The lobby's option table for what is set up now: 0 online, 1 a local match.
void SelectLobbyTable(NetSetup& lobby);
// The choice mirrored into the lobby's current table with the scheme marked changed; nothing
// without a lobby.
void MirrorChoice(int32_t key, int32_t row);
// The current scheme's options and name into the lobby's table for what is set up now, the
// scheme no longer changed; nothing without a lobby.
void PublishCurrentScheme();
} // namespace SchemeFieldSteps
