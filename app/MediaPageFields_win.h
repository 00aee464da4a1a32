// The values of the Movie Info page "DivX/(S)VCD": a media record's texts
// and the two figures worked out from them, written by control id.
#pragma once

#include <windows.h>

#include <initializer_list>

#include "store/MediaList.h"

// The page's value controls, for their colours.
extern const std::initializer_list<int> kMediaFieldIds;

// Format, picture, running time, rates, codecs and sound of `info`, with
// the ratio and bits per pixel and frame. The typed number of CDs is left
// as it is.
void FillMediaPage(HWND page, const MediaInfo& info);
