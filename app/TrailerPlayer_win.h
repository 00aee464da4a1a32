// The trailer player's media playback through DirectShow: a filter graph for
// one file, its video placed in the trailer page's video panel, which gets
// the graph's events as WM_TRAILEREVENT.
#pragma once

#include <windows.h>

#include "app/TrailerPlayer.h"

// The graph's events reach the video panel as this message.
constexpr UINT WM_TRAILEREVENT = WM_USER + 2;

// Makes players whose video shows in `panel`. COM must be initialised.
PlaybackFactory DirectShowPlayback(HWND panel);
