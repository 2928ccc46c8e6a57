#!/usr/bin/env python3
"""A family of pictures: one template SVG and a list of rows, each row one picture.

A family file (<anything>.family) is JSON:
  {"template": "button.svgt",
   "rows": [{"name": "Public_Btn_011a", "w": 240, "paint": "btn-green"}, ...]}
The template lies beside it, or in the kit when its name starts with "kit/". Every {{field}} in it
is replaced by the row's value, and every {{expression}} of fields, numbers, + - * / and brackets
(such as {{w - 24}}) by its value, so one template serves every size. A row must give each field
the template uses and no other; "name" is the picture's name (without ".svg").

  family.py list <file.family> <art-dir>            the names, one a line
  family.py expand <file.family> <art-dir> <dir>    writes <dir>/<name>.svg for every row
"""

import ast
import json
import operator
import re
import sys
from pathlib import Path

_PLACEHOLDER = re.compile(r"\{\{(.*?)\}\}", re.S)
_NAME = re.compile(r"^[\w.-]+$")
_OPS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv}


class FamilyError(Exception):
    pass


def _compile(expression, where):
    """The parsed expression and the fields it uses."""
    try:
        tree = ast.parse(expression.strip(), mode="eval")
    except SyntaxError:
        raise FamilyError(f"{where}: {{{{{expression}}}}} is not an expression")
    names = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Name):
            names.add(node.id)
        elif not isinstance(node, (ast.Expression, ast.BinOp, ast.UnaryOp, ast.USub, ast.Constant, ast.Load,
                                   *_OPS)):
            raise FamilyError(f"{where}: {{{{{expression}}}}} may use only fields, numbers, + - * / and brackets")
    return tree, names


def _evaluate(node, row, where):
    if isinstance(node, ast.Expression):
        return _evaluate(node.body, row, where)
    if isinstance(node, ast.Constant):
        return node.value
    if isinstance(node, ast.Name):
        return row[node.id]
    if isinstance(node, ast.UnaryOp):
        return -_evaluate(node.operand, row, where)
    left, right = _evaluate(node.left, row, where), _evaluate(node.right, row, where)
    if not all(isinstance(v, (int, float)) for v in (left, right)):
        raise FamilyError(f"{where}: arithmetic on a field that is not a number")
    try:
        return _OPS[type(node.op)](left, right)
    except ZeroDivisionError:
        raise FamilyError(f"{where}: division by zero")


def _text(value):
    if isinstance(value, float):
        return str(int(value)) if value.is_integer() else f"{value:.3f}".rstrip("0").rstrip(".")
    return str(value)


class Family:
    def __init__(self, path, art):
        path = Path(path)
        try:
            doc = json.loads(path.read_text(encoding="utf-8"))
        except json.JSONDecodeError as e:
            raise FamilyError(f"{path}:{e.lineno}: not valid JSON ({e.msg})")
        if not isinstance(doc, dict) or not isinstance(doc.get("template"), str) or not isinstance(doc.get("rows"),
                                                                                                   list):
            raise FamilyError(f"{path}: needs \"template\" (a file name) and \"rows\" (a list)")
        name = doc["template"]
        self.template_path = Path(art) / name if name.startswith("kit/") else path.parent / name
        if not self.template_path.is_file():
            raise FamilyError(f"{path}: template {name} does not exist")
        self.template = self.template_path.read_text(encoding="utf-8")
        self.placeholders = {}
        for expression in _PLACEHOLDER.findall(self.template):
            if expression not in self.placeholders:
                self.placeholders[expression] = _compile(expression, f"{self.template_path}")
        fields = set().union(*(names for _, names in self.placeholders.values())) if self.placeholders else set()
        self.rows = []
        for index, row in enumerate(doc["rows"]):
            self.rows.append(self._check_row(path, index, row, fields, name))

    def _check_row(self, path, index, row, fields, template_name):
        where = f"{path}: row {index + 1}"
        if not isinstance(row, dict) or not isinstance(row.get("name"), str) or not _NAME.match(row["name"]):
            raise FamilyError(f"{where}: needs a \"name\" of letters, digits, '_', '-' or '.'")
        where = f"{path}: row {row['name']}"
        if any(r["name"] == row["name"] for r in self.rows):
            raise FamilyError(f"{where}: the name is used twice")
        missing = sorted(fields - set(row))
        if missing:
            raise FamilyError(f"{where}: no value for field {missing[0]}")
        unused = sorted(set(row) - fields - {"name"})
        if unused:
            raise FamilyError(f"{where}: field {unused[0]} is used nowhere in {template_name}")
        for key, value in row.items():
            if not isinstance(value, (str, int, float)) or isinstance(value, bool):
                raise FamilyError(f"{where}: field {key} must be a string or a number")
        return row

    def names(self):
        return [row["name"] for row in self.rows]

    def expand(self, row):
        where = f"{self.template_path} (row {row['name']})"
        values = {e: _text(_evaluate(tree, row, where)) for e, (tree, _) in self.placeholders.items()}
        return _PLACEHOLDER.sub(lambda m: values[m.group(1)], self.template)


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if (command, len(sys.argv)) not in (("list", 4), ("expand", 5)):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        fam = Family(sys.argv[2], sys.argv[3])
        if command == "list":
            print("\n".join(fam.names()))
            return 0
        out = Path(sys.argv[4])
        out.mkdir(parents=True, exist_ok=True)
        for row in fam.rows:
            target = out / (row["name"] + ".svg")
            text = fam.expand(row)
            # Unchanged pictures keep their time stamp, so only changed rows are drawn again.
            if not target.exists() or target.read_text(encoding="utf-8") != text:
                target.write_text(text, encoding="utf-8")
    except FamilyError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
