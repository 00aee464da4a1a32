// The skin script parser, the checks on what a skin names, the bitmap header
// check, the shape's row runs, the button state machine, and the shipped
// skins against the geometry the window relies on.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "app/Skin.h"
#include "platform/files.h"
#include "platform/ui_recorder.h"
#include "tests/support/TestSupport.h"

using testing_support::FixturePath;
using testing_support::ReadFile;
using testing_support::SourcePath;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// A complete script whose numbers tell where they were read from: button i
// state j has Source (100i+10j, 100i+10j+1), Destination (+2, +3) and
// Dimensions (+4, +5); static k has Source (1000+10k, +1), Dimensions (+2,
// +3), TextOffset (+4, +5), TextColor (+6, +7, +8).
std::string Script(const std::string& name = "Sample")
{
    // Each array holds the tags in the order the parser demands them, and the index goes into the
    // numbers. ButtonView is i = 3 and Clicked is j = 2, so that look has its Source at (320,
    // 321). The reading test uses the same indexes, so a change of order here must be made there
    // too.
    const char* buttons[] = {"Menu", "Minimize", "Close", "View", "Add", "Find", "External"};
    const char* states[] = {"Default", "Hover", "Clicked"};
    const char* statics[] = {"StaticList", "StaticNumber", "StaticSelections"};
    auto n = [](int v) { return std::to_string(v); };
    // The mask's red and blue differ by one, 255 and 254, so a parser that swapped the two
    // channels would be caught.
    std::string s = "<FrameshelfSkin>\n <Attributes>\n  <Name>" + name +
                    "</Name>\n  <Author>A. Painter</Author>\n"
                    "  <Email>me@example.org</Email>\n  <Homepage>http://example.org/</Homepage>\n"
                    "  <Screenshot>Shot.bmp</Screenshot>\n  <MainBitmap>Main.bmp</MainBitmap>\n"
                    "  <ButtonBitmap>Buttons.bmp</ButtonBitmap>\n </Attributes>\n"
                    " <MainWindow>\n  <Width>640</Width>\n  <Height>480</Height>\n"
                    "  <MaskColor><r>255</r><g>0</g><b>254</b></MaskColor>\n </MainWindow>\n";
    for (int i = 0; i < 7; ++i) {
        s += std::string(" <Button") + buttons[i] + ">\n";
        for (int j = 0; j < 3; ++j) {
            // Six values from b upwards fit into the step of 10 between states, and the highest,
            // 625, stays below the 1000 where the statics start. No two of these numbers are
            // equal, so a value stored in the wrong field cannot pass unnoticed.
            int b = 100 * i + 10 * j;
            s += std::string("  <") + states[j] + "><Source><x>" + n(b) + "</x><y>" + n(b + 1) +
                 "</y></Source>\n   <Destination><x>" + n(b + 2) + "</x><y>" + n(b + 3) +
                 "</y></Destination>\n   <Dimensions><Width>" + n(b + 4) + "</Width><Height>" + n(b + 5) +
                 "</Height></Dimensions></" + states[j] + ">\n";
        }
        s += std::string(" </Button") + buttons[i] + ">\n";
    }
    s += " <ListBox><Dimensions><Width>300</Width><Height>200</Height></Dimensions>"
         "<Destination><x>20</x><y>30</y></Destination>"
         "<TextColor><r>1</r><g>2</g><b>3</b></TextColor>"
         "<BackgroundColor><r>4</r><g>5</g><b>6</b></BackgroundColor></ListBox>\n";
    for (int k = 0; k < 3; ++k) {
        // Nine values, b to b + 8, still fit into the step of 10, so the last static ends at 1028
        // and none shares a number with another.
        int b = 1000 + 10 * k;
        s += std::string(" <") + statics[k] + "><Source><x>" + n(b) + "</x><y>" + n(b + 1) +
             "</y></Source><Dimensions><Width>" + n(b + 2) + "</Width><Height>" + n(b + 3) +
             "</Height></Dimensions><TextOffset><x>" + n(b + 4) + "</x><y>" + n(b + 5) +
             "</y></TextOffset><TextColor><r>" + n(b + 6) + "</r><g>" + n(b + 7) + "</g><b>" + n(b + 8) +
             "</b></TextColor></" + statics[k] + ">\n";
    }
    s += " <Logo><Bitmap>Logo.bmp</Bitmap><Dimensions><Width>310</Width><Height>200</Height></Dimensions>"
         "<Destination><x>40</x><y>50</y></Destination></Logo>\n</FrameshelfSkin>\n";
    return s;
}

