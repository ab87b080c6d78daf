#pragma once
#include <QObject>
#include <QSize>
#include <QStringList>

class QLabel;

// Sizes a status box for the texts it shows: at least its designed size, and wide and tall
// enough for the widest of `texts` in its own font (bold, a desktop's larger font, a scaled
// screen). It sizes the box again whenever its font or style changes.
class TextFit : public QObject {
public:
    enum Width { Fixed, AtLeast };
    /// Owned by `label`. Without `texts` the label's text at this call is the one to fit.
    /// A Fixed box keeps the width it needs; an AtLeast box may grow with its layout.
    TextFit(QLabel* label, QSize designed, Width width, QStringList texts = {});

    /// The size `label` needs for `texts` in its current font, frame and margins.
    static QSize sizeFor(const QLabel* label, const QStringList& texts);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QLabel* label_;
    QSize designed_;
    Width width_;
    QStringList texts_;
};
