// The table of named character references and its look-up.
#include "retrieval/NamedReferences.h"

namespace {

// Turns the name of a character reference into its single code-page byte. The markup signs and the
// codes 0x80 to 0x9F are stored as pairs of name and code, while the names from 0xA0 up sit in a
// plain array whose index gives the code. NamedReferenceChar searches the pairs first, then the
// array, and changes nothing, so it keeps no state between calls.
struct NamedReference {
    const char* name;
    // Unsigned, because the codes from 0x80 up do not fit a signed char and would be refused as
    // narrowing in the braces of the table.
    unsigned char code;
};

// The Latin-1 names in code order, 0xA0 to 0xFF.
const char* const kLatin1Names[96] = {"nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
                                      "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
                                      "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
                                      "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
                                      "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
                                      "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
                                      "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
                                      "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
                                      "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
                                      "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
                                      "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
                                      "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// The markup signs and the code page's letters and signs below 0xA0.
const NamedReference kOtherNames[] = {{"amp", '&'},     {"lt", '<'},      {"gt", '>'},      {"quot", '"'},
                                      {"apos", '\''},   {"euro", 0x80},   {"sbquo", 0x82},  {"fnof", 0x83},
                                      {"bdquo", 0x84},  {"hellip", 0x85}, {"dagger", 0x86}, {"Dagger", 0x87},
                                      {"circ", 0x88},   {"permil", 0x89}, {"Scaron", 0x8A}, {"lsaquo", 0x8B},
                                      {"OElig", 0x8C},  {"Zcaron", 0x8E}, {"lsquo", 0x91},  {"rsquo", 0x92},
                                      {"ldquo", 0x93},  {"rdquo", 0x94},  {"bull", 0x95},   {"ndash", 0x96},
                                      {"mdash", 0x97},  {"tilde", 0x98},  {"trade", 0x99},  {"scaron", 0x9A},
                                      {"rsaquo", 0x9B}, {"oelig", 0x9C},  {"zcaron", 0x9E}, {"Yuml", 0x9F}};

}  // namespace

char NamedReferenceChar(std::string_view name)
{
    // A name longer than kLongestReferenceName is turned away before either table is searched, so
    // adding a longer name to a table means raising that constant too.
    if (name.empty() || name.size() > kLongestReferenceName) return 0;
    // The comparison is exact: "dagger" gives 0x86 and "Dagger" 0x87.
    for (const NamedReference& reference : kOtherNames)
        if (name == reference.name) return static_cast<char>(reference.code);
    // The position is the code: "copy" is at index 9, so it gives 0xA0 + 9 = 0xA9. Inserting or
    // moving a name would shift the code of those after it.
    for (int i = 0; i < 96; ++i)
        if (name == kLatin1Names[i]) return static_cast<char>(0xA0 + i);
    // No entry has the code 0, so 0 cannot be mistaken for a character found.
    return 0;
}
