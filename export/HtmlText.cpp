// HTML to plain text for the preview window.
#include "export/HtmlText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "store/TextUtil.h"

namespace {

// Elements that stand on lines of their own.
bool IsBlock(const std::string& name)
{
    static const char* const kBlocks[] = {"p",          "div",    "br",     "tr",      "table", "h1", "h2",
                                          "h3",         "h4",     "h5",     "h6",      "li",    "ul", "ol",
                                          "hr",         "header", "footer", "section", "dl",    "dt", "dd",
                                          "blockquote", "pre",    "title",  "body",    "html"};
    for (const char* block : kBlocks)
        if (name == block) return true;
    return false;
}

// Elements whose content is no text of the page.
bool IsHidden(const std::string& name) { return name == "style" || name == "script" || name == "head"; }

// The character of an entity (8-bit, Windows-1252), or 0 for one unknown.
char EntityChar(const std::string& name)
{
    struct Entity {
        const char* name;
        unsigned char c;
    };
    static const Entity kEntities[] = {{"amp", '&'},    {"lt", '<'},     {"gt", '>'},      {"quot", '"'},
                                       {"apos", '\''},  {"nbsp", ' '},   {"middot", 0xB7}, {"copy", 0xA9},
                                       {"reg", 0xAE},   {"ndash", 0x96}, {"mdash", 0x97},  {"hellip", 0x85},
                                       {"laquo", 0xAB}, {"raquo", 0xBB}, {"eacute", 0xE9}, {"uuml", 0xFC}};
    if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        const char* digits = name.c_str() + (hex ? 2 : 1);
        if (!*digits || std::strspn(digits, hex ? "0123456789abcdefABCDEF" : "0123456789") != std::strlen(digits))
            return 0;
        if (std::strlen(digits) > 7) return '?';
        long code = std::strtol(digits, nullptr, hex ? 16 : 10);
        if (code == 9 || code == 10 || code == 13) return ' ';
        return code >= 32 && code < 256 ? static_cast<char>(code) : '?';
    }
    for (const Entity& e : kEntities)
        if (name == e.name) return static_cast<char>(e.c);
    return 0;
}

// The position after "</name>" from `from` on, letter case ignored; npos
// when the element is not closed.
size_t FindClosingTag(std::string_view html, size_t from, const std::string& name)
{
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        std::string_view candidate = html.substr(at + 2, name.size());
        if (!EqualsNoCase(candidate, name)) continue;
        size_t end = html.find('>', at + 2 + name.size());
        return end == std::string_view::npos ? std::string_view::npos : end + 1;
    }
    return std::string_view::npos;
}

class TextBuilder {
public:
    void Char(char c)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
            pendingBlank_ = true;
            return;
        }
        if (pendingBlank_ && !AtLineStart()) line_ += ' ';
        pendingBlank_ = false;
        line_ += c;
    }
    // A character that is kept as it is, a blank of &nbsp; among them.
    void Literal(char c)
    {
        if (pendingBlank_ && !AtLineStart()) line_ += ' ';
        pendingBlank_ = false;
        line_ += c;
    }
    void Cell()
    {
        if (!AtLineStart()) line_ += '\t';
        pendingBlank_ = false;
    }
    // The edge of a block: the line so far ends there, if it holds text.
    void BlockEdge()
    {
        if (!line_.empty()) EndLine();
        pendingBlank_ = false;
    }
    // A <br>: the line ends, an empty one too.
    void LineBreak()
    {
        EndLine();
        pendingBlank_ = false;
    }
    std::string Finish()
    {
        EndLine();
        while (!out_.empty() && (out_.back() == '\n' || out_.back() == '\r')) out_.pop_back();
        return out_;
    }

private:
    bool AtLineStart() const { return line_.empty(); }
    void EndLine()
    {
        while (!line_.empty() && (line_.back() == ' ' || line_.back() == '\t')) line_.pop_back();
        if (line_.empty()) {
            // One empty line at most between two lines of text.
            if (!out_.empty() && !lastEmpty_) {
                out_ += "\r\n";
                lastEmpty_ = true;
            }
            return;
        }
        out_ += line_;
        out_ += "\r\n";
        line_.clear();
        lastEmpty_ = false;
    }

    std::string out_, line_;
    bool pendingBlank_ = false;
    bool lastEmpty_ = true;
};

}  // namespace

std::string HtmlToText(std::string_view html)
{
    TextBuilder text;
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            size_t end = html.find('>', i + 1);
            if (end == std::string_view::npos) break;  // a tag cut off: the text ends there
            std::string_view tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            bool closing = !tag.empty() && tag[0] == '/';
            size_t nameStart = closing ? 1 : 0, nameEnd = nameStart;
            while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])))) ++nameEnd;
            std::string name = ToLowerAscii(std::string(tag.substr(nameStart, nameEnd - nameStart)));
            if (!closing && IsHidden(name) && (tag.empty() || tag.back() != '/')) {
                // Its content is no markup to read (a script may hold '<'):
                // the text goes on after its closing tag.
                size_t close = FindClosingTag(html, i, name);
                i = close == std::string_view::npos ? html.size() : close;
                continue;
            }
            if (name == "br")
                text.LineBreak();
            else if (IsBlock(name))
                text.BlockEdge();
            else if (!closing && (name == "td" || name == "th"))
                text.Cell();
            continue;
        }
        ++i;
        if (c == '&') {
            size_t semi = html.find(';', i);
            if (semi != std::string_view::npos && semi - i <= 10) {
                char decoded = EntityChar(std::string(html.substr(i, semi - i)));
                if (decoded) {
                    text.Literal(decoded);
                    i = semi + 1;
                    continue;
                }
            }
        }
        text.Char(c);
    }
    return text.Finish();
}
