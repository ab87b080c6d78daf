/*
 * Measures a label's possible texts in its current font and turns the widest into a minimum size,
 * and for Fixed boxes also a maximum width. The constructor applies this once, and an event filter
 * on the label repeats it after font and style changes.
 */
#include "frame/TextFit.h"

#include <QEvent>
#include <QLabel>

TextFit::TextFit(QLabel* label, QSize designed, Width width, QStringList texts)
    : QObject(label), label_(label), designed_(designed), width_(width), texts_(std::move(texts)) {
    if (texts_.isEmpty()) texts_ << label->text();
    label->installEventFilter(this);
    apply();
}

QSize TextFit::sizeFor(const QLabel* label, const QStringList& texts) {
    const QFontMetrics metrics = label->fontMetrics();
    int width = 0;
    for (const QString& text : texts) width = qMax(width, metrics.horizontalAdvance(text));
    const QMargins margins = label->contentsMargins();  // includes the frame
    // Two pixels beside the text, as the designed boxes leave around their captions.
    const int pad = 2 * label->margin() + 4;
    // A widest text of 80 pixels with side margins of 2 and no label margin gives 80 + 4 + 4 = 88.
    return {width + margins.left() + margins.right() + pad,
            metrics.height() + margins.top() + margins.bottom() + 2 * label->margin()};
}

bool TextFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ &&
        (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        apply();
    // Returning false lets the label still handle the event itself.
    return false;
}

void TextFit::apply() {
    const QSize needed = sizeFor(label_, texts_).expandedTo(designed_);
    label_->setMinimumSize(needed);
    if (width_ == Fixed) {
        label_->setMaximumWidth(needed.width());
        label_->setSizePolicy(QSizePolicy::Fixed, label_->sizePolicy().verticalPolicy());
    }
}
