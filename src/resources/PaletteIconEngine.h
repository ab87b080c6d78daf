#pragma once
#include <QIconEngine>
#include <QPalette>
#include <QString>

// Draws one of the program's SVG images with its ink (the stroke colour the image files are
// drawn in) replaced by a colour of the application's palette, read at each paint: the images
// stay readable on light and dark palettes and follow a palette that changes while the program
// runs. The fills (accent, red, gold) stay as drawn. The Active mode may use a second file
// (the bold variant the tool bars show under the mouse); the Disabled mode takes the role's
// disabled colour, the Selected mode the highlighted text's.
class PaletteIconEngine : public QIconEngine {
public:
    /// The ink the image files are drawn in.
    static constexpr const char* kInk = "#1d3557";

    PaletteIconEngine(QString normalFile, QString activeFile, QSize designedSize,
                      QPalette::ColorRole ink);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

    /// The colour the ink is drawn in for `mode` under the application's current palette.
    QColor inkColour(QIcon::Mode mode) const;

private:
    QString fileFor(QIcon::Mode mode) const;

    QString normalFile_;
    QString activeFile_;
    QSize designedSize_;
    QPalette::ColorRole ink_;
};
