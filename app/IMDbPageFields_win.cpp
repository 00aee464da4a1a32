// The film-database fields of the Movie Info page "IMDb".
#include "app/IMDbPageFields_win.h"

#include <iterator>
#include <string>

#include "app/MovieInfoPages_win.h"
#include "gui/Controls_win.h"
#include "resources/resource.h"

namespace {

// One row ties an edit control to the record member it shows and to the name given to the
// typed-text reader. Filling, reading, the read-only switch and the subclassing walk the same
// rows, so a row added here joins all four; kIMDbFieldIds is written out separately and needs the
// new id too.
struct Field {
    int id;
    RecordText IMDbRecord::*slot;
    const char* label;
};
const Field kFields[] = {
    {IDC_IMDB_PAGE_TITLE, &IMDbRecord::Title, "Title"},
    {IDC_IMDB_PAGE_YEAR, &IMDbRecord::Year, "Year"},
    {IDC_IMDB_PAGE_AKA, &IMDbRecord::AKA, "AKA"},
    {IDC_IMDB_PAGE_DIRECTOR, &IMDbRecord::Director, "Director"},
    {IDC_IMDB_PAGE_TAGLINE, &IMDbRecord::Tagline, "Tagline"},
    {IDC_IMDB_PAGE_PLOT, &IMDbRecord::Summary, "Plot"},
    {IDC_IMDB_PAGE_GENRE, &IMDbRecord::Genre, "Genre"},
    {IDC_IMDB_PAGE_LANGUAGE, &IMDbRecord::Language, "Language"},
    {IDC_IMDB_PAGE_RUNTIME, &IMDbRecord::Runtime, "Runtime"},
    {IDC_IMDB_PAGE_ACTORS, &IMDbRecord::Actors, "Actors"},
    {IDC_IMDB_PAGE_MPAA, &IMDbRecord::MPAA, "MPAA"},
    {IDC_IMDB_PAGE_RATING, &IMDbRecord::Rating, "Rating"},
    {IDC_IMDB_PAGE_VOTES, &IMDbRecord::VoteCount, "Number of Votes"},
    {IDC_IMDB_PAGE_URL, &IMDbRecord::URL, "URL"},
};

}  // namespace

const std::initializer_list<int> kIMDbFieldIds = {IDC_IMDB_PAGE_TITLE,    IDC_IMDB_PAGE_YEAR,     IDC_IMDB_PAGE_AKA,
                                                  IDC_IMDB_PAGE_DIRECTOR, IDC_IMDB_PAGE_TAGLINE,  IDC_IMDB_PAGE_PLOT,
                                                  IDC_IMDB_PAGE_GENRE,    IDC_IMDB_PAGE_LANGUAGE, IDC_IMDB_PAGE_RUNTIME,
                                                  IDC_IMDB_PAGE_ACTORS,   IDC_IMDB_PAGE_MPAA,     IDC_IMDB_PAGE_RATING,
                                                  IDC_IMDB_PAGE_VOTES,    IDC_IMDB_PAGE_URL};

void FillIMDbPage(HWND page, const IMDbRecord& record)
{
    ::SendMessageA(page, WM_SETREDRAW, FALSE, 0);
    for (const Field& field : kFields) SetEditText(page, field.id, (record.*field.slot).str());
    ::SendMessageA(page, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(page, nullptr, TRUE);
    ::UpdateWindow(page);
}

bool ReadIMDbPage(HWND page, IMDbRecord& record)
{
    TypedTexts typed(page);
    // The texts are gathered before the record is touched, so a refusal found after the loop
    // leaves the record unchanged.
    std::string texts[std::size(kFields)];
    for (size_t i = 0; i < std::size(kFields); ++i) texts[i] = typed.Read(kFields[i].id, kFields[i].label);
    if (typed.Refused()) return false;
    // Exclude has no row in the table, so nothing below would refill it: its value is carried
    // across Clear by hand.
    int16_t exclude = record.Exclude;
    record.Clear();
    record.Exclude = exclude;
    // A blank field is skipped and its slot keeps what Clear left there, not the text it held
    // before.
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (!texts[i].empty()) record.*kFields[i].slot = texts[i];
    return true;
}

void SetIMDbPageMode(HWND page, bool internal)
{
    IMDbDataList.InternalMode = internal ? 1 : 0;
    // The message's flag means read-only, the reverse of `internal`: Internal mode sends FALSE,
    // which makes the fields editable.
    for (const Field& field : kFields)
        ::SendDlgItemMessageA(page, field.id, EM_SETREADONLY, internal ? FALSE : TRUE, 0);
    ::EnableWindow(::GetDlgItem(page, IDC_IMDB_PAGE_EXCLUDE), internal);
}

void SubclassIMDbFields(HWND page)
{
    for (const Field& field : kFields) SubclassInfoField(::GetDlgItem(page, field.id));
}
