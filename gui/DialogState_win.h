// What a dialog or a page keeps while it is open: one struct of its own,
// made in WM_INITDIALOG and freed on WM_NCDESTROY, the last message a dialog
// gets (its controls have gone by then, so a control's subclass may use the
// state to the end):
//
//   struct Skins { gdi::Brush brush; };
//   case WM_INITDIALOG: return OnInitDialog(dialog, dialogs::MakeState<Skins>(dialog));
//   if (Skins* s = dialogs::StateOf<Skins>(dialog))   // null before and after
//   case WM_NCDESTROY: dialogs::FreeState<Skins>(dialog); return FALSE;
//
// A second dialog of the kind, or the same dialog opened again, starts with
// a state of its own. What outlives the dialog (a name a file request
// offers again, the lists) stays out of it.
//
// The states are kept in one table per struct, by window, rather than in
// DWLP_USER: a look-up finds only a state of the kind asked for, so a
// procedure asked by another dialog (a layout check borrowing its colour
// answers, say) or a handle that has since gone finds none.
#pragma once

#include <windows.h>

#include <memory>
#include <utility>

#include "platform/window_data_win.h"

namespace dialogs {

namespace detail {

template <class T>
win::WindowData<T*>& StatesOf()
{
    static win::WindowData<T*> states;
    return states;
}

}  // namespace detail

// The state of `dialog`, or null while it has none of this kind.
template <class T>
T* StateOf(HWND dialog)
{
    return detail::StatesOf<T>().Get(dialog);
}

// The state of `dialog`, no longer kept for it: freed when the result goes.
template <class T>
std::unique_ptr<T> TakeState(HWND dialog)
{
    return std::unique_ptr<T>(detail::StatesOf<T>().Take(dialog));
}

template <class T>
void FreeState(HWND dialog)
{
    TakeState<T>(dialog);
}

// A new state for `dialog`, made from `args`; one it had already is freed.
template <class T, class... Args>
T& MakeState(HWND dialog, Args&&... args)
{
    FreeState<T>(dialog);
    auto state = std::make_unique<T>(std::forward<Args>(args)...);
    detail::StatesOf<T>().Set(dialog, state.get());
    return *state.release();
}

}  // namespace dialogs
