#pragma once
// The fixed-size numbers that media files are made of, as the tests write such files byte by byte.
#include <QByteArray>
#include <QtEndian>

inline QByteArray Le16(quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; }
inline QByteArray Le32(quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; }
inline QByteArray Be16(quint16 v) { QByteArray b(2, 0); qToBigEndian(v, b.data()); return b; }
inline QByteArray Be32(quint32 v) { QByteArray b(4, 0); qToBigEndian(v, b.data()); return b; }
