#!/usr/bin/env python3
"""Writes the picture descriptions of tools/content/picture_descriptions.tsv (uuid TAB picture TAB
text) into the question files as each entry's "pictureDescription", changing nothing else in the
files: a description already there is replaced in place, a new one goes on the line after the
entry's "image". A description is written only while the entry still shows the picture it was
written for; an entry the table does not name, showing a picture the table describes, gets that
picture's description. Both cases are listed, and the rest is left as it is.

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
            parts = line.split('\t')
            if len(parts) != 3:
                sys.exit(f'{path}:{number}: expected "uuid<TAB>picture<TAB>description"')
            uuid, picture, text = parts
            if uuid in table:
                sys.exit(f'{path}:{number}: {uuid} is described twice')
            table[uuid] = (picture, text)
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
    by_picture = {picture: text for picture, text in table.values()}
    used, seen = set(), set()  # the table's entries written; every entry of the files
    for name in sorted(os.listdir(folder)):
        if not name.endswith('Questions.json'):
            continue
        path = os.path.join(folder, name)
        with open(path, encoding='utf-8') as f:
            text = f.read()
        pieces, last, changed, written = [], 0, 0, {}
        for start, end in entry_spans(text):
            entry = text[start:end]
            parsed_entry = json.loads(entry)
            uuid, picture = parsed_entry.get('uuid'), parsed_entry.get('image')
            seen.add(uuid)
            if uuid in table and table[uuid][0] == picture:
                description = table[uuid][1]
            elif uuid in table and picture not in by_picture:
                print(f'{name}: {uuid} now shows {picture}, not the {table[uuid][0]} its description is for; '
                      'describe it anew', file=sys.stderr)
                continue
            elif picture in by_picture and (uuid in table or not parsed_entry.get('pictureDescription')):
                description = by_picture[picture]
                print(f'{name}: {uuid} is not in the table; given the description of {picture}')
            else:
                continue
            edited = with_description(entry, description)
            if edited is None:
                print(f'{name}: {uuid} has no "image"; not described', file=sys.stderr)
                continue
            if uuid in table and table[uuid][0] == picture:
                used.add(uuid)
            written[uuid] = description
            pieces += [text[last:start], edited]
            last = end
            changed += edited != entry
        pieces.append(text[last:])
        result = ''.join(pieces)
        # The file must still read as the same JSON, with the descriptions in it.
        parsed = json.loads(result)
        for q in parsed['questions']:
            if q.get('uuid') in written:
                assert q['pictureDescription'] == written[q['uuid']], q['uuid']
        if result != text:
            with open(path + '.tmp', 'w', encoding='utf-8') as f:
                f.write(result)
            os.replace(path + '.tmp', path)
        print(f'{name}: {changed} descriptions written')
    for uuid in sorted(set(table) - seen):
        print(f'{uuid}: in the table but in no question file', file=sys.stderr)


if __name__ == '__main__':
    main()
