#!/usr/bin/env python3
"""Writes Sonabel's icon set: simple geometric SVGs drawn for this project.

Run from this folder; the SVGs are committed, this script documents how they were made.
Action images are 20x20 (index = the action image index); each has a bold variant
(thicker strokes) shown under the mouse on the tool bars. Licence: same as Sonabel.
"""
import os

INK = "#1d3557"  # the ink: the program draws it in the palette's text colour (PaletteIconEngine)
ACCENT = "#2a9d8f"
RED = "#c1121f"
GOLD = "#e9c46a"


def svg(body, size=20, bold=False):
    sw = 2.6 if bold else 1.6
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 20 20" fill="none" stroke="{INK}" stroke-width="{sw}" '
            f'stroke-linejoin="round" stroke-linecap="round">{body}</svg>\n')


play = f'<path d="M6 4 L16 10 L6 16 Z" fill="{ACCENT}"/>'
ACTIONS = {
    0: f'<circle cx="10" cy="10" r="7.5"/><path d="M2.5 10 H17.5 M10 2.5 C6 6 6 14 10 17.5 M10 2.5 C14 6 14 14 10 17.5"/>',
    1: play,
    2: f'<rect x="5" y="4" width="3.5" height="12" fill="{ACCENT}"/><rect x="11.5" y="4" width="3.5" height="12" fill="{ACCENT}"/>',
    3: f'<rect x="5" y="5" width="10" height="10" fill="{RED}"/>',
    4: f'<path d="M5 4 V16"/><path d="M16 4 L7 10 L16 16 Z" fill="{ACCENT}"/>',
    5: f'<path d="M15 4 V16"/><path d="M4 4 L13 10 L4 16 Z" fill="{ACCENT}"/>',
    6: '<path d="M4 8 A6 6 0 0 1 15 6"/><path d="M15 2.5 V6.5 H11"/><path d="M16 12 A6 6 0 0 1 5 14"/><path d="M5 17.5 V13.5 H9"/>',
    7: '<path d="M3 6 H6 L13 14 H17"/><path d="M3 14 H6 L13 6 H17"/><path d="M15 4 L17 6 L15 8"/><path d="M15 12 L17 14 L15 16"/>',
    8: '<path d="M16 10 H4"/><path d="M8 5 L3.5 10 L8 15"/>',
    9: f'<path d="M4 4 H16 V16 H4 Z"/><path d="M8 7 L13 10 L8 13 Z" fill="{ACCENT}"/>',
    10: f'<path d="M3 8 H6 L11 4 V16 L6 12 H3 Z" fill="{ACCENT}"/><path d="M14 7 A4 4 0 0 1 14 13"/><path d="M16 5 A7 7 0 0 1 16 15"/>',
    11: '<circle cx="10" cy="10" r="3"/><path d="M10 2.5 V5 M10 15 V17.5 M2.5 10 H5 M15 10 H17.5 M4.7 4.7 L6.5 6.5 M13.5 13.5 L15.3 15.3 M4.7 15.3 L6.5 13.5 M13.5 6.5 L15.3 4.7"/>',
    12: f'<path d="M6 3 H14 V17 L10 13 L6 17 Z" fill="{GOLD}"/>',
    13: f'<path d="M3 4 H12 M3 8 H12 M3 12 H9"/><path d="M12 11 L17 14 L12 17 Z" fill="{ACCENT}"/>',
    14: f'<path d="M3 4 H12 M3 8 H12 M3 12 H9"/><path d="M14 10 V17 M10.5 13.5 H17.5"/>',
    15: '<rect x="4" y="3" width="12" height="14" rx="1"/><path d="M7 7 H13 M7 10 H13 M7 13 H11"/>',
    16: f'<path d="M2.5 6 H8 L9.5 8 H17.5 V16 H2.5 Z" fill="{GOLD}"/><circle cx="13" cy="12" r="2.2"/>',
    17: '<path d="M4 16 L5 12 L13 4 L16 7 L8 15 Z"/><path d="M11 6 L14 9"/>',
    18: f'<path d="M5 6 H15 L14 17 H6 Z"/><path d="M3.5 6 H16.5 M8 6 V3.5 H12 V6"/><path d="M8.5 9 V14 M11.5 9 V14" stroke="{RED}"/>',
    19: f'<path d="M2.5 5 H8 L9.5 7 H17.5 V16 H2.5 Z" fill="{GOLD}"/><path d="M10 9 V14 M7.5 11.5 H12.5"/>',
    20: f'<path d="M6 4 L16 10 L6 16 Z" fill="{GOLD}"/>',
    21: f'<path d="M2.5 5 H8 L9.5 7 H17.5 V16 H2.5 Z" fill="{GOLD}"/><path d="M13 9 V14 M10.5 11.5 H15.5"/>',
    22: f'<path d="M2.5 3 H7 L8 4.5 H13 V10 H2.5 Z" fill="{GOLD}"/><path d="M6 10 V14 H9"/><path d="M9 11 H17.5 V17 H9 Z" fill="{GOLD}"/>',
    23: '<rect x="3" y="3" width="14" height="14" rx="1"/><path d="M3 7 H17 M7 7 V17"/>',
}

SMALL = {  # play-list row marks: 0 ordinary, 1 playing, 2 paused, 3 file not found
    0: '<circle cx="10" cy="10" r="2" fill="#8d99ae" stroke="none"/>',
    1: play,
    2: f'<rect x="5" y="4" width="3.5" height="12" fill="{GOLD}"/><rect x="11.5" y="4" width="3.5" height="12" fill="{GOLD}"/>',
    3: f'<circle cx="10" cy="10" r="7" stroke="{RED}"/><path d="M6 6 L14 14 M14 6 L6 14" stroke="{RED}"/>',
}

TREE = {  # library nodes: 0 closed folder, 1 open (selected) folder
    0: f'<path d="M2.5 5 H8 L9.5 7 H17.5 V16 H2.5 Z" fill="{GOLD}"/>',
    1: f'<path d="M2.5 5 H8 L9.5 7 H15 V9"/><path d="M2.5 16 L5 9 H18 L15.5 16 Z" fill="{GOLD}"/><path d="M2.5 5 V16"/>',
}

APP = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
       f'<rect x="4" y="4" width="56" height="56" rx="12" fill="{INK}"/>'
       f'<circle cx="32" cy="32" r="20" fill="none" stroke="{ACCENT}" stroke-width="4"/>'
       f'<path d="M26 21 L44 32 L26 43 Z" fill="{GOLD}"/></svg>\n')


def write(name, text):
    with open(name, "w") as f:
        f.write(text)


for i, body in ACTIONS.items():
    write(f"action{i:02d}.svg", svg(body))
    write(f"action{i:02d}-bold.svg", svg(body, bold=True))
for i, body in SMALL.items():
    write(f"small{i}.svg", svg(body, 16))
for i, body in TREE.items():
    write(f"tree{i}.svg", svg(body, 18))
write("sonabel.svg", APP)
