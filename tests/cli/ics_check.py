"""Reads ombry-cli export-ics output back with the icalendar parser and checks the events of the
hand-made Program folder: start, summary and UID of each, and that every UID is unique.

usage: ics_check.py OMBRY_CLI WRITE_PROGRAM_SAMPLE WORK_FOLDER
"""
import datetime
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


def export(*extra):
    result = subprocess.run([cli, "export-ics", *common, "--first-week", first, "--weeks", "12", *extra],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stderr
    return icalendar.Calendar.from_ical(ics.read_bytes())


def events(cal):
    return {str(e["UID"]): e for e in cal.walk("VEVENT")}


def check(event, start, summary_part):
    got = event.decoded("DTSTART")
    assert got == start and type(got) is type(start), (event["UID"], got, start)
    assert summary_part in str(event["SUMMARY"]), (event["UID"], str(event["SUMMARY"]))


week = int(first) + 1
cal = export("--out", str(ics))
assert str(cal["VERSION"]) == "2.0" and str(cal["CALSCALE"]) == "GREGORIAN"
all_events = events(cal)
assert len(all_events) == len(cal.walk("VEVENT")) == 22, len(all_events)
D, T = datetime.date, datetime.datetime
expected = {
    f"w{week}-s0-c1@ombry": (T(2025, 1, 12, 9, 30), "Dieunel Charles"),
    f"w{week + 2}-s0-c1@ombry": (D(2025, 1, 26), "Asanble Sikonskripsyon"),
    f"w{week + 4}-s0-c1@ombry": (T(2025, 2, 9, 9, 30), "Fr. Alexis Désir"),
    f"w{week + 1}-s3-c5@ombry": (T(2025, 1, 18, 15, 0), "Guerline Stanley Jean-Louis"),
    f"w{week + 5}-s4-c6@ombry": (D(2025, 2, 16), "Jean-Baptiste Pierre"),
}
for uid, (start, summary) in expected.items():
    assert uid in all_events, (uid, sorted(all_events))
    check(all_events[uid], start, summary)
okap = all_events[f"w{week}-s1-c3@ombry"]
assert str(okap["LOCATION"]) == "7, Ri 24-B, Okap-Ayisyen", str(okap["LOCATION"])
assert "Prezidan: Wilner Joseph" in str(all_events[f"w{week}-s0-c1@ombry"]["DESCRIPTION"])

# The same export again gives the same UIDs; one brother's file holds only his duties.
assert set(events(export("--out", str(ics)))) == set(all_events)
mine = events(export("--out", str(ics), "--brother", pierre))
assert len(mine) == 6 and set(mine) <= set(all_events), sorted(mine)
print("ok:", len(all_events), "events,", len(mine), "for one brother")