// Changes the first occurrence only. A text that is not found fails the test, so a case cannot
// quietly run on an unchanged script after Script() has been edited.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(SkinScript, ReadsEveryValueOfACompleteScript)
{
    SkinParseResult r = ParseSkinScriptFile(Script());
    // Fatal, since the values mean nothing after a failed parse. The message names the tag the
    // parser was waiting for.
    ASSERT_EQ(0, r.result) << r.expectedTag;
    const SkinValues& v = r.values;
    EXPECT_EQ("Sample", v.name);
    EXPECT_EQ("A. Painter", v.author);  // pass 1 keeps the blank
    EXPECT_EQ("me@example.org", v.email);
    EXPECT_EQ("http://example.org/", v.homePage);
    EXPECT_EQ("Shot.bmp", v.screenshot);
    EXPECT_EQ("Main.bmp", v.mainBitmapFile);
    EXPECT_EQ("Buttons.bmp", v.buttonBitmapFile);
    EXPECT_EQ("Logo.bmp", v.logoFile);
    EXPECT_EQ(std::make_tuple(640, 480, 255, 0, 254),
              std::make_tuple(v.width, v.height, v.maskRed, v.maskGreen, v.maskBlue));
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 3; ++j) {
            // The same formula as in Script(). The parsed arrays are indexed by button first and
            // state second.
            int b = 100 * i + 10 * j;
            EXPECT_EQ(std::make_tuple(b, b + 1, b + 2, b + 3, b + 4, b + 5),
                      std::make_tuple(v.buttonSourceX[i][j], v.buttonSourceY[i][j], v.buttonDestX[i][j],
                                      v.buttonDestY[i][j], v.buttonWidth[i][j], v.buttonHeight[i][j]))
                << i << "," << j;
        }
    EXPECT_EQ(std::make_tuple(300, 200, 20, 30), std::make_tuple(v.listWidth, v.listHeight, v.listX, v.listY));
    EXPECT_EQ(std::make_tuple(1, 2, 3, 4, 5, 6),
              std::make_tuple(v.listTextColor[0], v.listTextColor[1], v.listTextColor[2], v.listBackgroundColor[0],
                              v.listBackgroundColor[1], v.listBackgroundColor[2]));
    for (int k = 0; k < 3; ++k) {
        int b = 1000 + 10 * k;
        EXPECT_EQ(std::make_tuple(b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, b + 7, b + 8),
                  std::make_tuple(v.staticSourceX[k], v.staticSourceY[k], v.staticWidth[k], v.staticHeight[k],
                                  v.staticTextOffsetX[k], v.staticTextOffsetY[k], v.staticTextColor[k][0],
                                  v.staticTextColor[k][1], v.staticTextColor[k][2]));
    }
    EXPECT_EQ(std::make_tuple(310, 200, 40, 50), std::make_tuple(v.logoWidth, v.logoHeight, v.logoX, v.logoY));
}

TEST(SkinScript, ScriptsGiveTheirValueOrTheTagExpected)
{
    const std::string base = Script();
    // For button 0 and state 1, b is 10, which gives 12 and 13. The line end and three blanks must
    // match the layout Script() writes, or Replace finds nothing.
    const std::string hoverDestination = "<Destination><x>12</x><y>13</y></Destination>\n   ";  // button 0, Hover
    // The two sides of the length limit: 119 characters are still accepted, while with 120 the
    // parser gives up and reports the closing tag.
    std::string longValue(119, 'e'), tooLong(120, 'e');
    struct Case {
        const char* what;
        std::string script;
        // The tag reported is the one the parser wanted at the place where it stopped, not the one
        // it found there. With StaticNumber standing where StaticList belongs, the answer is
        // <StaticList>.
        std::string expectedTag;  // empty: parses
    } cases[] = {
        {"tags in another case", Replace(Replace(base, "<ButtonMenu>", "<buttonmenu>"), "</Logo>", "</LOGO>"), ""},
        {"blanks and line ends inside values", Replace(base, "<Width>640</Width>", "<Width>\n 6 4\t0 </Width>"), ""},
        {"a missing Hover Destination", Replace(base, hoverDestination, ""), "<Destination>"},
        {"an empty script", "", "<FrameshelfSkin>"},
        {"only white space", " \r\n\t ", "<FrameshelfSkin>"},
        {"statics out of order", Replace(base, "<StaticList>", "<StaticNumber>"), "<StaticList>"},
        {"cut short", base.substr(0, base.find("<ListBox>")), "<ListBox>"},
        {"a misspelt tag", Replace(base, "<MaskColor>", "<MaskColour>"), "<MaskColor>"},
        {"a closing tag missing", Replace(base, "</Email>", ""), "</Email>"},
        {"anything after the logo", base + "<!-- a comment --> trailing text <Unclosed", ""},
        {"a value of 119 characters", Replace(base, "me@example.org", longValue), ""},
        {"a value of 120 characters", Replace(base, "me@example.org", tooLong), "</Email>"},
        {"the root closed early", Replace(base, "<Logo>", "</FrameshelfSkin><Logo>"), "<Logo>"},
    };
    for (const Case& c : cases) {
        SkinParseResult r = ParseSkinScriptFile(c.script);
        if (c.expectedTag.empty()) {
            EXPECT_EQ(0, r.result) << c.what << ": " << r.expectedTag;
        } else {
            EXPECT_EQ(1, r.result) << c.what;
            EXPECT_EQ(c.expectedTag, r.expectedTag) << c.what;
        }
    }
    // Parsing without an error is not enough for these two cases. The blanks, line end and tab
    // must drop out of the number to leave 640, and the longest value must arrive uncut.
    EXPECT_EQ(640, ParseSkinScriptFile(Replace(base, "<Width>640</Width>", "<Width>\n 6 4\t0 </Width>")).values.width);
    EXPECT_EQ(longValue, ParseSkinScriptFile(Replace(base, "me@example.org", longValue)).values.email);
}

TEST(SkinScript, NumbersReadAsAtoiReadsThem)
{
    // Reading stops at the first character that is no digit, so "12ab" gives 12 and "0x10" gives
    // 0. Text without a leading number is 0 and not an error, and numbers too large for 32 bits
    // end at the nearest limit. The lowest limit is written as a subtraction because 2147483648
    // does not fit an int literal.
    struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12ab", 12},
        {"ab", 0},
        {"", 0},
        {"-5", -5},
        {"+7", 7},
        {"0x10", 0},
        {"--3", 0},
        {"99999999999999999999", 2147483647},
        {"-99999999999999999999", -2147483647 - 1},
    };
    for (const auto& c : cases) {
        // The window's Height can be replaced by its text alone because 480 occurs nowhere else as
        // a Height: those of the buttons end in 5, those of the statics in 3, and the list and
        // logo have 200.
        SkinParseResult r = ParseSkinScriptFile(
            Replace(Script(), "<Height>480</Height>", std::string("<Height>") + c.text + "</Height>"));
        ASSERT_EQ(0, r.result) << c.text;
        EXPECT_EQ(c.value, r.values.height) << c.text;
    }
}

