// Where the time of a list-box fill goes: a list box made as the main
// window's is filled with realistic titles at 1,000, 10,000 and 100,000
// films, the whole fill beside its parts (adding the strings, measuring
// their widths) and the ways of doing them. Prints one line per figure;
// asserts nothing. Runs under Wine with a display.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/ProfileGenerator.h"
#include "gui/Controls_win.h"
#include "gui/NoDataListBox_win.h"
#include "platform/handles_win.h"

namespace {

using bench::Time;
using bench::Timing;

// The main window's list box: extended selection, both scroll bars.
HWND MakeList(HWND parent, DWORD extraStyle)
{
    // The HMENU argument of a child window is its control id, here 6. LBS_SORT is left out, so
    // LB_ADDSTRING appends and the lines stay in the order they were added. `extraStyle` lets the
    // same call make the no-data variant.
    return ::CreateWindowExA(0, "listbox", "",
                             WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY |
                                 extraStyle,
                             10, 10, 500, 400, parent, reinterpret_cast<HMENU>(6), ::GetModuleHandleA(nullptr),
                             nullptr);
}

// Empties the message queue without waiting: PeekMessageA returns at once when nothing is left,
// where GetMessageA would block. Calling it from the resets keeps the painting left over by one
// run out of the next run's timing.
void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Appends without clearing first and leaves redraw to the caller, so each row that uses it turns
// WM_SETREDRAW off before and on after; otherwise the list could repaint during the adds and the
// figure would mix drawing with storing.
void AddAll(HWND list, const std::vector<std::string>& names)
{
    for (const std::string& name : names) ListBoxAdd(list, name);
}

// The names in UTF-16, as the list box keeps them.
std::vector<std::wstring> Utf16(const std::vector<std::string>& names)
{
    std::vector<std::wstring> wide;
    wide.reserve(names.size());
    for (const std::string& name : names) {
        // One UTF-16 unit per byte is room enough, since an ANSI code page gives no more units
        // than it reads bytes. The buffer is cut to the real length afterwards.
        std::wstring w(name.size(), L'\0');
        int n = ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), &w[0],
                                      static_cast<int>(w.size()));
        // The call returns 0 on failure and also for an empty name, whose length of 0 it rejects;
        // both end as an empty string, so `wide` keeps one entry per name.
        w.resize(n > 0 ? static_cast<size_t>(n) : 0);
        wide.push_back(std::move(w));
    }
    return wide;
}

// Asks GDI for the extent of every name, one call each. The list's own font has to be selected
// first, because a fresh device context carries the default font and would give other widths. No
// names give 0.
LONG WidestByExtent(HWND list, const std::vector<std::string>& names)
{
    gdi::WindowDC dc(list);
    gdi::Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const std::string& name : names) {
        SIZE size;
        // `size` is uninitialised until the call succeeds, so the order of the two conditions
        // matters: a failed measurement is skipped before its width is looked at.
        if (::GetTextExtentPoint32A(dc.Get(), name.c_str(), static_cast<int>(name.size()), &size) && size.cx > widest)
            widest = size.cx;
    }
    return widest;
}

// Gets the same figure with a single GDI call: the widths of the 256 byte values are fetched once,
// then each title is summed in plain memory. The inner block gives the device context back before
// the summing begins. With widths of 6 for 'a' and 7 for 'b', "aab" comes to 19.
LONG WidestByTable(HWND list, const std::vector<std::string>& names)
{
    INT widths[256] = {};
    {
        gdi::WindowDC dc(list);
        gdi::Selection font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0)));
        ::GetCharWidth32A(dc.Get(), 0, 255, widths);
    }
    LONG widest = 0;
    for (const std::string& name : names) {
        LONG w = 0;
        // The loop variable must be unsigned: a letter such as 0xE9 then indexes entry 233, where
        // a signed char would be negative and read before the array.
        for (unsigned char c : name) w += widths[c];
        if (w > widest) widest = w;
    }
    return widest;
}

}  // namespace

