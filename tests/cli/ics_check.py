"""Reads ombry-cli export-ics output back with the icalendar parser and checks the events of the
hand-made Program folder: start, summary, location and UID of each, that every event has a UID, a
start and a summary, that every UID is unique, and that a brother who is not there is refused.

usage: ics_check.py OMBRY_CLI WRITE_PROGRAM_SAMPLE WORK_FOLDER
"""
import datetime
import re
import shutil
import subprocess
import sys
from pathlib import Path

import icalendar

cli, writer, work = sys.argv[1], sys.argv[2], Path(sys.argv[3])
shutil.rmtree(work, ignore_errors=True)
folder = work / "data"
first, pierre = subprocess.run([writer, str(folder)], check=True, capture_output=True,
                               text=True).stdout.split()
ics = work / "out" / "duties.ics"
ics.parent.mkdir(parents=True)
common = ["--data", str(folder), "--ini", str(folder / "ombry.INI"), "--today", "250106"]


def run(*extra):
    return subprocess.run([cli, "export-ics", *common, "--first-week", first, "--weeks", "12", "--out", str(ics),
                           *extra], capture_output=True, text=True)


def export(*extra):
    result = run(*extra)
    assert result.returncode == 0, result.stderr
    cal = icalendar.Calendar.from_ical(ics.read_bytes())
    for e in cal.walk("VEVENT"):
        assert str(e.get("UID", "")) and "DTSTART" in e and str(e.get("SUMMARY", "")).strip(), e.to_ical()
    return cal


# Every UID ends in the same part that names the folder; the rest names the week, the kind and the
# brother of an outgoing talk.
SUFFIX = re.compile(r"-ptoprenssant-[0-9a-f]{8}@ombry$")


def events(cal):
    found = {}
    for e in cal.walk("VEVENT"):
        uid = str(e["UID"])
        match = SUFFIX.search(uid)
        assert match, uid
        found[uid[:match.start()]] = e
    return found


def check(event, start, summary_part):
    got = event.decoded("DTSTART")
    assert got == start and type(got) is type(start), (event["UID"], got, start)
    assert summary_part in str(event["SUMMARY"]), (event["UID"], str(event["SUMMARY"]))


week = int(first) + 1
cal = export()
assert str(cal["VERSION"]) == "2.0" and str(cal["CALSCALE"]) == "GREGORIAN"
all_events = events(cal)
assert len(all_events) == len(cal.walk("VEVENT")) == 22, len(all_events)
D, T = datetime.date, datetime.datetime
jean_louis = 6  # the sixth brother of the folder
expected = {
    f"w{week}-local": (T(2025, 1, 12, 9, 30), "Dieunel Charles"),
    f"w{week + 2}-local": (D(2025, 1, 26), "Asanble Sikonskripsyon"),
    f"w{week + 4}-local": (T(2025, 2, 9, 9, 30), "Fr. Alexis Désir"),
    f"w{week + 1}-out-b{jean_louis}": (T(2025, 1, 18, 15, 0), "Guerline Stanley Jean-Louis"),
    f"w{week + 5}-out-b{pierre}": (D(2025, 2, 16), "Jean-Baptiste Pierre"),
}
for key, (start, summary) in expected.items():
    assert key in all_events, (key, sorted(all_events))
    check(all_events[key], start, summary)
okap = all_events[f"w{week}-out-b{pierre}"]
assert str(okap["LOCATION"]) == "7, Ri 24-B, Okap-Ayisyen", str(okap["LOCATION"])
local = all_events[f"w{week}-local"]
assert "Prezidan: Wilner Joseph" in str(local["DESCRIPTION"])
assert str(local["LOCATION"]) == "45, Ri Kapwa, Pòtoprens", str(local["LOCATION"])

# The same export again gives the same UIDs; one brother's file holds only his duties, each with
# what he does.
assert set(events(export())) == set(all_events)
mine = events(export("--brother", pierre))
assert len(mine) == 6 and set(mine) <= set(all_events), sorted(mine)
assert str(mine[f"w{week + 1}-local"]["SUMMARY"]).startswith("Prezidan - "), str(mine[f"w{week + 1}-local"])

# A brother who is not there: one line, no file.
ics.unlink()
missing = run("--brother", "99")
assert missing.returncode == 1 and missing.stderr.count("\n") == 1 and not ics.exists(), missing
print("ok:", len(all_events), "events,", len(mine), "for one brother")
