// The portable half of the skin: the ".fsk" script parser, the checks on
// what a skin names, the bitmap-file header check, the shape's row runs and
// the buttons' state machine.
#include "app/Skin.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/files.h"
#include "platform/ui.h"
#include "store/ProfileIni.h"
#include "store/ProgramFolder.h"
#include "store/TextUtil.h"

// Turns the text of a skin script into values, decides which file names, addresses and bitmap
// files may be used, and derives window shapes and button looks from pixels and mouse events. A
// script is converted to text-mode line ends and then read twice: with its blanks for name and
// author, without them for the fixed tag order. LoadScript must store the name and author before
// it calls ParseScript, which keeps whatever the Skin already holds there. Other values reach a
// Skin only after the whole tag sequence has matched. CurrentSkin and PreviewSkin share nothing,
// so loading one leaves the other unchanged.
Skin CurrentSkin;
Skin PreviewSkin;

// Indexed by SkinButtonIndex. ParseButtons walks the rows from first to last, so their order is
// also the order in which a script must give its buttons.
const char* const kSkinButtonTags[kSkinButtonCount][2] = {
    {"<ButtonMenu>", "</ButtonMenu>"},         {"<ButtonMinimize>", "</ButtonMinimize>"},
    {"<ButtonClose>", "</ButtonClose>"},       {"<ButtonView>", "</ButtonView>"},
    {"<ButtonAdd>", "</ButtonAdd>"},           {"<ButtonFind>", "</ButtonFind>"},
    {"<ButtonExternal>", "</ButtonExternal>"},
};
const char* const kSkinStateTags[kSkinStateCount][2] = {{"<Default>", "</Default>"},
                                                        {"<Hover>", "</Hover>"},
                                                        {"<Clicked>", "</Clicked>"}};
const char* const kSkinStaticTags[kSkinStaticCount][2] = {{"<StaticList>", "</StaticList>"},
                                                          {"<StaticNumber>", "</StaticNumber>"},
                                                          {"<StaticSelections>", "</StaticSelections>"}};
const char* const kSkinTooltipTexts[kSkinButtonCount] = {"Menu",
                                                         "Minimize",
                                                         "Close; Ctrl+Q",
                                                         "View Movies; Ctrl+V",
                                                         "Add Movies...; Ctrl+D",
                                                         "Find Movies...; Ctrl+F",
                                                         "Externals...; Ctrl+E"};

namespace {

// Name and Author are kept to 99 characters, every other value to 119: the
// reader stops there, so a longer value fails at its closing tag.
constexpr size_t kMaxNameLength = 99;
// Counted after white space has been dropped, whereas the limit for names counts the blanks too.
constexpr size_t kMaxValueLength = 119;

// Only these six ASCII characters count as blanks; a byte above 0x7F is never dropped, whatever
// the locale.
bool IsScriptSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Pass 2: the fixed tag sequence over a text without white space.
class SkinScriptParser {
public:
    SkinScriptParser(const char* text, size_t length, SkinValues& values) : text_(text), length_(length), v_(values) {}

    // The && chain stops at the first mismatch, so expected_ names the tag where the script went
    // wrong and no later one replaces it. Values read before that point are already in v_.
    bool Parse()
    {
        return ExpectTag("<FrameshelfSkin>") && ParseAttributes() && ParseMainWindow() && ParseButtons() &&
               ParseListBox() && ParseStatics() && ParseLogo();
    }

    const std::string& Expected() const { return expected_; }

private:
    // True when the text at the position begins with the tag, compared
    // without case over the tag's length; the position then moves past it.
    bool ExpectTag(const char* tag)
    {
        size_t n = std::strlen(tag);
        // pos_ never exceeds length_, so the unsigned subtraction cannot wrap, and a tag longer
        // than the rest of the text is refused before any character is read.
        bool match = length_ - pos_ >= n;
        for (size_t i = 0; match && i < n; ++i) match = FoldCase(text_[pos_ + i]) == FoldCase(tag[i]);
        if (!match) {
            expected_ = tag;
            return false;
        }
        pos_ += n;
        return true;
    }

