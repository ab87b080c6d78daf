// File operations in the real main window on temporary folders: delete, copy and move with
// the Confirm dialog, make and remove folders, rename, the shell commands, the double-click;
// walks over the selection that only ever touch the files picked.
#include "browser/FileDrop.h"
#include "browser/FileOperations.h"
#include "browser/ReplaceQuestion.h"
#include "core/ErrorGuard.h"
#include "system/DesktopShell.h"
#include "widgets/QtDialogs.h"
#include "platform/FileNames.h"

#include "playback/Player.h"
#include "support/EditingWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
class FileOperationsUi : public EditingWindow {
protected:
    FileOperations& ops() { return *h.fileOperations(); }
    FileDrop& drop() { return *h.fileDrop(); }
    // Copies or moves the selected rows' files, as a drag of them onto `target` does.
    void copyOrMoveSelected(const QString& target, bool move) {
        // Calls the drop handler directly, without mouse events. The paths are taken from the
        // selection at the time of the call, and `move` stands for the choice that the Ctrl key
        // makes in a real drag.
        drop().CopyOrMoveFiles(ops().selectedFiles(), target, move);
    }
    static bool exists(const QString& p) { return QFileInfo::exists(p); }
    static QByteArray bytes(const QString& p) { return TestEnv::readFile(p); }
    /// The home trash of the test's private XDG_DATA_HOME.
    static QString trash() { return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash"; }
    /// Answers the Confirm dialog with `answers` in turn, recording what it showed.
    void answerConfirm(std::vector<int> answers) {
        // The lambda is mutable because n lives in it and counts across dialogs: the first call
        // gives answers[0], the second answers[1]. Once the answers run out it returns Cancel, so
        // an unexpected extra question stops the walk and shows up as an extra entry in `shown`.
        h.dialogs.onModal = [this, answers, n = size_t(0)](QDialog& d) mutable {
            auto& f = static_cast<ReplaceQuestion&>(d);
            shown << f.stDST->text() + " <- " + f.stSRC->text();
            return n < answers.size() ? answers[n++] : ModalResult::Cancel;
        };
    }
    // One entry per Confirm dialog, "target <- source", in the order asked. answerConfirm does not
    // empty it, so a test that loops over cases has to clear it before each one.
    QStringList shown;
};
}  // namespace

TEST_F(FileOperationsUi, DeleteAsksPerFileOkCancelOkAndTrashesTheOthers) {
    const QString dir = folderWith({"a.txt", "b.txt", "c.txt", "d.txt"});
    show(dir);
    selectFiles({"a.txt", "b.txt", "c.txt"});
    // One answer per file in list order: a.txt goes, b.txt stays, c.txt goes. Cancel here skips a
    // single file and does not end the walk, which the third question proves.
    h.dialogs.answers = {ModalResult::Ok, ModalResult::Cancel, ModalResult::Ok};
    QFile::setPermissions(dir + "c.txt", QFile::ReadOwner);  // read-only files go as well
    run("DELETE2");

    ASSERT_EQ(h.dialogs.asked.size(), 3u);
    EXPECT_EQ(h.dialogs.asked[0].text, "Move the file `" + dir + "a.txt` to the Trash?");
    EXPECT_EQ(h.dialogs.asked[1].text, "Move the file `" + dir + "b.txt` to the Trash?");
    EXPECT_EQ(h.dialogs.asked[0].caption, "Delete file");
    EXPECT_EQ(h.dialogs.asked[0].buttons, MsgButtons::OkCancel);
    EXPECT_FALSE(exists(dir + "a.txt"));
    EXPECT_TRUE(exists(dir + "b.txt"));
    EXPECT_FALSE(exists(dir + "c.txt"));
    EXPECT_EQ(listed(), QStringList({"b.txt", "d.txt"}));
    // The file that was refused is still in the list and keeps its selection, while d.txt, which
    // was not picked, does not gain one.
    EXPECT_EQ(selectedFiles(), QStringList{"b.txt"});
    // Both are in the home trash, whole, each with the record of where it came from.
    for (const char* name : {"a.txt", "c.txt"}) {
        // The test folders hold files whose content is "ID3 " and their own name, so the bytes in
        // the trash tell which file arrived there and that it is complete.
        EXPECT_EQ(bytes(trash() + "/files/" + name), "ID3 " + QByteArray(name)) << name;
        EXPECT_TRUE(bytes(trash() + "/info/" + name + ".trashinfo").contains("Path=" + dir.toUtf8() + name))
            << name;
    }
}

