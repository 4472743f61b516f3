#!/usr/bin/env python3
"""Writes a copy of a C++ source whose string literals hold GBK bytes.

The program keeps every text in GBK, and each folder's captions and messages
live in one text table written in UTF-8. This turns every non-ASCII character
inside a string literal into \\xHH escapes of its GBK bytes, so any compiler
(whatever execution character set it knows) builds the very bytes the program
shows and compares. Comments and everything outside literals stay as they are.

usage: gbk_literals.py SOURCE OUTPUT
"""
import os
import sys


def convert(text: str, source: str) -> str:
    out = []
    i, n = 0, len(text)
    line = 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            out.append(text[i:end])
            i = end
            continue
        if c == "'":
            end = i + 1
            while end < n and text[end] != "'":
                end += 2 if text[end] == "\\" else 1
            out.append(text[i:end + 1])
            i = end + 1
            continue
        if c == '"':
            if i > 0 and text[i - 1] == "R":
                sys.exit(f"{source}:{line}: raw string literals are not supported in a text table")
            out.append('"')
            i += 1
            escaped = False  # the last thing written was a \x escape
            while i < n and text[i] != '"':
                ch = text[i]
                if ch == "\n":
                    sys.exit(f"{source}:{line}: unterminated string literal")
                if ch == "\\":
                    out.append(text[i:i + 2])
                    i += 2
                    escaped = False
                    continue
                if ord(ch) < 0x80:
                    if escaped and ch in "0123456789abcdefABCDEF":
                        out.append('" "')  # keeps the digit out of the escape before it
                    out.append(ch)
                    escaped = False
                else:
                    try:
                        encoded = ch.encode("gbk")
                    except UnicodeEncodeError:
                        sys.exit(f"{source}:{line}: {ch!r} has no GBK form")
                    out.append("".join(f"\\x{b:02X}" for b in encoded))
                    escaped = True
                i += 1
            out.append('"')
            i += 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


def main() -> None:
    source, output = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    converted = f'// Generated from {source} with GBK string literals; edit that file.\n#line 1 "{source}"\n' + convert(text, source)
    os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
    with open(output, "w", encoding="utf-8") as f:
        f.write(converted)


if __name__ == "__main__":
    main()
