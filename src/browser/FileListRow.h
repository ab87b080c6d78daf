#pragma once
#include <QString>
#include <QtGlobal>

// One row of the file list: one file of the listed folder.
// Other parts of the program read rows only through FileName, ByteSize and FullPath.
struct FileListRow {
    // The name as the file system reports it, decoded losslessly (FileNames.h): bytes that are
    // not UTF-8 stay in it, so FileNames::encode(FullPath) names this very file.
    QString FileName;
    QString SizeText;  // ByteSize in the unit chosen when the row was listed, e.g. "2 MB"
    QString DateText;  // local calendar date of the last write, user's short date format
    qint64 ByteSize = 0;  // size in bytes, 64-bit so files of 2 GiB and more stay exact
    QString FullPath;  // the listed folder (ending with "/") followed directly by FileName
};