// A file system without a trash: GIO serves no trash on a system mount such as /dev/shm, a
// tmpfs apart from the home's file system. F8 then asks once more before deleting for good.
TEST_F(FileOperationsUi, WhereTheFileSystemHasNoTrashASecondQuestionDecides) {
    // Device numbers tell the file systems apart. If /dev/shm is missing or shares the home's
    // device, the home trash could take the file and the second question would not come, so the
    // test is skipped.
    struct stat shm {}, home {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(QFile::encodeName(TestEnv::home()).constData(), &home) != 0 ||
        shm.st_dev == home.st_dev)
        GTEST_SKIP() << "no /dev/shm apart from the home's file system";
    const struct {
        int second;
        bool deleted;
    } cases[] = {{ModalResult::Ok, true}, {ModalResult::Cancel, false}};
    for (const auto& c : cases) {
        // Declared inside the loop, so each case gets a folder of its own and the folder is
        // removed at the end of the round, even when a check fails.
        QTemporaryDir place("/dev/shm/sonabel-f8-XXXXXX");
        ASSERT_TRUE(place.isValid());
        const QString dir = place.path() + "/";
        TestEnv::writeFile(dir + "only.mp3", "ID3 only");
        TestEnv::writeFile(dir + "keep.mp3", "ID3 keep");
        show(dir);
        selectFiles({"only.mp3"});
        // The harness keeps adding to this list, so it is emptied for the second case; otherwise
        // the count of two questions would be wrong there.
        h.dialogs.asked.clear();
        // The first Ok agrees to the trash, and the second answer decides alone whether the file
        // is deleted: Ok removes it, Cancel leaves it in place.
        h.dialogs.answers = {ModalResult::Ok, c.second};
        run("DELETE2");

        ASSERT_EQ(h.dialogs.asked.size(), 2u) << c.second;
        EXPECT_EQ(h.dialogs.asked[1].caption, "Delete file");
        EXPECT_EQ(h.dialogs.asked[1].buttons, MsgButtons::OkCancel);
        const QString again = h.dialogs.asked[1].text;
        EXPECT_TRUE(again.startsWith("The file `" + dir + "only.mp3` cannot go to the Trash: its file system has none"))
            << again.toStdString();
        EXPECT_TRUE(again.endsWith("Delete it for good?")) << again.toStdString();
        EXPECT_EQ(exists(dir + "only.mp3"), !c.deleted) << c.second;
        EXPECT_EQ(listed(), c.deleted ? QStringList{"keep.mp3"} : QStringList({"keep.mp3", "only.mp3"}));
        EXPECT_EQ(bytes(dir + "keep.mp3"), "ID3 keep");
        // The file must not have been trashed behind the question's back, neither in the home
        // trash nor in a `.Trash-<uid>` folder at the top of the mount, which is where the
        // freedesktop.org scheme would put it. The parent of the temporary folder is /dev/shm
        // itself.
        EXPECT_FALSE(exists(trash() + "/files/only.mp3"));
        EXPECT_FALSE(exists(place.path() + "/../.Trash-" + QString::number(::getuid())));
    }
}

