#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar library and prints each event's texts.

Fails when a line does not end in CR LF or is longer than 75 octets.
"""
import sys

import icalendar

raw = open(sys.argv[1], "rb").read()
lines = raw.split(b"\r\n")
if lines[-1] != b"":
    sys.exit("the file does not end with CR LF")
for number, line in enumerate(lines[:-1], 1):
    if b"\r" in line or b"\n" in line:
        sys.exit(f"line {number} has a bare line break")
    if len(line) > 75:
        sys.exit(f"line {number} has {len(line)} octets")
calendar = icalendar.Calendar.from_ical(raw)
for event in calendar.walk("VEVENT"):
    sys.stdout.write(f"SUMMARY {event['SUMMARY']}\n")
    sys.stdout.write(f"DESCRIPTION {event['DESCRIPTION']}\n")
