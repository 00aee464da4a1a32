// Owners for the handles of the Win32 half: every handle the program creates
// has one owner that frees it with the right call, on every path.
//
//   gdi::Brush brush(::CreateSolidBrush(colour));     // DeleteObject when it goes
//   {
//       gdi::MemoryDC memory(::CreateCompatibleDC(dc));
//       gdi::Selection keep(memory.Get(), bitmap);    // selects, and restores the previous
//       ::BitBlt(dc, 0, 0, w, h, memory.Get(), 0, 0, SRCCOPY);
//   }                                                  // restored, then the DC deleted
//   gdi::Region shape(MakeRegion(...));
//   gdi::GiveWindowRegion(window, std::move(shape));  // the system owns it once accepted
//   win::File file(::CreateFileA(...));               // CloseHandle; INVALID_HANDLE_VALUE is none
#pragma once

#include <windows.h>

#include <utility>

namespace win {

// One handle and its close call, given by Traits: Traits::Handle, the value
// meaning "none" (Traits::None()) and Traits::Close(handle). Moves, never
// copies; Reset frees the old handle first, Release gives it up unfreed.
template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::None(); }
    Handle Release() noexcept
    {
        Handle handle = handle_;
        handle_ = Traits::None();
        return handle;
    }
    void Reset(Handle handle = Traits::None()) noexcept
    {
        if (handle_ != Traits::None()) Traits::Close(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = Traits::None();
};

template <class H, BOOL(WINAPI* close)(H)>
struct NullIsNone {
    using Handle = H;
    static Handle None() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { close(handle); }
};

struct FileTraits {
    using Handle = HANDLE;
    static Handle None() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(Handle handle) noexcept { ::CloseHandle(handle); }
};

// Files (CreateFileA: INVALID_HANDLE_VALUE is none), folder searches
// (FindFirstFileA: the same), threads and other kernel handles (null is none).
using File = UniqueHandle<FileTraits>;
struct FindTraits : FileTraits {
    static void Close(Handle handle) noexcept { ::FindClose(handle); }
};
using FolderSearch = UniqueHandle<FindTraits>;
using KernelHandle = UniqueHandle<NullIsNone<HANDLE, ::CloseHandle>>;
using Thread = KernelHandle;

using Menu = UniqueHandle<NullIsNone<HMENU, ::DestroyMenu>>;
// Global memory (GlobalAlloc, and the device settings PrintDlgA returns).
struct GlobalTraits {
    using Handle = HGLOBAL;
    static Handle None() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::GlobalFree(handle); }
};
using Global = UniqueHandle<GlobalTraits>;
using Library = UniqueHandle<NullIsNone<HMODULE, ::FreeLibrary>>;
using Hook = UniqueHandle<NullIsNone<HHOOK, ::UnhookWindowsHookEx>>;

}  // namespace win

namespace gdi {

template <class H>
struct ObjectTraits {
    using Handle = H;
    static Handle None() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { ::DeleteObject(handle); }
};

// GDI objects, freed with DeleteObject. An object must not be selected
// into a DC when its owner frees it: select it through a Selection, whose
// scope ends first.
using Brush = win::UniqueHandle<ObjectTraits<HBRUSH>>;
using Bitmap = win::UniqueHandle<ObjectTraits<HBITMAP>>;
using Region = win::UniqueHandle<ObjectTraits<HRGN>>;
using Font = win::UniqueHandle<ObjectTraits<HFONT>>;
using Pen = win::UniqueHandle<ObjectTraits<HPEN>>;

// A DC made by CreateCompatibleDC, freed with DeleteDC.
using MemoryDC = win::UniqueHandle<win::NullIsNone<HDC, ::DeleteDC>>;
// A printer's DC (CreateDC, or PrintDlgA's), freed with DeleteDC too.
using PrinterDC = MemoryDC;

// The DC of a window (GetDC, or GetWindowDC with `whole`), given back with
// ReleaseDC. A null window is the screen.
class WindowDC {
public:
    explicit WindowDC(HWND window, bool whole = false) noexcept
        : window_(window), dc_(whole ? ::GetWindowDC(window) : ::GetDC(window))
    {
    }
    ~WindowDC()
    {
        if (dc_) ::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC Get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint of one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) noexcept : window_(window), dc_(::BeginPaint(window, &paint_)) {}
    ~PaintDC() { ::EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC Get() const noexcept { return dc_; }
    const PAINTSTRUCT& Paint() const noexcept { return paint_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects `object` into `dc` and selects back what was there before when it
// goes. Nothing happens for a null DC or object.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(dc && object ? ::SelectObject(dc, object) : nullptr)
    {
    }
    ~Selection()
    {
        if (previous_) ::SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// SetWindowRgn with an owned region: once the system accepts it, the system
// owns it and the owner lets it go; a refused region is freed by its owner.
// True when accepted.
inline bool GiveWindowRegion(HWND window, Region&& region, bool redraw = true) noexcept
{
    Region shape = std::move(region);
    if (!window || !::SetWindowRgn(window, shape.Get(), redraw ? TRUE : FALSE)) return false;
    shape.Release();
    return true;
}

}  // namespace gdi

namespace com {

// One reference on a COM interface, released when it goes. Out() gives the
// slot a creating or querying call fills (the old reference released
// first).
template <class T>
class Ptr {
public:
    Ptr() noexcept = default;
    ~Ptr() { Reset(); }
    Ptr(Ptr&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    Ptr& operator=(Ptr&& other) noexcept
    {
        if (this != &other) {
            Reset();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }
    Ptr(const Ptr&) = delete;
    Ptr& operator=(const Ptr&) = delete;

    T* Get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void Reset() noexcept
    {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T** Out() noexcept
    {
        Reset();
        return &p_;
    }
    void** OutVoid() noexcept { return reinterpret_cast<void**>(Out()); }

private:
    T* p_ = nullptr;
};

}  // namespace com
