// The value controls of the Movie Info page "DivX/(S)VCD".
#include "app/MediaPageFields_win.h"

#include <string>

#include "app/MovieInfoValues.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"

namespace {

// Writes a media record to the page by walking a table that pairs a control id with a string
// member of MediaInfo, then adds two figures computed from the same record. A value shown as
// stored needs only a table row, while a computed one needs its own call in FillMediaPage.
struct Field {
    int id;
    std::string MediaInfo::*slot;
};
const Field kFields[] = {
    {IDC_MEDIA_PAGE_FORMAT, &MediaInfo::Format},           {IDC_MEDIA_PAGE_WIDTH, &MediaInfo::Width},
    {IDC_MEDIA_PAGE_HEIGHT, &MediaInfo::Height},           {IDC_MEDIA_PAGE_LENGTH, &MediaInfo::Time},
    {IDC_MEDIA_PAGE_VIDEO_BIT_RATE, &MediaInfo::VBitRate}, {IDC_MEDIA_PAGE_FRAME_RATE, &MediaInfo::FrameRate},
    {IDC_MEDIA_PAGE_VIDEO_CODEC, &MediaInfo::VCodec},      {IDC_MEDIA_PAGE_AUDIO_BIT_RATE, &MediaInfo::ABitRate},
    {IDC_MEDIA_PAGE_AUDIO_CODEC, &MediaInfo::ACodec},      {IDC_MEDIA_PAGE_CHANNELS, &MediaInfo::Channels},
    {IDC_MEDIA_PAGE_FREQUENCY, &MediaInfo::Frequency},
};

}  // namespace

// Holds 14 ids against the 11 in kFields: the disc count, ratio and bits per pixel are coloured
// too, though the table does not fill them.
const std::initializer_list<int> kMediaFieldIds = {
    IDC_MEDIA_PAGE_FORMAT,         IDC_MEDIA_PAGE_DISCS,          IDC_MEDIA_PAGE_WIDTH,
    IDC_MEDIA_PAGE_HEIGHT,         IDC_MEDIA_PAGE_LENGTH,         IDC_MEDIA_PAGE_RATIO,
    IDC_MEDIA_PAGE_VIDEO_BIT_RATE, IDC_MEDIA_PAGE_FRAME_RATE,     IDC_MEDIA_PAGE_VIDEO_CODEC,
    IDC_MEDIA_PAGE_BITS_PER_PIXEL, IDC_MEDIA_PAGE_AUDIO_BIT_RATE, IDC_MEDIA_PAGE_AUDIO_CODEC,
    IDC_MEDIA_PAGE_CHANNELS,       IDC_MEDIA_PAGE_FREQUENCY,
};

void FillMediaPage(HWND page, const MediaInfo& info)
{
    // The member pointer picks the text: the row for IDC_MEDIA_PAGE_LENGTH reads info.Time.
    for (const Field& field : kFields) SetEditText(page, field.id, info.*(field.slot));
    SetEditText(page, IDC_MEDIA_PAGE_BITS_PER_PIXEL,
                BitsPerPixelFrame(info.VBitRate, info.Width, info.Height, info.FrameRate));
    SetEditText(page, IDC_MEDIA_PAGE_RATIO, AspectRatioText(info.Width, info.Height));
}
