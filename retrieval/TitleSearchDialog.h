// The Title Search dialog of the single film: the results of a search, a
// preview of a result's cover, and the chosen title fetched and stored. The
// retrieval worker runs it modally with a TitleSearchRequest as its
// parameter.
#pragma once

#include <windows.h>

class IMDbResultList;
struct RetrievalJob;

struct TitleSearchRequest {
    const RetrievalJob* job;
    IMDbResultList* results;
};

INT_PTR CALLBACK TitleSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
