// One text of a list record. A record read from a file points into the text
// of that file, which its list keeps for as long as the record can be there;
// every other text (an edit, a copy, a Default) is the record's own: a short
// one inside the object (12 bytes, 8 on 32-bit), longer ones on the heap. A copy is always the
// copy's own, so a copied record never depends on the list it came from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

class RecordText {
public:
    RecordText() noexcept : ref_{nullptr, 0, kInline} {}
    RecordText(std::string_view text) { Assign(text); }
    RecordText(const std::string& text) { Assign(text); }
    RecordText(const char* text) { Assign(text); }
    RecordText(const RecordText& other) { Assign(other.view()); }
    RecordText(RecordText&& other) noexcept { TakeFrom(other); }
    ~RecordText() { Release(); }

    RecordText& operator=(const RecordText& other)
    {
        if (this != &other) Replace(other.view());
        return *this;
    }
    RecordText& operator=(RecordText&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    RecordText& operator=(std::string_view text)
    {
        Replace(text);
        return *this;
    }
    RecordText& operator=(const std::string& text) { return *this = std::string_view(text); }
    RecordText& operator=(const char* text) { return *this = std::string_view(text); }

    // A text inside the file text that the record's list keeps: no copy.
    static RecordText Kept(std::string_view text) noexcept
    {
        RecordText kept;
        kept.SetKept(text);
        return kept;
    }

    // Makes this text point into the file text that the record's list keeps.
    void SetKept(std::string_view text) noexcept
    {
        Release();
        SetReference(kKept, text.data(), text.size());
    }

    const char* data() const noexcept { return Kind() == kInline ? chars_ : ref_.pointer; }
    size_t size() const noexcept { return Kind() == kInline ? ref_.tag >> 8 : ref_.length; }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(data(), size()); }
    char operator[](size_t i) const noexcept { return data()[i]; }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    size_t find(char c, size_t from = 0) const noexcept { return view().find(c, from); }
    // Keeps the first `length` bytes (no more than there are).
    void Shorten(size_t length) noexcept
    {
        if (length >= size()) return;
        if (Kind() == kInline)
            ref_.tag = kInline | static_cast<uint32_t>(length << 8);
        else
            ref_.length = static_cast<uint32_t>(length);
    }
    void clear() noexcept
    {
        Release();
        SetInline(nullptr, 0);
    }

    // Equality with another text, a view, a string or a C string: each its
    // own overload, so that no comparison has two ways to convert.
    friend bool operator==(const RecordText& a, const RecordText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const RecordText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(std::string_view a, const RecordText& b) noexcept { return a == b.view(); }
    friend bool operator==(const RecordText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const std::string& a, const RecordText& b) noexcept { return a == b.view(); }
    friend bool operator==(const RecordText& a, const char* b) noexcept { return a.view() == b; }
    friend bool operator==(const char* a, const RecordText& b) noexcept { return a == b.view(); }
    template <class T>
    friend bool operator!=(const RecordText& a, const T& b) noexcept
    {
        return !(a == b);
    }
    template <class T>
    friend bool operator!=(const T& a, const RecordText& b) noexcept
    {
        return !(a == b);
    }
    friend bool operator!=(const RecordText& a, const RecordText& b) noexcept { return !(a == b); }
    friend bool operator<(const RecordText& a, const RecordText& b) noexcept { return a.view() < b.view(); }
    friend std::ostream& operator<<(std::ostream& out, const RecordText& text) { return out << text.view(); }

private:
    // A pointer and a length, or the bytes themselves (an inline text); the
    // tag tells which, and holds an inline text's length above its low byte.
    // The parts are stored by their own types, so that storing a text does
    // not count as storing into every other object of the parse loops.
    struct Reference {
        const char* pointer;
        uint32_t length;
        uint32_t tag;
    };
    enum : uint32_t { kInline = 0, kKept = 1, kOwned = 2 };
    static const size_t kInlineBytes = offsetof(Reference, tag);

    uint32_t Kind() const noexcept { return ref_.tag & 0xff; }

    void SetInline(const char* bytes, size_t length) noexcept
    {
        if (length) std::memcpy(chars_, bytes, length);
        ref_.tag = kInline | static_cast<uint32_t>(length << 8);
    }
    void SetReference(uint32_t kind, const char* pointer, size_t length) noexcept
    {
        ref_.pointer = pointer;
        ref_.length = static_cast<uint32_t>(length);
        ref_.tag = kind;
    }
    // Makes the text a copy of its own of `text` (which may be this one's).
    void Assign(std::string_view text)
    {
        if (text.size() <= kInlineBytes) {
            char bytes[kInlineBytes];
            if (!text.empty()) std::memcpy(bytes, text.data(), text.size());
            SetInline(bytes, text.size());
            return;
        }
        char* copy = new char[text.size()];
        std::memcpy(copy, text.data(), text.size());
        SetReference(kOwned, copy, text.size());
    }
    void Replace(std::string_view text)
    {
        RecordText fresh(text);  // before the old bytes go: `text` may be them
        Release();
        TakeFrom(fresh);
    }
    void TakeFrom(RecordText& other) noexcept
    {
        if (other.Kind() == kInline)
            SetInline(other.chars_, other.size());
        else
            ref_ = other.ref_;
        other.ref_.tag = kInline;  // empty
    }
    void Release() noexcept
    {
        if (Kind() == kOwned) delete[] ref_.pointer;
    }

    union {
        Reference ref_;
        char chars_[sizeof(Reference)];
    };
};

// The bytes of a record text or a string, for code that takes either.
inline std::string_view TextOf(const RecordText& text) { return text.view(); }
inline std::string_view TextOf(const std::string& text) { return text; }

// Runs edit(std::string&) on the bytes of `text`, which then keeps the result
// as its own: for code that edits strings in place.
template <class Edit>
void EditText(RecordText& text, Edit&& edit)
{
    std::string bytes = text.str();
    edit(bytes);
    text = bytes;
}