TEST(SkinScript, OnlyNameAndAuthorKeepTheirBlanks)
{
    std::string script = Replace(Replace(Script(" My  Skin "), "me@example.org", "me @ex ample.org"), "Main.bmp",
                                 "Main Face.bmp");
    SkinParseResult r = ParseSkinScriptFile(script);
    ASSERT_EQ(0, r.result);
    EXPECT_EQ(" My  Skin ", r.values.name);
    EXPECT_EQ("me@example.org", r.values.email);
    EXPECT_EQ("MainFace.bmp", r.values.mainBitmapFile);

    // Pass 1 keeps 99 characters of the name; pass 2 reads it like any
    // other value and refuses one longer than 119.
    r = ParseSkinScriptFile(Script(std::string(110, 'n')));
    // 110 characters lie between the two limits, so the script parses and the name is cut to 99.
    // The 150 characters further down exceed the general limit and are refused at </Name>.
    EXPECT_EQ(0, r.result);
    EXPECT_EQ(std::string(99, 'n'), r.values.name);
    r = ParseSkinScriptFile(Script(std::string(150, 'n')));
    EXPECT_EQ(1, r.result);
    EXPECT_EQ("</Name>", r.expectedTag);
}

TEST(SkinScript, LoadScriptShowsOneMessageAndChecksTheFolderName)
{
    TempFolder temp;
    // The folder has to carry the name the script gives itself, because LoadScript compares the
    // two.
    files::MakeFolder(temp / "Sample");
    std::string path = temp / "Sample\\Sample.fsk";
    ui::Recorder recorder;
    Skin skin;

    EXPECT_EQ(1, skin.LoadScript(path));  // no file: no message
    EXPECT_EQ(0u, recorder.Count());

    std::string crlf;
    // Writes the script with \r\n line ends, while the parser tests above use a bare \n. Both
    // forms must load.
    for (char c : Script()) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    WriteFile(path, crlf);
    ASSERT_EQ(0, skin.LoadScript(path));
    EXPECT_EQ("Sample", skin.name);
    EXPECT_EQ(640, skin.width);
    EXPECT_EQ(0u, recorder.Count());

    // Replace changes the first <Source> only, the one in the Default state of ButtonMenu, which
    // is enough to stop the parser.
    WriteFile(path, Replace(Script(), "<Source>", "<Sauce>"));
    EXPECT_EQ(1, skin.LoadScript(path));
    // Fatal, because the first box is read on the next line.
    ASSERT_EQ(1u, recorder.Count());
    ui::RecordedBox box = recorder.Boxes()[0];
    EXPECT_EQ("Error at: <Source>", box.text);
    EXPECT_EQ("Script Syntax Error", box.caption);
    EXPECT_TRUE(box.flags & ui::kIconError);
    // The skin still held the values of the successful load before, so this shows that a failed
    // load clears them and does not keep the old skin's names.
    EXPECT_TRUE(skin.name.empty() && skin.email.empty() && skin.mainBitmapFile.empty());

    // The name chooses the folder the bitmaps come from and goes into the
    // profile ini: a name that is not the script's folder is refused.
    for (const std::string& wrong : {std::string("Other"), std::string("..\\Sample"), std::string("")}) {
        // Without this the messages of earlier passes would add up and the comparison with exactly
        // one text would fail.
        recorder.Clear();
        WriteFile(path, Script(wrong));
        EXPECT_EQ(1, skin.LoadScript(path)) << wrong;
        EXPECT_EQ(std::vector<std::string>{"Error at: <Name>"}, recorder.Texts()) << wrong;
        EXPECT_TRUE(skin.name.empty());
    }
    WriteFile(path, Script("sample"));  // folder names compare without case, as Windows does
    EXPECT_EQ(0, skin.LoadScript(path));
}

TEST(SkinScript, NamedFilesAndLinksArePlain)
{
    // Dots inside a name are fine, as in "a..b.bmp". Refused are names made of dots alone, path
    // separators of either kind, drive colons, wildcards and control characters.
    for (const char* good : {"Main.bmp", "my face.bmp", "a..b.bmp", "x"})
        EXPECT_TRUE(IsPlainSkinFileName(good)) << good;
    for (const char* bad : {"", ".", "..", "...", "..\\x.bmp", "sub\\x.bmp", "sub/x.bmp", "C:x.bmp", "C:\\x.bmp",
                            "\\\\server\\share\\x.bmp", "x\tb.bmp", "x*.bmp", "x?.bmp"})
        EXPECT_FALSE(IsPlainSkinFileName(bad)) << bad;

    // The scheme may be http or https in either case and must be followed by a host. Other
    // schemes, file paths, blanks and quotes are refused.
    for (const char* good : {"http://example.org", "https://example.org/skins?id=3", "HTTP://Example.org/"})
        EXPECT_TRUE(IsSkinWebAddress(good)) << good;
    for (const char* bad : {"", "example.org", "file:///C:/Windows/system32/calc.exe", "C:\\Windows\\calc.exe",
                            "javascript:alert(1)", "http://", "http:///x", "https://a b", "http://x\"y",
                            "ftp://example.org", "\\\\server\\share\\run.exe", "mailto:a@b.org"})
        EXPECT_FALSE(IsSkinWebAddress(bad)) << bad;

    // An address needs exactly one @ with something before it, and a domain after it that contains
    // a dot but no empty part. A query, a scheme in front, a backslash or a blank makes it fail.
    for (const char* good : {"me@example.org", "first.last+skins@mail.example.co.uk"})
        EXPECT_TRUE(IsSkinMailAddress(good)) << good;
    for (const char* bad :
         {"", "me", "@example.org", "me@", "me@example", "mailto:me@example.org", "me@example.org?subject=x",
          "a@b@c.org", "me@.org", "me@example..org", "me@example.org\\x", "me @example.org", "me@exa mple.org"})
        EXPECT_FALSE(IsSkinMailAddress(bad)) << bad;
}