TEST_F(FileOperationsUi, AFileThatCannotGoToTheTrashIsNamedAndNothingElseIsTouched) {
    const QString dir = folderWith({"gone.mp3", "next.mp3"});
    show(dir);
    selectFiles({"gone.mp3", "next.mp3"});
    QFile::remove(dir + "gone.mp3");  // gone since the listing
    // Two files but three answers: the error message about the first file is recorded in the same
    // list as the questions and comes between them.
    h.dialogs.answers = {ModalResult::Ok, ModalResult::Ok, ModalResult::Ok};
    run("DELETE2");

    QStringList asked;
    // Keeps the text before the first colon. This cuts the reason off the error message, which
    // depends on the system, and leaves the questions whole as long as the path holds no colon.
    for (const auto& q : h.dialogs.asked) asked << q.text.section(':', 0, 0);
    EXPECT_EQ(asked, QStringList({"Move the file `" + dir + "gone.mp3` to the Trash?",
                                  "Cannot move the file `" + dir + "gone.mp3` to the Trash",
                                  "Move the file `" + dir + "next.mp3` to the Trash?"}));
    EXPECT_EQ(h.dialogs.asked[1].icon, MsgIcon::Error);
    EXPECT_EQ(bytes(trash() + "/files/next.mp3"), "ID3 next.mp3");
    EXPECT_FALSE(exists(trash() + "/files/gone.mp3"));
    // The row of the vanished file is gone too, so the list was read from the disk again after the
    // walk and not just relieved of the files that were trashed.
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(FileOperationsUi, TwoConflictsWithYesToAllOrNoToAllAskOnce) {
    // Both answers must hold for the rest of the walk: y.mp3 conflicts as well, but it has to be
    // treated like x.mp3 without a dialog of its own.
    const struct {
        int answer;
        bool replaced;
    } cases[] = {{ModalResult::YesToAll, true}, {ModalResult::NoToAll, false}};
    for (const auto& c : cases) {
        const QString from = folderWith({"x.mp3", "y.mp3"}, "from");
        const QString to = folderWith({}, "to");
        TestEnv::writeFile(to + "x.mp3", "old x");
        TestEnv::writeFile(to + "y.mp3", "old y");
        show(from);
        selectFiles({"x.mp3", "y.mp3"});
        shown.clear();
        // A single answer is scripted. Were y.mp3 asked about as well, it would get Cancel and
        // `shown` would have two entries.
        answerConfirm({c.answer});
        copyOrMoveSelected(to, /*move=*/false);

        EXPECT_EQ(shown, QStringList{to + "x.mp3 <- " + from + "x.mp3"}) << c.answer;
        EXPECT_EQ(bytes(to + "x.mp3"), c.replaced ? QByteArray("ID3 x.mp3") : QByteArray("old x"));
        EXPECT_EQ(bytes(to + "y.mp3"), c.replaced ? QByteArray("ID3 y.mp3") : QByteArray("old y"));
        // This is a copy, so the source stays whether or not the target was replaced.
        EXPECT_TRUE(exists(from + "x.mp3"));
    }
}

TEST_F(FileOperationsUi, NoThenCancelLeavesTheRestAndDoesNotRefill) {
    const QString from = folderWith({"1.wav", "2.wav", "3.wav"}, "from");
    const QString to = folderWith({"1.wav", "2.wav", "3.wav"}, "to");
    for (const char* n : {"1.wav", "2.wav", "3.wav"}) TestEnv::writeFile(to + n, "old");
    show(from);
    selectFiles({"1.wav", "2.wav", "3.wav"});
    // No is the answer for 1.wav and Cancel the one for 2.wav. In contrast to the delete walk,
    // Cancel ends this one, so 3.wav is not asked about and `shown` has two entries.
    answerConfirm({ModalResult::No, ModalResult::Cancel});
    int refills = 0;
    // Connected after show(), whose own listing resets the model and would otherwise be counted.
    // Nothing was moved, so the list has no reason to be filled again.
    QObject::connect(&files(), &QAbstractItemModel::modelReset, [&] { ++refills; });
    copyOrMoveSelected(to, /*move=*/true);

    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(refills, 0);
    for (const char* n : {"1.wav", "2.wav", "3.wav"}) {
        EXPECT_TRUE(exists(from + n)) << n;
        EXPECT_EQ(bytes(to + n), "old") << n;
    }
    // The file answered with No counts as dealt with and loses its selection; the cancelled one
    // and the one not reached keep theirs, so the user can start again with what is left.
    EXPECT_EQ(selectedFiles(), QStringList({"2.wav", "3.wav"}));
}

TEST_F(FileOperationsUi, MoveWithoutCtrlCopyWithIt) {
    for (bool move : {true, false}) {
        const QString from = folderWith({"a.mp3", "b.mp3", "keep.txt"}, "from");
        const QString to = folderWith({}, "to");
        show(from);
        selectFiles({"a.mp3", "b.mp3"});
        copyOrMoveSelected(to, move);
        EXPECT_EQ(bytes(to + "a.mp3"), "ID3 a.mp3");
        EXPECT_EQ(bytes(to + "b.mp3"), "ID3 b.mp3");
        // The list was refilled with the tree's folder, which the drop did not change.
        EXPECT_EQ(listed(), move ? QStringList{"keep.txt"} : QStringList({"a.mp3", "b.mp3", "keep.txt"}));
        // The target folder was empty, so there was no conflict and nothing to ask about.
        EXPECT_TRUE(h.dialogs.asked.empty());
    }
}

TEST_F(FileOperationsUi, ADropOntoTheSourceFolderOrNowhereChangesNothing) {
    const QString dir = folderWith({"a.mp3", "b.mp3"});
    show(dir);
    selectFiles({"a.mp3", "b.mp3"});
    // Agreeing answers are scripted on purpose: a question asked by mistake would be accepted, and
    // the checks below would show it.
    h.dialogs.answers = {ModalResult::YesToAll, ModalResult::Yes};
    for (bool move : {true, false}) {
        // The target is first the folder the files already lie in, then no folder at all. Both
        // must do nothing for a move and for a copy; replacing a file by itself could destroy it.
        copyOrMoveSelected(dir, move);
        copyOrMoveSelected("", move);
    }
    EXPECT_TRUE(h.dialogs.asked.empty());
    EXPECT_EQ(bytes(dir + "a.mp3"), "ID3 a.mp3");
    EXPECT_EQ(bytes(dir + "b.mp3"), "ID3 b.mp3");
    EXPECT_EQ(listed(), QStringList({"a.mp3", "b.mp3"}));
}

TEST_F(FileOperationsUi, AReplaceWhoseSourceIsGoneKeepsTheOldFile) {
    const QString from = folderWith({"a.mp3"}, "from");
    const QString to = folderWith({}, "to");
    TestEnv::writeFile(to + "a.mp3", "old");
    show(from);
    selectFiles({"a.mp3"});
    QFile::remove(from + "a.mp3");  // gone since the listing
    answerConfirm({ModalResult::Yes});
    copyOrMoveSelected(to, true);
    // The dialog did come, so the replace was agreed to and started before the missing source
    // stopped it. The old file must outlive that, which it would not if it were removed before the
    // new one was at hand.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(bytes(to + "a.mp3"), "old");
    // Hidden files are listed as well, so that a temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden), QStringList{"a.mp3"});  // no leftovers
}

TEST_F(FileOperationsUi, ConfirmDialogLayoutAndItsKeys) {
    ReplaceQuestion& d = *h.windows->Form2;
    EXPECT_EQ(d.windowTitle(), "Confirm");
    EXPECT_EQ(d.size(), QSize(506, 169));
    EXPECT_EQ(d.Label1->text(), "File already exists:");
    EXPECT_EQ(d.Label2->text(), "Replace with new file:");
    EXPECT_TRUE(d.Label1->font().bold());
    EXPECT_EQ(d.stDST->width(), 415);
    EXPECT_EQ(d.stSRC->width(), 415);
    // In the order expected from left to right. The captions and the result codes below are
    // matched with this list by index, so the three must be kept in the same order.
    const QList<QPushButton*> row = {d.btYES, d.BitBtn1, d.btNO, d.BitBtn2, d.btCANCEL};
    const QStringList captions = {"&Yes", "Yes to &All", "&No", "No &to All", "Cancel"};
    for (int i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->text(), captions[i]);
        // The first button has no left neighbour to compare with.
        if (i) {
            EXPECT_LT(row[i - 1]->x(), row[i]->x());
        }
    }
    // Shown for real: Enter answers Yes (it has the focus), Escape No, the close box Cancel;
    // each button its own code.
    QtDialogs real;
    // showModal does not return until the dialog closes, so the action has to be queued first: the
    // zero timer fires inside the dialog's own event loop, waits until the window is on the screen
    // and then acts. The references it captures stay valid because showModal returns only after
    // the action has closed the dialog.
    const auto answer = [&](const std::function<void()>& act) {
        QTimer::singleShot(0, &d, [&] {
            (void)QTest::qWaitForWindowExposed(&d);
            act();
        });
        d.setPaths("/dst", "/src");
        return real.showModal(d);
    };
    // The key goes to whichever widget has the focus, not to a button named here, so the result 6
    // (Yes) also proves where the focus is when the dialog opens.
    EXPECT_EQ(answer([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }), 6);
    EXPECT_EQ(answer([&] { QTest::keyClick(&d, Qt::Key_Escape); }), 7);
    EXPECT_EQ(answer([&] { d.close(); }), 2);
    // In the order of `row`: Yes 6, Yes to All 10, No 7, No to All 9, Cancel 2. The numbers do not
    // rise along the row, and they are written out here so that a change of the dialog's codes is
    // noticed.
    const int codes[] = {6, 10, 7, 9, 2};
    for (int i = 0; i < row.size(); ++i) EXPECT_EQ(answer([&] { row[i]->click(); }), codes[i]);
    EXPECT_EQ(d.stDST->text(), "/dst");
    EXPECT_EQ(d.stSRC->text(), "/src");
}