    // Up to the next '<' or the end of the text, at most 119 characters.
    std::string ReadValue()
    {
        // "<Email></Email>" yields an empty string, which is accepted. With a value of 130
        // characters the position stops on the 120th, where the closing tag is then looked for and
        // not found.
        size_t start = pos_;
        while (pos_ < length_ && text_[pos_] != '<' && pos_ - start < kMaxValueLength) ++pos_;
        return std::string(text_ + start, pos_ - start);
    }

    // With a null `out` the value is still passed over and both tags are still checked; Name and
    // Author use this, as their blanks are already lost in this text.
    bool Text(const char* open, const char* close, std::string* out)
    {
        if (!ExpectTag(open)) return false;
        std::string value = ReadValue();
        if (out) *out = value;
        return ExpectTag(close);
    }

    bool Number(const char* open, const char* close, int32_t& out)
    {
        if (!ExpectTag(open)) return false;
        // The number is stored before the closing tag is checked, so a call that fails can still
        // have changed `out`.
        out = ParseDecimal(ReadValue());
        return ExpectTag(close);
    }

    bool Point(const char* open, const char* close, int32_t& x, int32_t& y)
    {
        return ExpectTag(open) && Number("<x>", "</x>", x) && Number("<y>", "</y>", y) && ExpectTag(close);
    }

    bool Size(int32_t& width, int32_t& height)
    {
        return ExpectTag("<Dimensions>") && Number("<Width>", "</Width>", width) &&
               Number("<Height>", "</Height>", height) && ExpectTag("</Dimensions>");
    }

    bool Colour(const char* open, const char* close, int32_t (&rgb)[3])
    {
        return ExpectTag(open) && Number("<r>", "</r>", rgb[0]) && Number("<g>", "</g>", rgb[1]) &&
               Number("<b>", "</b>", rgb[2]) && ExpectTag(close);
    }

    bool ParseAttributes()
    {
        return ExpectTag("<Attributes>") && Text("<Name>", "</Name>", nullptr) &&
               Text("<Author>", "</Author>", nullptr) && Text("<Email>", "</Email>", &v_.email) &&
               Text("<Homepage>", "</Homepage>", &v_.homePage) &&
               Text("<Screenshot>", "</Screenshot>", &v_.screenshot) &&
               Text("<MainBitmap>", "</MainBitmap>", &v_.mainBitmapFile) &&
               Text("<ButtonBitmap>", "</ButtonBitmap>", &v_.buttonBitmapFile) && ExpectTag("</Attributes>");
    }

    bool ParseMainWindow()
    {
        // Colour fills an array, but the mask is kept as three separate fields, so it goes through
        // a local one. The fields are set only when the whole block has matched.
        int32_t mask[3] = {};
        if (!(ExpectTag("<MainWindow>") && Number("<Width>", "</Width>", v_.width) &&
              Number("<Height>", "</Height>", v_.height) && Colour("<MaskColor>", "</MaskColor>", mask) &&
              ExpectTag("</MainWindow>")))
            return false;
        v_.maskRed = mask[0];
        v_.maskGreen = mask[1];
        v_.maskBlue = mask[2];
        return true;
    }

    bool ParseButtons()
    {
        // Seven buttons with three states each make 21 blocks, all required and in table order. A
        // button without its hover block fails with "<Hover>" as the expected tag.
        for (int i = 0; i < kSkinButtonCount; ++i) {
            if (!ExpectTag(kSkinButtonTags[i][0])) return false;
            for (int j = 0; j < kSkinStateCount; ++j) {
                if (!(ExpectTag(kSkinStateTags[j][0]) &&
                      Point("<Source>", "</Source>", v_.buttonSourceX[i][j], v_.buttonSourceY[i][j]) &&
                      Point("<Destination>", "</Destination>", v_.buttonDestX[i][j], v_.buttonDestY[i][j]) &&
                      Size(v_.buttonWidth[i][j], v_.buttonHeight[i][j]) && ExpectTag(kSkinStateTags[j][1])))
                    return false;
            }
            if (!ExpectTag(kSkinButtonTags[i][1])) return false;
        }
        return true;
    }

