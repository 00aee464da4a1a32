// The Win32 objects of a skin and their owners. Skin.h declares SkinGdi for
// the portable half; the Win32 half reaches the objects through GdiOf.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

#include "app/Skin.h"
#include "platform/handles_win.h"

// What a skin's files make; applying a skin swaps these whole.
struct SkinImages {
    gdi::Bitmap mainBitmap;
    gdi::Bitmap logoBitmap;
    gdi::Bitmap buttonBitmap;
    std::array<gdi::Bitmap, kSkinButtonCount> buttonImages;
    gdi::Brush listBrush;
    // Given to the windows with SetWindowRgn, after which the system owns
    // them: kept for reference only.
    HRGN windowRegion = nullptr;
    std::array<HRGN, kSkinButtonCount> buttonRegions{};
};

struct SkinGdi {
    SkinImages images;
    win::Hook tooltipHook;  // relays mouse moves to the tooltips
};

// The skin's objects, made empty on first use.
SkinGdi& GdiOf(Skin& skin);
// Its images, or null while it has none.
const SkinImages* ImagesOf(const Skin& skin);
// The list brush (null while there is none), for WM_CTLCOLORLISTBOX.
HBRUSH ListBrushOf(const Skin& skin);

// A new buffer of 24-bit top-down pixels of `bitmap`, the width cut to a
// multiple of 4.
std::vector<uint8_t> ReadSkinPixels(HBITMAP bitmap, int32_t& width, int32_t& height);
// The shape of `bitmap`: its pixels that are not of the mask colour.
gdi::Region MakeSkinRegion(HBITMAP bitmap, int32_t red, int32_t green, int32_t blue);
