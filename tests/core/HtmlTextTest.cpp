// The text of a preview page for the program's own preview window.
#include <gtest/gtest.h>

#include <string>

#include "export/HtmlText.h"
#include "tests/support/TestSupport.h"

TEST(HtmlText, TagsGoBlocksBreakLinesAndEntitiesAreDecoded)
{
    // Breaks appear only between texts, never at the start or end, and a run of empty blocks
    // shrinks to one blank line. Cells of a row are parted by a tab. An entity that is unknown or
    // lacks its semicolon stays as written, a non-breaking space becomes a plain one, and a tag
    // cut off by the end of the text is dropped.
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>a</p><p>b</p>", "a\r\nb"},
        {"<html><head><title>T</title><style>p { color: red; } a > b {}</style></head>"
         "<body><h1>Films</h1>\n<div>One &amp; two</div></body></html>",
         "Films\r\nOne & two"},
        {"a   \r\n  b\t c", "a b c"},
        {"<table><tr><td>1</td><td>Alien</td></tr><tr><td>2</td><td>Ran</td></tr></table>", "1\tAlien\r\n2\tRan"},
        {"&lt;&#65;&#x42;&nbsp;x&middot;&bogus; &amp", "<AB x\xb7&bogus; &amp"},
        {"a<!-- <p>hidden</p> -->b<br>c<BR/>d", "ab\r\nc\r\nd"},
        {"<p>one</p><p></p><p></p><br><br><p>two</p>", "one\r\n\r\ntwo"},
        {"<div>x</div>\n\n<p>&nbsp;</p>\n<div>y</div>", "x\r\n\r\ny"},
        {"<HEAD><Title>t</TITLE></head>shown", "shown"},
        {"text <b>bold</b> <i>and</i> <a href=\"x\">link</a>", "text bold and link"},
        {"before<script>if (a < b) x();</script>after", "beforeafter"},
        {"cut <span", "cut"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, HtmlToText(c.html)) << c.html;
}

TEST(HtmlText, TheGoldenPageReadsAsText)
{
    std::string page = testing_support::ReadFile(testing_support::FixturePath("export\\golden\\films_1.html"));
    std::string text = HtmlToText(page);
    // Cells joined by tabs and decoded entities show that the rules above also hold together on a
    // whole page.
    EXPECT_NE(std::string::npos, text.find("Tom & Jerry <\"Uncut\">\tWestern\t1970\tDirector 20\tTom and Jerry\r\nT&J"));
    EXPECT_NE(std::string::npos, text.find("10 of 25 movies, 4 of 13 discs, 2 of 3 trailers\r\n0 1 2"));
    // A style property's name in the text would mean that the style sheet had leaked into it.
    EXPECT_EQ(std::string::npos, text.find("font-family"));
}
