// Movie Info page "DivX/(S)VCD": the technical data of the film's files and
// the Update that starts the media retrieval.
#include "app/MediaPageDialog.h"

#include "app/AppState_win.h"
#include "app/MovieInfoPages_win.h"
#include "app/MovieInfoValues.h"
#include "platform/guard.h"
#include "platform/ui.h"
#include "app/Controls_win.h"
#include "resources/resource.h"
#include "store/MediaList.h"

const char* const kBadDiscCountText = "Please Enter a Valid Number of CD's.";

namespace {

INT_PTR OnInitDialog(HWND page)
{
    ::SendDlgItemMessageA(page, IDC_MEDIA_PAGE_DISCS, EM_LIMITTEXT, 2, 0);
    const MediaInfo& m = CurrentMediaInfo;
    if (m.Format.empty()) return TRUE;
    const struct {
        int id;
        const std::string& value;
    } fields[] = {
        {IDC_MEDIA_PAGE_FORMAT, m.Format},       {IDC_MEDIA_PAGE_DISCS, m.Disc},           {IDC_MEDIA_PAGE_WIDTH, m.Width},
        {IDC_MEDIA_PAGE_HEIGHT, m.Height},       {IDC_MEDIA_PAGE_LENGTH, m.Time},          {IDC_MEDIA_PAGE_VIDEO_BIT_RATE, m.VBitRate},
        {IDC_MEDIA_PAGE_FRAME_RATE, m.FrameRate}, {IDC_MEDIA_PAGE_VIDEO_CODEC, m.VCodec},  {IDC_MEDIA_PAGE_AUDIO_BIT_RATE, m.ABitRate},
        {IDC_MEDIA_PAGE_AUDIO_CODEC, m.ACodec},  {IDC_MEDIA_PAGE_CHANNELS, m.Channels},   {IDC_MEDIA_PAGE_FREQUENCY, m.Frequency},
    };
    for (const auto& field : fields) SetEditText(page, field.id, field.value);
    SetEditText(page, IDC_MEDIA_PAGE_RATIO, AspectRatioText(m.Width, m.Height));
    SetEditText(page, IDC_MEDIA_PAGE_BITS_PER_PIXEL, BitsPerPixelFrame(m.VBitRate, m.Width, m.Height, m.FrameRate));
    return TRUE;
}

void OnUpdate(HWND page)
{
    CurrentMediaInfo.Clear();
    std::string discs = GetEditText(page, IDC_MEDIA_PAGE_DISCS).substr(0, 2);
    if (discs.empty() || discs[0] < '0' || discs[0] > '9') {
        ui::Message(nullptr, kBadDiscCountText, nullptr, ui::kIconError);
        ::SetFocus(page);
        return;
    }
    CurrentMediaInfo.Disc = discs;
    if (kMovieInfoHooks.startMediaRetrieval) kMovieInfoHooks.startMediaRetrieval(page);
}

}  // namespace

INT_PTR CALLBACK MediaPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    return guard::Call("the technical page", INT_PTR(FALSE), [&]() -> INT_PTR {
        switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog(page);
        case WM_COMMAND:
            if (LOWORD(wParam) == IDC_MEDIA_PAGE_UPDATE) OnUpdate(page);
            return TRUE;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
            return ColourPageControl(wParam, lParam,
                                     {IDC_MEDIA_PAGE_FORMAT, IDC_MEDIA_PAGE_DISCS, IDC_MEDIA_PAGE_WIDTH, IDC_MEDIA_PAGE_HEIGHT, IDC_MEDIA_PAGE_LENGTH,
                                      IDC_MEDIA_PAGE_RATIO, IDC_MEDIA_PAGE_VIDEO_BIT_RATE, IDC_MEDIA_PAGE_FRAME_RATE,
                                      IDC_MEDIA_PAGE_VIDEO_CODEC, IDC_MEDIA_PAGE_BITS_PER_PIXEL, IDC_MEDIA_PAGE_AUDIO_BIT_RATE,
                                      IDC_MEDIA_PAGE_AUDIO_CODEC, IDC_MEDIA_PAGE_CHANNELS, IDC_MEDIA_PAGE_FREQUENCY});
        default:
            return FALSE;
        }
    });
}