namespace {

// Low byte first, as bitmap files store numbers: 0x1234 becomes the bytes 34 12. Building the
// string from a list of characters keeps zero bytes, where a C string would end at them.
std::string Le16(uint32_t v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; }
// The low half goes first, so 40 becomes 28 00 00 00 in hexadecimal.
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

// A bitmap file header and info header as the fields say, `tableBytes` of
// colour table, then `pixelBytes`.
std::string BitmapFile(int32_t width, int32_t height, int bits = 24, uint32_t compression = 0, int64_t pixelBytes = -1,
                       int planes = 1, uint32_t tableBytes = 0, uint32_t coloursUsed = 0, uint32_t imageSize = 0)
{
    // A negative count asks for the exact size. Rows are rounded up to whole groups of 32 bits:
    // 401 pixels of 24 bits are 9624 bits, which makes 301 groups or 1204 bytes a row, and 3612
    // bytes for three rows. Cases with false dimensions pass a count of their own, so that no huge
    // string is built.
    if (pixelBytes < 0) {
        // Widened before the sign is turned, because the most negative 32-bit height has no
        // positive counterpart in 32 bits.
        int64_t h = height < 0 ? -int64_t(height) : height;
        pixelBytes = (int64_t(width) * bits + 31) / 32 * 4 * h;
    }
    // The fields of the 40-byte info header in file order. The casts keep the bit pattern of a
    // negative width or height, which is how a top-down bitmap carries its sign.
    std::string info = Le32(40) + Le32(uint32_t(width)) + Le32(uint32_t(height)) + Le16(planes) + Le16(bits) +
                       Le32(compression) + Le32(imageSize) + Le32(2835) + Le32(2835) + Le32(coloursUsed) + Le32(0);
    // 54 is the 14 bytes of the file header plus the 40 of the info header. A colour table or bit
    // masks stand between the headers and the pixels and push the pixels back by their size.
    uint32_t offset = 54 + tableBytes;
    std::string file = "BM" + Le32(uint32_t(offset + pixelBytes)) + Le32(0) + Le32(offset) + info;
    return file + std::string(tableBytes, '\0') + std::string(size_t(pixelBytes), '\x7f');
}

// The same with the old 12-byte core header.
std::string CoreBitmapFile(int16_t width, int16_t height)
{
    // The core header stores its sizes as unsigned 16-bit numbers. A height of -1 therefore writes
    // the pixels of one row but claims 65535 rows. The pixel data starts at 26, 14 bytes of file
    // header plus 12 of core header.
    int64_t pixelBytes = (int64_t(width) * 24 + 31) / 32 * 4 * (height < 0 ? -height : height);
    std::string info = Le32(12) + Le16(uint16_t(width)) + Le16(uint16_t(height)) + Le16(1) + Le16(24);
    return "BM" + Le32(uint32_t(26 + pixelBytes)) + Le32(0) + Le32(26) + info + std::string(size_t(pixelBytes), '\0');
}

}  // namespace

TEST(SkinBitmapFile, SizesAreCheckedBeforeAnythingIsSizedFromThem)
{
    // Palette entries take 4 bytes. An 8-bit file that gives no colour count needs 256 of them,
    // 1024 bytes, and one that claims two colours needs 8. A 1-bit file needs 8 bytes too, so 4
    // are too few. Bit fields need three masks of 4 bytes each, hence the 12.
    struct {
        const char* what;
        // Most refused files claim more than they hold. The 16 x 16 bitmap needs 768 bytes of
        // pixels, 48 in each of 16 rows, but only 100 are left after the cut. Compressed data has
        // no size that follows from its dimensions, so the RLE8 cases must state one, and it must
        // fit into the file.
        std::string data;
        // 0 accepts the file and 1 refuses it. 4096 is the last width and height allowed, so 4097
        // fails in either direction.
        int result;
    } cases[] = {
        {"24-bit", BitmapFile(401, 3), 0},
        {"top-down", BitmapFile(8, -8), 0},
        {"4096 x 4096 limit", BitmapFile(4096, 1), 0},
        {"8-bit with a palette", BitmapFile(4, 4, 8, 0, -1, 1, 1024), 0},
        {"8-bit using two colours", BitmapFile(4, 4, 8, 0, -1, 1, 8, 2), 0},
        {"8-bit without its palette", BitmapFile(4, 4, 8), 1},
        {"1-bit, palette cut short", BitmapFile(8, 2, 1, 0, -1, 1, 4), 1},
        {"24-bit with an unused colour count", BitmapFile(16, 16, 24, 0, -1, 1, 0, 16), 0},
        {"24-bit, colour table past the end", BitmapFile(1, 1, 24, 0, -1, 1, 0, 256), 1},
        {"bit fields with their masks", BitmapFile(4, 4, 32, 3, -1, 1, 12), 0},
        {"bit fields without masks", BitmapFile(4, 4, 32, 3), 1},
        {"RLE8 within the file", BitmapFile(4, 4, 8, 1, 20, 1, 1024, 0, 20), 0},
        {"RLE8 without its size", BitmapFile(4, 4, 8, 1, 20, 1, 1024), 1},
        {"RLE8 longer than the file", BitmapFile(4, 4, 8, 1, 20, 1, 1024, 0, 4000), 1},
        {"core header", CoreBitmapFile(5, 3), 0},
        {"core header, 5000 wide", CoreBitmapFile(5000, 1), 1},
        {"core header, 65535 rows", CoreBitmapFile(4, -1), 1},
        {"4097 wide", BitmapFile(4097, 1), 1},
        {"4097 high", BitmapFile(1, 4097), 1},
        {"huge claimed, little data", BitmapFile(65535, 65535, 24, 0, 16), 1},
        {"width overflowing 32 bits", BitmapFile(0x7FFFFFFF, 2, 32, 0, 16), 1},
        {"most negative height", BitmapFile(4, int32_t(0x80000000u), 24, 0, 16), 1},
        {"zero width", BitmapFile(0, 4), 1},
        {"zero height", BitmapFile(4, 0), 1},
        {"truncated pixels", BitmapFile(16, 16).substr(0, 54 + 100), 1},
        {"header only", BitmapFile(16, 16).substr(0, 30), 1},
        {"not a bitmap", "GIF89a" + std::string(100, '\0'), 1},
        {"two planes", BitmapFile(4, 4, 24, 0, -1, 2), 1},
        {"7 bits per pixel", BitmapFile(4, 4, 7, 0, 64), 1},
        {"JPEG inside", BitmapFile(4, 4, 24, 4, 64), 1},
        {"RLE8 top-down", BitmapFile(4, -4, 8, 1, 64, 1, 1024, 0, 64), 1},
    };
    for (const auto& c : cases) {
        BitmapFileInfo info;
        EXPECT_EQ(c.result, CheckBitmapFile(c.data, info)) << c.what;
    }
    BitmapFileInfo info;
    // The info reports the height as a positive 6 and keeps the direction in topDown, so its users
    // need not deal with the sign.
    ASSERT_EQ(0, CheckBitmapFile(BitmapFile(8, -6), info));
    EXPECT_EQ(std::make_tuple(8, 6, true, 24),
              std::make_tuple(info.width, info.height, info.topDown, info.bitsPerPixel));
}