    bool ParseListBox()
    {
        return ExpectTag("<ListBox>") && Size(v_.listWidth, v_.listHeight) &&
               Point("<Destination>", "</Destination>", v_.listX, v_.listY) &&
               Colour("<TextColor>", "</TextColor>", v_.listTextColor) &&
               Colour("<BackgroundColor>", "</BackgroundColor>", v_.listBackgroundColor) && ExpectTag("</ListBox>");
    }

    bool ParseStatics()
    {
        for (int k = 0; k < kSkinStaticCount; ++k) {
            if (!(ExpectTag(kSkinStaticTags[k][0]) &&
                  Point("<Source>", "</Source>", v_.staticSourceX[k], v_.staticSourceY[k]) &&
                  Size(v_.staticWidth[k], v_.staticHeight[k]) &&
                  Point("<TextOffset>", "</TextOffset>", v_.staticTextOffsetX[k], v_.staticTextOffsetY[k]) &&
                  Colour("<TextColor>", "</TextColor>", v_.staticTextColor[k]) && ExpectTag(kSkinStaticTags[k][1])))
                return false;
        }
        return true;
    }

    // The root's closing tag is not read: whatever follows "</Logo>" is free.
    bool ParseLogo()
    {
        return ExpectTag("<Logo>") && Text("<Bitmap>", "</Bitmap>", &v_.logoFile) &&
               Size(v_.logoWidth, v_.logoHeight) && Point("<Destination>", "</Destination>", v_.logoX, v_.logoY) &&
               ExpectTag("</Logo>");
    }

    // Borrowed from the caller, so it must outlive the parser. It needs no terminating null, since
    // length_ alone bounds the reading.
    const char* text_;
    size_t length_;
    // Index of the next unread character, from 0 up to and including length_.
    size_t pos_ = 0;
    SkinValues& v_;
    std::string expected_;
};

SkinParseResult MatchScript(const char* text, size_t length)
{
    SkinParseResult out;
    SkinScriptParser parser(text, length, out.values);
    if (parser.Parse()) {
        out.result = 0;
    } else {
        out.result = 1;
        out.expectedTag = parser.Expected();
        // Drops the values of a script that matched only in part, so a caller gets either a
        // complete set or the defaults.
        out.values = SkinValues();
    }
    return out;
}

// The text as a file opened in text mode reads: CR LF becomes LF.
std::string AsTextMode(const std::string& data)
{
    std::string text;
    text.reserve(data.size());
    for (size_t i = 0; i < data.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR or
        // one at the very end stays.
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') continue;
        text += data[i];
    }
    return text;
}

// The name of the folder that holds the file at `path`.
std::string ParentFolderName(const std::string& path)
{
    size_t last = path.find_last_of("\\/");
    // A bare file name, or one right behind a leading separator, has no named folder. The test
    // also keeps `last - 1` below from wrapping.
    if (last == std::string::npos || last == 0) return std::string();
    size_t before = path.find_last_of("\\/", last - 1);
    // For "Skins\Blue\a.fsk" the separators are at 5 and 10, so the name starts at 6 and has 4
    // characters: "Blue". For "Blue\a.fsk" there is no earlier separator and it starts at 0.
    size_t start = before == std::string::npos ? 0 : before + 1;
    return path.substr(start, last - start);
}

void ShowSyntaxError(const std::string& tag)
{
    std::string text = "Error at: " + tag;
    ui::Message(nullptr, text.c_str(), "Script Syntax Error", ui::kIconError);
}

}  // namespace

