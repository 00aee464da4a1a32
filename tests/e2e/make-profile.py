#!/usr/bin/env python3
"""Writes the profile "Anna" of the end-to-end installation: 25 films in the
main, upcoming, Gimme, quarantine and history lists, the profile ini naming
the Default skin, and the main ini naming Anna as the default profile.
    make-profile.py INSTALL_FOLDER
"""
import sys
from pathlib import Path

TITLES = ["Alien", "amelie", "Brazil", "Casablanca", "Chinatown", "Dune", "eraserhead", "Fargo", "Gattaca",
          "Heat", "Inception", "Jaws", "Kes", "Laura", "Metropolis", "Network", "Oldboy", "Psycho",
          "Rashomon", "Solaris", "Tron", "Up", "Vertigo", "Witness", "Zulu"]


# The shipped layout frames records with the record separator and fields
# with the unit separator.
RS, US = "\x1e", "\x1f"


def record(fields):
    return RS + "".join(US + f + US for f in fields) + RS + "\r\n"


def main():
    install = Path(sys.argv[1])
    profile = install / "Profiles" / "Anna"
    for sub in ("Covers", "Gallery", "Trailers"):
        (profile / sub).mkdir(parents=True, exist_ok=True)
    (install / "Frameshelf.ini").write_bytes(b"FSP: Anna")
    (profile / "Anna.ini").write_bytes(b"Default")
    files = {name: "" for name in ("Frameshelf.dat", "Upcoming.dat", "Gimme.dat", "Quarantine.dat", "History.dat")}
    n = len(TITLES)
    for i, t in enumerate(TITLES):
        agn = (i * 7) % n + 1
        files["Frameshelf.dat"] += record([t, "SINGLE", "Shelf A", "Drama", "Present", "DVD", "7/10", "NULL",
                                           "NULL", "NULL", "NULL", str(agn), str(n - i)])
        files["Upcoming.dat"] += record(["Next " + t, "Shop"])
        files["Gimme.dat"] += record(["Wish " + t])
        files["Quarantine.dat"] += record(["Held " + t])
        files["History.dat"] += record([t, "2020/%d/%d" % (1 + (i * 5) % 12, 1 + i), "1", "NULL"])
    for name, text in files.items():
        (profile / name).write_bytes(text.encode("cp1252"))


if __name__ == "__main__":
    main()
