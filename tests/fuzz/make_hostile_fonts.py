#!/usr/bin/python3
"""Writes the small fonts of tests/fuzz/regressions/fuzz_font that the tests judge: each a
plain font of boxes for the printable ASCII characters with one measure far beyond what a
font of its em needs, at the em rule's bound or just past it (platform/font_bounds.h),
lacking or not drawing a letter, a digit or the space, with its characters found only
through its glyph names, or drawn at one size beyond what its outlines foretell, by
bitmaps for that size or by instructions that move a point. Run by hand (it
needs python3-fonttools); the fonts it wrote are committed.

    tests/fuzz/make_hostile_fonts.py tests/fuzz/regressions/fuzz_font
"""
import io
import itertools
import sys
from pathlib import Path

from fontTools.agl import UV2AGL
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates
from fontTools.ttLib.tables.ttProgram import Program


def box(left, bottom, right, top):
    pen = TTGlyphPen(None)
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()
    return pen.glyph()


def contours(*points):
    """A glyph of contours of on-curve points, each kept however few or alike they are:
    a pen drops a contour of one point."""
    glyph = Glyph()
    glyph.numberOfContours = len(points)
    glyph.coordinates = GlyphCoordinates([point for contour in points for point in contour])
    glyph.endPtsOfContours = [end - 1 for end in itertools.accumulate(len(contour) for contour in points)]
    glyph.flags = bytearray([1] * len(glyph.coordinates))
    glyph.program = Program()
    glyph.program.fromBytecode(b"")
    return glyph


CODES = range(33, 127)
LETTERS_AND_DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
# The printable Latin-1 characters but the space.
LATIN_1 = list(CODES) + list(range(160, 256))


def made_up_name(code):
    return "c%d" % code


def standard_name(code):
    """The glyph's name from which FreeType knows its character. "mu" names the Greek
    letter too, which FreeType's hinter would take it for, so "µ" is named by its code."""
    return "uni00B5" if code == 0xB5 else UV2AGL.get(code, "uni%04X" % code)


def font(units_per_em, ascender=None, descender=None, line_gap=0, advances=None, boxes=None, codes=CODES,
         mapped=None, empty="", space_advance=None, space_mapped=True, outlines=None, name=made_up_name,
         postscript=False):
    """Boxes 5/8 em wide and 3/4 em high on a 3/4 em advance for the characters (the
    printable ASCII ones), of which those mapped (all), and a space without an outline
    on the same advance, unless told otherwise. The empty characters have no outline;
    outlines gives characters glyphs of their own. Glyphs are named as `name` says, and
    drawn in PostScript outlines (CFF) in place of TrueType ones if told."""
    em = units_per_em
    ascender = round(em * 3 / 4) if ascender is None else ascender
    descender = -round(em / 4) if descender is None else descender
    mapped = codes if mapped is None else mapped
    names = [".notdef", "space"] + [name(code) for code in codes]
    glyphs = {glyph: box(0, 0, round(em * 5 / 8), round(em * 3 / 4)) for glyph in names}
    glyphs["space"] = TTGlyphPen(None).glyph()
    metrics = {glyph: (round(em * 3 / 4), 0) for glyph in names}
    for character, (left, bottom, right, top) in (boxes or {}).items():
        glyphs[name(ord(character))] = box(left, bottom, right, top)
        metrics[name(ord(character))] = (metrics[name(ord(character))][0], left)
    for character in empty:
        glyphs[name(ord(character))] = TTGlyphPen(None).glyph()
    for character, glyph in (outlines or {}).items():
        glyphs[name(ord(character))] = glyph
    for character, advance in (advances or {}).items():
        metrics[name(ord(character))] = (advance, metrics[name(ord(character))][1])
    if space_advance is not None:
        metrics["space"] = (space_advance, 0)
    builder = FontBuilder(units_per_em, isTTF=not postscript)
    builder.setupGlyphOrder(names)
    space = {32: "space"} if space_mapped else {}
    builder.setupCharacterMap({**space, **{code: name(code) for code in mapped}})
    if postscript:
        builder.setupCFF("Hostile-Regular", {}, {glyph: charstring(glyphs[glyph], metrics[glyph][0], builder.font)
                                                 for glyph in names}, {})
    else:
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


def charstring(glyph, advance, made):
    """The TrueType glyph drawn again as a PostScript charstring."""
    pen = T2CharStringPen(advance, None)
    glyph.draw(pen, made.get("glyf"))
    return pen.getCharString()