// Counts '>' characters instead of matching tags: three lead past the root, Attributes and Name
// tags, two more past "</Name>" and "<Author>". The values therefore mean something only when pass
// 2 accepts the same text. If the text ends early, they come out shortened or empty.
void ReadSkinNameAndAuthor(const std::string& text, std::string& name, std::string& author)
{
    size_t pos = 0;
    auto skipPast = [&](int count) {
        for (int seen = 0; pos < text.size() && seen < count; ++pos)
            if (text[pos] == '>') ++seen;
    };
    auto takeValue = [&]() {
        size_t start = pos;
        while (pos < text.size() && text[pos] != '<') ++pos;
        // Only the copy is cut. `pos` already stands at the '<', so the count towards the author
        // stays right after an overlong name.
        return text.substr(start, std::min(pos - start, kMaxNameLength));
    };
    skipPast(3);
    name = takeValue();
    skipPast(2);
    author = takeValue();
}

// Blanks go before any tag is compared, so "< Name >" matches "<Name>" and line breaks or
// indentation play no part. Values lose their blanks as well.
SkinParseResult ParseSkinScript(const std::string& text)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsScriptSpace(static_cast<unsigned char>(c))) compact += c;
    return MatchScript(compact.data(), compact.size());
}

SkinParseResult ParseSkinScriptFile(const std::string& fileText)
{
    std::string text = AsTextMode(fileText);
    SkinParseResult out = ParseSkinScript(text);
    // Reads from `text`, not from the compacted copy: a skin called "Deep Blue" would otherwise
    // become "DeepBlue" and no longer equal its folder name.
    if (out.result == 0) ReadSkinNameAndAuthor(text, out.values.name, out.values.author);
    return out;
}

bool SkinLoads(const std::string& programFolder, const std::string& skinName)
{
    if (!IsPlainSkinFileName(skinName)) return false;
    std::string script = SkinScriptPath(programFolder, skinName);
    std::string data;
    if (!files::ReadWholeFile(script, data)) return false;
    SkinParseResult parsed = ParseSkinScriptFile(data);
    // The same checks as LoadScript and LoadBitmaps, without their messages.
    if (parsed.result != 0 || !IsPlainSkinFileName(parsed.values.name) ||
        !EqualsNoCase(parsed.values.name, ParentFolderName(script)))
        return false;
    std::string folder = files::JoinPath(files::JoinPath(programFolder, "Skins"), skinName);
    for (const std::string* file :
         {&parsed.values.mainBitmapFile, &parsed.values.buttonBitmapFile, &parsed.values.logoFile}) {
        BitmapFileInfo info;
        // The name is checked before a path is made from it, and an empty name fails too, so all
        // three bitmaps are required. `data` can be reused because the parsed values are copies
        // that no longer refer to the script's text.
        if (!IsPlainSkinFileName(*file) || !files::ReadWholeFile(files::JoinPath(folder, *file), data) ||
            CheckBitmapFile(data, info) != 0)
            return false;
    }
    return true;
}

bool IsPlainSkinFileName(const std::string& name)
{
    if (name.empty()) return false;
    bool onlyDots = true;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        // strchr also finds the terminating null of its list, but a zero byte has already been
        // refused as a control character.
        if (std::strchr("\\/:*?\"<>|", c)) return false;
        if (c != '.') onlyDots = false;
    }
    // Names made only of dots, such as "." and "..", stand for folders. Dots next to other
    // characters are accepted.
    return !onlyDots;
}

bool IsSkinWebAddress(const std::string& text)
{
    size_t prefix;
    if (StartsWithNoCase(text, "http://"))
        prefix = 7;
    else if (StartsWithNoCase(text, "https://"))
        prefix = 8;
    else
        return false;
    if (text.size() == prefix || text[prefix] == '/') return false;
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F || c == '"') return false;
    return true;
}

