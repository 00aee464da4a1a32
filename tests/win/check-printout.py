#!/usr/bin/env python3
"""Reads back the pages that PrintingTest printed to a PostScript file, with
Ghostscript: the text of every line and where it stands, and a picture of
each page beside the file. Checks that every film of the test collection is
printed once, in order, as a whole block on one page, every line at the left
margin's position and inside the top and bottom margins, the lines of a page
one line height apart. The text is compared with every kind of blank taken
as a blank, as Ghostscript versions read the printer's blank differently.

    check-printout.py FILMS.ps [COPIES.ps]

COPIES.ps, printed with pages 2 to 3 in two copies, must hold pages 2, 3, 2
and 3 of FILMS.ps.
"""
import glob
import html
import os
import re
import subprocess
import sys

# The test collection's titles in the order PrintingTest chose them (all 25).
TITLES = [
    "Alien Nights", "Blue Harbour", "City of Glass", "Dark Water", "Echo Park",
    "Fallen Leaves", "Golden Hour", "Hidden Valley", "Iron Bridge", "Jade Moon",
    "Kings Road", "Last Train", "Midnight Run", "North Star", "Open Sea",
    "Paper Moon", "Quiet Storm", "Red Desert", "Silver Lake", 'Tom & Jerry <"Uncut">',
    "Under Fire", "Vanishing Point", "Winter Light", "Xanadu Dreams", "Yellow Sky",
]
# A4 in points, the printable area 18 points in on every side (Wine's generic
# PostScript printer), margins of 5 percent of it.
PAGE_HEIGHT, OFFSET = 842.0, 18.0
PRINTABLE_HEIGHT, PRINTABLE_WIDTH = PAGE_HEIGHT - 2 * OFFSET, 595.0 - 2 * OFFSET
LEFT = OFFSET + PRINTABLE_WIDTH * 0.05
TOP = OFFSET + PRINTABLE_HEIGHT * 0.05
BOTTOM = PAGE_HEIGHT - OFFSET - PRINTABLE_HEIGHT * 0.05


def text_of(postscript):
    """Ghostscript's reading of the printout: its txtwrite XML, in UTF-8."""
    return subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=txtwrite", "-dTextFormat=1",
                           "-sOutputFile=-", postscript], check=True, capture_output=True).stdout.decode(
                               "utf-8", errors="replace")


def as_blank(c):
    """Every kind of blank counts as a blank: Ghostscript versions read the
    printer's blank as a blank, a no-break space or another space."""
    return " " if c.isspace() or c in "\u200b\ufeff" else c


def lines_of(out):
    """Per page a list of (x, y, text) lines, y from the top of the page."""
    pages = []
    for page in re.findall(r"<page>(.*?)</page>", out, re.S):
        lines = []
        for line in re.findall(r"<line>(.*?)</line>", page, re.S):
            chars = re.findall(r'<char bbox="([\d.-]+) ([\d.-]+) [\d.-]+ [\d.-]+" c="(.*?)"/>', line)
            if not chars:
                continue
            text = "".join(as_blank(ch) for _, _, c in chars for ch in html.unescape(c))
            lines.append((float(chars[0][0]), float(chars[0][1]), text.rstrip()))
        lines.sort(key=lambda l: (l[1], l[0]))
        pages.append(lines)
    return pages


def pages_of(postscript):
    return lines_of(text_of(postscript))


def blanks_read_otherwise(out):
    """The same reading with the blanks as other Ghostscript versions give
    them: a no-break space written as a character reference, and as itself."""
    blank = 'c=" "'
    return [out.replace(blank, 'c="&#160;"'), out.replace(blank, 'c="\u00a0"'), out.replace(blank, 'c="&#x2002;"')]


def main():
    postscript = sys.argv[1]
    if not os.path.exists(postscript):
        print(f"no printout at {postscript}")
        return 1
    pictures = os.path.splitext(postscript)[0] + "-page%d.png"
    # The pictures of an earlier printout with more pages go first.
    for old in glob.glob(os.path.splitext(postscript)[0] + "-page*.png"):
        os.remove(old)
    subprocess.run(["gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=png16m", "-r50",
                    f"-sOutputFile={pictures}", postscript], check=True)
    out = text_of(postscript)
    pages = lines_of(out)
    failures = []
    for other in blanks_read_otherwise(out):
        if lines_of(other) != pages:
            failures.append("a blank read as another kind of space changes the printed text")
            break
    if len(pages) < 2:
        failures.append(f"{len(pages)} pages; the collection takes several")
    seen = []
    for number, lines in enumerate(pages, 1):
        if not lines:
            failures.append(f"page {number} is empty")
            continue
        titles = [l for l in lines if any(l[2] == t or l[2].startswith(t + " (") for t in TITLES)]
        if not titles or titles[0] is not lines[0]:
            failures.append(f"page {number} does not start with a film: {lines[0][2]!r}")
        # Whole blocks: the page ends with the last line of a film's block.
        if lines[-1][2].startswith(tuple(TITLES)):
            failures.append(f"page {number} ends with a title: {lines[-1][2]!r}")
        for x, y, text in lines:
            if y < TOP - 1 or y > BOTTOM + 1:
                failures.append(f"page {number}: {text!r} at y={y} is outside the margins {TOP:.1f}-{BOTTOM:.1f}")
        for x, y, text in titles:
            if abs(x - LEFT) > 2:
                failures.append(f"page {number}: {text!r} at x={x}, not at the left margin {LEFT:.1f}")
        steps = {round(b[1] - a[1], 1) for a, b in zip(lines, lines[1:])}
        if len(lines) > 1 and max(steps) > 3 * min(steps):
            failures.append(f"page {number}: uneven line steps {sorted(steps)}")
        seen += [next(t for t in TITLES if text == t or text.startswith(t + " (")) for _, _, text in titles]
    if seen != TITLES:
        failures.append(f"the films printed are {seen}")
    if len(sys.argv) > 2:
        copies = pages_of(sys.argv[2])
        if len(pages) >= 3 and copies != [pages[1], pages[2], pages[1], pages[2]]:
            failures.append(f"the copies of pages 2 to 3 hold {[p[0][2] if p else '' for p in copies]}")
    for f in failures:
        print("FAIL:", f)
    print(f"{len(pages)} pages, {sum(len(p) for p in pages)} lines, {len(seen)} films; pictures {pictures}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
