// The rules of what the media-player interface shows, without a bus.
#include "desktop/Mpris.h"
#include "desktop/MprisAdaptors.h"
#include "desktop/MprisState.h"
#include "support/FakeMprisPlayer.h"
#include "support/TestEnv.h"

#include <QDBusObjectPath>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
// Checks the functions that turn an MprisView, a snapshot of the player, into what the
// media-player interface publishes: status, loop mode, metadata, abilities and the difference
// between two property maps. Several tests copy this snapshot of a playing file and change one
// field, so that a failure points at the rule for that field. The later tests cover which URIs are
// refused and how an Mpris object behaves without a bus. The last two hold the installed desktop
// entry against the names and media types the program reports on the bus.
MprisView playingFile() {
    MprisView v;
    v.isPlaying = true;
    v.playState = 1;
    v.mediaKind = 0;
    v.playingItem = 4;
    v.playingPath = "/music/Night Song.wav";
    v.description = "Night Song";
    v.titleBox = "Night Song";
    v.trackLengthMs = 65000;
    v.entryCount = 7;
    v.seekable = true;
    return v;
}
}  // namespace

// isPlaying decides first: while it is false, playState 3 and playState 1 both give Stopped. While
// it is true, 1 gives Playing, and 2 and 0 both give Paused, so the reported status stays steady
// while the window's pause display blinks.
TEST(MprisState, PlaybackStatusFollowsIsPlayingAndThePauseBlink) {
    struct Case {
        bool isPlaying;
        int playState;
        const char* status;
    };
    const Case cases[] = {
        {false, 3, "Stopped"}, {true, 1, "Playing"}, {true, 2, "Paused"},
        {true, 0, "Paused"},   // the blank phase of the blink
        {false, 1, "Stopped"},  // a manual step found no further entry
    };
    for (const Case& c : cases) {
        MprisView v;
        v.isPlaying = c.isPlaying;
        v.playState = c.playState;
        EXPECT_EQ(MprisPlaybackStatus(v), c.status) << c.isPlaying << " " << c.playState;
    }
}

TEST(MprisState, LoopStatusMapsContinuousPlayAndKeepsItForTrack) {
    EXPECT_EQ(MprisLoopStatus(false), "None");
    EXPECT_EQ(MprisLoopStatus(true), "Playlist");
    // Run with both current values to show that None and Playlist override the present setting.
    // Track has no counterpart in a plain on/off flag, so it leaves the setting as it is, and so
    // does an empty status.
    for (bool current : {false, true}) {
        EXPECT_FALSE(MprisLoopFromStatus("None", current));
        EXPECT_TRUE(MprisLoopFromStatus("Playlist", current));
        EXPECT_EQ(MprisLoopFromStatus("Track", current), current);
        EXPECT_EQ(MprisLoopFromStatus("", current), current);
    }
}

