#!/usr/bin/env python3
"""Checks a cut font against the whole one it was cut from.

    font_subset_check.py WHOLE.ttf CUT.ttf U+0020-00FF,U+2010-2027,...

For every code point of the ranges that the whole font draws, the cut font must
draw it with the same outline, advance and side bearing; it must not claim code
points the whole font lacks. Prints one line per fault and exits 1 on any.
"""
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont


def code_points(spec):
    points = []
    for part in spec.split(','):
        first, _, last = part.strip().upper().replace('U+', '').partition('-')
        points.extend(range(int(first, 16), int(last or first, 16) + 1))
    return points


def outline(font, glyph_name):
    pen = DecomposingRecordingPen(font.getGlyphSet())
    font.getGlyphSet()[glyph_name].draw(pen)
    return pen.value


def main(whole_path, cut_path, spec):
    whole, cut = TTFont(whole_path), TTFont(cut_path)
    whole_map, cut_map = whole.getBestCmap(), cut.getBestCmap()
    faults, checked = [], 0
    for cp in code_points(spec):
        if cp not in whole_map:
            if cp in cut_map:
                faults.append(f'U+{cp:04X}: in the cut font but not in the whole one')
            continue
        if cp not in cut_map:
            faults.append(f'U+{cp:04X}: missing from the cut font')
            continue
        checked += 1
        a, b = whole_map[cp], cut_map[cp]
        if whole['hmtx'][a] != cut['hmtx'][b]:
            faults.append(f'U+{cp:04X}: metrics {whole["hmtx"][a]} became {cut["hmtx"][b]}')
        if outline(whole, a) != outline(cut, b):
            faults.append(f'U+{cp:04X}: the outline differs')
    for key in ('unitsPerEm',):
        if getattr(whole['head'], key) != getattr(cut['head'], key):
            faults.append(f'head.{key} differs')
    for key in ('ascent', 'descent', 'lineGap'):
        if getattr(whole['hhea'], key) != getattr(cut['hhea'], key):
            faults.append(f'hhea.{key} differs')
    for f in faults:
        print(f)
    print(f'{checked} code points checked, {len(faults)} faults')
    return 1 if faults or checked == 0 else 0


if __name__ == '__main__':
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