int main()
{
    WNDCLASSA wc = {};
    // The parent needs no behaviour of its own, so the default procedure handles all its messages,
    // including the notifications of the list boxes.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.lpszClassName = "ListBoxBench";
    ::RegisterClassA(&wc);
    HWND window = ::CreateWindowExA(0, "ListBoxBench", "List box bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                                    500, nullptr, nullptr, wc.hInstance, nullptr);
    if (!window) {
        std::printf("no window (no display?)\n");
        return 1;
    }
    // Lets the new window finish its first painting before anything is timed.
    Pump();
    std::printf("list-box fills under this system, first run and best of 3 (ms)\n");
    std::printf("%7s  %-52s %10s %10s\n", "films", "what", "first", "best");
    for (size_t films : {1000u, 10000u, 100000u}) {
        bench::ProfileGenerator g(films, 3, true);
        std::vector<std::string> names;
        for (size_t i = 0; i < films; ++i) names.push_back(g.Title(i));
        HWND list = MakeList(window, 0);
        // Runs before each timing and outside it, so every fill starts from an empty list with the
        // queue drained. It does not run after the last one, which leaves that run's lines in the
        // list.
        auto reset = [&] {
            ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
            Pump();
        };
        // The Timing argument is worked out before the call, so the runs are over by the time
        // anything is printed. Flushing shows each figure as it is ready, which helps with the
        // slow rows at 100,000 films.
        auto row = [&](const char* what, Timing t) {
            std::printf("%7zu  %-52s %10.3f %10.3f\n", films, what, t.first, t.best);
            std::fflush(stdout);
        };
        // The main window's film list is a no-data list box: a fill of it is
        // what the program does on every view, sort and start.
        {
            ListNames text;
            // The names are gathered here, ahead of the timing, so the row covers the fill and not
            // the building of its input.
            for (const std::string& name : names) text.Add(name);
            HWND noData = CreateNoDataListBox(window,
                                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_EXTENDEDSEL |
                                                  LBS_NOTIFY,
                                              7, 10, 10, 500, 400);
            auto resetNoData = [&] {
                ::SendMessageA(noData, LB_RESETCONTENT, 0, 0);
                Pump();
            };
            row("FillListBoxFromNames, the program's no-data list",
                Time(3, resetNoData, [&] { FillListBoxFromNames(noData, text); }));
            ::DestroyWindow(noData);
        }
        row("FillListBoxFromNames, a string list box", Time(3, reset, [&] { FillListBoxFromNames(list, names); }));
        row("LB_ADDSTRING of each, redraw off", Time(3, reset, [&] {
                ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
                AddAll(list, names);
                ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            }));
        row("LB_INITSTORAGE, then LB_ADDSTRING of each", Time(3, reset, [&] {
                ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
                // LB_INITSTORAGE takes the number of lines and the memory for their text, so each
                // name counts with its terminator: titles of 10 and 15 bytes ask for 11 + 16 = 27.
                // The sum is part of the timed work, as a real fill would have to do it too.
                size_t bytes = 0;
                for (const std::string& name : names) bytes += name.size() + 1;
                ::SendMessageA(list, LB_INITSTORAGE, names.size(), bytes);
                AddAll(list, names);
                ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            }));
        // Whether the time is the message's way there or the list box's own.
        std::vector<std::wstring> wide = Utf16(names);
        // Takes the procedure of the system's list-box class and calls it directly with text
        // already in UTF-16. This leaves out both the sending of the message and the conversion
        // from ANSI; the difference from the rows above is their cost.
        row("LB_ADDSTRING straight into the list box's procedure", Time(3, reset, [&] {
                WNDCLASSW listClass = {};
                ::GetClassInfoW(nullptr, L"ListBox", &listClass);
                ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
                for (const std::wstring& w : wide)
                    ::CallWindowProcW(listClass.lpfnWndProc, list, LB_ADDSTRING, 0,
                                      reinterpret_cast<LPARAM>(w.c_str()));
                ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            }));
        // Shows that the direct calls really stored lines. The list was emptied before each run
        // and not after the last, so it holds one run's adds, not three.
        std::printf("%7zu  count after the procedure's adds: %ld\n", films,
                    static_cast<long>(::SendMessageA(list, LB_GETCOUNT, 0, 0)));
        // The roles are swapped here: the refill is the untimed reset and the clearing is the
        // timed work, since a list has to be full again before each clearing.
        row("LB_RESETCONTENT of the filled list", Time(
                                                      3,
                                                      [&] {
                                                          ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
                                                          AddAll(list, names);
                                                          ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
                                                      },
                                                      [&] { ::SendMessageA(list, LB_RESETCONTENT, 0, 0); }));
        // The lambdas leave their widest title here, so the work has a result that is used, and
        // the two ways can be compared in the line printed below.
        LONG a = 0, b = 0;
        row("GetTextExtentPoint32A of each", Time(3, nullptr, [&] { a = WidestByExtent(list, names); }));
        row("one GetCharWidth32A table, summed per title", Time(3, nullptr, [&] { b = WidestByTable(list, names); }));
        std::printf("%7zu  widest title: %ld pixels measured, %ld by the table\n", films, static_cast<long>(a),
                    static_cast<long>(b));
        ::DestroyWindow(list);

        // A list box that keeps no strings: the count is all it holds.
        HWND nodata = MakeList(window, LBS_NODATA | LBS_OWNERDRAWFIXED);
        // LB_SETCOUNT is accepted only by a list box with LBS_NODATA, a style that in turn
        // requires owner drawing. If the system refuses to create one, these two lines are left
        // out and the benchmark goes on.
        if (nodata) {
            row("no-data owner-drawn list box, LB_SETCOUNT",
                Time(
                    3, [&] { ::SendMessageA(nodata, LB_RESETCONTENT, 0, 0); },
                    [&] { ::SendMessageA(nodata, LB_SETCOUNT, names.size(), 0); }));
            std::printf("%7zu  no-data list box count after LB_SETCOUNT: %ld\n", films,
                        static_cast<long>(::SendMessageA(nodata, LB_GETCOUNT, 0, 0)));
            ::DestroyWindow(nodata);
        }
    }
    ::DestroyWindow(window);
    return 0;
}
