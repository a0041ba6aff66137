"""Reads a file the program exported as another program would, and checks it holds the page:
  check_exports.py KIND FILE background=RRGGBB text=RRGGBB link=RRGGBB visited=RRGGBB active=RRGGBB
KIND is css (custom properties and the rules that use them), media or light-dark (a light and a
dark scheme; the colours given are the light ones), scss, tokens (JSON design tokens, read by
Python's json) or gpl (a GIMP palette, read by GIMP's rules). Exits 1 with the reason."""
import json
import re
import sys

ROLES = ["background", "text", "link", "visited", "active"]
GPL_NAMES = {"background": ("背景色", "Background"), "text": ("Text",), "link": ("Link",),
             "visited": ("Vlink",), "active": ("Alink",)}
RULES = {"body": {"background-color": "var(--background)", "color": "var(--text)"},
         "a:link": {"color": "var(--link)"}, "a:visited": {"color": "var(--visited)"},
         "a:active": {"color": "var(--active)"}}
HEX = re.compile(r"#[0-9A-Fa-f]{6}")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def css_blocks(text):
    """Top-level blocks of a style sheet as (prelude, body), a body a string or, for an at-rule,
    a list of blocks; braces must balance and every declaration end in ';'."""
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)

    def parse(pos, depth):
        blocks = []
        while True:
            start = pos
            brace = text.find("{", pos)
            close = text.find("}", pos)
            if close != -1 and (brace == -1 or close < brace):
                if depth == 0:
                    fail("an unmatched '}'")
                if text[start:close].strip():
                    fail("text before '}': %r" % text[start:close].strip())
                return blocks, close + 1
            if brace == -1:
                if text[start:].strip():
                    fail("text outside any block: %r" % text[start:].strip())
                if depth:
                    fail("a block is not closed")
                return blocks, len(text)
            prelude = text[start:brace].strip()
            if prelude.startswith("@"):
                inner, pos = parse(brace + 1, depth + 1)
                blocks.append((prelude, inner))
            else:
                end = text.find("}", brace)
                if end == -1 or "{" in text[brace + 1:end]:
                    fail("the block of %r is not closed" % prelude)
                blocks.append((prelude, text[brace + 1:end]))
                pos = end + 1

    return parse(0, 0)[0]


def declarations(body):
    body = body.strip()
    if body and not body.endswith(";"):
        fail("a declaration without ';' in %r" % body)
    found = {}
    for part in filter(None, (p.strip() for p in body.split(";"))):
        name, colon, value = part.partition(":")
        if not colon or not name.strip() or not value.strip():
            fail("not a declaration: %r" % part)
        found[name.strip()] = value.strip()
    return found


def check_rules(blocks):
    rules = {prelude: declarations(body) for prelude, body in blocks
             if isinstance(body, str) and prelude != ":root"}
    if rules != RULES:
        fail("the rules read %r" % rules)


def check_properties(found, expected, what):
    names = {"--" + role for role in ROLES}
    got = {name: value for name, value in found.items() if name.startswith("--")}
    if set(got) != names:
        fail("%s defines %r" % (what, sorted(got)))
    for role in ROLES:
        value = got["--" + role]
        want = expected[role]
        if not HEX.fullmatch(value):
            fail("%s: --%s is %r" % (what, role, value))
        if want is not None and value.upper() != want.upper():
            fail("%s: --%s is %r, not %r" % (what, role, value, want))


def check_css(text, expected):
    blocks = css_blocks(text)
    roots = [body for prelude, body in blocks if prelude == ":root"]
    if len(roots) != 1:
        fail("%d :root blocks" % len(roots))
    check_properties(declarations(roots[0]), {r: "#" + expected[r] for r in ROLES}, ":root")
    check_rules(blocks)