TEST(SkinShape, RowRunsCoverExactlyThePixelsOutsideTheMask)
{
    // A fixed seed gives the same pictures on every run, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 random(20261221);
    for (int round = 0; round < 60; ++round) {
        int32_t w = 1 + int32_t(random() % 40), h = 1 + int32_t(random() % 30);
        // Few colours, so that runs of mask and non-mask pixels both occur,
        // and near-misses of the mask colour must stay in the shape.
        const uint8_t palette[][3] = {{254, 0, 255}, {255, 0, 254}, {10, 20, 30}, {255, 1, 255}};
        // Three bytes a pixel and no padding at the end of a row, unlike the rows of a bitmap
        // file.
        std::vector<uint8_t> pixels(size_t(w) * h * 3);
        std::set<std::pair<int, int>> expected;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t* p = &pixels[(size_t(y) * w + x) * 3];
                // Half of the pixels are forced to the mask colour. The rest pick one of four
                // colours, the first of which is the mask as well, so about five pixels in eight
                // are masked.
                bool mask = random() % 2 == 0;
                const uint8_t* c = palette[random() % 4];
                p[0] = mask ? 254 : c[0];  // blue, green, red
                p[1] = mask ? 0 : c[1];
                p[2] = mask ? 255 : c[2];
                // Decided from the bytes and not from `mask`, since the palette can yield the mask
                // colour too. The call below passes 511 for red and -258 for blue, whose low bytes
                // are the 255 and 254 tested here.
                bool isMask = p[0] == 254 && p[1] == 0 && p[2] == 255;
                if (!isMask) expected.insert({x, y});
            }
        // The components count by their low byte only.
        std::vector<ShapeRun> runs = MakeShapeRuns(pixels.data(), w, h, 255 + 256, 0, 254 - 512);
        std::set<std::pair<int, int>> covered;
        // -1 lies before the first row and column, so a run starting at (0, 0) passes the order
        // check.
        int lastTop = -1, lastRight = -1;
        for (const ShapeRun& run : runs) {
            ASSERT_LT(run.left, run.right);
            // Runs must come row by row and from left to right. As `right` is exclusive, a run
            // that starts exactly at lastRight would touch the one before it, and the two should
            // have been one run. This check also rules out overlaps, which the set of covered
            // pixels would hide.
            ASSERT_TRUE(run.top > lastTop || (run.top == lastTop && run.left > lastRight));
            for (int32_t x = run.left; x < run.right; ++x) covered.insert({x, run.top});
            lastTop = run.top;
            lastRight = run.right;
        }
        EXPECT_EQ(expected, covered) << "round " << round;
    }
    // Eight black pixels in two rows. With black as the mask nothing remains. With a mask of red 1
    // every pixel stays, and the rows are still reported separately.
    std::vector<uint8_t> allMask(4 * 2 * 3, 0);
    EXPECT_TRUE(MakeShapeRuns(allMask.data(), 4, 2, 0, 0, 0).empty());
    EXPECT_EQ(2u, MakeShapeRuns(allMask.data(), 4, 2, 1, 0, 0).size());  // one whole run per row
}

