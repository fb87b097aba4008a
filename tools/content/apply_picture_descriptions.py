#!/usr/bin/env python3
"""Writes the picture descriptions of tools/content/picture_descriptions.tsv (uuid TAB text) into
the question files as each entry's "pictureDescription", changing nothing else in the files: a
description already there is replaced in place, a new one goes on the line after the entry's
"image". Entries the table does not name are left as they are.

    tools/content/apply_picture_descriptions.py [CONTENT_DIR]   (default: assets/content)
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, 'picture_descriptions.tsv')


def read_table(path):
    table = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line.strip() or line.startswith('#'):
                continue
            if '\t' not in line:
                sys.exit(f'{path}:{number}: expected "uuid<TAB>description"')
            uuid, text = line.split('\t', 1)
            if uuid in table:
                sys.exit(f'{path}:{number}: {uuid} is described twice')
            table[uuid] = text
    return table


def entry_spans(text):
    """The [start, end) of each object in the file's "questions" list (objects two levels down)."""
    spans, depth, start, in_string, escaped = [], 0, None, False, False
    for i, c in enumerate(text):
        if in_string:
            if escaped:
                escaped = False
            elif c == '\\':
                escaped = True
            elif c == '"':
                in_string = False
            continue
        if c == '"':
            in_string = True
        elif c in '{[':
            depth += 1
            if c == '{' and depth == 3:
                start = i
        elif c in '}]':
            if c == '}' and depth == 3 and start is not None:
                spans.append((start, i + 1))
                start = None
            depth -= 1
    return spans


def with_description(entry, text):
    value = json.dumps(text, ensure_ascii=False)
    existing = re.compile(r'("pictureDescription"\s*:\s*)"(?:[^"\\]|\\.)*"')
    if existing.search(entry):
        return existing.sub(lambda m: m.group(1) + value, entry, count=1)
    image = re.compile(r'\n([ \t]*)"image"\s*:\s*"(?:[^"\\]|\\.)*"(,?)')
    m = image.search(entry)
    if not m:
        return None
    indent, comma = m.group(1), m.group(2)
    line = '\n' + indent + '"pictureDescription": ' + value
    # The new key follows "image"; it takes the comma when "image" was the entry's last key.
    if comma:
        return entry[:m.end()] + line + ',' + entry[m.end():]
    return entry[:m.end()] + ',' + line + entry[m.end():]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'assets', 'content')
    table = read_table(TABLE)
    used = set()
    for name in sorted(os.listdir(folder)):
        if not name.endswith('Questions.json'):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        pieces, last, changed = [], 0, 0
        for start, end in entry_spans(text):
            entry = text[start:end]
            uuid = json.loads(entry).get('uuid')
            if uuid not in table:
                continue
            edited = with_description(entry, table[uuid])
            if edited is None:
                print(f'{name}: {uuid} has no "image"; not described', file=sys.stderr)
                continue
            used.add(uuid)
            pieces += [text[last:start], edited]
            last = end
            changed += edited != entry
        pieces.append(text[last:])
        result = ''.join(pieces)
        # The file must still read as the same JSON, with the descriptions in it.
        parsed = json.loads(result)
        for q in parsed['questions']:
            if q.get('uuid') in table and 'image' in q:
                assert q['pictureDescription'] == table[q['uuid']], q['uuid']
        if result != text:
            with open(path + '.tmp', 'w', encoding='utf-8') as f:
                f.write(result)
            os.replace(path + '.tmp', path)
        print(f'{name}: {changed} descriptions written')
    for uuid in sorted(set(table) - used):
        print(f'{uuid}: in the table but in no question file', file=sys.stderr)


if __name__ == '__main__':
    main()
