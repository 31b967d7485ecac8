#!/usr/bin/env python3
"""Finds file-scope names that two source files of one library share.

A library also compiles as one translation unit (unity batches, WS_SINGLE_TU), where every
file's anonymous namespace and file-scope statics meet. Two files' helpers of the same name then
either fail to compile or, worse, quietly overload each other; a helper named like a function
that a header of the library declares in the same namespace does the same. Names in different
namespaces do not meet: the inner one hides the outer. Either is reported:

    tools/file_scope_names.py SOURCE_DIR LIBRARY...

prints "LIBRARY: NAME in FILE and FILE" per clash and exits 1 when there is one. Aliases
(`using x = ...`, `namespace x = ...`) are not names of their own: an identical one is harmless
and a different one fails the one-unit build.

It reads the code as this project writes it: namespace contents start in column 0.
"""

import collections
import pathlib
import re
import sys

KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "operator", "decltype", "static_assert"}
FUNCTION = re.compile(r"^(?:template\s*<.*>\s*)?(?:(?:static|inline|constexpr|consteval|const|extern|\[\[\w+\]\])\s+)*"
                      r"[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]([A-Za-z_]\w*)\s*\(")
VARIABLE = re.compile(r"^(?:(?:static|inline|constexpr|const|thread_local)\s+)*[A-Za-z_][\w:<>,\s\*&]*?[\s\*&]"
                      r"([A-Za-z_]\w*)\s*(?:\{|=|;|\[)")
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)\b(?!\s*;)")
ALIAS = re.compile(r"^(?:using\b|typedef\b|namespace\s+\w+\s*=)")
TOKENS = re.compile(r"\bnamespace(?:\s+([\w:]+))?\s*\{|\{|\}")


def code_only(text):
    """The text with comments, string and character literals blanked (line breaks kept)."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i + 2)
            end = ")" + text[i + 2:k] + '"'
            j = text.find(end, k)
            j = n if j < 0 else j + len(end)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declarations(path):
    """(name, namespace, internal) for each name declared at namespace scope; internal names are
    those of an anonymous namespace or declared static, and their namespace is the named one
    around them."""
    found = []
    stack = []  # one entry per open brace: a namespace's name, "" for an anonymous one, None for a block
    for line in code_only(path.read_text(encoding="utf-8", errors="replace")).split("\n"):
        at_namespace_scope = all(kind is not None for kind in stack)
        if at_namespace_scope and line[:1] not in ("", " ", "\t", "#", "}") and not ALIAS.match(line):
            internal = "" in stack or line.startswith("static ")
            m = TYPE.match(line) or FUNCTION.match(line) or VARIABLE.match(line)
            if m and m.group(1) not in KEYWORDS:
                found.append((m.group(1), "::".join(k for k in stack if k), internal))
        for token in TOKENS.finditer(line):
            if token.group(0) == "}":
                if stack:
                    stack.pop()
            elif token.group(0).startswith("namespace"):
                stack.append(token.group(1) or "")
            else:
                stack.append(None)
    return found


def clashes(root, library):
    """Clash lines for one library folder."""
    # (namespace, name) -> the .cpp files holding it at file scope, the headers declaring it
    internal = collections.defaultdict(set)
    declared = collections.defaultdict(set)
    for path in sorted((root / library).rglob("*")):
        if path.suffix not in (".cpp", ".hpp"):
            continue
        rel = path.relative_to(root).as_posix()
        for name, namespace, is_internal in declarations(path):
            if path.suffix == ".cpp" and is_internal:
                internal[(namespace, name)].add(rel)
            elif path.suffix == ".hpp" and not is_internal:
                declared[(namespace, name)].add(rel)
    out = []
    for key in sorted(internal):
        name = key[1]
        files = sorted(internal[key])
        for other in files[1:]:
            out.append(f"{library}: {name} in {files[0]} and {other}")
        for header in sorted(declared.get(key, ())):
            # A source beside its own header defines what the header declares.
            own = [f for f in files if f[:-4] != header[:-4]]
            if own:
                out.append(f"{library}: {name} in {own[0]} and declared in {header}")
    return out


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    root = pathlib.Path(argv[1])
    found = [line for library in argv[2:] for line in clashes(root, library)]
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} file-scope names shared within a library: name them after their file")
        return 1
    print(f"no file-scope name is shared within {', '.join(argv[2:])}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
