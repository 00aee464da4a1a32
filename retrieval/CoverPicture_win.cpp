// Picture files into COM pictures through a memory stream, and the cover
// picture the windows share.
#include "retrieval/CoverPicture_win.h"

#include "platform/files.h"
#include "platform/handles_win.h"
#include "gui/Controls_win.h"
#include "retrieval/CoverFiles.h"
#include "retrieval/SearchPage.h"

IPicture* CoverPicture = nullptr;

IPicture* LoadPictureFile(const std::string& path)
{
    std::string bytes;
    if (!files::ReadWholeFile(path, bytes) || bytes.empty()) return nullptr;
    // Whatever a download brought is handed to the decoder only when it is
    // one of the three kinds the program shows.
    if (!IsLoadablePicture(bytes)) return nullptr;
    win::Global memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory) return nullptr;
    void* target = GlobalLock(memory.Get());
    if (!target) return nullptr;
    memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory.Get());
    com::Ptr<IStream> stream;
    if (FAILED(CreateStreamOnHGlobal(memory.Get(), TRUE, stream.Out()))) return nullptr;
    memory.Release();  // the stream frees it when it goes
    IPicture* picture = nullptr;
    HRESULT hr = OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                                reinterpret_cast<void**>(&picture));
    if (FAILED(hr)) return nullptr;
    return picture;
}

void LoadCoverPicture(const std::string& path)
{
    IPicture* picture = LoadPictureFile(path);
    if (picture) CoverPicture = picture;
}

void ReleaseCoverPicture()
{
    if (CoverPicture) CoverPicture->Release();
    CoverPicture = nullptr;
}

HRESULT RenderPicture(IPicture* picture, HDC dc, int x, int y, int width, int height, const RECT* bounds)
{
    if (!picture) return E_POINTER;
    OLE_XSIZE_HIMETRIC himetricWidth = 0;
    OLE_YSIZE_HIMETRIC himetricHeight = 0;
    HRESULT result = picture->get_Width(&himetricWidth);
    if (SUCCEEDED(result)) result = picture->get_Height(&himetricHeight);
    if (FAILED(result)) return result;
    // HALFTONE wants the brush origin set after it.
    int mode = ::SetStretchBltMode(dc, HALFTONE);
    POINT origin{};
    ::SetBrushOrgEx(dc, 0, 0, &origin);
    // HIMETRIC pictures are stored bottom up: the source starts at the
    // bottom and goes up.
    result = picture->Render(dc, x, y, width, height, 0, himetricHeight, himetricWidth, -himetricHeight, bounds);
    ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    if (mode) ::SetStretchBltMode(dc, mode);
    return result;
}

void RestoreCover(const std::string& profileFolder, int32_t movieId)
{
    RestoreCoverFile(profileFolder, movieId);
    ReleaseCoverPicture();
    LoadCoverPicture(CoverPath(profileFolder, movieId));
}

void FillListBox(HWND list, const IMDbResultList& results)
{
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    for (const std::string& title : results.Titles()) ListBoxAdd(list, title);
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}
