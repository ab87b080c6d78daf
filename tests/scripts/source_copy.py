"""What the tests of the source checks share: a copy of src/ to break, one line at a time."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def run_script(name, root, env=None):
    """Runs scripts/NAME on the source tree at `root`."""
    return subprocess.run([sys.executable, os.path.join(REPO, "scripts", name), root],
                          capture_output=True, text=True, env=env)


class SourceCopyTest(unittest.TestCase):
    """Each test gets its own copy of src/ in self.src, under the scratch folder self.tmp."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(os.path.join(REPO, "src"), self.src)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def prepend(self, relative, line):
        """Makes `line` the first line of the copy's file `relative`."""
        path = os.path.join(self.src, relative)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(line + "\n" + text)