TEST_F(FileOperationsUi, MakeDirectoryCreatesNestedFoldersUnderThePresentOne) {
    const QString dir = folderWith({});
    show(dir);
    // Neither A nor B exists yet, so one entry has to create both levels.
    h.dialogs.texts = {QString("A/B")};
    run("MKDIR");
    ASSERT_EQ(h.dialogs.asked.size(), 1u);
    EXPECT_EQ(h.dialogs.asked[0].caption, "Make Directory");
    EXPECT_EQ(h.dialogs.asked[0].text, "Type directory name you want to create:");
    EXPECT_TRUE(QFileInfo(dir + "A/B").isDir());
    EXPECT_EQ(h.ui().dirtree1->Directory(), dir);  // the selection stays

    // The scripted answer without a value is the cancelled input box; the folder must then hold
    // nothing beyond the A made before.
    h.dialogs.texts = {std::nullopt};  // Cancel
    run("MKDIR");
    EXPECT_EQ(QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"A"});
}

TEST_F(FileOperationsUi, RemoveDirectoryTrashesItAndSelectsTheParent) {
    // The test's shell records the call and passes it on to this real one. That is why both the
    // recorded calls and the folder's actual move to the trash can be checked.
    DesktopShell trash;
    h.shell.realTrash = &trash;
    const QString parent = folderWith({"ROCK/song.mp3"}, "music");
    show(parent + "ROCK/");
    // Refused first: the folder must stay. The list of calls below has a single entry, so the
    // refusal did not reach the shell either.
    h.dialogs.answers = {ModalResult::Cancel};
    run("RMDIR");
    EXPECT_TRUE(QFileInfo(parent + "ROCK").isDir());

    h.dialogs.answers = {ModalResult::Ok};
    run("RMDIR");
    EXPECT_EQ(h.dialogs.asked.back().text, "Are you sure you want to delete selected folder?");
    EXPECT_EQ(h.shell.calls, QStringList{"trash " + parent + "ROCK"});
    EXPECT_FALSE(exists(parent + "ROCK"));
    EXPECT_TRUE(QFileInfo(TestEnv::home() + "/.local/share/Trash/files/ROCK/song.mp3").isFile());
    // The folder that was selected no longer exists, so the tree has to move up to its parent.
    EXPECT_EQ(h.ui().dirtree1->Directory(), parent);

    // A root of the tree is never removed, nor asked about.
    h.dialogs.asked.clear();
    // Ok is scripted for the root as well, so it is the command that has to hold back and not the
    // answer; the number of shell calls stays at 1.
    show(h.ui().dirtree1->rootPaths().front());
    h.dialogs.answers = {ModalResult::Ok};
    run("RMDIR");
    EXPECT_TRUE(h.dialogs.asked.empty());
    EXPECT_EQ(h.shell.calls.size(), 1);
}

TEST_F(FileOperationsUi, RenameOfAReadOnlyFileWarnsOrBeeps) {
    const QString dir = folderWith({"locked.txt"});
    QFile::setPermissions(dir + "locked.txt", QFile::ReadOwner | QFile::ReadGroup);
    show(dir);
    selectFiles({"locked.txt"});
    // The setting chooses how the refusal is told: with the warning on there is one message and no
    // beep, with it off one beep and no message. In both cases the rename must not begin.
    for (bool warn : {true, false}) {
        settings().WarnReadOnly = warn;
        h.dialogs.asked.clear();
        h.dialogs.beeps = 0;
        run("RENAME");
        // An edit in place would be a QLineEdit inside the view's viewport, so finding none there
        // means that none was opened.
        EXPECT_FALSE(fileView()->viewport()->findChild<QLineEdit*>()) << "no edit starts";
        EXPECT_EQ(h.dialogs.beeps, warn ? 0 : 1);
        ASSERT_EQ(h.dialogs.asked.size(), warn ? 1u : 0u);
        if (warn) {
            EXPECT_EQ(h.dialogs.asked[0].text,
                      "Selected file is ReadOnly. To change file attributes select Properties "
                      "command in menu File and switch off Read Only checkbox.");
        }
    }
}

