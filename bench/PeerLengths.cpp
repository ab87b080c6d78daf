/*
 * Runs a helper script as a child process, blocks until it ends, and parses its standard output
 * into one printed row with the ratio of the two times.
 */
#include "PeerLengths.h"

#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

void printPeerLengths(const QString& folder, int files, double ownMs) {
    QProcess peer;
    // Errors go straight to the console, so the output parsed below holds standard output alone.
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{folder};
    // Its play list's total can only be read entry by entry: checked on the smaller folders.
    if (files <= 10000) args << "--total";
    peer.start(QStringLiteral(SONABEL_BENCH_DIR "/peer-audacious-lengths"), args);
    // Ten minutes in milliseconds; a helper that fails to start also ends up here.
    if (!peer.waitForFinished(600000)) {
        std::printf("  %-34s did not finish\n", "Audacious, lengths of the folder");
        return;
    }
    const QString out = QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
    const auto ms = QRegularExpression("ms=(\\d+) entries=(\\d+)").match(out);
    if (!ms.hasMatch()) {
        std::printf("  %-34s %s\n", "Audacious, lengths of the folder", qPrintable(out));
        return;
    }
    const double peerMs = ms.captured(1).toDouble();
    // Everything after the first line; one-line output leaves this empty, and the row then drops
    // its comma.
    const QString total = out.section('\n', 1).trimmed();
    std::printf("  %-34s %8.0f ms for %s entries%s%s; Sonabel / Audacious %.2f\n",
                "Audacious, lengths of the folder", peerMs, qPrintable(ms.captured(2)),
                total.isEmpty() ? "" : ", ", qPrintable(total), peerMs > 0 ? ownMs / peerMs : 0.0);
}