def check_media(text, expected):
    blocks = css_blocks(text)
    root = declarations(next(body for prelude, body in blocks if prelude == ":root"))
    if root.pop("color-scheme", None) != "light dark":
        fail(":root has no color-scheme: light dark")
    check_properties(root, {r: "#" + expected[r] for r in ROLES}, ":root")
    media = [body for prelude, body in blocks if prelude == "@media (prefers-color-scheme: dark)"]
    if len(media) != 1 or len(media[0]) != 1 or media[0][0][0] != ":root":
        fail("no @media (prefers-color-scheme: dark) with its :root")
    check_properties(declarations(media[0][0][1]), {r: None for r in ROLES}, "the dark :root")
    check_rules(blocks)


def check_light_dark(text, expected):
    blocks = css_blocks(text)
    root = declarations(next(body for prelude, body in blocks if prelude == ":root"))
    if root.pop("color-scheme", None) != "light dark":
        fail(":root has no color-scheme: light dark")
    for role in ROLES:
        value = root.get("--" + role, "")
        match = re.fullmatch(r"light-dark\((#[0-9A-Fa-f]{6}), (#[0-9A-Fa-f]{6})\)", value)
        if not match or match.group(1).upper() != "#" + expected[role].upper():
            fail("--%s is %r" % (role, value))
    check_rules(blocks)


def check_scss(text, expected):
    lines = [line for line in text.splitlines() if line.strip()]
    got = {}
    for line in lines:
        match = re.fullmatch(r"\$([a-z]+): (#[0-9A-Fa-f]{6});", line)
        if not match:
            fail("not a variable: %r" % line)
        got[match.group(1)] = match.group(2).upper()
    if got != {r: "#" + expected[r].upper() for r in ROLES}:
        fail("the variables read %r" % got)


def check_tokens(text, expected):
    tokens = json.loads(text)
    if list(tokens) != ROLES:
        fail("the tokens are %r" % list(tokens))
    for role in ROLES:
        token = tokens[role]
        if token != {"$type": "color", "$value": token.get("$value")}:
            fail("%s is %r" % (role, token))
        if token["$value"].upper() != "#" + expected[role].upper():
            fail("%s's $value is %r" % (role, token["$value"]))


def check_gpl(text, expected):
    """GIMP's loader: the first line starts "GIMP Palette", a "Name: " line and a "Columns: "
    line may follow, "#" lines are comments, and each other line is three numbers and a name."""
    lines = text.split("\n")
    if not lines[0].startswith("GIMP Palette"):
        fail("the first line is %r" % lines[0])
    rest = lines[1:]
    if not rest or not rest[0].startswith("Name: ") or not rest[0][6:].strip():
        fail("no Name line")
    rest = rest[1:]
    if rest and rest[0].startswith("Columns: "):
        rest = rest[1:]
    entries = []
    for line in rest:
        if line.startswith("#") or not line.strip():
            continue
        parts = line.split(None, 3)
        if len(parts) < 3 or not all(p.isdigit() and 0 <= int(p) <= 255 for p in parts[:3]):
            fail("not an entry: %r" % line)
        if "\t" not in line:
            fail("no tab before the name: %r" % line)
        entries.append(("%02X%02X%02X" % tuple(int(p) for p in parts[:3]),
                        parts[3].strip() if len(parts) > 3 else ""))
    if len(entries) != len(ROLES):
        fail("%d entries" % len(entries))
    for (code, name), role in zip(entries, ROLES):
        if name not in GPL_NAMES[role] or code != expected[role].upper():
            fail("the %s entry is %s %r" % (role, code, name))


def main():
    kind, path = sys.argv[1], sys.argv[2]
    expected = dict(arg.split("=", 1) for arg in sys.argv[3:])
    if set(expected) != set(ROLES):
        fail("give the five colours")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    {"css": check_css, "media": check_media, "light-dark": check_light_dark,
     "scss": check_scss, "tokens": check_tokens, "gpl": check_gpl}[kind](text, expected)


main()
