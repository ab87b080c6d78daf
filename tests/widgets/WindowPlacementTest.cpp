/*
 * Checks how a window's geometry and show state are written to an INI store and brought back. Most
 * tests work in pairs: one widget is placed and saved, or the store is prepared by hand, then
 * restore() runs and the widget is compared with what was stored or with the designed size. The
 * widget's section name keys its entries, so several windows share one file. The later tests put a
 * pipe, a folder or a full disk in the way and expect the designed size or an unchanged store.
 */
#include "widgets/WindowPlacement.h"
#include "support/TestEnv.h"
#include "support/WriteFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
const QSize kDesigned(658, 489);
// Call once per test and keep the string, because the saving and the restoring object must name
// the same file.
QString freshStore() { return TestEnv::makeTempDir("place") + "/Kestrane/Sonabel.conf"; }
}  // namespace

TEST(WindowPlacement, FirstShowIsCentredAtTheDesignedSize) {
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, freshStore());
    p.restore();
    EXPECT_EQ(w.size(), kDesigned);
    const QRect screen = w.screen()->availableGeometry();
    const QPoint centre = QRect(w.pos(), kDesigned).center();
    // One pixel of slack covers integer rounding: QRect::center() halves left plus right, so a 658
    // wide rectangle at 0 ends at 657 and has its centre at 328.
    EXPECT_LE(std::abs(centre.x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(centre.y() - screen.center().y()), 1);
}

TEST(WindowPlacement, PositionSizeAndStateComeBackPerSection) {
    const QString store = freshStore();
    {
        QWidget w;
        WindowPlacement p(&w, "TForm1", kDesigned, store);
        w.setGeometry(40, 50, 500, 400);
        w.show();
        p.save();
        QWidget dialog;
        WindowPlacement d(&dialog, "TOptForm", QSize(440, 342), store);
        dialog.setGeometry(70, 80, 440, 342);
        dialog.show();
        dialog.setWindowState(Qt::WindowMaximized);
        // This second save goes to the same file, so the TForm1 checks below also prove that it
        // leaves the other section in place.
        d.save();
    }
    QSettings raw(store, QSettings::IniFormat);
    EXPECT_EQ(raw.value("TForm1/ShowCmd").toString(), "1");
    EXPECT_EQ(raw.value("TOptForm/ShowCmd").toString(), "3");
    EXPECT_EQ(raw.value("TForm1/Geometry").typeId(), QMetaType::QByteArray);

    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    p.restore();
    w.show();
    EXPECT_EQ(w.geometry(), QRect(40, 50, 500, 400));
    EXPECT_FALSE(w.isMaximized());
    QWidget dialog;
    WindowPlacement d(&dialog, "TOptForm", QSize(440, 342), store);
    d.restore();
    EXPECT_TRUE(dialog.windowState() & Qt::WindowMaximized);
}

TEST(WindowPlacement, MinimisedStateIsAppliedAtTheFirstShowOnly) {
    const QString store = freshStore();
    {
        QSettings raw(store, QSettings::IniFormat);
        // Only the state is stored, without a Geometry entry, so restore() has to minimise and
        // still fall back to the designed size.
        raw.setValue("TForm1/ShowCmd", "2");
    }
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    p.restore();
    EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(w.size(), kDesigned);  // no stored geometry
    w.setWindowState(Qt::WindowNoState);  // back from the tray
    // The store still says 2 here, so the same object must not apply the stored state a second
    // time.
    p.restore();
    EXPECT_FALSE(w.windowState() & Qt::WindowMinimized);
}

TEST(WindowPlacement, TheSessionsMovesSurviveAShowFromTheTray) {
    const QString store = freshStore();
    {
        QWidget w;
        WindowPlacement p(&w, "TForm1", kDesigned, store);
        w.setGeometry(40, 50, 500, 400);
        w.show();
        p.save();
    }
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    p.restore();
    w.show();
    ASSERT_EQ(w.geometry(), QRect(40, 50, 500, 400));
    w.setGeometry(120, 130, 600, 420);  // moved and resized in this session
    w.hide();                           // into the tray
    // Nothing was saved since the move, so the store still holds 40, 50, 500, 400; applying it
    // again would undo the user's change.
    p.restore();                        // and back
    w.show();
    EXPECT_EQ(w.geometry(), QRect(120, 130, 600, 420));
}

TEST(WindowPlacement, ANamedPipeInTheStoresPlaceIsNeitherReadNorReplaced) {
    const QString store = freshStore();
    // mkfifo() does not create parent folders, so the path must exist first.
    QDir().mkpath(QFileInfo(store).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(store).constData(), 0600), 0);
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    p.restore();  // would wait for a writer for good
    EXPECT_EQ(w.size(), kDesigned);
    p.save();
    // A save that renamed a new file over the path would leave a regular file here.
    EXPECT_FALSE(QFileInfo(store).isFile());  // still the pipe
}

TEST(WindowPlacement, APositionFromAnotherScreenDensityIsNotApplied) {
    const QString store = freshStore();
    {
        QWidget w;
        WindowPlacement p(&w, "TForm1", kDesigned, store);
        w.setGeometry(10, 10, 300, 200);
        p.save();
        QSettings raw(store, QSettings::IniFormat);
        // No real screen reports 1, so the density cannot match and the saved 300 by 200 must give
        // way to the designed size.
        raw.setValue("TForm1/PixelsPerInch", "1");
    }
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    p.restore();
    EXPECT_EQ(w.size(), kDesigned);
}

TEST(WindowPlacement, AnUnwritableStoreDoesNotThrow) {
    const QString store = freshStore();
    QDir().mkpath(store);  // a folder where the file should be
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    EXPECT_NO_THROW(p.save());
    EXPECT_NO_THROW(p.restore());
    EXPECT_EQ(w.size(), kDesigned);
}

TEST(WindowPlacement, ASaveThatFallsShortKeepsTheWholeStoreAndSaysSo) {
    const QString store = freshStore();
    QByteArray text = "[Main]\nWebSiteUrl=http://mirror.example.org/\n\n[Notes]\n";
    for (int n = 0; n < 60; ++n) text += "note" + QByteArray::number(n) + "=kept by hand\n";
    TestEnv::writeFile(store, text);
    QWidget w;
    WindowPlacement p(&w, "TForm1", kDesigned, store);
    w.setGeometry(40, 50, 500, 400);
    bool saved = true;
    {
        // The existing text alone is 1244 bytes, far above the limit of 256, so a full rewrite
        // must fail partway. The block ends the shortage before the retry below.
        TestEnv::FullDisk full(256);  // the lock file fits, the new store does not
        saved = p.save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(TestEnv::readFile(store), text);
    // Hidden files are listed too, so a leftover lock or partial file would show up even with a
    // leading dot.
    EXPECT_EQ(QDir(QFileInfo(store).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Sonabel.conf"});

    // With space back, the same object must succeed, adding its section while keeping the entries
    // it does not own, down to the last note.
    EXPECT_TRUE(p.save());
    QSettings raw(store, QSettings::IniFormat);
    EXPECT_EQ(raw.value("Main/WebSiteUrl").toString(), "http://mirror.example.org/");
    EXPECT_EQ(raw.value("Notes/note59").toString(), "kept by hand");
    EXPECT_EQ(raw.value("TForm1/ShowCmd").toString(), "1");
}