TEST(SkinShape, MergedRowsCoverTheSamePixels)
{
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        int32_t w = 1 + int32_t(random() % 30), h = 1 + int32_t(random() % 30);
        std::vector<uint8_t> pixels(size_t(w) * h * 3, 0);
        for (int32_t y = 0; y < h; ++y) {
            uint8_t* row = &pixels[size_t(y) * w * 3];
            // Row 0 has nothing above it to copy. About two thirds of the other rows repeat their
            // neighbour, which gives the merge something to join.
            if (y > 0 && random() % 3 != 0) {  // many rows repeat the one above, as in a real face
                std::copy_n(row - w * 3, size_t(w) * 3, row);
                continue;
            }
            // Only the blue byte varies. The mask passed below is pure blue, so 255 cuts the pixel
            // out and 0 leaves it in the shape.
            for (int32_t x = 0; x < w; ++x) row[x * 3] = random() % 2 ? 255 : 0;
        }
        std::vector<ShapeRun> runs = MakeShapeRuns(pixels.data(), w, h, 0, 0, 255);
        std::vector<ShapeRect> rects = MergeShapeRows(runs);
        std::multiset<std::pair<int, int>> fromRuns, fromRects;
        for (const ShapeRun& r : runs)
            for (int32_t x = r.left; x < r.right; ++x) fromRuns.insert({x, r.top});
        for (const ShapeRect& r : rects) {
            // Right and bottom are exclusive, so an empty rectangle would have equal edges.
            ASSERT_TRUE(r.left < r.right && r.top < r.bottom);
            for (int32_t y = r.top; y < r.bottom; ++y)
                for (int32_t x = r.left; x < r.right; ++x) fromRects.insert({x, y});
        }
        EXPECT_EQ(fromRuns, fromRects) << "round " << round;  // a multiset: no pixel twice
        // Merging joins runs and never splits them, so the rectangles cannot outnumber the runs.
        EXPECT_LE(rects.size(), runs.size());
    }
    // A rounded face: the middle rows merge into one rectangle.
    std::vector<ShapeRun> face = {{2, 0, 6}, {1, 1, 7}, {0, 2, 8}, {0, 3, 8}, {0, 4, 8}, {1, 5, 7}};
    std::vector<ShapeRect> rects = MergeShapeRows(face);
    // Rows 0, 1 and 5 each stay alone and rows 2 to 4 become one, which makes four. The merged one
    // stands third, with its bottom at 5, one past its last row.
    ASSERT_EQ(4u, rects.size());
    EXPECT_EQ(std::make_tuple(0, 2, 8, 5),
              std::make_tuple(rects[2].left, rects[2].top, rects[2].right, rects[2].bottom));
    // Equal runs with a gap of rows between them do not merge.
    EXPECT_EQ(2u, MergeShapeRows({{0, 0, 4}, {0, 2, 4}}).size());
}

TEST(SkinButtons, StateMachine)
{
    struct Step {
        // The steps form one sequence: each starts from the states the step before left, so none
        // can be moved or dropped alone. Index 9 lies beyond the seven buttons and must change
        // nothing.
        int button;
        ButtonEvent event;
        // Tells whether the mouse is over the button when the event comes. A timer that finds it
        // inside changes nothing. One that finds it outside puts every button back to 0, even
        // button 4, which had just been entered.
        bool inside;
        // 0 is the default look, 1 hover and 2 clicked. Releasing the mouse over a button leads
        // back to hover and not to the default look, because the pointer is still there.
        std::vector<int32_t> states;  // after the step
        const char* actions;          // i invalidate, t start timer, k kill timer, p pop tooltip, c command
    } steps[] = {
        {3, ButtonEvent::MouseMove, true, {0, 0, 0, 1, 0, 0, 0}, "it"},
        {3, ButtonEvent::HoverTimer, true, {0, 0, 0, 1, 0, 0, 0}, ""},
        {3, ButtonEvent::LeftDown, true, {0, 0, 0, 2, 0, 0, 0}, "i"},
        {3, ButtonEvent::MouseMove, true, {0, 0, 0, 1, 0, 0, 0}, "it"},  // moving while pressed shows Hover
        {3, ButtonEvent::LeftDown, true, {0, 0, 0, 2, 0, 0, 0}, "i"},
        {3, ButtonEvent::LeftUp, true, {0, 0, 0, 1, 0, 0, 0}, "ipc"},
        {4, ButtonEvent::MouseMove, true, {0, 0, 0, 1, 1, 0, 0}, "it"},    // straight onto the next button
        {3, ButtonEvent::HoverTimer, false, {0, 0, 0, 0, 0, 0, 0}, "ik"},  // the first one's timer resets all
        {4, ButtonEvent::HoverTimer, true, {0, 0, 0, 0, 0, 0, 0}, ""},
        {4, ButtonEvent::MouseMove, true, {0, 0, 0, 0, 1, 0, 0}, "it"},
        {9, ButtonEvent::LeftUp, true, {0, 0, 0, 0, 1, 0, 0}, ""},  // no such button
    };
    int32_t states[kSkinButtonCount] = {};
    for (size_t n = 0; n < sizeof steps / sizeof steps[0]; ++n) {
        const Step& s = steps[n];
        ButtonActions a = OnSkinButtonEvent(states, s.button, s.event, s.inside);
        // The letters are added in the fixed order i, t, k, p, c, so the expected strings in the
        // table must keep that order too.
        std::string got;
        if (a.invalidate) got += 'i';
        if (a.startTimer) got += 't';
        if (a.killTimer) got += 'k';
        if (a.popTooltip) got += 'p';
        if (a.sendCommand) got += 'c';
        EXPECT_EQ(std::string(s.actions), got) << "step " << n;
        EXPECT_EQ(s.states, std::vector<int32_t>(states, states + kSkinButtonCount)) << "step " << n;
    }
}

namespace {
// Counted outside the test because the deleter is given a plain function, which cannot hold a
// count of its own.
int destroyed = 0;
void CountingDestroy(SkinGdi*) { ++destroyed; }
}  // namespace

