#!/usr/bin/python3
"""Writes the small hostile fonts of tests/fuzz/regressions/fuzz_font: each a plain font
of boxes for the printable ASCII characters with one measure far beyond what a font of
its em needs. Run by hand (it needs python3-fonttools); the fonts it wrote are committed.

    tests/fuzz/make_hostile_fonts.py tests/fuzz/regressions/fuzz_font
"""
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen


def box(left, bottom, right, top):
    pen = TTGlyphPen(None)
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()
    return pen.glyph()


def font(units_per_em, ascender=None, descender=None, line_gap=0, advances=None, boxes=None):
    """Boxes 5/8 em wide and 3/4 em high on a 5/8 em advance, unless told otherwise."""
    em = units_per_em
    ascender = round(em * 3 / 4) if ascender is None else ascender
    descender = -round(em / 4) if descender is None else descender
    codes = range(33, 127)
    names = [".notdef", "space"] + ["c%d" % code for code in codes]
    glyphs = {name: box(0, 0, round(em * 5 / 8), round(em * 3 / 4)) for name in names}
    glyphs["space"] = TTGlyphPen(None).glyph()
    metrics = {name: (round(em * 3 / 4), 0) for name in names}
    for character, (left, bottom, right, top) in (boxes or {}).items():
        glyphs["c%d" % ord(character)] = box(left, bottom, right, top)
        metrics["c%d" % ord(character)] = (metrics["c%d" % ord(character)][0], left)
    for character, advance in (advances or {}).items():
        name = "c%d" % ord(character)
        metrics[name] = (advance, metrics[name][1])
    builder = FontBuilder(units_per_em, isTTF=True)
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap({32: "space", **{code: "c%d" % code for code in codes}})
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ascender, descent=descender, lineGap=line_gap)
    builder.setupNameTable({"familyName": "Hostile", "styleName": "Regular"})
    # Ordinary OS/2 metrics: the font's line is taken from its horizontal header.
    builder.setupOS2(sTypoAscender=round(em * 3 / 4), sTypoDescender=-round(em / 4), sTypoLineGap=0,
                     usWinAscent=round(em * 3 / 4), usWinDescent=round(em / 4))
    builder.setupPost()
    # A fixed date, so that the same font comes out byte for byte.
    builder.font["head"].created = builder.font["head"].modified = 0
    builder.font.recalcTimestamp = False
    return builder.font


FONTS = {
    # An "i" that moves the pen 2,000 em: at 48 pixels, 96,000 pixels a letter.
    "advance_2000_em.ttf": font(16, advances={"i": 32000}),
    # Lines 2,000 em apart, the ascender and descender ordinary.
    "line_height_2000_em.ttf": font(16, line_gap=32000),
    # The line's top 2,048 em above its baseline.
    "ascender_2048_em.ttf": font(16, ascender=32767),
    # The line's bottom 2,048 em below its baseline.
    "descender_2048_em.ttf": font(16, descender=-32767),
    # A "W" 4.3 em wide: a glyph four times the size and 8 pixels more fits at 24 pixels
    # and not at 30.
    "glyph_4_3_em_wide.ttf": font(1000, boxes={"W": (20, 0, 4320, 700)}),
    # Every glyph 3.5 em square: each fits, all 94 together cover 1,152 square em.
    "glyphs_3_5_em_square.ttf": font(16, boxes={chr(code): (0, 0, 56, 56) for code in range(33, 127)}),
}


def main(folder):
    for name, made in FONTS.items():
        made.save(str(Path(folder) / name))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
