#!/usr/bin/env python3
"""Writes the find-the-difference art and puzzle templates from the tables below.

    python3 tools/find-the-difference/make_puzzles.py

Every puzzle is a backdrop and a few things drawn on it; the right picture is the left one with
3 to 5 changes (a thing swapped for another, gone, or added). Backdrops and things are small SVGs
packed into two atlases, so 18 puzzles cost a few dozen sprites. Output (kept in the repository,
run again after editing a table):
    content/art/find-the-difference/scenes.atlas/*.svg      backdrops, 560x420
    content/art/find-the-difference/things.atlas/*.svg      things, 120x120
    content/templates/find-the-difference/FindDiffereceObj_<n>.json
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art", "find-the-difference")
TEMPLATES = os.path.join(ROOT, "content", "templates", "find-the-difference")
INK = "#3B2A4A"
W, H = 560, 420  # pixels of a picture; 100 per unit
PPU = 100.0
PICTURE_SCALE = 1.2  # the phone shows the activity smaller than the screen
MIN_SPOT = 0.8  # a spot at least a fingertip across (about 100 px on the design screen)

HEAD = '<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
G = f'<g stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">'
SHINE = 'fill="#FFFFFF" fill-opacity="0.35"'


def frame(inner):
    return (HEAD.format(w=W, h=H) +
            '<clipPath id="c"><rect x="4" y="4" width="552" height="412" rx="28"/></clipPath>\n'
            f'<g clip-path="url(#c)">{inner}</g>\n'
            f'<rect x="4" y="4" width="552" height="412" rx="28" fill="none" stroke="{INK}" stroke-width="6"/>\n'
            '</svg>\n')


SCENES = {
    "meadow": frame('<rect width="560" height="420" fill="#E8F7FF"/>'
                    f'<path d="M0 260 Q140 200 280 250 T560 240 V420 H0 Z" fill="#8BD346" stroke="{INK}" stroke-width="6"/>'),
    "beach": frame('<rect width="560" height="420" fill="#E8F7FF"/>'
                   f'<rect y="200" width="560" height="90" fill="#2EC4F1" stroke="{INK}" stroke-width="6"/>'
                   f'<path d="M0 290 Q280 260 560 300 V420 H0 Z" fill="#FFF6E0" stroke="{INK}" stroke-width="6"/>'),
    "sea": frame('<rect width="560" height="420" fill="#BDEBFA"/>'
                 f'<path d="M0 340 Q140 310 280 335 T560 330 V420 H0 Z" fill="#FFF6E0" stroke="{INK}" stroke-width="6"/>'
                 f'<path d="M60 340 Q50 300 70 270 M90 338 Q100 300 85 280" fill="none" stroke="#3DDC97" stroke-width="10"/>'),
    "night": frame('<rect width="560" height="420" fill="#4361EE"/>'
                   f'<path d="M0 300 Q160 240 300 290 T560 270 V420 H0 Z" fill="#3DDC97" stroke="{INK}" stroke-width="6"/>'),
    "snow": frame('<rect width="560" height="420" fill="#E8F7FF"/>'
                  f'<path d="M0 270 Q180 230 320 265 T560 255 V420 H0 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="6"/>'),
    "room": frame('<rect width="560" height="420" fill="#FFF6E0"/>'
                  f'<rect y="290" width="560" height="130" fill="#D9A066" stroke="{INK}" stroke-width="6"/>'
                  f'<rect x="200" y="50" width="160" height="120" rx="12" fill="#E8F7FF" stroke="{INK}" stroke-width="6"/>'
                  f'<path d="M280 50 V170 M200 110 H360" stroke="{INK}" stroke-width="6"/>'),
}


def flower(petal):
    petals = "".join(f'<circle cx="{60 + 22 * dx}" cy="{48 + 22 * dy}" r="17" fill="{petal}"/>'
                     for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0), (0.7, -0.7), (-0.7, -0.7), (0.7, 0.7), (-0.7, 0.7)))
    return (f'<path d="M60 70 V114" fill="none" stroke="#3DDC97" stroke-width="9"/>'
            f'<path d="M60 100 Q40 84 30 96 Q42 108 60 100" fill="#3DDC97"/>' + petals +
            '<circle cx="60" cy="48" r="15" fill="#FFD23F"/>')


def ball(colour):
    return (f'<circle cx="60" cy="62" r="44" fill="{colour}"/>'
            '<path d="M18 56 Q60 80 102 56" fill="none"/><path d="M60 18 Q44 62 60 106" fill="none"/>'
            f'<ellipse cx="44" cy="42" rx="12" ry="8" {SHINE} stroke="none"/>')


def balloon(colour):
    return (f'<path d="M60 92 Q56 104 64 116" fill="none"/>'
            f'<ellipse cx="60" cy="50" rx="34" ry="40" fill="{colour}"/>'
            f'<path d="M54 90 L66 90 L60 98 Z" fill="{colour}"/>'
            f'<ellipse cx="46" cy="34" rx="9" ry="13" {SHINE} stroke="none"/>')


def bird(colour):
    return (f'<ellipse cx="58" cy="66" rx="38" ry="30" fill="{colour}"/>'
            f'<path d="M40 60 Q56 36 74 62 Z" fill="#FFFFFF"/>'
            '<path d="M94 58 L112 64 L94 72 Z" fill="#FF9F1C"/>'
            '<circle cx="80" cy="56" r="7" fill="#FFFFFF"/><circle cx="82" cy="56" r="3" fill="#3B2A4A" stroke="none"/>')


def fish(colour):
    return (f'<path d="M22 60 L4 40 L4 80 Z" fill="{colour}"/>'
            f'<ellipse cx="62" cy="60" rx="44" ry="30" fill="{colour}"/>'
            '<circle cx="86" cy="52" r="8" fill="#FFFFFF"/><circle cx="88" cy="52" r="3.5" fill="#3B2A4A" stroke="none"/>'
            f'<path d="M50 40 Q60 60 50 80" fill="none"/>')


def apple(colour):
    return (f'<path d="M60 34 Q30 20 22 54 Q20 96 50 108 Q60 104 70 108 Q100 96 98 54 Q90 20 60 34 Z" fill="{colour}"/>'
            '<path d="M60 34 Q60 20 66 12" fill="none"/><path d="M64 24 Q80 8 92 18 Q80 30 64 24 Z" fill="#3DDC97"/>'
            f'<ellipse cx="40" cy="52" rx="8" ry="12" {SHINE} stroke="none"/>')


def car(colour):
    return (f'<path d="M12 80 V62 Q14 54 26 52 L40 32 H82 L96 52 Q108 54 108 62 V80 Z" fill="{colour}"/>'
            '<path d="M46 40 H60 V52 H38 Z M66 40 H78 L86 52 H66 Z" fill="#E8F7FF"/>'
            '<circle cx="34" cy="84" r="13" fill="#3B2A4A"/><circle cx="86" cy="84" r="13" fill="#3B2A4A"/>'
            '<circle cx="34" cy="84" r="5" fill="#F4F1EA"/><circle cx="86" cy="84" r="5" fill="#F4F1EA"/>')


def star(colour):
    return (f'<path d="M60 12 L73 44 L108 46 L81 68 L90 102 L60 83 L30 102 L39 68 L12 46 L47 44 Z" fill="{colour}"/>')


def heart(colour):
    return f'<path d="M60 104 Q12 72 14 42 Q18 16 44 18 Q56 20 60 36 Q64 20 76 18 Q102 16 106 42 Q108 72 60 104 Z" fill="{colour}"/>'


def gift(colour, ribbon):
    return (f'<rect x="20" y="46" width="80" height="62" rx="6" fill="{colour}"/>'
            f'<rect x="14" y="34" width="92" height="20" rx="6" fill="{colour}"/>'
            f'<path d="M60 34 V108" stroke="{ribbon}" stroke-width="12"/>'
            f'<path d="M60 34 Q40 10 34 26 Q36 36 60 34 Q84 36 86 26 Q80 10 60 34 Z" fill="{ribbon}"/>')


THINGS = {
    "sun": '<g stroke="#FF9F1C" stroke-width="8">' +
           "".join(f'<path d="M{60 + 38 * c:.1f} {60 + 38 * s:.1f} L{60 + 54 * c:.1f} {60 + 54 * s:.1f}"/>'
                   for c, s in ((1, 0), (0.707, 0.707), (0, 1), (-0.707, 0.707), (-1, 0), (-0.707, -0.707), (0, -1), (0.707, -0.707))) +
           '</g><circle cx="60" cy="60" r="30" fill="#FFD23F"/>'
           '<circle cx="50" cy="56" r="4" fill="#3B2A4A" stroke="none"/><circle cx="70" cy="56" r="4" fill="#3B2A4A" stroke="none"/>'
           '<path d="M48 68 Q60 78 72 68" fill="none"/>',
    "moon": '<path d="M74 14 A48 48 0 1 0 106 80 A38 38 0 1 1 74 14 Z" fill="#FFD23F"/>',
    "cloud": '<path d="M24 84 Q6 84 8 66 Q10 50 28 52 Q30 30 52 30 Q70 24 80 42 Q100 36 106 56 Q116 62 112 76 Q108 86 94 84 Z" fill="#FFFFFF"/>',
    "star": star("#FFD23F"),
    "star_pink": star("#FF8FAB"),
    "tree": '<rect x="50" y="70" width="20" height="44" fill="#A0522D"/>'
            '<circle cx="60" cy="48" r="40" fill="#3DDC97"/>'
            f'<ellipse cx="46" cy="32" rx="12" ry="9" {SHINE} stroke="none"/>',
    "tree_apples": '<rect x="50" y="70" width="20" height="44" fill="#A0522D"/>'
                   '<circle cx="60" cy="48" r="40" fill="#3DDC97"/>'
                   '<circle cx="44" cy="40" r="8" fill="#FF5A5F"/><circle cx="74" cy="34" r="8" fill="#FF5A5F"/>'
                   '<circle cx="66" cy="64" r="8" fill="#FF5A5F"/>',
    "bush": '<path d="M12 100 Q6 70 30 66 Q36 40 60 46 Q84 40 90 66 Q114 70 108 100 Z" fill="#8BD346"/>',
    "flower_red": flower("#FF5A5F"),
    "flower_yellow": flower("#FFD23F"),
    "flower_blue": flower("#2EC4F1"),
    "mushroom": '<path d="M46 70 H74 V108 H46 Z" fill="#F4F1EA"/>'
                '<path d="M12 74 Q14 22 60 20 Q106 22 108 74 Z" fill="#FF5A5F"/>'
                '<circle cx="40" cy="48" r="8" fill="#FFFFFF"/><circle cx="72" cy="40" r="9" fill="#FFFFFF"/>'
                '<circle cx="88" cy="62" r="6" fill="#FFFFFF"/>',
    "apple_red": apple("#FF5A5F"),
    "apple_green": apple("#8BD346"),
    "ball_red": ball("#FF5A5F"),
    "ball_blue": ball("#4361EE"),
    "balloon_red": balloon("#FF5A5F"),
    "balloon_green": balloon("#3DDC97"),
    "balloon_purple": balloon("#C77DFF"),
    "bird_blue": bird("#2EC4F1"),
    "bird_red": bird("#FF5A5F"),
    "butterfly": '<path d="M60 60 Q30 10 14 36 Q8 60 60 60 Q24 70 30 96 Q48 108 60 60 Z" fill="#C77DFF"/>'
                 '<path d="M60 60 Q90 10 106 36 Q112 60 60 60 Q96 70 90 96 Q72 108 60 60 Z" fill="#C77DFF"/>'
                 '<ellipse cx="60" cy="62" rx="7" ry="30" fill="#3B2A4A"/>'
                 '<path d="M56 34 Q48 18 42 16 M64 34 Q72 18 78 16" fill="none"/>',
    "fish_orange": fish("#FF9F1C"),
    "fish_green": fish("#3DDC97"),
    "fish_pink": fish("#FF8FAB"),
    "crab": '<path d="M20 46 Q8 30 22 22 Q24 34 32 36 M100 46 Q112 30 98 22 Q96 34 88 36" fill="#FF5A5F"/>'
            '<path d="M30 84 L16 100 M42 90 L34 106 M90 84 L104 100 M78 90 L86 106" fill="none"/>'
            '<ellipse cx="60" cy="72" rx="40" ry="26" fill="#FF5A5F"/>'
            '<path d="M48 46 V34 M72 46 V34" fill="none"/><circle cx="48" cy="30" r="7" fill="#FFFFFF"/>'
            '<circle cx="72" cy="30" r="7" fill="#FFFFFF"/><circle cx="48" cy="30" r="3" fill="#3B2A4A" stroke="none"/>'
            '<circle cx="72" cy="30" r="3" fill="#3B2A4A" stroke="none"/>',
    "shell": '<path d="M60 104 L16 56 Q20 20 60 16 Q100 20 104 56 Z" fill="#FF8FAB"/>'
             '<path d="M60 104 L40 24 M60 104 V16 M60 104 L80 24" fill="none"/>',
    "boat": '<path d="M60 16 V78" fill="none"/><path d="M64 20 L100 70 H64 Z" fill="#FFFFFF"/>'
            '<path d="M12 78 H108 L92 104 H28 Z" fill="#FF5A5F"/>',
    "kite": '<path d="M60 10 L96 50 L60 100 L24 50 Z" fill="#FF9F1C"/><path d="M60 10 V100 M24 50 H96" fill="none"/>'
            '<path d="M60 100 Q50 110 60 116" fill="none"/>',
    "house": '<rect x="22" y="54" width="76" height="58" fill="#FFD23F"/>'
             '<path d="M10 58 L60 14 L110 58 Z" fill="#FF5A5F"/>'
             '<rect x="50" y="78" width="22" height="34" fill="#A0522D"/><rect x="30" y="66" width="14" height="14" fill="#E8F7FF"/>',
    "snowman": '<circle cx="60" cy="84" r="28" fill="#FFFFFF"/><circle cx="60" cy="42" r="22" fill="#FFFFFF"/>'
               '<path d="M60 44 L78 48 L60 50 Z" fill="#FF9F1C"/>'
               '<circle cx="52" cy="36" r="3.5" fill="#3B2A4A" stroke="none"/><circle cx="66" cy="36" r="3.5" fill="#3B2A4A" stroke="none"/>'
               '<rect x="42" y="10" width="36" height="12" fill="#4361EE"/>',
    "heart": heart("#FF5A5F"),
    "heart_purple": heart("#9B5DE5"),
    "car_red": car("#FF5A5F"),
    "car_blue": car("#2EC4F1"),
    "gift": gift("#2EC4F1", "#FFD23F"),
    "gift_pink": gift("#FF8FAB", "#9B5DE5"),
    "teddy": '<circle cx="32" cy="30" r="14" fill="#D9A066"/><circle cx="88" cy="30" r="14" fill="#D9A066"/>'
             '<circle cx="60" cy="84" r="30" fill="#D9A066"/><circle cx="60" cy="46" r="30" fill="#D9A066"/>'
             '<ellipse cx="60" cy="56" rx="12" ry="9" fill="#F4F1EA"/><circle cx="60" cy="52" r="4" fill="#3B2A4A" stroke="none"/>'
             '<circle cx="48" cy="40" r="4" fill="#3B2A4A" stroke="none"/><circle cx="72" cy="40" r="4" fill="#3B2A4A" stroke="none"/>',
    "clock": '<circle cx="60" cy="60" r="44" fill="#FFFFFF"/><path d="M60 60 V30 M60 60 H82" fill="none"/>',
}

ANIMALS = {"cow", "cat", "dog", "duck", "pig", "sheep", "lion", "elephant", "frog", "monkey", "bear", "chick"}


def sprite_of(thing):
    if thing in ANIMALS:
        return f"art/animals/{thing}_face.png", 256
    return f"art/find-the-difference/things#{thing}", 120


# One puzzle: backdrop, things as (name, x, y, size in units), changes on the right picture:
# ("swap", k, other), ("gone", k), ("add", name, x, y, size). Picture coordinates run from
# (-2.8, -2.1) to (2.8, 2.1); the transition colour comes last.
PUZZLES = [
    ("meadow", [("sun", -2.0, 1.35, 1.0), ("cloud", 0.6, 1.45, 1.1), ("tree", 1.9, 0.1, 1.5), ("flower_red", -1.8, -1.3, 0.8),
                ("flower_yellow", -0.6, -1.2, 0.8), ("cow", 0.7, -0.9, 1.2), ("butterfly", -0.5, 0.6, 0.7)],
     [("swap", 3, "flower_blue"), ("gone", 6), ("add", "bird_red", 1.6, 1.45, 0.7)], "#FFD23F"),
    ("beach", [("sun", 2.0, 1.4, 0.9), ("boat", -1.4, 0.5, 1.0), ("crab", -1.6, -1.3, 0.9), ("shell", 0.2, -1.5, 0.6),
               ("ball_red", 1.6, -1.1, 0.8), ("cloud", -0.2, 1.5, 1.0), ("bird_blue", 0.9, 0.9, 0.6)],
     [("swap", 4, "ball_blue"), ("gone", 3), ("swap", 0, "cloud"), ("add", "star", -2.2, 1.4, 0.6)], "#2EC4F1"),
    ("sea", [("fish_orange", -1.5, 0.9, 1.0), ("fish_green", 1.0, 1.0, 0.9), ("crab", 1.8, -1.4, 0.8), ("shell", -0.4, -1.5, 0.6),
             ("fish_pink", 0.0, -0.1, 0.8), ("star", -1.9, -1.3, 0.6)],
     [("swap", 1, "fish_pink"), ("gone", 5), ("add", "fish_orange", 1.8, 0.0, 0.6)], "#4361EE"),
    ("night", [("moon", -1.9, 1.3, 1.0), ("star", 0.1, 1.5, 0.6), ("star", 1.2, 1.1, 0.5), ("star", 2.2, 1.6, 0.5),
               ("house", 1.4, -0.7, 1.5), ("tree", -1.2, -0.5, 1.4), ("cat", 0.1, -1.4, 0.9)],
     [("gone", 2), ("swap", 6, "dog"), ("swap", 1, "star_pink"), ("add", "bird_blue", -0.5, 0.45, 0.6)], "#9B5DE5"),
    ("snow", [("snowman", -1.6, -0.8, 1.5), ("tree", 1.8, -0.2, 1.4), ("cloud", -0.3, 1.5, 1.0), ("gift", 0.3, -1.4, 0.7),
              ("bird_red", 0.6, 0.5, 0.6), ("star", -2.2, 1.5, 0.5)],
     [("swap", 3, "gift_pink"), ("gone", 4), ("add", "heart", 1.6, 1.4, 0.6), ("swap", 5, "moon")], "#2EC4F1"),
    ("room", [("teddy", -1.8, -1.3, 1.0), ("ball_blue", -0.4, -1.5, 0.7), ("car_red", 1.2, -1.5, 0.9), ("clock", -1.9, 1.2, 0.8),
              ("balloon_red", 1.8, 1.0, 0.9), ("cat", 0.3, -0.6, 0.8)],
     [("swap", 2, "car_blue"), ("gone", 3), ("swap", 4, "balloon_green"), ("add", "star", 0.0, 1.5, 0.5),
      ("swap", 5, "dog")], "#FF9F1C"),
    ("meadow", [("house", -1.5, 0.2, 1.6), ("tree_apples", 1.6, 0.3, 1.5), ("pig", 0.2, -1.3, 1.0), ("flower_blue", -1.9, -1.5, 0.7),
                ("mushroom", 1.8, -1.4, 0.7), ("sun", 0.2, 1.5, 0.8)],
     [("swap", 1, "tree"), ("swap", 4, "flower_yellow"), ("add", "butterfly", -0.5, 1.3, 0.6)], "#8BD346"),
    ("beach", [("boat", 1.4, 0.5, 1.1), ("kite", -1.8, 1.3, 0.9), ("crab", 1.7, -1.4, 0.8), ("shell", -1.5, -1.5, 0.6),
               ("duck", -0.2, -1.2, 0.9), ("sun", 0.3, 1.5, 0.8)],
     [("gone", 0), ("swap", 4, "chick"), ("swap", 1, "balloon_purple"), ("add", "ball_red", 0.9, -1.6, 0.6)], "#FFD23F"),
    ("room", [("gift", -1.9, -1.4, 0.8), ("teddy", -0.5, -1.2, 1.0), ("apple_red", 1.0, -1.5, 0.6), ("heart", 1.9, 1.2, 0.7),
              ("clock", -1.9, 1.2, 0.7), ("ball_red", 2.0, -1.4, 0.7)],
     [("swap", 2, "apple_green"), ("swap", 3, "heart_purple"), ("gone", 5)], "#FF8FAB"),
    ("sea", [("fish_pink", -1.7, 0.6, 0.9), ("fish_orange", 1.3, 1.2, 0.9), ("shell", 1.9, -1.5, 0.6), ("crab", -0.5, -1.4, 0.8),
             ("star_pink", 0.9, -1.5, 0.6), ("fish_green", 0.0, 0.4, 0.7)],
     [("gone", 4), ("swap", 0, "fish_green"), ("add", "star", -2.0, -1.4, 0.6), ("swap", 3, "shell")], "#2EC4F1"),
    ("night", [("moon", 1.9, 1.3, 0.9), ("house", -1.4, -0.6, 1.6), ("star", -0.3, 1.4, 0.5), ("star", -2.2, 1.5, 0.5),
               ("frog", 1.2, -1.4, 0.9)],
     [("swap", 0, "star"), ("gone", 2), ("swap", 4, "duck")], "#4361EE"),
    ("snow", [("snowman", 1.6, -0.8, 1.5), ("house", -1.5, -0.4, 1.5), ("cloud", 0.0, 1.38, 1.1), ("gift_pink", 0.1, -1.5, 0.7),
              ("sheep", -0.1, -0.3, 0.8), ("star", 2.2, 1.5, 0.5)],
     [("gone", 2), ("swap", 4, "bear"), ("add", "balloon_red", -2.2, 1.2, 0.7), ("swap", 3, "gift"), ("gone", 5)], "#C77DFF"),
    ("meadow", [("tree", -1.9, 0.2, 1.5), ("sheep", -0.4, -1.0, 1.0), ("flower_yellow", 1.0, -1.5, 0.7), ("flower_red", 2.0, -1.4, 0.7),
                ("cloud", 1.4, 1.4, 1.1), ("kite", 0.2, 1.2, 0.8), ("bird_blue", -0.6, 1.6, 0.5)],
     [("swap", 1, "lion"), ("gone", 3), ("swap", 5, "balloon_red"), ("add", "mushroom", 1.9, -0.4, 0.6)], "#FF9F1C"),
    ("room", [("car_blue", -1.7, -1.5, 0.9), ("balloon_purple", -1.9, 1.0, 0.9), ("dog", 0.3, -1.0, 1.0), ("ball_red", 1.5, -1.6, 0.6),
              ("clock", 1.9, 1.3, 0.7), ("teddy", 2.0, -0.5, 0.8)],
     [("swap", 1, "balloon_red"), ("swap", 3, "apple_red"), ("gone", 5)], "#3DDC97"),
    ("beach", [("crab", -1.8, -1.4, 0.8), ("monkey", 0.0, -1.1, 1.0), ("ball_blue", 1.7, -1.5, 0.7), ("boat", -1.3, 0.5, 1.0),
               ("cloud", 1.3, 1.4, 1.1), ("sun", -1.8, 1.5, 0.8)],
     [("swap", 2, "ball_red"), ("swap", 0, "shell"), ("add", "bird_red", 0.1, 1.1, 0.6), ("gone", 5)], "#FFD23F"),
    ("sea", [("fish_green", -1.6, 1.0, 1.0), ("fish_orange", 1.6, 0.2, 1.0), ("star", -1.9, -1.4, 0.6), ("crab", 1.7, -1.4, 0.8),
             ("shell", 0.1, -1.5, 0.6), ("fish_pink", -0.2, 0.3, 0.7)],
     [("gone", 1), ("swap", 4, "star_pink"), ("add", "fish_orange", 0.5, 1.5, 0.6)], "#9B5DE5"),
    ("night", [("moon", -1.9, 1.4, 0.9), ("tree", 1.9, -0.3, 1.5), ("star", 0.6, 1.5, 0.5), ("star", -0.5, 1.0, 0.5),
               ("elephant", -0.8, -1.2, 1.1), ("mushroom", 0.8, -1.5, 0.7)],
     [("swap", 4, "pig"), ("gone", 3), ("swap", 5, "flower_blue"), ("add", "heart", 1.2, 0.9, 0.5)], "#FF5A5F"),
    ("snow", [("tree", -1.9, -0.3, 1.4), ("snowman", 0.2, -0.8, 1.4), ("chick", 1.7, -1.4, 0.8), ("cloud", 1.5, 1.5, 1.0),
              ("star", -0.6, 1.5, 0.5), ("gift", -1.2, -1.6, 0.6)],
     [("swap", 2, "duck"), ("gone", 4), ("add", "bird_blue", 0.3, 1.0, 0.6), ("swap", 5, "gift_pink")], "#2EC4F1"),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def thing_objects(things, prefix):
    out = []
    for k, (name, x, y, size) in enumerate(things):
        sprite, px = sprite_of(name)
        scale = round(size * PPU / px, 4)
        out.append({"name": f"{prefix}{k}_{name}", "position": [x, y, 0], "scale": scale,
                    "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 1 + k}]})
    return out


def puzzle(n, scene, things, changes, colour):
    right = list(things)
    spots = []
    added = []
    for c in changes:
        if c[0] == "swap":
            _, k, other = c
            name, x, y, size = things[k]
            right[k] = (other, x, y, size)
        elif c[0] == "gone":
            _, k = c
            name, x, y, size = things[k]
            right[k] = None
        else:
            _, name, x, y, size = c
            added.append((name, x, y, size))
        spots.append((x, y, size))
    left_objs = thing_objects(things, "Thing")
    right_objs = thing_objects([t for t in right if t] + added, "Thing")
    spot_objs = [{"template": "templates/find-the-difference/Spot.json", "name": f"Spot{i}",
                  "position": [x, y, 0], "scale": round(max(size, MIN_SPOT), 3)}
                 for i, (x, y, size) in enumerate(spots)]

    def picture(name, y, children):
        return {"name": name, "position": [0, y, 0], "scale": PICTURE_SCALE,
                "components": [{"type": "SpriteRenderer", "sprite": f"art/find-the-difference/scenes#{scene}"},
                               {"type": "BoxCollider2D", "size": [W / PPU, H / PPU]},
                               {"type": "WrongSelectHandler"}],
                "children": children}

    doc = {"name": f"FindDiffereceObj_{n}",
           "components": [{"type": "FindTheDifferenceObjectHandler",
                           "image1Transform": {"ref": "Picture1"}, "image2Transform": {"ref": "Picture2"},
                           "differences1Template": {"ref": "Picture1/Differences"},
                           "transitionPanelColor": colour, "progressPanelPosition": {"ref": "StarsHere"}}],
           "children": [picture("Picture1", 2.98, [{"name": "Things", "children": left_objs},
                                                   {"name": "Differences", "position": [0, 0, -1], "children": spot_objs}]),
                        picture("Picture2", -2.86, [{"name": "Things", "children": right_objs}]),
                        {"name": "StarsHere", "position": [0, 0.06, 0]}]}
    header = (f"// Puzzle {n}: {len(spots)} differences on the {scene} backdrop. Written by "
              "tools/find-the-difference/make_puzzles.py; edit the table there.\n")
    write(os.path.join(TEMPLATES, f"FindDiffereceObj_{n}.json"), header + json.dumps(doc, indent=1) + "\n")


def main():
    for name, svg in SCENES.items():
        write(os.path.join(ART, "scenes.atlas", f"{name}.svg"), svg)
    for name, body in THINGS.items():
        write(os.path.join(ART, "things.atlas", f"{name}.svg"), HEAD.format(w=120, h=120) + G + body + "</g>\n</svg>\n")
    for n, p in enumerate(PUZZLES):
        puzzle(n, *p)


if __name__ == "__main__":
    main()
