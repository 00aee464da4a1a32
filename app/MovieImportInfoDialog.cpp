// The Movie Import Info dialog's procedure.
#include "app/MovieImportInfoDialog.h"

#include "app/MovieInfoValues.h"
#include "gui/Controls_win.h"
#include "gui/DialogState_win.h"
#include "platform/guard.h"
#include "platform/handles_win.h"
#include "resources/resource.h"
#include "store/MediaList.h"

namespace {

const COLORREF kValueColour = RGB(170, 170, 213);

// The dialog's own while it is open: the brush of its values.
struct ImportInfoColours {
    gdi::Brush value;
};

// The range test relies on the resource ids from WIDTH to SAMPLES being consecutive. Renumbering
// one out of that range, or placing another control's id inside it, changes which controls are
// coloured.
bool IsValueStatic(int id)
{
    return id == IDC_MOVIE_IMPORT_INFO_VIDEO_CODEC || id == IDC_MOVIE_IMPORT_INFO_FRAME_RATE ||
           (id >= IDC_MOVIE_IMPORT_INFO_WIDTH && id <= IDC_MOVIE_IMPORT_INFO_SAMPLES) ||
           id == IDC_MOVIE_IMPORT_INFO_BITS_PER_PIXEL;
}

INT_PTR OnInitDialog(HWND dialog)
{
    dialogs::MakeState<ImportInfoColours>(dialog).value.Reset(::CreateSolidBrush(kValueColour));
    const MediaInfo& m = CurrentMediaInfo;
    const struct {
        int id;
        const std::string& value;
    } fields[] = {
        {IDC_MOVIE_IMPORT_INFO_NAME, m.MovieName},
        {IDC_MOVIE_IMPORT_INFO_MEDIUM, m.Medium},
        {IDC_MOVIE_IMPORT_INFO_FORMAT, m.Format},
        {IDC_MOVIE_IMPORT_INFO_DISCS, m.Disc},
        {IDC_MOVIE_IMPORT_INFO_WIDTH, m.Width},
        {IDC_MOVIE_IMPORT_INFO_HEIGHT, m.Height},
        {IDC_MOVIE_IMPORT_INFO_LENGTH, m.Time},
        {IDC_MOVIE_IMPORT_INFO_VIDEO_BIT_RATE, m.VBitRate},
        {IDC_MOVIE_IMPORT_INFO_FRAME_RATE, m.FrameRate},
        {IDC_MOVIE_IMPORT_INFO_VIDEO_CODEC, m.VCodec},
        {IDC_MOVIE_IMPORT_INFO_AUDIO_BIT_RATE, m.ABitRate},
        {IDC_MOVIE_IMPORT_INFO_AUDIO_CODEC, m.ACodec},
        {IDC_MOVIE_IMPORT_INFO_CHANNELS, m.Channels},
        {IDC_MOVIE_IMPORT_INFO_SAMPLES, m.Frequency},
    };
    for (const auto& field : fields) SetEditText(dialog, field.id, field.value);
    SetEditText(dialog, IDC_MOVIE_IMPORT_INFO_BITS_PER_PIXEL,
                BitsPerPixelFrame(m.VBitRate, m.Width, m.Height, m.FrameRate));
    return TRUE;
}

INT_PTR OnColourStatic(HWND dialog, HDC dc, HWND control)
{
    ImportInfoColours* colours = dialogs::StateOf<ImportInfoColours>(dialog);
    if (!colours || !IsValueStatic(::GetDlgCtrlID(control))) return FALSE;
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkColor(dc, kValueColour);
    return reinterpret_cast<INT_PTR>(colours->value.Get());
}

void OnClose(HWND dialog)
{
    CurrentMediaInfo.Clear();
    ::EndDialog(dialog, 0);
}

}  // namespace

INT_PTR CALLBACK MovieImportInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the Movie Import Info dialog", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG: return OnInitDialog(dialog);
        case WM_CTLCOLORSTATIC:
            return OnColourStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_CLOSE: OnClose(dialog); return TRUE;
        case WM_NCDESTROY: dialogs::FreeState<ImportInfoColours>(dialog); return FALSE;
        default: return FALSE;
        }
    });
}