TEST(SkinLifetime, ReleasedOnceLeavesNothingForTheDestructor)
{
    // The counter outlives the test, so it is reset for runs that repeat the test in one process.
    destroyed = 0;
    static char owned;  // stands for the Win32 half's objects
    {
        Skin skin;
        skin.name = "Default";
        skin.scriptPath = "C:\\x\\Default.fsk";
        // Only the address of `owned` matters. CountingDestroy ignores its argument, so the cast
        // pointer is not followed on release.
        skin.gdi = SkinGdiPtr(reinterpret_cast<SkinGdi*>(&owned), SkinGdiDeleter{CountingDestroy});
        skin.Release();
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(nullptr, skin.gdi);
        EXPECT_TRUE(skin.name.empty() && skin.scriptPath.empty());
        // The pointer is already null here, so a second call must not destroy anything again.
        skin.Release();
    }
    // Checked after the block so that the skin's destructor has run as well. The count must still
    // be the 1 from the first Release.
    EXPECT_EQ(1, destroyed);
}

TEST(SkinScript, ScreenshotLiesInTheSkinFolder)
{
    Skin skin;
    // The folder ends with a backslash, as the path is made by appending "Skins", the skin's name
    // and the file to it. Nothing needs to exist on disk for this.
    skin.programFolder = "C:\\Program\\";
    skin.name = "Default";
    skin.screenshot = "Shot.bmp";
    EXPECT_EQ("C:\\Program\\Skins\\Default\\Shot.bmp", skin.ScreenshotPath());
    for (const char* bad : {"..\\..\\secret.bmp", "C:\\secret.bmp", ""}) {
        skin.screenshot = bad;
        EXPECT_EQ("", skin.ScreenshotPath()) << bad;
    }
}

TEST(SkinProfileIni, HoldsTheSkinNameWithoutLineEnd)
{
    TempFolder temp;
    std::string ini = temp / "Alice.ini";
    // The old contents are longer than the new name, so a write that did not cut the file would
    // leave a visible tail.
    WriteFile(ini, "Old\r\nrest");
    EXPECT_TRUE(Skin::SaveProfileSkin(ini, "Default"));
    EXPECT_EQ("Default", ReadFile(ini));
    // The parent folder does not exist, so the file cannot be created and the failure must come
    // back as false.
    EXPECT_FALSE(Skin::SaveProfileSkin(temp / "missing\\Alice.ini", "Default"));
}

namespace {

// The pixel at (x, y) of an uncompressed 24-bit bitmap file, as r, g, b.
std::tuple<int, int, int> PixelAt(const std::string& file, const BitmapFileInfo& info, int x, int y)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and fill 16.
    size_t stride = (size_t(info.width) * 3 + 3) / 4 * 4;
    // Bitmaps normally store the bottom row first, so y has to be counted from the end unless the
    // file is top-down.
    size_t row = info.topDown ? size_t(y) : size_t(info.height - 1 - y);
    // Assumes the pixels follow the two headers directly at 54 and does not read the offset in the
    // file. The caller must pass a point inside the picture, as nothing is checked here.
    size_t at = 54 + row * stride + size_t(x) * 3;
    // The file holds blue, green, red, so the order is turned round. The casts keep bytes above
    // 127 from becoming negative where char is signed.
    return {uint8_t(file[at + 2]), uint8_t(file[at + 1]), uint8_t(file[at])};
}

