#pragma once
#include <QStyledItemDelegate>

// Item painting with the hover highlight switched on or off: the views' HotTrack property.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool hotTrack() const { return hotTrack_; }
    void setHotTrack(bool on) { hotTrack_ = on; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!hotTrack_) option->state &= ~QStyle::State_MouseOver;
    }

private:
    bool hotTrack_ = true;
};
