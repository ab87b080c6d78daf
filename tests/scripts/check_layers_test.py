#!/usr/bin/env python3
"""scripts/check-layers on copies of src/: each forbidden include is named with its file, its
line and the rule it breaks, and makes the check fail; the tree as it is passes."""
import os
import shutil
import unittest

from source_copy import REPO, SourceCopyTest, run_script


# (file of src/ that gets the include as its first line, the include, the rule reported)
FORBIDDEN = [
    ("playback/PlayOrder.cpp", '#include "frame/MainWidgets.h"',
     "nothing outside frame/ includes frame/"),
    ("platform/IniFile.cpp", '#include "playlists/PlayListFile.h"',
     "platform (floor 0) includes playlists/ from a floor above"),
    ("browser/SizeUnits.h", '#include "playback/Player.h"',
     "browser (floor 2) includes playback/ from a floor above"),
    ("resources/ImageLists.cpp", '#include "platform/Error.h"',
     "resources/ and platform/ share a floor and include neither the other"),
    # Floor 0 in its order: widgets/ and media/ stand on platform/, system/ on widgets/.
    ("platform/FileNames.cpp", '#include "widgets/DirTree.h"',
     "platform/ is below widgets/ on floor 0 and does not include it"),
    ("widgets/SeekSlider.cpp", '#include "system/GioTrash.h"',
     "widgets/ is below system/ on floor 0 and does not include it"),
    ("media/MidiCheck.cpp", '#include "widgets/SeekSlider.h"',
     "media/ and widgets/ share a floor and include neither the other"),
    # core/ stands on the plain stand-ins alone: no widget, desktop service, icon or media.
    ("core/ErrorGuard.cpp", '#include "widgets/QtDialogs.h"',
     "core/ includes only platform/ below it, not widgets/"),
    ("core/MediaKinds.cpp", '#include "system/GioTrash.h"',
     "core/ includes only platform/ below it, not system/"),
    ("core/StringListValue.cpp", '#include "resources/ImageLists.h"',
     "core/ includes only platform/ below it, not resources/"),
    # The media module is loaded, never included: not from a feature, not from the loader.
    ("playlists/TrackInfo.cpp", '#include "media/MediaHeaders.h"',
     "nothing outside media/ includes media/: the program loads it as a module"),
    ("system/MediaModule.cpp", '#include "media/GstPlayerDevice.h"',
     "nothing outside media/ includes media/: the program loads it as a module"),
    ("playback/MediaStart.cpp", "#include <QTreeView>",
     "playback/ includes no Qt Widgets header (QTreeView)"),
    ("playback/TimeText.h", "#include <QtWidgets/QLabel>",
     "playback/ includes no Qt Widgets header (QtWidgets/QLabel)"),
]


def run_check(root):
    return run_script("check-layers", root)


class CheckLayers(SourceCopyTest):
    def test_the_tree_keeps_the_floors(self):
        result = run_check(self.src)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_each_forbidden_include_is_named_with_its_rule(self):
        for relative, include, rule in FORBIDDEN:
            with self.subTest(file=relative, include=include):
                self.prepend(relative, include)
                result = run_check(self.src)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertEqual(result.stdout.splitlines(), [f"src/{relative}:1: {rule}"])
                # Back to the tree as it was for the next case.
                shutil.copy(os.path.join(REPO, "src", relative), os.path.join(self.src, relative))

    def test_all_faults_of_a_tree_are_listed(self):
        for relative, include, _ in FORBIDDEN:
            self.prepend(relative, include)
        result = run_check(self.src)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), len(FORBIDDEN), result.stdout)

    def test_a_folder_outside_the_map_is_named(self):
        os.makedirs(os.path.join(self.src, "extras"))
        with open(os.path.join(self.src, "extras", "Thing.cpp"), "w", encoding="utf-8") as f:
            f.write("int thing;\n")
        result = run_check(self.src)
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/extras/Thing.cpp:1: a folder of src/ that the map does not name", result.stdout)


if __name__ == "__main__":
    unittest.main()