TEST_F(FileOperationsUi, RenameInPlaceMovesTheFileAndTheRowFollows) {
    const QString dir = folderWith({"b.txt", "c.txt", "z.txt"});
    // The window is really shown in this test because the rename opens an editor inside the view
    // and is finished by a key press sent to it.
    h.show();
    show(dir);
    selectFiles({"z.txt"});
    run("RENAME");
    auto* editor = fileView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText("a.txt");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on its next turn
    EXPECT_TRUE(exists(dir + "a.txt"));
    EXPECT_FALSE(exists(dir + "z.txt"));
    // The new name sorts first, so the row moves from the last place to row 0, and its stored path
    // must be the new one; later commands would otherwise look for z.txt.
    EXPECT_EQ(listed(), QStringList({"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(files().row(0).FullPath, dir + "a.txt");

    // Names that are no plain file name, or that are taken, are refused with a message.
    for (const QString bad : {"", ".", "..", "x/y", "c.txt"}) {
        h.dialogs.asked.clear();
        // Hands the name straight to the model, as if the editor had just committed it. The row is
        // looked up again in each round, so the check does not depend on where b.txt stands.
        files().captionEdited(rowOf("b.txt"), bad);
        EXPECT_EQ(h.dialogs.asked.size(), 1u) << bad.toStdString();
        EXPECT_TRUE(exists(dir + "b.txt"));
        // The last of the refused names is this existing file, and its content shows that the
        // rename did not overwrite it.
        EXPECT_EQ(bytes(dir + "c.txt"), "ID3 c.txt");
    }
    EXPECT_EQ(listed(), QStringList({"a.txt", "b.txt", "c.txt"}));
}

TEST_F(FileOperationsUi, ShellCommandsGetTheirPaths) {
    const QString dir = folderWith({"doc.pdf", "song.mp3"});
    show(dir);
    run("OPEN");  // nothing selected: nothing asked
    selectFiles({"doc.pdf", "song.mp3"});
    // Two files are selected, but the expected calls name doc.pdf alone: these commands act on the
    // first selected file. EXPLORER takes the folder instead.
    run("OPEN");
    run("PRINT");
    run("PROPERTIES");
    run("EXPLORER");
    h.show();
    show(dir);
    // With the focus in the tree, PROPERTIES means the selected folder and no longer the file. Its
    // path is passed without the trailing slash, hence chopped(1) in the expected list.
    h.ui().dirtree1->setFocus();
    run("PROPERTIES");
    // Compares the whole sequence, so a call made by the very first OPEN, with nothing selected,
    // would show up at the front.
    EXPECT_EQ(h.shell.calls.join('|'), QStringList({"open " + dir + "doc.pdf", "print " + dir + "doc.pdf",
                                                    "properties " + dir + "doc.pdf", "explore " + dir,
                                                    "properties " + dir.chopped(1)})
                                           .join('|'));
}

TEST_F(FileOperationsUi, DoubleClickPlaysMediaAndOpensEverythingElse) {
    const QString dir = folderWith({"notes.txt", "README", "song.mp3"});
    show(dir);
    for (const char* name : {"notes.txt", "README"}) {
        selectFiles({name});
        run("OpenPlay1");
        // takeLast removes the call it returns, so the list is empty again for the media file,
        // which must not reach the shell at all.
        EXPECT_EQ(h.shell.calls.takeLast(), "open " + dir + name);
    }
    EXPECT_EQ(entries().count(), 0);

    selectFiles({"song.mp3"});
    // Emits the view's double-click signal itself, which tests the connection to the command
    // without depending on mouse positions.
    fileView()->doubleClicked(files().index(rowOf("song.mp3"), 0));
    EXPECT_EQ(descriptions(), QStringList{"song.mp3"});
    EXPECT_EQ(opened(), QStringList{"song.mp3"});
    // The file became the first entry and plays at once: item 0 of the list, and position 0 in the
    // play order. The list counts as modified from then on.
    EXPECT_EQ(h.player()->playingItem(), 0);
    EXPECT_EQ(h.player()->playOrderIndex(), 0);
    EXPECT_TRUE(entries().modified());
    EXPECT_TRUE(h.shell.calls.isEmpty());
}

// Names that are not UTF-8 (here Latin-1 and a cut-off UTF-8 sequence), made with their raw
// bytes: every command acts on the very file the row shows.
namespace {
// Names are kept as QByteArray here, because turning such bytes into text puts U+FFFD in their
// place and two different names could then look alike. What lies on disk is therefore compared by
// raw bytes, and text is used for what the user sees.
class OddNamesUi : public FileOperationsUi {
protected:
    // The hex escape ends at the dot, since a dot is no hex digit. A letter from a to f right
    // after it would be read as part of the escape and change the name.
    static constexpr const char* Latin1 = "caf\xe9.wav";  // "café.wav" in Latin-1
    static constexpr const char* CutOff = "x\xc3.mp3";     // the first byte of "é" only
    /// A fresh folder with the files `names` (raw bytes), each holding its own name.
    QString rawFolderWith(const QList<QByteArray>& names, const QString& prefix = "odd") {
        const QString dir = folderWith({}, prefix);
        // The path is put together as bytes and does not pass through QString, which could not
        // carry these names unchanged. The content repeats the raw name, so a file can be
        // recognised after it was moved or renamed.
        for (const QByteArray& n : names) TestEnv::writeFileAt(dir.toUtf8() + n, "ID3 " + n);
        return dir;
    }
    static QByteArray at(const QString& dir, const QByteArray& name) { return dir.toUtf8() + name; }
    /// The row listed for the raw `name`, as the list shows it.
    static QString shownName(const QByteArray& name) { return QString::fromUtf8(name); }
    // Finds the row by its displayed text and takes the first match, so a folder must not hold two
    // names that are shown alike. It replaces the present selection; without a match the test
    // fails but goes on.
    void selectRaw(const QByteArray& name) {
        for (int i = 0; i < files().count(); ++i)
            if (files().data(files().index(i, 0), Qt::DisplayRole).toString() == shownName(name)) {
                fileView()->selectionModel()->select(
                    files().index(i, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                return;
            }
        ADD_FAILURE() << "no row shown as " << shownName(name).toStdString();
    }
};
}  // namespace

TEST_F(OddNamesUi, DeleteRemovesTheRealFile) {
    for (const QByteArray& name : {QByteArray(Latin1), QByteArray(CutOff)}) {
        const QString dir = rawFolderWith({name, "keep.txt"});
        show(dir);
        selectRaw(name);
        h.dialogs.asked.clear();
        h.dialogs.answers = {ModalResult::Ok};
        run("DELETE2");
        ASSERT_EQ(h.dialogs.asked.size(), 1u);
        // Shown with U+FFFD where the byte cannot be shown as text.
        EXPECT_EQ(h.dialogs.asked[0].text, "Move the file `" + dir + shownName(name) + "` to the Trash?");
        EXPECT_FALSE(TestEnv::existsAt(at(dir, name))) << name.toHex().constData();
        // The trash must hold the file under its original bytes, not under the text with U+FFFD
        // that the question showed.
        EXPECT_EQ(TestEnv::readFileAt(trash().toUtf8() + "/files/" + name), "ID3 " + name);
        // Compares the names left on disk, so a second file created under the replaced text would
        // be noticed too.
        EXPECT_EQ(TestEnv::namesAt(dir.toUtf8()), QList<QByteArray>{"keep.txt"});
        EXPECT_EQ(listed(), QStringList{"keep.txt"});
    }
}

TEST_F(OddNamesUi, PrintHandsTheRealBytesToThePrintingSystem) {
    const QString dir = rawFolderWith({"caf\xe9.txt", "notes\xff.txt"});
    const QString log = dir + "lp.log";
    // The script lies in a folder of its own and is given to the shell as its print command, so
    // nothing is really printed.
    const QString fakeLp = folderWith({}, "bin") + "lp";
    // The arguments one a line, as bytes; the log appears whole.
    TestEnv::writeFile(fakeLp, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + ".part' && mv '" + log +
                                ".part' '" + log + "'\n")
                                   .toUtf8());
    QFile::setPermissions(fakeLp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    DesktopShell printer;
    printer.setPrintCommand(fakeLp);
    h.shell.realPrinter = &printer;
    show(dir);
    for (const QByteArray& name : {QByteArray("caf\xe9.txt"), QByteArray("notes\xff.txt")}) {
        // Removes the log of the round before; otherwise the wait below would end at once and the
        // old arguments would be compared.
        QFile::remove(log);
        selectRaw(name);
        run("PRINT");
        // The print command runs as a process of its own, so the log is awaited for up to 5
        // seconds. The script writes it under another name and then renames it, so once it exists
        // it can be read whole.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 5000);
        // The first argument must be "--", which by convention ends the options, so that what
        // follows is taken as a file name. The second is the full path with the byte E9 or FF
        // unchanged.
        EXPECT_EQ(TestEnv::readFile(log), "--\n" + at(dir, name) + "\n") << name.toHex().constData();
    }
}

TEST_F(OddNamesUi, RenameKeepsTheBytesTheUserDidNotTouch) {
    const QString dir = rawFolderWith({Latin1});
    h.show();
    show(dir);
    selectRaw(Latin1);
    run("RENAME");  // the file is writable: the edit starts, no read-only warning
    EXPECT_TRUE(h.dialogs.asked.empty());
    auto* editor = fileView()->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // Changes the ending and nothing else, as a user would. The odd byte is in the editor just as
    // a replacement character, and the program has to put the real byte back when the name is
    // committed.
    editor->setText(editor->text().replace(".wav", ".mp3"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on its next turn
    EXPECT_TRUE(h.dialogs.asked.empty());
    EXPECT_EQ(TestEnv::namesAt(dir.toUtf8()), QList<QByteArray>{"caf\xe9.mp3"});
    // The content still has the old name in it, so this is the same file renamed and not a new
    // one.
    EXPECT_EQ(TestEnv::readFileAt(at(dir, "caf\xe9.mp3")), "ID3 caf\xe9.wav");

    // Renamed to text that is UTF-8: the file takes that name.
    files().captionEdited(0, QString::fromUtf8("caf\u00e9.mp3"));
    EXPECT_TRUE(h.dialogs.asked.empty());
    // As UTF-8 the letter is the two bytes C3 A9, where the name before had the single byte E9.
    EXPECT_EQ(TestEnv::namesAt(dir.toUtf8()), QList<QByteArray>{"caf\xc3\xa9.mp3"});
    EXPECT_EQ(TestEnv::readFileAt(at(dir, "caf\xc3\xa9.mp3")), "ID3 caf\xe9.wav");
    EXPECT_EQ(listed(), QStringList{QString::fromUtf8("caf\u00e9.mp3")});
}

TEST_F(OddNamesUi, CopyAndMoveCarryTheRealFileAndAskAboutTheRealOne) {
    for (bool move : {false, true}) {
        const QString from = rawFolderWith({Latin1, CutOff}, "from");
        const QString to = folderWith({}, "to");
        // Puts a file with exactly the same bytes in its name into the target. Latin1 therefore
        // conflicts and CutOff does not, so one question is expected and one answer is enough.
        TestEnv::writeFileAt(at(to, Latin1), "old");
        show(from);
        QItemSelectionModel* s = fileView()->selectionModel();
        // The rows are added by index, because selectRaw would drop the first one when selecting
        // the second.
        s->select(files().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        s->select(files().index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        shown.clear();
        answerConfirm({ModalResult::Yes});
        copyOrMoveSelected(to, move);

        // The conflict was found: the file there has the same bytes.
        EXPECT_EQ(shown, QStringList{to + shownName(Latin1) + " <- " + from + shownName(Latin1)});
        EXPECT_EQ(TestEnv::namesAt(to.toUtf8()), (QList<QByteArray>{Latin1, CutOff})) << move;
        EXPECT_EQ(TestEnv::readFileAt(at(to, Latin1)), "ID3 " + QByteArray(Latin1));
        EXPECT_EQ(TestEnv::readFileAt(at(to, CutOff)), "ID3 " + QByteArray(CutOff));
        // After a move the source folder must be empty; after a copy both files are still there
        // under their raw names.
        const QList<QByteArray> left = move ? QList<QByteArray>{} : QList<QByteArray>{Latin1, CutOff};
        EXPECT_EQ(TestEnv::namesAt(from.toUtf8()), left);
    }
}

TEST_F(OddNamesUi, ShellCommandsDragsAndTheDoubleClickGetTheRealBytes) {
    const QString dir = rawFolderWith({Latin1, "notes\xff.txt"});
    show(dir);
    // A recorded call is a verb, a space and the path. Cutting at the first space keeps further
    // spaces in the path, and encoding the rest gives the bytes that the program would hand to the
    // system.
    const auto nativeOf = [](const QString& call) {
        return FileNames::encode(call.mid(call.indexOf(' ') + 1));  // "verb path"
    };
    selectRaw("notes\xff.txt");
    run("OPEN");
    run("PROPERTIES");
    run("OpenPlay1");  // no media: opened
    ASSERT_EQ(h.shell.calls.size(), 3);
    for (const QString& call : h.shell.calls) EXPECT_EQ(nativeOf(call), at(dir, "notes\xff.txt")) << call.toStdString();

    // A drag out of the list carries the bytes percent-encoded.
    std::unique_ptr<QMimeData> drag(files().mimeData({files().index(0, 0)}));
    ASSERT_EQ(drag->urls().size(), 1);
    // The byte E9 appears as %E9. Had the name gone through text, the URL would hold the encoded
    // replacement character instead and point to no file.
    EXPECT_EQ(drag->urls()[0].toEncoded(), "file://" + dir.toUtf8() + "caf%E9.wav");
    // The first call is the one from OPEN; mid(5) skips the five characters of "open " and leaves
    // the path.
    EXPECT_EQ(DesktopShell::urlFor(h.shell.calls[0].mid(5)).toEncoded(),
              "file://" + dir.toUtf8() + "notes%FF.txt");

    // A media file of that name cannot be kept in a play list (UTF-8 text): the double-click
    // names it, adds nothing and plays nothing.
    h.shell.calls.clear();
    selectRaw(Latin1);
    run("OpenPlay1");
    EXPECT_EQ(entries().count(), 0);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(h.shell.calls.isEmpty());
    ASSERT_EQ(h.dialogs.messages().size(), 1);
    // The message spells the odd byte out as a backslash, x and E9, so the user can tell which
    // file is meant although the letter cannot be shown.
    EXPECT_TRUE(h.dialogs.messages()[0].contains(dir + "caf\\xE9.wav")) << h.dialogs.messages()[0].toStdString();
    EXPECT_TRUE(h.dialogs.messages()[0].contains("not UTF-8"));
}

TEST_F(OddNamesUi, AFolderWhoseNameIsNotUtf8IsListedAndWorkedIn) {
    const QString parent = folderWith({}, "music");
    const QByteArray folder = at(parent, "m\xfcsik");  // "müsik" in Latin-1
    // Made with the system call, because the folder's name is not UTF-8 and is given here as raw
    // bytes.
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    TestEnv::writeFileAt(folder + "/a.wav", "ID3");
    h.show();
    // The tree takes text, so the raw path goes through FileNames::decode, whose result must lead
    // back to the same bytes. The label in the tree is compared with the plain conversion, which
    // has U+FFFD in it.
    show(FileNames::decode(folder + "/"));
    EXPECT_EQ(h.ui().dirtree1->currentIndex().data().toString(), shownName("m\xfcsik"));
    EXPECT_EQ(listed(), QStringList{"a.wav"});

    // New folders have to end up inside the folder with the odd name. A path built from its
    // displayed text would miss it, or make a second folder beside it.
    h.dialogs.texts = {QString("new/inner")};
    run("MKDIR");
    EXPECT_EQ(TestEnv::namesAt(folder), (QList<QByteArray>{"a.wav", "new"}));
    EXPECT_EQ(TestEnv::namesAt(folder + "/new"), QList<QByteArray>{"inner"});

    selectFiles({"a.wav"});
    h.dialogs.answers = {ModalResult::Ok};
    run("DELETE2");
    EXPECT_EQ(TestEnv::namesAt(folder), QList<QByteArray>{"new"});
}

TEST_F(FileOperationsUi, AFolderChangeDuringAWalkNeitherRedirectsNorBreaksIt) {
    // The user picked two files of A, then another folder of the tree was listed while the
    // first question waited (a click just before the command, whose delay ran out meanwhile).
    enum Walk { Delete, Drop };
    // Each walk is tried with three files in the new folder and with none. The picked rows 0 and 1
    // would then mean b1.mp3 and b2.mp3, or no row at all, so a walk that looked up its files by
    // row number would take the wrong ones or run past the end of the list.
    const struct {
        Walk walk;
        QStringList inNewFolder;
    } cases[] = {{Delete, {"b1.mp3", "b2.mp3", "b3.mp3"}}, {Delete, {}},
                 {Drop, {"b1.mp3", "b2.mp3", "b3.mp3"}}, {Drop, {}}};
    for (const auto& c : cases) {
        const std::string name = (c.walk == Delete ? "F8, " : "drop, ") +
                                 std::to_string(c.inNewFolder.size()) + " files in the new folder";
        const QString a = folderWith({"a1.mp3", "a2.mp3", "a3.mp3"}, "a");
        const QString b = folderWith(c.inNewFolder, "b");
        const QString to = folderWith({}, "to");
        // The files a1 and a2 make the drop ask twice. The files b1 and b2 are there to be found
        // replaced if the walk went over to the new folder.
        for (const char* n : {"a1.mp3", "a2.mp3", "b1.mp3", "b2.mp3"}) TestEnv::writeFile(to + n, "old");
        show(a);
        selectFiles({"a1.mp3", "a2.mp3"});
        h.dialogs.asked.clear();
        h.dialogs.answers = {ModalResult::Ok, ModalResult::Ok};
        shown.clear();
        answerConfirm({ModalResult::Yes, ModalResult::Yes});
        bool switched = false;
        h.dialogs.whileAsked = [&](const ScriptedDialogs::Asked&) {
            // std::exchange returns the old value and sets the flag, so the folder is switched at
            // the first question and the second one leaves it alone.
            if (!std::exchange(switched, true)) show(b);
        };
        if (c.walk == Delete) run("DELETE2");
        else runGuarded(h.dialogs, [&] { copyOrMoveSelected(to, /*move=*/true); });
        // The hook refers to variables of this round of the loop, so it is taken out before they
        // go out of scope.
        h.dialogs.whileAsked = nullptr;

        QStringList asked;
        for (const auto& q : h.dialogs.asked) asked << q.kind + ": " + q.text;
        if (c.walk == Delete) {
            EXPECT_EQ(asked, QStringList({"message: Move the file `" + a + "a1.mp3` to the Trash?",
                                          "message: Move the file `" + a + "a2.mp3` to the Trash?"}))
                << name;
            EXPECT_FALSE(exists(a + "a1.mp3")) << name;
            EXPECT_FALSE(exists(a + "a2.mp3")) << name;
        } else {
            // In the drop case the texts are not compared here, since `shown` holds the paths. A
            // count of two means that no error message was added to the two dialogs.
            EXPECT_EQ(asked.size(), 2) << name;  // the two Confirm dialogs, no message
            EXPECT_EQ(shown, QStringList({to + "a1.mp3 <- " + a + "a1.mp3", to + "a2.mp3 <- " + a + "a2.mp3"}))
                << name;
            EXPECT_EQ(bytes(to + "a1.mp3"), "ID3 a1.mp3") << name;
            EXPECT_EQ(bytes(to + "a2.mp3"), "ID3 a2.mp3") << name;
            EXPECT_EQ(bytes(to + "b1.mp3"), "old") << name;
            EXPECT_EQ(bytes(to + "b2.mp3"), "old") << name;
        }
        // The third file of the first folder was not picked and must be untouched after either
        // walk.
        EXPECT_EQ(bytes(a + "a3.mp3"), "ID3 a3.mp3") << name;
        // The files of the folder that was switched to have the same row numbers as the picked
        // ones, so they are the ones at risk.
        for (const QString& n : c.inNewFolder) EXPECT_EQ(bytes(b + n), "ID3 " + n.toUtf8()) << name;
        // Once the walk is over, the list shows the folder the tree moved to.
        EXPECT_EQ(listed(), c.inNewFolder) << name;
    }
}

TEST_F(FileOperationsUi, TheFolderTreeTakesOnlyTheFileListsDraggedRows) {
    // In each case the file list's selection is z.mp3 by the time of the drop (hot tracking
    // selects the row a pointer rests on); the drag itself carries what its view dragged.
    const QString fromPlayList = folderWith({"p.mp3"}, "listed");
    // The name of the widget the drag starts from, and the files that must then arrive in the
    // target. An empty list means that the drop has to be refused.
    const struct {
        const char* source;
        QStringList movedThere;
    } cases[] = {{"ListView1", {"x.mp3"}}, {"PlayList", {}}, {"TreeView1", {}}, {"dirtree1", {}}};
    for (const auto& c : cases) {
        const QString from = folderWith({"x.mp3", "y.mp3", "z.mp3"}, "from");
        const QString to = folderWith({}, "to");
        show(from);
        selectFiles({"x.mp3"});
        // The drag's data is made while x.mp3 is selected. The selection changes to z.mp3 before
        // the drop, so moving z.mp3 would mean that the drop read the selection and not the data.
        std::unique_ptr<QMimeData> fromFiles(files().mimeData(fileView()->selectionModel()->selectedIndexes()));
        // The play list is shared by the rounds of the loop, so it is emptied first and entry 0 is
        // the one added here.
        entries().clear();
        PlayListEntry e;
        e.Path = fromPlayList + "p.mp3";
        e.Description = "p.mp3";
        entries().appendEntries({e});
        selectEntries({0});
        std::unique_ptr<QMimeData> fromEntries(entries().mimeData(playList()->selectionModel()->selectedIndexes()));
        selectFiles({"z.mp3"});

        QObject* source = form().findChild<QObject*>(c.source);
        ASSERT_NE(source, nullptr) << c.source;
        // The three other sources all bring the play list's data, which holds a path to a real
        // file. The drop therefore has to be refused because of where it comes from, not because
        // there is nothing in it.
        const QMimeData* data = source == fileView() ? fromFiles.get() : fromEntries.get();
        EXPECT_EQ(drop().TakesDragFrom(source), !c.movedThere.isEmpty()) << c.source;
        // Without a modifier the drop is a move, so for the file list x.mp3 has to leave its
        // folder, and for the other sources it has to stay.
        drop().DropOnFolder(source, data, to, Qt::NoModifier);

        EXPECT_EQ(QDir(to).entryList(QDir::Files), c.movedThere) << c.source;
        EXPECT_EQ(exists(from + "x.mp3"), c.movedThere.isEmpty()) << c.source;
        EXPECT_TRUE(exists(from + "z.mp3")) << c.source;
        EXPECT_TRUE(exists(fromPlayList + "p.mp3")) << c.source;
        EXPECT_TRUE(h.dialogs.asked.empty()) << c.source;
    }
}

TEST_F(FileOperationsUi, DeletingASymbolicLinkLeavesItsTargetAsItWas) {
    const QString outside = folderWith({"target.mp3"}, "outside");
    QFile::setPermissions(outside + "target.mp3", QFile::ReadOwner | QFile::ReadGroup);  // 0440
    const QString dir = folderWith({"plain.mp3"});
    ASSERT_TRUE(QFile::link(outside + "target.mp3", dir + "link.mp3"));
    // The target of this link does not exist, so the link can be deleted just by its own name;
    // following it leads nowhere.
    ASSERT_TRUE(QFile::link(outside + "gone.mp3", dir + "dangling.mp3"));
    show(dir);
    ASSERT_EQ(listed(), QStringList({"dangling.mp3", "link.mp3", "plain.mp3"}));
    selectFiles({"dangling.mp3", "link.mp3"});
    h.dialogs.answers = {ModalResult::Ok, ModalResult::Ok};
    run("DELETE2");

    EXPECT_EQ(h.dialogs.asked.size(), 2u);
    // Asks about the link itself. exists() follows links and would be false for the dangling one
    // even if it were still there, so it would prove nothing here.
    EXPECT_FALSE(QFileInfo(dir + "link.mp3").isSymLink());
    EXPECT_FALSE(QFileInfo(dir + "dangling.mp3").isSymLink());
    struct stat target {};
    // Read through the target's own path: deleting a link must not touch the permissions of the
    // file behind it. The mask 07777 keeps the permission bits and drops the file type, which
    // leaves 0440 as set above.
    ASSERT_EQ(::stat(QFile::encodeName(outside + "target.mp3").constData(), &target), 0);
    EXPECT_EQ(target.st_mode & 07777, 0440u);
    EXPECT_EQ(bytes(outside + "target.mp3"), "ID3 target.mp3");
    EXPECT_FALSE(exists(outside + "gone.mp3"));
    EXPECT_EQ(listed(), QStringList{"plain.mp3"});
}
