// The team editor's fields over the edited team's looks: its four creatures' names, its hat,
// speech bank, victory dance, fanfare and gravestone (lists, names, previews and models) and its
// fort with the fort's extra. A choice changes only the front-end cache's edited team (marking
// it changed); the team-list fields store it. Cosmetic rows are user-team ids whose index is the
// record's catalogue position + 1; an id naming no record shows the placeholder and changes
// nothing. Main thread; the fields hold no state of their own.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

namespace TeamLookFields
{
// The sound kinds of the previews: a speech bank's sample and a fanfare.
constexpr uint32_t kSpeechPreviewKind = 8;
constexpr uint32_t kFanfarePreviewKind = 9;
constexpr const char* kSpeechPreviewGroup = "Skurls/Frontend_Speech";
constexpr const char* kFilterIndexError = "Filter Index Error - Getting";

// ---- lists: the store's rows and the cursor on the edited team's choice ----
uint32_t HatRows(cNDS_FieldRequest* request);
uint32_t SpeechRows(cNDS_FieldRequest* request);
uint32_t DanceRows(cNDS_FieldRequest* request);
uint32_t FanfareRows(cNDS_FieldRequest* request);
uint32_t GravestoneRows(cNDS_FieldRequest* request);
uint32_t CreatureRows(cNDS_FieldRequest* request);
uint32_t FortRows(cNDS_FieldRequest* request);
uint32_t FortExtraRows(cNDS_FieldRequest* request);

// ---- a row's name; a set stores the choice (speech banks and fanfares also play) ----
uint32_t Hat(cNDS_FieldRequest* request);
uint32_t Speech(cNDS_FieldRequest* request);
uint32_t Dance(cNDS_FieldRequest* request);
uint32_t Fanfare(cNDS_FieldRequest* request);
uint32_t Gravestone(cNDS_FieldRequest* request);
uint32_t Fort(cNDS_FieldRequest* request);
uint32_t FortExtra(cNDS_FieldRequest* request);
// Answers 0.
uint32_t Unused(cNDS_FieldRequest* request);

// ---- shown only ----
uint32_t CreatureName(cNDS_FieldRequest* request);
uint32_t HatModel(cNDS_FieldRequest* request);
uint32_t DanceModel(cNDS_FieldRequest* request);
uint32_t FortPreview(cNDS_FieldRequest* request);
// A creature's name; a set opens the creature-name text entry for that creature.
uint32_t RenameCreature(cNDS_FieldRequest* request);
} // namespace TeamLookFields
