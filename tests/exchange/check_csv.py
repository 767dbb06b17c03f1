#!/usr/bin/env python3
"""Reads a booking file with Python's csv module and prints its rows, cells joined by "|".

Arguments: the file and its encoding (mac_roman or cp1252). A line break inside a cell is printed
as "<CR>", whichever line end holds it: spreadsheets keep a cell's break as a line feed.
"""
import csv
import sys

with open(sys.argv[1], newline="", encoding=sys.argv[2]) as file:
    for row in csv.reader(file, delimiter=";"):
        cells = (cell.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "<CR>") for cell in row)
        sys.stdout.write("|".join(cells) + "\n")