struct Box {
    int32_t x, y, w, h;
    // Right and bottom edges are exclusive, so a box may end exactly on the window's edge. An
    // empty box is never inside.
    bool Inside(int32_t W, int32_t H) const { return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= W && y + h <= H; }
    // Boxes that only share an edge do not overlap: one from 0 with width 10 and another starting
    // at 10 are neighbours.
    bool Overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Everything the window relies on for a skin to look whole: the bitmaps are
// uncompressed 24-bit files in the skin's folder, of the sizes the script
// gives, and every control lies inside the window without overlapping.
void ExpectSkinGeometry(const std::string& folder, const std::string& skinName)
{
    SCOPED_TRACE(skinName);
    ui::Recorder recorder;
    Skin skin;
    // Fatal, since every later check reads the values of this script.
    ASSERT_EQ(0, skin.LoadScript(folder + "\\" + skinName + ".fsk"));
    EXPECT_EQ(skinName, skin.name);
    EXPECT_TRUE(IsSkinWebAddress(skin.homePage)) << skin.homePage;
    EXPECT_TRUE(IsSkinMailAddress(skin.email)) << skin.email;

    std::string data[4];
    BitmapFileInfo info[4];
    // The position in this array is used below: 0 is the main bitmap, 1 the buttons, 2 the logo
    // and 3 the screenshot.
    const std::string* names[4] = {&skin.mainBitmapFile, &skin.buttonBitmapFile, &skin.logoFile, &skin.screenshot};
    for (int n = 0; n < 4; ++n) {
        // The name is checked before it is joined to the folder, and the header before PixelAt
        // reads any pixel of the file.
        ASSERT_TRUE(IsPlainSkinFileName(*names[n]));
        data[n] = ReadFile(folder + "\\" + *names[n]);
        ASSERT_EQ(0, CheckBitmapFile(data[n], info[n])) << *names[n];
        EXPECT_EQ(24, info[n].bitsPerPixel) << *names[n];
        EXPECT_EQ(0u, info[n].compression) << *names[n];
    }
    EXPECT_EQ(skin.width, info[0].width);
    EXPECT_EQ(skin.height, info[0].height);
    // With a width divisible by 4, a row of 3-byte pixels is already a multiple of 4 bytes long
    // and needs no padding.
    EXPECT_EQ(0, skin.width % 4);
    EXPECT_LE(skin.logoWidth, 310);
    EXPECT_LE(skin.logoHeight, 200);
    EXPECT_EQ(skin.logoWidth, info[2].width);
    EXPECT_EQ(skin.logoHeight, info[2].height);

    // Reduced to their low bytes, the same rule MakeShapeRuns follows, so that they can be
    // compared with bytes from the file.
    std::tuple<int, int, int> mask{skin.maskRed & 0xFF, skin.maskGreen & 0xFF, skin.maskBlue & 0xFF};
    EXPECT_EQ(mask, PixelAt(data[0], info[0], 0, 0)) << "the top-left corner is cut";
    // The centre must not have the mask colour, or the window would have a hole where its contents
    // belong.
    EXPECT_NE(mask, PixelAt(data[0], info[0], skin.width / 2, skin.height / 2));

    Box list{skin.listX, skin.listY, skin.listWidth, skin.listHeight};
    Box logo{skin.logoX, skin.logoY, skin.logoWidth, skin.logoHeight};
    EXPECT_TRUE(list.Inside(skin.width, skin.height));
    // The logo shares the list's area on purpose and is therefore left out of `controls`. As it
    // lies within the list, whatever keeps clear of the list keeps clear of the logo too.
    EXPECT_TRUE(logo.x >= list.x && logo.y >= list.y && logo.x + logo.w <= list.x + list.w &&
                logo.y + logo.h <= list.y + list.h)
        << "the logo stands in the list area";
    // Each button and static is compared with everything already in here and then added, so every
    // pair is tested once.
    std::vector<Box> controls{list};
    for (int i = 0; i < kSkinButtonCount; ++i) {
        SCOPED_TRACE(kSkinButtonTags[i][0]);
        // The place and size of state 0 stand for the button. The other states must repeat its
        // size, though their Destination is not compared.
        Box button{skin.buttonDestX[i][0], skin.buttonDestY[i][0], skin.buttonWidth[i][0], skin.buttonHeight[i][0]};
        EXPECT_EQ(0, button.w % 4) << "the button's shape covers its whole width";
        EXPECT_TRUE(button.Inside(skin.width, skin.height));
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(button.w, skin.buttonWidth[i][j]);
            EXPECT_EQ(button.h, skin.buttonHeight[i][j]);
            // Source is a place in the button bitmap, so the look is tested against that picture's
            // size and not the window's.
            Box look{skin.buttonSourceX[i][j], skin.buttonSourceY[i][j], button.w, button.h};
            EXPECT_TRUE(look.Inside(info[1].width, info[1].height)) << j;
            if (j > 0) {  // the three looks differ
                Box first{skin.buttonSourceX[i][0], skin.buttonSourceY[i][0], button.w, button.h};
                // Hover and Clicked are each compared with the Default look, not with each other.
                // Both loops stop at the first pixel that differs.
                bool differ = false;
                for (int y = 0; y < button.h && !differ; ++y)
                    for (int x = 0; x < button.w && !differ; ++x)
                        differ = PixelAt(data[1], info[1], first.x + x, first.y + y) !=
                                 PixelAt(data[1], info[1], look.x + x, look.y + y);
                EXPECT_TRUE(differ) << j;
            }
        }
        for (const Box& other : controls) EXPECT_FALSE(button.Overlaps(other));
        controls.push_back(button);
    }
    for (int k = 0; k < kSkinStaticCount; ++k) {
        SCOPED_TRACE(kSkinStaticTags[k][0]);
        // A static has no Destination in the script. Its Source is taken as its place in the
        // window, so it is tested against the window and the other controls.
        Box face{skin.staticSourceX[k], skin.staticSourceY[k], skin.staticWidth[k], skin.staticHeight[k]};
        EXPECT_TRUE(face.Inside(skin.width, skin.height));
        for (const Box& other : controls) EXPECT_FALSE(face.Overlaps(other));
        controls.push_back(face);
    }
    // A skin that loads correctly must not have shown a message at any point above.
    EXPECT_EQ(0u, recorder.Count());
}

}  // namespace

TEST(ShippedSkins, DefaultSkinParsesAndKeepsTheGeometry)
{
    ExpectSkinGeometry(SourcePath("dist/Skins/Default"), "Default");
    // The two text statics hold 39 characters of the 8 x 16 fixed font.
    Skin skin;
    ASSERT_EQ(0, skin.LoadScript(SourcePath("dist/Skins/Default/Default.fsk")));
    for (int k : {StaticList, StaticNumber}) {
        // 39 characters of 8 pixels need 312 to the right of the text offset, and the next check
        // wants one line of 16 below it. StaticSelections is not held to this.
        EXPECT_GE(skin.staticWidth[k] - skin.staticTextOffsetX[k], 39 * 8) << k;
        EXPECT_GE(skin.staticHeight[k] - skin.staticTextOffsetY[k], 16) << k;
    }
}

TEST(ShippedSkins, FixtureSkinDiffersFromTheDefault)
{
    ExpectSkinGeometry(FixturePath("skins/Alternate"), "Alternate");
    Skin a, b;
    ASSERT_EQ(0, a.LoadScript(SourcePath("dist/Skins/Default/Default.fsk")));
    ASSERT_EQ(0, b.LoadScript(FixturePath("skins/Alternate/Alternate.fsk")));
    // Comparing pairs means that a difference in either width or height is enough. The same holds
    // for the three mask components below.
    EXPECT_NE(std::make_tuple(a.width, a.height), std::make_tuple(b.width, b.height));
    EXPECT_NE(std::make_tuple(a.maskRed, a.maskGreen, a.maskBlue), std::make_tuple(b.maskRed, b.maskGreen, b.maskBlue));
    // Every button must have moved in x or y, judged by the Destination of its first state.
    for (int i = 0; i < kSkinButtonCount; ++i)
        EXPECT_NE(std::make_tuple(a.buttonDestX[i][0], a.buttonDestY[i][0]),
                  std::make_tuple(b.buttonDestX[i][0], b.buttonDestY[i][0]));
}