TEST(MprisState, MetadataOfAFileACdTrackAndNothing) {
    const MprisView file = playingFile();
    QVariantMap m = MprisMetadata(file);
    // The row goes into the track id unshifted: playingItem 4 ends the path with 4.
    EXPECT_EQ(m.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/kestrane/Sonabel/Entry/4");
    EXPECT_EQ(m.value("xesam:title").toString(), "Night Song");
    // The view counts in milliseconds and the interface in microseconds: 65000 * 1000 = 65000000.
    EXPECT_EQ(m.value("mpris:length").toLongLong(), 65000000LL);
    // The type is checked apart from the value because toLongLong() would convert a plain int too,
    // while the bus signature follows the stored type and the interface defines the length as a
    // 64-bit integer.
    EXPECT_EQ(m.value("mpris:length").metaType(), QMetaType::fromType<qlonglong>());
    EXPECT_EQ(m.value("xesam:url").toString(), "file:///music/Night%20Song.wav");

    MprisView noDescription = file;
    // With neither a description nor a title tag, the last part of the path serves as the title.
    noDescription.description.clear();
    EXPECT_EQ(MprisTitle(noDescription), "Night Song.wav");

    MprisView cd = file;
    // Media kind 2 takes the title from titleBox, although the description copied from the file is
    // still set.
    cd.mediaKind = 2;
    cd.titleBox = "Intro / Live at Home / The Band";
    EXPECT_EQ(MprisMetadata(cd).value("xesam:title").toString(), "Intro / Live at Home / The Band");

    // With nothing playing the map shrinks to the track id. It holds the path that the MPRIS
    // specification reserves for no track, since a D-Bus object path cannot be empty.
    m = MprisMetadata(MprisView{});
    EXPECT_EQ(m.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(m.value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");
}

TEST(MprisState, TagsOfTheFileGoIntoTheMetadata) {
    MprisView v = playingFile();
    v.playingPath = "/music/03 night.flac";
    v.description = "03 night.flac";  // as added: the file name
    // The title tag wins here because the description is just the file name, which counts as not
    // written by the user.
    v.tags = MediaTags{"Night Song", "The Band", "Live at Home", 3};
    const QVariantMap m = MprisMetadata(v);
    EXPECT_EQ(m.value("xesam:title").toString(), "Night Song");
    // The artist is published as a list of strings even for a single name, as the interface
    // defines it.
    EXPECT_EQ(m.value("xesam:artist").toStringList(), QStringList{"The Band"});
    EXPECT_EQ(m.value("xesam:album").toString(), "Live at Home");
    EXPECT_EQ(m.value("xesam:trackNumber").toInt(), 3);
    EXPECT_EQ(m.value("xesam:trackNumber").metaType(), QMetaType::fromType<int>());

    // A description the user wrote wins over the tag; an empty one falls back to it.
    MprisView edited = v;
    edited.description = "My favourite";
    EXPECT_EQ(MprisTitle(edited), "My favourite");
    edited.description.clear();
    EXPECT_EQ(MprisTitle(edited), "Night Song");

    // Missing tags are left out rather than sent empty.
    MprisView untagged = v;
    // Without tags the description is used again, so the title returns to the file name.
    untagged.tags = MediaTags{};
    const QVariantMap bare = MprisMetadata(untagged);
    EXPECT_EQ(bare.value("xesam:title").toString(), "03 night.flac");
    // contains() is asked rather than value(), because value() of an absent key reads as empty too
    // and could not tell a key left out from one sent empty.
    for (const char* key : {"xesam:artist", "xesam:album", "xesam:trackNumber"})
        EXPECT_FALSE(bare.contains(key)) << key;

    // A CD track keeps its titles in the title alone.
    MprisView cd = v;
    cd.mediaKind = 2;
    cd.titleBox = "Intro / Live / Band";
    EXPECT_EQ(MprisMetadata(cd).value("xesam:title").toString(), "Intro / Live / Band");
    EXPECT_FALSE(MprisMetadata(cd).contains("xesam:artist"));
}

TEST(MprisState, AbilitiesFollowTheListAndTheEntryPlaying) {
    const QVariantMap playing = MprisPlayerProperties(playingFile());
    for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek"})
        EXPECT_TRUE(playing.value(name).toBool()) << name;

    MprisView stopped;
    // Entries in the list are enough for CanPlay; pausing also needs something playing.
    stopped.entryCount = 3;
    const QVariantMap s = MprisPlayerProperties(stopped);
    EXPECT_TRUE(s.value("CanPlay").toBool());
    EXPECT_FALSE(s.value("CanPause").toBool());
    EXPECT_FALSE(s.value("CanSeek").toBool());

    MprisView empty;
    const QVariantMap e = MprisPlayerProperties(empty);
    for (const char* name : {"CanGoNext", "CanGoPrevious", "CanPlay"}) EXPECT_FALSE(e.value(name).toBool()) << name;

    // One condition is removed at a time: an unknown length of 0 or a disabled slider is enough to
    // withdraw CanSeek, although the file is still playing.
    MprisView unknownLength = playingFile();
    unknownLength.trackLengthMs = 0;
    EXPECT_FALSE(MprisPlayerProperties(unknownLength).value("CanSeek").toBool());
    MprisView sliderOff = playingFile();
    sliderOff.seekable = false;
    EXPECT_FALSE(MprisPlayerProperties(sliderOff).value("CanSeek").toBool());
}

TEST(MprisState, OnlyWhatChangedIsAnnounced) {
    const MprisView before = playingFile();
    const QVariantMap a = MprisPlayerProperties(before);
    EXPECT_TRUE(MprisChangedProperties(a, MprisPlayerProperties(before)).isEmpty());

    MprisView paused = before;
    paused.playState = 2;
    EXPECT_EQ(MprisChangedProperties(a, MprisPlayerProperties(paused)).keys(), QStringList{"PlaybackStatus"});

    MprisView nextEntry = before;  // the same length, another row: the track id differs
    // The row enters the properties through the track id alone, so Metadata is the one key that
    // differs.
    nextEntry.playingItem = 5;
    EXPECT_EQ(MprisChangedProperties(a, MprisPlayerProperties(nextEntry)).keys(), QStringList{"Metadata"});

    MprisView modes = before;
    modes.loop = true;
    modes.shuffle = true;
    EXPECT_EQ(MprisChangedProperties(a, MprisPlayerProperties(modes)).keys(),
              (QStringList{"LoopStatus", "Shuffle"}));

    // Compared with an empty map, the whole set counts as changed, so a first announcement with no
    // earlier state leaves nothing out.
    EXPECT_EQ(MprisChangedProperties({}, a).size(), a.size());
}

TEST(MprisState, OpenUriTakesExistingLocalMediaFilesOnly) {
    const QString dir = TestEnv::makeTempDir("open");
    TestEnv::writeFile(dir + "/song.wav", "RIFF");
    TestEnv::writeFile(dir + "/notes.txt", "x");
    // The name is passed as bytes because a lone 0xE9 is not valid UTF-8. The file does exist, so
    // its refusal below comes from the name and not from a missing file.
    TestEnv::writeFileAt(dir.toUtf8() + "/caf\xe9.wav", "RIFF");
    const QString song = QUrl::fromLocalFile(dir + "/song.wav").toString();

    QString path;
    EXPECT_EQ(MprisOpenRefusal(song, &path), "");
    EXPECT_EQ(path, dir + "/song.wav");

    struct Case {
        QString uri;
        const char* refusalStart;
    };
    // The cases also fix the order of the checks: the path with a line break is not created, yet
    // the line break is reported and not a missing file. notes.txt exists, so it is refused for
    // its type.
    const Case cases[] = {
        {"http://example.invalid/song.mp3", "Sonabel opens only local files"},
        {"song.wav", "Sonabel opens only local files"},
        {QUrl::fromLocalFile(dir + "/gone.wav").toString(), "File not found"},
        {QUrl::fromLocalFile(dir + "/notes.txt").toString(), "Not a media file"},
        {QUrl::fromLocalFile(dir + "/two\nlines.wav").toString(QUrl::FullyEncoded),
         "A path with a line break cannot be stored"},
        // "caf\xE9.wav": a Latin-1 name, whose byte UTF-8 text cannot hold.
        {"file://" + dir + "/caf%E9.wav", "A path that is not UTF-8 text cannot be stored"},
    };
    for (const Case& c : cases) {
        // Refilled for each case, so a refusal that still wrote to the output path would show.
        path = "untouched";
        EXPECT_TRUE(MprisOpenRefusal(c.uri, &path).startsWith(c.refusalStart)) << c.uri.toStdString();
        EXPECT_EQ(path, "untouched");
    }
}

// attach() turns down a connection that is not connected and leaves the object detached, with an
// empty service name. The calls after it must be harmless in that state, so callers need not ask
// attached() first.
TEST(MprisState, WithoutAConnectedBusNothingIsPutOnIt) {
    FakeMprisPlayer player;
    Mpris mpris(player);
    EXPECT_FALSE(mpris.attach(QDBusConnection::sessionBus()));  // the test process has none
    EXPECT_FALSE(mpris.attached());
    EXPECT_EQ(mpris.serviceName(), "");
    mpris.refresh();  // nothing to send to, and no complaint
    mpris.announceSeek();
}

TEST(MprisState, ThePlayerNamesTheInstalledDesktopEntryAndItsWindow) {
    FakeMprisPlayer player;
    Mpris mpris(player);
    // The adaptor is found as a child of the Mpris object, so it exists from construction on and
    // needs no attach().
    MprisRootAdaptor* root = mpris.findChild<MprisRootAdaptor*>();
    ASSERT_NE(root, nullptr);
    const QString entry = QString::fromUtf8(SONABEL_DESKTOP_FILE);
    // DesktopEntry() is the file's name without its suffix; a desktop looks the entry up by it.
    EXPECT_EQ(QFileInfo(entry).fileName(), root->DesktopEntry() + ".desktop");
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup("Desktop Entry");
    EXPECT_EQ(desktop.value("Exec").toString(), "sonabel %U");
    // The window's class on X11 is the program's name: the entry claims it.
    EXPECT_EQ(desktop.value("StartupWMClass").toString(), root->DesktopEntry());
    // Not started through the bus: the entry must not say it is.
    EXPECT_FALSE(desktop.contains("DBusActivatable"));
}

TEST(MprisState, TheDesktopEntryAndTheBusNameTheSameMediaTypes) {
    QFile entry(QString::fromUtf8(SONABEL_DESKTOP_FILE));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QStringList claimed;
    // mid(9) cuts off the nine characters of "MimeType=". The list may end with a semicolon, and
    // SkipEmptyParts drops the empty part that would follow it.
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.startsWith("MimeType="))
            claimed = QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
    // The file manager's "Open With" and the bus's SupportedMimeTypes offer the same files,
    // and an inserted audio CD too.
    EXPECT_EQ(claimed, MprisMimeTypes() << "x-content/audio-cdda");
    // The comparison above would still pass if both lists lost the same type, so some types are
    // also asked for by name.
    for (const char* type : {"audio/flac", "audio/x-opus+ogg", "audio/mp4", "video/webm",
                             "video/x-matroska", "video/mp4", "audio/mpeg"})
        EXPECT_TRUE(claimed.contains(type)) << type;
}