def every(box_of, codes=CODES):
    """The same box for all the characters."""
    return {chr(code): box_of for code in codes}


def without(*ranges):
    """The printable ASCII characters but those in the ranges of characters."""
    return [code for code in CODES if not any(ord(low) <= code <= ord(high) for low, high in ranges)]


def subtable(platform_id, encoding_id, cmap, format=4):
    table = CmapSubtable.newSubtable(format)
    table.platformID, table.platEncID, table.language = platform_id, encoding_id, 0
    table.cmap = cmap
    return table


def only_maps(made, *tables):
    """The font with these maps in place of its Unicode maps."""
    made["cmap"].tables = list(tables)
    return made


def only_map(made, platform_id, encoding_id, offset=0):
    """The font with its characters in one map of that platform and encoding in place of
    its Unicode maps, each at its code plus the offset."""
    cmap = {code + offset: glyph for code, glyph in made.getBestCmap().items()}
    return only_maps(made, subtable(platform_id, encoding_id, cmap))


def with_mac_roman(made, before_unicode=False):
    """The font with a classic Mac map (format 0) of its characters at their Mac Roman
    codes, where "é" is 0x8E, characters Mac Roman lacks left out: alone in place of its
    maps, or listed before a Unicode map of the same characters."""
    characters = made.getBestCmap()
    cmap = {}
    for code, glyph in characters.items():
        try:
            cmap[chr(code).encode("mac_roman")[0]] = glyph
        except UnicodeEncodeError:
            pass
    unicode = [subtable(3, 1, characters)] if before_unicode else []
    return only_maps(made, subtable(1, 0, cmap, 0), *unicode)


def without_cmap(made):
    del made["cmap"]
    return made


def only_variation_sequences(made):
    """The font with one map alone, of variation sequences (format 14): "A" and a
    selector, drawn as the "A" a map of characters would find."""
    table = subtable(0, 5, {}, 14)
    table.uvsDict = {0xFE00: [(ord("A"), None)]}
    return only_maps(made, table)


def bare_cff(made):
    """The font's PostScript outlines alone, as a bare CFF file."""
    return made["CFF "].compile(made)


def with_point_moved(made, character, ppem, pixels):
    """The font with instructions in the character's glyph that, at ppem pixels alone,
    move its second point (the top left corner of a box) up by whole pixels."""
    program = Program()
    program.fromAssembly(["MPPEM[ ]", "PUSH[ ] %d" % ppem, "EQ[ ]", "IF[ ]", "SVTCA[0]", "PUSH[ ] 1",
                          "MDAP[0]", "PUSH[ ] 1 %d" % (pixels * 64), "SHPIX[ ]", "EIF[ ]"])
    made["glyf"]["c%d" % ord(character)].program = program
    made["maxp"].maxStackElements = 8
    made["maxp"].maxSizeOfInstructions = len(program.getBytecode())
    return made


def tag(element, content="", **attributes):
    listed = "".join(' %s="%s"' % item for item in attributes.items())
    return "<%s%s>%s</%s>" % (element, listed, content, element)


