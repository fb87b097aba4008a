#!/usr/bin/env python3
"""The web build's cut fonts under the content checker: the cut from the shipped content passes its
glyph check, and a cut that leaves out one letter of a picture's name is refused, naming the font.

usage: cut_fonts_test.py CONTENT_CHECK_PROGRAM
"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
ASSETS = os.path.join(REPO, 'assets')
CUT = os.path.join(REPO, 'tools', 'site', 'cut_fonts.py')
CHECKER = None


def check_with_cut(without=''):
    """Runs the checker on the shipped content with fonts cut as the web build cuts them."""
    with tempfile.TemporaryDirectory() as root:
        for name in ('content', 'resources', 'sounds', 'animations.json'):
            os.symlink(os.path.join(ASSETS, name), os.path.join(root, name))
        args = [sys.executable, CUT, os.path.join(ASSETS, 'fonts'), os.path.join(ASSETS, 'content'),
                os.path.join(root, 'fonts')] + [os.path.join(REPO, d) for d in ('app', 'game', 'engine')]
        if without:
            args += ['--without', without]
        subprocess.run(args, check=True)
        r = subprocess.run([CHECKER, root], capture_output=True, text=True)
        return r.returncode, r.stdout + r.stderr


def a_named_letter():
    """A letter of some picture's name, as the keyboard shows it, the least common ones first."""
    with open(os.path.join(ASSETS, 'content', 'imageGuessQuestions.json'), encoding='utf-8') as f:
        names = [q['answer']['correctAnswer'].upper() for q in json.load(f)['questions']]
    letters = sorted({c for n in names for c in n if c.isalpha()}, key=lambda c: (ord(c) < 0x80, c))
    return letters[0]


class CutFontsTest(unittest.TestCase):
    def test_the_cut_for_the_shipped_content_draws_every_name(self):
        status, out = check_with_cut()
        self.assertEqual(status, 0, out)

    def test_a_cut_without_a_letter_of_a_name_is_refused(self):
        letter = a_named_letter()
        # Upper and lower case both out: the cut keeps the other case of every character it keeps.
        status, out = check_with_cut(letter + letter.lower())
        self.assertNotEqual(status, 0, 'a cut without "%s" passed:\n%s' % (letter, out))
        self.assertIn('Roboto-', out)


if __name__ == '__main__':
    CHECKER = sys.argv.pop(1)
    unittest.main()
