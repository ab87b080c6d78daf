#pragma once
#include <QDialog>

// The properties of a file or folder when no file manager shows its own: name, folder, size,
// dates and permissions, read once when the dialog is made. Shown without blocking; it deletes
// itself when closed.
class FilePropertiesDialog : public QDialog {
public:
    explicit FilePropertiesDialog(const QString& path, QWidget* parent = nullptr);
};
