#!/usr/bin/env python3
"""scripts/check-file-names on copies of src/: each use of QFileInfo, QDir, QDirIterator or
QProcess that no one reviewed is named with its file and line and makes the check fail; a
marked or listed line passes, and the tree as it is passes."""
import os
import unittest

from source_copy import REPO, SourceCopyTest, run_script

ALLOW = os.path.join(REPO, "scripts", "check-file-names.allow")

# (file of src/ that gets the line as its first, the line, the names reported)
REFUSED = [
    ("browser/FileOperations.cpp", "    if (QFileInfo(path).isFile()) return;", "QFileInfo"),
    ("playlists/LibraryTree.cpp", "    QDirIterator it(folder, QDir::Dirs);", "QDir, QDirIterator"),
    ("system/DesktopShell.cpp", '    QProcess::startDetached("lp", {path});', "QProcess"),
    ("frame/TForm1.h", "inline bool there(const QString& p) { return QDir(p).exists(); }", "QDir"),
]


def run_check(root, allow=ALLOW):
    env = dict(os.environ, CHECK_FILE_NAMES_ALLOW=allow)
    return run_script("check-file-names", root, env)


class CheckFileNames(SourceCopyTest):
    def write_allow(self, extra):
        path = os.path.join(self.tmp, "allow")
        with open(ALLOW, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text + "\n" + extra + "\n")
        return path

    def test_the_tree_passes(self):
        result = run_check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr, "")

    def test_each_unreviewed_use_is_named_with_file_and_line(self):
        for relative, line, names in REFUSED:
            with self.subTest(relative):
                path = os.path.join(self.src, relative)
                with open(path, encoding="utf-8") as f:
                    original = f.read()
                self.prepend(relative, line)
                result = run_check(self.src)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.splitlines(),
                                 [f"src/{relative}:1: {names} on a path that may be a user's: go through "
                                  "platform/FileNames (FileNames::encode), or mark a reviewed line "
                                  "`// file-names: why`"])
                with open(path, "w", encoding="utf-8") as f:
                    f.write(original)

    def test_a_marked_or_listed_line_passes_and_a_bare_marker_does_not(self):
        line = "    const QString n = QFileInfo(path).fileName();"
        self.prepend("browser/MediaFiles.cpp", line + "  // file-names: the last part, as text")
        self.prepend("browser/NameOrder.cpp", line)
        self.prepend("core/MediaKinds.cpp", line + "  // file-names:")
        allow = self.write_allow("src/browser/NameOrder.cpp: " + line.strip())
        result = run_check(self.src, allow)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([l.split(": ")[0] for l in result.stdout.splitlines()], ["src/core/MediaKinds.cpp:1"])

    def test_comments_strings_and_includes_are_not_uses(self):
        self.prepend("browser/MediaFiles.cpp", '// QFileInfo would change the bytes\n'
                     '#include <QDirIterator>\n'
                     '/* QDir\n   QProcess */\n'
                     'static const char* why = "QDir loses bytes";')
        result = run_check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_file_allowed_whole_passes_and_a_stale_entry_is_named(self):
        self.prepend("browser/NameOrder.cpp", "    QDir(p).exists();")
        allow = self.write_allow("src/browser/NameOrder.cpp: *\nsrc/browser/SizeUnits.cpp: QDir gone;")
        result = run_check(self.src, allow)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("'src/browser/SizeUnits.cpp: QDir gone;' matches no line; remove it", result.stderr)


if __name__ == "__main__":
    unittest.main()