def with_bitmaps(made, ppem, bitmaps):
    """The font with a strike of one-bit bitmaps, all ink, at ppem pixels: {character:
    (width, height, advance)} for consecutive characters. FreeType draws the font at that
    size from these, and at every other size from its outlines."""
    names = ["c%d" % ord(character) for character in bitmaps]
    line = "".join(tag(name, value=value) for name, value in (
        ("ascender", ppem * 3 // 4), ("descender", -(ppem // 4)), ("widthMax", 255),
        ("caretSlopeNumerator", 0), ("caretSlopeDenominator", 0), ("caretOffset", 0),
        ("minOriginSB", 0), ("minAdvanceSB", 0), ("maxBeforeBL", 0), ("minAfterBL", 0),
        ("pad1", 0), ("pad2", 0)))
    images = ""
    for name, (width, height, advance) in zip(names, bitmaps.values()):
        metrics = "".join(tag(metric, value=value) for metric, value in (
            ("height", height), ("width", width), ("BearingX", 0), ("BearingY", min(height, 127)),
            ("Advance", advance)))
        rows = (b"\xff" * ((width + 7) // 8)) * height
        images += tag("ebdt_bitmap_format_1",
                      tag("SmallGlyphMetrics", metrics) + tag("rawimagedata", rows.hex()), name=name)
    first, last = made.getGlyphID(names[0]), made.getGlyphID(names[-1])
    fields = "".join(tag(name, value=value) for name, value in (
        ("colorRef", 0), ("startGlyphIndex", first), ("endGlyphIndex", last), ("ppemX", ppem),
        ("ppemY", ppem), ("bitDepth", 1), ("flags", 1)))
    size = tag("bitmapSizeTable", tag("sbitLineMetrics", line, direction="hori") +
               tag("sbitLineMetrics", line, direction="vert") + fields)
    locations = "".join(tag("glyphLoc", name=name) for name in names)
    index = tag("eblc_index_sub_table_1", locations, imageFormat=1, firstGlyphIndex=first,
                lastGlyphIndex=last)
    tables = (tag("EBDT", tag("header", version="2.0") + tag("strikedata", images, index=0)) +
              tag("EBLC", tag("header", version="2.0") + tag("strike", size + index, index=0)))
    made.importXML(io.BytesIO(tag("ttFont", tables).encode()))
    return made


# At 30 pixels, a line 130 pixels long and a bar 138 pixels high by turns, each within
# what one glyph may be: each pair fills a shelf of the atlas, 256 pixels wide, as tall
# as the bar.
A_SHELF_A_PAIR = {chr(code): (130, 1, 8) if code % 2 else (1, 138, 8) for code in CODES}



def latin_1_by_name(postscript=False):
    return font(1000, boxes={chr(code): (0, 0, 625, 200 + 3 * (code - 32)) for code in LATIN_1}, codes=LATIN_1,
                name=standard_name, postscript=postscript)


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
    # Every glyph 3.5 em square: each fits, all 94 together do not.
    "glyphs_3_5_em_square.ttf": font(16, boxes=every((0, 0, 56, 56))),
    # Each measure at the em rule's bound of 4 em (an em of 1000 units), and a unit past.
    "em_rule_ascender_at_4_em.ttf": font(1000, ascender=4000, descender=0),
    "em_rule_ascender_past_4_em.ttf": font(1000, ascender=4001, descender=0),
    "em_rule_descender_at_4_em.ttf": font(1000, ascender=0, descender=-4000),
    "em_rule_descender_past_4_em.ttf": font(1000, ascender=0, descender=-4001),
    "em_rule_line_height_at_4_em.ttf": font(1000, line_gap=3000),
    "em_rule_line_height_past_4_em.ttf": font(1000, line_gap=3001),
    "em_rule_advance_at_4_em.ttf": font(1000, advances={"i": 4000}),
    "em_rule_advance_past_4_em.ttf": font(1000, advances={"i": 4001}),
    "em_rule_width_at_4_em.ttf": font(1000, boxes={"W": (0, 0, 4000, 700)}),
    "em_rule_width_past_4_em.ttf": font(1000, boxes={"W": (0, 0, 4001, 700)}),
    "em_rule_height_at_4_em.ttf": font(1000, boxes={"l": (0, -2000, 500, 2000)}),
    "em_rule_height_past_4_em.ttf": font(1000, boxes={"l": (0, -2000, 500, 2001)}),
    "em_rule_origin_at_4_em.ttf": font(1000, boxes={"o": (3500, 0, 4000, 500)}),
    "em_rule_origin_past_4_em.ttf": font(1000, boxes={"o": (3501, 0, 4001, 500)}),
    # 94 squares in a row: 95 %, 99.9 % and just past all of the rule's 512 square em.
    "em_rule_row_95_percent.ttf": font(1000, boxes=every((0, 0, 2275, 2275))),
    "em_rule_row_99_9_percent.ttf": font(1000, boxes=every((0, 0, 2333, 2333))),
    "em_rule_row_past.ttf": font(1000, boxes=every((0, 0, 2334, 2334))),
    # 99.9 % of the row in the 190 printable Latin-1 characters, 2.66 em wide: at 48
    # pixels, a glyph to each shelf of the atlas, 256 pixels wide, which then takes twice
    # the row and the pixels each shelf rounds up.
    "em_rule_row_99_9_percent_a_glyph_a_shelf.ttf": font(1000, boxes=every((0, 0, 2660, 1012), LATIN_1),
                                                          codes=LATIN_1),
    # Two glyph heights: 94 glyphs 1.362 em wide, all 0.1 em high but an "M" 4 em high,
    # in one row just past the rule's 512 square em while together they cover 18; and the
    # twin 1.361 em wide, just inside it.
    "em_rule_row_of_two_heights_past.ttf": font(
        1000, boxes={**every((0, 0, 1362, 100)), "M": (0, 0, 1362, 4000)}),
    "em_rule_row_of_two_heights_inside.ttf": font(
        1000, boxes={**every((0, 0, 1361, 100)), "M": (0, 0, 1361, 4000)}),
    # Fonts that lack, or do not draw, a letter, a digit or the space.
    "lacks_lower_case.ttf": font(16, mapped=without(("a", "z"))),
    "lacks_digits.ttf": font(16, mapped=without(("0", "9"))),
    "lacks_latin_letters.ttf": font(16, mapped=without(("A", "Z"), ("a", "z"))),
    "letters_and_digits_draw_nothing.ttf": font(16, empty=LETTERS_AND_DIGITS),
    "g_draws_nothing.ttf": font(16, empty="g"),
    "lacks_space.ttf": font(16, space_mapped=False),
    "space_does_not_advance.ttf": font(16, space_advance=0),
    # Every character in a Mac Roman map alone, or in a symbol map alone at F000 up; the
    # glyphs' names are none that FreeType knows.
    "only_a_mac_roman_map.ttf": only_map(font(16), 1, 0),
    "only_a_symbol_map.ttf": only_map(font(16), 3, 0, 0xF000),
    # No map of characters at all: one of variation sequences alone.
    "only_a_variation_sequence_map.ttf": only_variation_sequences(font(16)),
    # Letters and digits whose outlines enclose no area: an "A" of one point, a "5" of
    # points on one slanted line, a "7" without an outline, and every letter and digit a
    # square drawn in one place. Beside them, letters that draw however thin: an "l" one
    # unit wide, and an "i" whose dot is a point beside its stem.
    "a_of_one_point.ttf": font(16, outlines={"A": contours([(4, 4)])}),
    "digit_on_one_line.ttf": font(16, outlines={"5": contours([(0, 0), (2, 3), (4, 6), (8, 12)])}),
    "digit_without_an_outline.ttf": font(16, empty="7"),
    "letters_and_digits_in_one_place.ttf": font(
        16, outlines={character: contours([(5, 5)] * 4) for character in LETTERS_AND_DIGITS}),
    "thin_and_dotted_letters.ttf": font(1000, outlines={
        "l": contours([(0, 0), (0, 700), (1, 700), (1, 0)]),
        "i": contours([(0, 0), (0, 500), (100, 500), (100, 0)], [(50, 650)])}),
    # A "W" whose instructions move a point up at 14 pixels, so that it is drawn 66 pixels
    # high, the glyph guard's side at that size, or one pixel more; an em of 1400 units
    # puts the point 7 pixels up before it moves.
    "instructions_draw_the_guards_side.ttf": with_point_moved(
        font(1400, boxes={"W": (0, 0, 875, 700)}), "W", 14, 59),
    "instructions_draw_past_the_guards_side.ttf": with_point_moved(
        font(1400, boxes={"W": (0, 0, 875, 700)}), "W", 14, 60),
    # Outlines well within the em rule, and bitmaps for one size that are not: a "W" 255
    # pixels wide at 48 pixels, an "i" that advances 255 pixels at 14, and glyphs that
    # take a shelf of the atlas a pair at 30.
    "bitmap_wider_than_its_size.ttf": with_bitmaps(font(1000), 48, {"W": (255, 1, 40)}),
    "bitmap_advancing_beyond_its_size.ttf": with_bitmaps(font(1000), 14, {"i": (1, 1, 255)}),
    "bitmaps_a_shelf_a_pair.ttf": with_bitmaps(font(1000), 30, A_SHELF_A_PAIR),
    # Glyphs named as FreeType knows them, each box as high as its character's code
    # says, for the printable Latin-1 characters: with a Unicode map, in a Mac Roman map
    # alone, without a map, with a Mac Roman map listed first, and in PostScript outlines,
    # bare. Each draws as the first.
    "standard_names.ttf": latin_1_by_name(),
    "standard_names_only_a_mac_roman_map.ttf": with_mac_roman(latin_1_by_name()),
    "standard_names_without_a_map.ttf": without_cmap(latin_1_by_name()),
    "standard_names_mac_roman_map_first.ttf": with_mac_roman(latin_1_by_name(), before_unicode=True),
    "standard_names.cff": bare_cff(latin_1_by_name(postscript=True)),
}


def main(folder):
    for name, made in FONTS.items():
        if isinstance(made, bytes):
            (Path(folder) / name).write_bytes(made)
        else:
            made.save(str(Path(folder) / name))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
