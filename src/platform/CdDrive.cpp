/*
 * Reads a disc's table of contents through libcdio, from a drive or a cue image. readToc resolves
 * the source, opens it and collects the track starts and the lead-out; identityText turns that
 * result into a number in text form.
 */
#include "platform/CdDrive.h"

#include <QFile>
#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <memory>

namespace {
// Closes the handle on every way out of readToc, the early failures included.
struct CdioClose { void operator()(CdIo_t* p) const { if (p) cdio_destroy(p); } };
using CdioHandle = std::unique_ptr<CdIo_t, CdioClose>;

// libcdio reports harmless oddities of images on stderr; keep only real errors.
void QuietLog(cdio_log_level_t level, const char* message) {
    if (level >= CDIO_LOG_ERROR) fprintf(stderr, "cdio: %s\n", message);
}

void SilenceCdioOnce() {
    // A static local is initialized once, so further CdDrive objects do not install the handler
    // again.
    static const bool done = [] { cdio_log_set_handler(QuietLog); return true; }();
    (void)done;
}

bool IsCueImage(const QString& path) { return path.endsWith(".cue", Qt::CaseInsensitive); }
}  // namespace

CdDrive::CdDrive(QString source) : source_(std::move(source)) { SilenceCdioOnce(); }

// Without a given source the default device is looked up anew at each call. Its name is copied
// before libcdio's string is freed.
QString CdDrive::resolvedSource() const {
    if (!source_.isEmpty()) return source_;
    char* device = cdio_get_default_device(nullptr);
    const QString result = device ? QString::fromLocal8Bit(device) : QString();
    cdio_free(device);
    return result;
}

bool CdDrive::readToc(CdToc& toc, QString* error) const {
    // Resets toc as well, so a failure halfway through the tracks leaves no partial list with the
    // caller.
    auto fail = [&](const QString& text) {
        if (error) *error = text;
        toc = CdToc();
        return false;
    };
    const QString source = resolvedSource();
    if (source.isEmpty()) return fail(QStringLiteral("No CD drive was found."));
    if (IsCueImage(source) && !QFileInfo::exists(source))
        return fail(QStringLiteral("The disc image \"%1\" does not exist.").arg(source));
    const QByteArray encoded = QFile::encodeName(source);
    CdioHandle cd(cdio_open(encoded.constData(), IsCueImage(source) ? DRIVER_BINCUE : DRIVER_DEVICE));
    if (!cd) return fail(QStringLiteral("The CD drive \"%1\" cannot be opened.").arg(source));
    const track_t first = cdio_get_first_track_num(cd.get());
    const track_t count = cdio_get_num_tracks(cd.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
        return fail(QStringLiteral("There is no disc in the CD drive."));
    toc = CdToc();
    toc.firstTrack = first;
    // With first 1 and count 12 this reads tracks 1 to 12.
    for (int t = first; t < first + count; ++t) {
        const lsn_t start = cdio_get_track_lsn(cd.get(), track_t(t));
        if (start == CDIO_INVALID_LSN) return fail(QStringLiteral("The disc's contents cannot be read."));
        toc.trackStartLba.push_back(start);
    }
    toc.leadOutLba = cdio_get_track_lsn(cd.get(), CDIO_CDROM_LEADOUT_TRACK);
    return true;
}

// An empty text means the disc could not be read; the reason is not passed on.
QString CdDrive::identityText() const {
    CdToc toc;
    if (!readToc(toc)) return QString();
    return QString::number(CdIdentityOf(toc));
}
