#!/usr/bin/env python3
"""Finishes an MSI that wixl made: sets its package code and its summary's
two times (created, last saved), which wixl draws at random and takes from
the clock, and writes its code page into the database, which wixl leaves to
the reading machine's (so that Windows in any language reads its Bulgarian
texts as written).

Usage: WINDOWS_LANGUAGE=bg msi_summary.py PACKAGE.msi {PACKAGE-CODE} UNIX-TIME
(libmsi reads and writes texts without a code page of their own in the code
page of WINDOWS_LANGUAGE, which wixl must have been given too.)
"""

import os
import sys
import tempfile

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# FILETIME counts 100 ns from 1601-01-01; Unix time seconds from 1970-01-01.
UNIX_EPOCH_AS_FILETIME_SECONDS = 11_644_473_600


def main() -> int:
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    path, code, unix_time = sys.argv[1], sys.argv[2], int(sys.argv[3])
    filetime = (unix_time + UNIX_EPOCH_AS_FILETIME_SECONDS) * 10_000_000
    written = path + ".summary"
    database = Libmsi.Database.new(path, 0, written)
    with tempfile.TemporaryDirectory() as folder:
        # Windows Installer's form of a table that sets the code page.
        with open(os.path.join(folder, "codepage.idt"), "w", encoding="ascii", newline="") as table:
            table.write("\r\n\r\n1251\t_ForceCodepage\r\n")
        database.import_(os.path.join(folder, "codepage.idt"))
    summary = Libmsi.SummaryInfo.new(database, 3)
    summary.set_string(Libmsi.Property.UUID, code)
    summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
    summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.persist()
    database.commit()
    del summary, database
    os.replace(written, path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
