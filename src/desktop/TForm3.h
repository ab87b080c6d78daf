#pragma once
#include <QDialog>

// The "Checking new version" dialog shown while the update check runs.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};
