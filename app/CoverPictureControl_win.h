// The cover picture control: a static that paints a picture scaled into
// itself, fits its size to the picture (WM_COVERFIT) and lets the user
// replace the film's cover file through its "Modify Photo" menu.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <cstdint>
#include <string>

#include "app/MovieInfoValues.h"

// Fits the control to its picture; no parameters.
constexpr UINT WM_COVERFIT = WM_USER + 3;

// Subclasses `control` with CoverPictureSubclassProc. It paints *picture, a
// slot of the control's own thread that outlives the control (the
// film-database page paints CoverPicture, the title-search dialog its own
// preview), and keeps its position in `host`'s client area when it is
// resized.
void AttachCoverControl(HWND control, HWND host, IPicture** picture);
// The film whose cover "Modify Photo" replaces; a movie id of 0 offers no
// menu.
void SetCoverControlFilm(HWND control, const std::string& profileFolder, int32_t movieId);
// The size the control drew its picture at after the last fit.
CoverFit CoverControlFit(HWND control);

LRESULT CALLBACK CoverPictureSubclassProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
