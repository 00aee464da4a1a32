// Movie Info page "IMDb": the fourteen film-database fields, the Exclude
// box, the update source and the cover picture.
#pragma once

#include <windows.h>

#include "store/IMDbList.h"

// The fourteen fields from a record, with redraw off while they change.
void FillIMDbPage(HWND page, const IMDbRecord& record);
// The record refilled from the fields that hold text (Internal mode).
void ReadIMDbPage(HWND page, IMDbRecord& record);
// The fields read-only and without clicks (IMDb mode), or editable.
void SetIMDbPageMode(HWND page, bool internal);
