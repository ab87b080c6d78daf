#pragma once
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;

// Modal results, as the program's handlers compare them.
namespace ModalResult {
constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int NoToAll = 9;
constexpr int YesToAll = 10;
}  // namespace ModalResult

enum class MsgIcon { None, Information, Warning, Question, Error };

// Which buttons a message box offers.
enum class MsgButtons { Ok, OkCancel, YesNo };

struct OpenFileRequest {
    QString title;          // window title, e.g. "Find file..."
    QString folder;         // folder the dialog opens in
    QString fileName;       // file name filled in
    bool existingOnly = true;
};

// Every modal question of the program goes through this service, so that tests can answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    /// Shows a message box; returns the modal result of the button pressed
    /// (closing the box answers Cancel, or No when there is no Cancel button).
    virtual int messageBox(const QString& text, const QString& caption, MsgIcon icon,
                           MsgButtons buttons) = 0;
    /// The one-line input box; false when cancelled. `value` holds the initial text and the answer.
    virtual bool inputBox(const QString& caption, const QString& prompt, QString& value) = 0;
    /// The file-open dialog; the chosen path, or nothing when cancelled.
    virtual std::optional<QString> openFile(const OpenFileRequest& request) = 0;
    /// Shows a dialog of the program modally and returns its result code.
    virtual int showModal(QDialog& dialog) = 0;
    /// The system's information beep.
    virtual void beep() = 0;
};
