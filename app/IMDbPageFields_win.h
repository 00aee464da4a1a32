// The fourteen film-database fields of the Movie Info page "IMDb": filled
// from a record, read back in Internal mode, and their two modes.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "store/IMDbList.h"

// The fields' control ids, for their colours.
extern const std::initializer_list<int> kIMDbFieldIds;

// The fields from a record, with redraw off while they change.
void FillIMDbPage(HWND page, const IMDbRecord& record);
// The record refilled from the fields that hold text (Internal mode); false,
// with the record as it was, when a field cannot be stored as typed (the
// field is named).
bool ReadIMDbPage(HWND page, IMDbRecord& record);
// The fields read-only and without clicks (IMDb mode), or editable.
void SetIMDbPageMode(HWND page, bool internal);
// The fields take no Up or Down and, in IMDb mode, no clicks.
void SubclassIMDbFields(HWND page);
