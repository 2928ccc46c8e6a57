"""The rules a picture source must keep, because rsvg-convert breaks them silently.

Each check returns messages of the form "<file>:<line>: <reason>".
"""

import re
import xml.etree.ElementTree as ET

SVG_NS = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"

# Fonts the project installs; fontconfig would quietly substitute any other name.
FONTS = {"Smiley Sans", "Noto Sans CJK SC"}

_URL = re.compile(r"url\(\s*['\"]?([^'\")]+?)['\"]?\s*\)")
_VAR = re.compile(r"\bvar\s*\(")
_FONT_FAMILY_CSS = re.compile(r"font-family\s*:\s*([^;}\"]+(?:\"[^\"]*\"[^;}]*)*)")
_PI_HREF = re.compile(r"<\?xml-stylesheet[^>]*?href\s*=\s*['\"]([^'\"]+)['\"]")
_CSS_CLASS = re.compile(r"\.([A-Za-z_][\w-]*)")
_SIZE = re.compile(r"^\s*\d+(\.\d+)?\s*(px)?\s*$")
_KIT_REF = re.compile(r"^kit/([\w./-]+?)(#[\w.-]+)?$")


def line_of(text, needle):
    """The 1-based line where needle first appears (1 when it does not)."""
    at = text.find(needle)
    return text.count("\n", 0, at) + 1 if at >= 0 else 1


def parse(text, where):
    """The document's root element, or a message saying why it is not XML."""
    try:
        return ET.fromstring(text), []
    except ET.ParseError as e:
        line = e.position[0] if e.position else 1
        return None, [f"{where}:{line}: not well-formed XML ({e})"]


def _banned(text, where):
    errors = []
    for number, line in enumerate(text.splitlines(), 1):
        if "feDropShadow" in line:
            errors.append(f"{where}:{number}: feDropShadow makes the element vanish; use filter:drop-shadow(...)")
        if _VAR.search(line):
            errors.append(f"{where}:{number}: CSS var() draws black; write the colour itself")
    return errors


def references(root, text):
    """Every file or element that the document points at: href, url(...) and style sheets."""
    refs = list(_PI_HREF.findall(text))
    for element in root.iter():
        for name, value in element.attrib.items():
            if name in ("href", XLINK_HREF):
                refs.append(value.strip())
            refs.extend(_URL.findall(value))
        if element.tag == SVG_NS + "style" and element.text:
            refs.extend(_URL.findall(element.text))
    return refs


def _check_reference(ref, text, where, kit_files, in_kit):
    line = line_of(text, ref)
    if ref.startswith("data:"):
        return []
    if ref.startswith("#"):
        if in_kit:
            return [f"{where}:{line}: '{ref}' must name its file (kit/<file>{ref}): a piece used from another "
                    "picture resolves references against that picture"]
        return []
    m = _KIT_REF.match(ref)
    if not m or ".." in ref.split("/"):
        return [f"{where}:{line}: '{ref}' lies outside the kit; only kit/... is staged beside a picture"]
    if m.group(1) not in kit_files:
        return [f"{where}:{line}: '{ref}': the kit has no file {m.group(1)}"]
    return []


def _fonts(root, text):
    families = []
    for element in root.iter():
        if "font-family" in element.attrib:
            families.append(element.attrib["font-family"])
        families.extend(_FONT_FAMILY_CSS.findall(element.attrib.get("style", "")))
        if element.tag == SVG_NS + "style" and element.text:
            families.extend(_FONT_FAMILY_CSS.findall(element.text))
    return families


def check_fonts(families, text, where):
    errors = []
    for value in families:
        for name in value.split(","):
            name = name.strip().strip("'\"").strip()
            if name and name not in FONTS:
                errors.append(f"{where}:{line_of(text, name)}: font-family '{name}' is not installed by the "
                              f"project; use one of {sorted(FONTS)}")
    return errors


def css_classes(css_text):
    return set(_CSS_CLASS.findall(re.sub(r"url\([^)]*\)|#[\w-]+|\d+\.\d+", "", css_text)))


def check_css(text, where):
    """A style sheet of the kit."""
    errors = _banned(text, where)
    errors += check_fonts(_FONT_FAMILY_CSS.findall(text), text, where)
    for ref in _URL.findall(text):
        if ref.startswith("#"):
            errors.append(f"{where}:{line_of(text, ref)}: '{ref}' must name its file (kit/<file>{ref})")
    return errors


def check_svg(text, where, kit_files, kit_classes=frozenset(), in_kit=False):
    """All faults of one SVG document. kit_files: paths inside kit/ that exist; kit_classes: the
    classes its style sheets define. A kit piece must name the file in each reference."""
    root, errors = parse(text, where)
    if root is None:
        return errors
    errors += _banned(text, where)
    if root.tag != SVG_NS + "svg":
        errors.append(f"{where}:1: the root element must be <svg> in the SVG namespace")
        return errors
    if not in_kit:
        for dim in ("width", "height"):
            if not _SIZE.match(root.attrib.get(dim, "")):
                errors.append(f"{where}:1: the <svg> needs {dim} in pixels: the picture's size comes from it")
    for ref in dict.fromkeys(references(root, text)):
        errors += _check_reference(ref, text, where, kit_files, in_kit)
    errors += check_fonts(_fonts(root, text), text, where)
    own_classes = set()
    for element in root.iter(SVG_NS + "style"):
        own_classes |= css_classes(element.text or "")
    for element in root.iter():
        for cls in element.attrib.get("class", "").split():
            if cls not in own_classes and cls not in kit_classes:
                errors.append(f"{where}:{line_of(text, cls)}: class '{cls}' is defined by no style sheet")
    return errors


def declared_size(text):
    root = ET.fromstring(text)
    return tuple(round(float(re.sub(r"[^\d.]", "", root.attrib[d]))) for d in ("width", "height"))
