// What a window's subclass keeps for the window, found again on every
// message it handles:
//
//   win::WindowData<Lines*> linesOf;          // one table per kind of data
//   linesOf.Set(list, new Lines);             // when the subclass is put in
//   if (Lines* lines = linesOf.Get(list))     // in the subclass procedure
//   delete linesOf.Take(list);                // on WM_NCDESTROY
//
// Window properties (SetProp/GetProp) keep such data as well, but under
// Wine every GetProp is a request to the window server, tens of
// microseconds each: a list box subclass asks on every message, several
// times for every line it draws, and scrolling or filling the film list
// then costs milliseconds in look-ups alone. The table is the process's
// own; windows of any thread may use it.
#pragma once

#include <windows.h>

#include <mutex>
#include <utility>
#include <vector>

namespace win {

template <class T>
class WindowData {
public:
    // The data kept for `window`, or T() when none is.
    T Get(HWND window) const
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (const auto& entry : entries_)
            if (entry.first == window) return entry.second;
        return T();
    }

    void Set(HWND window, T data)
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto& entry : entries_)
            if (entry.first == window) {
                entry.second = std::move(data);
                return;
            }
        entries_.emplace_back(window, std::move(data));
    }

    // The data kept for `window`, no longer kept (T() when none was).
    T Take(HWND window)
    {
        std::lock_guard<std::mutex> hold(lock_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == window) {
                T data = std::move(it->second);
                entries_.erase(it);
                return data;
            }
        return T();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::pair<HWND, T>> entries_;
};

}  // namespace win
