/*
 * Turns an SVG file into pixmaps by replacing the ink colour in the SVG's text and then
 * rasterising the result. paint() and pixmap() both go through scaledPixmap(), which picks the
 * file and the colour for the mode and leaves the drawing to render(). Rendered images are kept in
 * the application-wide QPixmapCache. The greying of disabled images comes after that cache and is
 * done again on each call.
 */
#include "resources/PaletteIconEngine.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace {

QByteArray readImageFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The SVG drawn at `pixels` with its ink replaced by `ink`; a null pixmap when it cannot be read.
QPixmap render(const QString& file, const QColor& ink, QSize pixels) {
    // The key holds all that the result depends on, so a changed palette leads to a new entry and
    // not to a stale image. Black ink at 16 × 16 gives a key ending in ":#ff000000:16x16".
    const QString cacheKey = QStringLiteral("sonabel-icon:%1:%2:%3x%4")
                                 .arg(file, ink.name(QColor::HexArgb))
                                 .arg(pixels.width())
                                 .arg(pixels.height());
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached)) return cached;
    QByteArray svg = readImageFile(file);
    if (svg.isEmpty()) return {};
    // Only text spelled exactly like kInk is replaced; other colours stay as drawn. The colour is
    // written without its alpha, which scaledPixmap() applies for the Disabled mode.
    svg.replace(PaletteIconEngine::kInk, ink.name(QColor::HexRgb).toLatin1());
    QBuffer buffer(&svg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    // Setting the size before read() makes the SVG rasterise at the target size, which keeps its
    // edges sharp.
    reader.setScaledSize(pixels);
    const QImage image = reader.read();
    // Failures return before the insert, so they are not cached and the next call tries the file
    // again.
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(cacheKey, pixmap);
    return pixmap;
}

}  // namespace

PaletteIconEngine::PaletteIconEngine(QString normalFile, QString activeFile, QSize designedSize,
                                     QPalette::ColorRole ink)
    : normalFile_(std::move(normalFile)),
      activeFile_(std::move(activeFile)),
      designedSize_(designedSize),
      ink_(ink) {}

QColor PaletteIconEngine::inkColour(QIcon::Mode mode) const {
    const QPalette palette = QGuiApplication::palette();
    // A selected image sits on the highlight (a menu's current item, a view's selected row).
    if (mode == QIcon::Selected) return palette.color(QPalette::Active, QPalette::HighlightedText);
    return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, ink_);
}

QString PaletteIconEngine::fileFor(QIcon::Mode mode) const {
    return mode == QIcon::Active && !activeFile_.isEmpty() ? activeFile_ : normalFile_;
}

QSize PaletteIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // Square images scale to the largest square that fits the size asked for.
    return designedSize_.scaled(size, Qt::KeepAspectRatio);
}

QPixmap PaletteIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap PaletteIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                        qreal scale) {
    const QSize logical = actualSize(size, mode, state);
    if (logical.isEmpty()) return {};
    // Asked for 32 × 24, a 20 × 20 design has a logical size of 24 × 24; at scale 2 it is rendered
    // at 48 × 48 pixels.
    QPixmap pixmap = render(fileFor(mode), inkColour(mode), logical * scale);
    if (mode == QIcon::Disabled) {
        // The fills grey out too, as Qt draws disabled images.
        const QColor ink = inkColour(mode);
        // This format is not premultiplied, so the loop can set colour and alpha independently. A
        // pixel of alpha 128 under an ink of alpha 0.5 ends at 64. A null pixmap gives an image of
        // height 0 and passes through unchanged.
        QImage faded = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < faded.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(faded.scanLine(y));
            for (int x = 0; x < faded.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                if (alpha > 0)
                    line[x] = qRgba(ink.red(), ink.green(), ink.blue(), qRound(alpha * ink.alphaF()));
            }
        }
        pixmap = QPixmap::fromImage(faded);
    }
    // With the ratio set, 48 pixels at scale 2 count as 24 logical ones. The pixmap detaches here,
    // so the cached copy keeps its ratio of 1.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

void PaletteIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QPixmap pm = scaledPixmap(rect.size(), mode, state, scale);
    // Centring needs the logical size, because rect is in logical units: a 24 wide image in a 32
    // wide rect starts 4 units in.
    const QSize drawn = pm.deviceIndependentSize().toSize();
    const QPoint topLeft(rect.x() + (rect.width() - drawn.width()) / 2,
                         rect.y() + (rect.height() - drawn.height()) / 2);
    painter->drawPixmap(topLeft, pm);
}

QList<QSize> PaletteIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {designedSize_};
}

QString PaletteIconEngine::key() const { return QStringLiteral("sonabel-palette"); }

// QIcon clones its engine when a shared icon is about to change; the members are plain values, so
// the copy constructor is enough.
QIconEngine* PaletteIconEngine::clone() const { return new PaletteIconEngine(*this); }

bool PaletteIconEngine::isNull() { return !QFile::exists(normalFile_); }
