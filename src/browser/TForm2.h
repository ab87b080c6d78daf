#pragma once
#include <QDialog>

// The "Confirm" dialog shown for each file that a drop would replace.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};
