// Reading files at any offset on Win32, through the "A" call so that 8-bit
// ANSI names keep their meaning.
#include <windows.h>

#include "platform/handles_win.h"
#include "platform/input_file.h"

namespace files {

InputFile::~InputFile() { Close(); }

bool InputFile::Open(const std::string& path)
{
    Close();
    // Sharing for writing lets a file be opened while another program has it open for writing,
    // which ReadDataFile's share mode does not.
    win::File file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0) return false;
    // INVALID_HANDLE_VALUE is -1, the same as kClosed. The handle is released only once the size
    // is known, so an earlier return still closes it.
    handle_ = reinterpret_cast<intptr_t>(file.Release());
    size_ = static_cast<uint64_t>(size.QuadPart);
    return true;
}

void InputFile::Close()
{
    if (handle_ != kClosed) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    handle_ = kClosed;
    size_ = 0;
}

size_t InputFile::ReadAt(uint64_t offset, void* into, size_t n)
{
    if (handle_ == kClosed || offset >= size_) return 0;
    HANDLE file = reinterpret_cast<HANDLE>(handle_);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    // This moves the position kept in the handle, so two threads must not read through one
    // InputFile at once.
    if (!::SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return 0;
    size_t got = 0;
    char* out = static_cast<char*>(into);
    while (got < n) {
        // 600000000 bytes are read as 268435456, 268435456 and 63129088, each within a DWORD.
        DWORD chunk = n - got > 0x10000000 ? 0x10000000 : static_cast<DWORD>(n - got);
        DWORD read = 0;
        if (!::ReadFile(file, out + got, chunk, &read, nullptr) || read == 0) break;
        got += read;
    }
    return got;
}

}  // namespace files
