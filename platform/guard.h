// The one guard around every window procedure, dialog procedure and thread
// entry: no exception crosses into the system or ends a thread unseen.
//
//   INT_PTR CALLBACK AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
//   {
//       return guard::Call("the About box", INT_PTR(FALSE), [&]() -> INT_PTR { ... });
//   }
#pragma once

#include <exception>
#include <new>

#include "platform/ui.h"

namespace guard {

// Reports an exception that reached a guard: "Unexpected error in <where>:
// <what>" as an error box through the ui seam.
void ReportFault(const char* where, const char* what) noexcept;

// Calls work() and gives its result. When it throws, the call gives
// `failed` instead: memory running out shows the out-of-memory message, any
// other exception is reported with what it says.
template <class Result, class Work>
Result Call(const char* where, Result failed, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        ui::ShowOutOfMemory();
    } catch (const std::exception& error) {
        ReportFault(where, error.what());
    } catch (...) {
        ReportFault(where, "an exception of unknown type");
    }
    return failed;
}

// The same for work without a result (thread entries).
template <class Work>
void Run(const char* where, Work&& work) noexcept
{
    Call(where, 0, [&] {
        work();
        return 0;
    });
}

}  // namespace guard