bool IsSkinMailAddress(const std::string& text)
{
    size_t at = text.find('@');
    // Exactly one '@' is accepted, and not as the first character.
    if (at == std::string::npos || at == 0 || text.find('@', at + 1) != std::string::npos) return false;
    std::string local = text.substr(0, at), domain = text.substr(at + 1);
    for (unsigned char c : local) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::strchr(".!#$%&'*+=^_`{|}~-", c);
        // strchr matches the terminating null of its list, so without the second test a zero byte
        // would pass as an allowed character.
        if (!ok || c == 0) return false;
    }
    // The empty test comes first because front() and back() need a character. "a.b" passes; "ab",
    // ".b", "a." and "a..b" do not.
    if (domain.empty() || domain.front() == '.' || domain.back() == '.' || domain.find('.') == std::string::npos ||
        domain.find("..") != std::string::npos)
        return false;
    for (unsigned char c : domain) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    return true;
}

int CheckBitmapFile(const std::string& data, BitmapFileInfo& info)
{
    info = BitmapFileInfo();
    // Puts little-endian values together byte by byte, so alignment does not matter. The uint8_t
    // casts keep bytes from 0x80 up from being sign-extended. Neither helper checks its range: the
    // size tests must come before the reads.
    auto u16 = [&](size_t at) { return uint32_t(uint8_t(data[at])) | uint32_t(uint8_t(data[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    const size_t fileHeader = 14;
    // 26 bytes hold the file header and the smallest information header, which covers the fixed
    // reads up to offset 25. A longer header is checked against the file size before its further
    // fields are read.
    if (data.size() < fileHeader + 12 || data[0] != 'B' || data[1] != 'M') return 1;
    uint64_t pixelOffset = u32(10);
    uint64_t headerSize = u32(14);
    int64_t width, height;
    uint32_t planes, bits, compression = 0, imageSize = 0, coloursUsed = 0;
    if (headerSize == 12) {
        // The old header's sizes are unsigned: 0xFFFF rows is 65535 rows,
        // not one row stored top-down.
        width = u16(18);
        height = u16(20);
        planes = u16(22);
        bits = u16(24);
    } else if (headerSize >= 40 && headerSize <= 1024 && fileHeader + headerSize <= data.size()) {
        width = int32_t(u32(18));
        height = int32_t(u32(22));
        planes = u16(26);
        bits = u16(28);
        compression = u32(30);
        imageSize = u32(34);
        coloursUsed = u32(46);
    } else {
        return 1;
    }
    bool topDown = height < 0;
    // In 64 bits even the lowest 32-bit height can be negated without overflow; the size limit
    // then refuses it.
    if (topDown) height = -height;
    if (width < 1 || height < 1 || width > kMaxSkinBitmapSide || height > kMaxSkinBitmapSide) return 1;
    if (planes != 1) return 1;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return 1;
    bool rle = compression == 1 || compression == 2;
    if (compression > 3 || (compression == 1 && bits != 8) || (compression == 2 && bits != 4) ||
        (compression == 3 && bits != 16 && bits != 32) || (rle && topDown))
        return 1;
    // The loader copies the colour table (and the masks of a 40-byte header
    // with bit fields) from behind the header: they must lie in the file,
    // and before the pixels where the pixels need them.
    uint64_t colours = coloursUsed ? std::min<uint64_t>(coloursUsed, 256) : (bits <= 8 ? uint64_t(1) << bits : 0);
    // With a 40-byte header, 8 bits and a count of 0, the table takes 256 * 4 = 1024 bytes and
    // ends at 14 + 40 + 1024 = 1078.
    uint64_t table = colours * (headerSize == 12 ? 3 : 4) + (compression == 3 && headerSize == 40 ? 12 : 0);
    uint64_t tableEnd = fileHeader + headerSize + table;
    bool tableNeeded = bits <= 8 || compression == 3;
    // A palette that the pixels do not need, as at 24 bits, must still fit in the file, but the
    // pixels may begin before it ends.
    if (pixelOffset < fileHeader + headerSize || pixelOffset >= data.size() || tableEnd > data.size() ||
        (tableNeeded && pixelOffset < tableEnd))
        return 1;
    if (rle) {
        // Compressed pixels are read as far as the header's image size says.
        if (imageSize == 0 || pixelOffset + imageSize > data.size()) return 1;
    } else {
        // Rows are padded to whole 4-byte units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32
        // = 4 units, so 16 bytes. With both sides at most 4096, the 64-bit sums cannot overflow.
        uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
        if (pixelOffset + stride * uint64_t(height) > data.size()) return 1;
    }
    // Filled in only after the last check, so a refused file leaves `info` at its defaults.
    info.width = int32_t(width);
    info.height = int32_t(height);
    info.topDown = topDown;
    info.bitsPerPixel = int(bits);
    info.compression = compression;
    return 0;
}

std::vector<ShapeRun> MakeShapeRuns(const uint8_t* pixels, int32_t width, int32_t height, int32_t red, int32_t green,
                                    int32_t blue)
{
    std::vector<ShapeRun> runs;
    if (!pixels || width <= 0 || height <= 0) return runs;
    const uint8_t r = uint8_t(red), g = uint8_t(green), b = uint8_t(blue);
    for (int32_t y = 0; y < height; ++y) {
        // Widening before the multiplication keeps the offset from overflowing 32 bits in a large
        // picture.
        const uint8_t* row = pixels + size_t(y) * size_t(width) * 3;
        int32_t x = 0;
        // Skips mask pixels, then collects the others. A row of mask, mask, other, other, mask
        // gives the run {2, y, 4}. Runs of one row never touch, as at least one mask pixel lies
        // between them, and a row of mask colour alone adds none.
        while (x < width) {
            while (x < width && row[x * 3] == b && row[x * 3 + 1] == g && row[x * 3 + 2] == r) ++x;
            if (x == width) break;
            int32_t start = x;
            while (x < width && !(row[x * 3] == b && row[x * 3 + 1] == g && row[x * 3 + 2] == r)) ++x;
            runs.push_back({start, y, x});
        }
    }
    return runs;
}

std::vector<ShapeRect> MergeShapeRows(const std::vector<ShapeRun>& runs)
{
    std::vector<ShapeRect> rects;
    size_t open = 0;                       // rects[open..] belong to the band still growing
    size_t previous = 0, previousEnd = 0;  // that band's last row in `runs`
    size_t n = 0;
    while (n < runs.size()) {
        size_t rowEnd = n;
        while (rowEnd < runs.size() && runs[rowEnd].top == runs[n].top) ++rowEnd;
        // The band grows only if this row lies directly below it and has as many runs. A row
        // without runs leaves no entry, so the gap shows as a `bottom` that differs from `top`,
        // and a new band starts.
        bool same = open < rects.size() && rects[open].bottom == runs[n].top && rowEnd - n == previousEnd - previous;
        for (size_t k = 0; same && k < rowEnd - n; ++k)
            same = runs[n + k].left == runs[previous + k].left && runs[n + k].right == runs[previous + k].right;
        if (same) {
            for (size_t k = open; k < rects.size(); ++k) ++rects[k].bottom;
        } else {
            // Rectangles before `open` are finished. With rows 0 and 1 holding [2, 4) and row 2
            // holding [1, 4), the result is {2, 0, 4, 2} and {1, 2, 4, 3}.
            open = rects.size();
            for (size_t k = n; k < rowEnd; ++k)
                rects.push_back({runs[k].left, runs[k].top, runs[k].right, runs[k].top + 1});
        }
        previous = n;
        previousEnd = rowEnd;
        n = rowEnd;
    }
    return rects;
}

ButtonActions OnSkinButtonEvent(int32_t (&states)[kSkinButtonCount], int index, ButtonEvent event, bool cursorInside)
{
    ButtonActions act;
    // An index outside the table changes no state and asks for nothing.
    if (index < 0 || index >= kSkinButtonCount) return act;
    switch (event) {
    case ButtonEvent::MouseMove:
        states[index] = ButtonHover;
        act.invalidate = act.startTimer = true;
        break;
    case ButtonEvent::LeftDown:
        // No capture: a release outside the button sends nothing.
        states[index] = ButtonClicked;
        act.invalidate = true;
        break;
    case ButtonEvent::LeftUp:
        // The cursor is still over the button when the release arrives, so the look returns to
        // hover, not to the default.
        states[index] = ButtonHover;
        act.popTooltip = act.invalidate = act.sendCommand = true;
        break;
    case ButtonEvent::HoverTimer:
        // While the cursor stays inside, nothing is asked for and the timer is left running, so
        // the question comes up again at its next tick.
        if (!cursorInside) {
            // All seven: moving straight onto another button leaves no second
            // button lit; that one lights again at its own next move.
            for (int32_t& state : states) state = ButtonDefault;
            act.invalidate = act.killTimer = true;
        }
        break;
    }
    return act;
}

Skin::~Skin() { Release(); }

int Skin::ParseScript(const char* text, int32_t length)
{
    // A length of zero or less counts as an empty text, which fails at the root tag.
    SkinParseResult parsed = MatchScript(text, length > 0 ? size_t(length) : 0);
    if (parsed.result != 0) {
        ShowSyntaxError(parsed.expectedTag);
        return 1;
    }
    // The parsed set has an empty name and author, because pass 2 discards both. Without these
    // copies the assignment below would wipe what LoadScript has just stored.
    std::string keepName = name, keepAuthor = author;
    // Replaces only the script's values; bitmaps, window handles and button states of the Skin
    // stay as they are.
    static_cast<SkinValues&>(*this) = parsed.values;
    name = keepName;
    author = keepAuthor;
    return 0;
}

int Skin::LoadScript(const std::string& path)
{
    std::string data;
    // An unreadable file ends the load without a message and leaves the previous values alone,
    // whereas the later failures clear the strings.
    if (!files::ReadWholeFile(path, data)) return 1;
    std::string text = AsTextMode(data);
    std::string newName, newAuthor;
    ReadSkinNameAndAuthor(text, newName, newAuthor);
    name = newName;
    author = newAuthor;

    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsScriptSpace(static_cast<unsigned char>(c))) compact += c;
    // ParseScript takes a 32-bit length, so a longer text is cut to that range before the
    // conversion.
    if (ParseScript(compact.data(), int32_t(std::min<size_t>(compact.size(), INT32_MAX))) != 0) {
        FreeStrings();
        return 1;
    }
    // The name picks the folder the bitmaps come from and is written into
    // the profile ini: it must be the folder the script was found in.
    if (!IsPlainSkinFileName(name) || !EqualsNoCase(name, ParentFolderName(path))) {
        ShowSyntaxError("<Name>");
        FreeStrings();
        return 1;
    }
    return 0;
}

// Only strings are emptied: sizes, positions and colours keep their last values. `programFolder`
// is kept as well, so a later load still looks in the same place.
void Skin::FreeStrings()
{
    name.clear();
    scriptPath.clear();
    author.clear();
    email.clear();
    homePage.clear();
    screenshot.clear();
    mainBitmapFile.clear();
    buttonBitmapFile.clear();
    logoFile.clear();
}

void Skin::Release()
{
    FreeStrings();
    // Runs the deleter only if there is an object to free, so a Release followed by the destructor
    // frees it once.
    gdi.reset();
}

// The leading "::" picks the free function; without it the member would be looked up and call
// itself.
std::string Skin::ProgramFolder() const { return programFolder.empty() ? ::ProgramFolder() : programFolder; }

std::string Skin::ScriptPathOf(const std::string& skinName) const { return SkinScriptPath(ProgramFolder(), skinName); }

std::string Skin::ScreenshotPath() const
{
    // Both names become parts of the path, so both are checked. This also gives an empty result
    // before a script is loaded or when it names no screenshot.
    if (!IsPlainSkinFileName(name) || !IsPlainSkinFileName(screenshot)) return std::string();
    return ProgramFolder() + "Skins\\" + name + "\\" + screenshot;
}

bool Skin::SaveProfileSkin(const std::string& iniPath, const std::string& skinName)
{
    return WriteProfileSkin(iniPath, skinName);
}
