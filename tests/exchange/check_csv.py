#!/usr/bin/env python3
"""Reads a booking file with Python's csv module and prints its rows, cells joined by "|".

Arguments: the file and its encoding (mac_roman or cp1252). A carriage return inside a cell is
printed as "<CR>".
"""
import csv
import sys

with open(sys.argv[1], newline="", encoding=sys.argv[2]) as file:
    for row in csv.reader(file, delimiter=";"):
        sys.stdout.write("|".join(cell.replace("\r", "<CR>") for cell in row) + "\n")
