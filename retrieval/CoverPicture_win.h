// The shared cover picture (a COM IPicture) and loading picture files into
// it, and the title-search list's fill from the results.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <olectl.h>

#include <string>

class IMDbResultList;

// The picture on show in the Movie Info window, the title-search dialog or
// the skins dialog; null when none. Changed only on the GUI thread.
extern IPicture* CoverPicture;

// Loads a JPEG, GIF or BMP file as a picture: null when the file is missing,
// unreadable, of another kind or cannot be decoded. The caller owns the
// reference. The calling thread must have initialised COM.
IPicture* LoadPictureFile(const std::string& path);
// Loads into CoverPicture when the file can be loaded; the caller has
// released the previous picture and emptied the global.
void LoadCoverPicture(const std::string& path);
// Releases CoverPicture and empties it.
void ReleaseCoverPicture();

// Draws the whole picture into (x, y, width, height) of `dc`, clipped to
// `bounds` when given. A picture drawn smaller than it is is shrunk with
// halftoning: in a DC's default stretch mode the pixels dropped are ANDed
// into those kept, and a yellow word on a navy poster comes out black and
// speckled. The DC's stretch mode and brush origin are restored after.
HRESULT RenderPicture(IPicture* picture, HDC dc, int x, int y, int width, int height, const RECT* bounds = nullptr);
// RestoreCoverFile, then the film's cover loaded again.
void RestoreCover(const std::string& profileFolder, int32_t movieId);

// The titles of the results into a list box, in list order.
void FillListBox(HWND list, const IMDbResultList& results);
