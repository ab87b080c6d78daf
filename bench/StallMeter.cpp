/*
 * Parses Linux's per-process status text for the resident memory figure.
 */
#include "StallMeter.h"

#include <QFile>

long residentKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return 0;
    // From "VmRSS: 1234 kB" this takes 1234.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
