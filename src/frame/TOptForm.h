#pragma once
#include <QDialog>

// The Options dialog: created once at start-up, shown modally, only hidden between uses.
class TOptForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptForm(QWidget* parent = nullptr);
};
